/*
 * Answers what the battle asks of its configuration, in one class for chapter stages and another
 * for the reward modes. Nothing is stored here: each call reads the current chapter, room, mode or
 * player level afresh and looks up the matching table row. Cells with several values are split at
 * the bars into texts. In the look-ups made here, a missing row gives an empty list or zero, so
 * callers need not test for it.
 */
#include "battle/session/battle_cfg.h"

#include "base/parse.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/reward_tables.h"
#include "config/facades/soldier_tables.h"
#include "config/facades/stage_tables.h"
#include "config/game/game_state.h"

namespace {

using Texts = CBattleCfgBase::Texts;

GameBattleData& Data() {
    return CGameBattleMgr::Instance().BattleData();
}

int Chapter() {
    return Data().ChapterStage();
}

bool HasRooms() {
    // The methods that use the current room ask this first, and answer with nothing or zero while
    // there is no room creator.
    return static_cast<bool>(CGameBattleMgr::Instance().CreateRoomInst());
}

int Room() {
    return CGameBattleMgr::Instance().GetCurrentRoomID();
}

Texts Split(const std::string& cell) {
    return CDTMgr::SpliteStrToString(cell, '|');
}

Texts LevelCell(std::string QELGameDataConfig::TStage_Multi_Mode_Level::*cell) {
    // The column comes in as a member pointer, so one null check on the level's row serves
    // whichever cell is wanted.
    const auto row = Data().MultiModeLevelData();
    return row ? Split((*row).*cell) : Texts{};
}

/// The mode's reward row at the player's level: gold, dust, or else chief.
template <class Facade>
auto RewardRow(const Facade& facade) {
    // The row is chosen by the player's level, not by the layer reached in the battle.
    return facade.GetItemByID(GameState::Current().PlayerLevel());
}

}  // namespace

int CBattleCfgBase::GetDropDataEquipExp(const Soldier& row) const {
    return row.iScrollDropLevel;
}

Texts CBattleCfgLayer::GetMapAttributesMonster() const {
    if (!HasRooms()) return {};
    return CDTMgr::Instance().DT_Stage_Level_ChapterMgr.GetStageLevel_Attributes(Chapter(), Room());
}

Texts CBattleCfgLayer::GetMapAttributes() const {
    if (!HasRooms()) return {};
    return CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageLevelMapAttributes(Chapter(),
                                                                                     Room());
}

Texts CBattleCfgLayer::GetMapIdString(int roomid, int roomcount) const {
    // Takes the room from the caller rather than from the battle, so it needs no room creator to
    // be there.
    return CDTMgr::Instance().DT_Stage_Level_ChapterMgr.GetStageLevel_RoomIds(Chapter(), roomid,
                                                                              roomcount);
}

int CBattleCfgLayer::GetMaxLayer() const {
    return CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageMaxLevel(Chapter());
}

int64_t CBattleCfgLayer::GetMapStandardDefence() const {
    if (!HasRooms()) return 0;
    return CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageLevelStandardDefence(Chapter(),
                                                                                       Room());
}

CFallData CBattleCfgLayer::GetDropData() const {
    const auto row = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetCurrentStageLevel();
    // With no row for the current stage the equipment chance is 0; the other fields keep their
    // defaults.
    return {.EquipProb = row ? row->iEquipProb : 0};
}

int CBattleCfgLayer::GetDropDataGold(const Soldier& row) const {
    return row.iGoldDropLevel;
}

Texts CBattleCfgReward::GetMapAttributes() const {
    return LevelCell(&QELGameDataConfig::TStage_Multi_Mode_Level::sAttributes);
}

Texts CBattleCfgReward::GetMonsterAttibutes() const {
    // The level's own attributes come first and those of the mode's reward row are added after
    // them: "a|b" and "c" give a, b, c. If either row is missing, the other's still count.
    Texts attributes = LevelCell(&QELGameDataConfig::TStage_Multi_Mode_Level::sAttributes);
    const auto& tables = CDTMgr::Instance();
    std::string reward;
    if (Data().IsRewardGold()) {
        if (const auto row = RewardRow(tables.DT_Mode_Reward_Gold)) reward = row->sAttributes;
    } else if (Data().IsRewardDust()) {
        if (const auto row = RewardRow(tables.DT_Mode_Reward_Dust)) reward = row->sAttributes;
    } else if (const auto row = RewardRow(tables.DT_Mode_Reward_Chief)) {
        reward = row->sAttributes;
    }
    for (std::string& attribute : Split(reward)) attributes.push_back(std::move(attribute));
    return attributes;
}

Texts CBattleCfgReward::GetMapIdString(int roomid, int /*roomcount*/) const {
    // Reads the level row of the room asked for, while LevelCell reads that of the current level.
    const auto row = Data().GetMultiLevelData(roomid);
    return row ? Split(row->sRoomIDs) : Texts{};
}

int CBattleCfgReward::GetMaxLayer() const {
    return CDTMgr::Instance().DT_Stage_Multi_Mode_Level.GetMaxLayer();
}

int64_t CBattleCfgReward::GetMapStandardDefence() const {
    const auto row = Data().MultiModeLevelData();
    if (!row || row->sStandardDefence.empty()) return 0;
    // The table keeps this number as text; text that does not parse counts as 0, as an empty cell
    // does.
    return parse::TryLong(row->sStandardDefence).value_or(0);
}

int CBattleCfgReward::GetDropDataGold(const Soldier& row) const {
    return row.iGoldDropGold2;
}

Texts CBattleCfgReward::GetFixRewardStr() const {
    const auto& tables = CDTMgr::Instance();
    if (Data().IsRewardGold()) {
        const auto row = RewardRow(tables.DT_Mode_Reward_Gold);
        return row ? Split(row->sFixReward) : Texts{};
    }
    if (Data().IsRewardDust()) {
        const auto row = RewardRow(tables.DT_Mode_Reward_Dust);
        return row ? Split(row->sFixReward) : Texts{};
    }
    // Chief is what remains when the mode is neither gold nor dust, and is not tested for.
    const auto row = RewardRow(tables.DT_Mode_Reward_Chief);
    return row ? Split(row->sFixReward) : Texts{};
}

Texts CBattleCfgReward::GetInitRewardStr() const {
    // Only the dust mode has an initial reward; in the others the list is empty.
    if (!Data().IsRewardDust()) return {};
    const auto row = RewardRow(CDTMgr::Instance().DT_Mode_Reward_Dust);
    return row ? Split(row->sRewardInit) : Texts{};
}

Texts CBattleCfgReward::GetSpaceRewardStr() const {
    if (Data().IsRewardDust()) {
        const auto row = RewardRow(CDTMgr::Instance().DT_Mode_Reward_Dust);
        return row ? Split(row->sRewardSpace) : Texts{};
    }
    // Chief is tested for here, unlike in GetFixRewardStr, so gold falls through to the empty
    // list. The columns differ too: sRewardSpace for dust, sReward for chief.
    if (Data().IsRewardChief()) {
        const auto row = RewardRow(CDTMgr::Instance().DT_Mode_Reward_Chief);
        return row ? Split(row->sReward) : Texts{};
    }
    return {};
}
