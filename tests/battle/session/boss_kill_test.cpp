#include "battle/session/boss/boss_kill_director.h"
#include "net/protocol/battle.h"
#include "support/client/core_test.h"

namespace {

using BossKill = CoreTest;

TEST_F(BossKill, DropsAreHeldOnlyFromTheBossRoomToTheSceneEnd) {
    const Ptr<CBossKillDirector> director = New<CBossKillDirector>();
    const GameClient::TMonsterDieEventRsp died{.iIndex = 2,
                                               .reptDropInfo = {{.iType = 3, .iID = 7}}};
    const std::vector<BattleDropObject> coins{{EGameObjFoodType::eGold, 5}};
    EXPECT_TRUE(director->CanDropNet(died));
    EXPECT_TRUE(director->CanDropLocal(coins));

    director->OnEnterBossRoom();
    EXPECT_TRUE(director->IsOn());
    EXPECT_FALSE(director->CanDropNet(died));
    EXPECT_FALSE(director->CanDropLocal(coins));
    EXPECT_FALSE(director->CanDialogDoor());

    director->Close();
    EXPECT_FALSE(director->IsOn());
    EXPECT_TRUE(director->IsPlayedBossKill());
    EXPECT_TRUE(director->CanDropNet(died));
}

TEST_F(BossKill, ARoomClearedWithoutAProtagonistEndsTheSceneAtOnce) {
    const Ptr<CBossKillDirector> director = New<CBossKillDirector>();
    director->OnEnterBossRoom();
    EXPECT_TRUE(director->OnDeinitMesh(nullptr));
    EXPECT_TRUE(director->IsOn());
    RunSeconds(0.3f);
    EXPECT_FALSE(director->IsOn());
    EXPECT_TRUE(director->IsPlayedBossKill());
}

}  // namespace
