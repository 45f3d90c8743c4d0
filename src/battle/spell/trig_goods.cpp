/*
 * Runs the objects that skills place in the battle: triggers that hit an enemy on contact, and
 * areas that keep sending debuffs to those inside. Add enters an object in a table kept per boot
 * and initialises its triggers; a collider that enters then passes the EnemyBody filter and
 * reaches the kind's TriggerEnter, which sends the hit or buff through CBattleGame. A room change
 * either pools a placed object or blinks it. Areas stay outside that table:
 * CPassiveCtrlMoveEntScale drops them as its entity travels, and each one pools itself when its
 * time is up.
 */
#include "battle/spell/trig_goods.h"

#include <algorithm>
#include <cmath>

#include "base/boot.h"
#include "base/parse.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/spell/spell.h"
#include "battle/weapon/weapon_base.h"
#include "config/cdt_mgr.h"
#include "config/schema/skill.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/loop/time.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(CPassiveSpellTrigGoodAttr);
REGISTER_COMPONENT(CJmpSpell);
REGISTER_COMPONENT(CPassiveCtrlSphereHitBody);
REGISTER_COMPONENT(CPassiveCtrlSpellHit);
REGISTER_COMPONENT(CPassiveCtrlTrigHitSkill1);
REGISTER_COMPONENT(CPassiveCtrlTrigGoodBase);
REGISTER_COMPONENT(CPassiveCtrlTrigEntScale);

namespace {

/// The second and third kinds hit as the first; only their assets differ.
class CPassiveCtrlTrigHitSkill2 final : public CPassiveCtrlTrigHitSkill1 {};
class CPassiveCtrlTrigHitSkill3 final : public CPassiveCtrlTrigHitSkill1 {};
REGISTER_COMPONENT(CPassiveCtrlTrigHitSkill2);
REGISTER_COMPONENT(CPassiveCtrlTrigHitSkill3);
REGISTER_COMPONENT(CPassiveCtrlTrigHitSkill4);

constexpr float kFallbackWeaponAttack = 20;  // an owner without a weapon
constexpr float kRoomBlink = 0.2f;           // seconds off at a room change

struct PlacedObjects {
    std::vector<CPassiveSpellTrigGoodAttr::EffectClass> records;
};

std::vector<CPassiveSpellTrigGoodAttr::EffectClass>& PlacedTable() {
    return PerBoot<PlacedObjects>().records;
}

// The pointer leads into the table's vector, so it holds only until the next insertion or removal.
// Null means that the object is not placed.
CPassiveSpellTrigGoodAttr::EffectClass* Find(const Ref<SceneObject>& o) {
    auto& table = PlacedTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const auto& record) { return record.o == o; });
    return found == table.end() ? nullptr : &*found;
}

/// The entity whose body the collider is, when it is not on the owner's side.
Ref<CEntityBase> EnemyBody(const Ref<CEntityBase>& owner, const Ref<Collider>& other) {
    // The layer is tested first, so other colliders never cost an entity lookup. A null result
    // tells the caller to ignore the contact.
    if (!other || other->Node()->Layer() != CLayerMgr::Player) return nullptr;
    const Ref<CEntityBase> entity = CEntityManager::GetEntityByChild(other->Node());
    if (!entity || CBattleGame::IsSameTeam(owner, entity)) return nullptr;
    return entity;
}

// Gives 0 without an owner or its data, so the hits computed from it become 0 too. Code inside the
// trigger class has to write ::Attack, because the member of the same name hides this one.
int64_t Attack(const Ref<CEntityBase>& owner, int64_t weaponAttack) {
    return owner && owner->DataEntity ? owner->DataEntity->GetAttack(weaponAttack) : 0;
}

int64_t AttackBase(const Ref<CEntityBase>& owner) {
    return owner && owner->DataEntity ? owner->DataEntity->GetAttackBase() : 0;
}

/// Cut toward zero, as a hit's amount.
int64_t TowardZero(double amount) {
    // Callers negate after the cut: 12.9 becomes 12 and is sent as -12, where rounding -12.9 down
    // would give -13.
    return static_cast<int64_t>(amount);
}

}  // namespace

// ---- The table -----------------------------------------------------------------------------

std::vector<Ref<CPassiveSpellTrigGoodAttr>> CPassiveSpellTrigGoodAttr::Add(
    const Ref<CEntityBase>& entity, const Ref<SceneObject>& o, bool bGotoRoomDispose,
    const std::vector<float>& args) {
    // An object is recorded at most once. Placing it again returns an empty list and leaves its
    // triggers with their first owner and arguments.
    if (!o || Find(o)) return {};
    EffectClass record{
        .o = o,
        .list = o->GetComponentsInChildren<CPassiveSpellTrigGoodAttr>(Search::IncludeInactive),
        .bGotoRoomDispose = bGotoRoomDispose};
    // The record is still a local copy while Init runs, so a kind that places another object in
    // OnInit cannot invalidate it.
    for (const Ref<CPassiveSpellTrigGoodAttr>& trigger : record.list) trigger->Init(entity, args);
    PlacedTable().push_back(record);
    return record.list;
}

bool CPassiveSpellTrigGoodAttr::Remove(const Ref<SceneObject>& o) {
    EffectClass* record = o ? Find(o) : nullptr;
    if (!record) return false;
    // The record goes too: the pool hands the object out again, and a record left behind would
    // refuse its next placing and pool it from under its next user at a room change.
    const EffectClass removed = std::move(*record);
    // The record was moved out first because `record` points into this table. Disposal follows the
    // erase, so a trigger that places or removes objects while it is disposed does not disturb
    // this step. The object itself is not pooled here; that is left to the caller.
    auto& table = PlacedTable();
    table.erase(table.begin() + (record - table.data()));
    for (const Ref<CPassiveSpellTrigGoodAttr>& trigger : removed.list)
        if (trigger) trigger->Dispose();
    return true;
}

void CPassiveSpellTrigGoodAttr::InitData() {
    // Only the records are dropped; the objects are neither disposed nor pooled.
    PlacedTable().clear();
}

void CPassiveSpellTrigGoodAttr::DisposeData() {
    // The table is emptied before the first object returns to the pool, so no pooled object is
    // still on record.
    const auto records = std::exchange(PlacedTable(), {});
    for (const EffectClass& record : records)
        if (record.o) CGameMgr::EffectCache(record.o);
}

void CPassiveSpellTrigGoodAttr::OnGotoNextRoom(const CRoomInfo& room) {
    // Objects to drop are collected first, because Remove erases from the table and would
    // invalidate the loop over it.
    std::vector<Ref<SceneObject>> leaving;
    for (const EffectClass& record : PlacedTable()) {
        if (record.bGotoRoomDispose) {
            leaving.push_back(record.o);
        } else {
            for (const Ref<CPassiveSpellTrigGoodAttr>& trigger : record.list)
                if (trigger) trigger->OntoNextRoom(room);
        }
    }
    for (const Ref<SceneObject>& o : leaving) {
        // Remove comes before pooling, so the triggers are disposed while the object is still out
        // of the pool.
        Remove(o);
        if (o) CGameMgr::EffectCache(o);
    }
}

// ---- A trigger -----------------------------------------------------------------------------

void CPassiveSpellTrigGoodAttr::Init(const Ref<CEntityBase>& entity,
                                     const std::vector<float>& arguments) {
    m_Entity = entity;
    args = arguments;
    particles = Node()->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
    meshes = Node()->GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive);
    for (const Ref<MeshRenderer>& mesh : meshes) mesh->SetSortingLayer("Hit");
    // The hook runs last, so a kind finds its owner, arguments, particles and meshes already set.
    OnInit();
}

void CPassiveSpellTrigGoodAttr::Dispose() {
    // A pending blink must end here; otherwise its callback could switch the object on again after
    // it went back to the pool.
    KillSequence();
    OnDispose();
}

void CPassiveSpellTrigGoodAttr::KillSequence() {
    seq.Kill();
    seq = {};
}

void CPassiveSpellTrigGoodAttr::OntoNextRoom(const CRoomInfo&) {
    // A second room change within the 0.2 seconds restarts the wait, so the callback of the first
    // cannot show the object early.
    seq.Kill();
    Node()->SetActive(false);
    // The callback holds the node and tests it, since the object may be gone when the interval
    // ends.
    const Ref<SceneObject> node = Node();
    seq = tween::Sequence().Interval(kRoomBlink).Call({this, [node] {
                                                           if (node) node->SetActive(true);
                                                       }});
    for (const Ref<ParticleSystem>& particle : particles)
        if (particle) particle->Clear();
}

void CPassiveSpellTrigGoodAttr::Attack(const Ref<CEntityBase>& entity, float hitratio) {
    const Ptr<WpObj_Base> weapon = m_Entity ? m_Entity->WeaponObj : nullptr;
    const auto& row = weapon ? weapon->DataMgr().WeapCfg : Row<cfg::TWeapon_weapon>{};
    // A missing weapon and a missing weapon row both fall back to 20.
    const int64_t weaponAttack = row ? row->iAttack : static_cast<int64_t>(kFallbackWeaponAttack);
    const int64_t value = ::Attack(m_Entity, weaponAttack);
    // Damage is sent as a negative amount: an attack of 150 at a ratio of 0.5 goes out as -75.
    CBattleGame::SendHit_Skill(entity, -TowardZero(static_cast<double>(value) * hitratio));
}

void CPassiveSpellTrigGoodAttr::AttackByArg(const Ref<CEntityBase>& entity) {
    // Without arguments the hit uses the full attack.
    Attack(entity, args.empty() ? 1 : args[0]);
}

void CPassiveSpellTrigGoodAttr::OnTriggerEnter(const Ref<Collider>& other) {
    // Kinds are called from here only with an existing entity that is not on the owner's side, so
    // most of them use it without a test.
    if (const Ref<CEntityBase> entity = EnemyBody(m_Entity, other)) TriggerEnter(entity);
}

// ---- Its kinds -----------------------------------------------------------------------------

void CJmpSpell::OnEnabled() {
    mAliveTime = 0;  // a pooled impact opens again for its full time
    if (const Ref<SphereCollider> sphere = Node()->GetComponent<SphereCollider>())
        sphere->SetEnabled(true);
}

void CJmpSpell::OnFrame() {
    mAliveTime += CGameUpdater::DeltaTime();
    // Past kOpenTime only the collider is switched off, so the impact stops hitting while its
    // object stays. OnEnabled opens it again.
    if (mAliveTime <= kOpenTime) return;
    if (const Ref<SphereCollider> sphere = Node()->GetComponent<SphereCollider>())
        sphere->SetEnabled(false);
}

void CJmpSpell::TriggerEnter(const Ref<CEntityBase>& entity) {
    // The weapon part is a fixed 20 here, whatever weapon the owner holds. With Arg(0) at 1.5 and
    // an attack of 25, 37.5 is cut to 37 and sent as -37. The result has to fit 32 bits.
    const auto damage = static_cast<int32_t>(Arg(0) * static_cast<float>(::Attack(m_Entity, 20)));
    CBattleGame::SendHit_Body(entity, m_Entity, -damage, kHitSound);
}

void CPassiveCtrlSphereHitBody::TriggerEnter(const Ref<CEntityBase>& entity) {
    const auto damage = static_cast<int32_t>(Arg(0) * static_cast<float>(::Attack(m_Entity, 20)));
    CBattleGame::SendHit_Body(entity, m_Entity, -damage, CJmpSpell::kHitSound);
}

void CPassiveCtrlSpellHit::TriggerEnter(const Ref<CEntityBase>& entity) {
    // Rounds up where the other kinds cut: 0.25 of a base attack of 10 is 2.5 and hits for 3, so
    // any positive fraction costs at least 1.
    const double amount = std::ceil(Arg(0) * static_cast<double>(AttackBase(m_Entity)));
    CBattleGame::SendHit_Skill(entity, -static_cast<int64_t>(amount));
}

void CPassiveCtrlTrigHitSkill1::TriggerEnter(const Ref<CEntityBase>& entity) {
    if (!m_Entity || !m_Entity->DataEntity || !entity) return;
    // The weapon part is 0, so the weapon's own attack value does not enter this hit.
    CBattleGame::SendHit_Skill(entity,
                               -TowardZero(Arg(0) * static_cast<double>(::Attack(m_Entity, 0))));
    // The buff id travels in the float arguments, which hold whole numbers exactly only up to
    // 16,777,216.
    CBattleGame::SendBuff(entity, m_Entity, static_cast<int>(Arg(1)));
    entity->PlayHittedSound();
}

void CPassiveCtrlTrigHitSkill4::TriggerEnter(const Ref<CEntityBase>& entity) {
    // The buff goes out before the hit, the reverse of CPassiveCtrlTrigHitSkill1, and carries the
    // damage ratio as its own argument.
    CBattleGame::SendBuff(entity, m_Entity, static_cast<int>(Arg(1)), {Arg(0)});
    CBattleGame::SendHit_Skill(entity,
                               -TowardZero(Arg(0) * static_cast<double>(AttackBase(m_Entity))));
}

// ---- Skill areas ---------------------------------------------------------------------------

void CPassiveCtrlTrigGoodBase::Init(const Ref<CEntityBase>& entity,
                                    const Ref<CPassiveSpell>& alone) {
    m_Entity = entity;
    mSkillAlone = alone;
    debuffs = alone && alone->Dat() ? CDTMgr::SpliteStrToInt(alone->Dat()->sDebuffs, '|')
                                    : std::vector<int>{};
    const std::vector<std::string> skillArgs =
        alone && alone->SkDat() ? CDTMgr::SpliteStrToString(alone->SkDat()->sArgs, '|')
                                : std::vector<std::string>{};
    // The second skill argument is the lifetime and the first is the spacing read by
    // CPassiveCtrlMoveEntScale: "3|5" drops an area every 3 units of travel, and each lasts 5 on
    // the TimeAlive clock. Without a second argument the area ends at its first update after the
    // clock has moved.
    time = skillArgs.size() > 1 ? parse::Float(skillArgs[1]) : 0;
    starttime = CGameUpdater::TimeAlive();
    // A pooled area may still list the entities of its previous use.
    mList.clear();
    OnInit();
}

// Does not raise OnGoodDispose; only expiry in OnFrameUpdate does. RemoveGoods relies on this,
// since the callback would erase from the list it is walking.
void CPassiveCtrlTrigGoodBase::Dispose() {
    CGameMgr::EffectCache(Node());
}

void CPassiveCtrlTrigGoodBase::OnFrame() {
    // It waits out a pause with the rest of the battle.
    if (CGameMgr::Paused() || Time::Scale() == 0) return;
    OnFrameUpdate();
}

// The debuffs are sent over a copy of mList, so an entity that enters or leaves as a result cannot
// invalidate the loop.
void CPassiveCtrlTrigGoodBase::OnFrameUpdate() {
    if (CGameUpdater::TimeAlive() - starttime > time) {
        Dispose();
        if (OnGoodDispose) OnGoodDispose(Ref<CPassiveCtrlTrigGoodBase>(this));
    }
    // Still in this frame; the buffs keep each one once, so standing inside keeps them renewed.
    for (const Ref<CEntityBase>& entity : std::vector(mList))
        for (const int id : debuffs) CBattleGame::SendBuff(entity, m_Entity, id);
}

void CPassiveCtrlTrigGoodBase::OnTriggerEnter(const Ref<Collider>& other) {
    const Ref<CEntityBase> entity = EnemyBody(m_Entity, other);
    // One entry is made per collider. An entity with two body colliders inside is listed twice and
    // stays listed until both have left.
    if (entity && CanHitEntity(entity)) mList.push_back(entity);
}

// The side is not tested on the way out, so an entity that changed teams inside the area is still
// removed. One that was never listed is simply not found.
void CPassiveCtrlTrigGoodBase::OnTriggerExit(const Ref<Collider>& other) {
    if (!other || other->Node()->Layer() != CLayerMgr::Player) return;
    const Ref<CEntityBase> entity = CEntityManager::GetEntityByChild(other->Node());
    if (const auto found = std::find(mList.begin(), mList.end(), entity); found != mList.end())
        mList.erase(found);
}

void CPassiveCtrlTrigEntScale::OnEntityScaled() {
    if (!m_Entity || !m_Entity->BodyObj) return;
    const float scale = m_Entity->BodyObj->GetBodyScale();
    for (const Ref<CapsuleCollider>& capsule : Node()->GetComponents<CapsuleCollider>())
        capsule->SetRadius(capsule->Radius() * scale);
    for (const Ref<SphereCollider>& sphere : Node()->GetComponents<SphereCollider>())
        sphere->SetRadius(sphere->Radius() * scale);
}

// ---- Areas along a path --------------------------------------------------------------------

void CPassiveCtrlMoveEntScale::Init(const Ref<CEntityBase>& entity,
                                    const Ref<CPassiveSpell>& alone) {
    m_Entity = entity;
    mPassiveSpell = alone;
    const std::vector<std::string> skillArgs =
        alone && alone->SkDat() ? CDTMgr::SpliteStrToString(alone->SkDat()->sArgs, '|')
                                : std::vector<std::string>{};
    // With no first argument the spacing is 0, and every PosBy event then creates an area.
    createdis = skillArgs.empty() ? 0 : parse::Float(skillArgs[0]);
    if (m_Entity)
        m_Entity->AddEvent(EntityEvent::PosBy, {this, &CPassiveCtrlMoveEntScale::OnPositionBy});
}

void CPassiveCtrlMoveEntScale::Dispose() {
    // Only the event hook is undone, with the same object and method that Init registered. Areas
    // already dropped live on until they expire or RemoveGoods takes them.
    if (m_Entity)
        m_Entity->RemoveEvent(EntityEvent::PosBy, {this, &CPassiveCtrlMoveEntScale::OnPositionBy});
}

void CPassiveCtrlMoveEntScale::RemoveGoods() {
    for (auto area = mList.rbegin(); area != mList.rend(); ++area)
        if (*area) (*area)->Dispose();
    if (good) CGameMgr::EffectCache(good);
    good = nullptr;
    mList.clear();
}

void CPassiveCtrlMoveEntScale::OnEntityScaled() {
    for (const Ref<CPassiveCtrlTrigGoodBase>& area : mList)
        if (area) area->OnEntityScaled();
}

void CPassiveCtrlMoveEntScale::OnPositionBy(const EventArgs& args) {
    if (args.Count() < 1) return;
    // Adds up the length of each movement. With a spacing of 3, two steps of 2 make 4, which drops
    // an area and carries 1 over; the next step of 2 reaches 3 and drops another. After one step
    // of 10 the remaining 7 is used up by the following events, one area each.
    currentdis += args.Get<Vec3>(0).Length();
    if (currentdis < createdis) return;
    currentdis -= createdis;  // once, however long the step
    CreateOne();
}

void CPassiveCtrlMoveEntScale::CreateOne() {
    if (!m_Entity || !mPassiveSpell || !mPassiveSpell->Dat()) return;
    const Ref<SceneObject> object =
        CGameMgr::EffectGet(Format("Assets/DynamicAssets/Resource/CreateSkill/CreateSkill_{0}.tpl",
                                   mPassiveSpell->Dat()->iSkillID));
    if (!object) return;
    object->SetParent(CGameMgr::ObjNode().m_PoolParent());
    const Ref<CPassiveCtrlTrigEntScale> area = object->GetComponent<CPassiveCtrlTrigEntScale>();
    // Owner, debuffs and start time are set before the object is moved to the entity, so the area
    // is ready when it arrives there.
    if (area) area->Init(m_Entity, mPassiveSpell);
    object->SetPosition(m_Entity->Position());
    // An entity without a body counts as unscaled.
    const float scale = m_Entity->BodyObj ? m_Entity->BodyObj->GetBodyScale() : 1;
    object->SetLocalScale(object->LocalScale() * scale);
    if (area) {
        mList.push_back(area);
        area->OnGoodDispose = {this, &CPassiveCtrlMoveEntScale::OnAreaDisposed};
    }
    good = object;
}

// Reached when an area expires by itself. Dropping it from mList keeps RemoveGoods from disposing
// an area that is already back in the pool and may have a new user.
void CPassiveCtrlMoveEntScale::OnAreaDisposed(const Ref<CPassiveCtrlTrigGoodBase>& area) {
    if (const auto found = std::find(mList.begin(), mList.end(), area); found != mList.end())
        mList.erase(found);
}
