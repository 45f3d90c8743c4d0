/*
 * Checks the room fixtures that act on a hero who touches them: fire, goo, paired doors and
 * spikes, along with a trap that travels to and fro. Each is built as a trigger box on the map
 * layer under the room's node; the test then moves the hero onto it, lets time run and reads
 * health, speed, position or the fixture's own state. Phases that switch by themselves are awaited
 * with a time limit.
 */
#include "battle/session/goods/goods_objects.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/rooms/room_info.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "support/client/battle_test.h"
#include "support/logged_errors.h"

namespace {

/// Fixtures of a room, placed as the map places them, with the hero in the arena.
class Goods : public BattleTest {
protected:
    // Ending the battle here also covers a test that an ASSERT leaves early.
    ~Goods() override { EndBattle(); }

    // Layer, position and trigger box are set before T is added, so the component meets a complete
    // node, and one frame runs before the test uses it.
    template <class T>
    Ref<T> Place(Vec3 at, Vec3 size = {1, 1, 1}) {
        const Ref<SceneObject> node = SceneObject::Create("goods", CGameMgr::ObjNode().m_Room());
        node->SetLayer(CLayerMgr::Map);
        node->SetPosition(at);
        const Ref<BoxCollider> box = node->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(true);
        const Ref<T> goods = node->AddComponent<T>();
        RunFrames();
        return goods;
    }

    static int64_t HeroHP() { return Hero()->DataEntity->CurrentHP; }
};

TEST_F(Goods, AFireTrapHurtsOnlyWhileItFiresAndOncePerEntry) {
    const Ref<CGameObjGoods1003> fire = Place<CGameObjGoods1003>({3, 0, 3});
    fire->DisplayBoxs(false);  // as its template has it
    Hero()->SetPosition({3, 0, 3});
    RunSeconds(1);
    const int64_t before = HeroHP();
    EXPECT_FALSE(fire->Firing());
    EXPECT_EQ(HeroHP(), before);

    // The hero already stands in the trap when it lights, and that counts as the entry. A second
    // hit would bring the loss to 40.
    ASSERT_TRUE(RunUntil([&] { return fire->Firing(); }, 5));
    RunSeconds(1.5f);  // standing in it: one hit, at the entry
    EXPECT_EQ(HeroHP(), before - 20);
}

TEST_F(Goods, GooSlowsTheHeroStandingInItByTwoFifthsAndNoMore) {
    const float speed = Hero()->DataEntity->GetSpeed();
    Place<CGameObjGoods1002>({3, 0, 3});
    Hero()->SetPosition({3, 0, 3});
    RunSeconds(1);
    // Two fifths off leaves 0.6. If the slowing were applied again while the hero stayed, two
    // rounds would already give 0.36.
    EXPECT_NEAR(Hero()->DataEntity->GetSpeed(), speed * 0.6f, 1e-3f);
    Hero()->SetPosition({-3, 0, -3});
    RunSeconds(1);
    EXPECT_NEAR(Hero()->DataEntity->GetSpeed(), speed, 1e-3f);
}

TEST_F(Goods, ADoorSendsTheHeroToTheOtherWhichDoesNotSendItBack) {
    const Ref<CGameObjGoods1151> a = Place<CGameObjGoods1151>({3, 0, 0});
    const Ref<CGameObjGoods1151> b = Place<CGameObjGoods1151>({-3, 0, 4});
    // The doors share one static record, which they join by themselves; a door finds its partner
    // there.
    ASSERT_TRUE(CGameObjGoods1151::DoorData());
    EXPECT_EQ(CGameObjGoods1151::DoorData()->DoorCount(), 2u);

    Hero()->SetPosition({3, 0, 0});
    // Still here after 0.3 s and gone by 0.5 s: the passage takes effect between the two.
    RunSeconds(0.3f);
    EXPECT_EQ(Hero()->Position().x, 3);
    RunSeconds(0.2f);
    EXPECT_EQ(Hero()->Position(), (Vec3{-3, 0, 4}));
    EXPECT_EQ(b->State(), CGameObjGoods1151::DoorState::eThrough);
    // Two seconds is far longer than the passage took, so the arrival door would have sent the
    // hero back by now. It stays in eThrough until the hero steps off.
    RunSeconds(2);
    EXPECT_EQ(Hero()->Position(), (Vec3{-3, 0, 4}));

    Hero()->SetPosition({0, 0, -3});
    RunFrames(2);
    EXPECT_EQ(b->State(), CGameObjGoods1151::DoorState::eNormal);
    // The shared record outlives the single door, so a room change has to empty it.
    Battle().Action_OnGotoNextRoom(CRoomInfo{});
    EXPECT_EQ(CGameObjGoods1151::DoorData()->DoorCount(), 0u);
}

TEST_F(Goods, ALoneDoorLeavesTheHeroWhereItStandsAndWhole) {
    Place<CGameObjGoods1151>({3, 0, 0});
    Hero()->SetPosition({3, 0, 0});
    RunSeconds(2);
    ExpectLoggedError("no partner");
    EXPECT_EQ(Hero()->Position(), (Vec3{3, 0, 0}));
    // A passage that cannot be completed must not leave the hero with a collider switched off.
    for (const Ref<Collider>& collider : Hero()->Node()->GetComponentsInChildren<Collider>())
        EXPECT_TRUE(collider->Enabled()) << collider->Node()->Name();
}

TEST_F(Goods, ASpikeTrapHurtsTheHeroOnItAtMostOnceASecondWhileArmedAndNeverWhileNot) {
    // As its template: the plate's box tests, the root has none.
    const Ref<SceneObject> node = SceneObject::Create("spikes", CGameMgr::ObjNode().m_Room());
    node->SetLayer(CLayerMgr::Map);
    node->SetPosition({3, 0, 3});
    const Ref<SceneObject> plate = SceneObject::Create("plate", node);
    const Ref<BoxCollider> box = plate->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetTrigger(true);
    // The contact is made on the child, while the component that hurts sits on the root.
    plate->AddComponent<CGameObjTriggerBase>();
    const Ref<CGameObjGoods1004> spikes = node->AddComponent<CGameObjGoods1004>();
    Hero()->SetPosition({3, 0, 3});
    // Starting from a disarmed trap makes the first switch the arming and the second the
    // disarming, so two phases enclose one whole armed stretch.
    ASSERT_TRUE(RunUntil([&] { return !spikes->Armed(); }, 4));

    // Disarmed, then armed, then disarmed again: hits only in the armed stretch, a second apart.
    std::vector<float> hits;
    bool armed = false;
    int phases = 0;
    for (int frame = 0; frame < 600 && phases < 2; ++frame) {
        const int64_t hp = HeroHP();
        RunFrames();
        if (HeroHP() < hp) {
            EXPECT_TRUE(armed || spikes->Armed());  // it may switch in the frame of the hit
            hits.push_back(Ko::Util::CGameUpdater::TimeAlive());
        }
        // Updated after the hit check, so that above it still holds the state from before the
        // frame.
        if (spikes->Armed() != armed) {
            armed = spikes->Armed();
            ++phases;
        }
    }
    ASSERT_EQ(phases, 2);
    // With fewer than two hits the loop below would compare nothing.
    ASSERT_GE(hits.size(), 2u);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GT(hits[i] - hits[i - 1], 1.0f);
}

TEST_F(Goods, AMovingTrapTurnsRoundAtEachEnd) {
    const Ref<CGameObjGoods2001> trap = Place<CGameObjGoods2001>({-3, 0, -3});
    const Ref<SceneObject> body = SceneObject::Create("trapEntity", trap->Node());
    trap->Node()->SetActive(false);  // it finds its body when enabled
    trap->Node()->SetActive(true);
    // The end is given in the parent's coordinates, hence the local position plus 3 along x.
    trap->SetEndPosition(trap->Node()->LocalPosition() + Vec3{3, 0, 0});
    // State 1 is the way back and state 0 the way out; the body makes a half turn at each change.
    ASSERT_TRUE(RunUntil([&] { return trap->State() == 1; }, 2));
    EXPECT_EQ(body->LocalRotation() * Vec3::Forward(), -Vec3::Forward());
    ASSERT_TRUE(RunUntil([&] { return trap->State() == 0; }, 2));
    EXPECT_EQ(body->LocalRotation() * Vec3::Forward(), Vec3::Forward());
}

}  // namespace
