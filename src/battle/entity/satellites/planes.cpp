#include "battle/entity/satellites/planes.h"

#include <utility>

#include "base/log.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/battle_game.h"
#include "battle/spell/drones.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(NobodyPlaneComp);

namespace {

/// The corners round the owner, scaled by the skill's radius.
constexpr Vec3 mPlanePosList[PlaneSquad::kMaxPlanes] = {
    {-0.7f, 0, -0.7f}, {0.7f, 0, -0.7f}, {-0.7f, 0, 0.7f}, {0.7f, 0, 0.7f}};
constexpr float kClose = 0.3f;      // between two drones' points
constexpr float kMoveAgain = 0.1f;  // after a drone is put back in its slot
constexpr float kMuzzle = 0.5f;     // from the drone's centre, towards the target

}  // namespace

// One drone.

int NobodyPlaneComp::ElemBulletID(GameBattleElementEnum element) {
    static constexpr std::pair<GameBattleElementEnum, int> ElemBulletIDDic[] = {
        {GameBattleElementEnum::eThunder, 1010901},
        {GameBattleElementEnum::eFire, 1010902},
        {GameBattleElementEnum::eIce, 1010903},
        {GameBattleElementEnum::ePoison, 1010904}};
    for (const auto& [each, bulletId] : ElemBulletIDDic) {
        if (each == element) return bulletId;
    }
    return 0;
}

void NobodyPlaneComp::SetData(const Ptr<NobodyPlaneData>& data) {
    mData = data;
    mPlaneAI = Node()->GetComponent<NobodyPlaneAI>();
    if (!mPlaneAI) mPlaneAI = Node()->AddComponent<NobodyPlaneAI>();
    mPlaneAI->SetData(data);
}

void NobodyPlaneComp::Reset() {
    mSrc = nullptr;
    mTarget = nullptr;
}

void NobodyPlaneComp::Attack(const Ref<CEntityBase>& target) {
    if (!mData || !target) return;
    mTarget = target;
    const Vec3 at = target->Position();
    Shoot(at);
    // The shots still to come end with the drone, which the battle's end may free first, and
    // when it goes back to the pool, from which it may come out again for another owner.
    for (int shot = 1; shot < mData->mNum; ++shot) {
        mBurst.Add(tween::Delay(static_cast<float>(shot) * mData->mBulletInterval,
                                {this, [this, at] { Shoot(at); }})
                       .Target(Ref<Object>(this)));
    }
}

void NobodyPlaneComp::OnDisabled() {
    Reset();
    mBurst.Clear();
}

float NobodyPlaneComp::GetAttackTime() const {
    return mData ? mData->mBulletInterval * static_cast<float>(mData->mNum - 1) : 0;
}

void NobodyPlaneComp::StartMove() {
    if (mPlaneAI) mPlaneAI->StartAI();
}

void NobodyPlaneComp::ResetPos() {
    if (mPlaneAI) mPlaneAI->ResetPos();
}

Vec3 NobodyPlaneComp::GetTargetPos() const {
    return mPlaneAI ? mPlaneAI->GetTargetPos() : Vec3{};
}

void NobodyPlaneComp::Shoot(Vec3 at) {
    if (!mData) return;
    const int bulletId = ElemBulletID(mData->mElemType);
    if (bulletId == 0) return;
    const Vec3 from = Node()->Position();
    const Vec3 toward = at - from;
    const float yaw = Utils::getAngle(toward);
    const Vec3 d = toward.Length() > 0.00001f ? toward.Normalized() : Vec3{};
    const Vec3 muzzle{from.x + kMuzzle * d.x, POS_Y_PLANE + kMuzzle * d.y, from.z + kMuzzle * d.z};
    const Ref<SceneObject> poolParent = CGameMgr::ObjNode().m_PoolParent();
    if (const Ref<SceneObject> flash =
            CGameMgr::EffectGet(CDTMgr::Instance().DT_Fx_Fx.GetFxPath(FXID_BULLETCREATE))) {
        flash->SetParent(poolParent);
        flash->SetPosition(muzzle);
        flash->SetRotation({});
        flash->SetLocalScale(Vec3::One());
    }
    if (!mSrc) return;
    const Ref<SceneObject> object =
        CBattleGame::CreateBullet(bulletId, muzzle, mSrc, nullptr, yaw, false);
    const Ref<CBulletObjBase> bullet = object ? object->GetComponent<CBulletObjBase>() : nullptr;
    if (!bullet || !bullet->RunningAtkData()) return;
    // Drones hit with what the owner had as the battle began, and none of its shot bonuses.
    const Ptr<CBulletAtkData>& attack = bullet->RunningAtkData();
    if (mSrc->DataEntity && mSrc->DataEntity->attribute_BattleStart)
        mSrc->DataEntity->attribute_BattleStart->AttributeTo(*attack->attribute);
    bullet->AffectByHero = false;
    attack->AddAttackRatio(mData->mAttackRatio);
}

// The squad.

PlaneSquad::PlaneSquad(Ref<CEntityBase> owner)
    : owner(std::move(owner)), mPlaneData(New<NobodyPlaneData>()) {}

void PlaneSquad::AddPlane(const Ptr<NobodyPlaneData>& data) {
    OnAddPlane(data);
    // A drone refused for want of a slot leaves the settings, which belong to another skill,
    // alone; otherwise they are the new drone's already.
    if (!mPlaneAttackEnable) {
        mPlaneAttackEnable = true;
        StartPlaneAttack(*data);
    }
}

void PlaneSquad::OnAddPlane(const Ptr<NobodyPlaneData>& data) {
    const int idx = GetPlaneNum();
    if (idx >= kMaxPlanes) {
        logging::Error("[CEntityBase] placeCnt > maxCnt, placeCnt = {}", idx);
        return;
    }
    mPlaneData = data;
    const Vec3 pos = GetPlanePos(idx);
    if (mPlaneDic.Contains(data->mElemType)) {
        logging::Error("[CEntityBase] mPlane already exist, eleType => {}",
                       NameOf(data->mElemType));
        return;
    }
    // The drone's model comes from the pool a frame later, as a load would; until then a second
    // drone of the element is not refused, but only the latest is made. The load is a call on
    // the owner rather than its routine, so that it comes also while the owner is hidden, as the
    // hero is while it drops into a resumed battle.
    mLoading[data->mElemType] = data;
    owner->CallAfter("LoadPlane", 0, {this, [this, data, pos] { LoadPlane(data, pos); }});
}

void PlaneSquad::LoadPlane(const Ptr<NobodyPlaneData>& data, Vec3 pos) {
    const Ptr<NobodyPlaneData>* latest = mLoading.Find(data->mElemType);
    if (!latest || *latest != data) return;  // taken back, or overtaken
    mLoading.Remove(data->mElemType);
    const Ref<SceneObject> planeGo =
        CGameMgr::EffectGet(CDTMgr::Instance().DT_Fx_Fx.GetFxPath(FXID_PLANE));
    if (!planeGo) return;
    planeGo->SetActive(true);
    ResetPlanePos(planeGo, pos);
    Ref<NobodyPlaneComp> plane = planeGo->GetComponent<NobodyPlaneComp>();
    if (!plane) plane = planeGo->AddComponent<NobodyPlaneComp>();
    plane->Reset();
    plane->SetSrc(owner);
    plane->SetData(data);
    mPlaneDic[data->mElemType] = plane;
}

Vec3 PlaneSquad::GetPlanePos(int idx) const {
    return mPlanePosList[idx] * mPlaneData->mRadius + Vec3{0, 1, 0};
}

void PlaneSquad::ResetPlanePos(const Ref<SceneObject>& planeGo, Vec3 pos) const {
    if (owner->BodyObj && owner->BodyObj->ZeroMask) planeGo->SetParent(owner->BodyObj->ZeroMask);
    planeGo->SetLocalScale(Vec3::One());
    planeGo->SetLocalRotation({});
    planeGo->SetLocalPosition(pos);
    planeGo->SetParent(CGameMgr::ObjNode().m_PoolParent());
    const Vec3 at = planeGo->Position();
    planeGo->SetPosition({at.x, 1, at.z});
}

void PlaneSquad::ResetPlanePos() {
    int index = 0;
    for (const auto& [element, plane] : mPlaneDic) {
        if (plane) {
            ResetPlanePos(plane->Node(), GetPlanePos(index));
            plane->ResetPos();
            tween::Delay(kMoveAgain, {this, [plane = plane] {
                                          if (plane) plane->StartMove();
                                      }});
        }
        ++index;
    }
}

void PlaneSquad::StartPlaneAttack(const NobodyPlaneData& data) {
    mPlaneSeqPool.Add(tween::Sequence()
                          .Interval(data.mInterval)
                          .Call({this, &PlaneSquad::OnPlaneAttack})
                          .Loops());
}

void PlaneSquad::OnPlaneAttack() {
    const Ref<CEntityBase> target = owner->AttackTarget();
    if (!target || !target->CanBeHatred || mPlaneDic.empty()) return;
    Tween wave;
    float previous = 0;
    bool first = true;
    for (const auto& [element, plane] : mPlaneDic) {
        if (!plane) continue;
        if (first) {
            plane->Attack(target);
            first = false;
        } else {
            if (!wave) wave = mPlaneSeqPool.Get();
            // The target as it is when this drone's turn comes.
            wave.Interval(previous + mPlaneData->mElemInterval)
                .Call({this, [this, plane = plane] {
                           if (plane && owner) plane->Attack(owner->AttackTarget());
                       }});
        }
        previous = plane->GetAttackTime();
    }
}

void PlaneSquad::RemovePlane(const Ptr<NobodyPlaneData>& data) {
    if (mLoading.Contains(data->mElemType) && !mPlaneDic.Contains(data->mElemType))
        mLoading.Remove(data->mElemType);  // it never comes
    else
        OnRemovePlane(*data);
    if (mPlaneDic.empty() && mLoading.empty()) {
        mPlaneAttackEnable = false;
        mPlaneSeqPool.Clear();
    }
}

void PlaneSquad::OnRemovePlane(const NobodyPlaneData& data) {
    const Ref<NobodyPlaneComp>* plane = mPlaneDic.Find(data.mElemType);
    if (!plane) {
        logging::Error("[CEntityBase] OnRemovePlane plane not exist, eleType => {}",
                       NameOf(data.mElemType));
        return;
    }
    if (*plane) CGameMgr::EffectCache((*plane)->Node());
    mPlaneDic.Remove(data.mElemType);
}

void PlaneSquad::ClearPlanes() {
    // The settings may be a skill's own: the squad lets go of them rather than zeroing them.
    mPlaneData = New<NobodyPlaneData>();
    mPlaneAttackEnable = false;
    mPlaneSeqPool.Clear();
    for (const auto& [element, plane] : mPlaneDic) {
        if (plane) CGameMgr::EffectCache(plane->Node());
    }
    mPlaneDic.Clear();
    mLoading.Clear();
}

bool PlaneSquad::IsPlaneClose(GameBattleElementEnum tp, Vec3 targetPos) const {
    for (const auto& [element, plane] : mPlaneDic) {
        if (element != tp && plane && (plane->GetTargetPos() - targetPos).Length() < kClose)
            return true;
    }
    return false;
}
