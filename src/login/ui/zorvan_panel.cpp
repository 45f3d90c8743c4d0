/*
 * Runs one window in two modes: logging in through an outside account, or linking one to the
 * current account. The mode is stored through s_opener before the window opens. OnInitialize
 * prepares the titles and the actions, and OnOpen puts the set for the stored mode on the buttons.
 * The actions go through Login and Bind to SDKManager, with the sub-channel saying which provider
 * is meant.
 */
#include "login/ui/zorvan_panel.h"

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "engine/ui/text/text.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(Zorvan_Control);
REGISTER_COMPONENT(Zorvan_Panel);

namespace {

constexpr int kLoginTitle = 200082;
constexpr int kBindTitle = 200083;

void Login(SubChannel sub) {
    SDKManager::Instance().Login(sub);
}

void Bind(SubChannel sub) {
    SDKManager::Instance().BindAccount("", "", "", "", "", sub);
}

// The action comes by value, so wiring a member copies it and the member is still there for the
// next opening. An empty action is assigned as well, which clears whatever the button did before.
void Wire(const Ref<CButtonQel>& button, Delegate<> action) {
    if (button) button->onClick = std::move(action);
}

}  // namespace

Zorvan_Panel::Opener& Zorvan_Panel::s_opener() {
    struct Held {
        Opener value = Opener::eUnknown;
    };
    return PerBoot<Held>().value;
}

void Zorvan_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("txtTitle", txtTitle)("btnClose", btnClose)("btnZorvan", btnZorvan);
    fields("btnFacebook", btnFacebook)("btnGoogle", btnGoogle)("btnGooglePlay", btnGooglePlay);
    fields("btnTwitter", btnTwitter);
}

void Zorvan_Panel::OnInitialize() {
    _strTitleLogin = CommonText(kLoginTitle);
    _strTitleBind = CommonText(kBindTitle);
    _funcLoginFacebook = Delegate<>::Unowned([] { Login(SubChannel::eFacebook); });
    _funcLoginGoogle = Delegate<>::Unowned([] {
        logging::Info("【qel】回调zorvan登录按钮：google");
        Login(SubChannel::eGoogle);
    });
    _funcLoginGooglePlay = Delegate<>::Unowned([] { Login(SubChannel::eGooglePlay); });
    _funcBindFacebook = Delegate<>::Unowned([] { Bind(SubChannel::eFacebook); });
    _funcBindGoogle = Delegate<>::Unowned([] { Bind(SubChannel::eGoogle); });
    Wire(btnClose, Delegate<>::Unowned([] { App_Panel::CloseWindow(WindowID_Zorvan); }));
}

void Zorvan_Panel::OnOpen() {
    // Each opening replaces the buttons' actions, so each has exactly one.
    switch (s_opener()) {
        case Opener::eLogin:
            if (txtTitle) txtTitle->SetText(_strTitleLogin);
            Wire(btnGoogle, _funcLoginGoogle);
            Wire(btnFacebook, _funcLoginFacebook);
            Wire(btnGooglePlay, _funcLoginGooglePlay);
            break;
        case Opener::eBind:
            if (txtTitle) txtTitle->SetText(_strTitleBind);
            Wire(btnGoogle, _funcBindGoogle);
            Wire(btnFacebook, _funcBindFacebook);
            // OnInitialize gives this delegate no action, so wiring it removes the login action
            // that an earlier opening may have left on the button.
            Wire(btnGooglePlay, _funcBindGooglePlay);
            break;
        // eUnknown, the starting value, lands here too; title and actions stay as they were.
        default: logging::Error("未知的zorvan_panel打开者，请检查！"); break;
    }
}
