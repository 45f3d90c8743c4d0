#include "login/ui/bind_phone_panel.h"

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "login/login_module.h"
#include "login/sdk/hv_sdk_util.h"
#include "login/sdk/sdk_manager.h"
#include "login/ui/login_panel.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(BindPhone_Control, NotifyStrings::Mode_Login::Binding_Success,
                       NotifyStrings::Mode_Login::VerifyName);
REGISTER_COMPONENT(BindPhone_Panel);

namespace {

constexpr int kLinked = 1700152;

/// The form's words, by their place under the board.
constexpr std::pair<const char*, int> kWords[] = {
    {"Title/Text", 200049},
    {"Body/Intro", 200116},
    {"Body/Phone/Label", 200039},
    {"Body/Phone/input_Phone/Placeholder", 200117},
    {"Body/Code/Label", 200040},
    {"Body/Code/input_Code/Placeholder", 200118},
    {"Body/Code/btn_GetCode/fg/Text", 200041},
    {"Body/Pwd/Label", 200005},
    {"Body/Pwd/input_Pwd/Placeholder", 200070},
    {"btn_Bind/fg/Text", 200049},
};

std::string TextOf(const Ref<InputField>& field) {
    return field ? field->GetText() : std::string();
}

}  // namespace

void BindPhone_Panel::SwitchLanguage() {
    for (const auto& [path, id] : kWords) Node()->Require<Text>(path)->SetText(CommonText(id));
}

void BindPhone_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("input_Phone", input_Phone)("input_Code", input_Code)("input_Pwd", input_Pwd);
    fields("btn_GetCode", btn_GetCode)("btn_Bind", btn_Bind)("btn_Close", btn_Close);
}

void BindPhone_Panel::OnInitialize() {
    if (btn_GetCode) btn_GetCode->onClick = {this, &BindPhone_Panel::OnGetCode};
    if (btn_Bind) btn_Bind->onClick = {this, &BindPhone_Panel::OnBind};
    if (btn_Close) {
        btn_Close->onClick =
            Delegate<>::Unowned([] { App_Panel::CloseWindow(WindowID_BindPhone); });
    }
}

void BindPhone_Panel::OnOpen() {
    for (const Ref<InputField>& field : {input_Phone, input_Code, input_Pwd}) {
        if (field) field->SetText("");
    }
}

void BindPhone_Panel::OnGetCode() {
    const std::string phone = TextOf(input_Phone);
    if (!Login_Panel::IsInputPhoneNumValid(phone)) return;
    if (const Ref<SDKBase> sdk = SDKManager::Instance().Adapter()) {
        sdk->VerifyCode(static_cast<int>(HVGetVerifyType::BindAccount), phone);
    }
}

void BindPhone_Panel::OnBind() {
    const std::string phone = TextOf(input_Phone);
    const std::string password = TextOf(input_Pwd);
    if (!Login_Panel::IsInputPhoneNumValid(phone) || !Login_Panel::IsInputPasswordValid(password)) {
        return;
    }
    _sPhone = phone;
    _sPwd = password;
    // The number, the code and the password stay out of the log.
    logging::Info("[BindPhone_Panel] OnBind");
    const Login_Module::ModuleData& data = Login_Module::GetModule().GetModuleData();
    SDKManager::Instance().BindAccount(data.SdkId, data.TokenL, phone, TextOf(input_Code), password,
                                       SubChannel::eUserName);
}

void BindPhone_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::Mode_Login::Binding_Success) {
        Login_Module::ModuleData& data = Login_Module::GetModule().GetModuleData();
        if (!_sPhone.empty()) data.OnBindPhone(data.GetAccountName(), _sPhone, _sPwd);
        FloatTipsManager::Instance().Show(CommonText(kLinked));
        App_Panel::CloseWindow(WindowID_BindPhone);
    } else if (notification.Name == NotifyStrings::Mode_Login::VerifyName) {
        App_Panel::CloseWindow(WindowID_BindPhone);
    }
}
