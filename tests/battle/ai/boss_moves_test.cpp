#include <filesystem>
#include <fstream>
#include <functional>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/burrow_leaves.h"
#include "battle/ai/move/charge_leaves.h"
#include "battle/ai/move/circling_leaves.h"
#include "battle/ai/move/flight_leaves.h"
#include "battle/ai/move/jump_leaves.h"
#include "battle/ai/move/rolling_leaves.h"
#include "battle/ai/move/runup_leaves.h"
#include "battle/ai/move/thunder_strikes.h"
#include "battle/ai/move/tour_leaves.h"
#include "battle/ai_trees/floor_trees.h"
#include "battle/ai_trees/table_tree.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/monster/soldiers.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/assets/assets.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"
#include "support/temp_folder.h"

namespace {

constexpr int kMover = 990211;
constexpr int kBurrower = 990212;
constexpr int kFloorTree = 990299;
constexpr int kLobber = 990213;  // its own weapon throws lobs
constexpr int kLob = 10510301;

/// A tree whose steps the test takes by hand.
class HandTree final : public AIBehaviorTree_table {
public:
    using AIBehaviorTree_table::FireWeapon;
};

/// A floor tree that stands still, with no decal.
class StillFloor final : public AIBehaviorTree_floor {};
const bool registered = AITreeRegistry::Add<StillFloor>(kFloorTree);

/// The arena's cells each way.
struct ArenaShape {
    int width = 11;
    int height = 15;
};

/// A monster of the arena that walks at 3 a second, whose leaves the test ticks by hand. The
/// arena runs from -8.6 to 8.6 on z.
class BossMoves : public BattleTest {
protected:
    /// The arena holds a stone at each cell of `stones`.
    explicit BossMoves(const std::vector<MapCell>& stones = {}, ArenaShape shape = {})
        : BattleTest(Start::Later) {
        if (stones.size() != 0 || shape.width != ArenaShape{}.width) LayStones(stones, shape);
        BattleTestDummies::StandStill({kMover, kLobber});
        EditTables([](cfg::TAllGameCfg& tables) {
            // The arena's three walkers differ only in how fast they turn, how they think and
            // what they fire.
            const auto walker = [](int id) {
                return cfg::TCharacter_Char{.iID = id,
                                            .iTypeID = 11,
                                            .sModelID = "Game/Monsters/100100",
                                            .iSpeed = 300,
                                            .iHP = 1000};
            };
            auto mover = walker(kMover);
            mover.iRotateSpeed = 3600;
            auto burrower = walker(kBurrower);
            burrower.iAIScriptId = kFloorTree;
            auto lobber = walker(kLobber);
            lobber.iWeaponID = kLob;
            for (const auto& row : {mover, burrower, lobber})
                tables.reptCharacter_Char.push_back(row);
        });
        StartBattle();
        monster = Place(0, 6);  // it takes the hero as its target
    }

    /// The fixture's arena, with stones. A map names a good by its tile, which the tileset turns
    /// into the goods id: a stone written by its id would wall the paths but leave its cell free
    /// for drops, landings and summons. A wide arena is the keep's great hall.
    void LayStones(const std::vector<MapCell>& stones, ArenaShape shape) {
        constexpr int kStoneTile = 1;
        std::string rows = "\n";
        for (int y = 0; y < shape.height; ++y) {
            for (int x = 0; x < shape.width; ++x) {
                const bool stone = std::ranges::find(stones, MapCell{x, y}) != stones.end();
                rows += fmt::format("{}{}", x ? "," : "", stone ? kStoneTile : 0);
            }
            rows += "\n";
        }
        const std::filesystem::path file = std::filesystem::path(stoneContent.Path()) /
                                           "assets/Resource/map/Cfg/eChapter/main1" /
                                           (std::string(kArena) + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << fmt::format(
            R"(<root width="{}" height="{}"><level><items>{}</items></level></root>)", shape.width,
            shape.height, rows);
        assets::AddRoot(stoneContent.Path());
        if (shape.width == ArenaShape{}.width) return;
        EditTables([](cfg::TAllGameCfg& tables) {
            for (auto& chapter : tables.reptStage_Level_stagechapter)
                if (chapter.iID == 101) chapter.sStyleSequence = "0701";
        });
    }

    template <class Kind = CEntityMonster>
    Ref<Kind> Place(float x, float z, int id = kMover) {
        const Ref<SceneObject> node = SceneObject::Create("mover", CGameMgr::ObjNode().m_Monster());
        node->SetPosition({x, 0, z});
        node->SetLayer(CLayerMgr::Player);
        node->AddComponent<CapsuleCollider>()->SetRadius(0.45f);
        node->AddComponent<RigidBody>();
        const Ref<Kind> made = node->AddComponent<Kind>();
        made->Initialize(id);
        Battle().Entity().Add(made);
        RunFrames();
        return made;
    }

    void Face(float yaw) {
        monster->AttackCtrl->SetRotate(yaw);
        monster->AttackCtrl->RotateHero(yaw);
        RunFrames();
    }

    /// Ticks once a frame until the leaf, if any, ends or the time is up; the seconds that it
    /// ran. Counts the bullets fired meanwhile in `fired`.
    float Run(const AINode& leaf, float seconds) {
        float ran = 0;
        while (ran < seconds) {
            RunFrames();
            ran += 1 / 30.f;
            const bool running = !leaf || leaf->Tick(1 / 30.f) == EAIBehaviorState::RUNNING;
            std::vector<Ref<CBulletObjBase>> now = LiveBullets();
            for (const Ref<CBulletObjBase>& bullet : now)
                fired += std::ranges::find(live, bullet) == live.end();
            live = std::move(now);
            if (!running) break;
        }
        return ran;
    }

    static int Live() { return static_cast<int>(LiveBullets().size()); }

    std::pair<float, float> ShortChargeAcross();

    /// What a run must give back, whether it ended or was cut off.
    void ExpectNothingHeld(const std::string& name) const {
        EXPECT_FALSE(monster->WalkCtrl->bMoveing) << name;
        EXPECT_TRUE(monster->WalkCtrl->PlayRunAnim) << name;
        EXPECT_TRUE(monster->CanBeHatred) << name;
        EXPECT_TRUE(monster->GetColliderEnable()) << name;
        EXPECT_FALSE(monster->GetSuperArmor()) << name;
        EXPECT_FALSE(monster->Node()->GetComponentInChildren<CBulletWarningLineCtrl>(
            Search::IncludeInactive))
            << name << " keeps a warning line";
        EXPECT_FLOAT_EQ(monster->AniFSMMachine->GetState(AniFSMName::s_Run)->SpeedExtraAdd(), 1)
            << name;
    }

    const TempFolder stoneContent;
    Ref<CEntityMonster> monster;
    std::vector<Ref<CBulletObjBase>> live;
    int fired = 0;
};

/// A stone at cell (3, 3), clear of the edges, and one in the left column.
class BossMovesAmongStones : public BossMoves {
protected:
    BossMovesAmongStones() : BossMoves({{3, 3}, {0, 10}}) {}

    /// Stands the monster on a cell.
    void StandOn(MapCell cell) {
        monster->SetPosition(Battle().MapMgr().GetWorldPosition(cell.x, cell.y));
        RunFrames();
    }
};

/// Rocks across the first and the last three rows, where alone a circle of 8 round the middle
/// crosses the arena: everywhere else it runs beyond the walls.
class BossMovesOverRocks : public BossMoves {
protected:
    BossMovesOverRocks() : BossMoves(RockRows()) {}

    static std::vector<MapCell> RockRows() {
        std::vector<MapCell> rocks;
        for (const int y : {0, 1, 2, 12, 13, 14})
            for (int x = 0; x < 11; ++x) rocks.push_back({x, y});
        return rocks;
    }

    /// Within the walls, on a cell that nothing fills.
    static bool OnOpenFloor(Vec3 at) {
        CMapManager& map = Battle().MapMgr();
        const MapCell cell = map.GetRoomXY(at);
        const Vec3 centre = map.GetWorldPosition(cell.x, cell.y);
        return std::abs(at.x - centre.x) <= 0.5f &&
               std::abs(at.z - centre.z) <= CMapManager::kRowDepth / 2 &&
               CMapManager::GetGoodType(map.GetFindPathRect(cell.x, cell.y)) != EMapObjType::Goods;
    }
};

// Cut short by a stun beyond the walls or above a rock, the boss would stand out of every shot's
// reach for good; it comes down on open floor instead.
TEST_F(BossMovesOverRocks, ABombingRunCutShortComesDownOnOpenFloor) {
    Hero()->SetPosition({0, 0, 0});  // the circle's middle
    for (const float cutAt : {0.6f, 1.5f, 2.2f, 2.9f, 3.6f}) {
        monster->SetPosition({0, 0, 3});
        const auto run = New<AIBehavior_move10340202>(monster);
        Run(run, cutAt);
        ASSERT_EQ(run->State(), EAIBehaviorState::RUNNING) << cutAt;
        const Vec3 cut = monster->Position();
        if (cutAt > 1) {
            EXPECT_FALSE(OnOpenFloor(cut)) << cutAt << " s: cut short over the floor";
        }
        run->Abort();
        RunFrames();
        const Vec3 at = monster->Position();
        EXPECT_TRUE(OnOpenFloor(at)) << cutAt << " s: at (" << at.x << ", " << at.z << ")";
        ExpectNothingHeld(fmt::format("bombing run cut at {} s", cutAt));
    }
}

TEST_F(BossMovesAmongStones, TheCirclerWalksTheRingRoundTheStoneBesideItFromItsOwnCell) {
    using Node = AIBehavior_aroundTarget::Node;
    CMapManager& map = Battle().MapMgr();
    ASSERT_EQ(map.GetFindPathRect(3, 3), 1001);
    ASSERT_FALSE(map.IsMapPosNothing({3, 3})) << "nothing may be laid on the stone";
    StandOn({2, 3});  // the stone is a cell away along +x
    const auto around = New<AIBehavior_aroundTarget>(monster);
    Run(around, 1 / 30.f);
    ASSERT_EQ(around->Targets().size(), 1u);
    EXPECT_EQ(around->Targets()[0], (Node{.x = 3, .y = 3}));
    const std::vector<Node>& ring = around->Path();
    ASSERT_EQ(ring.size(), 8u) << "the eight cells round the stone";
    EXPECT_EQ(ring[0], (Node{.x = 2, .y = 3})) << "it starts where it stands";
    for (size_t i = 1; i < ring.size(); ++i) {
        EXPECT_EQ(std::abs(ring[i].x - ring[i - 1].x) + std::abs(ring[i].y - ring[i - 1].y), 1)
            << "by orthogonal steps, at " << i;
    }
    // Round and round, never far from the stone.
    const Vec3 stone = map.GetWorldPosition(3, 3);
    float farthest = 0;
    std::vector<MapCell> visited;
    for (int frame = 0; frame < 150; ++frame) {
        Run(around, 1 / 30.f);
        farthest = std::max(farthest, Distance(monster->Position(), stone));
        const MapCell cell = map.GetRoomXY(monster->Position());
        if (std::ranges::find(visited, cell) == visited.end()) visited.push_back(cell);
    }
    EXPECT_EQ(around->State(), EAIBehaviorState::RUNNING);
    EXPECT_LT(farthest, 1.9f);
    EXPECT_GE(visited.size(), 4u) << "it goes round";
    around->Abort();
    ExpectNothingHeld("circler");

    // A stone in the room's outermost column gives no ring: it stands.
    StandOn({1, 10});
    const auto walled = New<AIBehavior_aroundTarget>(monster);
    const Vec3 before = monster->Position();
    Run(walled, 1);
    EXPECT_TRUE(walled->Targets().empty());
    EXPECT_TRUE(walled->Path().empty());
    EXPECT_LT(Distance(monster->Position(), before), 0.05f);
    walled->Abort();
}

struct LeafCase {
    const char* name;
    std::function<AINode(const Ref<CEntityBase>&)> make;
    float endsBy;               // seconds
    float abortAt;              // seconds into a run that a stun cuts off
    bool keepsBullets = false;  // what it fired is the bullets' own to end
};

template <class Leaf, class... Args>
std::function<AINode(const Ref<CEntityBase>&)> Make(Args... args) {
    return [=](const Ref<CEntityBase>& entity) { return AINode(New<Leaf>(entity, args...)); };
}

const LeafCase kCases[] = {
    {"short charge", Make<AIBehavior_move10710101>(), 0.9f, 0.3f},
    {"long charge", Make<AIBehavior_move10540104>(), 3, 0.3f},
    {"watched charge", Make<AIBehavior_move10710301>(), 1.4f, 0.5f},
    {"watched charge 2", Make<AIBehavior_move10740301>(), 1.4f, 0.5f},
    {"bombing run", Make<AIBehavior_move10340202>(), 6, 2, true},
    {"loop", Make<AIBehavior_move10640302>(), 3, 0.5f},
    {"glide", Make<AIBehavior_move10640301>(2.f, 0.f, 3.f, 1.f), 1.1f, 0.5f},
    {"turn", Make<AIBehavior_move10640103>(-90.f, 0.5f), 0.6f, 0.2f},
    {"spray", Make<AIBehavior_move10740202>(), 3.1f, 1, true},
    {"walk-in sprint", Make<AIBehavior_move10510501>(), 3.1f, 0.3f},
    {"walk-in sprint sprinting", Make<AIBehavior_move10510501>(), 3.1f, 1},
    {"spiral sprint", Make<AIBehavior_move103402>(), 2.1f, 0.5f, true},
    {"spiral sprint sprinting", Make<AIBehavior_move103402>(), 2.1f, 1.5f, true},
    {"fan sprint", Make<AIBehavior_move1057>(), 1.7f, 1.2f, true},
    {"line sprint", Make<AIBehavior_move10640203>(), 2.1f, 0.5f},
    {"line ahead", Make<AIBehavior_move10440202>(), 1.4f, 0.5f},
    {"boulder warning", Make<AIBehavior_move105407>(), 11.4f, 0.5f},
    {"boulder rolling", Make<AIBehavior_move105407>(), 11.4f, 4},
    {"spinning rush", Make<AIBehavior_move10710201>(1, 3.f, 2.f), 2.1f, 0.5f},
    {"underground tour", Make<AIBehavior_move10340401>(), 8.2f, 3, true},
};

TEST_F(BossMoves, EachLeafEndsAndGivesBackWhatItHeldAlsoWhenStunned) {
    // The sprints' shots hit the hero, which must outlive the whole table to stay a target.
    Hero()->DataEntity->ExcuteAttributes("HPMax + 100000");
    Hero()->ChangeHPMust(nullptr, 100000);
    for (const LeafCase& c : kCases) {
        monster->SetPosition({0, 0, 6});
        Face(180);
        const AINode leaf = c.make(monster);
        EXPECT_LT(Run(leaf, c.endsBy + 0.5f), c.endsBy) << c.name << " ends by itself";
        EXPECT_NE(leaf->State(), EAIBehaviorState::RUNNING) << c.name;
        RunSeconds(1.5f);  // what it fired lands
        ExpectNothingHeld(c.name);
        if (c.keepsBullets) {
            Battle().Bullet().Creater().CacheAllBullets();
        } else {
            EXPECT_EQ(Live(), 0) << c.name;
        }

        monster->SetPosition({0, 0, 6});
        Face(180);
        Run(leaf, c.abortAt);
        ASSERT_EQ(leaf->State(), EAIBehaviorState::RUNNING) << c.name;
        leaf->Abort();
        leaf->Abort();  // a second abort acts on nothing
        RunFrames();    // what it destroyed goes
        ExpectNothingHeld(std::string(c.name) + " stunned");
        if (!c.keepsBullets) {
            EXPECT_EQ(Live(), 0) << c.name << " stunned";
        }
        Battle().Bullet().Creater().CacheAllBullets();
    }
    TakeLoggedErrors();
}

// A step that takes up a weapon and fires it at once fires at the monster's target; with none its
// lobs would fly the plain path wherever the hero stood.
TEST_F(BossMoves, AWeaponTakenUpAndFiredAtOnceAimsAtTheTarget) {
    const Ref<CEntityMonster> lobber = Place(0, 7, kLobber);
    const Ptr<HandTree> tree = New<HandTree>();
    tree->Initialize(lobber);
    const struct {
        const char* name;
        std::function<void()> fire;
    } steps[] = {
        {"a leap that fires on landing", [&] { Run(New<AIBehavior_move100101>(lobber, 3.f), 3); }},
        {"a leap with its own weapon",
         [&] { Run(New<AIBehavior_move101103>(lobber, "Skill"), 3); }},
        {"a tree's shot", [&] { tree->FireWeapon(kLob); }},
    };
    for (const auto& step : steps) {
        lobber->ChangeWeapon(0);
        step.fire();
        ASSERT_TRUE(lobber->WeaponObj) << step.name;
        EXPECT_TRUE(lobber->WeaponObj->EntTarget == Hero()) << step.name;
        Battle().Bullet().Creater().CacheAllBullets();
    }
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

TEST_F(BossMoves, ASprintsBulletsStopWithItsRun) {
    for (const auto& [name, leaf] :
         {std::pair<const char*, AINode>{"fan", New<AIBehavior_move1057>(monster)}}) {
        fired = 0;
        Run(leaf, 1.3f);  // into the sprint
        EXPECT_GT(fired, 0) << name;
        leaf->Abort();
        const int before = fired;
        Run(nullptr, 1);
        EXPECT_EQ(fired, before) << name << " shoots on after its run";
        Battle().Bullet().Creater().CacheAllBullets();
    }
    TakeLoggedErrors();  // the test's model has no casting clip
}

TEST_F(BossMoves, ARollerCountsAsRollingOnlyWhileItRolls) {
    const Ref<EntitySoldier105301> roller = Place<EntitySoldier105301>(2, 4);
    const Vec3 start = roller->Position();
    const auto boulder = New<AIBehavior_move105407>(roller);
    Run(boulder, 0.5f);
    EXPECT_TRUE(roller->IsRolling);
    boulder->Abort();  // stunned in its warning
    EXPECT_FALSE(roller->IsRolling);
    RunSeconds(1.5f);
    EXPECT_LT(Distance(roller->Position(), start), 0.05f) << "a stunned warning never rolls";
    EXPECT_FALSE(roller->WalkCtrl->bMoveing);

    const auto rolling = New<AIBehavior_move105407>(roller);
    Run(rolling, 3);
    EXPECT_GT(Distance(roller->Position(), start), 1);
    EXPECT_TRUE(roller->IsRolling);
    Run(rolling, 10);
    EXPECT_EQ(rolling->State(), EAIBehaviorState::SUCCESS);
    EXPECT_FALSE(roller->IsRolling);
}

TEST_F(BossMoves, AKeepAwayWalkerLeavesTheHeroAndStopsWhenStunned) {
    monster->SetPosition({1, 0, 2});
    const auto away = New<AIBehavior_awayHero>(monster);
    Run(away, 4);
    EXPECT_EQ(away->State(), EAIBehaviorState::RUNNING) << "it runs until it is stopped";
    EXPECT_GT(Distance(monster->Position(), Hero()->Position()), 4);
    ASSERT_TRUE(monster->WalkCtrl->bMoveing);
    New<AIBehavior_aroundTarget>(monster)->Abort();  // stopped with its tree, never having run
    EXPECT_TRUE(monster->WalkCtrl->bMoveing) << "an idle circler ends another leaf's walk";
    away->Abort();
    ExpectNothingHeld("keep-away");

    // With no stone beside it, the circler has no ring to walk and stands.
    const auto around = New<AIBehavior_aroundTarget>(monster);
    const Vec3 before = monster->Position();
    Run(around, 1);
    EXPECT_TRUE(around->Path().empty());
    EXPECT_TRUE(around->Targets().empty());
    EXPECT_LT(Distance(monster->Position(), before), 0.05f);
    around->Abort();
    ExpectNothingHeld("circler");
}

TEST_F(BossMoves, ABurrowerComesUpItsRangeAwayAndAStunnedDiveSurfacesWhereItIs) {
    using Maker =
        std::function<AINode(const Ref<CEntityBase>&, const Delegate<>&, const Delegate<>&)>;
    struct Dive {
        const char* name;
        Maker make;
        int ups;  // calls back as it comes up, per dive
    };
    const Dive dives[] = {
        {"shallow",
         [](auto e, auto up, auto down) -> AINode {
             return New<AIBehavior_move103104>(e, 3, up, down);
         },
         1},
        {"deep",
         [](auto e, auto up, auto down) -> AINode {
             return New<AIBehavior_move103401>(e, 3, up, down);
         },
         1},
        {"casting",
         [](auto e, auto up, auto down) -> AINode {
             return New<AIBehavior_move10740501>(e, 3, up, down);
         },
         2},
    };
    const Ref<CEntityMonster> digger = Place(0, 4, kBurrower);
    const Ptr<Object> owner = New<Object>();
    int ups = 0;
    int downs = 0;
    float lowest = 0;
    for (const Dive& d : dives) {
        ups = downs = 0;
        lowest = 0;
        digger->SetPosition({0, 0, 4});
        const AINode dive =
            d.make(digger, {owner.Get(), [&] { ++ups; }}, {owner.Get(), [&] { ++downs; }});
        float ran = 0;
        while (ran < 6 && dive->State() != EAIBehaviorState::SUCCESS) {
            ran += Run(dive, 1 / 30.f);
            lowest = std::min(lowest, digger->Position().y);
        }
        EXPECT_EQ(dive->State(), EAIBehaviorState::SUCCESS) << d.name;
        EXPECT_LE(lowest, -5) << d.name << " went under";
        EXPECT_EQ(std::tuple(downs, ups), std::tuple(1, d.ups)) << d.name;
        EXPECT_EQ(digger->Position().y, 0) << d.name;
        EXPECT_GT(Distance(digger->Position(), {0, 0, 4}), 1.5f) << d.name << " came up away";
        EXPECT_TRUE(digger->GetColliderEnable()) << d.name;

        // Stunned under the floor, it comes up where it is, touchable.
        Run(dive, 1.6f);
        ASSERT_EQ(dive->State(), EAIBehaviorState::RUNNING) << d.name;
        dive->Abort();
        EXPECT_EQ(digger->Position().y, 0) << d.name;
        EXPECT_TRUE(digger->GetColliderEnable()) << d.name << " stunned";
        // The collider requests balance: one more off-request disables it.
        digger->SetCollider(false);
        EXPECT_FALSE(digger->GetColliderEnable()) << d.name;
        digger->SetCollider(true);

        // A dive that never began, stopped with its tree, leaves a raised monster up there.
        digger->SetPosition({0, 2, 4});
        d.make(digger, {}, {})->Abort();
        EXPECT_EQ(digger->Position().y, 2) << d.name << " idle";
    }
    TakeLoggedErrors();
}

TEST_F(BossMoves, AFaderHidesComesBackAndShowsAgainWhenStunnedHidden) {
    const auto fade = New<AIBehavior_move1033>(monster, 0.f, 2, true);
    const float ran = Run(fade, 4);
    EXPECT_NEAR(ran, 2.5f, 0.1f);
    EXPECT_TRUE(monster->GetColliderEnable());
    Run(fade, 1.1f);  // hidden
    EXPECT_FALSE(monster->GetColliderEnable());
    fade->Abort();
    EXPECT_TRUE(monster->GetColliderEnable());
    const Vec3 at = monster->Position();
    RunSeconds(1);
    EXPECT_EQ(monster->Position(), at) << "the queued steps went with the run";

    const auto near = New<AIBehavior_move1033>(monster, 99.f, 2, true);
    EXPECT_GT(Run(near, 3), 2.9f) << "runs on while the target is near";
    EXPECT_TRUE(monster->GetColliderEnable());
    TakeLoggedErrors();  // the test's model has no fading clips
}

TEST_F(BossMoves, TheUndergroundTourGoesToTheTargetThenToThreeOtherQuartersInEightSeconds) {
    monster->SetPosition({-3, 0, 6});  // the top left quarter; the hero stands in the middle
    const auto tour = New<AIBehavior_move10340401>(monster);
    Run(tour, 0.1f);
    ASSERT_EQ(tour->Legs().size(), 4u);
    float total = 0;
    for (const auto& leg : tour->Legs()) total += leg._movingSeconds;
    EXPECT_NEAR(total, 8, 1e-3f);
    EXPECT_LT(Distance(tour->Legs()[0]._pos2Arrive, Hero()->Position()), 1);
    CMapManager& map = Battle().MapMgr();
    // The quarters of 10 by 14 cells that a route passes: the boss's and the target's where it
    // began, then one per leg, each another than the two before it. The legs share the time by
    // their lengths.
    const auto expectRoute = [&map](const AIBehavior_move10340401& route, int run) {
        const auto quarter = [](MapCell c) { return (c.x <= 5 ? 0 : 1) + (c.y <= 7 ? 0 : 2); };
        std::vector<int> quarters = {quarter(map.GetRoomXY(route.Legs()[0]._posOrigin)),
                                     quarter(map.GetRoomXY(route.Legs()[0]._pos2Arrive))};
        for (size_t i = 1; i < 4; ++i) {
            const auto& leg = route.Legs()[i];
            const MapCell cell = map.GetRoomXY(leg._pos2Arrive);
            EXPECT_TRUE(cell.y == 0 || cell.y == map.MapHeight() - 1) << "run " << run;
            quarters.push_back(quarter(cell));
            EXPECT_NE(quarters[i + 1], quarters[i]) << "run " << run << ", leg " << i;
            EXPECT_NE(quarters[i + 1], quarters[i - 1]) << "run " << run << ", leg " << i;
            EXPECT_NEAR(leg._movingSeconds / leg._lengthUnits,
                        route.Legs()[0]._movingSeconds / route.Legs()[0]._lengthUnits, 1e-4f);
        }
    };
    expectRoute(*tour, 0);
    EXPECT_FALSE(monster->CanBeHatred);
    const float ran = Run(tour, 9);
    EXPECT_NEAR(ran, 7.9f, 0.2f);
    EXPECT_TRUE(monster->CanBeHatred);
    EXPECT_LT(Distance(monster->Position(), tour->Legs()[3]._pos2Arrive), 0.01f);
    Battle().Bullet().Creater().CacheAllBullets();

    for (int run = 1; run <= 8; ++run) {
        monster->SetPosition({-3, 0, 6});
        const auto again = New<AIBehavior_move10340401>(monster);
        Run(again, 1 / 30.f);
        ASSERT_EQ(again->Legs().size(), 4u);
        expectRoute(*again, run);
        again->Abort();
        Battle().Bullet().Creater().CacheAllBullets();
    }
}

TEST_F(BossMoves, AThunderSeriesStrikesInTurnAndADisposedOneStopsAndGivesBackItsMarkers) {
    constexpr int kStrike = 20210101;
    ActionThunder::ThunderPartDownData data{
        .entity = monster, .bulletid = kStrike, .count = 4, .delay = 0.2f};
    fired = 0;
    const auto plain = ActionThunder::GetThunderContinue3(data);
    RunSeconds(0.1f);
    EXPECT_EQ(plain->prev_effects.size(), 1u) << "the first marker flies at once";
    Run(nullptr, 2.5f);
    EXPECT_EQ(plain->prev_effects.size(), 4u);
    EXPECT_EQ(fired, 4) << "one bullet a strike, 1.4 s after its marker";
    plain->Dispose();
    EXPECT_TRUE(plain->prev_effects.empty());

    // With an effect and a fan, each strike fires the fan's yaws 0.7 up.
    data.fxid = 3100031;
    data.fxDelay = 0.2f;
    data.AngelList = {45, 135, 225, 315};
    data.count = 2;
    fired = 0;
    const auto fan = ActionThunder::GetThunderContinue(data);
    Run(nullptr, 2.5f);
    EXPECT_EQ(fired, 8);
    fan->Dispose();

    // Disposed at once, a series makes no strike.
    fired = 0;
    ActionThunder::GetThunderContinue2(data)->Dispose();
    const auto cut = ActionThunder::GetThunderContinue3(data);
    cut->Dispose();
    Run(nullptr, 2);
    EXPECT_EQ(fired, 0);
    Battle().Bullet().Creater().CacheAllBullets();

    // A series let go to end by itself strikes to its end, and only then gives back its
    // markers, also when nobody keeps it any more. A caster that falls meanwhile still owns its
    // strikes.
    for (const bool letGo : {true, false}) {
        const Ref<CEntityMonster> caster = Place(2, 2);
        data.entity = caster;
        data.count = 3;
        data.delay = 0.5f;
        auto series = ActionThunder::GetThunderContinue(data);
        Run(nullptr, 0.2f);
        const std::vector<Ref<SceneObject>> first = series->prev_effects;
        ASSERT_EQ(first.size(), 1u);
        if (letGo) {
            series->DisposeAfterLastStrike();
            series.reset();
        } else {
            caster->Node()->Destroy();
        }
        fired = 0;
        Run(nullptr, 1.5f);
        EXPECT_TRUE(first[0]->ActiveSelf()) << "a marker stays while strikes are due";
        Run(nullptr, 1.5f);
        EXPECT_EQ(fired, 12) << "let go: " << letGo;
        if (series) {
            series->Dispose();
        } else {
            EXPECT_FALSE(first[0]->ActiveSelf()) << "back in the pool after the last strike";
        }
        Battle().Bullet().Creater().CacheAllBullets();
    }

    // Let go once it has struck, a series gives its markers back at once.
    data.entity = monster;
    const auto done = ActionThunder::GetThunderContinue3(data);
    Run(nullptr, 3);
    ASSERT_EQ(done->prev_effects.size(), 3u);
    const Ref<SceneObject> marker = done->prev_effects[0];
    done->DisposeAfterLastStrike();
    EXPECT_TRUE(done->prev_effects.empty());
    EXPECT_FALSE(marker->ActiveSelf());
    Battle().Bullet().Creater().CacheAllBullets();
}

TEST_F(BossMoves, ALongChargeStoppedShortEndsAfterItsTimeLimit) {
    // A stone a unit ahead; the charge heads for the far wall and stops against it.
    const Ref<SceneObject> stone = SceneObject::Create("stone");
    stone->SetLayer(CLayerMgr::Stone);
    stone->SetPosition({0, 0, 4.5f});
    stone->AddComponent<BoxCollider>()->SetSize({3, 2, 1});
    Face(180);
    const auto charge = New<AIBehavior_move10540104>(monster);
    const float ran = Run(charge, 4);
    EXPECT_EQ(charge->State(), EAIBehaviorState::SUCCESS);
    EXPECT_GT(ran, 1.2f);
    EXPECT_LT(ran, 1.6f);
    EXPECT_GT(monster->Position().z, 4.5f) << "held by the stone";
    ExpectNothingHeld("stopped charge");
}

TEST_F(BossMoves, AShortChargeMeasuresToTheWallAndEndsAtItsTimeLimit) {
    Face(180);  // toward the bottom wall
    const auto charge = New<AIBehavior_move10710101>(monster);
    Run(charge, 0.1f);
    EXPECT_FALSE(monster->WalkCtrl->PlayRunAnim);
    EXPECT_EQ(Live(), 1);
    const float ran = Run(charge, 2);
    EXPECT_LE(ran, 0.85f);
    EXPECT_EQ(Live(), 0);
    ExpectNothingHeld("short charge");
}

TEST_F(BossMoves, ASwordRushCarriesTheBodyItsLengthUnderItsOwnClip) {
    for (const auto& make : {Make<AIBehavior_move10710301>(), Make<AIBehavior_move10740301>()}) {
        monster->SetPosition({0, 0, 6});
        Face(180);
        const AINode charge = make(monster);
        Run(charge, 0.1f);
        EXPECT_FALSE(monster->WalkCtrl->PlayRunAnim) << "the run clip does not replace its own";
        const float ran = Run(charge, 2);
        EXPECT_EQ(charge->State(), EAIBehaviorState::SUCCESS);
        EXPECT_LT(ran, 1.2f) << "it arrives before its time limit";
        EXPECT_NEAR(Distance(monster->Position(), {0, 0, 6}), 5, 0.6f);
        EXPECT_TRUE(monster->WalkCtrl->PlayRunAnim);
        ExpectNothingHeld("sword rush");
    }
}

/// The short charge, whose end is kept ten cells off the arena's edges, from the right side
/// three rows short of the middle toward the far left; the seconds that it ran and how far it
/// carried.
std::pair<float, float> BossMoves::ShortChargeAcross() {
    const Vec3 from{5, 0, -3.69f};
    monster->SetPosition(from);
    Face(315);
    const auto charge = New<AIBehavior_move10710101>(monster);
    const float ran = Run(charge, 2);
    EXPECT_EQ(charge->State(), EAIBehaviorState::SUCCESS);
    ExpectNothingHeld("short charge");
    return {ran, Distance(monster->Position(), from)};
}

// In a room narrower or shorter than 20 cells the charge's end folds onto a cell ten from one
// edge or the other, here the cell that the monster stands on, so it stops at once.
TEST_F(BossMoves, AShortChargeInANarrowRoomIsFoldedOntoACellOfItsEdge) {
    const auto [ran, carried] = ShortChargeAcross();
    EXPECT_LT(ran, 0.2f);
    EXPECT_LT(carried, 0.2f);
}

/// The keep's great hall, 21 cells each way.
class WideHallMoves : public BossMoves {
protected:
    WideHallMoves() : BossMoves({}, {.width = 21, .height = 21}) {}
};

// In the hall, 21 cells each way, the same charge runs for its whole time limit at 0.6 of the
// monster's speed of 3.
TEST_F(WideHallMoves, AShortChargeRunsItsFullLength) {
    ASSERT_EQ(Battle().MapMgr().MapWitdh(), 21);
    const auto [ran, carried] = ShortChargeAcross();
    EXPECT_NEAR(ran, 0.8f, 0.07f);
    EXPECT_NEAR(carried, 0.6f * 3 * 0.8f, 0.2f);
}

TEST_F(BossMoves, ASwordRushHeldByAStoneTimesOut) {
    const Ref<SceneObject> stone = SceneObject::Create("stone");
    stone->SetLayer(CLayerMgr::Stone);
    stone->SetPosition({0, 0, 4.5f});
    stone->AddComponent<BoxCollider>()->SetSize({3, 2, 1});
    Face(180);
    const auto charge = New<AIBehavior_move10710301>(monster);
    EXPECT_NEAR(Run(charge, 3), 1.25f, 0.1f);
    EXPECT_GT(monster->Position().z, 4.5f) << "held by the stone";
    ExpectNothingHeld("held sword rush");
}

TEST_F(BossMoves, TheBombingRunCirclesTheRoomsMiddleDroppingTwelveBombs) {
    const auto run = New<AIBehavior_move10340202>(monster);
    fired = 0;
    Run(run, 1.2f);
    EXPECT_FALSE(monster->CanBeHatred);
    EXPECT_FALSE(monster->GetColliderEnable());
    Run(run, 6);
    EXPECT_EQ(fired, 12);
    EXPECT_EQ(run->State(), EAIBehaviorState::SUCCESS);
    EXPECT_LT(Distance(monster->Position(), {0, 0, 6}), 0.3f) << "back where it started";
    ExpectNothingHeld("bombing run");
}

TEST_F(BossMoves, TheBombsOfARunGoBackToTheirPoolWhetherTheCircleClosedOrNot) {
    struct Case {
        const char* name;
        float abortAt;  // 0: the run ends by itself
    };
    for (const Case& c : {Case{"whole run", 0}, Case{"stunned while circling", 2.5f}}) {
        monster->SetPosition({0, 0, 6});
        const auto run = New<AIBehavior_move10340202>(monster);
        fired = 0;
        Run(run, c.abortAt > 0 ? c.abortAt : 6);
        EXPECT_GT(fired, 0) << c.name;
        if (c.abortAt > 0) {
            ASSERT_EQ(run->State(), EAIBehaviorState::RUNNING) << c.name;
            run->Abort();
        }
        RunSeconds(4);  // bombs sent on fly their reach
        EXPECT_EQ(Live(), 0) << c.name << " leaves a bomb hanging out of its pool";
    }
}

TEST_F(BossMoves, TheSpiralSprintsOrbsFlyTheirReachAndGoBackToTheirPool) {
    monster->SetPosition({0, 0, 6});
    const auto sprint = New<AIBehavior_move103402>(monster);
    fired = 0;
    Run(sprint, 2.5f);
    EXPECT_GT(fired, 0);
    RunSeconds(4);
    EXPECT_EQ(Live(), 0) << "an orb stays out of its pool";
    TakeLoggedErrors();
}

TEST_F(BossMoves, TheLoopPassesTheTargetsSpotAtGroundLevelHalfway) {
    monster->SetPosition({0, 2, 8});
    Hero()->SetPosition({0, 0, 0});
    const auto loop = New<AIBehavior_move10640302>(monster);
    Run(loop, 1);  // radius 4, 2 s round
    EXPECT_LT(Distance(monster->Position(), {0, 0, 0}), 0.9f);
    Run(loop, 2);
    EXPECT_EQ(loop->State(), EAIBehaviorState::SUCCESS);
    EXPECT_LT(Distance(monster->Position(), {0, 2, 8}), 0.9f);
}

TEST_F(BossMoves, TheSprayFansNinetyDegreesAheadWithOneSound) {
    Face(0);
    const auto spray = New<AIBehavior_move10740202>(monster);
    float lowest = 360;
    float highest = -360;
    fired = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Run(spray, 1 / 30.f);
        for (const Ref<CBulletObjBase>& bullet : live) {
            float yaw = bullet->Node()->EulerAngles().y;
            if (yaw > 180) yaw -= 360;
            lowest = std::min(lowest, yaw);
            highest = std::max(highest, yaw);
        }
    }
    EXPECT_GE(fired, 5) << "one every 0.03 to 0.18 s";
    EXPECT_LE(fired, 30);
    EXPECT_GE(lowest, -45.5f);
    EXPECT_LE(highest, 45.5f);
}

}  // namespace

TEST_F(BossMoves, AHopLogsItsClockAsAnErrorOnEveryTickAndEndsWellAfterLanding) {
    const AINode hop = AIBehaviorUtility::GetMove1024(monster, 2);
    const float ran = Run(hop, 3);
    EXPECT_EQ(hop->State(), EAIBehaviorState::SUCCESS);
    EXPECT_GT(ran, 0.15f + 0.35f + 0.8f);  // it stands a while after its flight
    const std::vector<std::string> errors = TakeLoggedErrors();
    const auto clocks = std::ranges::count_if(errors, [](const std::string& line) {
        return line.find("MoveNormal:") != std::string::npos;
    });
    EXPECT_EQ(clocks, std::lround(ran * 30)) << "one line a tick";
}
