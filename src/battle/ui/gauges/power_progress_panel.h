#pragma once

#include "engine/scene/component.h"

class CEntityHero;
class Image;

/// The charge of the hero's dragged shot under its health bar; at full charge the bar and the
/// hero's weapon glow.
class PowerProgress_Panel final : public Component {
public:
    static constexpr int FXID_CHONGNENG = 5000003;     // on the hero's weapon
    static constexpr int FXID_CHONGNENG_UI = 5000004;  // on the bar
    static constexpr Vec3 mPosEffUI{10, 6.8f, 0};
    static constexpr float kFull = 0.99f;

    void Describe(Fields& fields) override;

    void Init(const Ref<CEntityHero>& hero);
    /// Below 0 the hero has no charged shot now, and the bar hides. Ignored while the component
    /// is switched off, but not while the bar is hidden, or a hidden bar would never come back.
    void OnEnergyProgUpdate(float prog);
    void Dispose();

    bool Glowing() const { return mEffShow; }

private:
    void ShowEffects(bool show);

    Ref<Image> EnergyBar;
    Ref<CEntityHero> entity;
    Ref<SceneObject> mEffBody;
    Ref<SceneObject> mEffUI;
    bool mEffShow = false;
};
