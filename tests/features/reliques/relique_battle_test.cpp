// What the reliques give in battle: a set completed by draws and activated on the relique page,
// then a battle started from the battle page, whose hero carries what the server says is owned.

#include <map>

#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "features/main/player_module.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/reliques.h"
#include "support/client/lobby_battle.h"
#include "support/client/relique_strength.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

class ReliqueBattleTest : public LobbyBattleTest {
protected:
    /// Draws once in each pool, the sweep's all at once, and more single draws while no set is
    /// whole; a set that a draw completes is activated through the window that announces it.
    void DrawUntilASetIsActive() {
        TapWhenFree(WindowID_Main, "TabbarDown/ToggleRelique");
        RunFrames(60);
        const auto draw = [&](const char* pool) {
            TapWhenFree(WindowID_Main, std::string("Draws/") + pool);
            ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw)) << pool;
            RunSeconds(14);  // every relique revealed
            if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange)) {
                TapWhenFree(WindowID_ReliqueSuitChange, "btnActiveSuit");
                ASSERT_TRUE(RunUntil(
                    [] { return !App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange); }));
            }
            TapWhenFree(WindowID_ReliqueDraw, "btnBack");
            ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_ReliqueDraw); }));
        };
        for (const char* pool : {"Draw1", "Draw3", "Draw2"}) {
            draw(pool);
            if (HasFatalFailure()) return;
        }
        for (int more = 0; more < 8 && Stored<server::TReliqueRecords>().reptActiveSuit.empty();
             ++more) {
            draw(more % 2 ? "Draw1" : "Draw3");
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(ReliqueBattleTest, TheNextBattlesHeroHasWhatTheSetAndRelicsGive) {
    EnterLobby([](server::Call& call) {
        PassTutorial(call);
        call.State<TBasic>().nLevel = 4;
        call.State<TBasic>().nVit = 60;
        call.State<TBasic>().nCoins = 20000;
        call.State<TBasic>().nDiamonds = 1000;
    });
    StartFromLobby();
    ASSERT_TRUE(Battle().EntSelf());
    const HeroStrength before = StrengthOf(*Battle().EntSelf());
    ASSERT_TRUE(GoHome());

    DrawUntilASetIsActive();
    if (HasFatalFailure()) return;
    const server::TReliqueRecords held = Stored<server::TReliqueRecords>();
    ASSERT_FALSE(held.reptActiveSuit.empty()) << "no set was completed";
    // The draws' coins, counted once.
    EXPECT_EQ(Player_Module::GetModule().nReliqueCoin(), Stored<TBasic>().iReliqueCoin);
    std::map<std::string, float> bonus = ReliqueBonus(held);
    ASSERT_GT(bonus["Attack"] + bonus["Attack%"], 0);
    ASSERT_GT(bonus["HPMax"] + bonus["HPMax%"], 0);

    StartFromLobby();
    ASSERT_TRUE(Battle().EntSelf());
    const HeroStrength after = StrengthOf(*Battle().EntSelf());
    Picture::Take().Save("relique_battle_hero");
    for (const std::string& wrong : StrengthMismatches(before, after, bonus))
        ADD_FAILURE() << wrong;
}

}  // namespace
