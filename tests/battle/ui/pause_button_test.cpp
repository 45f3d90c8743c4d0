// The battle's pause button: hidden while the tutorial is due, there in the chapter run that a
// new player starts once it is done, without a new login.

#include "battle/session/game_battle_mgr.h"
#include "features/social/guide/guide_manager.h"
#include "server/call.h"
#include "server/features/profile.h"
#include "support/client/lobby_battle.h"

namespace {

constexpr int kTutorialDone = 3;

using PauseButton = LobbyBattleTest;

TEST_F(PauseButton, StaysHiddenThroughTheTutorialAndShowsInTheNextChapterRun) {
    EnterLobby();
    ASSERT_TRUE(GuideManager::Instance().GetNeedGuide());
    StartFromLobby();
    // The tutorial's rooms and the chapter's that follow them in the same battle, until the
    // server has the tutorial as done and the client's copy says so too.
    int shownWhileDue = 0;
    const bool done = FightUntil(
        [&] {
            if (GuideManager::Instance().GetNeedGuide() && Seek(WindowID_Battle, "Button_Pause"))
                ++shownWhileDue;
            return Stored<server::TProfileRecord>().reptFinishedStep.at(0) >= kTutorialDone &&
                   !GuideManager::Instance().GetNeedGuide() &&
                   Seek(WindowID_Battle, "Button_Pause");
        },
        240);
    ASSERT_TRUE(done) << "in room " << Battle().GetCurrentRoomID();
    EXPECT_EQ(shownWhileDue, 0);
    ASSERT_TRUE(GoHome());
    StartFromLobby();
    EXPECT_TRUE(Seek(WindowID_Battle, "Button_Pause"));
}

}  // namespace
