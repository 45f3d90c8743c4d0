/*
 * Runs the two-button and the one-button message dialog. A caller stores its request in the
 * dialog's module through ResetModuleData, and the panel copies the texts into its controls when
 * it opens. The panels keep no request of their own: the button handlers fetch the callbacks from
 * the module at the click. The request must therefore be stored before the window opens.
 */
#include "ui/frame/popups/common_dialogs.h"

#include "config/data_table_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_MODULE(PopPanel_Module);
REGISTER_MODULE(PopPanelOne_Module);
REGISTER_PLAIN_CONTROL(PopPanel_Control);
REGISTER_PLAIN_CONTROL(PopPanelOne_Control);
REGISTER_COMPONENT(Pop_Panel);
REGISTER_COMPONENT(PopOne_Panel);

namespace {

constexpr int kOkText = 200001;
constexpr int kCancelText = 200002;

}  // namespace

// The by-value parameter is what makes the copy. With a reference, a callback that calls
// ResetModuleData would overwrite the very delegate that is running.
void CloseThenAnswer(PanelType window, Delegate<> callback) {
    App_Panel::CloseWindow(window);
    callback();
}

void PopPanel_Module::ResetModuleData(std::string title, std::string content, Delegate<> okcallback,
                                      Delegate<> cancelcallback) {
    // The values are matched by position with the fields of ModuleData. Both strings share a type,
    // as do both delegates, so a swapped pair would still compile.
    moduleData = {std::move(title), std::move(content), std::move(okcallback),
                  std::move(cancelcallback)};
}

void PopPanelOne_Module::ResetModuleData(std::string title, std::string content, std::string sure,
                                         bool showclosebutton, Delegate<> callback,
                                         bool btnWithIcon, Ptr<Sprite> btnIcon,
                                         Delegate<> closeCallBack) {
    // The named fields must keep the order in which ModuleData declares them, which differs from
    // the parameter order: callback comes after the icon here.
    moduleData = {.title = std::move(title),
                  .content = std::move(content),
                  .sure = std::move(sure),
                  .showclosebutton = showclosebutton,
                  .btnWithIcon = btnWithIcon,
                  .btnIcon = std::move(btnIcon),
                  .callback = std::move(callback),
                  .closeCallBack = std::move(closeCallBack)};
}

// OnInitialize and OnOpen use these references without a null check, so all of them must be bound
// by then.
void Pop_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Text_Title", Text_Title)("Text_Content", Text_Content);
    fields("Text_Sure", Text_Sure)("Text_Refuse", Text_Refuse);
    fields("Button_Sure", Button_Sure)("Button_Refuse", Button_Refuse);
}

void Pop_Panel::OnInitialize() {
    Button_Sure->onClick = Delegate<>(this, &Pop_Panel::OnSure);
    Button_Refuse->onClick = Delegate<>(this, &Pop_Panel::OnRefuse);
}

void Pop_Panel::OnOpen() {
    const PopPanel_Module::ModuleData& request = PopPanel_Module::GetModule().GetModuleData();
    Text_Title->SetText(request.title);
    Text_Content->SetText(request.content);
}

// These captions come from text ids, not from the request, so OnOpen leaves them alone.
void Pop_Panel::SwitchLanguage() {
    Text_Sure->SetText(CommonText(kOkText));
    Text_Refuse->SetText(CommonText(kCancelText));
}

void Pop_Panel::OnSure() {
    CloseThenAnswer(WindowID_PopWindow, PopPanel_Module::GetModule().GetModuleData().okcallback);
}

void Pop_Panel::OnRefuse() {
    CloseThenAnswer(WindowID_PopWindow,
                    PopPanel_Module::GetModule().GetModuleData().cancelcallback);
}

void PopOne_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Text_Title", Text_Title)("Text_Content", Text_Content)("Text_Sure", Text_Sure);
    fields("Button_Sure", Button_Sure)("Button_Close", Button_Close);
}

void PopOne_Panel::OnInitialize() {
    Button_Sure->onClick = Delegate<>(this, &PopOne_Panel::OnSure);
    Button_Close->onClick = Delegate<>(this, &PopOne_Panel::OnClose);
}

// The panel serves one request after another, so the visibility of the close button and of both
// captions is set on every opening, whichever way the last request had it.
void PopOne_Panel::OnOpen() {
    const PopPanelOne_Module::ModuleData& request = PopPanelOne_Module::GetModule().GetModuleData();
    Button_Close->Node()->SetActive(request.showclosebutton);
    Text_Title->SetText(request.title);
    Text_Content->SetText(request.content);
    Text_Sure->SetText(request.sure);

    // The button holds two alternative faces, one with an icon and one with text alone. Only the
    // chosen one is filled, and the last two lines show it and hide the other.
    const Ref<SceneObject> withIcon = Button_Sure->Node()->Require("fg/BtnWithIcon");
    const Ref<Text> plain = Button_Sure->Node()->Require<Text>("fg/Text_Sure");
    if (request.btnWithIcon) {
        withIcon->Require<Image>("Icon")->SetSprite(request.btnIcon);
        // The space at the end is part of the name that is looked up.
        withIcon->Require<Text>("Text_Sure ")->SetText(request.sure);
    } else {
        plain->SetText(request.sure);
    }
    withIcon->SetActive(request.btnWithIcon);
    plain->Node()->SetActive(!request.btnWithIcon);
}

void PopOne_Panel::OnSure() {
    CloseThenAnswer(WindowID_PopWindowOne,
                    PopPanelOne_Module::GetModule().GetModuleData().callback);
}

// Besides handling the close button, this overrides the virtual OnClose of CPanelBase, the one
// Harvest_Panel overrides too. The exchange empties the field before the old delegate runs, so a
// second entry for the same request does not run it again, and a request made inside the callback
// keeps its own closeCallBack.
void PopOne_Panel::OnClose() {
    App_Panel::CloseWindow(WindowID_PopWindowOne);
    std::exchange(PopPanelOne_Module::GetModule().GetModuleData().closeCallBack, {})();
}
