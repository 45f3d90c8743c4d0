/*
 * Checks what a room adds to a battle: areas that act on the hero, bonuses from the map's
 * attributes, towers that block cells, and stones and spikes that pick their sprites. Each fixture
 * first puts its own table rows, grid or asset files in place, then drives the running battle
 * through its map manager, through physics or by changing rooms. Effects are read back from the
 * hero's and boss's buffs, the tower counts, the path grid and the sprites.
 */
#include <set>

#include "assets/resource_manager.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/map_attr_add.h"
#include "battle/session/rooms/battle_area.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/map_obj_goods.h"
#include "battle/session/rooms/way_finding.h"
#include "config/facades/tuning_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

/// Tells what an area kind was asked to do, in order: "+" an effect, "-" its end.
class RecordedKind final : public BattleAreaTypeBase {
public:
    void Effect(const Ref<CEntityBase>&, const Ref<CEntityBase>&) override { calls += "+"; }
    void CancelEffect(const Ref<CEntityBase>&) override { calls += "-"; }

    std::string calls;
};

class BattleAreas : public BattleTest {
protected:
    // The area kind is set on the class and so outlives a test. The destructor puts a plain one
    // back, or later tests would go on reporting to this recorder.
    BattleAreas() {
        BattleAreaBase::SetAreaType(kind);
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptBuff_alone.push_back(
                {.iBuffID = BattleAreaTypeSlowdown::idBuff, .sAttributes = "MoveSpeed% - 5000"});
        });
    }
    ~BattleAreas() override { BattleAreaBase::SetAreaType(New<BattleAreaTypeBase>()); }

    /// An area of the hero's kind under the pool's node, as a weapon leaves one.
    Ref<BattleArea2Hero> Area(Vec3 at = {20, 0, 20}) {
        const Ref<SceneObject> node = SceneObject::Create("Area", CGameMgr::ObjNode().m_Room());
        node->SetLayer(CLayerMgr::Bullet);
        node->SetPosition(at);
        // The collider is made a trigger and the node gets its layer and place before the area
        // component is added, so the area starts on a finished node.
        node->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        node->GetComponent<BoxCollider>()->SetTrigger(true);
        return node->AddComponent<BattleArea2Hero>();
    }

    // Enters (+1) or leaves (-1) an area by hand, without any collision. The area has no owner
    // here.
    void Count(const Ref<BattleArea2Hero>& area, int delta) {
        map.UpdateBattleArea(area, nullptr, Hero(), delta);
    }

    // Member initialisers run before the constructor's body, so the recorder exists when the
    // constructor hands it over.
    const Ptr<RecordedKind> kind = New<RecordedKind>();
    CMapManager& map = Battle().MapMgr();
};

TEST_F(BattleAreas, OverlappingAreasOfAKindApplyAtEachStepAndLiftWhenTheHeroHasLeftAll) {
    const Ref<BattleArea2Hero> a = Area();
    const Ref<BattleArea2Hero> b = Area();
    RunFrames();
    Count(a, -1);  // leaving what it never entered does nothing
    EXPECT_EQ(kind->calls, "");
    Count(a, 1);
    Count(b, 1);
    Count(a, -1);
    // Each change that leaves the hero in at least one area applies the effect again: into a, into
    // b, then out of a while still in b. Only the step to no areas at all lifts it, and a further
    // leave is ignored.
    EXPECT_EQ(kind->calls, "+++");
    Count(b, -1);
    EXPECT_EQ(kind->calls, "+++-");
    Count(b, -1);
    EXPECT_EQ(kind->calls, "+++-");
}

TEST_F(BattleAreas, TheHeroWalkingInIsCountedAndTheNextRoomLiftsAndReturnsTheAreas) {
    const Ref<BattleArea2Hero> area = Area(Hero()->Position());
    // The area lies on the hero, so the collision does the counting; it needs a few frames to be
    // noticed.
    RunFrames(3);
    EXPECT_EQ(kind->calls, "+");
    map.OnGotoNextRoomBefore();
    EXPECT_EQ(kind->calls, "+-");
    EXPECT_FALSE(area->Node()->ActiveSelf());  // back in the effect pool
}

TEST_F(BattleAreas, TheSlowingKindSlowsFromTheOwnerAndLetsGo) {
    BattleAreaTypeSlowdown slow;
    slow.Effect(nullptr, Hero());
    EXPECT_TRUE(Hero()->GetBuffByID(BattleAreaTypeSlowdown::idBuff));
    slow.CancelEffect(Hero());
    EXPECT_FALSE(Hero()->GetBuffByID(BattleAreaTypeSlowdown::idBuff));
}

/// Rooms whose maps make the monsters heal more and the traps hit harder.
class MapBonuses : public BattleTest {
protected:
    // The battle starts later, from the test, so that it reads the edited rows. The first row
    // serves room 1 and the second room 2.
    MapBonuses() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            auto& layers = tables.reptStage_Level_chapter1;
            layers.at(0).sMapAttributes = "HPAdd% + 10|TrapHit% + 50";
            layers.at(1).sMapAttributes = "HPAdd% + 10";
        });
    }
};

TEST_F(MapBonuses, HealthAddsUpRoomByRoomTrapsAreEachRoomsOwnAndTheNextBattleStartsAfresh) {
    const int64_t trapBase = CDT_Config_Config::GetTrapHitBase();
    StartBattle();
    EXPECT_FLOAT_EQ(Battle().MapAttrAdd().GetHPAddPercent(), 0.1f);
    // A bonus of 50 % is 15000 in ten-thousandths, so the trap hits for one and a half times its
    // base.
    EXPECT_EQ(Battle().MapAttrAdd().GetTrapHit(), trapBase * 15000 / 10000);

    Battle().EnterDoor(true);
    RunFrames(3);
    ASSERT_EQ(Battle().GetCurrentRoomID(), 2);
    // Health carries over, 0.1 + 0.1. The second room's row names no trap bonus, so the trap hit
    // is back at its base.
    EXPECT_FLOAT_EQ(Battle().MapAttrAdd().GetHPAddPercent(), 0.2f);
    EXPECT_EQ(Battle().MapAttrAdd().GetTrapHit(), trapBase);
    EndBattle();

    StartBattle();
    EXPECT_FLOAT_EQ(Battle().MapAttrAdd().GetHPAddPercent(), 0.1f);
    EndBattle();
}

constexpr int kTower = 8001;

/// Towers of a boss that its own charge knocks down.
class Towers : public BattleTest {
protected:
    Towers() {
        boss = Spawn(kDummy, 3, 3);
        // A fresh grid of 11 by 15 cells, on which the test then looks for the tower's own cells.
        Battle().WayFind().Init(MapGrid<int>(11, 15));
    }

    /// A shot of that name flying at the tower.
    void Shoot(const std::string& name, Vec3 at) {
        // The shots of a test differ in nothing but their name, so the name alone decides whether
        // the tower falls.
        const Ref<SceneObject> shot = SceneObject::Create(name, CGameMgr::ObjNode().m_Room());
        shot->SetLayer(CLayerMgr::Bullet);
        shot->SetPosition(at);
        shot->AddComponent<SphereCollider>()->SetRadius(0.3f);
        // Leaves time for the collision to be handled before the shot is taken away.
        RunFrames(3);
        shot->Destroy();
    }

    Ref<CEntityMonster> boss;
    CMapManager& map = Battle().MapMgr();
};

TEST_F(Towers, AWallTowerFallsOnlyToTheBossesChargeAndFreesItsCells) {
    const Ref<CMapObjTowerBase> tower = map.GetTower(boss, kTower, 5, 7, true, 1);
    ASSERT_TRUE(tower);
    EXPECT_EQ(map.GetTowerCount(), 1);
    EXPECT_EQ(map.GetTowerCount(kTower), 1);
    EXPECT_EQ(map.GetTowerCount(8002), 0);
    EXPECT_TRUE(Battle().WayFind().IsWall({4, 6}));
    const Vec3 at = tower->Node()->Position();
    EXPECT_EQ(at, map.GetWorldPosition(5, 7));

    Shoot("CreateBullet_10110101", at);
    EXPECT_EQ(map.GetTowerCount(), 1);
    EXPECT_FALSE(boss->GetBuffByID(CMapObjTower8001::_idBuffDizzy));

    Shoot("CreateBullet_10540104", at);
    EXPECT_TRUE(boss->GetBuffByID(CMapObjTower8001::_idBuffDizzy));
    EXPECT_EQ(map.GetTowerCount(), 0);
    EXPECT_FALSE(tower->Node()->ActiveSelf());  // back in the map-effect pool
    // Two opposite corners and the centre of the 3 by 3 block around (5, 7); the first was a wall
    // while the tower stood.
    for (const MapCell cell : {MapCell{4, 6}, MapCell{5, 7}, MapCell{6, 8}})
        EXPECT_FALSE(Battle().WayFind().IsWall(cell)) << cell.x << "," << cell.y;
    // Taking it off again lifts nothing twice.
    map.CacheTower(tower);
    EXPECT_EQ(map.GetTowerCount(), 0);
}

/// Stones and spikes that dress themselves for the chapter's style when they are made.
class Decorations : public BattleTest {
protected:
    Decorations() {
        // Two variants share one shadow sprite, so the shadow's name is the same whichever variant
        // is drawn.
        Write("atlas/MapAtlas_0101/stones.sprites.yaml",
              "solid_0201: {size: 8, rect: full, fill: red}\n"
              "solid_0202: {size: 8, rect: full, fill: blue}\n"
              "solid_shadow_02: {size: 8, circle: full, fill: black}\n");
        // A template is loaded by its folder and its own key, as in "Resource/goods/stone"; the
        // name of this file is not part of it.
        Write("Resource/goods/test.templates.yaml",
              "stone:\n"
              "  CMapObjGood1007: {}\n"
              "  +child:\n"
              "    +good: {SpriteRenderer: {}}\n"
              "    +shadow: {SpriteRenderer: {}}\n"
              "bare:\n"
              "  CMapObjGood1004: {}\n");
    }
    // Any logged error other than the expected one fails the test.
    ~Decorations() override {
        // The fixture's battle has no chapter, whose style falls back on the first.
        for (const std::string& error : TakeLoggedErrors())
            EXPECT_THAT(error, testing::HasSubstr("chapter 0 has no row"));
    }

    void Write(const std::string& path, const std::string& text) {
        content.Write("assets/" + path, text);
    }

    Ref<SceneObject> Make(const std::string& key) {
        const Ref<SceneObject> o =
            ResourceManager::Load<SceneObject>(key)->Instantiate(CGameMgr::ObjNode().m_Room());
        // The dresser does its work and removes itself within these frames, so callers see the
        // finished object.
        RunFrames();
        return o;
    }
};

TEST_F(Decorations, AStoneTakesAVariantOfItsElementAndItsShadowThenDropsItsDresser) {
    std::set<std::string> looks;
    // At odds of 7 to 1, independent draws miss the rarer variant 40 times running in about 0.5 %
    // of runs; with 10 draws it would be about 26 %.
    for (int i = 0; i < 40; ++i) {
        const Ref<SceneObject> stone = Make("Resource/goods/stone");
        EXPECT_FALSE(stone->GetComponent<CMapObjGood1007>());
        const Ptr<Sprite>& good = stone->Find("child/good")->GetComponent<SpriteRenderer>()->sprite;
        ASSERT_TRUE(good);
        looks.insert(good->Name());
        EXPECT_EQ(stone->Find("child/shadow")->GetComponent<SpriteRenderer>()->sprite->Name(),
                  "solid_shadow_02");
    }
    // The first style draws element 2's variants 7 to 1.
    EXPECT_EQ(looks, (std::set<std::string>{"solid_0201", "solid_0202"}));
}

TEST_F(Decorations, SpikesWithoutTheirSpriteKeepTheirLookAndDropTheirDresser) {
    // This template has neither a renderer nor children, so the dresser finds nothing to dress and
    // must still remove itself.
    const Ref<SceneObject> spikes = Make("Resource/goods/bare");
    EXPECT_FALSE(spikes->GetComponent<CMapObjGood1004>());
}

}  // namespace
