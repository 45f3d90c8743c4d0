#pragma once

#include <memory>
#include <string>

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/text/dropdown.h"
#include "engine/ui/text/input_field.h"

namespace re2 {
class RE2;
}

/// Fires `ueOnPress` once a press has lasted `fInterval`, in every frame from then on unless
/// `bIsOnce`, and `ueOnRelease` whenever the pointer lifts or leaves.
///
/// Template fields: `bIsOnce`, `fInterval` (seconds of game time).
class ButtonHolder : public Component, public PressHandler, public HoverHandler {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { Let(); }
    void OnPointerExit(const PointerEvent&) override { Let(); }

    bool bIsOnce = false;
    float fInterval = 0.1f;
    Event<> ueOnPress{this};
    Event<> ueOnRelease{this};

private:
    void Let();

    float fRecordTime = 0;
    bool bHasInvoked = false;
    bool bIsPointerDown = false;
};

/// Click callbacks that code hangs on an object; the component goes with its last one.
class ClickBehaviour : public Component, public ClickHandler {
public:
    using Callback = Delegate<void(const Ref<SceneObject>&, const PointerEvent&)>;

    static void RegisterEventListener(const Ref<SceneObject>& object, const Callback& callback);
    static void UnRegisterEventListener(const Ref<SceneObject>& object, const Callback& callback);

    void OnPointerClick(const PointerEvent& event) override;

private:
    Event<const Ref<SceneObject>&, const PointerEvent&> _clickCB{this};
};

/// A scroll view whose content two fingers zoom, and the mouse wheel too, kept within a range
/// that follows the screen's shape. One finger scrolls it.
///
/// Template fields: those of `ScrollView`, and `magnificationParam`, `minShrinkFactor`,
/// `maxMagnifyFactor`.
class ControllerForZoom : public ScrollView {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnFrame() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    float Scale() const { return _scale; }

    float magnificationParam = 500;  // divides the change of the fingers' squared distance
    float minShrinkFactor = 0.667f;
    float maxMagnifyFactor = 1;
    float ScaleFactor = 1;      // of the screen's shape, against 375 by 667
    float touchDis_old = 0.1f;  // the fingers' squared distance as the pinch began

private:
    void Zoom(float scale);
    void KeepContentInView();

    float _scale = 1;
    int mTouchNum = 0;
};

/// A drop-down that also tells which row was clicked.
class DropdownEx : public Dropdown {
public:
    /// Leaves the chosen value as it is.
    void SetCaptionText(const std::string& text);

    /// Gets the row's place among its siblings.
    Delegate<void(int)> onOptionSelecCB;

protected:
    Ref<Toggle> CreateRow(const Toggle& pattern) override;

private:
    void OnRowClicked(const Ref<SceneObject>& row, const PointerEvent& event);
};

/// A text field that drops the halves of characters beyond the basic plane, such as emoji.
class InputFieldEx : public InputField {
public:
    void OnCreated() override;
    char32_t ValidateRemojiInput(const std::string& text, int position, char32_t character);
};

/// Lets into its text field only the characters that a pattern matches, and punctuation.
///
/// Template fields: `input`, `restrict` (a pattern for one character), `includePunctuation`.
class InputFieldRestrict : public Component {
public:
    InputFieldRestrict();
    ~InputFieldRestrict() override;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    char32_t ValidateInput(const std::string& text, int position, char32_t character);

    /// A class of the 29 punctuation marks that pass.
    virtual const std::string& punctuation() const;

    Ref<InputField> input;
    std::string restrict;
    bool includePunctuation = true;

private:
    std::unique_ptr<re2::RE2> compiled;  // for the last pattern asked for
};

/// Hands the drags on its object to a scroll view.
class PassDragEvent : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override { fields("mScrollView", mScrollView); }
    void OnDragPrepared(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    bool IsDragging() const { return mIsDragging; }

    Ref<ScrollView> mScrollView;

private:
    bool mIsDragging = false;
};
