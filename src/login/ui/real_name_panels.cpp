/*
 * Runs two windows for identity checks: a play-time notice and the form it can lead to. The notice
 * copies its message from RealName_Module when it opens and again on each matching notification,
 * then redraws through UpdateUI or UpdateUIHuaWei, as bIsHuaWei decides. A message of type 1 also
 * starts a one-second countdown, which each redraw and the closing of the window stop. The
 * notice's verify button sets the form's sIsConstraint flag before showing it, because the form
 * reads that flag only as it opens. The form checks the entries and hands them to RealName_Module;
 * the VerifyName notification later closes the windows.
 */
#include "login/ui/real_name_panels.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/schema/item.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/loop/engine.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "login/login_module.h"
#include "login/real_name_module.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

// RealName_VerifyTipsPanel::OnControlNotify branches on these same four names, so keep the two
// lists in step.
REGISTER_PLAIN_CONTROL(RealName_VerifyTipsControl, NotifyStrings::RealNameVerify::NotifyMsgAnti,
                       NotifyStrings::RealNameVerify::HuaWeiGuestRsp,
                       NotifyStrings::Mode_Login::VerifyName,
                       NotifyStrings::Mode_Login::CloseHWRelateAlreadyCallback);
REGISTER_PLAIN_CONTROL(RealName_VerifyControl, NotifyStrings::Mode_Login::VerifyName);
REGISTER_COMPONENT(RealName_VerifyTipsPanel);
REGISTER_COMPONENT(RealName_VerifyPanel);

using namespace GameClient;

namespace {

// The global-table row for the UpdateUIHuaWei notice, whose text does not depend on the response.
constexpr int kHuaweiRow = 10000;
// This and the next two are text ids for CommonText.
constexpr int kEmptyName = 1000023;
constexpr int kBadNumber = 1000024;
constexpr int kSure = 200001;
constexpr char kGoVerify[] = "前往认证";

void Show(const Ref<CButtonQel>& button, bool shown) {
    if (button) button->Node()->SetActive(shown);
}

// Assigns rather than adds, so binding a button again replaces its earlier action.
void Bind(const Ref<CButtonQel>& button, Delegate<> action) {
    if (button) button->onClick = std::move(action);
}

}  // namespace

// The notice.

void RealName_VerifyTipsPanel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("_txtTitle", _txtTitle)("_txtContent", _txtContent)("_txtLeftTime", _txtLeftTime);
    fields("_btnClose", _btnClose)("_btnContinue", _btnContinue)("_btnVerify", _btnVerify);
    fields("rewardItem", rewardItem);
}

std::string RealName_VerifyTipsPanel::LeftTimeText(int64_t seconds) {
    // Whole minutes, rounded down: 3599 seconds give 59, and anything under 60 gives 0.
    return "剩余时间：" + std::to_string(seconds / 60) + "分钟";
}

void RealName_VerifyTipsPanel::Label(const Ref<CButtonQel>& button, const std::string& text) {
    if (!button) return;
    if (const Ref<Text> label = button->Node()->Require<Text>("fg/Text")) label->SetText(text);
}

void RealName_VerifyTipsPanel::OnInitialize() {
    // Captures nothing, so it needs no owner and both buttons can share it.
    const auto close =
        Delegate<>::Unowned([] { App_Panel::CloseWindow(WindowID_RealNameVerifyTips); });
    Bind(_btnClose, close);
    Bind(_btnContinue, close);
    Bind(_btnVerify, {this, &RealName_VerifyTipsPanel::OnVerify});
}

void RealName_VerifyTipsPanel::OnOpen() {
    // Set before anything is drawn, since Countdown and OnVerify later choose their path by it.
    bIsHuaWei = SDKManager::Instance().IsHuaWei();
    const RealName_Module::ModuleData& data = RealName_Module::GetModule().GetModuleData();
    if (bIsHuaWei) {
        // Taken from the module because the message may have come before this window was there to
        // hear it.
        _huaweiGuestRsp = data.HuaWeiGuestRsp;
        UpdateUIHuaWei();
    } else {
        _notifyMsgAnti = data.NotifyMsgAnti;
        UpdateUI();
    }
}

void RealName_VerifyTipsPanel::OnClose() {
    // A countdown that ran on could reach its end after the window closed, and on the bIsHuaWei
    // path that end logs the player out.
    StopRoutine(leftTimeDown);
}

void RealName_VerifyTipsPanel::ShowRow(int tipsId) {
    const Row<cfg::TGlobal> row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, tipsId);
    // A missing row gives an empty text and, below, no reward.
    if (_txtContent) _txtContent->SetText(row ? row->sParam1 : "");
    if (!rewardItem) return;
    // The reward is written as three parts split by '|', of which the second is the item id and
    // the third the amount. With "0|1001|5", item 1001 gives the icon and "5" goes to Times; the
    // first part is not read here.
    const std::vector<std::string> parts =
        row && !row->sParam2.empty() ? text::Split(row->sParam2, '|') : std::vector<std::string>{};
    rewardItem->SetActive(parts.size() == 3);
    // The indexes 1 and 2 used below exist only past this check.
    if (parts.size() != 3) return;
    Ptr<Sprite> icon;
    // An id that is not a number, or that names no item, leaves icon null, and the image then
    // keeps the sprite it has.
    if (const auto id = parse::TryInt(parts[1])) {
        if (const auto item = CDTMgr::Instance().DT_Item.GetItemByID(*id)) {
            icon = CGameSpriteMgr::GetItemUI(item->sIcon);
            // The same icon name is tried in the common sprites when the item sprites lack it.
            if (!icon) icon = CGameSpriteMgr::GetUICommon(item->sIcon);
        }
    }
    if (icon) rewardItem->Require<Image>("Icon")->SetSprite(icon);
    rewardItem->Require<Text>("Text")->SetText(Times(parts[2]));
}

void RealName_VerifyTipsPanel::UpdateUI() {
    logging::Info("[RealName_VerifyTipsPanel] UpdateUI");
    if (!_notifyMsgAnti) return;
    const TNotifyMsgAnti& notice = *_notifyMsgAnti;
    ShowRow(notice.iTips);
    // Has to come before StartCountdown, which overwrites the handle: the old routine could then
    // no longer be stopped, and two would write the same text.
    StopRoutine(leftTimeDown);
    const bool plain = RealName_Module::IsPlain(notice.iTips);
    // Type 2 leaves the player one way on, the verify button. For a plain notice that button
    // merely confirms, and OnVerify then quits the game.
    if (notice.iType == 2) {
        Show(_btnClose, false);
        Show(_btnContinue, false);
        Show(_btnVerify, true);
        Label(_btnVerify, plain ? CommonText(kSure) : kGoVerify);
    } else if (notice.iType == 1) {
        // Type 1 lets the player go on, so close and continue are shown; verify joins them only if
        // the notice is not plain. Types other than 1 and 2 leave the buttons as they were.
        Show(_btnClose, true);
        Show(_btnContinue, true);
        Show(_btnVerify, !plain);
        if (plain) {
            Label(_btnContinue, "继续游戏");
        } else {
            Label(_btnVerify, kGoVerify);
            Label(_btnContinue, "继续体验");
        }
    }
    if (_txtLeftTime) _txtLeftTime->Node()->SetActive(notice.iType == 1);
    if (notice.iType == 1) {
        if (_txtLeftTime) _txtLeftTime->SetText(LeftTimeText(notice.lLeftTime));
        StartCountdown();
    }
}

void RealName_VerifyTipsPanel::UpdateUIHuaWei() {
    logging::Info("[RealName_VerifyTipsPanel] UpdateUIHuaWei");
    if (!_huaweiGuestRsp) {
        logging::Info("[RealName_VerifyTipsPanel] UpdateUIHuaWei()=> _huaweiGuestRsp == null");
        return;
    }
    // Follows the same steps as UpdateUI, but with a fixed row and no plain case.
    ShowRow(kHuaweiRow);
    StopRoutine(leftTimeDown);
    const bool reminder = _huaweiGuestRsp->iType == 1;
    // Type 1 shows all three buttons, type 2 only verify; another type changes none of them.
    if (_huaweiGuestRsp->iType == 2 || reminder) {
        Show(_btnClose, reminder);
        Show(_btnContinue, reminder);
        Show(_btnVerify, true);
        Label(_btnVerify, kGoVerify);
    }
    if (_txtLeftTime) _txtLeftTime->Node()->SetActive(reminder);
    if (reminder) {
        Label(_btnContinue, "继续体验");
        if (_txtLeftTime) _txtLeftTime->SetText(LeftTimeText(_huaweiGuestRsp->lLeftTime));
        StartCountdown();
    }
}

void RealName_VerifyTipsPanel::StartCountdown() {
    // The handle is kept so that a redraw or OnClose can stop the routine.
    leftTimeDown = StartRoutine(Countdown(), "leftTimeDown");
}

Routine RealName_VerifyTipsPanel::Countdown() {
    // The time is read once, at the start. A newer message takes effect because its redraw stops
    // this routine and starts another.
    int64_t left = 0;
    if (bIsHuaWei) {
        left = _huaweiGuestRsp ? _huaweiGuestRsp->lLeftTime : 0;
        logging::Info("[RealName_VerifyTipsPanel] _huaweiGuestRsp.lLeftTime= {}", left);
    } else {
        left = _notifyMsgAnti ? _notifyMsgAnti->lLeftTime : 0;
        logging::Info("[RealName_VerifyTipsPanel] _notifyMsgAnti.lLeftTime= {}", left);
    }
    // A notice with no time left counts nothing down and leaves its buttons.
    if (left < 1) co_return;
    // The notice may come while a battle is paused for it.
    while (left >= 1) {
        co_await UnscaledSeconds(1);
        // Counts first and writes after, so the text follows the new value: from 61 the first
        // second leaves 60, shown as 1 minute, and the next leaves 59, shown as 0.
        --left;
        if (_txtLeftTime) _txtLeftTime->SetText(LeftTimeText(left));
    }
    // Once time is up the player can no longer dismiss the notice with these buttons; verify stays
    // as it was.
    Show(_btnContinue, false);
    Show(_btnClose, false);
    if (bIsHuaWei) {
        // Set ahead of LogOut, so the flag is already true while the logout runs.
        Login_Module::GetModule().GetModuleData().IsRealNameSysKickout = true;
        Login_Module::GetModule().LogOut(true);
        SDKManager::Instance().RelateAccount();
    }
}

void RealName_VerifyTipsPanel::OnVerify() {
    if (bIsHuaWei) {
        SDKManager::Instance().RelateAccount();
        return;
    }
    if (!_notifyMsgAnti) return;
    // A copy, so the values hold even if a call below leads to a new message replacing
    // _notifyMsgAnti.
    const TNotifyMsgAnti notice = *_notifyMsgAnti;
    if (RealName_Module::IsPlain(notice.iTips)) {
        // A plain notice asks for no identity: type 2 ends the game here, while other types just
        // close the window.
        if (notice.iType == 2) {
            Login_Module::GetModule().GetModuleData().IsRealNameSysKickout = true;
            SDKManager::Instance().KillProcess();
            Engine::Quit();
        }
        App_Panel::CloseWindow(WindowID_RealNameVerifyTips);
        return;
    }
    // The form may be closed only for type 1 with time left: type 1 with 600 seconds gives false,
    // type 1 with 0 gives true, and type 2 gives true. It must be set before ShowWindow, as the
    // form's OnOpen reads it to show or hide the close button.
    RealName_VerifyPanel::sIsConstraint() = notice.iType != 1 || notice.lLeftTime < 1;
    if (SDKManager::Instance().IsOfficial()) {
        App_Panel::ShowWindow(WindowID_RealNameVerifyPanel);
        return;
    }
    // Without the game's own form there is nothing typed to send, so name and number go out empty
    // with card type 1.
    RealName_Module::SendVerifyReq("", "", "1");
}

void RealName_VerifyTipsPanel::OnControlNotify(const Notification& notification) {
    const std::string& name = notification.Name;
    if (name == NotifyStrings::RealNameVerify::NotifyMsgAnti) {
        // The body is only tested for its type; the content comes from the module's data, which
        // therefore has to be updated before the notification is sent.
        if (!notification.Body.If<TNotifyMsgAnti>()) return;
        _notifyMsgAnti = RealName_Module::GetModule().GetModuleData().NotifyMsgAnti;
        UpdateUI();
    } else if (name == NotifyStrings::RealNameVerify::HuaWeiGuestRsp) {
        _huaweiGuestRsp = RealName_Module::GetModule().GetModuleData().HuaWeiGuestRsp;
        UpdateUIHuaWei();
    } else if (name == NotifyStrings::Mode_Login::VerifyName) {
        // The notification alone is not enough: the notice stays open until the login data says
        // the player is verified.
        if (Login_Module::GetModule().GetModuleData().RealNamed) {
            App_Panel::CloseWindow(WindowID_RealNameVerifyTips);
        }
    } else if (name == NotifyStrings::Mode_Login::CloseHWRelateAlreadyCallback) {
        App_Panel::CloseWindow(WindowID_RealNameVerifyTips);
    }
}

// The form.

bool& RealName_VerifyPanel::sIsConstraint() {
    struct Flag {
        // Starts true, so a form opened before any notice has set the flag shows no close button.
        bool value = true;
    };
    return PerBoot<Flag>().value;
}

void RealName_VerifyPanel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("input_name", input_name)("input_cardID", input_cardID)("cardTypeGroup", cardTypeGroup);
    fields("txtCardType", txtCardType)("_btnClose", _btnClose)("_btnVerify", _btnVerify);
    fields("_tipsObj", _tipsObj)("_txtTipsTitle", _txtTipsTitle)("_txtTipsContent",
                                                                 _txtTipsContent);
    fields("_tipsBtnSure", _tipsBtnSure)("_tipsBtnClose", _tipsBtnClose);
    fields("_selectMask", _selectMask)("_selectCardType", _selectCardType);
}

void RealName_VerifyPanel::ShowSelection(bool shown) {
    // The list and the mask behind it change together, because a click on the mask is what closes
    // the list without a choice.
    if (cardTypeGroup) cardTypeGroup->SetActive(shown);
    if (_selectMask) _selectMask->SetActive(shown);
}

void RealName_VerifyPanel::OnInitialize() {
    if (_selectMask) {
        if (const auto mask = _selectMask->GetComponent<CButtonQel>()) {
            mask->onClick = {this, [this] { ShowSelection(false); }};
        }
    }
    Bind(_selectCardType, {this, [this] {
                               // Marks the current choice before the list appears, since OnOpen
                               // resets selectedCardType without touching the toggles.
                               RefreshToggles();
                               // The button works as a switch: an open list closes and a closed
                               // one opens.
                               const bool shown = cardTypeGroup && !cardTypeGroup->ActiveSelf();
                               ShowSelection(shown);
                               if (cardTypeGroup) layout::RebuildNow(*cardTypeGroup);
                           }});
    if (cardTypeGroup) {
        // The options are children named "1" to "3", and that number is also the card type sent
        // with the request. A missing one is skipped.
        for (int i = 1; i <= 3; ++i) {
            const Ref<SceneObject> option = cardTypeGroup->Find(std::to_string(i));
            if (!option) continue;
            const Ref<Toggle> toggle = option->Require<Toggle>("Toggle");
            toggle->onValueChanged +=
                {this, [this, i, option](bool on) {
                     // The toggle that goes off reports a change too; only the one going on is a
                     // choice.
                     if (!on) return;
                     // Stored before RefreshToggles, which clears every option but this one.
                     selectedCardType = i;
                     RefreshToggles();
                     if (txtCardType) {
                         txtCardType->SetText(option->Require<Text>("Text")->GetText());
                     }
                     ShowSelection(false);
                 }};
        }
    }
    if (input_name) {
        // OnVerify reads these copies, not the input fields.
        input_name->onValueChanged += {this, [this](const std::string& v) { _sInput_name = v; }};
    }
    if (input_cardID) {
        input_cardID->onValueChanged +=
            {this, [this](const std::string& v) { _sInput_cardID = v; }};
    }
    if (_txtTipsTitle) _txtTipsTitle->SetText("实名认证");
    if (_tipsBtnSure) {
        if (const Ref<SceneObject> label = _tipsBtnSure->Node()->Find("fg/Text_Sure")) {
            label->GetComponent<Text>()->SetText(CommonText(kSure));
        }
    }
    // Holds its own reference to the tips object instead of the panel, so it can be unowned.
    const auto hideTips = Delegate<>::Unowned([tips = _tipsObj] {
        if (tips) tips->SetActive(false);
    });
    Bind(_tipsBtnSure, hideTips);
    Bind(_tipsBtnClose, hideTips);
    Bind(_btnClose,
         Delegate<>::Unowned([] { App_Panel::CloseWindow(WindowID_RealNameVerifyPanel); }));
    Bind(_btnVerify, {this, &RealName_VerifyPanel::OnVerify});
}

void RealName_VerifyPanel::OnOpen() {
    selectedCardType = 1;
    if (txtCardType) txtCardType->SetText("身份证");
    Show(_btnClose, !sIsConstraint());
    if (_tipsObj) _tipsObj->SetActive(false);
    ShowSelection(false);
}

void RealName_VerifyPanel::RefreshToggles() {
    if (!cardTypeGroup) return;
    for (int i = 1; i <= 3; ++i) {
        if (const Ref<SceneObject> option = cardTypeGroup->Find(std::to_string(i))) {
            // Set silently because the onValueChanged handler itself calls RefreshToggles and
            // closes the list.
            option->Require<Toggle>("Toggle")->SetOnSilently(i == selectedCardType);
        }
    }
}

void RealName_VerifyPanel::ShowTips(int textId) {
    if (_txtTipsContent) _txtTipsContent->SetText(CommonText(textId));
    if (_tipsObj) _tipsObj->SetActive(true);
}

void RealName_VerifyPanel::OnVerify() {
    if (_sInput_name.empty()) {
        ShowTips(kEmptyName);
        return;
    }
    // Only card type 1 has its number checked; types 2 and 3 are sent as typed.
    if (selectedCardType == 1 && !RoDurir::Utility::CommonFunction::IsIdNumbValid(_sInput_cardID)) {
        ShowTips(kBadNumber);
        return;
    }
    RealName_Module::SendVerifyReq(_sInput_name, _sInput_cardID, std::to_string(selectedCardType));
}

void RealName_VerifyPanel::OnControlNotify(const Notification& notification) {
    if (notification.Name != NotifyStrings::Mode_Login::VerifyName) return;
    // The notice is closed as well, since its OnVerify leaves it open when it shows the form.
    App_Panel::CloseWindow(WindowID_RealNameVerifyTips);
    App_Panel::CloseWindow(WindowID_RealNameVerifyPanel);
}
