#pragma once

#include "engine/physics/volume.h"
#include "engine/scene/scene_object.h"

struct ColliderProxy;

/// A shape on its object's layer that casts find and bodies meet. An object may have several.
/// Sizes are local, and scale with the object. Any change counts from the next cast on.
class Collider : public Component {
public:
    void Describe(Fields& fields) override;

    /// A trigger reports what enters it, and pushes nothing.
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value) { trigger = value; }
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) { Reshape(center, value); }

    Volume WorldVolume() const;
    Bounds WorldBounds() const { return WorldVolume().GetBounds(); }
    /// A point inside is its own closest.
    Vec3 ClosestPoint(Vec3 to) const { return WorldVolume().ClosestPoint(to); }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnPoseChanged() override { MarkChanged(); }
    void OnLayerChanged() override;
    void OnAncestryChanged() override;

protected:
    /// Its size under a scale that has no negative part. The base places it.
    virtual Volume Scaled(Vec3 scale) const = 0;

    template <class T>
    void Reshape(T& measure, T value) {
        measure = value;
        MarkChanged();
    }

private:
    void MarkChanged();

    Vec3 center;
    bool trigger = false;
    ColliderProxy* proxy = nullptr;  // its record in the physics world, while it runs
};

class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    Vec3 Size() const { return size; }
    void SetSize(Vec3 value) { Reshape(size, value); }

private:
    Volume Scaled(Vec3 scale) const override;

    Vec3 size = Vec3::One();
};

/// It stays round: the largest scale counts.
class SphereCollider final : public Collider {
public:
    void Describe(Fields& fields) override;

    float Radius() const { return radius; }
    void SetRadius(float value) { Reshape(radius, value); }

private:
    Volume Scaled(Vec3 scale) const override;

    float radius = 0.5f;
};

/// It stays round: the larger of the two scales across it counts.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X, Y, Z };
    friend constexpr auto EnumNames(Axis) { return std::array{"x", "y", "z"}; }

    void Describe(Fields& fields) override;

    float Radius() const { return radius; }
    void SetRadius(float value) { Reshape(radius, value); }
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float value) { Reshape(height, value); }
    Axis Direction() const { return direction; }
    void SetDirection(Axis value) { Reshape(direction, value); }

private:
    Volume Scaled(Vec3 scale) const override;

    float radius = 0.5f;
    float height = 2;
    Axis direction = Axis::Y;
};
