#pragma once

#include "engine/scene/scene_object.h"
#include "ui/frame/mvc/notification.h"

/// The base of a window's view, on the template's child "offset", and of the pages inside windows.
/// It is kept, hidden, between openings.
class CPanelBase : public Component {
public:
    void Describe(Fields& fields) override;

    /// Fits the window to the screen, between `OnInitBefore` and `OnInitialize`.
    void Initialize();
    void SetParams(const AnyValue& params) { OnSetParams(params); }
    void Open() { OnOpen(); }
    void Close() { OnClose(); }

    virtual void OnControlNotify(const Notification&) {}
    /// Fills the texts: after every opening, and when the language changes.
    virtual void SwitchLanguage() = 0;
    virtual AnyValue OnGetEvent(std::string_view /*eventName*/) { return {}; }

protected:
    virtual void OnInitBefore() {}
    /// Once for each view: finds the widgets and hooks the buttons.
    virtual void OnInitialize() {}
    virtual void OnSetParams(const AnyValue&) {}
    virtual void OnOpen() {}
    /// The view is already hidden.
    virtual void OnClose() {}

    /// The component at a path below this panel. Throws when the template lacks it.
    template <class T>
    Ref<T> Widget(std::string_view path) const {
        return Node()->Require<T>(path);
    }
    Ref<SceneObject> Child(std::string_view path) const { return Node()->Require(path); }

    bool bInitSize = true;

private:
    void FitToScreen();
};

/// Shrinks its object, once, so that a window laid out for the design height fits a tall screen.
class UIScaleDynamic final : public Component {
public:
    void OnCreated() override;
};
