#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"

class CEntityBase;
class LineRenderer;

/// The beam through which a life-drain buff takes health from its target to its holder. It gives
/// itself back to the effect pool, telling its owner first, when either end dies or goes.
class HeralthLine_Panel final : public Component {
public:
    void OnCreated() override;
    void OnFrame() override;

    void UpdateEntity(const Ref<CEntityBase>& source, const Ref<CEntityBase>& target);
    /// Off, and back to the effect pool.
    void Cache();

    Delegate<> mCacheEvent;

private:
    Ref<SceneObject> mStartObj;
    Ref<SceneObject> mEndObj;
    Ref<LineRenderer> line;
    Ref<CEntityBase> m_Entity;
    Ref<CEntityBase> entity;
    bool bStart = false;
};

/// The lightning of a passive spell: a line from its cloud to the struck enemy, with a burst at
/// the end.
class Lighting_Panel final : public Component {
public:
    // Both beams' texture repeats once every 3 units and flows 8 repeats a second.
    static constexpr float textureLengthScale = 3.0f;
    static constexpr float textureScrollSpeed = 8.0f;

    void OnCreated() override;
    void OnFrame() override;

    void Init(const Ref<SceneObject>& source, const Ref<CEntityBase>& target);
    void UpdateLine(Vec3 start, Vec3 end);

private:
    Ref<LineRenderer> child;
    Ref<SceneObject> endeffect;
    Ref<SceneObject> ball_child;
    Ref<CEntityBase> target;
};
