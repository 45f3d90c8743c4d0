#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

/// A ring of objects that spins round an entity. Each object is a pair of balls, its children "0"
/// and "1", on opposite sides.
class CEntityRotateBall : public Object {
public:
    void Init(const Ref<SceneObject>& parent, std::string name, float rotate, float allangle);
    void Dispose();

    void AddAttrRotate(const Ref<SceneObject>& object);
    /// Returns it to the effect pool.
    void Remove(const Ref<SceneObject>& object);
    void SetRadius(float radius) { _ballRadius = radius; }
    /// Spreads the objects evenly over the arc, then places their balls.
    void RefreshRotateAttrPos();
    const std::vector<Ref<SceneObject>>& Objects() const { return mRotateAttrList; }
    const Ref<SceneObject>& Pivot() const { return RotateAttribute; }

    float Rotation = 0;     // degrees for each frame
    float RotateAngle = 0;  // the arc that the objects are spread over

private:
    using Pair = std::pair<Ref<SceneObject>, Ref<SceneObject>>;

    void Update(float delta);
    void OnMove();

    Ref<SceneObject> RotateAttribute;
    std::vector<Ref<SceneObject>> mRotateAttrList;
    std::map<const SceneObject*, Pair> _ListObj;  // each object's balls "0" and "1"
    float _ballRadius = 0;
};
