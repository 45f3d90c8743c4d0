/*
 * Runs sprints that shed bullets on a timer, and warning lines that grow as far as the nearest
 * obstacle. Initialize measures a line's full length and notes the start time, and Update then
 * works out the shown length from the clock. In the leaves built on AIBehavior_move1009,
 * OnBackEvent starts a timer whose OnTime turns the yaw and fires. That timer runs apart from
 * Update, so EndRun has to stop it. Lines and timer ids are emptied as they are released, which
 * makes a second release do nothing.
 */
#include "battle/ai/move/runup_leaves.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/math/ray_cast_manager.h"
#include "core/timing/time_clock.h"
#include "core/util/game_common_funs.h"

namespace {

constexpr const char* kSpiralLine =
    "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_10340201_RedLine.tpl";
constexpr const char* kAheadLine =
    "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_10140703_RedLine.tpl";

/// A warning line on the body, a unit up, shown at no length yet.
Ref<SceneObject> MakeLine(const char* path, const Ref<SceneObject>& body) {
    // Blocks until the asset is loaded, so the caller has its line, or null, at once.
    const Ptr<SceneObject> asset =
        ResourceManager::LoadAssetAsync<SceneObject>(path).WaitForCompletion();
    if (!asset || !body) return nullptr;
    const Ref<SceneObject> line = asset->Instantiate();
    GameCommonFuns::SetParentNormal(line, body);
    line->SetPosition(line->Position() + Vec3{0, 1, 0});
    return line;
}

void ShowLine(const Ref<SceneObject>& line, float length) {
    if (!line) return;
    if (const auto ctrl =
            line->GetComponentInChildren<CBulletWarningLineCtrl>(Search::IncludeInactive)) {
        ctrl->SetShowLine(true, length);
    }
}

void Drop(Ref<SceneObject>& line) {
    if (line) line->Destroy();
    line = nullptr;
}

/// The node's position, or the entity's without one.
Vec3 At(const Ref<CEntityBase>& entity, Ref<SceneObject> ModelMask::*node) {
    if (entity->BodyObj && entity->BodyObj.Get()->*node) {
        return (entity->BodyObj.Get()->*node)->Position();
    }
    return entity->Position();
}

// An id of 0 means that no timer runs. Zeroing it here lets OnTime stop itself and EndRun call
// this again later.
void StopTimer(int& id) {
    if (id != 0) Ko::Util::TimeRegister::UnRegister(id);
    id = 0;
}

}  // namespace

// The walk-in and sprint.

void AIBehavior_move10510501::StartFacing() {
    m_MoveData.direction = {Move_NextX * 2, 0, Move_NextY * 2};
    m_MoveData._moveDirection = {Move_NextX, 0, Move_NextY};
    AddRunSpeed(-0.5f);
}

// The spiral sprint.

void AIBehavior_move103402::Initialize() {
    Drop(_redline);
    _redline = MakeLine(kSpiralLine, BodyNode());
    ShowLine(_redline, 0);
    _lineSeconds = 0;
    _startSeconds = Now();
    // Measured once, along the yaw held at the start; the line keeps this full length even if the
    // body turns afterwards.
    _lineUnits = RayCastManager::CastMinDistance(BodyNode()->Position(), Entity->eulerAngles().y,
                                                 false, true)
                     .distance;
    AIBehavior_move1009::Initialize();
    Entity->SetSuperArmor(true);
}

EAIBehaviorState AIBehavior_move103402::Update(float deltaTime) {
    if (!Target() || AIBehavior_move1009::Update(deltaTime) == SUCCESS) return SUCCESS;
    // The clamp holds the line at full length once it has grown. With 8 units to cover, 0.25 s of
    // the 0.5 s gives 8 × 0.25 / 0.5 = 4 units.
    _lineSeconds = std::clamp(Now() - _startSeconds, 0.f, _growSeconds);
    ShowLine(_redline, _lineUnits * _lineSeconds / _growSeconds);
    return RUNNING;
}

// Dropping the line here leaves _redline null, so the ShowLine calls that Update goes on making do
// nothing during the sprint.
void AIBehavior_move103402::OnBackEvent() {
    Drop(_redline);
    StopTimer(mTimeID);
    mTimeID = Ko::Util::TimeRegister::Register(0.05f, {this, &AIBehavior_move103402::OnTime});
    angle = Entity->eulerAngles().y;
}

void AIBehavior_move103402::OnTime() {
    if (!Entity || Entity->GetIsDead()) {
        StopTimer(mTimeID);
        return;
    }
    // Turned before firing, so the first bullet leaves 30 degrees off the facing, and twelve calls
    // make a full turn.
    angle += 30;
    CBulletCreater::GenerateBullet(Entity, 10340201, At(Entity, &ModelMask::FootMask), angle);
}

void AIBehavior_move103402::EndRun() {
    AIBehavior_move1009::EndRun();
    StopTimer(mTimeID);
    Entity->SetSuperArmor(false);
    // A run stunned before its sprint still holds its line.
    Drop(_redline);
}

// The fan sprint.

void AIBehavior_move1057::OnBackEvent() {
    StopTimer(mTimeID);
    mTimeID = Ko::Util::TimeRegister::Register(0.2f, {this, &AIBehavior_move1057::OnTime});
    angle = Entity->eulerAngles().y;
}

void AIBehavior_move1057::OnTime() {
    if (!Entity) {
        StopTimer(mTimeID);
        return;
    }
    // Eight steps make 352 degrees, so each round of bullets falls 8 degrees short of the last and
    // fills its gaps.
    angle += 44;
    CBulletCreater::GenerateBullet(Entity, 10110101, At(Entity, &ModelMask::LeftBullet), angle);
}

void AIBehavior_move1057::EndRun() {
    AIBehavior_move1009::EndRun();
    StopTimer(mTimeID);
}

// The line ahead.

void AIBehavior_move10440202::Initialize() {
    Drop(_redline);
    const Ref<SceneObject> body = BodyNode();
    _redline = MakeLine(kAheadLine, body);
    // Sets the world position outright, two units ahead of the body, replacing the one that
    // MakeLine gave; the unit of height is therefore added again.
    if (_redline) _redline->SetPosition(body->Position() + BodyForward() * 2 + Vec3{0, 1, 0});
    ShowLine(_redline, 0);
    _startSeconds = Now();
    _lineUnits = std::min(
        RayCastManager::CastMinDistance(body->Position(), Entity->eulerAngles().y, false).distance,
        _maxUnits);
}

EAIBehaviorState AIBehavior_move10440202::Update(float) {
    // Goes from 0 to 1 and also decides the end: at 0.65 s it is 0.5, so a 6-unit line shows 3.
    const float p = std::clamp(Now() - _startSeconds, 0.f, _growFinishSeconds) / _growFinishSeconds;
    ShowLine(_redline, p * _lineUnits);
    return p >= 1 ? SUCCESS : RUNNING;
}

void AIBehavior_move10440202::EndRun() {
    Drop(_redline);
}
