#pragma once

#include "base/ordered_map.h"
#include "battle/entity/entity_types.h"
#include "core/timing/sequence_pool.h"

class CEntityBase;
class NobodyPlaneAI;
class NobodyPlaneData;

/// One drone. It fires when told to; its follower component flies it.
class NobodyPlaneComp final : public Component {
public:
    void SetData(const Ptr<NobodyPlaneData>& data);
    void SetSrc(const Ref<CEntityBase>& entity) { mSrc = entity; }
    void Reset() { mSrc = nullptr; }

    /// Every shot of the burst goes to where the target is now.
    void Attack(const Ref<CEntityBase>& target);
    /// From its first shot to its last.
    float GetAttackTime() const;

    void StartMove();
    void ResetPos();
    /// Where it is flying to.
    Vec3 GetTargetPos() const;

    void OnDisabled() override { Reset(); }

private:
    void Shoot(Vec3 at);

    Ref<CEntityBase> mSrc;
    Ptr<NobodyPlaneData> mData;
    Ref<NobodyPlaneAI> mPlaneAI;
};

/// An entity's drones, one for each element and four at most. They attack its target in waves,
/// one after another.
class PlaneSquad : public Object {
public:
    explicit PlaneSquad(Ref<CEntityBase> owner) : owner(std::move(owner)) {}

    /// The settings stay shared with the skill. The latest set the timing of all.
    void AddPlane(const Ptr<NobodyPlaneData>& data);
    void RemovePlane(const Ptr<NobodyPlaneData>& data);
    void ClearPlanes();
    int GetPlaneNum() const { return static_cast<int>(mPlaneDic.size()); }

    /// Puts each back in its slot beside the owner.
    void ResetPlanePos();
    /// Whether a drone of another element is flying to about that point.
    bool IsPlaneClose(GameBattleElementEnum tp, Vec3 targetPos) const;
    void StopPlaneAttack();

private:
    void OnAddPlane(const Ptr<NobodyPlaneData>& data);
    void Place(const Ref<SceneObject>& planeGo, int slot) const;
    void OnPlaneAttack();

    Ref<CEntityBase> owner;
    Ptr<NobodyPlaneData> mPlaneData;
    OrderedMap<GameBattleElementEnum, Ref<NobodyPlaneComp>> mPlaneDic;
    Tween attackLoop;
};
