/*
 * Runs the gold, dust and chief battles from their start to their result. A CRoundData built from
 * the level's arguments counts the waves on a timer; chief starts it on arriving in a room, the
 * other two at the first round, together with a clock that looks at the time once a second.
 * CanOpenDoor compares the living monsters with that counter and either opens the door or
 * schedules the end. An end by victory or by time must pass TryEnd, so only one result goes out.
 * Timers call back into this object, which is why OnDispose kills the counter and the clock.
 */
#include "battle/session/rooms/create_room_reward.h"

#include <fmt/format.h>
#include <algorithm>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_cfg.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/map_manager.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "config/schema/stage.h"
#include "core/timing/game_updater.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/world_text.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

constexpr int kWaveArgs = 3;  // steps, seconds between steps, monsters left
constexpr float kTick = 1;    // seconds between two looks at the clock
constexpr float kWaveAbsorb = 1;
constexpr float kClearAbsorb = 2;
constexpr float kEndDelay = 3;

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

GameBattleData& Data() {
    return Battle().BattleData();
}

int ToInt(const std::string& text) {
    // Unreadable text counts as 0. A step count read that way makes the wave counter stop before
    // its first step, since 0 >= 0 in UpdateActiveData.
    return parse::TryInt(text).value_or(0);
}

const char* ModeName(EBattleModeType mode) {
    // The returned text becomes part of the guide prefab's file name in GetGuideObj, so it must
    // match the asset and not merely the enum.
    switch (mode) {
        case EBattleModeType::eReward_Gold: return "eReward_Gold";
        case EBattleModeType::eReward_Dust: return "eReward_Dust";
        case EBattleModeType::eReward_Chief: return "eReward_Chief";
        default: return "eNone";
    }
}

/// Seconds since the mode's clock started.
float Elapsed(float since) {
    return CGameUpdater::TimeAlive() - since;
}

}  // namespace

// ---- The wave counter -----------------------------------------------------------------------

CRoundData::CRoundData(float first, const std::vector<std::string>& sParams)
    : _firstRoundTime(first) {
    // With any other number of arguments the field defaults stay: one step, no interval, and a
    // round that is cleared at 0 monsters.
    if (sParams.size() != kWaveArgs) return;
    // For "3|20|2" and a first delay of 0, the steps come at about 0, 20 and 40 seconds, and a
    // round counts as cleared with 2 monsters left.
    _maxRound = ToInt(sParams[0]);
    _maxRoundTime = parse::TryFloat(sParams[1]).value_or(0);
    _monsterNumCfg = ToInt(sParams[2]);
}

void CRoundData::Start() {
    _currentRound = 0;
    UpdateActiveData();
}

void CRoundData::UpdateActiveData() {
    if (_currentRound >= _maxRound) return;
    // At most one step is pending; without this, a second Start would leave two timers counting up
    // the same round.
    s_seqRound.Kill();
    s_seqRound = tween::Delay(_currentRound == 0 ? _firstRoundTime : _maxRoundTime,
                              {this, &CRoundData::OnRoundTimeOut});
}

void CRoundData::OnRoundTimeOut() {
    _roundalivetimes = CGameUpdater::TimeAlive();
    // The count rises before the callback runs, so the callback sees 1 for the first wave. The
    // next step is scheduled last and picks its delay from the new count.
    ++_currentRound;
    if (OnCreateWave) OnCreateWave();
    UpdateActiveData();
}

// ---- The mode's start and rooms -------------------------------------------------------------

void CreateRoomReward::OnStartGame() {
    lastRoomID = CDTMgr::Instance().DT_Stage_Multi_Mode_Level.GetMaxLayer(Data().MultiModeID());
}

void CreateRoomReward::OnStartGameEnd() {
    logging::Info("CreateRoomRewardGold OnStartGameEnd currentRoomID: {}", GetCurrentRoomID());
    // The fixed award is left out only when BattleIn_GetIn holds and the battle is already in room
    // 1 or later.
    if (!CBattleGame::BattleIn_GetIn() || GetCurrentRoomID() < 1) AddFixedAward();
    GameBattleData& data = Data();
    if (data.IsRewardDust()) {
        const auto level = data.MultiModeLevelData();
        const std::vector<std::string> args =
            level ? CDTMgr::SpliteStrToString(level->sArgs, '|') : std::vector<std::string>();
        // Dust expects exactly one argument, the seconds between timed rewards. Any other count
        // ends the start here, before the guide board is made.
        if (args.size() != 1) {
            logging::Error("MultiModeLevelData.Args error");
            return;
        }
        // An interval of 0 pays no timed reward rather than dividing by it.
        _spaceRewardTime = std::max(ToInt(args.front()), 0);
    }
    _guideObj = GetGuideObj();
    if (_guideObj) AddGuildToMap(_guideObj);
}

void CreateRoomReward::AddFixedAward() const {
    for (const std::string& award : Data().ModeData().GetFixRewardStr()) Data().AddAwardStr(award);
}

Ref<SceneObject> CreateRoomReward::GetGuideObj() const {
    const std::string path =
        fmt::format("Resource/map/guide_prefab/guide_{}.prefab", ModeName(Data().GetMode()));
    Ptr<SceneObject> source;
    if (!ResourceManager::TryLoad(path, source)) {
        logging::Error("GetGuideObj error:{}", path);
        return nullptr;
    }
    const Ref<SceneObject> guide = source->Instantiate();
    // The text is drawn as a mesh too, so it goes under the hero with the board.
    for (const Ref<Renderer>& renderer : guide->GetComponentsInChildren<Renderer>())
        renderer->SetSortingLayer("MapBG");
    const auto mode = Data().MultiModeData();
    // A board without this node, or a mode without its row, keeps the text that the prefab came
    // with.
    if (const Ref<SceneObject> content = guide->Find("text_content"); content && mode) {
        if (const Ref<WorldText> mesh = content->GetComponent<WorldText>())
            mesh->SetText(text::Unescape(mode->sTipsText));
    }
    return guide;
}

std::string CreateRoomReward::OnGetMapID(int roomid) {
    // Room 0 has no row of its own and uses the same map as GetStartMapName. Later rooms draw one
    // name from the level's list, which is separated by '|'.
    if (roomid == 0) return "MapNoting";
    const auto level = Data().GetMultiLevelData(roomid);
    return RandomMapName(level ? CDTMgr::SpliteStrToString(level->sRoomIDs, '|')
                               : std::vector<std::string>());
}

void CreateRoomReward::OnBeforeEnterMap() {
    if (GetCurrentRoomID() != 0 || !_guideObj) return;
    _guideObj->Destroy();
    // Cleared so that neither a later map change nor OnDispose destroys the board a second time.
    _guideObj = nullptr;
}

void CreateRoomReward::OnAfterEnterMap() {
    CreateRoomBase::OnAfterEnterMap();
    // The base may have opened an empty room on arrival; here the room decides.
    if (roomCtrl()) roomCtrl()->OpenDoor(false);
    const GameBattleData& data = Data();
    // Chief starts its counter on arrival because OnFirstRoundStart returns early for that mode.
    if (data.IsRewardChief() && GetCurrentRoomID() > 0) StartCurrentRoomWave();
    if (data.IsRewardDust()) battleStartTime = 0;
}

void CreateRoomReward::OnDispose() {
    if (_RoundData) _RoundData->Stop();
    _seqTimer.Kill();
    if (_guideObj) _guideObj->Destroy();
    _guideObj = nullptr;
}

// ---- Waves ----------------------------------------------------------------------------------

void CreateRoomReward::StartCurrentRoomWave() {
    activitydata = Data().GetMultiLevelData(GetCurrentRoomID());
    // The old room's counter is stopped before it is replaced, or its timer could go on counting
    // for a room already left.
    if (_RoundData) _RoundData->Stop();
    _RoundData =
        New<CRoundData>(0, activitydata ? CDTMgr::SpliteStrToString(activitydata->sArgs, '|')
                                        : std::vector<std::string>());
    _RoundData->OnCreateWave = {};
    _RoundData->Start();
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GAME_WAVE_START);
    if (!Data().IsRewardChief()) UpdateTime();
}

void CreateRoomReward::OnFirstRoundStart() {
    if (Data().IsRewardChief() || GetCurrentRoomID() == 0) return;
    // The stamp must come before the clock starts in StartCurrentRoomWave. Left at 0, all the game
    // time so far would count as elapsed and the first tick could end the battle.
    battleStartTime = CGameUpdater::TimeAlive();
    if (const Ref<CEntityHero> hero = Battle().EntSelf()) hero->SetAbsorb(false);
    StartCurrentRoomWave();
}

void CreateRoomReward::OnRoundStarEach(int nCurrRound) {
    // Round 0 is skipped, as no earlier wave has left anything to collect.
    if (Data().IsRewardGold() && nCurrRound > 0) AbsorbFor(kWaveAbsorb);
}

void CreateRoomReward::AbsorbFor(float seconds) {
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (!hero) return;
    hero->SetAbsorb(true);
    mSequencePool.Get().Interval(seconds).Call({this, [] {
                                                    // The hero is looked up again when the time is over,
                                                    // since the one found above may be gone by then.
                                                    if (const Ref<CEntityHero> self =
                                                            Battle().EntSelf())
                                                        self->SetAbsorb(false);
                                                }});
}

// ---- The door and the end -------------------------------------------------------------------

bool CreateRoomReward::CanOpenDoor() {
    CMapManager& map = Battle().MapMgr();
    const int active = Battle().Entity().GetActiveEntityCount();
    // The round may be cleared while monsters still live: with a setting of 2, the third-last
    // death is enough.
    if (_RoundData && active <= _RoundData->GetMonsterNumCfg()) map.RoundRoom_CurrentRound_Clear();
    const GameBattleData& data = Data();
    if (data.IsRewardGold()) {
        // Gold asks for more than a cleared round: no monster left at all and the last wave laid
        // down.
        if (_RoundData && active == 0 && map.RoundRoom_Is_Clear()) {
            // Pickups fly for 2 seconds and the result follows after 3, so they have time to reach
            // the hero.
            AbsorbFor(kClearAbsorb);
            mSequencePool.Get().Interval(kEndDelay).Call({this, &CreateRoomReward::OnModeGameOver});
        }
        // Gold has no next room; its battle ends through OnModeGameOver instead of a door.
        return false;
    }
    if (data.IsRewardChief() && active == 0) {
        // In the last room the end is scheduled as well, and the door still opens. If this is
        // asked again during the delay, TryEnd lets only the first call through.
        if (GetCurrentRoomID() >= maxRoomID())
            mSequencePool.Get().Interval(kEndDelay).Call({this, &CreateRoomReward::OnEnd});
        return true;
    }
    // Dust gets here in every case, so its door stays shut and only the clock ends it.
    return false;
}

bool CreateRoomReward::TryEnd() {
    if (ended) return false;
    ended = true;
    return true;
}

void CreateRoomReward::OnEnd() {
    if (TryEnd()) CreateRoomBase::OnEnd();
}

void CreateRoomReward::OnModeGameOver() {
    if (!TryEnd()) return;
    // Beating the last gold wave and running out of time both come here, so a timeout is also
    // reported as a win.
    GameBattle_Module::GetModule().Send_RoundOver_Reward_req(GameClient::E_GAME_RESULT_WIN, {});
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GAMEOVER);
    logging::Info("UpdateTime SendGameOver");
}

// ---- The clock ------------------------------------------------------------------------------

void CreateRoomReward::UpdateTime() {
    if (Data().IsRewardChief()) return;
    // Each tick is a single delay that OnTimeTick renews, so killing the pending one keeps a
    // single clock running.
    _seqTimer.Kill();
    _seqTimer = tween::Delay(kTick, {this, &CreateRoomReward::OnTimeTick});
}

void CreateRoomReward::OnTimeTick() {
    GameBattleData& data = Data();
    const auto mode = data.MultiModeData();
    const float elapsed = Elapsed(battleStartTime);
    // The end is tested before the timed reward, so the tick that ends the battle pays nothing
    // more.
    if (mode && elapsed > static_cast<float>(mode->iTotalTime)) {
        OnModeGameOver();
        return;
    }
    if (data.IsRewardDust() && _spaceRewardTime > 0) {
        // With an interval of 10 and 25.3 seconds gone, 2 rewards are due. Comparing with the
        // stored count stops the ticks at 26 to 29 seconds from paying the second one again.
        const int due = static_cast<int>(elapsed / static_cast<float>(_spaceRewardTime));
        if (due > _spaceRewardCurCount) {
            _spaceRewardCurCount = due;
            for (const std::string& award : data.ModeData().GetSpaceRewardStr())
                data.AddAwardStr(award);
        }
    }
    UpdateTime();
}
