/*
 * Draws each warning line as a chain of pooled segments, one for each leg between walls. Init fans
 * out the lines and builds their segments, Update lays them again from the muzzle, and Dispose
 * gives the segments back to the pool. A laying first sets resultpos, resultangle and nextpos,
 * then walks the segments in order: each leg casts a ray and leaves in those three fields the
 * start, heading and aim point of the next. The legs therefore can't be laid singly or out of
 * order.
 */
#include "battle/weapon/bullet/red_lines.h"

#include <cmath>

#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/math/ray_cast_manager.h"
#include "core/math/utils.h"
#include "engine/render/effects/sprite_renderer.h"

namespace {

constexpr float kNextLeg = 40;  // how far ahead the next leg's aim point lies

// Yaw in degrees, counted from +z toward +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0).
Vec3 Heading(float angle) {
    return {Ko::Util::KoMath::Sin(angle), 0, Ko::Util::KoMath::Cos(angle)};
}

}  // namespace

void RedLines_Control::Init(const Ref<CEntityBase>& entity, bool throughwall, int ReboundCount,
                            int count, float perangle, const std::string& sObjPath) {
    list.clear();
    for (int i = 0; i < count; ++i) {
        RedLine_Control& line = list.emplace_back();
        const float offset =
            static_cast<float>(count - 1) * perangle * 0.5f - static_cast<float>(i) * perangle;
        line.Init(entity, throughwall, ReboundCount, offset, sObjPath);
    }
}

void RedLines_Control::Update() {
    for (RedLine_Control& line : list) line.Update();
}

void RedLines_Control::Dispose() {
    for (RedLine_Control& line : list) line.Dispose();
    list.clear();
}

void RedLine_Control::Init(const Ref<CEntityBase>& entity, bool throughwall, int rebounds,
                           float offset, const std::string& sObjectPath) {
    m_Entity = entity;
    bThroughWall = throughwall;
    ReboundCount = rebounds;
    offsetangle = offset;
    sObjPath = sObjectPath;
    CreateRedLine();
}

void RedLine_Control::CreateRedLine() {
    // A line with n rebounds needs n + 1 legs. When no segment can be had, the loop gives up and
    // this call doesn't lay the line.
    while (static_cast<int>(RedLineList.size()) < ReboundCount + 1) {
        const Ref<SceneObject> segment = CGameMgr::EffectGet(sObjPath);
        if (!segment) return;
        segment->SetParent(CGameMgr::ObjNode().m_PoolParent());
        if (m_Entity && m_Entity->BodyObj && m_Entity->BodyObj->EffectMask) {
            const Ref<SceneObject>& node = m_Entity->BodyObj->EffectMask;
            segment->SetLocalPosition(node->Position());
            segment->SetLocalScale(Vec3::One());
            segment->SetRotation(node->Rotation());
            const Vec3 euler = segment->EulerAngles();
            segment->SetEulerAngles({euler.x, euler.y + offsetangle, euler.z});
        }
        RedLineList.push_back(segment);
        // Pushed even if the component is missing, so that one index serves both lists;
        // UpdateLineLength tests the entry for null.
        lineCtrlList.push_back(segment->GetComponent<CBulletWarningLineCtrl>());
    }
    UpdateLinesLength();
}

void RedLine_Control::Update() {
    if (m_Entity && m_Entity->AttackTarget()) UpdateLinesLength();
}

void RedLine_Control::UpdateLinesLength() {
    UpdateLinesData();
    for (int i = 0; i < static_cast<int>(RedLineList.size()); ++i) UpdateLineLength(i);
}

void RedLine_Control::UpdateLinesData() {
    if (!m_Entity) return;
    const Ref<CEntityBase> target = m_Entity->AttackTarget();
    if (!target) return;
    const Vec3 to = target->Position() - m_Entity->Position();
    resultangle = Utils::getAngle(to.x, to.z) + offsetangle;
    if (m_Entity->BodyObj && m_Entity->BodyObj->LeftBullet) {
        resultpos = m_Entity->BodyObj->LeftBullet->Position();
    }
    // The far end of the first leg as it was drawn before this laying.
    if (!RedLineList.empty() && RedLineList.front()) {
        const Ref<SceneObject>& first = RedLineList.front();
        const Ref<CBulletWarningLineCtrl>& ctrl = lineCtrlList.front();
        float width = 0;
        if (ctrl && ctrl->line1) {
            width = ctrl->line1->size     ? ctrl->line1->size->x
                    : ctrl->line1->sprite ? ctrl->line1->sprite->size.x
                                          : 0;
        }
        nextpos = first->Position() + first->Rotation() * Vec3::Forward() * width;
    }
}

void RedLine_Control::UpdateLineLength(int i) {
    const Ref<SceneObject>& segment = RedLineList.at(static_cast<size_t>(i));
    if (!segment) return;
    const float muzzleY = m_Entity && m_Entity->BodyObj && m_Entity->BodyObj->LeftBullet
                              ? m_Entity->BodyObj->LeftBullet->Position().y
                              : resultpos.y;
    // The segment is placed before the cast, because the ray starts from its position. Taking y
    // from the muzzle keeps the legs at one height, wherever the last hit point lay.
    segment->SetPosition({resultpos.x, muzzleY, resultpos.z});
    segment->SetEulerAngles({0, resultangle, 0});
    Vec3 d = nextpos - resultpos;
    // A vector of almost no length becomes a zero direction, as normalizing it would divide by
    // nearly nothing.
    d = d.Length() > 1e-5f ? d.Normalized() : Vec3{};
    const CastHit hit = RayCastManager::CastMinDistance(segment->Position(), d, bThroughWall);
    resultpos = hit.point;
    const bool isLast = i == static_cast<int>(RedLineList.size()) - 1;
    if (const Ref<CBulletWarningLineCtrl>& ctrl = lineCtrlList.at(static_cast<size_t>(i))) {
        if (ReboundCount < 1) {
            ctrl->SetShowLine(isLast, hit.distance);
        } else {
            ctrl->SetLineWithRebound(isLast, i == 0, hit.distance);
        }
    }
    // This comes after the segment has been turned to its own leg, since the rebound is worked out
    // from the segment. Without a collider the heading stays, and the next leg runs straight on.
    if (hit.collider) resultangle = Utils::ExcuteReboundWallRedLine(segment, hit.collider);
    nextpos = resultpos + Heading(resultangle) * kNextLeg;
}

void RedLine_Control::RemoveRedLine() {
    for (const Ref<SceneObject>& segment : RedLineList) {
        if (segment) CGameMgr::EffectCache(segment);
    }
    RedLineList.clear();
    lineCtrlList.clear();
}
