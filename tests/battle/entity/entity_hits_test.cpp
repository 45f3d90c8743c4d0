/*
 * Drives bare character entities through hits, heals, shields, stuns, drags and death, then checks
 * the health, state and events that come out. The fixture sets up one character row, and its
 * helpers build an entity and wrap an attack record in the command that delivers a hit. Some tests
 * send that command, while others call the entity's data object directly to read one step of the
 * calculation. Events are caught by a recorder or a lambda, so that their arguments or order can
 * be compared. Further tests cover collider requests, movement against a wall, the body's flash
 * and materials, and the elite id rule.
 */
#include "assets/resource_manager.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/attacked_control.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/attacked_animate.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/weapon_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/events/event_mgr.h"
#include "core/timing/game_updater.h"
#include "core/util/game_common_funs.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "tools/gm_tool_proxy.h"
#include "ui/widgets/effects/shader_effects.h"

namespace {

constexpr int kSoldier = 101105;
constexpr int kHealth = 100;

/// Bare entities of one character, with no model, bar or weapon, in no battle.
class EntityHits : public CoreTest {
protected:
    EntityHits() {
        // The character table is replaced by a single row, under the id that Make passes to
        // Initialize, while the effect rows are only appended to what is there.
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {{.iID = kSoldier, .iTypeID = 11, .iHP = kHealth}};
            for (int effect : {3100008, 3100010, 3100012})
                tables.reptFx_fx.push_back({.iFxID = effect});
        });
    }

    // The collider and the optional hit animation are on the node before Initialize runs. The
    // goods are attribute expressions such as "BulletReduce + 500", applied last so that they
    // change an entity that is already set up.
    Ref<CEntityBase> Make(std::initializer_list<const char*> goods = {},
                          bool hitAnimation = false) {
        const Ref<SceneObject> node = SceneObject::Create("entity");
        node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        if (hitAnimation) node->AddComponent<CAttackedAnimate>();
        const Ref<CEntityBase> entity = node->AddComponent<CEntityBase>();
        entity->Initialize(kSoldier);
        entity->LastHittedTime = -1;  // not within a hit interval at the start
        for (const char* text : goods) entity->DataEntity->ExcuteAttributes(std::string_view(text));
        return entity;
    }

    // The record is taken by value, so whatever the command writes into it stays in this copy.
    // Tests that need to read the outcome from the record call GetHurt with their own.
    static void Hit(const Ref<CEntityBase>& victim, CAttackData hs) {
        victim->ExeCmd(GameBattleActType::EBattle_Action_Hitted_Once, &hs);
    }
    // Amounts are signed changes to health, so damage is negative: Trap(-30) takes a fresh entity
    // from 100 to 70. A trap's record names no source.
    static CAttackData Trap(int64_t amount) {
        return {.attack_Before = amount, .sourcetype = EAttackSource::eTrap, .attackRatio = 1};
    }
    static CAttackData Body(const Ref<CEntityBase>& source, int64_t amount) {
        return {.source = source,
                .attack_Before = amount,
                .sourcetype = EAttackSource::eBody,
                .attackRatio = 1};
    }
    static int64_t HP(const Ref<CEntityBase>& entity) { return entity->DataEntity->CurrentHP; }

    /// The arguments of each raising of an event, in order.
    struct Recorder : Object {
        // Keeps a copy of the arguments, so that a test can read them after the event has been
        // raised.
        void On(const EventArgs& args) { calls.push_back(args); }
        std::vector<EventArgs> calls;
    };
};

// The two limits report differently. A heal of 50 at 90 stops at 100 but still reports 50, whereas
// damage of 50 at 30 stops at 0 and reports only the 30 that was there.
TEST_F(EntityHits, HpChangesAreCappedAndSayWhatTheyTook) {
    struct Case {
        int64_t start, change, expectedHP, expectedResult;
    };
    for (const Case& c : {Case{90, 50, 100, 50}, Case{30, -50, 0, -30}, Case{30, -10, 20, -10}}) {
        // Each case needs a new entity, because the second one ends in death.
        const Ref<CEntityBase> entity = Make();
        entity->DataEntity->CurrentHP = c.start;
        const Ptr<Recorder> changes = New<Recorder>();
        entity->AddEvent(EntityEvent::HPChange, {changes, &Recorder::On});
        EXPECT_EQ(entity->DataEntity->ChangeHP(nullptr, c.change), c.expectedResult);
        EXPECT_EQ(HP(entity), c.expectedHP);
        ASSERT_EQ(changes->calls.size(), 1u);
        // Argument 0 carries the health after the change, and argument 3 the same amount that
        // ChangeHP returned.
        EXPECT_EQ(changes->calls[0].Get<int64_t>(0), c.expectedHP);
        EXPECT_EQ(changes->calls[0].Get<int64_t>(3), c.expectedResult);
        EXPECT_EQ(entity->GetIsDead(), c.expectedHP == 0);
    }
}

// Once health is at 0, an ordinary heal of 40 is dropped. ChangeHPMust skips that refusal and
// brings the entity to 40.
TEST_F(EntityHits, TheDeadTakeNoChangeUnlessItMust) {
    const Ref<CEntityBase> entity = Make();
    entity->ChangeHP(nullptr, -kHealth);
    ASSERT_TRUE(entity->GetIsDead());
    entity->ChangeHP(nullptr, 40);
    EXPECT_EQ(HP(entity), 0);
    entity->ChangeHPMust(nullptr, 40);
    EXPECT_EQ(HP(entity), 40);
}

TEST_F(EntityHits, TheDebuggingSwitchKeepsMonstersWhole) {
    const Ref<CEntityBase> monster = Make();
    // Make sets no entity type, and such an entity counts as a monster for this switch. The flag
    // sits in shared module data, so it is put back before the second hit, which then takes 100 to
    // 70.
    GMToolProxy::GetModule().GetModuleData().mMonsterDamageReduct = true;
    Hit(monster, Trap(-30));
    EXPECT_EQ(HP(monster), kHealth);
    GMToolProxy::GetModule().GetModuleData().mMonsterDamageReduct = false;
    Hit(monster, Trap(-30));
    EXPECT_EQ(HP(monster), kHealth - 30);
}

TEST_F(EntityHits, EveryHitThatLandsTakesAtLeastOne) {
    // Both reductions are far larger than the hit of 10, so plain subtraction would turn damage
    // into a gain. The floor of one leaves 99.
    const Ref<CEntityBase> victim = Make({"BulletReduce + 500", "BodyHittedReduce + 500"});
    const Ref<CEntityBase> attacker = Make();
    Hit(victim, Body(attacker, -10));
    EXPECT_EQ(HP(victim), kHealth - 1);
    // A trap's own reduction cannot bring it below one either, before its percent applies.
    const Ref<CEntityBase> trapped = Make({"TrapHittedReduce + 10"});
    Hit(trapped, Trap(-3));
    EXPECT_EQ(HP(trapped), kHealth - 1);
}

TEST_F(EntityHits, ABlockHalvesTheHit) {
    // With the block rate raised by 100 percent the block does not hang on chance, so the result
    // can be compared exactly.
    const Ref<CEntityBase> victim = Make({"BlockRate% + 100"});
    const Ref<CEntityBase> attacker = Make({"HitRate% + 100"});
    CAttackData hs = Body(attacker, -40);
    // GetHurt fills in the caller's record: the type becomes Block and the real amount is half of
    // what was sent, -20 for -40.
    victim->DataEntity->GetHurt(hs);
    EXPECT_EQ(hs.type, EAttackType::Block);
    EXPECT_EQ(hs.attack_Real, -20);
}

// The shot is the shooter's no more once its body has gone, but it still lands, at its own
// strength.
TEST_F(EntityHits, AShotStillHurtsWhenItsShooterIsGone) {
    constexpr int kShot = 1010101;
    EditTables([](cfg::TAllGameCfg& tables) { tables.reptWeapon_weapon = {{.iWeaponID = kShot}}; });
    const Ref<CEntityBase> victim = Make();
    // No source is set, which is how a record looks when the shooter no longer exists. The full 30
    // must still come off, without any attacker attributes to read.
    CAttackData hs{.attack_Before = -30, .sourcetype = EAttackSource::eBullet, .attackRatio = 1};
    hs.bulletdata = New<CAttackBulletData>();
    hs.bulletdata->weaponCfg = CDTMgr::Instance().DT_Weapon_Weapon.GetItemByID(kShot);
    // Stops the test here if the added weapon row cannot be found, rather than sending a hit with
    // no weapon configuration.
    ASSERT_TRUE(hs.bulletdata->weaponCfg);
    Hit(victim, hs);
    EXPECT_EQ(HP(victim), kHealth - 30);
}

// The share is multiplied once for each bounce and not added up: with 30 percent lost each time,
// 100 becomes 70 after one bounce and 100 × 0.7 × 0.7 × 0.7 = 34.3 after three.
TEST_F(EntityHits, EachBounceOfABulletCompoundsItsShootersBonus) {
    const Ref<CEntityBase> victim = Make();
    const Ref<CEntityBase> attacker = Make();
    // Monsters lose a share on each bounce already; make it 30 %.
    CAttributeBase& set = *attacker->DataEntity->attribute;
    // Excute adds to the present value, so that value is subtracted first and the total ends at
    // -3000, whatever the starting share was. In this numeric form 3000 means 30 percent.
    set.Excute("BulletEjectCeof%", -3000 - set.BulletEjectCeofPercent.ValuePercent());
    struct Case {
        int bounces;
        float expected;
    };
    for (const Case& c : {Case{0, -100}, Case{1, -70}, Case{3, -34.3f}}) {
        CAttackData hs = Body(attacker, -100);
        hs.sourcetype = EAttackSource::eBullet;
        hs.bulletdata = New<CAttackBulletData>();
        hs.bulletdata->hasBullet = true;
        hs.bulletdata->affectByHero = true;
        hs.bulletdata->arrowEjectCnt = c.bounces;
        // The tolerance is there because the repeated multiplication is done in floating point.
        EXPECT_NEAR(victim->DataEntity->GetAttackToAdjust(hs, -100), c.expected, 1e-3f)
            << c.bounces;
    }
}

// One charge cancels one damaging hit, whatever its size. The heal comes first and must leave the
// charge unspent (50 to 60), the first trap uses it up without loss, and the second trap then
// takes 60 to 30.
TEST_F(EntityHits, AShieldChargeStopsAWholeHitButNotAHeal) {
    const Ref<CEntityBase> victim = Make();
    victim->DataEntity->CurrentHP = 50;
    victim->DataEntity->AddShieldCount(1);
    const Ptr<Recorder> hits = New<Recorder>();
    victim->AddEvent(EntityEvent::Hitted, {hits, &Recorder::On});
    Hit(victim, CBattleGame::GetRecoverStruct(10));
    EXPECT_EQ(HP(victim), 60);
    EXPECT_EQ(victim->DataEntity->Shield_CurrentCount, 1);
    Hit(victim, Trap(-30));
    EXPECT_EQ(HP(victim), 60);
    EXPECT_EQ(victim->DataEntity->Shield_CurrentCount, 0);
    // Neither the heal nor the stopped hit may raise Hitted on the victim.
    EXPECT_TRUE(hits->calls.empty());
    Hit(victim, Trap(-30));
    EXPECT_EQ(HP(victim), 30);
}

// Unlike a charge, a shield value takes only as much as it holds and lets the rest through: 50
// against 30 costs 20 health, leaving 80. With the shield at 0, the next 50 counts in full and
// leaves 30.
TEST_F(EntityHits, AShieldValueAbsorbsWhatItHolds) {
    const Ref<CEntityBase> victim = Make();
    victim->DataEntity->UpdateShieldValueChange(30);
    Hit(victim, Trap(-50));
    EXPECT_EQ(HP(victim), kHealth - 20);
    EXPECT_EQ(victim->DataEntity->Shield_CurrentHitValue, 0);
    // Puts the last hit back out of reach of the hit interval, so that the second hit is judged by
    // the empty shield alone.
    victim->LastHittedTime = -1;
    Hit(victim, Trap(-50));
    EXPECT_EQ(HP(victim), kHealth - 70);
}

TEST_F(EntityHits, TheHitIntervalIgnoresDamageButNotHeals) {
    const Ref<CEntityBase> victim = Make();
    // No frame runs between the hits below, so the second trap falls inside this interval and is
    // ignored. The heal is let through, giving 100, 90, 90 and then 95.
    victim->DataEntity->HittedInterval = 0.5f;
    Hit(victim, Trap(-10));
    Hit(victim, Trap(-10));
    EXPECT_EQ(HP(victim), kHealth - 10);
    Hit(victim, CBattleGame::GetRecoverStruct(5));
    EXPECT_EQ(HP(victim), kHealth - 5);
    // Within the interval a query for the hit's outcome answers eInvincible instead of a normal
    // hit.
    EXPECT_EQ(victim->GetHittedData(false, 0).type, EAttackedType::eInvincible);
}

TEST_F(EntityHits, GoodsOfOneHitLeaveTheAttackerExactlyAsItWas) {
    const Ref<CEntityBase> victim = Make();
    const Ref<CEntityBase> attacker = Make({"HitVampire% + 10"});
    // This is a reference to the live attributes, so the checks in the loop see any change that a
    // hit leaves behind.
    const CAttributeBase& set = *attacker->DataEntity->attribute;
    const int64_t lifeSteal = set.HitVampireResult;
    const int64_t attack = set.AttackValue.Value();
    // Life steal has to start above zero, or its loss during a hit would go unnoticed.
    ASSERT_GT(lifeSteal, 0);
    // Repeating the hit exposes slow drift: if the bonus were not taken back, attack would have
    // grown by 50 after one hit and by 150 after three.
    for (int hit = 0; hit < 3; ++hit) {
        CAttackData hs = Body(attacker, -5);
        hs.bulletdata = New<CAttackBulletData>();
        hs.bulletdata->goodCfg = {CDT_Goods_Goods::GetGoodData("Attack + 50")};
        victim->DataEntity->GetHurt(hs);
        EXPECT_EQ(set.HitVampireResult, lifeSteal);
        EXPECT_EQ(set.HitVampire.ValueCount(), 0);
        EXPECT_EQ(set.AttackValue.Value(), attack);
    }
}

TEST_F(EntityHits, ABodyScaleThatIsTakenBackLeavesTheColliderAsItWas) {
    const Ref<CEntityBase> entity = Make();
    const float start = entity->GetCollidersSize();
    // Here 2000 means 20 percent. The size has to follow the summed scale, because multiplying
    // step by step would give 1.2 × 0.8 = 0.96 of the start instead of the start itself.
    entity->DataEntity->ExcuteAttributes("BodyScale%", 2000);
    EXPECT_FLOAT_EQ(entity->GetCollidersSize(), start * 1.2f);
    entity->DataEntity->ExcuteAttributes("BodyScale%", -2000);
    EXPECT_FLOAT_EQ(entity->GetCollidersSize(), start);
}

TEST_F(EntityHits, ADeathIsToldToVictimAndKillerInOrder) {
    const Ref<CEntityBase> victim = Make();
    const Ref<CEntityBase> killer = Make();
    // This recorder only serves as the object that the handlers are registered under. The lambdas
    // ignore the arguments and note which event was raised.
    const Ptr<Recorder> order = New<Recorder>();
    std::vector<std::string> seen;
    for (const std::string_view key : {EntityEvent::WillDead, EntityEvent::HPChange}) {
        victim->AddEvent(key, {order, [&seen, key](const EventArgs&) { seen.emplace_back(key); }});
    }
    for (const std::string_view key :
         {EntityEvent::MonsterDead, EntityEvent::Kill, EntityEvent::Hitted}) {
        killer->AddEvent(key, {order, [&seen, key](const EventArgs&) { seen.emplace_back(key); }});
    }
    // Damage of 500 against 100 health makes this single hit fatal.
    Hit(victim, Body(killer, -500));
    EXPECT_TRUE(victim->GetIsDead());
    // Event keys are text, so they can be compared as a list. There are five entries for five
    // subscriptions across the two entities, and a repeated or missing event fails the test just
    // as a wrong order does.
    EXPECT_EQ(seen, (std::vector<std::string>{"21", "20", "22", "18", "10"}));
}

// A Move event carrying false means standing still. The bonus must be granted once however often
// that is repeated, and be taken back on true. In this text form, 20 means 20 percent, which reads
// as 0.2.
TEST_F(EntityHits, StandingStillResistsUntilItMoves) {
    const Ref<CEntityBase> entity = Make({"StaticReduce% + 20"});
    const auto resist = [&] { return entity->DataEntity->attribute->Damage_Resistance.Value(); };
    const float before = resist();
    entity->DispatchEvent(EntityEvent::Move, {false});
    EXPECT_FLOAT_EQ(resist(), before + 0.2f);
    entity->DispatchEvent(EntityEvent::Move, {false});
    EXPECT_FLOAT_EQ(resist(), before + 0.2f);
    entity->DispatchEvent(EntityEvent::Move, {true});
    EXPECT_FLOAT_EQ(resist(), before);
}

// Each request is counted, so one caller cannot undo another's. Two calls to switch the collider
// off need two to switch it on again, and a trigger requested twice stays on until it is released
// twice.
TEST_F(EntityHits, CollidersAndTriggersAreCountedRequests) {
    const Ref<CEntityBase> entity = Make();
    entity->SetCollider(false);
    entity->SetCollider(false);
    entity->SetCollider(true);
    EXPECT_FALSE(entity->GetColliderEnable());
    entity->SetCollider(true);
    EXPECT_TRUE(entity->GetColliderEnable());

    entity->SetTrigger(true);
    entity->SetTrigger(true);
    entity->SetTrigger(false);
    EXPECT_TRUE(entity->GetColliderTrigger());
    entity->SetTrigger(false);
    EXPECT_FALSE(entity->GetColliderTrigger());
}

TEST_F(EntityHits, PassingOverObstaclesOnceStaysOn) {
    const Ref<CEntityBase> entity = Make();
    // Make adds no child nodes, so this one comes from the entity's own set-up.
    const Ref<SceneObject> stones = GameUtility::FindDeepChild(entity->Node(), "Entity2Stone");
    ASSERT_TRUE(stones);
    const Ref<Collider> stone = stones->GetComponent<Collider>();
    EXPECT_TRUE(stone->Enabled());
    entity->SetObstacleCollider(false);
    // The first call, with false, is what makes the entity pass over obstacles. Asking for the
    // obstacle collider again does not reverse it, so the stone collider stays disabled.
    entity->SetObstacleCollider(true);
    EXPECT_TRUE(entity->GetFlying());
    EXPECT_TRUE(entity->IsFlyWater());
    EXPECT_FALSE(stone->Enabled());
}

TEST_F(EntityHits, AWalkerSlidesAlongAWallAndAKnockBackStopsAtIt) {
    const Ref<SceneObject> wall = SceneObject::Create("wall");
    wall->SetLayer(CLayerMgr::Stone);
    wall->SetPosition({1.2f, 0, 0});  // its face at x = 0.7
    wall->AddComponent<BoxCollider>()->SetSize({1, 2, 20});
    const Ref<CEntityBase> walker = Make();
    // With a radius of 0.5, a step of 0.5 towards the wall would reach x = 1, past the face at
    // 0.7. The x part is dropped and the z part kept. The next step runs parallel to the wall and
    // is untouched.
    EXPECT_NEAR((walker->GetMoveDistance({0.5f, 0, 0.5f}) - Vec3{0, 0, 0.5f}).Length(), 0, 1e-4f);
    EXPECT_NEAR((walker->GetMoveDistance({0, 0, -0.5f}) - Vec3{0, 0, -0.5f}).Length(), 0, 1e-4f);
    // The state selects the other rule: a knock-back is shortened to the point of contact instead
    // of being turned along the wall, so 2 becomes about 0.32.
    walker->EntityState = EEntityState::Hitted;
    const Vec3 cut = walker->GetMoveDistance({2, 0, 0});
    // Its probe, 0.12 thinner than the capsule of 0.5, meets the face.
    EXPECT_NEAR(cut.x, 0.7f - 0.38f, 0.01f);
    EXPECT_NEAR(cut.z, 0, 1e-4f);
}

TEST_F(EntityHits, SuperArmourRefusesAKnockBack) {
    const Ref<CEntityBase> monster = Make();
    // The angle is a heading, with 0 along +z and 90 along +x, and the ratio is the length. This
    // hit therefore gives (2, 0, 0) when accepted, and leaves the direction at zero when refused.
    CAttackedData hit{.backtatio = 2, .angle = 90};
    monster->SetSuperArmor(true);
    EXPECT_FALSE(monster->SetHitted(hit));
    EXPECT_EQ(monster->Vec_Hitted_Dir, Vec3{});
    monster->SetSuperArmor(false);
    EXPECT_TRUE(monster->SetHitted(hit));
    EXPECT_NEAR((monster->Vec_Hitted_Dir - Vec3{2, 0, 0}).Length(), 0, 1e-4f);
}

// The count runs 1, 2, 1, 0 and then stays at 0. Were it to fall to -1, the next stun would only
// bring it back to 0 and be lost.
TEST_F(EntityHits, StunsAreCountedAndNeverGoBelowNothing) {
    const Ref<CEntityBase> entity = Make();
    const Ptr<Recorder> stuns = New<Recorder>();
    entity->AddEvent(EntityEvent::BeDizzy, {stuns, &Recorder::On});
    std::vector<bool> told;
    entity->Action_OnBeDizzy += {stuns, [&](bool on) { told.push_back(on); }};
    CEntityData& data = *entity->DataEntity;
    data.UpdateDizzy(1);
    data.UpdateDizzy(1);
    data.UpdateDizzy(-1);
    EXPECT_TRUE(data.IsDizzy());
    data.UpdateDizzy(-1);
    data.UpdateDizzy(-1);
    EXPECT_EQ(data.DizzyCount, 0);
    // Only the steps from 0 to 1 and from 1 to 0 are announced, so five updates give two events,
    // and the action is told the same two.
    ASSERT_EQ(stuns->calls.size(), 2u);
    EXPECT_TRUE(stuns->calls[0].Get<bool>(0));
    EXPECT_FALSE(stuns->calls[1].Get<bool>(0));
    EXPECT_EQ(told, (std::vector{true, false}));
}

TEST_F(EntityHits, ControllersSeeCommandsInOrderAndTheLastOfAKindGoesFirst) {
    // Both logs write their id to the same vector, so its contents show which controllers saw the
    // command and in what order.
    struct Log : CAttackedBase {
        explicit Log(std::vector<int>& seen, int id) : seen(seen), id(id) {}
        void ExeCmd(GameBattleActType, const CommandData&) override { seen.push_back(id); }
        std::vector<int>& seen;
        int id;
    };
    const Ref<CEntityBase> entity = Make();
    std::vector<int> seen;
    entity->AddController(New<Log>(seen, 1));
    entity->AddController(New<Log>(seen, 2));
    entity->ExeCmd(GameBattleActType::EBattle_Action_Dead, GameBattleTransle::DeadStruct{});
    EXPECT_EQ(seen, (std::vector{1, 2}));
    // Removal goes by type and takes away one controller, the one added last. Controller 1 stays
    // and still receives commands.
    entity->RemoveController<Log>();
    seen.clear();
    entity->ExeCmd(GameBattleActType::EBattle_Action_Dead, GameBattleTransle::DeadStruct{});
    EXPECT_EQ(seen, (std::vector{1}));
}

TEST_F(EntityHits, WithoutAHitAnimationTheFlashEndsAtOnce) {
    // The two runs differ only in whether the node has a CAttackedAnimate. Without it the flash is
    // over after one frame; with it the flash is still running.
    for (const bool animated : {false, true}) {
        const Ref<CEntityBase> entity = Make({}, animated);
        const Ref<SceneObject> model = SceneObject::Create("model", entity->Node());
        const Ref<ModelMask> body = model->AddComponent<ModelMask>();
        body->Body = SceneObject::Create("body", model);
        entity->BodyObj = body;
        body->SetEntity(entity);
        body->Hitted();
        RunFrames(1);
        EXPECT_EQ(body->IsFlashing(), animated);
        entity->OnHittedAnimationEnd();  // and the squash is skipped without a word
    }
}

TEST_F(EntityHits, AFlashOverIceEndsInIceAndTheBodysOwnLookComesBackAfter) {
    const Ref<CEntityBase> entity = Make({}, true);
    const Ref<SceneObject> model = SceneObject::Create("model", entity->Node());
    const Ref<ModelMask> body = model->AddComponent<ModelMask>();
    body->Body = SceneObject::Create("body", model);
    const Ref<MeshRenderer> renderer = body->Body->AddComponent<MeshRenderer>();
    const Ptr<Material> own = New<Material>("Toon");
    own->SetColor("_OutLineColor", {0.2f, 0.3f, 0.4f, 1});
    own->SetFloat("_Factor", 0.05f);
    renderer->SetSharedMaterial(own);
    entity->BodyObj = body;
    body->SetEntity(entity);
    // Read from the renderer after SetEntity, so that the checks below follow the material the
    // renderer really holds by then.
    const Ptr<Material> look = renderer->SharedMaterial();
    const Ptr<Shader> outline = look->GetShader();

    // Ice is added before the hit, so the white rim of the flash has to cover the ice colour and
    // then give way to it again.
    body->AddElement(GameBattleElementEnum::eIce);
    body->Hitted();
    EXPECT_EQ(look->GetColor("_RimColor"), (Color{1, 1, 1, 1}));
    // Longer than the flash, which is over at 0.3 seconds by default.
    RunSeconds(0.4f);
    ASSERT_FALSE(body->IsFlashing());
    EXPECT_EQ(look->GetColor("_RimColor"), (Color{0, 181 / 255.0f, 1, 1}));
    EXPECT_NE(look->GetShader(), outline);

    // Changes the value while the body is iced. Removing the ice must bring back the 0.05 the body
    // started with, and not keep whatever the material holds at that moment.
    look->SetFloat("_Factor", 0.5f);
    body->RemoveElement(GameBattleElementEnum::eIce);
    EXPECT_EQ(renderer->SharedMaterial()->GetShader(), outline);
    EXPECT_FLOAT_EQ(look->GetFloat("_Factor"), 0.05f);
    EXPECT_EQ(look->GetColor("_OutLineColor"), (Color{0.2f, 0.3f, 0.4f, 1}));
}

// Time is counted from the hit, and nothing is tuned here, so the defaults apply. The whiteness is
// 1 before the hit and 0 past the end, and the end itself is included: 0.3 already counts as over.
TEST_F(EntityHits, TheFlashIsFullBeforeItsHitAndOverAfterItsLength) {
    const Ref<CAttackedAnimate> tuning =
        SceneObject::Create("entity")->AddComponent<CAttackedAnimate>();
    EXPECT_EQ(tuning->GetHittedWhiteByTime(-0.1f), 1);
    EXPECT_EQ(tuning->GetHittedWhiteByTime(0.31f), 0);
    EXPECT_FALSE(tuning->IsHittedWhiteEnd(0.29f));
    EXPECT_TRUE(tuning->IsHittedWhiteEnd(0.3f));
}

TEST_F(EntityHits, EveryHitAnimationHasItsState) {
    using Animate = CAttackedAnimate;
    const Ptr<AnimatorGraph> jelly =
        ResourceManager::Load<AnimatorGraph>("Resource/animator/Jelly.controller");
    const Ptr<AnimatorGraph> shake =
        ResourceManager::Load<AnimatorGraph>("Resource/animator/PosAni.controller");
    ASSERT_TRUE(jelly && shake);
    // Walks the names of the enum, so a value added there without a matching state in the
    // controller fails here. The exception is eNone, which stands for the resting state "Normal".
    for (const char* state : EnumNames(Animate::EHittedScaleAnimation{})) {
        EXPECT_TRUE(jelly->States().Find(state == std::string("eNone") ? "Normal" : state));
    }
    EXPECT_TRUE(shake->States().Find("pos_likestone"));
    EXPECT_EQ(jelly->Next("jelly_likebat"), "Normal");
}

// A drag pulls at ten times the character's knock-back ratio, scaled by the mark; a ratio that
// does not read as a number pulls at nothing instead of failing the drag.
TEST_F(EntityHits, ADragPullsByTheBackRatioAndEndsWithinASecond) {
    for (const auto& [ratio, pull] : {std::pair{"0.5", 10.0f}, {"", 0.0f}, {"strong", 0.0f}}) {
        SCOPED_TRACE(ratio);
        // The ratio is changed before Make, so that the entity is set up with it. front() is the
        // fixture's only character row.
        EditTables([ratio](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char.front().sBackRatio = ratio;
        });
        const Ref<CEntityBase> entity = Make();
        // For a ratio of 0.5 and a scale of 2 the pull is 0.5 × 10 × 2 = 10. The length of the
        // vector does not count: 20 along z gives a direction of 1. A pull of 0 still counts as
        // being dragged.
        entity->StartBeDrag({0, 0, 20}, 2);
        EXPECT_TRUE(entity->BeingDrag());
        EXPECT_FLOAT_EQ(entity->Hitted_Dis, pull);
        // Had this been accepted, the first ratio would give 20 and the direction would turn to
        // -z.
        entity->StartBeDrag({0, 0, -20}, 4);  // ignored while the first runs
        EXPECT_FLOAT_EQ(entity->Hitted_Dis, pull);
        EXPECT_EQ(entity->GetDraggingDir(), (Vec3{0, 0, 1}));
        RunSeconds(1.2f);
        EXPECT_FALSE(entity->BeingDrag());
    }
}

TEST_F(EntityHits, ADecoyFadesBeforeItsBodyGoes) {
    const Ref<CEntityBase> decoy = Make();
    decoy->ForceHatredFlag = true;
    const Ref<SceneObject> node = decoy->Node();
    decoy->Dispose();
    // Dispose does not destroy a decoy's node at once but leaves a running fade on it. The node is
    // still there after 0.3 seconds and gone after 0.6.
    const Ref<RenderFadeMask> fade = node->GetComponent<RenderFadeMask>();
    ASSERT_TRUE(fade);
    EXPECT_TRUE(fade->Fading());
    RunSeconds(0.3f);
    EXPECT_TRUE(node);
    RunSeconds(0.3f);
    EXPECT_FALSE(node);
    EXPECT_FALSE(decoy->ForceHatredFlag);
}

TEST_F(EntityHits, AFrontShieldStopsOnlyWhatComesFromAhead) {
    // Makes DefendFront callable from the test. Make builds a plain CEntityBase, so this type has
    // to be set up by hand.
    struct Shielded : CEntityBase {
        using CEntityBase::DefendFront;
    };
    const Ref<Shielded> entity = SceneObject::Create("shielded")->AddComponent<Shielded>();
    entity->Initialize(kSoldier);
    entity->SetEulerAngles({0, 90, 0});  // facing +x
    struct Case {
        float flight;
        bool defended;
    };
    // Flight is the heading the attack travels along, so facing 90 is met head-on by 270. A flight
    // of 200 is 70 degrees off that and is stopped, while 170 and 10 are each 100 off and get
    // through. A stopped hit also switches off the hit reaction in the data.
    for (const Case& c :
         {Case{270, true}, Case{200, true}, Case{90, false}, Case{170, false}, Case{10, false}}) {
        CAttackedData data;
        EXPECT_EQ(entity->DefendFront(data, c.flight), c.defended) << c.flight;
        EXPECT_EQ(data.GetPlayHitted(), !c.defended) << c.flight;
    }
}

TEST(EntityIds, ElitesAreTheTwoHundredsOfAMonsterId) {
    struct Case {
        int id;
        bool elite;
    };
    // An elite id has six digits with a 2 in the hundreds place: 101250 qualifies and 101350 does
    // not. The ids 1000250 and 99250 have the right hundreds digit but the wrong length.
    for (const Case& c : {Case{101250, true}, Case{101350, false}, Case{100200, true},
                          Case{1000250, false}, Case{99250, false}}) {
        EXPECT_EQ(CEntityBase::IsEliteByCharID(c.id), c.elite) << c.id;
    }
}

}  // namespace
