/*
 * Checks skills that put objects into the battle: bursts, orbs, clouds, drones, robots, trails,
 * bombs, mirror copies and shields. A test learns the skill, causes what sets it off, and then
 * counts live components or reads the hero's data. Objects must be gone once their time, their
 * room or the skill ends, so the same count is taken again afterwards. The fixture adds a few rows
 * of its own for malformed or second skills, and these must be in the tables before the battle
 * starts.
 */
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/hero/attack_charges.h"
#include "battle/entity/satellites/entity_parent_behaviour.h"
#include "battle/session/rooms/room_info.h"
#include "battle/spell/drones.h"
#include "battle/spell/scripts/clouds.h"
#include "battle/spell/trig_goods.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kPoison = 1031;
constexpr int kSecondBombs = 990601;    // ice bombs, whose trigger is the chill
constexpr int kMasteries = 990602;      // a malformed mastery, and one that does not exist
constexpr int kTimelessCloud = 990603;  // a cloud whose row gives no time
constexpr int kShortBall = 990604;      // a thunder ball without its interval
constexpr int kShortOrb = 990605;       // an orbiting orb without its hit ratio

// Starts the battle on edited tables and offers the helpers for monsters with bodies, room changes
// and counting objects.
class ObjectScripts : public BattleTest {
protected:
    ObjectScripts() : BattleTest(Start::Later) {
        // Only the second bomb skill gets a script row of its own, under its own id. The others
        // name existing effects and differ in the arguments of the skill row, which are short,
        // wrong or left out.
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptSkill_skill.push_back({.iSkillID = kSecondBombs});
            tables.reptSkill_skill.back().sEffects = "990601";
            // The sixth argument, 1022, is the trigger that the bomb test expects to find in the
            // hero's list.
            tables.reptSkill_alone.push_back({.iSkillID = kSecondBombs,
                                              .sArgs = "3|1|12|2|3|1022|1010801|1",
                                              .sScriptID = "ElemBomb"});
            tables.reptSkill_skill.push_back({.iSkillID = kMasteries, .sArgs = "12|123:fast"});
            tables.reptSkill_skill.back().sEffects = "1011306";
            tables.reptSkill_skill.push_back({.iSkillID = kTimelessCloud});
            tables.reptSkill_skill.back().sEffects = "1010501";
            tables.reptSkill_skill.push_back({.iSkillID = kShortBall});
            tables.reptSkill_skill.back().sEffects = "1011303";
            tables.reptSkill_skill.push_back({.iSkillID = kShortOrb, .sArgs = "1011401"});
            tables.reptSkill_skill.back().sEffects = "1011401";
        });
        StartBattle();
    }

    /// A dummy with a body, which triggers notice as a real monster's.
    Ref<CEntityMonster> SpawnBody(float x, float z) {
        const Ref<CEntityMonster> monster = Spawn(kDummy, x, z);
        monster->Node()->AddComponent<RigidBody>()->Freeze();
        // One frame passes before the monster is handed out, so its new body has been part of the
        // scene by then.
        RunFrames();
        return monster;
    }

    static int64_t HP(const Ref<CEntityBase>& entity) { return entity->DataEntity->CurrentHP; }

    static void EnterRoom(int id) {
        CRoomInfo room;
        room.RoomID = id;
        Battle().Action_OnGotoNextRoom(room);
    }

    /// The active objects with a component of that kind, wherever the battle keeps them.
    template <class T>
    static std::vector<Ref<T>> Live() {
        std::vector<Ref<T>> found;
        // Three roots are searched because an object may sit under the battle or under either
        // pool. Those put back are inactive and not counted, so an empty result means that none is
        // in use.
        CommonGameObj& nodes = CGameMgr::ObjNode();
        for (const Ref<SceneObject>& root : std::vector<Ref<SceneObject>>{
                 nodes.m_Battle(), nodes.m_PoolParent(), nodes.m_PoolMapParent()}) {
            for (const Ref<T>& one : root->GetComponentsInChildren<T>()) found.push_back(one);
        }
        return found;
    }
};

TEST_F(ObjectScripts, ASlainMonsterBurstsAndHurtsTheOneBesideIt) {
    struct Case {
        int skill;
        float hurtsAfter;  // seconds from the kill
    };
    // The first burst hurts at once, the second 0.1 s after the kill.
    for (const Case one : {Case{1011201, 0}, Case{1011202, 0.1f}}) {
        Hero()->LearnSkill(one.skill);
        const Ref<CEntityMonster> dead = Spawn(kDummy, 0, 5);
        const Ref<CEntityMonster> beside = SpawnBody(0.8f, 5);
        Kill(dead);
        if (one.hurtsAfter > 0) {
            // Half the delay, 0.05 s, at which the neighbour must still be whole.
            RunSeconds(one.hurtsAfter * 0.5f);
            EXPECT_EQ(HP(beside), kDummyHealth) << one.skill << ": not yet";
        }
        RunSeconds(one.hurtsAfter + 0.2f);
        EXPECT_LT(HP(beside), kDummyHealth) << one.skill;
        Hero()->RemoveSkill(one.skill);
        // Leaves time for anything already set off to finish, so that the health read next is
        // final.
        RunSeconds(1);
        const int64_t after = HP(beside);
        // 0.6 from the neighbour, closer than the 0.8 of the first kill, so a burst would reach it
        // if the skill still worked.
        const Ref<CEntityMonster> second = Spawn(kDummy, 0.8f, 4.4f);
        Kill(second);
        RunSeconds(0.5f);
        EXPECT_EQ(HP(beside), after) << one.skill << " forgotten";
        Kill(beside);
        EnterRoom(2);
    }
    EndBattle();
}

TEST_F(ObjectScripts, AnOrbCirclesTheHeroUntilForgotten) {
    Hero()->LearnSkill(1011401);
    const auto orbs = Live<CPassiveCtrlSpellHit>();
    ASSERT_EQ(orbs.size(), 1u);
    // Kept because Live() no longer finds an orb once it is inactive, while its node can still be
    // asked.
    const Ref<SceneObject> orb = orbs[0]->Node();
    EnterRoom(2);  // it stays, blinking
    RunSeconds(0.3f);
    EXPECT_TRUE(orb->ActiveInHierarchy());
    Hero()->RemoveSkill(1011401);
    RunFrames();
    EXPECT_FALSE(orb->ActiveInHierarchy());
    EXPECT_TRUE(Live<CPassiveCtrlSpellHit>().empty());
    EndBattle();
}

TEST_F(ObjectScripts, AKillLeavesACloudThatPoisonsUntilItsTimeOrTheNextRoom) {
    Hero()->LearnSkill(1010501);  // 4 s clouds
    // Event 20 with the hero as the one that died.
    Hero()->DispatchEvent("20", {Hero()});
    RunFrames();
    EXPECT_TRUE(Live<SpellPassiveBase>().empty()) << "only a monster leaves one";
    const Ref<CEntityMonster> dead = Spawn(kDummy, 0, 5);
    Kill(dead);
    RunFrames();
    ASSERT_EQ(Live<SpellPassiveBase>().size(), 1u);
    const Ref<CEntityMonster> walker = SpawnBody(0.5f, 5);
    RunFrames(3);
    EXPECT_TRUE(walker->GetBuffByID(kPoison));
    // Just past the cloud's 4 s.
    RunSeconds(4.2f);
    EXPECT_TRUE(Live<SpellPassiveBase>().empty());

    // The walker's own death leaves the next cloud, which the room change then has to remove. No
    // frame runs in between, so it must go within the call itself.
    Kill(walker);
    RunFrames();
    EXPECT_EQ(Live<SpellPassiveBase>().size(), 1u);
    EnterRoom(2);
    EXPECT_TRUE(Live<SpellPassiveBase>().empty());

    Kill(Spawn(kDummy, 2, 5));
    RunFrames();
    // The cloud is still there when the skill is forgotten and must go with it, again without
    // waiting for a frame.
    Hero()->RemoveSkill(1010501);
    EXPECT_TRUE(Live<SpellPassiveBase>().empty());
    Kill(Spawn(kDummy, 2, 6));
    RunFrames();
    EXPECT_TRUE(Live<SpellPassiveBase>().empty());
    EndBattle();
}

TEST_F(ObjectScripts, ACloudWhoseRowGivesNoTimeIsReportedAndEndsAtOnce) {
    // The row has no arguments, so the time reads as 0 and the cloud ends instead of staying for
    // good.
    Hero()->LearnSkill(kTimelessCloud);
    Kill(Spawn(kDummy, 0, 5));
    ExpectLoggedError("[SpellPassive2] argument 0 is missing");
    ExpectLoggedError("Init SpellPassive2 time is 0");
    RunFrames(3);
    EXPECT_TRUE(Live<SpellPassiveBase>().empty()) << "back in its pool";
    Hero()->RemoveSkill(kTimelessCloud);
    EndBattle();
}

TEST_F(ObjectScripts, ABallOrOrbWhoseRowDoesNotReadLeavesNoObjectBehind) {
    // Counts inactive particle systems too, so a ball that was made and merely switched off would
    // also be noticed.
    const auto sparks = [] {
        return Hero()
            ->Node()
            ->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)
            .size();
    };
    const size_t before = sparks();
    Hero()->LearnSkill(kShortBall);
    ExpectLoggedError("[CPassiveSpellThunderBall] argument 0 is missing");
    ExpectLoggedError("[CPassiveSpellThunderBall] interval 0 is not above 0");
    EXPECT_EQ(sparks(), before) << "no ball over the hero";
    Hero()->RemoveSkill(kShortBall);
    // Here learning itself throws, and no orb may have been left active by the part that ran
    // before.
    EXPECT_ANY_THROW(Hero()->LearnSkill(kShortOrb));
    EXPECT_TRUE(Live<CPassiveCtrlSpellHit>().empty()) << "no orb out of its pool";
    EndBattle();
}

TEST_F(ObjectScripts, ADroneIsHandedOverOnlyWhenItsSkillIsStillLearnt) {
    // Forgotten within the tenth of a second: the hero never gets it.
    Hero()->LearnSkill(1010601);
    // One frame is well within the tenth of a second, and the 0.3 s below run past it, so a late
    // hand-over would be seen.
    RunFrames();
    Hero()->RemoveSkill(1010601);
    RunSeconds(0.3f);
    EXPECT_TRUE(Hero()->DataEntity->Planes().empty());

    Hero()->LearnSkill(1010601);
    RunSeconds(0.2f);
    ASSERT_EQ(Hero()->DataEntity->Planes().size(), 1u);
    // A reference into the hero's list, good only while the drone is in it; it is read before
    // RemoveSkill empties the list.
    const NobodyPlaneData& drone = *Hero()->DataEntity->Planes()[0];
    EXPECT_EQ(std::tuple(drone.mElemType, drone.mNum, drone.mOuterRadius),
              std::tuple(GameBattleElementEnum::eThunder, 3, 3));
    EXPECT_EQ(drone.mSrc, Hero());
    Hero()->RemoveSkill(1010601);
    EXPECT_TRUE(Hero()->DataEntity->Planes().empty());
    EndBattle();
}

TEST_F(ObjectScripts, ABombRobotWalksToTheNextMonsterAndTakesAShareOfItsHealth) {
    Hero()->LearnSkill(1010701);  // 20 %
    const Ref<CEntityMonster> target = Spawn(kDummy, 3, 8);
    // This death releases the robot, which needs time to walk from there to the target at (3, 8).
    Kill(Spawn(kDummy, -2, 4));
    RunSeconds(6);
    // One fifth, taken once: of 1000 health 800 would be left.
    EXPECT_EQ(HP(target), kDummyHealth - kDummyHealth / 5);
    Hero()->RemoveSkill(1010701);
    // A second death after forgetting; the unchanged health below shows that no further robot
    // came.
    Kill(Spawn(kDummy, -2, 4));
    RunSeconds(6);
    EXPECT_EQ(HP(target), kDummyHealth - kDummyHealth / 5);
    EndBattle();
}

TEST_F(ObjectScripts, TheGrappleSkillArmsTheHerosDragShotsUntilForgotten) {
    Hero()->LearnSkill(1010801);
    // Bound to the hero's own pointer, so the check after forgetting sees the current state. The
    // data object remains and only its switch goes off.
    const Ptr<DragBulletData>& drag = Hero()->mDragBulletData;
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->mEnable);
    EXPECT_EQ(std::tuple(drag->mMaxNum, drag->mCD, drag->mDelay, drag->mRange, drag->mRatio),
              std::tuple(2, 3000, 500, 3, 100));
    Hero()->RemoveSkill(1010801);
    EXPECT_FALSE(drag->mEnable);
    EndBattle();
}

TEST_F(ObjectScripts, AToxicTrailDropsAPatchForEachStretchWalkedAndClearsThemWhenForgotten) {
    Hero()->LearnSkill(1011002);  // a patch every 1.2 units
    // 1 walked is short of 1.2, so there is no patch yet.
    Hero()->SetPositionBy({0, 0, 1});
    RunFrames();
    EXPECT_TRUE(Live<CPassiveCtrlTrigEntScale>().empty());
    Hero()->SetPositionBy({0, 0, 1});  // 2 walked: one patch, 0.8 toward the next
    RunFrames();
    EXPECT_EQ(Live<CPassiveCtrlTrigEntScale>().size(), 1u);
    // 0.8 + 0.5 = 1.3 passes 1.2, which makes the second patch and carries 0.1 on.
    Hero()->SetPositionBy({0, 0, 0.5f});
    RunFrames();
    EXPECT_EQ(Live<CPassiveCtrlTrigEntScale>().size(), 2u);
    const Ref<CEntityMonster> walker = SpawnBody(Hero()->Position().x, Hero()->Position().z);
    RunFrames(3);
    EXPECT_TRUE(walker->GetBuffByID(kPoison));
    Hero()->RemoveSkill(1011002);
    RunFrames();
    EXPECT_TRUE(Live<CPassiveCtrlTrigEntScale>().empty());
    // Enough for another patch if the walked distance were still being counted.
    Hero()->SetPositionBy({0, 0, -2});
    RunFrames();
    EXPECT_TRUE(Live<CPassiveCtrlTrigEntScale>().empty());
    EndBattle();
}

TEST_F(ObjectScripts, OnlyTheFirstBombSkillThrowsButEachListsItsTrigger) {
    CEntityData& data = *Hero()->DataEntity;
    Hero()->LearnSkill(1011001);
    Hero()->LearnSkill(kSecondBombs);
    EXPECT_EQ(data.mElemSkillCnt, 2);
    // Triggers stand in the order of learning: 1031 from the first skill, 1022 from the added one.
    // Forgetting the first must take out its own entry and leave the other.
    EXPECT_EQ(data.mElemTrigBuffs, (std::vector<int>{1031, 1022}));
    Hero()->RemoveSkill(1011001);
    EXPECT_EQ(data.mElemSkillCnt, 1);
    EXPECT_EQ(data.mElemTrigBuffs, (std::vector<int>{1022}));
    Hero()->RemoveSkill(kSecondBombs);
    EXPECT_TRUE(data.mElemTrigBuffs.empty());
    EndBattle();
}

TEST_F(ObjectScripts, MirrorCopiesComeInRoomsWithMonstersAndGoWhenTheRoomIsCleared) {
    Hero()->LearnSkill(1010901);  // one copy every 8 s
    const Ref<CEntityMonster> monster = Spawn(kDummy, 3, 8);
    // Just over the 8 s period, so a copy would have come if this room allowed one.
    RunSeconds(8.5f);
    EXPECT_FALSE(Battle().Entity().GetOtherHero()) << "not in the room where it was learnt";
    EnterRoom(2);
    RunSeconds(8.5f);
    const Ref<CEntityHero> copy = Battle().Entity().GetOtherHero();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->ForceHatredFlag);
    // The copy has 0.3 of the hero's maximum health; the margin of 2 allows for rounding.
    EXPECT_NEAR(static_cast<double>(copy->DataEntity->GetHpMaxValue()),
                0.3 * static_cast<double>(Hero()->DataEntity->GetHpMaxValue()), 2);
    // Another full period with the copy alive must leave the very same one in place.
    RunSeconds(8.5f);
    EXPECT_EQ(Battle().Entity().GetOtherHero(), copy) << "one at most";
    Hero()->Action_OnPassRoom(LayerRecoverCheckType::Monster);
    RunFrames();
    EXPECT_FALSE(Battle().Entity().GetOtherHero());
    Hero()->RemoveSkill(1010901);
    EnterRoom(3);
    RunSeconds(8.5f);
    EXPECT_FALSE(Battle().Entity().GetOtherHero());
    EndBattle();
}

TEST_F(ObjectScripts, AMirrorCopyAliveAtTheEndOfTheBattleLeavesNoTargetMarkersBehind) {
    Hero()->LearnSkill(1010901);
    Spawn(kDummy, 3, 8);  // for the copy to aim at
    EnterRoom(2);
    RunSeconds(8.5f);
    // Asserted, because without a copy there would be no markers and the check at the end would
    // pass for nothing.
    ASSERT_TRUE(Battle().Entity().GetOtherHero());
    EndBattle();
    RunFrames();
    // Markers hang under the root rather than the battle, so they are looked for by name among its
    // children after the battle has ended.
    for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_Root()->Children())
        EXPECT_THAT(child->Name(), testing::Not(testing::AnyOf("Target(Clone)", "TargetRed")));
}

TEST_F(ObjectScripts, AShieldJoinsTheRingOfItsOwnerAndLeavesItWhenForgotten) {
    Hero()->LearnSkill(1011402);
    const auto shields = Live<EntityParentBehaviour>();
    ASSERT_EQ(shields.size(), 1u);
    // The ring belongs to an owner, and the shield must name the hero as its own.
    EXPECT_EQ(shields[0]->GetEntityParent(), Hero());
    Hero()->RemoveSkill(1011402);
    RunFrames();
    EXPECT_TRUE(Live<EntityParentBehaviour>().empty());
    EndBattle();
}

TEST_F(ObjectScripts, ALightLanceCountsTowardTheLightHitsOnlyWhileLearnt) {
    Hero()->LearnSkill(1011305);
    EXPECT_TRUE(Hero()->DataEntity->GetLight45());
    Hero()->RemoveSkill(1011305);
    EXPECT_FALSE(Hero()->DataEntity->GetLight45());
    EndBattle();
}

TEST_F(ObjectScripts, AWeaponMasteryNamesItsThreeDigitIdOrIsReported) {
    // The arguments "12|123:fast" hold two entries. The first has two digits and is reported with
    // the skill's id; the second gives 123, for which there is no mastery.
    Hero()->LearnSkill(kMasteries);
    ExpectLoggedError("skillid :990602 arg[0]:12 err.");
    ExpectLoggedError("[CPassiveSpellWeaponMaster] no mastery WeaponMaster123");
    Hero()->RemoveSkill(kMasteries);
    EndBattle();
}

}  // namespace
