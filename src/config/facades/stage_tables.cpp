/*
 * Gathers the layer tables of the chapters into one index and answers questions about chapters,
 * styles, yields and activity modes from it and the stage tables. Queries without a chapter number
 * take chapter, room and mode from `GameState::Current()`, then reach the index through `CDTMgr`.
 * Layer totals and activity layer counts are cached by const methods on first request and hold
 * until their own facade's `Reset`. Resetting the layer index alone does not clear the totals, so
 * a reload has to reset the chapter facade too.
 */
#include "config/facades/stage_tables.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/facades/goods_tables.h"
#include "config/game/game_state.h"
#include "config/schema/chapter_layers.h"

using namespace cfg;

namespace {

using Layers = CDT_Stage_Level_ChapterMgr;
using Chapters = CDT_Stage_Level_StageChapter;

// Chapter 3 is the row with `iID` 103.
constexpr int kChapterRowBase = 100;
// Keeps the search in `Chapters::Reset` within rows 101 to 199.
constexpr int kMostChapters = 99;
constexpr int kLastNormalChapter = 10;  // the later ones make up the hero mode
constexpr int kWaveGameType = 1;
constexpr int kRoomsPerStyle = 10;
constexpr int kDefaultStyle = 1;
constexpr int kChapterMode = 10001;
// The largest number that fits the three digits of a room id in `GetMaxLayer`.
constexpr int kMostActivityLayers = 999;
constexpr Color kHeroModeColor = Color::Bytes(255, 59, 83);

// Accepts any row type that has these columns, so the chapter tables need not share one.
template <class LayerRow>
Layers::Stage_LevelDataOne ReadLayer(const LayerRow& row) {
    Layers::Stage_LevelDataOne layer;
    layer.Attriutes = CDTMgr::SpliteStrToString(row.sAttributes, '|');
    layer.MapAttriutes = CDTMgr::SpliteStrToString(row.sMapAttributes, '|');
    // A cell that is no number leaves the initial 100, the same answer as for a missing layer.
    layer.StandardDefence = parse::TryLong(row.sStandardDefence).value_or(layer.StandardDefence);
    layer.RoomIds = CDTMgr::SpliteStrToString(row.sRoomIDs, '|');
    // Spaces and line breaks are dropped anywhere in an id, so "101| 102" gives "101" and "102".
    for (std::string& id : layer.RoomIds) {
        std::erase_if(id, [](char character) { return character == ' ' || character == '\n'; });
    }
    layer.RoomIds1 = CDTMgr::SpliteStrToString(row.sRoomIDs1, '|');
    layer.GoldAdd = row.iGoldAdd;
    layer.GoldAddFirst = row.iFirstGoldAdd;
    layer.ExpAdd = row.iExpAdd;
    layer.ExpAddFirst = row.iFirstExpAdd;
    layer.DropString = row.sOutPut;
    layer.CatchTime = row.iCatchTime;
    layer.MonsLv = row.iMonsLv;
    return layer;
}

template <class LayerRow>
Layers::Stage_LevelData ReadChapter(const Table<LayerRow>& table) {
    Layers::Stage_LevelData chapter;
    // The order of the rows alone numbers the layers: the first row becomes layer 1, whatever its
    // id.
    for (const auto& row : table) chapter.mList.push_back(ReadLayer(*row));
    return chapter;
}

/// Sums `yield(layer, isFirstTime)` over the layers from 1.
template <class Yield>
int SumLayers(int lastLayer, Yield yield) {
    int sum = 0;
    for (int layer = 1; layer <= lastLayer; ++layer) {
        // With a best layer of 5 and a last layer of 7, layers 1 to 5 count as repeats, 6 and 7 as
        // first-time. A last layer of 0 gives 0.
        sum = num::WrapAdd(sum, yield(layer, layer > GameState::Current().BestLayer()));
    }
    return sum;
}

// The index must have been `Reset` first: until then its list is empty and every chapter lookup
// throws.
const Layers& LayerIndex() {
    return CDTMgr::Instance().DT_Stage_Level_ChapterMgr;
}

}  // namespace

void Layers::Reset() {
    // Every chapter keeps its own place, a missing table as a chapter of no layers: closing the gap
    // would hand the next chapter's layers to a battle of this one.
    const DataTableMgr& tables = DataTableMgr::Instance();
    // The empty entry in front makes the chapter number the index, so chapter 3 is `list[3]` and
    // chapter 0 has no layers. References from `GetStageLevel` must not be kept across this
    // assignment, which replaces what they point to.
    list = {
        {},
        ReadChapter(tables.GetAllStage_Level_chapter1()),
        ReadChapter(tables.GetAllStage_Level_chapter2()),
        ReadChapter(tables.GetAllStage_Level_chapter3()),
        ReadChapter(tables.GetAllStage_Level_chapter4()),
        ReadChapter(tables.GetAllStage_Level_chapter5()),
        ReadChapter(tables.GetAllStage_Level_chapter6()),
        ReadChapter(tables.GetAllStage_Level_chapter7()),
        ReadChapter(tables.GetAllStage_Level_chapter8()),
        ReadChapter(tables.GetAllStage_Level_chapter9()),
        ReadChapter(tables.GetAllStage_Level_chapter10()),
        ReadChapter(tables.GetAllStage_Level_chapter11()),
        ReadChapter(tables.GetAllStage_Level_chapter12()),
        ReadChapter(tables.GetAllStage_Level_chapter13()),
    };
}

const Layers::Stage_LevelDataOne& Layers::Stage_LevelData::Layer(int layer) const {
    // Static, because callers receive a reference that has to outlive this call.
    static const Stage_LevelDataOne kMissing;
    // In a chapter of 20 layers, layer 1 is `mList[0]` and layer 20 is `mList[19]`, while 0 and 21
    // both give `kMissing`.
    return layer >= 1 && layer <= Count() ? mList[layer - 1] : kMissing;
}

// Layers past the chapter's end still count, at the initial 10 gold each, whether first-time or
// not.
int Layers::GetGoldDropAll(int chapter, int layer) const {
    const Stage_LevelData& data = GetStageLevel(chapter);
    return SumLayers(layer, [&](int passed, bool isFirstTime) {
        return isFirstTime ? data.GetGoldAddFirst(passed) : data.GetGoldAdd(passed);
    });
}

// A layer past the chapter's end adds the initial 10 when it is first-time and 0 otherwise.
int Layers::GetExpDropAll(int chapter, int layer) const {
    const Stage_LevelData& data = GetStageLevel(chapter);
    return SumLayers(layer, [&](int passed, bool isFirstTime) {
        return isFirstTime ? data.GetExpFirst(passed) : data.GetExpAdd(passed);
    });
}

void Chapters::Reset() {
    // Stops at the first gap: with rows 101, 102 and 104 the result is 2. An empty table still
    // gives 1, through the `max` below.
    int last = 0;
    while (last < kMostChapters && GetBeanByChapter(last + 1)) ++last;
    maxChapter = std::max(last, 1);
    // The totals were summed from the layer index, so they are dropped here and counted afresh on
    // the next request.
    mMaxLayers.clear();
    logging::Info("Cfg stage layer Init maxChapter:{}", maxChapter);
}

Row<TStage_Level_stagechapter> Chapters::GetBeanByChapter(int chapter) const {
    return GetItemByID(num::WrapAdd(chapter, kChapterRowBase));
}

int Chapters::GetMaxChapter_Hero() const {
    // The hero chapters appear all at once: a best chapter of 10 still shows 10, while 11 shows
    // everything up to `maxChapter`.
    return GameState::Current().BestChapter() > kLastNormalChapter ? maxChapter
                                                                   : kLastNormalChapter;
}

int Chapters::GetStageMaxLevel(int chapter) const {
    return LayerIndex().GetStageLevel_MaxLevel(chapter);
}

int Chapters::GetAllStageMaxLevel(int chapter) const {
    if (const auto known = mMaxLayers.find(chapter); known != mMaxLayers.end()) {
        return known->second;
    }
    int total = 0;
    // Chapters of 20 and 30 layers give 50 for chapter 2. A chapter below 1 gives 0, and one
    // beyond the index throws before anything is cached.
    for (int passed = 1; passed <= chapter; ++passed) total += GetStageMaxLevel(passed);
    return mMaxLayers[chapter] = total;
}

bool Chapters::IsRoundRoom(int chapter) const {
    return GetBeanByChapter(chapter)->iGameType == kWaveGameType;
}

std::string Chapters::GetChapterFullName(int stageid) const {
    DataTableMgr& texts = DataTableMgr::Instance();
    // The name texts must have consecutive ids in chapter order: chapter 1 takes
    // `eText_ChapterName1` itself, and chapter 4 the id three higher.
    std::string name =
        texts.GetCommonTextById(static_cast<int>(ECommonText::eText_ChapterName1) - 1 + stageid);
    if (stageid <= kLastNormalChapter) return name;
    // The number is not restarted for the hero mode: chapter 12 shows the hero text, then "12."
    // and its name.
    return Format("{0}{1}.{2}", texts.GetCommonTextById(ECommonText::eText_EquipHero), stageid,
                  name);
}

Color Chapters::GetChapterColor(int stageid) const {
    return stageid > kLastNormalChapter ? kHeroModeColor : Color::White();
}

std::vector<std::string> Chapters::GetStageLevelAttributes(int chapter, int layer) const {
    return LayerIndex().GetStageLevel_Attributes(chapter, layer);
}

std::vector<std::string> Chapters::GetStageLevelMapAttributes(int chapter, int layer) const {
    return LayerIndex().GetStageLevel_MapAttributes(chapter, layer);
}

int64_t Chapters::GetStageLevelStandardDefence(int chapter, int layer) const {
    return LayerIndex().GetStageLevel_Defence(chapter, layer);
}

Row<TStage_Level_stagechapter> Chapters::GetCurrentStageLevel() const {
    return GetBeanByChapter(GameState::Current().Chapter());
}

std::vector<std::string> Chapters::GetStageLevelAttributes(int layer) const {
    return GetStageLevelAttributes(GameState::Current().Chapter(), layer);
}

float Chapters::GetGoldDropPercent(int layer) const {
    for (const std::string& attribute : GetStageLevelAttributes(layer)) {
        const GoodData modifier = CDT_Goods_Goods::GetGoodData(attribute);
        // A value of 25 gives 1.25. The cast comes before the division so that the fraction
        // survives. The first such modifier decides, and later ones are not added.
        if (modifier.goodType == "GoldDrop%") return static_cast<float>(modifier.value) / 100 + 1;
    }
    return 1;
}

float Chapters::GetScoreRate() const {
    return parse::Float(GetCurrentStageLevel()->sIntegralRate);
}

float Chapters::GetGoldRate() const {
    return parse::Float(GetCurrentStageLevel()->sGoldRate);
}

std::string Chapters::GetStyleString(int room) const {
    const GameState& game = GameState::Current();
    // Outside the chapter mode the sequence comes from the activity's row instead.
    const std::string sequence =
        game.IsChapterMode()
            ? GetCurrentStageLevel()->sStyleSequence
            : CDTMgr::Instance().DT_Stage_Multi_Mode.GetItemByID(game.Activity())->sStyleSequence;
    const std::vector<std::string> styles = text::Split(sequence, '|');
    // With three styles, rooms 1 to 10 take the first, 11 to 20 the second, and room 31 the first
    // again (30 / 10 % 3 = 0). The `max` puts rooms below 1 on the first style; a negative
    // quotient would become a huge number when combined with the unsigned size.
    return styles[(std::max(room, 1) - 1) / kRoomsPerStyle % styles.size()];
}

int Chapters::GetStyleID() const {
    const std::optional<int> room = GameState::Current().Room();
    if (!room) return kDefaultStyle;
    // Just the first two characters are parsed, so a style number can have no more than two
    // digits.
    return parse::TryInt(text::Left(GetStyleString(*room), 2)).value_or(kDefaultStyle);
}

int Chapters::GetExpDrop() const {
    const GameState& game = GameState::Current();
    if (!game.IsChapterMode()) return 0;
    // The base experience is added once per battle, on top of the sum over the layers.
    return LayerIndex().GetExpDropAll(game.Chapter(), game.ChapterLevel()) +
           GetCurrentStageLevel()->iExpBase;
}

int Chapters::GetGoldDrop(bool bWin) const {
    const GameState& game = GameState::Current();
    if (!game.IsChapterMode() || game.NeedsTutorial()) return 0;
    // A win counts the layers up to the current room, any other result those up to `ChapterLevel`.
    // A win without a room counts none and leaves the base gold alone.
    const int layer = bWin ? game.Room().value_or(0) : game.ChapterLevel();
    return LayerIndex().GetGoldDropAll(game.Chapter(), layer) + GetCurrentStageLevel()->iGoldBase;
}

std::string Chapters::GetDropString() const {
    const GameState& game = GameState::Current();
    if (!game.IsChapterMode()) return "";
    // Without a room this asks for layer 0, which no chapter has, and so returns an empty string.
    return LayerIndex().GetStageLevel_DropString(game.Chapter(), game.Room().value_or(0));
}

bool Chapters::IsChapterRoundRoom() const {
    return IsRoundRoom(GameState::Current().Chapter());
}

int Chapters::GameArg(int position) const {
    // With "5|30|1|60" in the cell, position 0 is 5 and position 3 is 60. The cell is split anew
    // on each call.
    return At(CDTMgr::SpliteStrToInt(GetCurrentStageLevel()->sGameArgs, '|'), position);
}

int CDT_Stage_Multi_Mode::GetBattleModeById(int id) const {
    const auto row = GetItemByID(id);
    return row ? row->iType : kChapterMode;
}

int CDT_Stage_Multi_Mode_Level::GetMaxLayer(int activityid) const {
    if (const auto known = mList.find(activityid); known != mList.end()) return known->second;
    const auto activity = CDTMgr::Instance().DT_Stage_Multi_Mode.GetItemByID(activityid);
    int layers = 0;
    // Room ids are text: an activity whose `sStageLevel` is "7" has "7001", "7002" and so on. The
    // first missing id ends the count, so rooms after a gap are left out.
    while (layers < kMostActivityLayers &&
           GetItemByID(Format("{0}{1:D3}", activity->sStageLevel, layers + 1))) {
        ++layers;
    }
    return mList[activityid] = layers;
}

int CDT_Stage_Multi_Mode_Level::GetMaxLayer() const {
    return GetMaxLayer(GameState::Current().Activity());
}
