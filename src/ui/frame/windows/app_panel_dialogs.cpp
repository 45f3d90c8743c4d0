/*
 * Opens dialogs whose content changes from call to call. Each function first hands its texts,
 * counts and callbacks to the dialog's module, then lets ShowDialog open the window. The order
 * matters: the panel is filled from the module, so one set afterwards would leave the previous
 * call's content in sight.
 */
#include "ui/frame/popups/common_dialogs.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/popups/pop_item_not_enough.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"

namespace {

/// Opening an open window makes nothing new, so the panel is filled again from its module.
void ShowDialog(PanelType id) {
    // Taken before ShowWindow, since afterwards a window just opened would have a control too and
    // could not be told from one already open.
    const Ptr<CControlBase> open = App_Panel::ControlOf(id);
    App_Panel::ShowWindow(id);
    // A window that was closed is filled by the opening itself, as CControlBase::OnInit by default
    // makes the same two calls as below. Going on here would open its panel twice.
    if (!open) return;
    if (const Ref<CPanelBase> panel = open->ctrl()) {
        panel->Open();
        panel->SwitchLanguage();
    }
}

}  // namespace

void App_Panel::ShowPopWindowUI(const std::string& title, const std::string& content,
                                const Delegate<>& okcallback, const Delegate<>& cancelcallback) {
    PopPanel_Module::GetModule().ResetModuleData(title, content, okcallback, cancelcallback);
    ShowDialog(WindowID_PopWindow);
}

void App_Panel::ShowPopWindowOneUI(const std::string& title, const std::string& content,
                                   const std::string& sure, bool closebuttonshow,
                                   const Delegate<>& callback, bool btnWithIcon,
                                   const Ptr<Sprite>& icon, const Delegate<>& closeCallBack) {
    PopPanelOne_Module::GetModule().ResetModuleData(title, content, sure, closebuttonshow, callback,
                                                    btnWithIcon, icon, closeCallBack);
    ShowDialog(WindowID_PopWindowOne);
}

void App_Panel::ShowItemNotEnoughPanel(int itemID, int needCount, bool showclosebutton,
                                       const Delegate<>& callback,
                                       const Delegate<>& closeCallBack) {
    Pop_ItemNotEnough_Module::GetModule().ResetModuleData(itemID, needCount, showclosebutton,
                                                          callback, closeCallBack);
    ShowDialog(WindowID_PopItemNotEnough);
}

void App_Panel::ShowHarvestWindowUI(const std::string& title, const std::string& sure,
                                    std::vector<HarvestItem> items, const Delegate<>& callback,
                                    const Delegate<>& closeCallBack) {
    // The items came by value, so they can be moved on from here instead of copied again.
    HarvestPanel_Module::GetModule().ResetModuleData(title, sure, std::move(items), callback,
                                                     closeCallBack);
    ShowDialog(WindowID_HarvestWindow);
}
