/*
 * Decides whether a chapter room's boss can be captured, measures the fight against a time limit
 * and fills the panel that shows the result. CheckBossCanCatch stores the boss, the limit and any
 * lack of power in the manager, and the later calls read them: the check after the kill, the time
 * spent, and the panel's portrait. setFightPause keeps pauses out of the measured time. The
 * time-limit condition works apart from this, on the boss's own TimeAlive.
 */
#include "battle/session/boss/soldier_catch_mgr.h"

#include <algorithm>

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/entity_types.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/soldier_tables.h"
#include "config/facades/stage_tables.h"
#include "config/facades/task_tables.h"
#include "config/game/game_state.h"
#include "config/schema/character.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "engine/loop/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

void SoldierCatchMgr::setFightPause(bool pause) {
    // 0 means that no fight is being timed, and in `startPauseTime` that no pause is open.
    if (startFightTime == 0) return;
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    if (pause) {
        startPauseTime = now;
    } else if (startPauseTime != 0) {
        // Moves the start forward by the length of the pause. A fight begun at 100, paused at 130
        // and resumed at 150 now starts at 120, so at 160 it has lasted 40 and not 60. The lower
        // bound of 0 covers a local clock that was set back meanwhile.
        startFightTime += std::max<int64_t>(0, now - startPauseTime);
        startPauseTime = 0;
    }
}

namespace {

constexpr int kCatchLockRow = 2;  // the system lock whose level unlocks capturing
constexpr int kLimitText = 500001;

GameBattleData& Data() {
    return CGameBattleMgr::Instance().BattleData();
}

Row<cfg::TSoldier_soldier> SoldierRow(const CEntityMonster& boss) {
    return boss.Data_table ? CDTMgr::Instance().DT_Soldier_Soldier.GetItemByID(boss.Data_table->iID)
                           : Row<cfg::TSoldier_soldier>();
}

}  // namespace

// ---- Whether the boss can be captured -------------------------------------------------------

bool SoldierCatchMgr::CheckBossCanCatch() {
    // The checks sit in a lambda so that each early return reaches the same clean-up below.
    const bool catchable = [this] {
        if (!Data().IsChapter()) return false;
        // Set before the other checks, so that in a chapter it ends false only when power was the
        // reason, not the level or a missing boss.
        reachPowerThreshold = true;
        const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(kCatchLockRow);
        if (!lock || GameState::Current().PlayerLevel() < lock->iLvl) return false;
        const Ref<CEntityMonster> boss = FindCatchableBoss();
        if (!boss) return false;
        if (!initCatchCondition(Data().ChapterStage(),
                                CGameBattleMgr::Instance().GetCurrentRoomID()))
            return false;
        if (!checkCurrentBossPowerThreshold(*boss)) return false;
        currentBoss = boss;
        return true;
    }();
    currentBossCanCatch = catchable;
    if (!catchable) {
        // Undoes what initCatchCondition set when the power check fails after it. The power
        // shortfall is kept, so it can still be read after a refusal.
        currentBoss = nullptr;
        catchCondType = ECatchCondType::eNone;
    }
    return catchable;
}

Ref<CEntityMonster> SoldierCatchMgr::FindCatchableBoss() {
    for (const Ref<CEntityBase>& entity : CGameBattleMgr::Instance().Entity().GetEntities()) {
        if (!entity || entity->Type() != EEntityType::Boss) continue;
        const Ref<CEntityMonster> boss = entity.As<CEntityMonster>();
        if (!boss) continue;
        const auto row = SoldierRow(*boss);
        // The first boss that fits is taken. Its condition text only has to be non-empty here and
        // isn't parsed.
        if (row && !row->sCatchCond.empty() && !lobby_links::IsSoldierCatched(row->iCharID))
            return boss;
    }
    return nullptr;
}

bool SoldierCatchMgr::initCatchCondition(int stage, int level) {
    totalLimitTime =
        CDTMgr::Instance().DT_Stage_Level_ChapterMgr.GetStageLevel_CatchTime(stage, level);
    // A limit of 0 or less means that this room allows no capture.
    if (totalLimitTime <= 0) return false;
    catchCondType = ECatchCondType::eKillInLimitTime;
    lastLimitTime = totalLimitTime;
    return true;
}

bool SoldierCatchMgr::checkCurrentBossPowerThreshold(CEntityMonster& boss) {
    const auto row = SoldierRow(boss);
    // A boss without a row has a threshold of 0.
    const int threshold = row ? row->iPowerThreshold : 0;
    const int power = CBattleGame::SelfFighting();
    if (power >= threshold) return true;
    reachPowerThreshold = false;
    // How much is lacking: a threshold of 5000 against a power of 4200 gives 800. It isn't touched
    // when the power suffices, so it has meaning only while `reachPowerThreshold` is false.
    powerThresholdNum = threshold - power;
    return false;
}

// Exactly 0 left is still in time; only a negative remainder refuses the request.
bool SoldierCatchMgr::checkSendCatchSoldierReqAfterKilled() const {
    return currentBossCanCatch &&
           !(catchCondType == ECatchCondType::eKillInLimitTime && lastLimitTime < 0);
}

// Takes the longer of the countdown's and the clock's time: a limit of 60 with 20 left counts 40,
// and a clock that measured 43 wins. It also ends the timing by clearing the start, so it is to be
// called once per fight; from a start of 0 the clock's part would be the whole timestamp.
int SoldierCatchMgr::getCatchTime() {
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    const int counted = totalLimitTime - lastLimitTime;
    const int measured = static_cast<int>(now - startFightTime);
    startFightTime = 0;
    return std::max(counted, measured);
}

// "eKillInLimitTime|30;eNone" gives the value "30" for the first type and an empty one for the
// second. Names match in any case, unknown ones are skipped, and of a repeated type the last value
// stays.
std::map<ECatchCondType, std::string> SoldierCatchMgr::ParseCondi(const std::string& condi) {
    std::map<ECatchCondType, std::string> conditions;
    if (condi.empty()) return conditions;
    for (const std::string& item : text::Split(condi, ';')) {
        const size_t bar = item.find('|');
        // Without a bar `find` gives `npos`, and `substr` then takes the whole item as the name.
        const std::string name = text::ToLower(item.substr(0, bar));
        std::optional<ECatchCondType> type;
        if (name == "enone") type = ECatchCondType::eNone;
        if (name == "ekillinlimittime") type = ECatchCondType::eKillInLimitTime;
        if (!type) continue;
        // A bar at the very end gives the bar itself.
        std::string value;
        if (bar != std::string::npos)
            value = bar + 1 == item.size() ? item.substr(bar) : item.substr(bar + 1);
        conditions[*type] = value;
    }
    return conditions;
}

// ---- The time limit as a condition ----------------------------------------------------------

bool CatchConditonTimeLimit::Judge(CEntityMonster& boss, const std::string& value) {
    const std::optional<int> limit = parse::TryInt(value);
    if (!limit) return false;
    // 0 means no limit. Otherwise the time must be strictly below it, so exactly 30 fails a limit
    // of 30. Text that is no number has already failed above.
    return *limit == 0 || getCatchTime(boss) < static_cast<float>(*limit);
}

float CatchConditonTimeLimit::getCatchTime(CEntityMonster& boss) {
    return boss.TimeAlive;
}

std::string CatchConditonTimeLimit::Condition2String(const std::string& param) {
    catchParams = param;
    const std::optional<int> limit = parse::TryInt(param);
    // A parameter that is no number gives an empty text, though it is still kept in `catchParams`.
    return limit ? Format(CommonText(kLimitText), *limit) : std::string();
}

// ---- The result panel -----------------------------------------------------------------------

REGISTER_COMPONENT(BossCatchResult);

void BossCatchResult::Describe(Fields& fields) {
    fields("mTipsLabel", mTipsLabel)("mMonsterHead", mMonsterHead);
}

void BossCatchResult::OnCreated() {
    if (mMonsterHead) mMonsterHead->Node()->SetActive(false);
}

void BossCatchResult::showSelfWithLiHuiID(const std::string& title) {
    if (mTipsLabel) mTipsLabel->SetText(title);
    const Ref<CEntityMonster>& boss = SoldierCatchMgr::Instance().currentBoss;
    // The head is hidden when there is no boss or no picture for it, so that one from an earlier
    // showing doesn't remain.
    const bool portrait = boss && boss->Data_table && !boss->Data_table->sLihui.empty();
    if (mMonsterHead) {
        mMonsterHead->Node()->SetActive(portrait);
        if (portrait) {
            mMonsterHead->SetSprite(CGameSpriteMgr::GetLihui(boss->Data_table->sLihui));
            // Has to follow SetSprite, since the size is taken from the sprite just set.
            mMonsterHead->SetNativeSize();
        }
    }
    // Starts the wait from zero, so a call while the panel is still up gives it the full time
    // again.
    mStartDelay = true;
    mDelayPastTime = 0;
}

void BossCatchResult::OnFrame() {
    if (!mStartDelay) return;
    mDelayPastTime += Time::Delta();
    // The panel goes on the first frame at which the summed frame times reach `showTime`, so it
    // may stay up to one frame longer.
    if (mDelayPastTime < showTime) return;
    mStartDelay = false;
    mDelayPastTime = 0;
    Node()->SetActive(false);
}
