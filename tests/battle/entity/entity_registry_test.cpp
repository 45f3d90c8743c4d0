/*
 * Checks how the entity manager chooses targets and keeps its counts, using bare entities placed
 * at chosen points. The fixture registers a hero at the origin, and each test adds monsters and
 * then asks for the nearest one, for those in a sector or circle, or for the totals. Being found
 * as a target and being counted as active are separate matters, and several tests rely on that
 * difference.
 */
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_blank.h"
#include "battle/entity/entity_manager.h"
#include "config/schema/all_game_cfg.h"
#include "engine/physics/collider.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kSoldier = 109105;  // an id that no real tree has

/// A registry of bare entities: a hero at the origin and monsters where a test puts them.
class EntityRegistry : public CoreTest {
protected:
    EntityRegistry() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {{.iID = kSoldier, .iTypeID = 11, .iHP = 100}};
        });
        hero = Make(EEntityType::Hero, {0, 0, 0});
        registry->AddHero(hero);
    }

    // The entity is only built here, with its type set before Initialize runs. It stays unknown to
    // the registry until a test adds it.
    Ref<CEntityBase> Make(EEntityType type, Vec3 at) {
        const Ref<SceneObject> node = SceneObject::Create("entity");
        node->SetPosition(at);
        node->AddComponent<CapsuleCollider>();
        const Ref<CEntityBase> entity = node->AddComponent<CEntityBase>();
        entity->SetEntityType(type);
        entity->Initialize(kSoldier);
        return entity;
    }
    Ref<CEntityBase> Monster(Vec3 at) {
        const Ref<CEntityBase> monster = Make(EEntityType::Soldier, at);
        registry->Add(monster);
        return monster;
    }

    Ptr<CEntityManager> registry = New<CEntityManager>();
    Ref<CEntityBase> hero;
};

// Two monsters stand 3 away on opposite sides. The tie goes to the one added earlier, so a search
// must not replace its find with an equal one.
TEST_F(EntityRegistry, OfTwoAtOneDistanceTheFirstAddedIsNearest) {
    const Ref<CEntityBase> first = Monster({3, 0, 0});
    Monster({-3, 0, 0});
    Monster({0, 0, 5});
    EXPECT_EQ(registry->GetNearTarget(hero), first);
    EXPECT_EQ(registry->GetNearEntity(hero, 10, false), first);
    EXPECT_EQ(registry->GetNearEntityByPos({}, nullptr), first);
}

TEST_F(EntityRegistry, ADecoyIsPreferredHoweverFar) {
    const Ref<CEntityBase> monster = Monster({4, 0, 0});
    const Ref<CEntityBase> decoy = Make(EEntityType::Hero, {1, 0, 0});
    // The decoy is closer to the monster, 3 against 4, but it is not registered yet, so the hero
    // is chosen. Once added with its flag set, it wins from 36 away.
    EXPECT_EQ(registry->GetNearTarget(monster), hero);
    decoy->Node()->SetPosition({40, 0, 0});
    decoy->ForceHatredFlag = true;
    registry->AddHero(decoy);
    EXPECT_EQ(registry->GetNearTarget(monster), decoy);
    EXPECT_FALSE(decoy->AttackTarget());
}

TEST_F(EntityRegistry, NeitherTheSunkenNorTheUntargetableAreTargets) {
    const Ref<CEntityBase> sunken = Monster({1, -0.5f, 0});
    const Ref<CEntityBase> hidden = Monster({2, 0, 0});
    hidden->CanBeHatred = false;
    const Ref<CEntityBase> far = Monster({6, 0, 0});
    EXPECT_EQ(registry->GetNearTarget(hero), far);
    far->ChangeHP(nullptr, -1000);
    EXPECT_FALSE(registry->GetNearTarget(hero));
    // The sunken and the untargetable monster are passed over as targets but still count as
    // active; only the dead one drops out.
    EXPECT_EQ(registry->GetActiveEntityCount(), 2);
}

TEST_F(EntityRegistry, ABlankIsNeverATarget) {
    const Ref<SceneObject> node = SceneObject::Create("blank");
    node->AddComponent<CapsuleCollider>();
    const Ref<CEntityBlank> blank = node->AddComponent<CEntityBlank>();
    blank->Initialize(kSoldier);
    ExpectLoggedError("ai script id error");  // the dummy has no tree of its own
    registry->Add(blank);
    EXPECT_EQ(blank->Position(), Vec3{});
    EXPECT_FALSE(blank->GetIsDead());
    EXPECT_FALSE(registry->GetNearTarget(hero));
}

TEST_F(EntityRegistry, ATargetThatDiesIsReplacedByTheNearest) {
    // The hero looks for a replacement in the current manager and not in the fixture's registry,
    // so the monsters are added there.
    CEntityManager& battle = CEntityManager::Current();
    const Ref<CEntityBase> first = Make(EEntityType::Soldier, {2, 0, 0});
    const Ref<CEntityBase> second = Make(EEntityType::Soldier, {5, 0, 0});
    battle.Add(first);
    battle.Add(second);
    // A target that was set explicitly is kept although another is nearer. Only its death brings
    // in the one at 2.
    hero->SetAttackTarget(second);
    EXPECT_EQ(hero->AttackTarget(), second);
    second->ChangeHP(nullptr, -1000);
    EXPECT_EQ(hero->AttackTarget(), first);
    first->CanBeHatred = false;
    EXPECT_FALSE(hero->AttackTarget());
}

TEST_F(EntityRegistry, ASectorWrapsRoundNorth) {
    const Ref<CEntityBase> northeast = Monster({0.44f, 0, 5});  // at a heading of about 5
    Monster({-5, 0, 0});                                        // at 270
    // Headings 350 and 5 differ by 345 as plain numbers but by only 15 across north, so the
    // difference must be wrapped before it is held against 20.
    const EntityList found = registry->GetSectorEntities(hero, 10, 350, 20, false);
    EXPECT_EQ(found, (EntityList{northeast}));
}

TEST_F(EntityRegistry, ACircleMayHoldItsCentre) {
    const Ref<CEntityBase> centre = Monster({0, 0, 0});
    const Ref<CEntityBase> near = Monster({1, 0, 0});
    Monster({3, 0, 0});
    EXPECT_EQ(registry->GetRoundEntities(centre, 2, true), (EntityList{centre, near}));
    EXPECT_EQ(registry->GetRoundEntities(centre, 2, false), (EntityList{near}));
    // The nearest monsters are exactly 1 away from this point, outside the radius of 0.9, so the
    // list is empty.
    EXPECT_EQ(registry->GetRoundEntitiesByPos({2, 0, 0}, 0.9f), (EntityList{}));
}

TEST_F(EntityRegistry, AClearedRoomHasNoMonstersLeft) {
    Monster({1, 0, 0});
    Monster({2, 0, 0});
    registry->MonstersClear();
    EXPECT_EQ(registry->GetActiveEntityCount(), 0);
    // The hero registered by the fixture is not part of this count.
    EXPECT_EQ(registry->GetEntityCount(), 0);
}

// Members are counted by group name, so two additions need two removals. The death is then
// reported once with the group's type, and asking again gives Invalid.
TEST_F(EntityRegistry, ASplitGroupIsDeadOnceItsLastMemberIs) {
    registry->AddDivide("a", EEntityType::Boss);
    registry->AddDivide("a", EEntityType::Boss);
    registry->RemoveDivide("a");
    EXPECT_FALSE(registry->GetDivideDead("a"));
    registry->RemoveDivide("a");
    EXPECT_EQ(registry->GetDivideDead("a"), EEntityType::Boss);
    EXPECT_EQ(registry->GetDivideDead("a"), EEntityType::Invalid);
}

}  // namespace
