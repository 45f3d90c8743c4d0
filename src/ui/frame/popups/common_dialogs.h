#pragma once

#include <string>

#include "base/delegate.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/frame/windows/panel_type.h"

class CButtonQel;
class Image;
class Sprite;
class Text;

/// A dialog's answer: the window closes, then the callback runs. It is taken before the close,
/// since the callback may well ask again, which replaces the request.
void CloseThenAnswer(PanelType window, Delegate<> callback);

/// The one pending question of the two-button dialog. Each request replaces all of it.
class PopPanel_Module final : public FeatureModule<PopPanel_Module> {
public:
    struct ModuleData {
        std::string title;
        std::string content;
        Delegate<> okcallback;
        Delegate<> cancelcallback;
    };

    ModuleData& GetModuleData() { return moduleData; }
    void ResetModuleData(std::string title, std::string content, Delegate<> okcallback,
                         Delegate<> cancelcallback);

private:
    ModuleData moduleData;
};

/// The one pending message of the one-button dialog. Each request replaces all of it.
class PopPanelOne_Module final : public FeatureModule<PopPanelOne_Module> {
public:
    struct ModuleData {
        std::string title;
        std::string content;
        std::string sure;  // the button's caption
        bool showclosebutton = false;
        bool btnWithIcon = false;
        Ptr<Sprite> btnIcon;
        Delegate<> callback;
        Delegate<> closeCallBack;  // runs at most once for each request
    };

    ModuleData& GetModuleData() { return moduleData; }
    void ResetModuleData(std::string title, std::string content, std::string sure,
                         bool showclosebutton, Delegate<> callback, bool btnWithIcon,
                         Ptr<Sprite> btnIcon, Delegate<> closeCallBack);

private:
    ModuleData moduleData;
};

/// The two-button dialog. Both buttons close it before they run their callback, so that the
/// callback may ask again.
class Pop_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void OnSure();
    void OnRefuse();

    Ref<Text> Text_Title, Text_Content, Text_Sure, Text_Refuse;
    Ref<CButtonQel> Button_Sure, Button_Refuse;
};

/// The one-button dialog, whose caption the caller gives, with an optional icon on the button and
/// an optional close button.
class PopOne_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override {}

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void OnSure();
    void OnClose();

    Ref<Text> Text_Title, Text_Content, Text_Sure;
    Ref<CButtonQel> Button_Sure, Button_Close;
};
