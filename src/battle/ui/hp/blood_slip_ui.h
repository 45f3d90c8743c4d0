#pragma once

#include "core/events/event_args.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

class CEntityBase;
class Image;
class FireProg_Panel;
class PowerProgress_Panel;
class ShellGroove;
class Text;

/// The health bar that floats over an entity: its fill follows the health at once, a trailing fill
/// drains down to it after a loss, and a white marker flashes at the new edge.
class BloodSlipUI final : public Component {
public:
    static constexpr float minReduceScale = 0.008f;  // of the bar, per frame
    static constexpr int kMarkerFrames = 9;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrame() override;
    void OnFrameEnd() override;

    void Init(const Ref<CEntityBase>& owner);
    void UpdateHP();
    /// Shows and hides count: the bar shows while more shows than hides were asked.
    void ShowHP(bool show);
    void SetRelifeNum(int n);
    void Dispose();
    /// The player's hero's maximum health moved from args[0] to args[1]: the change floats up.
    void OnMaxHPUpdate(const EventArgs& args);

    float FillScale() const;
    float ReduceScale() const;
    bool Shown() const;

private:
    void UpdateShield();

    Ref<SceneObject> child;
    Ref<Text> Text_HP;
    Ref<SceneObject> Image_Fg;
    Ref<SceneObject> Image_Fg_Reduce;
    Ref<Image> Line;
    Ref<Text> RelifeTxt;
    Ref<Image> HP_ShieldRight;
    Ref<Image> HP_ShieldLeft;
    Ref<ShellGroove> mBulletSlots;        // the magazine, on the hero's bar only
    Ref<PowerProgress_Panel> mEnergyBar;  // the charge of a dragged shot, likewise
    Ref<FireProg_Panel> mFireProgBar;     // the heat of a flame thrower, likewise
    Ref<CEntityBase> entity;
    bool bReducingHP = false;
    bool bUpdateLine = false;
    int LineIndex = 0;
    int ShowHPCount = 1;
    bool underHud = true;  // where it last stood: below the HUD's bars, whole on the screen
};
