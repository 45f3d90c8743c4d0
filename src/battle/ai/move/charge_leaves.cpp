/*
 * Straight rushes of a monster with a bullet on its body. Initialize fixes the direction, length
 * and deadline, Update compares the distance from the starting point on each tick, and EndRun
 * stops the walk and removes the bullet. The variants differ in their settings and in how they
 * place the bullet, judge the time and react to a stun.
 */
#include "battle/ai/move/charge_leaves.h"

#include <algorithm>

#include "base/log.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/walk_ctrl.h"
#include "core/math/ray_cast_manager.h"
#include "core/math/utils.h"
#include "core/util/game_common_funs.h"
#include "engine/physics/collider.h"

void AIBehavior_charge::Initialize() {
    // A run that begins during a stun creates no bullet and no walk, and its first Update ends it
    // at once with SUCCESS.
    _canStart = !_isDizzy;
    if (!_canStart) return;
    const Ref<SceneObject> body = BodyNode();
    _rushUnits = RushLength();
    _posiStart = body->Position();
    if (settings.walks) {
        const Vec3 forward = BodyForward();
        m_MoveData.angle = Utils::getAngle(forward.x, forward.z);
        m_MoveData._moveDirection = forward * settings._speedRush;
        // Switched off on the shared walk control, so it has to be put back, which EndRun and
        // OnDizzy both do.
        if (settings.quietRun && Entity->WalkCtrl) Entity->WalkCtrl->PlayRunAnim = false;
        StartWalk();
    }
    _bullet =
        CBattleGame::CreateBullet(settings._idBullet, body->Position(), Entity, Target(), 0, true);
    PlaceBullet();
    // Subscribed once for the leaf's life, as repeated runs would otherwise stack handlers. The
    // pointer names a virtual method, so a variant's own OnDizzy is the one called.
    if (!std::exchange(subscribed, true)) {
        Entity->Action_OnBeDizzy += {this, &AIBehavior_charge::OnDizzy};
    }
    _rushDeadlineSeconds = Now() + settings._rushMaxSeconds;
}

float AIBehavior_charge::RushLength() const {
    const Ref<SceneObject> body = BodyNode();
    const Vec3 from = body->Position();
    const float wall =
        RayCastManager::CastMinDistance(from, Entity->eulerAngles().y, false, true).distance;
    const float planned = std::min(wall, settings._rushPlanUnits);
    MapCell cell = Map().GetRoomXY(from + BodyForward() * planned);
    const int margin = settings._distCorrect;
    // Keeps a cell coordinate between margin and size - margin. With a margin of 10 in a room 30
    // cells wide, 25 becomes 20 and 4 becomes 10.
    const auto keepOff = [margin](int& v, int size) {
        if (v < margin) {
            v = margin;
        } else if (v > size - margin) {
            v = size - margin;
        }
    };
    keepOff(cell.x, Map().MapWitdh());
    keepOff(cell.y, Map().MapHeight());
    // Only the distance to the corrected cell is used. The correction may move that cell off the
    // line of the charge, but the direction stays the body's facing.
    return Distance(from, CellPosition(cell));
}

void AIBehavior_charge::PlaceBullet() {
    AttachBullet();
}

void AIBehavior_charge::AttachBullet() {
    if (!_bullet) return;
    const Ref<SceneObject> body = BodyNode();
    // The old parent is read first, because the bullet hangs on the body only while it takes its
    // pose and then goes back under that parent.
    const Ref<SceneObject> parent = _bullet->Parent();
    GameCommonFuns::SetParentNormal(_bullet, body);
    _bullet->SetPosition(body->Position());
    _bullet->SetParent(parent);
}

EAIBehaviorState AIBehavior_charge::Update(float) {
    // The stun is tested before the time, so a stunned charge ends without asking OutOfTime, which
    // in some variants also logs or updates progress.
    if (_canStart && !_isDizzy && !OutOfTime() &&
        Distance(_posiStart, BodyNode()->Position()) < _rushUnits) {
        if (settings.walks) FeedWalk();
        return RUNNING;
    }
    return OnRushed();
}

bool AIBehavior_charge::OutOfTime() {
    return Now() > _rushDeadlineSeconds;
}

void AIBehavior_charge::EndRun() {
    StopWalk();
    if (settings.quietRun && Entity->WalkCtrl) Entity->WalkCtrl->PlayRunAnim = true;
    RemoveBullet(settings._idBullet, _bullet);
}

void AIBehavior_charge::StopWalk() {
    if (Entity && Entity->WalkCtrl) {
        Entity->WalkCtrl->OnMoveEnd();
        Entity->WalkCtrl->MoveEnd();
    }
}

void AIBehavior_charge::OnDizzy(bool isDizzy) {
    if (!isDizzy) {
        // Once it stands again, the next start charges.
        _isDizzy = false;
        return;
    }
    // A repeated stun signal changes nothing. The first one stops the walk at once, while the
    // bullet stays until the run ends.
    if (std::exchange(_isDizzy, true)) return;
    StopWalk();
    if (settings.quietRun && Entity->WalkCtrl) Entity->WalkCtrl->PlayRunAnim = true;
}

void AIBehavior_move10710101::PlaceBullet() {
    AttachBullet();
    if (!_bullet) return;
    // The search includes inactive children, so a box under a switched-off child is found as well.
    if (const Ref<BoxCollider> box =
            _bullet->GetComponentInChildren<BoxCollider>(Search::IncludeInactive)) {
        box->SetEnabled(true);
    }
}

void AIBehavior_move10540104::Initialize() {
    // Cleared before the base runs, because the base decides from it whether the charge may start.
    _isDizzy = false;
    AIBehavior_charge::Initialize();
    advancedUnits = 0;
    advancedAtSeconds = Now();
}

void AIBehavior_move10540104::PlaceBullet() {
    // It follows the body by itself.
}

bool AIBehavior_move10540104::OutOfTime() {
    const float covered = Distance(_posiStart, BodyNode()->Position());
    // The clock restarts only on real progress past the farthest point. Slow creep still adds up:
    // at 0.004 units a tick, the third tick reaches 0.012 and counts. A body held in place is
    // given up after 1.25 s.
    if (covered > advancedUnits + 0.01f) {
        advancedUnits = covered;
        advancedAtSeconds = Now();
    }
    return Now() - advancedAtSeconds > settings._rushMaxSeconds;
}

bool AIBehavior_chargeWatched::OutOfTime() {
    // Logs once for a charge, since a true answer makes Update end the run.
    if (!AIBehavior_charge::OutOfTime()) return false;
    logging::Info("【女武神僵尸boss】冲撞超时");
    return true;
}
