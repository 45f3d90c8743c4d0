#pragma once

#include "engine/scene/component.h"
#include "ui/frame/windows/app_panel.h"

class Text;

/// The start-up and login loading view: a description, counting dots and a background.
class LoadingStart final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override { mStart = false; }

    /// Without its background it hides by itself after `MaxExistTime`.
    void StartPlay(LoadingUIType uiType, bool bShowBg);

private:
    void ShowDots(int count);

    Ref<Text> TxtProg;
    Ref<Text> TxtDesc;
    Ref<SceneObject> Image_BG;
    Vec3 mPos1{171.8f, 0, 0};  // of the dots when entering the game
    Vec3 mPos2{134, 0, 0};     // and when logging in
    float MaxExistTime = 2;

    bool mStart = false;
    bool mNeedCheckTime = false;
    float mExistTime = 0;
    float mPastTime = 0;
    int dots = 0;
};
