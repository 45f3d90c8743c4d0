/*
 * Draws a line between two bullets in flight and lays a fan of warning lines that grow to their
 * wall distance. A CBulletLine takes its bullets in Init, fetches a pooled effect in CreateLine
 * and passes both to the BulletLineCtrl on it, which then redraws by frame. The line can end from
 * either side: the control ends it when a bullet is over or too far away and reports through
 * Act_IsOverDis, while OnRemove ends it without that report. Warning lines hang under the entity's
 * body, are measured once in InitOne, and lengthen from the updater until Dispose.
 */
#include "battle/weapon/bullet/bullet_line.h"

#include <algorithm>
#include <cmath>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/math/ray_cast_manager.h"
#include "core/timing/game_updater.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/material.h"

namespace {

constexpr char kLineAsset[] = "Assets/DynamicAssets/effect/attributes/BulletLine.prefab";
constexpr float kLineEnd = 1000;     // further apart, the line ends
constexpr float kTextureRepeat = 3;  // units a repeat of the texture
constexpr float kTextureScroll = 8;  // a second
constexpr float kSideOffset = 0.5f;  // of a warning line's two edges

std::string Text(Vec3 v) {
    return Format("({0}, {1}, {2})", v.x, v.y, v.z);
}

}  // namespace

REGISTER_COMPONENT(BulletLineCtrl);
REGISTER_COMPONENT(CBulletWarningLineCtrl);

// ---- The line between two bullets ---------------------------------------------------------

void CBulletLinePartMgr::Init(const Ref<SceneObject>& root) {
    _GoLineStart = root->Find("BulletLineStart");
    _GoLineEnd = root->Find("BulletLineEnd");
    if (const Ref<SceneObject> lining = root->Find("BulletLining")) {
        _RenderLightning = lining->GetComponent<LineRenderer>();
    }
}

void CBulletLinePartMgr::RefreshEff(const Ref<CBulletObjBase>& bullet,
                                    const Ref<CBulletObjBase>& last) {
    const Vec3 from = bullet->Node()->Position();
    const Vec3 to = last->Node()->Position();
    // Both ends are put in place before either turns, because LookAt takes its direction from
    // where the node stands at that moment.
    if (_GoLineStart) _GoLineStart->SetPosition(from);
    if (_RenderLightning) _RenderLightning->points = {from, to};
    if (_GoLineEnd) _GoLineEnd->SetPosition(to);
    if (_GoLineStart) _GoLineStart->LookAt(to);
    if (_GoLineEnd) _GoLineEnd->LookAt(from);
    // An asset without the middle part still has its two ends moved and turned.
    if (!_RenderLightning) return;
    offset -= kTextureScroll * CGameUpdater::DeltaTime();
    if (const Ptr<Material> material = _RenderLightning->OwnMaterial()) {
        // The repeat count follows the length, so the pattern keeps its size as the bullets part:
        // 12 units give 4 repeats, 3 units give 1.
        material->textureScale = {(to - from).Length() / kTextureRepeat, 1};
        material->textureOffset = {offset, 0};
    }
}

void BulletLineCtrl::OnCreated() {
    _PartMgr.Init(Node());
}

void BulletLineCtrl::Init(const Ref<CBulletObjBase>& bullet,
                          const Ref<CBulletObjBase>& lastbullet) {
    Bullet = bullet;
    LastBullet = lastbullet;
    IsOverDis = false;
    IsStart = true;
    // RefreshEff places the ends by world position, so the root need not follow the bullets.
    Node()->SetPosition({});
}

void BulletLineCtrl::OnFrame() {
    if (!IsStart) return;
    // The order of the tests matters: CheckOverDis reads both bullets' nodes without a check of
    // its own, so the null and GetInit tests must come first.
    if (Bullet && Bullet->GetInit() && LastBullet && LastBullet->GetInit() && !CheckOverDis()) {
        _PartMgr.RefreshEff(Bullet, LastBullet);
    } else {
        Cache();
    }
}

// Needs both bullets set. A gap of exactly 1000 units still keeps the line.
bool BulletLineCtrl::CheckOverDis() const {
    const Vec3 first = Bullet->Node()->Position();
    const Vec3 second = LastBullet->Node()->Position();
    logging::Info("BulletLineCtrl CheckOverDistance {} last {}", Text(first), Text(second));
    return (first - second).Length() > kLineEnd;
}

void BulletLineCtrl::Cache() {
    if (!IsStart) return;
    // Lowered before the callback runs, so a call that comes back into Cache from there returns at
    // once and the effect goes to the pool only once.
    IsStart = false;
    IsOverDis = false;
    // A copy: the call may clear the callback.
    if (const Delegate<> ended = Act_IsOverDis) ended();
    // Emptied so that the next user of this pooled effect does not show the old stretch before its
    // first refresh.
    if (_PartMgr._RenderLightning) _PartMgr._RenderLightning->points.clear();
    CGameMgr::EffectCache(Node());
}

void CBulletLine::Init(const Ref<CBulletObjBase>& bullet, const Ref<CBulletObjBase>& lastbullet) {
    mBullet = bullet;
    mLastBullet = lastbullet;
}

void CBulletLine::CreateLine() {
    mBulletLine = CGameMgr::EffectGet(kLineAsset);
    if (!mBulletLine) return;
    mBulletLine->SetParent(CGameMgr::ObjNode().m_PoolParent());
    mLineCtrl = mBulletLine->GetComponent<BulletLineCtrl>();
    if (!mLineCtrl) return;
    mLineCtrl->Init(mBullet, mLastBullet);
    // The callback holds the bullet itself and not this object, so it works whatever has become of
    // the CBulletLine by then. It is set after Init and replaces the one left from the effect's
    // earlier use.
    Ref<CBulletObjBase> owner = mBullet;
    mLineCtrl->Act_IsOverDis = {mLineCtrl, [owner] {
                                    // The line ended first: the bullet forgets it.
                                    if (owner) owner->ChildMgr().RemoveLine();
                                }};
}

void CBulletLine::OnRemove() {
    if (!mLineCtrl) return;
    // Taken out of the member first, so a second OnRemove finds nothing to do. The callback is
    // then cleared so that Cache does not call back into the bullet that is removing the line.
    const Ref<BulletLineCtrl> ctrl = std::exchange(mLineCtrl, nullptr);
    ctrl->Act_IsOverDis = {};
    ctrl->Cache();
}

// ---- Warning lines ------------------------------------------------------------------------

void CBulletWarningLineCtrl::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("line1", line1)("line2", line2)("point", point);
}

// An explicit size wins over the sprite's own, and a missing line or sprite gives 0. The heights
// are kept because Show writes the whole size whenever a length changes.
void CBulletWarningLineCtrl::InitLineHeight() {
    const auto height = [](const Ref<SpriteRenderer>& line) {
        if (!line) return 0.0f;
        if (line->size) return line->size->y;
        return line->sprite ? line->sprite->size.y : 0.0f;
    };
    _LineHeight = height(line1);
    _LineHeightNew = height(line2);
}

namespace {

void Show(const Ref<SpriteRenderer>& on, const Ref<SpriteRenderer>& off, float len, float height) {
    if (off) off->Node()->SetActive(false);
    if (!on) return;
    on->Node()->SetActive(true);
    on->size = Vec2{len, height};
}

}  // namespace

void CBulletWarningLineCtrl::ShowLine1(float len) {
    Show(line1, line2, len, _LineHeight);
}

void CBulletWarningLineCtrl::ShowLine2(float len) {
    Show(line2, line1, len, _LineHeightNew);
}

void CBulletWarningLineCtrl::SetShowLine(bool bLastOne, float len) {
    if (bLastOne) {
        ShowLine1(len);
    } else {
        ShowLine2(len);
    }
}

// For a path of three legs, the first shows line1 without the marker, the second line1 with it,
// and the third line2 with it. A single leg is both first and last: line2, no marker.
void CBulletWarningLineCtrl::SetLineWithRebound(bool isLast, bool isFirst, float length) {
    if (isLast) {
        ShowLine2(length);
    } else {
        ShowLine1(length);
    }
    SetPoint(isLast, isFirst);
}

void CBulletWarningLineCtrl::SetPoint(bool isLast, bool isFirst) {
    if (!point) return;
    point->SetActive(!isFirst);
    if (isFirst) return;
    const Ref<SpriteRenderer>& line = isLast ? line2 : line1;
    // Copied in local space, so the marker meets the line only while both nodes share a parent.
    if (line) point->SetLocalPosition(line->Node()->LocalPosition());
}

void CBulletWarningLineCtrl::StartLineWidthTween(float start, float end, float time) {
    // An earlier tween has to stop first, or two would drive the same scale.
    widthTween.Kill();
    widthTween = tween::Sequence();
    for (const Ref<SpriteRenderer>& line : {line1, line2}) {
        if (!line) continue;
        const Ref<SceneObject> node = line->Node();
        const Vec3 scale = node->LocalScale();
        // The start value is applied at once, with y and z kept. Both lines are tweened, the
        // hidden one too, so a switch of look halfway does not jump.
        node->SetLocalScale({start, scale.y, scale.z});
        widthTween.Join(tween::ScaleX(node, end, time).Eased(Ease::Linear));
    }
}

CBulletWarningLineCtrls::~CBulletWarningLineCtrls() {
    for (const Ref<CBulletWarningLineCtrl>& line : list) {
        if (line) line->Node()->Destroy();
    }
}

void CBulletWarningLineCtrls::Init(const Ref<CEntityBase>& entity, int count,
                                   const std::vector<float>& angles, const std::string& sPath) {
    // Drops the lines and the updater entry of an earlier Init. It has to precede the assignment
    // of mEnt, which Dispose clears.
    Dispose();
    time = 0;
    mEnt = entity;
    for (int i = 0; i < count; ++i) InitOne(i, angles, sPath);
    CGameUpdater::AddToUpdater({this, &CBulletWarningLineCtrls::OnTick});
}

void CBulletWarningLineCtrls::InitOne(int i, const std::vector<float>& angles,
                                      const std::string& sPath) {
    const Ptr<SceneObject> asset = ResourceManager::LoadAsset<SceneObject>(sPath);
    if (!asset || !mEnt || !mEnt->BodyObj) return;
    const Ref<SceneObject> body = mEnt->BodyObj->Node();
    const Ref<SceneObject> line = asset->Instantiate(body);
    line->SetLocalPosition({});
    line->SetLocalRotation({});
    line->SetLocalScale(Vec3::One());
    // Angles needs an entry for each index below the count; at() throws on a shorter list.
    const float angle = angles.at(static_cast<size_t>(i));
    line->SetLocalEulerAngles({0, angle, 0});
    const Ref<CBulletWarningLineCtrl> ctrl = line->GetComponent<CBulletWarningLineCtrl>();
    if (!ctrl) return;
    ctrl->ShowLine1(0);
    // The nearer wall of the line's two edges.
    const float yaw = body->EulerAngles().y;
    const Vec3 side =
        Vec3{Ko::Util::KoMath::Sin(angle + 90), 0, Ko::Util::KoMath::Cos(angle + 90)} * kSideOffset;
    const Vec3 at = body->Position();
    const float left = RayCastManager::CastMinDistance(at + side, yaw, false).distance;
    const float right = RayCastManager::CastMinDistance(at - side, yaw, false).distance;
    // The two lists grow together, after the last early return, so an index names the same line in
    // both even when some lines were skipped.
    list.push_back(ctrl);
    mindiss.push_back(std::min(left, right));
}

void CBulletWarningLineCtrls::OnTick(float delta) {
    // Time stops at alltime, so a grown line keeps its full length. With a limit of 8 units, 0.25
    // s of the 0.5 s shows 4. The limits are not measured again if the body moves.
    time = std::clamp(time + delta, 0.0f, alltime);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]) list[i]->ShowLine1(mindiss[i] * time / alltime);
    }
}

void CBulletWarningLineCtrls::Dispose() {
    CGameUpdater::RemoveFromUpdater({this, &CBulletWarningLineCtrls::OnTick});
    for (const Ref<CBulletWarningLineCtrl>& line : list) {
        if (line) line->Node()->Destroy();
    }
    mEnt = nullptr;
    list.clear();
    mindiss.clear();
}
