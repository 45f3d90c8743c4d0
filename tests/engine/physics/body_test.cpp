/*
 * Moves bodies into stones, water, triggers and each other, and checks where the physics step
 * leaves them and which contact events it sends. Bodies are moved by changing their position,
 * after which a frame pushes them out of what they overlap. A recorder writes each event as one
 * letter, so a whole contact can be compared as a string. Shapes are one unit wide unless resized,
 * so two of them just touch with their centres 1 apart.
 */
#include "engine/loop/time.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigid_body.h"

namespace {

/// Writes T, t and x for a trigger's enter, stay and exit, and C, c and y for a collision's.
struct Recorder final : Component, ContactListener {
    void OnTriggerEnter(const Ref<Collider>&) override {
        heard += 'T';
        // Switches its own node off from within the event, while the step is still telling others
        // about contacts.
        if (vanishes) Node()->SetActive(false);
    }
    void OnTriggerStay(const Ref<Collider>&) override { heard += 't'; }
    void OnTriggerExit(const Ref<Collider>& other) override {
        heard += 'x';
        // Kept as text, so it can be read after the other node is gone.
        left = other->Node()->Name();
    }
    void OnCollisionEnter(const Collision& collision) override {
        heard += 'C';
        entered = collision;
    }
    void OnCollisionStay(const Collision&) override { heard += 'c'; }
    void OnCollisionExit(const Collision&) override { heard += 'y'; }

    std::string heard;
    std::string left;
    Collision entered;
    bool vanishes = false;
};

class Bodies : public PhysicsTest {
protected:
    /// A body as the game builds it, one unit wide.
    template <class Kind = CapsuleCollider>
    static Ref<SceneObject> Walker(Vec3 at, float mass = 100) {
        const Ref<SceneObject> root = Make<Kind>("Player", at)->Node();
        root->AddComponent<RigidBody>()->SetMass(mass);
        for (const char* layer : {"Entity2MapOutWall", "Entity2Stone", "Entity2Water"}) {
            Make<Kind>(layer, {}, root);
        }
        return root;
    }

    /// Tiles whose near face is at z = 0.5.
    static void StoneRow() {
        const auto room = SceneObject::Create("room");
        // Half the tile depth of 1.23 is added to 0.5, which puts the near face at exactly 0.5. A
        // walker of half width 0.5 thus touches the row when its z is 0.
        room->SetPosition({0, 0, 0.5f + 1.23f / 2});
        room->SetLocalScale({1, 1, 1.23f});
        for (int x = -2; x <= 12; ++x) Make<BoxCollider>("Stone", {x, 0, 0}, room);
    }

    // Steps by position and runs a frame after each step, so every step is corrected before the
    // next one starts.
    void Walk(const Ref<SceneObject>& walker, Vec3 step, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            walker->Translate(step);
            RunFrames();
        }
    }

    static Ref<Recorder> Listen(const Ref<SceneObject>& object) {
        return object->AddComponent<Recorder>();
    }
};

TEST_F(Bodies, SlideAlongARowOfTilesWithoutCatching) {
    StoneRow();
    // A function pointer carries no default arguments, so the mass is written out in the call.
    for (const auto& make : {&Walker<CapsuleCollider>, &Walker<BoxCollider>}) {
        for (float into : {0.02f, 0.2f, 0.45f, 0.9f}) {
            const auto walker = make({}, 100);
            RunFrames();
            Walk(walker, {0.13f, 0, into}, 60);
            // 60 steps of 0.13 make 7.8: nothing may be lost at the seams between tiles, and each
            // push into the row is undone in full.
            EXPECT_AT(walker->Position(), 7.8f, 0, 0);
            EXPECT_EQ(walker->Rotation(), Quat());
            // Cleared away so that the next walker does not start inside this one.
            walker->DestroyNow();
        }
    }
}

TEST_F(Bodies, AKnockBackIntoATileOrACornerComesOutOnItsOwnSide) {
    StoneRow();
    Make<BoxCollider>("MapOutWall", {-3, 0, 0})->SetSize({4, 2, 30});
    const auto walker = Walker({3, 0, 0});
    RunFrames();
    // Puts the centre at z = 1.4 in a tile that reaches from 0.5 to 1.73. The far face is nearer,
    // but the walker must come back to the side it came from.
    Walk(walker, {0.4f, 0, 1.4f}, 1);
    EXPECT_AT(walker->Position(), 3.4f, 0, 0);
    // The wall is 4 wide around x = -3, so its face is at -1 and the walker stops at -0.5 in the
    // corner.
    Walk(walker, {-0.7f, 0, 0.7f}, 10);
    EXPECT_AT(walker->Position(), -0.5f, 0, 0);
}

TEST_F(Bodies, LeaveAFlatPoolSidewaysAndPassOverWhatIsBelow) {
    // The pool is only 0.1 high, so up would be the shortest way out. The wader must go sideways
    // instead, to the edge at 2 plus its half width, while the body 3 above is left alone.
    Make<BoxCollider>("Waters", {})->SetSize({4, 0.1f, 4});
    const auto wading = Walker({1.5f, 0, 0});
    const auto leaping = Walker({0, 3, 0});
    RunFrames();
    EXPECT_AT(wading->Position(), 2.5f, 0, 0);
    EXPECT_AT(leaping->Position(), 0, 3, 0);
}

TEST_F(Bodies, DroppedIntoALakeOfTilesReachTheShore) {
    for (int x = -4; x <= 4; ++x) {
        for (int z = -4; z <= 2; ++z) Make<BoxCollider>("Waters", {x, 0, z});
    }
    const auto walker = Walker({0.2f, 0, 0.1f});
    walker->Require<CapsuleCollider>("Entity2Water")->SetRadius(0.3f);
    RunFrames();
    // The tiles end at z = 2.5, the nearest shore from z = 0.1. With the radius of 0.3 the centre
    // comes to rest at 2.8 or a little beyond, and one frame must be enough although many tiles
    // overlap.
    EXPECT_NEAR(walker->Position().z, 2.9f, 0.11f);
}

TEST_F(Bodies, PassThroughWhatIsNotSolidToThem) {
    const auto stone = Make<BoxCollider>("Stone", {});
    Make<BoxCollider>("Bullet2Map", {});
    const auto walker = Walker({0.7f, 0, 0});
    const auto feet = walker->Require<Collider>("Entity2Stone");

    // The walker overlaps the stone by 0.3 from the start. First its own collider is off, then the
    // stone is a trigger, and neither frame may move it; once both are solid it goes to x = 1.
    feet->SetEnabled(false);
    RunFrames();
    feet->SetEnabled(true);
    stone->SetTrigger(true);
    RunFrames();
    EXPECT_AT(walker->Position(), 0.7f, 0, 0);
    stone->SetTrigger(false);
    RunFrames();
    EXPECT_AT(walker->Position(), 1, 0, 0);
}

TEST_F(Bodies, ShareAPushByMassAndHonourFrozenAxes) {
    // The bodies overlap by 1 - 0.6 = 0.4. Equal masses take 0.2 each, and against 300 the heavier
    // one moves 0.4 * 100 / 400 = 0.1. An axis frozen along the push makes even a mass of 1
    // immovable, while freezing only z changes nothing here.
    const struct {
        float mass;
        bool freezeX, freezeZ;
        float moved;
    } cases[] = {{100, false, false, 0.2f}, {300, false, false, 0.1f}, {1e9f, false, false, 0},
                 {1, true, true, 0},        {1, true, false, 0},       {100, false, true, 0.2f}};
    for (const auto& c : cases) {
        const auto light = Walker({});
        const auto other = Walker({0.6f, 0, 0}, c.mass);
        other->GetComponent<RigidBody>()->Freeze(c.freezeX, c.freezeZ);
        RunFrames();
        EXPECT_AT(other->Position(), 0.6f + c.moved, 0, 0);
        EXPECT_AT(light->Position(), c.moved - 0.4f, 0, 0);
        light->DestroyNow();
        other->DestroyNow();
    }
}

TEST_F(Bodies, ComeApartFromTheVerySameSpot) {
    // With both centres in one place there is no direction between them, yet they must still end a
    // full width apart.
    const auto one = Walker({});
    const auto two = Walker({});
    RunFrames();
    EXPECT_NEAR(Distance(one->Position(), two->Position()), 1, 1e-3f);
}

TEST_F(Bodies, AHeavyBodyCannotPressAnotherIntoAWall) {
    StoneRow();
    const auto hero = Walker({});
    const auto boss = Walker({0, 0, -1}, 1e9f);
    for (int frame = 0; frame < 9; ++frame) {
        Walk(boss, {0, 0, 0.1f}, 1);
        // The hero already touches the row at z = 0. By mass alone the whole push would fall to
        // him, so the wall has to count for more than the boss's weight.
        EXPECT_LT(hero->Position().z, 1e-3f);
    }
}

TEST_F(Bodies, ACollisionReachesBothSidesAndTheChildsRoot) {
    const auto stone = Make<BoxCollider>("Stone", {0, 0, 1});
    const auto walker = Walker({0, 0, -0.15f});
    const Ref<Recorder> recorders[] = {Listen(walker), Listen(walker->Require("Entity2Stone")),
                                       Listen(stone->Node())};
    const auto bystander = Listen(walker->Require("Entity2Water"));
    // The first step ends at -0.05, short of the stone. The second enters, the third and the two
    // standing frames stay, and the first step back exits, which gives "Ccccy". The water child
    // has no part in this contact and hears nothing.
    Walk(walker, {0, 0, 0.1f}, 3);
    RunFrames(2);
    Walk(walker, {0, 0, -0.1f}, 2);

    for (const auto& recorder : recorders) EXPECT_EQ(recorder->heard, "Ccccy");
    EXPECT_EQ(bystander->heard, "");
    EXPECT_TRUE(recorders[0]->entered.collider == stone);
    // The normal points from the other side toward the listener, so the walker and the stone get
    // opposite ones. The stone is also told of the walker's root, not of the child that touched
    // it.
    EXPECT_AT(recorders[0]->entered.normal, 0, 0, -1);
    EXPECT_AT(recorders[0]->entered.point.WithY(0), 0, 0, 0.5f);
    EXPECT_TRUE(recorders[2]->entered.object == walker);
    EXPECT_AT(recorders[2]->entered.normal, 0, 0, 1);
}

TEST_F(Bodies, AMonsterLeaningOnTheHeroIsOneContact) {
    Walker({0, 0, 1});
    const auto monster = Walker({}, 300);
    const auto recorder = Listen(monster);
    Walk(monster, {0, 0, 0.07f}, 30);
    RunFrames(30);
    // 60 frames give one enter and 59 stays: pushing the two apart, or standing still afterwards,
    // must not end the contact.
    EXPECT_EQ(recorder->heard, "C" + std::string(59, 'c'));
}

TEST_F(Bodies, ATriggerEntersWhenEnabledOrMovedOverAStandingBody) {
    const auto hero = Listen(Walker({}));
    const auto door = Make<BoxCollider>("Map", {5, 0, 0});
    const auto atDoor = Listen(door->Node());
    Make<BoxCollider>("Map", {5, 0, 0})->SetTrigger(true);  // two without a body never meet
    door->SetTrigger(true);
    RunFrames(2);

    // Brings the trigger to a body that is standing still. Two frames give "Tt", switching it off
    // gives one x, and switching it on another T.
    door->Node()->SetPosition({0.5f, 0, 0});
    RunFrames(2);
    door->SetEnabled(false);
    RunFrames(2);
    door->SetEnabled(true);
    RunFrames();
    // A pooled object that is put away and taken out within one frame is a new contact.
    door->Node()->SetActive(false);
    door->Node()->SetActive(true);
    RunFrames();
    EXPECT_EQ(hero->heard, "TtxTxT");
    EXPECT_EQ(atDoor->heard, "TtxTxT");

    door->Node()->DestroyNow();
    // Sweeps the destroyed door away before the next step, which must still send the exit and be
    // able to name the collider.
    Collector::RequestSweep();
    Collector::Collect();
    RunFrames();
    EXPECT_EQ(hero->heard, "TtxTxTx");
    EXPECT_EQ(hero->left, "Map");
}

TEST_F(Bodies, AListenerAddedOrRemovedDuringAContactIsHeardFromTheNextStep) {
    const auto hero = Walker({});
    const auto door = Make<BoxCollider>("Map", {0.5f, 0, 0});
    door->SetTrigger(true);
    const auto first = Listen(hero);
    RunFrames(2);
    // Joins while the contact is on, so it starts with a stay and never hears an enter. The first
    // listener is removed before the door goes and so hears no exit.
    const auto second = Listen(hero);
    RunFrames(2);
    first->DestroyNow();
    RunFrames();
    door->SetEnabled(false);
    RunFrames();
    EXPECT_EQ(first->heard, "Tttt");
    EXPECT_EQ(second->heard, "tttx");
}

TEST_F(Bodies, APickupThatVanishesIsTakenOnce) {
    const auto hero = Walker({});
    // The coin lies within several of the hero's colliders at once. It switches itself off at the
    // first enter, so none of the others may take it again in that step.
    Make<SphereCollider>("PlayerAbsorb", {}, hero)->SetTrigger(true);
    Make<SphereCollider>("PlayerAbsorbImme", {}, hero)->SetTrigger(true);
    const auto coin = Listen(Make<BoxCollider>("Goods", {})->Node());
    coin->vanishes = true;
    const auto taker = Listen(hero);
    RunFrames(3);
    EXPECT_EQ(coin->heard, "T");
    EXPECT_EQ(taker->heard, "Tx");
}

TEST_F(Bodies, AStoneRaisedMovedOrTakenAwayBesideAStandingBodyCountsAtTheNextStep) {
    const auto walker = Walker({});
    RunFrames(2);
    const auto stone = Make<BoxCollider>("Stone", {0.7f, 0, 0});
    // The stone's face is at 0.7 - 0.5 = 0.2, so the walker, which has not moved itself, goes to
    // -0.3. Moving the stone by -0.5 then takes the walker along to -0.8.
    RunFrames();
    EXPECT_AT(walker->Position(), -0.3f, 0, 0);
    stone->Node()->SetPosition({0.2f, 0, 0});
    RunFrames();
    EXPECT_AT(walker->Position(), -0.8f, 0, 0);
    stone->Node()->DestroyNow();
    Collector::RequestSweep();
    Collector::Collect();
    // Overlaps only along z, so x staying at -0.8 shows that the destroyed stone no longer pushes.
    Make<BoxCollider>("Stone", {-0.8f, 0, 0.7f});
    RunFrames();
    EXPECT_AT(walker->Position(), -0.8f, 0, -0.3f);
}

TEST_F(Bodies, APushUnderATurnedScaledParentIsAsLongInTheWorld) {
    const auto group = SceneObject::Create("group");
    group->SetPosition({1, 0, 0});
    group->SetLocalEulerAngles({0, 90, 0});
    group->SetLocalScale({2, 2, 2});
    const auto walker = Walker({});
    // Half size under a parent of scale 2 keeps the walker one unit wide at x = 1. The stone's
    // face at 1.2 asks for a push of 0.3 in the world, which is 0.15 along another axis in the
    // parent's terms.
    walker->SetParent(group, Keep::LocalPose);
    walker->SetLocalScale(Vec3::One() / 2);
    Make<BoxCollider>("Stone", {1.7f, 0, 0});
    RunFrames();
    EXPECT_AT(walker->Position(), 0.7f, 0, 0);
}

}  // namespace

TEST_F(Bodies, AColliderMovedUnderAnotherBodyIsThatBodysPart) {
    const auto stone = Listen(Make<BoxCollider>("Stone", {0, 0, 5})->Node());
    const auto first = Walker({-3, 0, 0});
    const auto second = Walker({3, 0, 0});
    const auto part = Make<CapsuleCollider>("Entity2Stone", {}, first);
    RunFrames(2);

    part->Node()->SetParent(second);
    // Under the second body at x = 3 this is x = 0, z = 4.2 in the world. The part reaches 0.2
    // past the stone's face at 4.5, so the second body is pushed back by that much and the first
    // stays put.
    part->Node()->SetLocalPosition({-3, 0, 4.2f});  // leaning on the stone
    RunFrames(1);
    ASSERT_FALSE(stone->heard.empty());
    EXPECT_TRUE(stone->entered.object == second);
    EXPECT_AT(second->Position(), 3, 0, -0.2f);
    EXPECT_AT(first->Position(), -3, 0, 0);
}
