// A chapter run that ends with the hero fallen or led home, against the local server: the gold
// that the settlement pays is the gold that the room's counter shows as the run ends.

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/drops/food_base.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "battle/ui/settlement/game_over.h"
#include "engine/ui/text/text.h"
#include "server/call.h"
#include "server/features/profile.h"
#include "support/client/lobby_battle.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kGold = 1;

class RunEndGold : public LobbyBattleTest {
protected:
    /// Coins that lie in a room whose monsters are not all down, so that no door sweeps them up.
    static bool CoinsLieInAnOpenFight() {
        const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst();
        if (!rooms || !rooms->roomCtrl() || rooms->IsDoorOpen()) return false;
        for (const Ptr<SceneObject>& pickup : rooms->roomCtrl()->GoodsDropParent()->Children())
            if (pickup->ActiveInHierarchy() && pickup->GetComponent<CGameObjFood2001>())
                return true;
        return false;
    }
    static std::string Counter() {
        return ViewOf(WindowID_Battle)
            ->GetComponentInChildren<Battle_Gold_Panel>()
            ->Node()
            ->Require("bg/Text")
            ->GetComponent<Text>()
            ->GetText();
    }
    static int PaidGold() {
        for (const auto& award : GameOverLv_Panel::s_GameOverRsp()->reptShowAwardList)
            if (award.iID == kGold) return award.iCount;
        return 0;
    }
};

TEST_F(RunEndGold, AFallOrALeaveWithCoinsOnTheFloorPaysWhatTheCounterShows) {
    for (const bool fall : {true, false}) {
        SCOPED_TRACE(fall ? "the hero falls" : "the hero is led home");
        EnterLobby([](server::Call& call) {
            call.State<server::TProfileRecord>().reptFinishedStep = {3};
        });
        StartFromLobby();
        ASSERT_TRUE(FightUntil(&CoinsLieInAnOpenFight, 120));
        Steer(std::nullopt);
        GameOverLv_Panel::s_GameOverRsp().reset();
        if (fall) {
            const Ref<CEntityHero> hero = Battle().EntSelf();
            for (int blow = 0; blow < 10 && !hero->GetIsDead(); ++blow) {
                hero->ChangeHPMust(nullptr, -hero->DataEntity->CurrentHP);
                RunFrames(2);
            }
            // A revive on offer runs down unanswered and gives the run up.
        } else {
            TapWhenFree(WindowID_Battle, "Button_Pause");
            ASSERT_TRUE(AwaitWindow(WindowID_Pause));
            TapWhenFree(WindowID_Pause, "Buttons/Home");
        }
        // The leave's question is answered by its Sure.
        ASSERT_TRUE(RunUntil(
            [this] {
                AnswerBattleWindows();
                return GameOverLv_Panel::s_GameOverRsp().has_value();
            },
            30));
        RunSeconds(2);
        EXPECT_EQ(Counter(), std::to_string(PaidGold()));
        RestartClient();
    }
}

}  // namespace
