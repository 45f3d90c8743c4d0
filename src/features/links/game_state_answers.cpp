// The running game's answers to what the tables ask of it (config/game/game_state.h).

#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/game/game_state.h"
#include "core/env/channel.h"
#include "features/main/player_module.h"
#include "features/shop/battle_order_module.h"
#include "features/social/guide/guide_manager.h"
#include "login/login_module.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

// Implements the GameState interface by forwarding each question to the module that owns the fact:
// the player, login, guide, battle order and battle managers. It keeps no copy, so an answer is as
// fresh as its source at the moment of the call, and two calls may differ if the game moves on in
// between. One shared instance is handed out by the link registered at the end.
class RunningGame final : public GameState {
public:
    bool IsChinaChannel() const override {
        return ChannelState::Instance().s_channel == Channel::China;
    }

    int PlayerLevel() const override { return Player_Module::GetModule().nLevel(); }

    int64_t PlayerExp() const override { return Player_Module::GetModule().nExp(); }

    uint32_t PlayerGold() const override { return Player_Module::GetModule().Gold(); }

    int BestChapter() const override { return CBattleGame::Stage_GetStage(); }

    // The best layer is the login module's last recorded maximum, the value that
    // lobby_links::SetMaxLevelLast and ResetMaxLevelLast change.
    int BestLayer() const override {
        return Login_Module::GetModule().GetModuleData().GetMaxLevelLast();
    }

    bool NeedsTutorial() const override { return GuideManager::Instance().GetNeedGuide(); }

    int PassSeason() const override {
        return BattleOrder_Module::GetModule().GetModuleData().curSeason;
    }

    bool IsChapterMode() const override {
        return CGameBattleMgr::Instance().BattleData().IsChapter();
    }

    int Chapter() const override { return CGameBattleMgr::Instance().BattleData().ChapterStage(); }

    int ChapterLevel() const override {
        return CGameBattleMgr::Instance().BattleData().ChapterLevel();
    }

    int Activity() const override { return CGameBattleMgr::Instance().BattleData().MultiModeID(); }

    std::optional<int> Room() const override {
        CGameBattleMgr& battle = CGameBattleMgr::Instance();
        // The room creator is tested first, so that a caller can tell "no room" from a room whose
        // id happens to be 0.
        if (!battle.CreateRoomInst()) return std::nullopt;
        return battle.GetCurrentRoomID();
    }

    int Revives() const override { return GameBattle_Module::GetModule().GetReviveCnts(); }

    Place SplitLayer(int overallLayer) const override {
        Place place;
        // The callee fills both fields through its arguments, chapter first and then layer;
        // swapping them would still compile if the two share a type.
        CGameBattleMgr::GetChapterBoxLevel(overallLayer, place.chapter, place.layer);
        return place;
    }

    void AnnounceLanguage() const override {
        // Only a notification goes out; the windows that listen do the refreshing.
        CUIFrame::SendNotification(NotifyStrings::PUB_LANGUAGE_UPDATE);
    }
};

const bool answered = GameState::Running.Answer([]() -> const GameState& {
    // Built at the first question, not at registration, and returned by reference for the rest of
    // the run.
    static const RunningGame game;  // holds nothing, so it may outlive a boot
    return game;
});

}  // namespace
