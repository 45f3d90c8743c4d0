#pragma once

#include "battle/ui/counters/progress_animation_control.h"
#include "core/timing/sequence_pool.h"
#include "engine/scene/component.h"

class ClipPlayer;
class Text;
class UiRect;

/// The HUD's experience bar and level. It follows the hero's experience model step by step, shakes
/// while it fills, and tells the HUD of each level gained.
class Battle_Exp_Panel final : public Component {
public:
    static constexpr char ExpAnimationName[] = "HeroExpShow";
    static constexpr float kShowDelay = 0.5f;
    static constexpr float kJitter = 2;

    void Describe(Fields& fields) override;
    void OnCreated() override;

    void Init();
    void Dispose();
    /// True at the highest level, where the bar stays full.
    bool SetLevel(int level);
    void set_progress(float v);
    void ExpUP(const Ref<ProgressAnimationControl>& animation);
    void update_ui(const ProgressAnimationControl::ProgressTransfer& transfer);
    void Show(bool show);
    void SetDropExp(bool v) { bDropExp = v; }
    /// Raises the animated part by the height of the screen's notch, which this device lacks.
    void SetFringe() { SetFringe(Ani_Exp); }
    /// The same for the animated part of any of the HUD's bars.
    static void SetFringe(const Ref<ClipPlayer>& animated);

private:
    Ref<Text> Text_Level;
    Ref<ClipPlayer> Ani_Exp;
    Ref<UiRect> Exp_Add;
    Ref<UiRect> Exp_Add1;
    Ref<UiRect> Exp_BG;
    Ref<UiRect> Exp_FG;
    Ref<UiRect> rectTransform;
    int ExpWidth = 0;
    int ExpBGWidth = 0;
    bool bDropExp = true;
    Ko::Util::SequencePool mSequencePool;
};
