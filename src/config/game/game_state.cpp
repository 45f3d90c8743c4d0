#include "config/game/game_state.h"

#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "core/game/game_mgr.h"
#include "features/main/player_module.h"
#include "features/shop/battle_order_module.h"
#include "features/social/guide/guide_manager.h"
#include "login/login_module.h"
#include "login/sdk/channel.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

struct Holder {
    std::shared_ptr<const GameState> state = std::make_shared<GameState>();
};

}  // namespace

const GameState& GameState::Current() {
    return *PerBoot<Holder>().state;
}

void GameState::Replace(std::shared_ptr<const GameState> state) {
    PerBoot<Holder>().state = std::move(state);
}

bool GameState::IsChinaChannel() const {
    return ChannelState::Instance().s_channel == Channel::China;
}

int GameState::PlayerLevel() const {
    return Player_Module::GetModule().nLevel();
}

int64_t GameState::PlayerExp() const {
    return Player_Module::GetModule().nExp();
}

uint32_t GameState::PlayerGold() const {
    return Player_Module::GetModule().Gold();
}

int GameState::BestChapter() const {
    return CGameMgr::Stage_GetStage();
}

int GameState::BestLayer() const {
    return Login_Module::GetModule().GetModuleData().GetMaxLevelLast();
}

bool GameState::NeedsTutorial() const {
    return GuideManager::Instance().GetNeedGuide();
}

int GameState::PassSeason() const {
    return BattleOrder_Module::GetModule().GetModuleData().curSeason;
}

bool GameState::IsChapterMode() const {
    return CGameBattleMgr::Instance().BattleData().IsChapter();
}

int GameState::Chapter() const {
    return CGameBattleMgr::Instance().BattleData().ChapterStage();
}

int GameState::ChapterLevel() const {
    return CGameBattleMgr::Instance().BattleData().ChapterLevel();
}

int GameState::Activity() const {
    return CGameBattleMgr::Instance().BattleData().MultiModeID();
}

std::optional<int> GameState::Room() const {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    if (!battle.CreateRoomInst()) return std::nullopt;
    return battle.GetCurrentRoomID();
}

int GameState::Revives() const {
    return GameBattle_Module::GetModule().GetReviveCnts();
}

GameState::Place GameState::SplitLayer(int overallLayer) const {
    Place place;
    CGameBattleMgr::GetChapterBoxLevel(overallLayer, place.chapter, place.layer);
    return place;
}

void GameState::AnnounceLanguage() const {
    CUIFrame::SendNotification(NotifyStrings::PUB_LANGUAGE_UPDATE);
}
