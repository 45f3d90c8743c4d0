#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/pointer/pointer_handlers.h"

/// Covers its rectangle in its colour but for a hole over a target, and lets touches through only
/// inside the hole: the guide uncovers what it points at.
class FocusrectMaskUI : public Graphic, public HitFilter {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override { _cacheTrans = &Area(); }
    void OnStarted() override { _RefreshView(); }

    void SetTarget(const Ref<UiRect>& target);
    bool AcceptsHit(Vec2 screenPoint) override;

    Vec3 HoleMin() const { return _targetMin; }
    Vec3 HoleMax() const { return _targetMax; }

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    void _RefreshView();
    void _SetTarget(Vec3 tarMin, Vec3 tarMax);

    Ref<UiRect> _target;
    Vec3 _targetMin;
    Vec3 _targetMax;
    bool _canRefresh = true;
    Ref<UiRect> _cacheTrans;
};

namespace NabuComm {

/// Draws a simple image in the shape of its sprite's own outline rather than its rectangle.
class PolygonImage : public MeshEffect {
public:
    void Modify(UiMesh& mesh) override;
};

}  // namespace NabuComm
