#include "battle/session/debut/hero_debut.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/weapon.h"
#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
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

/// The player's hero in a battle, at a break level, wearing its first skin.
class HeroLooksInBattle : public BattleTest {
protected:
    HeroLooksInBattle() : BattleTest(Start::Later) {}

    /// The look of the break at level 20 of the hero brings the entrance without a parachute.
    void EnterAtBreakLevel(int level) {
        EditTables([](cfg::TAllGameCfg& tables) {
            for (auto& row : tables.reptHero_Break)
                if (row.iHeroId == kHero && row.iBreakLvl == 20) row.sAwardEffect = "eDebut;100300";
        });
        Skin_Module::GetModule().LoadBeans();
        Role_Module& heroes = Role_Module::GetModule();
        heroes.LoadBeans();
        heroes.GetModuleData().curRoleId = kHero;
        Role_Module::GetRole(kHero)->SetData(
            GameClient::THeroInfo{.iRoleID = kHero, .iSkinId = 100100, .iBreakLvl = level});
        StartBattle();
    }

    static constexpr int kHero = 1001;
};

TEST_F(HeroLooksInBattle, ComesInByTheEntranceOfItsBreakLook) {
    EnterAtBreakLevel(30);
    EXPECT_TRUE(dynamic_cast<HeroDebut100300*>(Battle().HeroDebut().Get()));
}

TEST_F(HeroLooksInBattle, BelowTheLookComesInByTheDefault) {
    EnterAtBreakLevel(10);
    EXPECT_TRUE(dynamic_cast<HeroDebutDefault*>(Battle().HeroDebut().Get()));
    EXPECT_FALSE(dynamic_cast<HeroDebut100300*>(Battle().HeroDebut().Get()));
}

TEST_F(HeroLooksInBattle, HoldsTheWeaponOfItsWornSkin) {
    constexpr int kWardensBow = 1010102;
    EditTables([](cfg::TAllGameCfg& tables) {
        for (auto& skin : tables.reptCharacter_Skin)
            if (skin.iID == 100100) skin.sWeaponID = std::to_string(kWardensBow);
    });
    EnterAtBreakLevel(0);
    ASSERT_TRUE(Hero()->WeaponObj);
    EXPECT_EQ(Hero()->WeaponObj->DataMgr().WeapCfg->iWeaponID, kWardensBow);
}

class PlaneOverTheFirstRoom : public BattleTest {
protected:
    PlaneOverTheFirstRoom() : BattleTest(Start::Later) {}
};

// The plane that the hero jumps from crosses the first room below the HUD: on a 3:4 screen it
// flew under the level bar, where its wing and hull stuck out below it like a post and a bar.
TEST_F(PlaneOverTheFirstRoom, ThePlaneCrossesBelowTheHudsBarsOnEveryShapeOfScreen) {
    for (const int height : {1280, 960}) {
        Battle().BattleData().SetMode(EBattleModeType::eChapter);
        Battle().BattleData().StoreChapterStage(1);
        Battle().Init();
        CGameMgr::SetGameState(CGameMgr::EGameState::Gaming);
        ExpectThePlaneBelowTheHudsBars(height, "entrance_plane_720x" + std::to_string(height));
        EndBattle();
    }
    Screen::SetSize(720, 1280);
}

}  // namespace
