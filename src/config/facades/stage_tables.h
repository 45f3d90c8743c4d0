#pragma once

/// Chapters and reward modes. A chapter's rooms are called its layers; both count from 1.

#include "config/schema/stage.h"
#include "config/table_facade.h"
#include "engine/math/color.h"

/// The thirteen layer tables as one index. A chapter outside 0 to 13 throws `std::out_of_range`.
class CDT_Stage_Level_ChapterMgr final : public CDataTableBase {
public:
    /// One layer. The initial values are the answers for a layer that its chapter lacks.
    struct Stage_LevelDataOne {
        std::vector<std::string> Attriutes;
        std::vector<std::string> MapAttriutes;
        int64_t StandardDefence = 100;
        std::vector<std::string> RoomIds;
        std::vector<std::string> RoomIds1;
        int GoldAdd = 10;
        int GoldAddFirst = 10;
        int ExpAdd = 0;
        int ExpAddFirst = 10;
        std::string DropString;
        int CatchTime = 0;
        int MonsLv = 0;

        /// The maps to choose from; `RoomIds1`, if it has any, when `count` is 0.
        const std::vector<std::string>& GetRoomIds(int count) const {
            return count == 0 && !RoomIds1.empty() ? RoomIds1 : RoomIds;
        }
    };

    /// One chapter. Chapter 0, and one whose table is absent, has no layers. A layer outside
    /// 1 to `Count` has the initial values of `Stage_LevelDataOne`.
    struct Stage_LevelData {
        std::vector<Stage_LevelDataOne> mList;  // layer 1 comes first

        int Count() const { return CountOf(mList); }
        std::vector<std::string> GetAttributes(int layer) const { return Layer(layer).Attriutes; }
        std::vector<std::string> GetMapAttributes(int layer) const {
            return Layer(layer).MapAttriutes;
        }
        int64_t GetDefence(int layer) const { return Layer(layer).StandardDefence; }
        int GetGoldAdd(int layer) const { return Layer(layer).GoldAdd; }
        int GetGoldAddFirst(int layer) const { return Layer(layer).GoldAddFirst; }
        int GetExpAdd(int layer) const { return Layer(layer).ExpAdd; }
        int GetExpFirst(int layer) const { return Layer(layer).ExpAddFirst; }
        std::string GetDropString(int layer) const { return Layer(layer).DropString; }
        int getCatchTime(int layer) const { return Layer(layer).CatchTime; }
        int GetMonsLv(int layer) const { return Layer(layer).MonsLv; }
        /// Throws `std::out_of_range` for a layer that the chapter lacks.
        std::vector<std::string> GetRoomIds(int layer, int count) const {
            return At(mList, int64_t{layer} - 1).GetRoomIds(count);
        }

    private:
        const Stage_LevelDataOne& Layer(int layer) const;
    };

    void Reset() override;

    const Stage_LevelData& GetStageLevel(int chapter) const { return At(list, chapter); }
    int GetStageLevel_MaxLevel(int chapter) const { return GetStageLevel(chapter).Count(); }

    std::vector<std::string> GetStageLevel_Attributes(int chapter, int layer) const {
        return GetStageLevel(chapter).GetAttributes(layer);
    }
    std::vector<std::string> GetStageLevel_MapAttributes(int chapter, int layer) const {
        return GetStageLevel(chapter).GetMapAttributes(layer);
    }
    int64_t GetStageLevel_Defence(int chapter, int layer) const {
        return GetStageLevel(chapter).GetDefence(layer);
    }
    int GetStageLevel_GoldAdd(int chapter, int layer) const {
        return GetStageLevel(chapter).GetGoldAdd(layer);
    }
    int GetStageLevel_GoldAddFirst(int chapter, int layer) const {
        return GetStageLevel(chapter).GetGoldAddFirst(layer);
    }
    int GetStageLevel_ExpAdd(int chapter, int layer) const {
        return GetStageLevel(chapter).GetExpAdd(layer);
    }
    int GetStageLevel_ExpFirst(int chapter, int layer) const {
        return GetStageLevel(chapter).GetExpFirst(layer);
    }
    std::string GetStageLevel_DropString(int chapter, int layer) const {
        return GetStageLevel(chapter).GetDropString(layer);
    }
    std::string GetDropString(int chapter, int layer) const {
        return GetStageLevel_DropString(chapter, layer);
    }
    int GetStageLevel_CatchTime(int chapter, int layer) const {
        return GetStageLevel(chapter).getCatchTime(layer);
    }
    int GetStageLevel_MonsLv(int chapter, int layer) const {
        return GetStageLevel(chapter).GetMonsLv(layer);
    }
    std::vector<std::string> GetStageLevel_RoomIds(int chapter, int layer, int count) const {
        return GetStageLevel(chapter).GetRoomIds(layer, count);
    }

    /// The yield of layers 1 to `layer`. Those beyond the account's best give their first-time
    /// value.
    int GetGoldDropAll(int chapter, int layer) const;
    int GetExpDropAll(int chapter, int layer) const;

private:
    std::vector<Stage_LevelData> list;  // by chapter number
};

/// Chapters as a whole. What takes no chapter number is about the current battle. Whatever reads
/// a chapter's row throws when there is none.
class CDT_Stage_Level_StageChapter final : public TableFacade<cfg::TStage_Level_stagechapter> {
public:
    CDT_Stage_Level_StageChapter()
        : TableFacade("CDT_Stage_Level_StageChapter", &DataTableMgr::GetAllStage_Level_stagechapter,
                      &cfg::TStage_Level_stagechapter::iID) {}

    void Reset() override;

    Row<cfg::TStage_Level_stagechapter> GetBeanByChapter(int chapter) const;
    /// The last of the chapters that follow on from 1 without a gap.
    int GetMaxChapter() const { return maxChapter; }
    /// The last chapter on show: the hero-mode chapters stay hidden until they are reached.
    int GetMaxChapter_Hero() const;

    int GetStageMaxLevel(int chapter) const;
    /// The layers of chapters 1 to `chapter` together, counted once a chapter until the next
    /// `Reset`.
    int GetAllStageMaxLevel(int chapter) const;
    bool IsMaxLevel(int chapter, int room) const { return room >= GetStageMaxLevel(chapter); }
    int GetTiledID(int chapter) const { return GetBeanByChapter(chapter)->iTiledID; }
    /// Whether the chapter is fought in waves.
    bool IsRoundRoom(int chapter) const;
    std::string GetChapterFullName(int stageid) const;
    Color GetChapterColor(int stageid) const;
    std::vector<std::string> GetStageLevelAttributes(int chapter, int layer) const;
    std::vector<std::string> GetStageLevelMapAttributes(int chapter, int layer) const;
    int64_t GetStageLevelStandardDefence(int chapter, int layer) const;

    Row<cfg::TStage_Level_stagechapter> GetCurrentStageLevel() const;
    std::vector<std::string> GetStageLevelAttributes(int layer) const;
    /// The factor on a layer's gold, from its "GoldDrop%" modifier.
    float GetGoldDropPercent(int layer) const;
    float GetScoreRate() const;
    float GetGoldRate() const;
    /// The style changes every ten rooms, and starts again after the last.
    std::string GetStyleString(int room) const;
    /// The number that the current room's style begins with; 1 without a room or a number.
    int GetStyleID() const;

    /// What the battle has yielded. Only chapter battles yield, and the tutorial no gold.
    int GetExpDrop() const;
    int GetGoldDrop(bool bWin) const;
    std::string GetDropString() const;

    bool IsChapterRoundRoom() const;
    int GetRoundRoom_monsterRound() const { return GameArg(0); }
    int GetRoundRoom_MonsterRound_Time() const { return GameArg(1); }
    int GetRoundRoom_BossRound() const { return GameArg(2); }
    int GetRoundRoom_BossRound_Time() const { return GameArg(3); }

private:
    int GameArg(int position) const;

    int maxChapter = 1;
    mutable std::unordered_map<int, int> mMaxLayers;  // layer totals by last chapter
};

class CDT_Stage_Multi_Mode final : public TableFacade<cfg::TStage_Multi_Mode> {
public:
    CDT_Stage_Multi_Mode()
        : TableFacade("CDT_Stage_Multi_Mode", &DataTableMgr::GetAllStage_Multi_Mode_table,
                      &cfg::TStage_Multi_Mode::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    /// The number of an `EBattleModeType`: that of the chapter mode for an id without a row.
    int GetBattleModeById(int id) const;
};

class CDT_Stage_Multi_Mode_Level final
    : public TableFacade<cfg::TStage_Multi_Mode_Level, std::string> {
public:
    CDT_Stage_Multi_Mode_Level()
        : TableFacade("CDT_Stage_Multi_Mode_Level", &DataTableMgr::GetAllStage_Level_Activitylevel,
                      &cfg::TStage_Multi_Mode_Level::sRoomID) {}

    void Reset() override { mList.clear(); }

    /// How many layers follow on from 1. Throws for an activity without a row.
    int GetMaxLayer(int activityid) const;
    /// Of the current battle's activity.
    int GetMaxLayer() const;

private:
    mutable std::unordered_map<int, int> mList;  // layer counts by activity
};
