#pragma once

#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/ui_element.h"

class Animator;
class Graphic;
class Image;
class Material;
class Text;

/// How a button moves while it is pressed. Each name is also the stem of its clips.
enum class ButtonType {
    ButtonCtrl_Scale = 0,
    ButtonCtrl_Down20 = 11,
    ButtonCtrl_Down15 = 12,
    ButtonCtrl_Down10 = 13,
    ButtonCtrl_ScaleDown20 = 51,
    ButtonCtrl_ScaleDown15 = 52,
    ButtonCtrl_ScaleDown10 = 53,
    ButtonCtrl_Static = 100,
};

/// The rows of the sound table that a click can play.
enum class SoundButtonType {
    eNone = 0,
    eButton_Big = 1001,
    eButton_MainPageTurn = 1101,
    eButton_Small = 1000001,
    eButton_StartGame = 1000002,
    eButton_PopUI = 1000013,
    eButton_ClickTab = 1000015,
};

/// The button of every window: a click with its sound two frames after the release, a press look
/// chosen by its type, a grey look, and a click that may wait for the server's connection.
class CButtonQel : public UiElement, public PressHandler, public HoverHandler {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnEnabled() override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    /// Greys the button when it is turned off; an unchanged value changes nothing.
    virtual void SetEnable(bool value);
    bool IsEnable() const { return _bEnable; }
    /// Only the look: false greys the images and whitens the texts, and the button still clicks.
    void SetGray(bool value);
    /// A click that needs the network is dropped while the connection is down.
    void SetDepondNet(bool value) { _bWaitNet = value; }

    /// Shared by every button, and loaded at its first use.
    static const Ptr<Material>& GrayMaterial();

    bool PressDown() const { return _bPressDown; }
    bool PressEnter() const { return _bPressEnter; }
    const Ref<Animator>& ButtonAni() const { return _ButtonAni; }
    ButtonType Type() const { return mType; }
    void SetType(ButtonType value) { mType = value; }
    const std::string& DownClip() const { return _Animate_DownString; }
    const std::string& UpClip() const { return _Animate_UpString; }

    Delegate<> onClick;
    Delegate<> onDown;
    Delegate<> onDisable;
    SoundButtonType Button_ClickSound = SoundButtonType::eButton_Small;

protected:
    /// At the end of creation.
    virtual void OnAwake() {}

private:
    void SetUpAnimation();
    void PlayDown();
    void PlayUp();
    Routine ClickLater(Delegate<> action);

    std::string _Animate_DownString = "ButtonCtrl_Scale_Down";
    std::string _Animate_UpString = "ButtonCtrl_Scale_Up";
    ButtonType mType = ButtonType::ButtonCtrl_Scale;
    bool _bPressDown = false;
    bool _bPressEnter = false;
    Ref<Animator> _ButtonAni;
    bool _bEnable = true;
    std::vector<Ref<Image>> mImages;
    std::vector<Ref<Text>> _TextArr;
    std::vector<Color> _TextsColorArr;
    bool _bWaitNet = false;
};

/// The spelling of a type, as its clips are named; a number for a value outside the list.
std::string ButtonTypeName(ButtonType type);
