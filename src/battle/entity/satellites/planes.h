#pragma once

#include "base/ordered_map.h"
#include "battle/entity/entity_types.h"
#include "core/timing/sequence_pool.h"
#include "engine/scene/component.h"

class CEntityBase;
class NobodyPlaneAI;
class NobodyPlaneData;

/// One drone. It fires when told to; its follower component flies it.
class NobodyPlaneComp final : public Component {
public:
    static constexpr int FXID_BULLETCREATE = 4000049;  // the flash at the muzzle
    static constexpr float POS_Y_PLANE = 1.0f;

    /// The bullet of each element; a drone of another element fires nothing.
    static int ElemBulletID(GameBattleElementEnum element);

    void SetData(const Ptr<NobodyPlaneData>& data);
    void SetSrc(const Ref<CEntityBase>& entity) { mSrc = entity; }
    void Reset();

    /// Every shot of the burst goes to where the target is now.
    void Attack(const Ref<CEntityBase>& target);
    /// From its first shot to its last.
    float GetAttackTime() const;

    void StartMove();
    void ResetPos();
    /// Where it is flying to.
    Vec3 GetTargetPos() const;

    void OnDisabled() override;

private:
    void Shoot(Vec3 at);

    Ref<CEntityBase> mSrc;
    Ref<CEntityBase> mTarget;
    Ptr<NobodyPlaneData> mData;
    Ref<NobodyPlaneAI> mPlaneAI;
    Ko::Util::SequencePool mBurst;  // the shots of the burst still to come
};

/// An entity's drones, one for each element and four at most. They attack its target in waves,
/// one after another.
class PlaneSquad : public Object {
public:
    static constexpr int FXID_PLANE = 4000048;  // the drone itself
    static constexpr int kMaxPlanes = 4;

    explicit PlaneSquad(Ref<CEntityBase> owner);

    /// The settings stay shared with the skill. The latest set the timing of all. The drone
    /// itself is there from the next frame.
    void AddPlane(const Ptr<NobodyPlaneData>& data);
    /// Also takes back a drone still loading, which then never comes.
    void RemovePlane(const Ptr<NobodyPlaneData>& data);
    void ClearPlanes();
    int GetPlaneNum() const { return static_cast<int>(mPlaneDic.size()); }
    bool IsPlaneLoading(GameBattleElementEnum element) const { return mLoading.Contains(element); }
    Ref<NobodyPlaneComp> GetPlane(GameBattleElementEnum element) const {
        return mPlaneDic.ValueOr(element);
    }

    /// The slot of the drone `idx`, beside the owner.
    Vec3 GetPlanePos(int idx) const;
    /// Puts each back in its slot beside the owner.
    void ResetPlanePos();
    /// Whether a drone of another element is flying to about that point.
    bool IsPlaneClose(GameBattleElementEnum tp, Vec3 targetPos) const;
    void StartPlaneAttack(const NobodyPlaneData& data);
    void StopPlaneAttack() { mPlaneSeqPool.Clear(); }

private:
    void OnAddPlane(const Ptr<NobodyPlaneData>& data);
    void LoadPlane(const Ptr<NobodyPlaneData>& data, Vec3 pos);
    void OnRemovePlane(const NobodyPlaneData& data);
    void ResetPlanePos(const Ref<SceneObject>& planeGo, Vec3 pos) const;
    void OnPlaneAttack();

    Ref<CEntityBase> owner;
    Ptr<NobodyPlaneData> mPlaneData;
    OrderedMap<GameBattleElementEnum, Ref<NobodyPlaneComp>> mPlaneDic;
    // The settings of the drone that each element's load will make; a load whose settings are no
    // longer here was taken back, or overtaken by a later one of its element.
    OrderedMap<GameBattleElementEnum, Ptr<NobodyPlaneData>> mLoading;
    Ko::Util::SequencePool mPlaneSeqPool;
    bool mPlaneAttackEnable = false;
};
