#include "battle/session/debut/hero_debut.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/camera_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/role_module.h"
#include "features/heroes/skin_module.h"
#include "support/client/battle_test.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/picture.h"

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

/// A battle's opening, watched frame by frame from the moment the plane sets off.
class EntranceOnScreen : public BattleTest {
protected:
    EntranceOnScreen() : BattleTest(Start::Later) {}

    /// Where a mesh is drawn on the screen, in pixels from the bottom left.
    static std::optional<Rect> Drawn(const MeshRenderer& mesh) {
        const std::optional<Bounds> box = mesh.WorldBounds();
        if (!box) return std::nullopt;
        const Ref<Camera> camera = CGameMgr::ObjNode().m_Camera();
        Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 at{corner & 1 ? box->Max().x : box->Min().x,
                          corner & 2 ? box->Max().y : box->Min().y,
                          corner & 4 ? box->Max().z : box->Min().z};
            const Vec3 seen = camera->WorldToScreen(at);
            low = {std::min(low.x, seen.x), std::min(low.y, seen.y)};
            high = {std::max(high.x, seen.x), std::max(high.y, seen.y)};
        }
        return Rect::FromCorners(low, high);
    }
};

// The plane that the hero jumps from crosses the first room below the HUD: on a 3:4 screen it
// flew under the level bar, where its wing and hull stuck out below it like a post and a bar.
TEST_F(EntranceOnScreen, ThePlaneCrossesBelowTheHudsBarsOnEveryShapeOfScreen) {
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        Battle().BattleData().SetMode(EBattleModeType::eChapter);
        Battle().BattleData().StoreChapterStage(1);
        Battle().Init();
        CGameMgr::SetGameState(CGameMgr::EGameState::Gaming);
        CameraManager::Instance().PlayStartAnimate();
        const ChapterHud hud = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
        const Rect screen{0, 0, 720, static_cast<float>(height)};
        int seen = 0;
        bool pictured = false;
        for (float time = 0; time < HeroDebutBase::kTimeStartDrop * 2; time += 1.f / 30) {
            RunFrames();
            Ref<SceneObject> plane;  // this battle's, not one of the last that waits to go
            for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_Battle()->Children())
                if (child->Name() == "FlyPlane(Clone)" && child->ActiveSelf()) plane = child;
            if (!plane) continue;
            std::vector<Rect> bars;
            for (const char* bar : {"gold", "Exp", "Top/Button_Pause"})
                bars.push_back(UiRect::Of(hud.panel->Node()->Require(bar))->WorldBounds());
            for (const Ref<MeshRenderer>& part : plane->GetComponentsInChildren<MeshRenderer>()) {
                const std::optional<Rect> drawn = Drawn(*part);
                if (!drawn || !drawn->Overlaps(screen)) continue;
                ++seen;
                for (const Rect& bar : bars)
                    EXPECT_FALSE(drawn->Overlaps(bar))
                        << part->Node()->Path() << " at " << time << " s, 720x" << height
                        << ": drawn from " << drawn->y << " to " << drawn->Max().y
                        << ", a bar from " << bar.y;
                if (!pictured && drawn->Center().x > 360) {
                    Picture::Take().Save("entrance_plane_720x" + std::to_string(height));
                    pictured = true;
                }
            }
        }
        // It is seen on its way, over the room.
        EXPECT_GT(seen, 0) << height;
        hud.root->Destroy();
        EndBattle();
    }
    Screen::SetSize(720, 1280);
}

}  // namespace
