/*
 * Declares the language window, its rows and the scroll group that joins them. The window fills a
 * row through Init and listens to it through OnClickButton; the row itself never changes the
 * language. The mark on a row follows the language manager rather than a flag of its own.
 */
#pragma once

#include <string>
#include <vector>

#include "core/util/iteration_base.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Text;

/// One language of the language window's list, marked while it is the current one.
class LanguageOne_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void Init(int index, const std::string& language);
    void UpdateChoose();
    const std::string& Language() const { return mLanguage; }

    // Called with the clicked row itself; a click does nothing while this is empty.
    Delegate<void(const Ref<LanguageOne_Panel>&)> OnClickButton;

private:
    Ref<Text> Text_Language;
    Ref<CButtonQel> Button_Language;
    Ref<SceneObject> fg;
    std::string mLanguage;
};

class LanguageInfinity final : public IterationBase<LanguageOne_Panel> {};

/// The window that lists the languages to choose from.
class Language_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void InitUI();
    void UpdateChildCallBack(int index, const Ref<LanguageOne_Panel>& item);
    void OnClickLanguage(const Ref<LanguageOne_Panel>& item);

    Ref<Text> Text_Title;
    Ref<CButtonQel> Button_Close;
    Ref<CButtonQel> Button_Shadow;
    Ref<LanguageInfinity> mInfinity;
    Ref<SceneObject> copyitems;
    // Language keys in display order; a row's index points into this.
    std::vector<std::string> mList;
};
