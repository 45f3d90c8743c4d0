#include "battle/session/debut/hero_debut.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "features/heroes/role_module.h"
#include "features/heroes/skin_module.h"
#include "support/client/battle_test.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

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

/// A hero whose break look names an entrance comes in by that entrance; without one, by the
/// default.
class BrokenHeroDebut : public BattleTest {
protected:
    BrokenHeroDebut() : BattleTest(Start::Later) {}

    void EnterAtBreakLevel(int level) {
        EditTables([](cfg::TAllGameCfg& tables) {
            for (auto& row : tables.reptHero_Break)
                if (row.iHeroId == kHero && row.iBreakLvl == 2) row.sAwardEffect = "eDebut;100300";
        });
        Skin_Module::GetModule().LoadBeans();
        Role_Module& heroes = Role_Module::GetModule();
        heroes.LoadBeans();
        heroes.GetModuleData().curRoleId = kHero;
        Role_Module::GetRole(kHero)->SetData(
            GameClient::THeroInfo{.iRoleID = kHero, .iBreakLvl = level});
        StartBattle();
    }

    static constexpr int kHero = 1001;
};

TEST_F(BrokenHeroDebut, ComesInByTheEntranceOfItsBreakLook) {
    EnterAtBreakLevel(3);
    EXPECT_TRUE(dynamic_cast<HeroDebut100300*>(Battle().HeroDebut().Get()));
}

TEST_F(BrokenHeroDebut, BelowTheLookComesInByTheDefault) {
    EnterAtBreakLevel(1);
    EXPECT_TRUE(dynamic_cast<HeroDebutDefault*>(Battle().HeroDebut().Get()));
    EXPECT_FALSE(dynamic_cast<HeroDebut100300*>(Battle().HeroDebut().Get()));
}

}  // namespace
