/*
 * Sets forward-walking monsters down in the arena and judges them by where they stand and which
 * way they face after a measured time. The fixture adds the one character row they share before it
 * starts the battle. Each test then places its walkers through one helper, which enters them in
 * the battle and runs it briefly, so time is already passing while later walkers are placed.
 * Walkers of one formation kind change direction together, while a single one turns for itself.
 */
#include "battle/ai/nodes/behavior_tree.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/monster/entity_move_forward.h"
#include "battle/session/c_layer_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kWalker = 990201;

/// Forward walkers in the arena, on the walkers' tree, at four units a second.
class ForwardWalkers : public BattleTest {
protected:
    // Start::Later holds the battle back until the row is in the table, since StartBattle comes
    // after the edit.
    ForwardWalkers() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            // An iSpeed of 400 is four units a second here, and the distances and times in the
            // tests rest on that.
            tables.reptCharacter_Char.push_back({.iID = kWalker,
                                                 .iTypeID = 11,
                                                 .iAIScriptId = 201101,
                                                 .iSpeed = 400,
                                                 .iHP = 100,
                                                 .iRotateSpeed = 3600});
        });
        StartBattle();
    }

    // Kind is the component under test; all kinds get the same row, body and tree, so a difference
    // in behaviour comes from the class alone. The position must be set before the frames run, as
    // the walker may set out from then on.
    template <class Kind>
    Ref<Kind> Place(float x, float z) {
        const Ref<SceneObject> node =
            SceneObject::Create("walker", CGameMgr::ObjNode().m_Monster());
        node->SetPosition({x, 0, z});
        node->SetLayer(CLayerMgr::Player);
        node->AddComponent<CapsuleCollider>()->SetRadius(0.45f);
        node->AddComponent<RigidBody>();
        const Ref<Kind> walker = node->AddComponent<Kind>();
        walker->Initialize(kWalker);
        Battle().Entity().Add(walker);
        RunFrames();
        return walker;
    }
};

TEST_F(ForwardWalkers, EachKindStartsOnItsOwnAxisAndDirection) {
    struct Case {
        Ref<CEntityMoveForward> walker;
        int type;
        Vec3 start;
        bool formation;
    };
    // The first word of a direction pair is the way the walker sets out: DownUp starts down,
    // LeftRight starts left. The plain base class goes left and belongs to no formation.
    const Case cases[] = {
        {Place<CEntityMoveForward>(0, 6), CEntityMoveForward::MoveType_Horizontal,
         CEntityMoveForward::MapLeftDir, false},
        {Place<CEntityFormationDownUp>(0, 6), CEntityMoveForward::MoveType_Vertical,
         CEntityMoveForward::MapDownDir, true},
        {Place<CEntityFormationUpDown>(0, 6), CEntityMoveForward::MoveType_Vertical,
         CEntityMoveForward::MapUpDir, true},
        {Place<CEntityFormationLeftRight>(0, 6), CEntityMoveForward::MoveType_Horizontal,
         CEntityMoveForward::MapLeftDir, true},
        {Place<CEntityFormationRightLeft>(0, 6), CEntityMoveForward::MoveType_Horizontal,
         CEntityMoveForward::MapRightDir, true},
        {Place<CEntitySingleDownUp>(0, 6), CEntityMoveForward::MoveType_Vertical,
         CEntityMoveForward::MapDownDir, false},
        {Place<CEntitySingleUpDown>(0, 6), CEntityMoveForward::MoveType_Vertical,
         CEntityMoveForward::MapUpDir, false},
        {Place<CEntitySingleLeftRight>(0, 6), CEntityMoveForward::MoveType_Horizontal,
         CEntityMoveForward::MapLeftDir, false},
        {Place<CEntitySingleRightLeft>(0, 6), CEntityMoveForward::MoveType_Horizontal,
         CEntityMoveForward::MapRightDir, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.walker->MoveType(), c.type);
        EXPECT_EQ(c.walker->DirectionPriority(), c.start);
        EXPECT_EQ(c.walker->IsFormation(), c.formation);
        // The live direction still equals the starting one, so the few frames run while placing
        // the others must not bring a walker to a wall.
        EXPECT_EQ(c.walker->CurrentMoveDirection, c.start);
    }
}

TEST_F(ForwardWalkers, AWalkerTurnsRoundAtTheWallAndItsFormationTurnsWithIt) {
    // Each on a row of its own; they walk at 4 a second once their tree has waited its moment.
    const auto near = Place<CEntityFormationLeftRight>(-3, 4);
    // The two start 6 apart in x and turn together, so that gap stays: the near one is first at
    // the left wall, the far one first at the right.
    const auto far = Place<CEntityFormationLeftRight>(3, 6);
    const auto otherStart = Place<CEntityFormationRightLeft>(1, 2);
    // It starts 2 units further from the left wall than the near one, which is half a second at
    // this speed. So it still walks left at 1.2 s and has turned by 2.2 s.
    const auto single = Place<CEntitySingleLeftRight>(-1, 8);
    RunSeconds(0.5f);
    // Only 0.2 units are asked for, a twentieth of a second's walk, which leaves the rest of the
    // half second for the tree's wait.
    EXPECT_LT(near->Position().x, -3.2f) << "walks along its direction";

    RunSeconds(0.7f);  // the near one has met the left wall, the far one has not
    EXPECT_EQ(near->CurrentMoveDirection, CEntityMoveForward::MapRightDir);
    EXPECT_EQ(far->CurrentMoveDirection, CEntityMoveForward::MapRightDir);
    EXPECT_GT(far->Position().x, 0) << "still far from the wall it turned at";
    EXPECT_EQ(single->CurrentMoveDirection, CEntityMoveForward::MapLeftDir)
        << "a single walker is no one's formation";
    EXPECT_EQ(otherStart->CurrentMoveDirection, CEntityMoveForward::MapRightDir)
        << "another start direction is another formation";

    RunSeconds(1);
    EXPECT_EQ(single->CurrentMoveDirection, CEntityMoveForward::MapRightDir);
    EXPECT_EQ(otherStart->CurrentMoveDirection, CEntityMoveForward::MapLeftDir)
        << "it turned at the right wall";
    EXPECT_EQ(near->CurrentMoveDirection, CEntityMoveForward::MapLeftDir)
        << "the far one met the right wall and turned the formation back";
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

TEST_F(ForwardWalkers, AVerticalWalkerTurnsAtTheTopAndBottomWalls) {
    // Four seconds in steps of a tenth: the walker moves about 0.4 between samples, so the highest
    // one lies close to the real turning point, well within the margin of 1 below.
    const auto walker = Place<CEntitySingleUpDown>(2, 6);
    float highest = walker->Position().z;
    for (int step = 0; step < 40; ++step) {
        RunSeconds(0.1f);
        highest = std::max(highest, walker->Position().z);
    }
    EXPECT_GT(highest, 8);
    EXPECT_LT(walker->Position().z, highest - 1) << "came back down";
    EXPECT_EQ(walker->CurrentMoveDirection, CEntityMoveForward::MapDownDir);
    EXPECT_NEAR(walker->Position().x, 2, 0.3f) << "stays on its axis";
}

TEST_F(ForwardWalkers, TheWalkersTreeStartsNoWalkForAnotherMonster) {
    // It has the walkers' row, and so their tree, but not their class. The root is checked as
    // well, so that standing still cannot come from having no tree.
    const Ref<CEntityMonster> plain = Place<CEntityMonster>(2, 6);
    RunSeconds(1);
    EXPECT_NEAR(plain->Position().x, 2, 1e-3f);
    EXPECT_NEAR(plain->Position().z, 6, 1e-3f);
    ASSERT_TRUE(plain->BehaviorTree);
    EXPECT_TRUE(plain->BehaviorTree->Root());
}

}  // namespace
