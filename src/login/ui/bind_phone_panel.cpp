/*
 * Fills, clears and closes the phone form, without reading what is typed into it. SwitchLanguage
 * puts the words in place, OnInitialize gives the buttons their answers, and OnOpen empties the
 * fields. The window closes by its own button or when one of two notifications reaches
 * OnControlNotify.
 */
#include "login/ui/bind_phone_panel.h"

#include "config/data_table_mgr.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

// These are the two names that OnControlNotify compares with, so a new one belongs in both places.
REGISTER_PLAIN_CONTROL(BindPhone_Control, NotifyStrings::Mode_Login::Binding_Success,
                       NotifyStrings::Mode_Login::VerifyName);
REGISTER_COMPONENT(BindPhone_Panel);

namespace {

constexpr int kLinked = 1700152;
// No channel of this edition sends a text message, so no code can reach the player.
constexpr int kNoCodeHere = 200120;

/// The form's words, by their place under the board.
constexpr std::pair<const char*, int> kWords[] = {
    {"Title/Text", 200049},
    {"Body/Intro", kNoCodeHere},
    {"Body/Phone/Label", 200039},
    {"Body/Phone/input_Phone/Placeholder", 200117},
    {"Body/Code/Label", 200040},
    {"Body/Code/input_Code/Placeholder", 200118},
    {"Body/Code/btn_GetCode/fg/Text", 200041},
    {"Body/Pwd/Label", 200005},
    {"Body/Pwd/input_Pwd/Placeholder", 200070},
    {"btn_Bind/fg/Text", 200049},
};

}  // namespace

void BindPhone_Panel::SwitchLanguage() {
    // The paths are relative to the panel's node, so moving or renaming a child in the layout
    // needs the same change in kWords.
    for (const auto& [path, id] : kWords) Node()->Require<Text>(path)->SetText(CommonText(id));
}

void BindPhone_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("input_Phone", input_Phone)("input_Code", input_Code)("input_Pwd", input_Pwd);
    fields("btn_GetCode", btn_GetCode)("btn_Bind", btn_Bind)("btn_Close", btn_Close);
}

void BindPhone_Panel::OnInitialize() {
    // The window says why nothing can be linked, and so do its two buttons, greyed, when tapped.
    for (const Ref<CButtonQel>& button : {btn_GetCode, btn_Bind}) {
        if (!button) continue;
        button->SetGray(false);
        // The lambda captures nothing, so it needs no tie to the panel's lifetime.
        button->onClick =
            Delegate<>::Unowned([] { FloatTipsManager::Instance().Show(CommonText(kNoCodeHere)); });
    }
    if (btn_Close) {
        btn_Close->onClick =
            Delegate<>::Unowned([] { App_Panel::CloseWindow(WindowID_BindPhone); });
    }
}

void BindPhone_Panel::OnOpen() {
    // Clearing at each opening keeps a password typed last time from showing again.
    for (const Ref<InputField>& field : {input_Phone, input_Code, input_Pwd}) {
        if (field) field->SetText("");
    }
}

void BindPhone_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::Mode_Login::Binding_Success) {
        FloatTipsManager::Instance().Show(CommonText(kLinked));
        App_Panel::CloseWindow(WindowID_BindPhone);
    } else if (notification.Name == NotifyStrings::Mode_Login::VerifyName) {
        // VerifyName closes the window without a word, while a successful binding shows a tip
        // first.
        App_Panel::CloseWindow(WindowID_BindPhone);
    }
}
