/*
 * Runs the chief's fight: single throws, a run of hurried throws, a call of homies and a guarded
 * walk. The skill builders assemble the nodes, whose steps then share two pieces of state, the
 * hurried flag and the list of homies. In a call the order matters: the homies are spawned, Gather
 * lists them, each Volley arms and fires that list, and Dismiss kills whoever still stands and
 * empties it. The boss's death brings down the called homies by a scan of its own.
 */
#include "battle/ai_trees/tree_105409.h"

#include <cstdint>
#include <limits>

#include "base/log.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/all_game_cfg.h"

using namespace AIBehaviorUtility;

namespace {

// The most negative 64-bit value. It has no positive counterpart, so negating it would overflow.
constexpr int64_t kDeathBlow = std::numeric_limits<int64_t>::min();

const bool registered = AITreeRegistry::Add<AIBehaviorTree_105409>(105409);

}  // namespace

void AIBehaviorTree_105409::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Random({{2, GetSkillJavelin()},
                   {3, GetSkillJavelins()},
                   {2, GetSkillCall()},
                   {1, Guarded({HasTarget()}, GetMove1018(Entity, 1200, 2200))}});

    // The corners are filled in after root is built, which works because HomieRow reads them only
    // when a call runs. Padding counts in cells: at the default of 1, a map 20 cells wide takes
    // columns 1 and 19.
    const CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    const int top = static_cast<int>(_paddingRect2Call.x);
    const int bottom = map.MapHeight() - static_cast<int>(_paddingRect2Call.y);
    const int left = static_cast<int>(_paddingRect2Call.z);
    const int right = map.MapWitdh() - static_cast<int>(_paddingRect2Call.w);
    _posi2CallUpLeft = map.GetWorldPosition(left, top);
    _posi2CallUpRight = map.GetWorldPosition(right, top);
    _posi2CallDownLeft = map.GetWorldPosition(left, bottom);
    _posi2CallDownRight = map.GetWorldPosition(right, bottom);
}

AINode AIBehaviorTree_105409::GetSkillJavelins() {
    const Ptr<AIBehavior_sequence> throws = Sequence(Do({this, [this] { HurryThrows(true); }}));
    for (int i = 0; i < _numJavelin; ++i) throws->AddChild(Attack(_idBulletJavelin));
    throws->AddChild(Do({this, [this] { HurryThrows(false); }}));
    throws->AddChild(WaitMs(1000, 1500));
    // Cut off in its throws, he would keep the faster throw for good, and add another each time.
    return UndoOnAbort(throws, {this, [this] { HurryThrows(false); }});
}

void AIBehaviorTree_105409::HurryThrows(bool on) {
    // The bonus is added, not set, so an uneven pair of calls would leave the speed shifted. The
    // flag lets both the closing step and the abort ask for false: on, off, off gives +5, -5 and
    // nothing. The amount must not change while the bonus is on, or the subtraction would miss it.
    if (std::exchange(_throwsHurried, on) == on) return;
    const float bonus = on ? _accelerationAni : -_accelerationAni;
    AddStateSpeed(AniFSMName::s_AttackPrev, bonus);
    AddStateSpeed(AniFSMName::s_AttackEnd, bonus);
}

AINode AIBehaviorTree_105409::GetSkillCall() {
    const int homies = 2 * _numHomieSide;
    const Ref<AIBehaviorTree_105409> self(this);
    // The call asks for its places through a Ref; an empty one yields the origin instead of
    // reading the corners.
    const auto row = [self](int index) { return self ? self->HomieRow(index) : Vec2{}; };
    const auto call =
        Guarded({HasTarget()},
                New<AIBehavior_call>(Entity, _idHomie, homies, kNoLimit, homies, 0, 0, row, true),
                Do({this, &AIBehaviorTree_105409::Gather}));
    // With three volleys the waits are 1500, 1500 and 3000 ms; the longest stands between the last
    // throws and Dismiss.
    const int pause = static_cast<int>(_deltaTimeHomieAttack * 1000);
    for (int i = 0; i < _numHomieAttack; ++i) {
        call->AddChild(Do({this, &AIBehaviorTree_105409::Volley}));
        call->AddChild(GetActionWait(i + 1 < _numHomieAttack ? pause : 3000));
    }
    call->AddChild(Do({this, &AIBehaviorTree_105409::Dismiss}));
    call->AddChild(WaitMs(500, 1000));
    return call;
}

Vec2 AIBehaviorTree_105409::HomieRow(int index) const {
    const int n = _numHomieSide;
    const float s = static_cast<float>(n - 1);
    const bool top = index < n;
    const Vec3 from = top ? _posi2CallUpLeft : _posi2CallDownLeft;
    const Vec3 to = top ? _posi2CallUpRight : _posi2CallDownRight;
    // With four a side, index 5 is in the bottom row at t = (5 - 4) / 3, a third of the way from
    // left to right. A row of one has s = 0 and takes the left corner instead of dividing by zero.
    const float t = s > 0 ? static_cast<float>(top ? index : index - n) / s : 0;
    return {from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t};
}

bool AIBehaviorTree_105409::IsHomie(const Ref<CEntityBase>& entity, int id) {
    return entity && entity.As<CEntityAIBase>() && entity->Data_table &&
           entity->Data_table->iID == id;
}

void AIBehaviorTree_105409::Gather() {
    // A call cut short before Dismiss leaves its list behind, so the list starts empty; the scan
    // picks up again those homies that are still in the manager.
    _homies.clear();
    for (const Ref<CEntityBase>& entity : CGameBattleMgr::Instance().Entity().GetEntities())
        if (IsHomie(entity, _idHomie)) _homies.push_back(entity);
}

void AIBehaviorTree_105409::Volley() {
    logging::Info("【AI：爱斯基摩人】发动族人攻击！");
    for (const Ref<CEntityBase>& homie : _homies) {
        // One already beaten throws no more from where it fell.
        if (!homie || homie->GetIsDead()) continue;
        homie->ChangeWeapon(_idBulletHomie);
        // The new weapon has no target, and its lobs would fly a path their bullets kept from
        // before; each homie throws at its own, as any attack aims.
        if (homie->WeaponObj) homie->WeaponObj->SetTargEnt(homie->AttackTarget());
        if (homie->AniFSMMachine) homie->AniFSMMachine->ForceState(AniFSMName::s_AttackPrev);
    }
}

void AIBehaviorTree_105409::Dismiss() {
    // Only those still standing: a second blow would make a beaten homie die twice.
    for (const Ref<CEntityBase>& homie : _homies)
        if (homie && !homie->GetIsDead()) homie->ChangeHPMust(Entity, kDeathBlow);
    _homies.clear();
}

void AIBehaviorTree_105409::OnEntityEvent_WillDead(const EventArgs& args) {
    // A copy, so the loop does not depend on the manager's list staying unchanged while homies are
    // killed. Scanning the manager instead of _homies also reaches homies that were called but not
    // yet gathered.
    const std::vector<Ref<CEntityBase>> standing =
        CGameBattleMgr::Instance().Entity().GetEntities();
    for (const Ref<CEntityBase>& entity : standing) {
        if (entity && entity->bCall && IsHomie(entity, _idHomie) && !entity->GetIsDead())
            entity->ChangeHPMust(entity, kDeathBlow);
    }
    AIBehaviorTree_105103::OnEntityEvent_WillDead(args);
}
