#pragma once

/// The clouds that a kill leaves behind. Each is a pooled effect whose component lives for a set
/// time and then calls back; its kind is the asset's choice: one that poisons what enters it, one
/// that strikes the nearest enemy now and then, one that carries a beam.

#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CBulletObjBase;
class CEntityBase;

class SpellPassiveBase : public Component {
public:
    void OnCreated() override { OnAwake(); }

    /// Reads its arguments, then starts the clock of its life.
    void Initialize(const Ref<CEntityBase>& entity, const std::vector<std::string>& args);
    void SetTimeCallback(const Delegate<void(const Ref<SpellPassiveBase>&)>& callback) {
        mCallback = callback;
    }
    /// Back to the pool.
    void Dispose();

protected:
    virtual void OnAwake() {}
    virtual void OnInitialize(const std::vector<std::string>& /*args*/) {}
    virtual void OnDispose() {}

    Ref<CEntityBase> m_Entity;
    float time = 0;  // seconds

private:
    Delegate<void(const Ref<SpellPassiveBase>&)> mCallback;
    Tween seq;
};

/// Poisons the enemies that enter it.
class SpellPassive2 final : public SpellPassiveBase, public ContactListener {
public:
    static constexpr int kPoison = 1031;

    void OnTriggerEnter(const Ref<Collider>& other) override;

protected:
    void OnAwake() override;
    void OnInitialize(const std::vector<std::string>& args) override;

private:
    Ref<SceneObject> mCloud;
};

/// Strikes the nearest enemy within its range at an interval, with a line of lightning.
class SpellPassive3 final : public SpellPassiveBase {
public:
    static constexpr char kLine[] =
        "Assets/DynamicAssets/Resource/CreateSkill/CreateSkill_1042_One.tpl";

protected:
    void OnAwake() override;
    void OnInitialize(const std::vector<std::string>& args) override;
    void OnDispose() override { seqcloud.Kill(); }

private:
    void Strike();

    Ref<SceneObject> mCloud;
    float hitratio = 0;
    float range = 0;
    Tween seqcloud;
    Ref<SceneObject> line;  // the latest; the asset ends its own
};

/// Carries a turning beam.
class SpellPassive4 final : public SpellPassiveBase {
public:
    static constexpr int kBeam = 10020010;

protected:
    void OnAwake() override;
    void OnInitialize(const std::vector<std::string>& args) override;
    void OnDispose() override;

private:
    Ref<SceneObject> child;
    float hitratio = 0;
    float range = 0;
    Ref<CBulletObjBase> bullet;
};
