#pragma once

#include <string_view>
#include <vector>

#include "engine/physics/collider.h"

class CEntityBase;

/// An entity's colliders: the main one of its template, and a copy of that for each kind of
/// obstacle, so that it can pass through stones, water or the outer wall separately.
class CAttackedMgr : public Object {
public:
    // The names of the copies, and of their layers.
    static constexpr std::string_view Entity2MapOutWall = "Entity2MapOutWall";
    static constexpr std::string_view Entity2Stone = "Entity2Stone";
    static constexpr std::string_view Entity2Water = "Entity2Water";

    void Init(const Ref<CEntityBase>& entity);
    void RemoveColliders();

    void SetCollider(bool enable);
    bool GetColliderEnable() const { return bEnable; }
    void SetFlyOne(std::string_view layer, bool fly);
    /// Counted; for the main colliders only.
    void SetTrigger(bool on);
    bool GetTrigger() const;

    /// Multiplies the scale of the main colliders.
    void SetBodyScale(float scale);
    /// The same, and sets that of the copies.
    void SetCollidersScale(float scale);

    // Of the main capsule; false or 0 without one.
    bool GetColliderTrigger() const { return m_CapsuleCollider && m_CapsuleCollider->IsTrigger(); }
    float GetColliderHeight() const { return m_CapsuleCollider ? m_CapsuleCollider->Height() : 0; }
    float GetCollidersSize() const { return m_CapsuleCollider ? m_CapsuleCollider->Radius() : 0; }

    /// For the tutorial's boss: it may walk into water, which then bursts and drains.
    void SetWaterColider(bool enable);
    static void SetWaterShow(bool show);
    /// It may walk through the outer wall; `leaveWallCb` is called once, when it is clear of it.
    void SetWallColider(bool enable, const Delegate<>& leaveWallCb);

private:
    void CreateCollider(std::string_view name);
    Ref<Collider> ChildCollider(std::string_view name) const;
    std::vector<Ref<Collider>> MainColliders() const;
    void OnWaterTriggerEnter(const Ref<Collider>& other);
    void OnWaterDrained();
    void OnWallTriggerExit(const Ref<Collider>& other);

    Ref<CEntityBase> m_Entity;
    Ref<BoxCollider> m_BoxCollider;
    Ref<SphereCollider> m_SphereCollider;
    Ref<CapsuleCollider> m_CapsuleCollider;
    std::vector<Ref<Collider>> children;
    Vec3 box_scale;  // these three are the sizes at the start
    float sphere_scale = 0;
    float capsule_scale = 0;
    float bodyScale = 1;
    bool bEnable = true;
    int triggerCount = 0;
    bool mWaterTiggered = false;
    Delegate<> mExitWallCb;
};
