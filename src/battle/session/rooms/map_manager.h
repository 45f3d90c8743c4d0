#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "base/ptr.h"
#include "battle/session/rooms/room_info.h"
#include "config/row.h"
#include "core/math/weight_random.h"
#include "core/timing/sequence_pool.h"
#include "engine/math/vector.h"

class BattleAreaBase;
class CEntityBase;
class CEntityHero;
class CMapObjTowerBase;
class CreateRoomControlBase;
class EventArgs;
class IBattleAreaType;
class SceneObject;
class Sprite;
namespace QELGameDataConfig {
struct TGoods_Goods;
}

/// A cell of the room grid: column x, row y. Row y lies at world z = (y offset - y) * 1.23.
struct MapCell {
    bool operator==(const MapCell&) const = default;

    int x = 0;
    int y = 0;
};

/// A value for every cell of a map, indexed by column and row.
template <class T>
class MapGrid {
public:
    MapGrid() = default;
    MapGrid(int width, int height)
        : w(width), h(height), cells(static_cast<size_t>(width) * height) {}

    int Width() const { return w; }
    int Height() const { return h; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    T& At(int x, int y) { return cells[static_cast<size_t>(y) * w + x]; }
    const T& At(int x, int y) const { return cells[static_cast<size_t>(y) * w + x]; }
    bool operator==(const MapGrid&) const = default;

private:
    int w = 0;
    int h = 0;
    std::vector<T> cells;
};

/// What a map's id stands for.
enum class EMapObjType { Empty, Goods, Soldier, Boss, Event, Tower };

/// How a cell of the map treats what is dropped on it, and whether it blocks.
enum class EMapDropTypeCfg {
    None,
    Obstacle_GroundUp,
    Obstacle_GroundDown,
    Through_Trap,
    Food,
    Equip
};

struct CMapGoodSubType {
    /// Stores the goods type number and takes the drop type from it.
    void SetTypeIDCfg(int typeCfg) {
        nTypeIDCfg = typeCfg;
        ResetType(typeCfg);
    }
    void ResetType(int typeCfg);
    bool IsEmpty() const {
        return _TypeID != EMapDropTypeCfg::Obstacle_GroundUp &&
               _TypeID != EMapDropTypeCfg::Obstacle_GroundDown;
    }

    EMapDropTypeCfg _TypeID = EMapDropTypeCfg::None;
    int nTypeIDCfg = 0;
};

/// Where a monster, a boss or a tower is made: its id, its cell and its world x and z.
struct CMapData {
    /// The template of the entity's kind.
    std::string sPathPrefab() const;

    int entityid = 0;
    MapCell v;
    float x = 0;
    float y = 0;  // the world z
    bool bDivide = false;
    bool bCall = false;
};

/// What the battle's HUD shows of a wave room's waves.
struct CRoundBattleUIData {
    int RoundMax = 0;
    int CurRound = 0;
    int nTimeLast = 0;  // seconds to the next wave
    bool IsShowUI = false;

    bool is_Round_last() const { return CurRound >= RoundMax; }
};

/// What the room sequence hands over to build a room on its map.
struct CRoomCfgInfo {
    Ref<CreateRoomControlBase> roomctrl;  // whose goods node takes the map's objects
    int resourcesid = 1;                  // the room template's row
    std::string MapID;
};

/// The room's map: its grid of cells, what stands on them, and the monsters made on it.
class CMapManager : public Object {
public:
    /// Reads the room's map and lays out what it holds.
    void CreateMap(const CRoomCfgInfo& t);
    const CRoomCfgInfo& Transfer() const { return mTransfer; }
    ERoomType RoomType() const { return mRoomType; }
    /// Just before a room is left for the next one.
    /// The battle areas go, and the towers, whose objects the room change returns to their pool.
    void OnGotoNextRoomBefore();
    /// Ends the battle's map: its texts are read again in the next.
    void Dispose();

    // Building the room. Goods and water go under the room control's goods node.
    /// Everything the map holds, then the tracks, the water, the task character and the bodies.
    void CreateAllGoods();
    void CreateOneGoods(int GoodsID, int x, int y);
    /// The goods object, or null without its template or the room's goods node.
    Ref<SceneObject> CreateGood(int GoodsID, int x, int y);
    /// Null for the pieces of tracks and for water, which have passes of their own.
    Ref<SceneObject> CreateGoodsWithoutSunken(int GoodsID, int x, int y);
    Ref<CEntityBase> CreateEntity(const CMapData& data);
    /// Also stands it at the data's position.
    Ref<CEntityBase> CreateEntityOneWorld(const CMapData& data);
    /// A hero that falls in from above, to `dropZ`.
    Ref<CEntityHero> CreateHero(int id, float dropZ);
    /// A mirror of a hero, standing at the position.
    Ref<CEntityHero> CreateCloneHero(int id, Vec3 position);
    /// The task character in a chapter's start room, once a battle.
    void CheckCreateTaskNpc();
    /// The goods and water objects of the room.
    const std::vector<Ref<SceneObject>>& GoodsObjList() const { return _GoodsObjList; }
    /// The water of the middle columns, while the tutorial asks for it.
    const std::vector<Ref<SceneObject>>& GetLiquidList() const { return LiquidList; }
    /// Run by the floor button when the hero steps on it; each room starts without one.
    Delegate<> Action_Event_Button1101;

    static EMapObjType GetGoodType(int id);
    static ERoomType GetMapIDType(std::string_view mapID);

    /// The asset path of a map, for the battle's mode and chapter.
    std::string GetMapName(const std::string& sMapName) const;
    /// The map's text, kept for the battle; empty when it cannot be loaded.
    std::string GetMapNameString(const std::string& mapNameID);
    /// The text of `MapName`; a missing map is logged and read as "StartMap" instead.
    std::string ReadMapTextOrStartMap();
    bool HaveMapName(const std::string& nameName) { return !GetMapNameString(nameName).empty(); }
    /// A map's columns and rows.
    struct RoomSize {
        int width = 0;
        int height = 0;
    };
    /// The map's height in rows; 11 when it cannot be read. `source` names the caller in the log.
    int GetRoomHeight(std::string_view source, const std::string& mapid);
    /// The map's size; 11 by 11 when it cannot be read, 11 columns when it does not say.
    RoomSize GetRoomSize(std::string_view source, const std::string& mapid);
    /// The room template that fits the map's shape: 4 for 20 columns or more, else by the
    /// height: 3 for 11 rows, 2 for 15, else 1.
    int GetRoomResourceID(const std::string& mapid);

    /// Reads `MapName`'s grid, and derives the others from it.
    void readTileMap();
    void initRoomRealRectGoods();
    /// Adds a tileset's tiles to the mapping; the first goods id for a tile holds.
    void ReadTiledMapTSX(const std::string& name);
    void InitTiledMap2Goods();
    /// The goods id that the cell's tile stands for, or the tile itself.
    int GetGoodID(int x, int y) const;
    /// The variant of a decoration, drawn by the weights of the chapter's map style.
    int GetRandomElementID(int elementid);
    /// The decoration weights of a map style; empty for a style without any.
    static std::string_view ElementWeights(int style);
    /// One weighted choice of variants for each element, from element 1 on.
    static std::vector<Ko::Util::WeightRandom> ParseElementWeights(std::string_view text);

    /// Monsters, bosses and towers.
    static bool IsMonster(int goodsid);
    /// The cells whose tiles place a monster, a boss or a tower, column by column.
    std::vector<MapCell> GetCreatePositionList() const;
    /// Whether water lies across the three middle columns.
    bool IsStageInLiquid() const;
    bool IsLiquidByPos(int x, int y) const { return IsValid(x, y) && GetGoodID(x, y) == kLiquid; }
    static constexpr int kLiquid = 1006;
    static constexpr float kRowDepth = 1.23f;  // world units along z from one row to the next
    /// Which water sprite a liquid cell shows, by which of its eight neighbours hold water too.
    int GetLiquidSpriteNumber(int x, int y) const;
    Row<QELGameDataConfig::TGoods_Goods> GetGoods(int goodsID);

    const std::string& GetMapName() const { return MapName; }
    void SetMapName(std::string name) { MapName = std::move(name); }
    const MapGrid<int>& mappeddata() const { return _mappeddata; }
    const MapGrid<int>& mappedGrid() const { return _mappedGrid; }
    const MapGrid<int>& mappedIDList() const { return _mappedIDList; }
    const MapGrid<CMapGoodSubType>& mapDropList() const { return _mapDropList; }
    const MapGrid<int>& CallRect() const { return mCallRect; }
    /// Drops the kept map texts.
    void ClearMapTexts() { mMapStrings.clear(); }

    int MapWitdh() const;
    int MapHeight() const;
    /// Where cell (0, 0) lies: the room template's goods offset, x and unscaled z.
    void ReadGoodsOffset(int resourcesid);
    Vec2 GoodsOffset() const { return _vecOffset; }

    /// The nearest cell, clamped to the room.
    MapCell GetRoomXY(Vec3 position) const;
    /// Also away from the first column and row.
    MapCell GetRoomXYInside(Vec3 position) const;
    bool IsValid(int x, int y) const { return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight; }
    /// Also for cells outside the room.
    Vec3 GetWorldPosition(int x, int y) const;
    /// The id of what stands on the cell: 0 for nothing, stones 1 to 9998.
    int GetFindPathRect(int x, int y) const;
    /// Inside the room and without a ground obstacle.
    bool IsMapPosNothing(MapCell cell) const;

    /// A random empty cell within `range` cells of the entity, the square widened up to ten
    /// times; else where the entity stands. World x and z.
    Vec2 RandomItem(const Ref<CEntityBase>& entity, int range) const;
    Vec2 RandomItem(Vec3 position, int range) const;
    /// The world positions of the empty cells of the square of half-size `size` round the cell of
    /// the position.
    std::vector<Vec3> GetRoundEmpty(Vec3 position, int size) const;
    /// The same for cells that a flyer may take.
    Vec2 RandomFly(const Ref<CEntityBase>& entity, int range) const;
    /// A random empty cell on the ring of exactly `range` cells; else where the entity stands.
    Vec2 RandomItemSide(const Ref<CEntityBase>& entity, int range) const;
    /// An empty cell beside the entity's, or its own.
    MapCell RandomItemSide(const Ref<CEntityBase>& entity) const;
    /// A random empty cell of the rings from `rangeMin` to `rangeMax` cells round the entity,
    /// the rings widened one at a time up to ten more while none has one; else a random free
    /// cell. World x and z.
    Vec2 RandomItemSides(const Ref<CEntityBase>& entity, int rangeMin, int rangeMax) const;
    /// A free cell of the ring of `range`, marked as taken; false when the ring is full, with
    /// `RandomItem`'s target in `end`.
    bool RandomCallSide(const Ref<CEntityBase>& entity, int range, Vec2& end);
    /// A free cell on the nearest ring with one, marked as taken; none when every ring is full.
    std::optional<Vec2> RandomCallSide(const Ref<CEntityBase>& entity, int radiusMin,
                                       int radiusMax);
    /// A random free cell's world x and z.
    Vec2 RandomPosition() const;
    /// Any cell of a quarter: 0 top left, 1 top right, 2 bottom left, 3 bottom right; 4 any
    /// cell off the edges; other areas a free cell.
    Vec2 RandomPosition(int area) const;
    /// Within `range` cells of the entity, two cells off the edges; the origin without one.
    Vec2 RandomPositionRange(const Ref<CEntityBase>& entity, int range) const;
    MapCell RandomRoomXY() const;
    /// The nearest free cell, on rings of up to 20 cells; else the cell itself.
    MapCell GetNothigNearest(MapCell cell) const;
    /// Free cells to scatter drops on, round the free cell nearest the position, which goes to
    /// `center`.
    std::vector<MapCell> GetNearEmptyList(Vec3 position, MapCell& center, int radius) const;
    /// World positions at height 1 just outside the edges: 1 above, 2 right, 4 below, 8 left, 15
    /// all four clockwise from the top; empty for any other value.
    std::vector<Vec3> GetFringePos(int xOffset, int yOffset, int sides) const;

    /// Frees the summon mark of the cell under the position.
    void CallPositionRecover(Vec3 position);

    /// A summoned monster at world x and z, with its entrance; empty when none was made.
    Ref<CEntityBase> CreateEntityCall(int entityid, float x, float z);
    /// A split piece of `parent`, with its HP data and its passed-on buff.
    Ref<CEntityBase> CreateDivideEntity(const Ref<CEntityBase>& parent, int entityid, float x,
                                        float z);

    /// The map sprite of a decoration's drawn variant, and of its shadow; empty when missing.
    Ptr<Sprite> GetRandomElement(int elementid);
    static Ptr<Sprite> GetElementShadow(int elementid);

    // Towers, which a boss puts on the map and takes off again: map_towers.cpp.

    /// A tower of the map-effect pool at the cell; a wall tower also blocks the paths round it.
    Ref<CMapObjTowerBase> GetTower(const Ref<CEntityBase>& master, int towerID, int x, int y,
                                   bool needAddWall, int radiusWall);
    /// Lifts its walls and returns it to the pool. Once per tower.
    void CacheTower(const Ref<CMapObjTowerBase>& tower);
    /// All towers, or those of one id.
    int GetTowerCount(int towerID = 0) const;
    const std::vector<Ref<CMapObjTowerBase>>& GetTowers() const { return _towers; }

    // Battle areas: battle_area.cpp.

    /// Counts the target into or out of an area of the area's kind: the kind's effect comes at
    /// every entry and at every exit that leaves the target inside another such area, and goes
    /// when it has left them all.
    void UpdateBattleArea(const Ref<BattleAreaBase>& area, const Ref<CEntityBase>& entity,
                          const Ref<CEntityBase>& entityTarget, int delta);
    /// Lifts every area's effect, and returns the areas to the effect pools.
    void ClearBattleAreas();
    void AddBattleArea(const Ref<BattleAreaBase>& area) { battleAreas.push_back(area); }

    // Wave rooms: map_manager_waves.cpp. A wave room opens with its map's level "layer1"; once
    // the hero has walked into the room the other levels come one by one, each announced by
    // warning marks, on a timer or as soon as the one before is beaten.

    /// The wave counters of the room; for a wave room that is no event room.
    void roundroom_init();
    /// Reads the map and lays down its opening level.
    void RoundRoom_Create_Good();
    /// A resumed battle's room counts as cleared.
    void RoundRoom_Battle_Init();
    /// The hero has beaten the current wave: the next comes at once, when one is left and the
    /// current one stands whole.
    void RoundRoom_CurrentRound_Clear();
    /// The last wave has been laid down whole.
    bool RoundRoom_Is_Clear() const;
    /// Before the next room's map: the pending waves are dropped.
    void roundroom_killseq() { roundroom_pool.Clear(); }
    /// What the HUD was last told.
    const CRoundBattleUIData& RoundRoomData() const { return battle_RoundRoom_Data; }
    /// The index of the last wave laid down; -1 before the first.
    int RoundRoomCurrentRound() const { return roundRoom_currentRound; }

private:
    int GoodsAt(int tile) const;
    void CreateSunkenTracks();
    void CreateLiquids();
    Vec3 GetWorldPositionUnscale(int x, int y) const;
    enum class CellTest { Empty, Fly };
    /// The cells of the square, or with `ringOnly` of its border, that pass the test.
    std::vector<MapCell> Square(MapCell centre, int size, bool ringOnly,
                                const std::function<bool(MapCell)>& test) const;
    Vec2 Widening(Vec3 position, int range, CellTest test, Vec2 fallback) const;
    Vec2 WorldXZ(MapCell cell) const;
    bool ReadLayer(const std::string& text);
    /// Takes the size of a map's root for a fresh grid of tiles; false, with the map's file and
    /// an empty grid, for a size that no room has.
    bool TakeSize(int width, int height);
    /// Writes a level's rows into the tile grid; rows that it lacks keep their tiles.
    bool ReadItems(std::string_view items);

    /// A level of a wave room's map file.
    struct RoundLevel {
        std::string name;
        int id = 0;
        std::string items;
    };
    void RoundRoom_CreateMap(const RoundLevel& level);
    void RoundRoom_Playermove(const EventArgs& args);
    void RoundRoom_CreateNext_Round();
    /// Lets the room sequence open the door of a room left empty when a wave is done.
    void CheckRoomBeaten();
    /// Takes the next wave's level out of those left.
    RoundLevel RoundRoom_Random_MapNode(bool bAddStage);
    /// The index of a level of the stage among those left, or -1.
    int RoundRoom_Find_LayerByID(int stage, bool bAddStage);
    void send_ui(int time);
    void roundroom_Dispose();
    int get_max_round() const;
    int get_time() const;

    std::map<ERoomType, int> _roundRoom_MaxRound;  // the index of the last wave
    std::map<ERoomType, int> _roundRoom_time;      // seconds between waves
    int roundRoom_currentRound = -1;
    int roundRoom_Cur_Stage = 1;
    int roundRoom_Stage_Total = 0;  // the wave at which the next stage begins
    bool roundRoom_CurrentRound_Createend = false;
    bool isRoundRoom_StartRound = false;
    bool clearingRound = false;                  // the room sequence is clearing the current wave
    std::vector<RoundLevel> roundroom_nodelist;  // the levels not laid down yet
    Ko::Util::SequencePool roundroom_pool;
    CRoundBattleUIData battle_RoundRoom_Data;
    Ref<CEntityHero> roundRoomHero;  // whose steps start the waves

    /// How many areas of one kind each entity stands in.
    struct AreaCounts {
        Ptr<IBattleAreaType> kind;
        std::vector<std::pair<Ref<CEntityBase>, int>> inside;
    };
    std::vector<Ref<BattleAreaBase>> battleAreas;  // since the last clearing
    std::vector<AreaCounts> _battleAreasNEntities;
    std::vector<Ref<CMapObjTowerBase>> _towers;

    CRoomCfgInfo mTransfer;
    std::map<int, std::vector<Ko::Util::WeightRandom>> mElementData;  // by map style
    ERoomType mRoomType = ERoomType::eNormal;
    Vec2 _vecOffset;
    std::string MapName;
    int mapWidth = 0;
    int mapHeight = 0;
    std::map<std::string, std::string> mMapStrings;
    std::map<int, int> _DirGoodMapID;
    std::map<int, Row<QELGameDataConfig::TGoods_Goods>> _goodsList;
    MapGrid<int> _mappeddata;
    MapGrid<int> _mappedGrid;
    MapGrid<CMapGoodSubType> _mapDropList;
    MapGrid<int> _mappedIDList;
    MapGrid<int> mCallRect;
    std::vector<Ref<SceneObject>> _GoodsObjList;
    std::vector<Ref<SceneObject>> LiquidList;
};
