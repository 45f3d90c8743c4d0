/*
 * Checks trigger areas: who they hurt, how long they last, and what becomes of them when the room
 * changes or the pool hands them out again. Place builds a trigger by hand, after which a test
 * initialises or registers it, moves it onto the hero and runs frames so that the contact is
 * noticed. Pooled objects are reused on purpose, because state left from an earlier use would show
 * up there. The last test feeds movement events to a path that drops areas as its owner moves.
 */
#include <algorithm>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/rooms/room_info.h"
#include "battle/spell/spell.h"
#include "battle/spell/trig_goods.h"
#include "config/cdt_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/events/event_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr char kImpact[] = "Assets/DynamicAssets/effect/boss/CommonBoss/CreateJumSkillBase.tpl";
constexpr int kAreaSkill = 990401;  // lasts half a second
constexpr int kAreaAlone = 990411;  // two debuffs
constexpr int kSlow = 990421;
constexpr int kWeak = 990422;

class Triggers : public BattleTest {
protected:
    Triggers() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            // The second argument is the area's life of 0.5 s; the first is the spacing of 2 units
            // between the areas of a path.
            tables.reptSkill_skill.push_back({.iSkillID = kAreaSkill, .sArgs = "2|0.5"});
            // The two IDs in the text are kSlow and kWeak, whose rows follow.
            tables.reptSkill_alone.push_back({.iSkillID = kAreaAlone, .sDebuffs = "990421|990422"});
            tables.reptBuff_alone.push_back({.iBuffID = kSlow, .iTime = 1000});
            tables.reptBuff_alone.back().sAttributes = "MoveSpeed% - 50";
            tables.reptBuff_alone.push_back({.iBuffID = kWeak, .iTime = 1000});
            tables.reptBuff_alone.back().sAttributes = "Attack% - 10";
        });
        StartBattle();
    }

    /// A round trigger of that kind where an entity stands.
    template <class T>
    static Ref<T> Place(Vec3 at, float radius = 1) {
        // The layer, the position and the trigger sphere are in place before the component is
        // added. The caller still has to call Init or Add on what is returned.
        const Ref<SceneObject> node = SceneObject::Create("Trigger", CGameMgr::ObjNode().m_Room());
        node->SetLayer(CLayerMgr::Bullet);
        node->SetPosition(at);
        const Ref<SphereCollider> sphere = node->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(true);
        return node->AddComponent<T>();
    }

    static int64_t HP(const Ref<CEntityBase>& entity) { return entity->DataEntity->CurrentHP; }
};

TEST_F(Triggers, AJumpsImpactHurtsTheHeroForHalfASecondEachTimeItIsUsed) {
    const Ref<CEntityMonster> monster = Spawn(kDummy, 3, 3);
    // The second round takes the same object from the pool, so a closed state or a timer left from
    // the first would show.
    for (int use = 0; use < 2; ++use) {
        const Ref<SceneObject> area = CGameMgr::EffectGet(kImpact);
        ASSERT_TRUE(area);
        const Ref<CJmpSpell> impact = area->GetComponent<CJmpSpell>();
        ASSERT_TRUE(impact);
        impact->Init(monster, {1});
        // Five units off, beyond contact, so that the half second runs out before the hero is
        // touched.
        area->SetPosition(Hero()->Position() + Vec3{0, 0, 5});  // not yet under the hero
        RunSeconds(0.6f);
        area->SetPosition(Hero()->Position());
        const int64_t before = HP(Hero());
        RunFrames(3);
        // Closed after its half second, so the hero stands in it unharmed.
        EXPECT_EQ(HP(Hero()), before) << use;
        CGameMgr::EffectCache(area);
        RunFrames();

        const Ref<SceneObject> again = CGameMgr::EffectGet(kImpact);
        // Also needed for the next step: impact was fetched from area and may be initialised again
        // only because both are the same object.
        ASSERT_EQ(again, area);  // the pool gives it back
        impact->Init(monster, {1});
        again->SetPosition(Hero()->Position());
        RunFrames(3);
        EXPECT_LT(HP(Hero()), before) << use;
        EXPECT_EQ(HP(monster), kDummyHealth);  // its own side is spared
        CGameMgr::EffectCache(again);
        // Lets the hero's guard after a hit run out before the next round measures damage.
        RunSeconds(1);
    }
    EndBattle();
}

TEST_F(Triggers, ATriggerHitsTheOtherSideOnEveryEntry) {
    const Ref<CEntityMonster> monster = Spawn(kDummy, 3, 0);
    const Ref<CPassiveSpellTrigGoodAttr> trigger = Place<CPassiveSpellTrigGoodAttr>({0, 0, 5});
    trigger->Init(monster, {});
    const int64_t before = HP(Hero());
    trigger->Node()->SetPosition(Hero()->Position());
    RunFrames(3);
    const int64_t once = HP(Hero());
    EXPECT_LT(once, before);
    // Moving the trigger away ends the contact, so that bringing it back counts as a new entry.
    trigger->Node()->SetPosition({0, 0, 5});
    RunSeconds(0.6f);  // past the hero's guard after a hit
    trigger->Node()->SetPosition(Hero()->Position());
    RunFrames(3);
    EXPECT_LT(HP(Hero()), once);
    EndBattle();
}

TEST_F(Triggers, TheTableKeepsEachObjectOnceAndARoomChangeClearsOrBlinksThem) {
    const Ref<CPassiveSpellTrigGoodAttr> going = Place<CPassiveSpellTrigGoodAttr>({0, 0, 6});
    const Ref<CPassiveSpellTrigGoodAttr> staying = Place<CPassiveSpellTrigGoodAttr>({0, 0, -6});
    SceneObject::Create("Inner", staying->Node())
        ->AddComponent<CPassiveSpellTrigGoodAttr>()
        ->Node()
        ->SetActive(false);
    // Add returns the triggers newly taken in. The flag decides what a room change does: true
    // sends the object back to the pool, false makes it blink.
    EXPECT_EQ(CPassiveSpellTrigGoodAttr::Add(Hero(), going->Node(), true, {2}).size(), 1u);
    // Two, because the inactive Inner child is taken in as well; the repeat below finds both
    // already listed and returns none.
    EXPECT_EQ(CPassiveSpellTrigGoodAttr::Add(Hero(), staying->Node(), false, {}).size(), 2u);
    EXPECT_TRUE(CPassiveSpellTrigGoodAttr::Add(Hero(), staying->Node(), false, {}).empty());
    EXPECT_EQ(going->Owner(), Hero());

    Battle().Action_OnGotoNextRoom(CRoomInfo{});
    EXPECT_FALSE(staying->Node()->ActiveSelf());
    EXPECT_FALSE(going->Node()->ActiveInHierarchy());  // back in the pool
    // The object left inactive by the room change turns itself on again within this time.
    RunSeconds(0.3f);
    EXPECT_TRUE(staying->Node()->ActiveSelf());
    EXPECT_FALSE(CPassiveSpellTrigGoodAttr::Remove(nullptr));
    EXPECT_TRUE(CPassiveSpellTrigGoodAttr::Remove(staying->Node()));
    EXPECT_FALSE(CPassiveSpellTrigGoodAttr::Remove(staying->Node()));  // once

    // The pool hands the object that left with the room out again: it is placed afresh for its
    // new owner, and the next room change leaves it alone.
    const Ref<CEntityMonster> monster = Spawn(kDummy, 3, 3);
    // Activated by hand, as the pool would do when giving it out. A stale entry from the first
    // owner would make Add return nothing, and a stale flag would pool the object again.
    going->Node()->SetActive(true);
    EXPECT_EQ(CPassiveSpellTrigGoodAttr::Add(monster, going->Node(), false, {}).size(), 1u);
    EXPECT_EQ(going->Owner(), monster);
    Battle().Action_OnGotoNextRoom(CRoomInfo{});
    EXPECT_FALSE(going->Node()->ActiveSelf());  // it blinks
    RunSeconds(0.3f);
    EXPECT_TRUE(going->Node()->ActiveInHierarchy());
    EndBattle();
}

TEST_F(Triggers, AnOwnerlessAreaRenewsItsDebuffsOnTheHeroSideUntilItsTimeIsUp) {
    const Ptr<CPassiveSpell> script = New<CPassiveSpell>();
    // Loaded without an owner, and before the area's Init, which takes this script.
    script->Load(nullptr, CDTMgr::Instance().DT_Skill_Skill.GetItemByID(kAreaSkill),
                 CDTMgr::Instance().DT_Skill_Alone.GetItemByID(kAreaAlone), {});
    const Ref<CPassiveCtrlTrigGoodBase> area = Place<CPassiveCtrlTrigGoodBase>({0, 0, 5}, 1.5f);
    int disposed = 0;
    // The callback counts disposals through a local variable, so the area has to be disposed of
    // before this test returns; the check for one disposal below confirms it.
    area->OnGoodDispose = {Hero().Get(), [&](const Ref<CPassiveCtrlTrigGoodBase>&) { ++disposed; }};
    area->Init(nullptr, script);  // as a bullet makes one: on the monsters' side
    area->Node()->SetPosition(Hero()->Position());
    RunFrames(2);
    const Ref<CBuffEffect> slow = Hero()->GetBuffByID(kSlow);
    EXPECT_TRUE(slow);
    EXPECT_TRUE(Hero()->GetBuffByID(kWeak));
    // Outlasts the 0.5 s life given in kAreaSkill.
    RunSeconds(0.6f);
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(area->Node()->ActiveInHierarchy());  // back in the pool
    EndBattle();
}

TEST_F(Triggers, APathDropsOneAreaForAStepOfTwoAndAHalfSpacingsAndKeepsTheRest) {
    const Ptr<CPassiveSpell> script = New<CPassiveSpell>();
    script->Load(nullptr, CDTMgr::Instance().DT_Skill_Skill.GetItemByID(kAreaSkill),
                 CDTMgr::Instance().DT_Skill_Alone.GetItemByID(kAreaAlone), {});
    const Ptr<CPassiveCtrlMoveEntScale> path = New<CPassiveCtrlMoveEntScale>();
    path->Init(Hero(), script);
    // Areas of this skill, parked in the pool as if used before.
    std::vector<Ref<CPassiveCtrlTrigEntScale>> parked;
    // Three are parked though two are expected, so an area too many would be seen in the count.
    for (int i = 0; i < 3; ++i) {
        parked.push_back(Place<CPassiveCtrlTrigEntScale>({0, 0, 5}));
        // The name carries the ID of kAreaAlone. It lets the path's request for an area be met
        // from these parked objects.
        parked.back()->Node()->SetName(
            "Assets/DynamicAssets/Resource/CreateSkill/CreateSkill_990411.tpl");
        CGameMgr::EffectCache(parked.back()->Node());
    }
    // Parked objects are inactive, so the active ones are those the path has taken out.
    const auto made = [&] {
        return std::count_if(parked.begin(), parked.end(),
                             [](const auto& area) { return area->Node()->ActiveSelf(); });
    };
    // The areas are a running total, not the number made by that step.
    struct Step {
        float length;
        long areas;
    };
    // 2.5 spacings make one and keep 1.5 toward the next.
    for (const Step step : {Step{5, 1}, Step{0.5f, 2}, Step{0.4f, 2}}) {
        // With a spacing of 2, a step of 5 is 2.5 spacings: one area, 3 units kept. Adding 0.5
        // makes 3.5: a second area, 1.5 kept. Adding 0.4 makes 1.9, short of 2, so the total stays
        // at two.
        Hero()->DispatchEvent(EntityEvent::PosBy, {Vec3{step.length, 0, 0}});
        EXPECT_EQ(made(), step.areas) << step.length;
    }
    // Puts the areas away while the path still exists; Dispose comes after the check.
    path->RemoveGoods();
    EXPECT_EQ(made(), 0);
    path->Dispose();
    EndBattle();
}

}  // namespace
