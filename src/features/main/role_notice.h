#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class ProgressEvent;
class Text;
class UiRect;

/// The battle page's early notice: the rooms reached in the chapter against its rooms, a bubble
/// that shows for 4 seconds every 10, and a button that opens the notice's window.
class RoleNoticeCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDisabled() override;

    void InitUI();
    void StopShowDesc();
    void OnLanguageChange();
    void ShowDescText();
    void HideDesc();

    static constexpr float kFirstShow = 6;  // seconds, and between hide and show
    static constexpr float kShown = 4;

private:
    void StartCycle();
    void UpdateProgress();
    Routine Place();

    Ref<UiRect> NoticePanel;
    Ref<Text> TextNotice;
    Ref<Text> txtProgress;
    Ref<ProgressEvent> progressSlider;
    Ref<CButtonQel> btnShowInfo;
    Ref<Image> roleIcon;
    float offset = 0;  // the anchored x of the bubble's arrow
    RoutineHandle placing;
};

/// The notice's window: a title, a longer text and a hint that a tap closes it.
class RoleNotice_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;

private:
    Ref<CButtonQel> btnMask;
    Ref<Text> title, content, closeTip;
};
