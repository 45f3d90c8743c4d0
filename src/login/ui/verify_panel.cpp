/*
 * Takes a name and an identity number, checks the number and passes both to SDKManager with the
 * login's account data. Verify_Panel reads the input fields when its button is pressed, and
 * Verify_Module adds the open id, token and channel values from Login_Module. The last entries
 * sent are kept in the panel until it closes.
 */
#include "login/ui/verify_panel.h"

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/util/common_function.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_MODULE(Verify_Module);
REGISTER_PLAIN_CONTROL(Verify_Control);
REGISTER_COMPONENT(Verify_Panel);

namespace {

constexpr int kBadNumber = 1000024;

void SetText(const Ref<Text>& text, int id) {
    // Skips a text that the layout does not have.
    if (text) text->SetText(CommonText(id));
}

}  // namespace

void Verify_Module::SendVerifyReq(const std::string& name, const std::string& num,
                                  const std::string& sCardType) {
    logging::Info("[Verify_Module] SendVerifyReq {}", sCardType);
    const Login_Module::ModuleData& login = Login_Module::GetModule().GetModuleData();
    // The number goes before the name here, the reverse of this method's own parameters. Both are
    // strings, so a swap would still compile.
    SDKManager::Instance().RealNameVerify(login.GetOpenId(), login.GetToken(), login.SdkId,
                                          login.TokenL, num, name, sCardType);
}

void Verify_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Title", Title)("Text_Name", Text_Name)("Text_Num", Text_Num);
    fields("Placeholder_Name", Placeholder_Name)("Placeholder_Num", Placeholder_Num);
    fields("Button_Verify", Button_Verify)("Button_Cancel", Button_Cancel);
    fields("InputField_Name", InputField_Name)("InputField_Num", InputField_Num);
}

void Verify_Panel::OnInitialize() {
    if (Button_Verify) Button_Verify->onClick = {this, &Verify_Panel::OnVerify};
    if (Button_Cancel) {
        Button_Cancel->onClick =
            Delegate<>::Unowned([] { App_Panel::CloseWindow(WindowID_Verify); });
    }
}

void Verify_Panel::OnOpen() {
    // OnClose empties both strings, so the fields normally open blank rather than with the last
    // entries.
    if (InputField_Name) InputField_Name->SetText(InputName);
    if (InputField_Num) InputField_Num->SetText(InputNum);
}

void Verify_Panel::OnClose() {
    InputName.clear();
    InputNum.clear();
}

void Verify_Panel::OnVerify() {
    const std::string number = InputField_Num ? InputField_Num->GetText() : "";
    // Checked before anything is stored, so a refused number leaves InputName and InputNum as they
    // were.
    if (!CommonFunction::IsIdNumbValid(number)) {
        FloatTipsManager::Instance().Show(CommonText(kBadNumber));
        return;
    }
    InputName = InputField_Name ? InputField_Name->GetText() : "";
    InputNum = number;
    // The form offers no choice of card type and sends "1" each time.
    Verify_Module::SendVerifyReq(InputName, InputNum, "1");
}

void Verify_Panel::SwitchLanguage() {
    SetText(Title, 1000018);
    SetText(Text_Name, 1000019);
    SetText(Text_Num, 1000020);
    SetText(Placeholder_Name, 1000021);
    SetText(Placeholder_Num, 1000022);
    if (Button_Verify) {
        if (const Ref<SceneObject> label = Button_Verify->Node()->Find("Text")) {
            label->GetComponent<Text>()->SetText(CommonText(200001));
        }
    }
    if (Button_Cancel) {
        // The label may sit on the button's own node or on a child named "Text"; the node itself
        // is tried first.
        Ref<Text> label = Button_Cancel->Node()->GetComponent<Text>();
        if (!label) {
            if (const Ref<SceneObject> child = Button_Cancel->Node()->Find("Text")) {
                label = child->GetComponent<Text>();
            }
        }
        if (label) label->SetText(CommonText(200002));
    }
}
