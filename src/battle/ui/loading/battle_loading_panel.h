#pragma once

#include "engine/tween/tween.h"
#include "ui/frame/windows/panel_base.h"

class CanvasGroup;
class ClipPlayer;
class Text;

/// The curtain over a cut inside the battle: it closes over the screen, runs the loading call
/// behind it, opens again and closes its own window. It counts real time, since the game is paused
/// while the screen is covered.
class BattleLoading_Panel final : public CPanelBase {
public:
    static constexpr float kShowDelay = 0.01f;
    static constexpr float anitime = 0.8f;  // each way
    static constexpr char ShowAnimationName[] = "LoadShow";
    static constexpr char MissAnimationName[] = "LoadMiss";

    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void Covered();
    void StartClosing();
    void Uncover();
    void Opened();
    void SetCameras(bool enabled);
    void Play(const char* clip);

    Ref<ClipPlayer> ani;
    Ref<CanvasGroup> ani_canvasgroup;
    Ref<Text> Text_Content;
    Ref<SceneObject> loadingparent;
    Tween showing;
    Tween closing;
};
