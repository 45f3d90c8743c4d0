#include "config/game/game_state.h"

#include "features/shop/battle_order_module.h"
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
    NOT_BUILT("features/main");  // Player_Module::nLevel
    return 1;
}

int64_t GameState::PlayerExp() const {
    NOT_BUILT("features/main");  // Player_Module::nExp
    return 0;
}

uint32_t GameState::PlayerGold() const {
    NOT_BUILT("features/main");  // Player_Module::Gold
    return 0;
}

int GameState::BestChapter() const {
    NOT_BUILT("login");  // CGameMgr::Stage_GetStage
    return 1;
}

int GameState::BestLayer() const {
    NOT_BUILT("login");  // Login_Module::ModuleData::_maxLevelLast
    return 0;
}

bool GameState::NeedsTutorial() const {
    NOT_BUILT("features/social");  // GuideManager::GetNeedGuide
    return false;
}

int GameState::PassSeason() const {
    return BattleOrder_Module::GetModule().GetModuleData().curSeason;
}

bool GameState::IsChapterMode() const {
    NOT_BUILT("battle/session");  // GameBattleData::IsChapter
    return true;
}

int GameState::Chapter() const {
    NOT_BUILT("battle/session");  // GameBattleData::ChapterStage
    return 1;
}

int GameState::ChapterLevel() const {
    NOT_BUILT("battle/session");  // GameBattleData::ChapterLevel
    return 0;
}

int GameState::Activity() const {
    NOT_BUILT("battle/session");  // GameBattleData::MultiModeID
    return 0;
}

std::optional<int> GameState::Room() const {
    NOT_BUILT("battle/session");  // GetCurrentRoomID of CGameBattleMgr::_objCreateRoom, if any
    return std::nullopt;
}

int GameState::Revives() const {
    NOT_BUILT("battle/session");  // GameBattle_Module::GetReviveCnts
    return 0;
}

GameState::Place GameState::SplitLayer(int overallLayer) const {
    NOT_BUILT("battle/session");  // CGameBattleMgr::GetChapterBoxLevel
    return {1, overallLayer};
}

void GameState::AnnounceLanguage() const {
    CUIFrame::SendNotification(NotifyStrings::PUB_LANGUAGE_UPDATE);
}
