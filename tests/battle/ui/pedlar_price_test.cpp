// The Gloam Pedlar met in a chapter run against the local server: the bargain taken costs the
// hero the price that the server's reply names, as well as teaching its skill.

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "core/util/common_function.h"
#include "net/protocol/battle.h"
#include "server/call.h"
#include "server/features/profile.h"
#include "support/client/lobby_battle.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kKeenEye = 1000004;  // the first bargain's skill, for Max HP - 15%

using PedlarPrice = LobbyBattleTest;

TEST_F(PedlarPrice, TheFirstBargainCostsFifteenPerCentOfMaxHealthAndTeachesItsSkill) {
    EnterLobby(
        [](server::Call& call) { call.State<server::TProfileRecord>().reptFinishedStep = {3}; });
    StartFromLobby();
    const Ref<CEntityHero> hero = Battle().EntSelf();
    ASSERT_TRUE(hero && hero->SkillAgent);
    const int64_t before = hero->DataEntity->MaxHP;
    ASSERT_GT(before, 0);

    GameBattle_Module& module = GameBattle_Module::GetModule();
    module.SetWindowID(WindowID_EventNpc);
    module.SendRequestRandomEventReq(RoDurir::Utility::CommonFunction::GetCurRoomID(),
                                     GameClient::EN_EVENT_TYPE_DEMON);
    ASSERT_TRUE(RunUntil([] { return App_Panel::IsWindowOpened(WindowID_EventNpc); }));
    RunFrames(3);
    finger.Tap(Ref<SceneObject>(Find(WindowID_EventNpc, "Rows")->Children().front()));
    ASSERT_TRUE(RunUntil([&] { return hero->SkillAgent->Holds(kKeenEye); }));
    EXPECT_TRUE(module.TrigAttr);
    EXPECT_NEAR(static_cast<double>(hero->DataEntity->MaxHP), before * 0.85, 1.0);
}

}  // namespace
