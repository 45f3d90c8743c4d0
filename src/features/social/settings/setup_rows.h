#pragma once

#include <map>
#include <string>

#include "base/ordered_map.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/ui_element.h"

class CButtonQel;
class Text;

/// An on/off row of the settings windows. The music and the sound rows differ only in which
/// switch of the sound manager they flip and in their caption.
class SetupSwitchCtrl : public UiElement {
public:
    void OnCreated() override;

    void UpdateShow();
    void UpdateLanguage() { UpdateShow(); }
    void SetSwitch(bool on);

protected:
    void DescribeParts(Fields& fields, const char* caption, const char* button);
    virtual bool Current() const = 0;
    virtual void Toggle() = 0;
    virtual int CaptionText() const = 0;

private:
    Ref<Text> caption;
    Ref<Text> Text_Value;
    Ref<SceneObject> sprite_Open;
    Ref<SceneObject> sprite_Close;
    Ref<CButtonQel> button;
};

class SetupMusicCtrl final : public SetupSwitchCtrl {
public:
    void Describe(Fields& fields) override { DescribeParts(fields, "Text_Music", "Button_Music"); }

protected:
    bool Current() const override;
    void Toggle() override;
    int CaptionText() const override { return 1000002; }
};

class SetupSoundCtrl final : public SetupSwitchCtrl {
public:
    void Describe(Fields& fields) override { DescribeParts(fields, "Text_Sound", "Button_Sound"); }

protected:
    bool Current() const override;
    void Toggle() override;
    int CaptionText() const override { return 1000003; }
};

/// Shows the current language, and a list to choose another from, which opens under the row's
/// button once the button is enabled (above it where the window's foot would cut it).
class SetupLanguageCtrl final : public UiElement, public FocusHandler {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    /// A press anywhere but on the row closes its list.
    void OnFocusLost() override;

    void UpdateLanguage();
    static const OrderedMap<std::string, std::string>& GetLanguageDic();
    void SetEnable(bool enable);

private:
    void OnToggleList();
    void Choose(const std::string& code);
    void MarkCurrent();

    Ref<Text> Text_LanguageContent;
    Ref<Text> Text_Language;
    Ref<CButtonQel> Button_Language;
    Ref<SceneObject> Trans_Options;
    Ref<SceneObject> optionPref;
    std::map<std::string, Ref<SceneObject>> LanguageOptions;
};

/// The graphics quality, medium or high, chosen from a list under the row's button (or above it).
class SetupQualityCtrl final : public UiElement, public FocusHandler {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    /// A press anywhere but on the row closes its list.
    void OnFocusLost() override;

    void UpdateShow();
    void UpdateLanguage();

private:
    void OnToggleList();
    void Choose(int id);
    void MarkCurrent(int id);

    Ref<CButtonQel> Button_Quality;
    Ref<Text> Text_QualityContent;
    Ref<Text> Text_Quality;
    Ref<SceneObject> Trans_Options;
    Ref<SceneObject> optionPref;
    std::map<int, Ref<SceneObject>> QualityOptions;
};

/// Leads to the credits.
class SetupProducterCtrl final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void UpdateLanguage();

private:
    Ref<Text> Text_Producter;
    Ref<Text> Text_Value;
    Ref<CButtonQel> Button_producter;
};
