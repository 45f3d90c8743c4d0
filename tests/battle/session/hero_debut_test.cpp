#include "battle/session/debut/hero_debut.h"
#include "battle/session/game_battle_mgr.h"
#include "support/client/core_test.h"

namespace {

class HeroDebut : public CoreTest {
protected:
    static bool Running() { return CGameBattleMgr::Instance().IsRunning(); }
};

/// The default show, whose plane did not load.
class Planeless final : public HeroDebutDefault {
public:
    Planeless() { _pathResPlane = "Assets/DynamicAssets/Resource/player/NoSuchPlane.prefab"; }
};

TEST_F(HeroDebut, TheRoomRunsOnlyOnceTheFallHasEndedEvenWithoutAPlane) {
    for (const Ptr<HeroDebutBase>& show :
         {HeroDebutBase::Create("HeroDebut404"), Ptr<HeroDebutBase>(New<Planeless>())}) {
        CGameBattleMgr::Instance().SetRoomState(ECreateRoomState::Invalid);
        show->Init();
        show->StartDrop();
        RunSeconds(HeroDebutBase::kTimeStartDrop + 1);
        EXPECT_FALSE(Running());
        RunSeconds(0.5f);
        EXPECT_TRUE(Running());
        show->Dispose();
    }
}

TEST_F(HeroDebut, ADisposedShowNeverLands) {
    CGameBattleMgr::Instance().SetRoomState(ECreateRoomState::Invalid);
    const Ptr<HeroDebutBase> show = HeroDebutBase::Create("HeroDebut100300");
    show->Init();
    RunSeconds(1);
    show->Dispose();
    EXPECT_FALSE(show->IsInited());
    RunSeconds(5);
    EXPECT_FALSE(Running());
}

}  // namespace
