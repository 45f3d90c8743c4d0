// Reading a room's tile map: where its file lies, its grid of tiles, the tileset that turns tiles
// into goods ids, and the grids that the room's building and its path finding work on.
#include <charconv>
#include <pugixml.hpp>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/stage_tables.h"
#include "core/game/game_mgr.h"
#include "engine/assets/text_asset.h"

namespace cfg = QELGameDataConfig;

namespace {

// Used when a map has no text or its root has no height; the width alone also replaces a missing
// width attribute.
constexpr CMapManager::RoomSize kFallbackSize{.width = 11, .height = 11};
/// Of either side, in cells. The game's largest room is 21 by 21; a map's own numbers must not
/// decide what its grid allocates.
constexpr int kLargestSide = 64;
/// The room templates' rows: one for each height of the rooms 11 cells wide, and the hall that is
/// 21 by 21, which a map of 20 columns or more takes. That is wide enough for a charge that is kept
/// ten cells off both sides.
constexpr int kWideFrom = 20;
constexpr int kWideRoom = 4;

// These names are also folder names in GetMapName, so changing one changes where that mode's maps
// are looked for.
const char* ModeName(EBattleModeType mode) {
    switch (mode) {
        case EBattleModeType::eChapter: return "eChapter";
        case EBattleModeType::eReward_Gold: return "eReward_Gold";
        case EBattleModeType::eReward_Dust: return "eReward_Dust";
        case EBattleModeType::eReward_Chief: return "eReward_Chief";
        case EBattleModeType::eNone: break;
    }
    return "eNone";
}

GameBattleData& Battle() {
    return CGameBattleMgr::Instance().BattleData();
}

/// The map style of the battle's chapter; the first for a chapter without a row.
int TiledStyle() {
    const int stage = Battle().ChapterStage();
    const auto chapter = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetBeanByChapter(stage);
    if (!chapter) logging::Error("GetMapName : chapter {} has no row", stage);
    return chapter ? chapter->iTiledID : 1;
}

/// An integer with white space around it, such as the carriage return of "\r\n" lines.
bool ParseCell(std::string_view text, int& value) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    const size_t last = text.find_last_not_of(" \t\r\n");
    text = text.substr(first, last - first + 1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "1 2" and "12x" fail. After a failure value may have been
    // written all the same, as with the 12 of "12x", so callers must go by the result.
    return error == std::errc() && end == text.data() + text.size();
}

// Keeps empty pieces: n separators always give n + 1 pieces, and an empty text gives one empty
// piece, so the result is never empty. The pieces are views and must not outlive the text.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t end = text.find(at); end != std::string_view::npos; end = text.find(at, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

// Each bound belongs to the band above it: 99 is still the first kind and 100 the second. From 900
// up _TypeID keeps the value it had.
void CMapGoodSubType::ResetType(int typeCfg) {
    if (typeCfg < 100) {
        _TypeID = EMapDropTypeCfg::Obstacle_GroundUp;
    } else if (typeCfg < 200) {
        _TypeID = EMapDropTypeCfg::Obstacle_GroundDown;
    } else if (typeCfg < 300) {
        _TypeID = EMapDropTypeCfg::Through_Trap;
    } else if (typeCfg < 400) {
        _TypeID = EMapDropTypeCfg::Food;
    } else if (typeCfg < 900) {
        _TypeID = EMapDropTypeCfg::Equip;
    }
}

// The tests run upwards and the first that fits decides, so each one relies on those before it
// having taken the lower ids. Moving a line changes the ranges of the lines after it.
EMapObjType CMapManager::GetGoodType(int id) {
    if (id <= 0) return EMapObjType::Empty;
    if (id < 2000) return EMapObjType::Goods;
    if (id <= 2008) return EMapObjType::Empty;  // sunken floor, built on its own
    if (id <= 2015) return EMapObjType::Goods;
    if (id < 3000) return EMapObjType::Empty;
    if (id < 5000) return EMapObjType::Soldier;
    if (id < 6000) return EMapObjType::Boss;
    if (id < 8000) return EMapObjType::Empty;
    if (id < 9000) return EMapObjType::Tower;
    if (id == 9000) return EMapObjType::Empty;
    if (id < 100000) return EMapObjType::Event;
    if (id <= 1000000) {
        // Up to a million, the last three digits tell the kind: 101150 gives 150, a soldier, and
        // 101450 gives 450, a boss. Other endings are logged and treated as events, and larger ids
        // are events without a log line.
        const int kind = id % 1000;
        if (kind >= 100 && kind < 400) return EMapObjType::Soldier;
        if (kind >= 400 && kind < 500) return EMapObjType::Boss;
        logging::Error("怪物ID配置错误，请检查！ 怪物id：{}", id);
    }
    return EMapObjType::Event;
}

ERoomType CMapManager::GetMapIDType(std::string_view mapID) {
    if (mapID.size() < 4) return ERoomType::eNormal;
    // A name that contains both marks counts as a boss room, because this test comes first.
    if (mapID.find("_B_") != std::string_view::npos) return ERoomType::eBoss;
    if (mapID.find("_E_") != std::string_view::npos) return ERoomType::eEvent;
    return ERoomType::eNormal;
}

// Special maps lie directly in the Cfg folder, chapter maps under the chapter's style, and the
// rest under a difficulty folder, which is 1 unless a reward mode has a row. A chapter map X of
// style 3 becomes "Resource/map/Cfg/eChapter/main3/X.xml". An empty name is logged but still
// yields a path.
std::string CMapManager::GetMapName(const std::string& sMapName) const {
    GameBattleData& battle = Battle();
    const EBattleModeType mode = battle.GetMode();
    if (sMapName.empty()) {
        logging::Error("GetMapName : stage:{} mode:{} roomid:{} random a empty sMapName!!!",
                       battle.ChapterStage(), ModeName(mode),
                       CGameBattleMgr::Instance().GetCurrentRoomID());
    }
    if (sMapName == "StartMap" || sMapName.find("MapNoting") != std::string::npos) {
        return fmt::format("Resource/map/Cfg/{}.xml", sMapName);
    }
    if (mode == EBattleModeType::eChapter) {
        return fmt::format("Resource/map/Cfg/{}/main{}/{}.xml", ModeName(mode), TiledStyle(),
                           sMapName);
    }
    int folder = 1;
    if (battle.IsRewardMode()) {
        const auto row = battle.MultiModeData();
        if (row) folder = row->iDifficult;
    }
    return fmt::format("Resource/map/Cfg/{}/{}/{}.xml", ModeName(mode), folder, sMapName);
}

std::string CMapManager::GetMapNameString(const std::string& mapNameID) {
    const std::string path = GetMapName(mapNameID);
    // The cache is keyed by the path rather than the map's name, because the same name leads to
    // another file under a different mode, style or difficulty.
    if (const auto cached = mMapStrings.find(path); cached != mMapStrings.end()) {
        if (!cached->second.empty()) return cached->second;
        logging::Error("GetMapNameString: mMapStrings.Try first [{}] is null!", path);
    }
    const Ptr<TextAsset> asset = ResourceManager::Load<TextAsset>(path);
    if (!asset) {
        logging::Error("MapCreator_GetTmxString error cfgPath:{},cfgId:{}", path, mapNameID);
        return {};
    }
    mMapStrings.try_emplace(path, asset->text);
    return asset->text;
}

int CMapManager::GetRoomHeight(std::string_view source, const std::string& mapid) {
    return GetRoomSize(source, mapid).height;
}

CMapManager::RoomSize CMapManager::GetRoomSize(std::string_view source, const std::string& mapid) {
    // Runs at most twice. When the text has no usable root or height, its cache entry is erased so
    // that the second pass loads the file afresh; if that fails too, or nothing was cached, the
    // fallback size is returned.
    for (bool retried = false;; retried = true) {
        const std::string text = GetMapNameString(mapid);
        if (text.empty()) {
            logging::Error("GetRoomHeight: source : [{}] the map:[{}] is not found!", source,
                           mapid);
            return kFallbackSize;
        }
        pugi::xml_document document;
        // Text that does not parse becomes an empty node, whose attributes are empty as well, so
        // broken XML and a missing height take the same path below.
        const pugi::xml_node root =
            document.load_string(text.c_str()) ? document.child("root") : pugi::xml_node();
        if (const pugi::xml_attribute height = root.attribute("height")) {
            return {.width = root.attribute("width").as_int(kFallbackSize.width),
                    .height = height.as_int()};
        }
        logging::Error(
            "GetRoomHeight: source : {} GetTmxString try the tmxpath:[{}] stage:{} is error!",
            source, mapid, Battle().ChapterStage());
        if (retried || mMapStrings.erase(GetMapName(mapid)) == 0) return kFallbackSize;
        source = "GetRoomHeight";
    }
}

int CMapManager::GetRoomResourceID(const std::string& mapid) {
    const RoomSize size = GetRoomSize("GetRoomResourceID", mapid);
    // The width is tested before the height, so a room 21 wide takes the hall whatever its height
    // is. Narrower rooms go by height: 11 gives 3, 15 gives 2 and any other gives 1.
    if (size.width >= kWideFrom) return kWideRoom;
    switch (size.height) {
        case 11: return 3;
        case 15: return 2;
        default: return 1;
    }
}

std::string CMapManager::ReadMapTextOrStartMap() {
    std::string text = GetMapNameString(MapName);
    if (text.empty()) {
        logging::Error("MapCreator_Init: readTileMap [{}] mode:{} stage:{} is not found!!!",
                       MapName, ModeName(Battle().GetMode()), Battle().ChapterStage());
        // MapName itself changes, so whatever reads it afterwards refers to the map really loaded.
        // If the start map has no text either, the empty string goes back and fails to parse in
        // ReadLayer.
        MapName = "StartMap";
        text = GetMapNameString(MapName);
    }
    return text;
}

void CMapManager::readTileMap() {
    const std::string text = ReadMapTextOrStartMap();
    if (!ReadLayer(text)) {
        // A map that cannot be read leaves an empty room rather than a half-read one.
        logging::Error("MapCreator_Init: the map [{}] is malformed", MapName);
        mapWidth = mapHeight = 0;
        _mappeddata = {};
    }
    // Also runs after a failure, so that the derived grids are rebuilt for the empty room and do
    // not keep the previous room's cells. The tile table has to be filled by then, since tiles
    // missing from it have no goods.
    initRoomRealRectGoods();
}

bool CMapManager::ReadLayer(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_string(text.c_str())) return false;
    const pugi::xml_node root = document.child("root");
    // The size comes first because it creates the grid that ReadItems fills and bounds its rows
    // and columns.
    if (!TakeSize(root.attribute("width").as_int(), root.attribute("height").as_int()))
        return false;

    std::vector<pugi::xml_node> levels;
    for (const pugi::xml_node level : root.children("level")) levels.push_back(level);
    if (levels.empty()) return false;
    // A file may hold several levels, and one is drawn at each reading, so the same map can give
    // different rooms. Only the drawn level has its items checked.
    const pugi::xml_node items =
        levels[static_cast<size_t>(CGameMgr::Random(0, static_cast<int>(levels.size())))].child(
            "items");
    return items && ReadItems(items.text().get());
}

bool CMapManager::TakeSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        logging::Error("MapCreator_Init: {} is {} by {} cells, where a room has 1 to {} each way",
                       GetMapName(MapName), width, height, kLargestSide);
        // The size and the grid are reset together, so loops over the map's width and height never
        // run beyond what the grid holds.
        mapWidth = mapHeight = 0;
        _mappeddata = {};
        return false;
    }
    mapWidth = width;
    mapHeight = height;
    _mappeddata = MapGrid<int>(mapWidth, mapHeight);
    return true;
}

bool CMapManager::ReadItems(std::string_view text) {
    // The first and the last lines are those that the layer's text begins and ends with.
    const std::vector<std::string_view> lines = Split(text, '\n');
    // The text "\n1,2\n3,4\n" splits into four pieces, of which the middle two become rows 0 and
    // 1. Fewer lines than mapHeight are accepted and leave the remaining rows as TakeSize made
    // them; more lines are an error.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const int y = static_cast<int>(i) - 1;
        if (y >= mapHeight) {
            logging::Error("MapCreator_Init: [{}] has more than {} rows", MapName, mapHeight);
            return false;
        }
        const std::vector<std::string_view> values = Split(lines[i], ',');
        for (int x = 0; x < mapWidth; ++x) {
            int value = 0;
            // A missing column fails the whole map, whereas values beyond mapWidth are ignored, so
            // a comma at the end of a line does no harm.
            if (static_cast<size_t>(x) >= values.size() || !ParseCell(values[x], value)) {
                logging::Error("MapCreator_Init: [{}] row {} column {} is no number", MapName, y,
                               x);
                return false;
            }
            _mappeddata.At(x, y) = value;
        }
    }
    return true;
}

int CMapManager::GoodsAt(int tile) const {
    const auto found = _DirGoodMapID.find(tile);
    return found == _DirGoodMapID.end() ? 0 : found->second;
}

// Derives the working grids from the tiles as read, which stay unchanged in _mappeddata:
// _mappedGrid spreads each good's tile over its footprint, _mapDropList records the kind of good
// there, and _mappedIDList holds the ids that the searches treat as obstacles.
void CMapManager::initRoomRealRectGoods() {
    _mappedGrid = _mappeddata;
    _mapDropList = MapGrid<CMapGoodSubType>(mapWidth, mapHeight);
    for (int y = 0; y < mapHeight; ++y) {
        // The direction matters. A footprint grows to the right and towards lower rows, that is,
        // over cells already visited, so a spread tile is never taken for the start of another
        // good, nor is its entry cleared again. A 2 by 2 good at (3, 4) covers (3, 4), (4, 4), (3,
        // 3) and (4, 3).
        for (int x = mapWidth - 1; x >= 0; --x) {
            _mapDropList.At(x, y) = {};
            const int tile = _mappedGrid.At(x, y);
            const int goodsID = tile > 0 ? GoodsAt(tile) : 0;
            const EMapObjType kind = GetGoodType(goodsID);
            // Monsters and towers get no footprint and no entry in _mapDropList; their tile
            // becomes 0 in _mappedIDList further down, so their cell counts as free.
            if (goodsID == 0 || (kind != EMapObjType::Goods && kind != EMapObjType::Event))
                continue;
            const Row<cfg::TGoods_Goods> goods = GetGoods(goodsID);
            if (!goods) {
                logging::Error("MapCreator_Rect.initRoomRealRectGoods: goods is null {}", goodsID);
                continue;
            }
            CMapGoodSubType type;
            type.SetTypeIDCfg(goods->iGoodsType);
            // The tile is the footprint's lower left corner; what reaches past the map is cut.
            for (int k = 0; k < goods->iSizeY; ++k) {
                for (int l = 0; l < goods->iSizeX; ++l) {
                    if (!_mappedGrid.Contains(x + l, y - k)) continue;
                    _mappedGrid.At(x + l, y - k) = tile;
                    _mapDropList.At(x + l, y - k) = type;
                }
            }
        }
    }
    _mappedIDList = _mappedGrid;
    for (int y = 0; y < mapHeight; ++y) {
        for (int x = mapWidth - 1; x >= 0; --x) {
            int& cell = _mappedIDList.At(x, y);
            if (cell <= 0) continue;
            const auto found = _DirGoodMapID.find(cell);
            // A tile unknown to the table keeps its own number, which is not 0, so the searches
            // for empty cells avoid it.
            if (found == _DirGoodMapID.end()) continue;
            // Only ids from 1001 to 1999 remain: a tile that stands for 1007 becomes 1007, and one
            // that stands for 3001 becomes 0.
            cell = found->second >= 1001 && found->second <= 1999 ? found->second : 0;
        }
    }
    // Copied once the ids are final. Later reservations go into this copy alone, and loading a
    // room drops those of the room before.
    mCallRect = _mappedIDList;
}

void CMapManager::ReadTiledMapTSX(const std::string& name) {
    const std::string path = fmt::format("Resource/map/Cfg/{}.xml", name);
    const Ptr<TextAsset> asset = ResourceManager::Load<TextAsset>(path);
    pugi::xml_document document;
    if (!asset || !document.load_string(asset->text.c_str())) {
        logging::Error("ReadTiledMapTSX: the tileset [{}] cannot be read", path);
        return;
    }
    for (const pugi::xml_node item :
         document.child("mapgood").child("lists").children("itemGood")) {
        // The first entry for a tile wins; a later duplicate is ignored.
        _DirGoodMapID.try_emplace(item.attribute("tile").as_int(), item.attribute("name").as_int());
    }
}

void CMapManager::InitTiledMap2Goods() {
    // A filled table is not read again, while one that could not be read is tried again at the
    // next call.
    if (_DirGoodMapID.size() < 2) ReadTiledMapTSX("map_good");
}

// Reads the tiles as the file has them, so a large good answers only at its starting cell and not
// across its footprint. A tile without a goods id is returned as it is, and 0 means off the map or
// no tile.
int CMapManager::GetGoodID(int x, int y) const {
    if (!_mappeddata.Contains(x, y)) return 0;
    const int tile = _mappeddata.At(x, y);
    const int goodsID = GoodsAt(tile);
    return goodsID > 0 ? goodsID : tile;
}

// One section for each element, separated by '|', holding "variant,weight" pairs separated by ';'.
// For style 2 the first element has variants 1, 2 and 3 with weights 15, 1 and 1. An unknown style
// gives an empty text, and GetRandomElementID then answers 1.
std::string_view CMapManager::ElementWeights(int style) {
    switch (style) {
        case 1:
        case 7:
        case 10: return "1,7;2,1|1,7;2,1|1,1;2,1|1,1";
        case 2: return "1,15;2,1;3,1|1,9;2,1|1,1|1,1";
        case 3:
        case 4:
        case 6:
        case 9:
        case 12: return "1,7;2,1|1,7;2,1|1,1|1,1";
        case 5:
        case 8:
        case 11: return "1,15;2,1|1,9;2,1|1,1|1,1";
        default: return {};
    }
}

std::vector<Ko::Util::WeightRandom> CMapManager::ParseElementWeights(std::string_view text) {
    std::vector<Ko::Util::WeightRandom> elements;
    if (text.empty()) return elements;
    for (const std::string_view section : Split(text, '|')) {
        // The entry is added before its pairs are read, so even a section without a valid pair
        // keeps its place and the later elements keep their index.
        Ko::Util::WeightRandom& variants = elements.emplace_back();
        for (const std::string_view pair : Split(section, ';')) {
            const std::vector<std::string_view> parts = Split(pair, ',');
            int variant = 0;
            int weight = 0;
            if (parts.size() == 2 && ParseCell(parts[0], variant) && ParseCell(parts[1], weight)) {
                variants.Add(variant, weight);
            }
        }
    }
    return elements;
}

int CMapManager::GetRandomElementID(int elementid) {
    const int style = TiledStyle();
    auto found = mElementData.find(style);
    // Each style is parsed once and kept, including a style whose list is empty.
    if (found == mElementData.end()) {
        found = mElementData.emplace(style, ParseElementWeights(ElementWeights(style))).first;
    }
    // Element ids start at 1. An id of 0 wraps round to a huge index here, but the test below
    // turns it away before the index is used.
    const size_t index = static_cast<size_t>(elementid - 1);
    if (elementid < 1 || index >= found->second.size()) {
        // A style without weights for it draws the first variant.
        logging::Error("GetRandomElementID: style {} has no element {}", style, elementid);
        return 1;
    }
    return found->second[index].GetRandom();
}

bool CMapManager::IsMonster(int goodsid) {
    const EMapObjType kind = GetGoodType(goodsid);
    return kind == EMapObjType::Soldier || kind == EMapObjType::Boss || kind == EMapObjType::Tower;
}

std::vector<MapCell> CMapManager::GetCreatePositionList() const {
    std::vector<MapCell> cells;
    for (int x = 0; x < mapWidth; ++x) {
        for (int y = 0; y < mapHeight; ++y) {
            if (_mappeddata.At(x, y) > 0 && IsMonster(GetGoodID(x, y))) cells.push_back({x, y});
        }
    }
    return cells;
}

bool CMapManager::IsStageInLiquid() const {
    // Checks only the three middle columns, which are 4, 5 and 6 on a map 11 wide, over all rows.
    // The bounds test covers maps too narrow to have all three.
    for (int x = mapWidth / 2 - 1; x <= mapWidth / 2 + 1; ++x) {
        for (int y = 0; y < mapHeight; ++y) {
            if (_mappedIDList.Contains(x, y) && _mappedIDList.At(x, y) == kLiquid) return true;
        }
    }
    return false;
}

int CMapManager::GetLiquidSpriteNumber(int x, int y) const {
    // The rows above, of and below the cell, each from its left to its right.
    std::string pattern;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) pattern += IsLiquidByPos(x + dx, y + dy) ? '1' : '0';
    }
    const auto table = CDTMgr::Instance().DT_Goods_Water.GetAllItems();
    const auto draw = [](const std::string& sprites) {
        const std::vector<std::string_view> numbers = Split(sprites, '|');
        int number = 0;
        ParseCell(
            numbers[static_cast<size_t>(CGameMgr::Random(0, static_cast<int>(numbers.size())))],
            number);
        return number;
    };
    // Exact patterns are looked for through the whole table first, so a row with wildcards that
    // stands earlier cannot take the place of an exact one.
    for (const auto& row : table) {
        if (row->sCheckID == pattern) return draw(row->sWaterID);
    }
    for (const auto& row : table) {
        const std::string& check = row->sCheckID;
        // A check shorter than nine characters is compared only as far as it goes, and a longer
        // one never matches. Among wildcard rows the first match wins, so their order in the table
        // counts.
        bool matches = check.size() <= pattern.size();
        for (size_t i = 0; matches && i < check.size(); ++i) {
            matches = check[i] == '_' || check[i] == pattern[i];
        }
        if (matches) return draw(row->sWaterID);
    }
    logging::Error("CheckIsLiquid: {} is check error.", pattern);
    return 1501;
}

Row<cfg::TGoods_Goods> CMapManager::GetGoods(int goodsID) {
    const auto [entry, added] = _goodsList.try_emplace(goodsID);
    // Looked up once for each id. A missing row is remembered too, so asking again returns the
    // same empty result without another search.
    if (added) entry->second = CDTMgr::Instance().DT_Goods_Goods.GetItemByID(goodsID);
    return entry->second;
}
