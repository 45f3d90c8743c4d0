#pragma once

#include <optional>
#include <string>

#include "net/protocol/account.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class InputField;
class Text;
class ToggleGroup;

/// The server's play-time notice: its text, a reward where its row names one, the time left
/// counting down, and what the player may do next.
class RealName_VerifyTipsPanel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override {}
    void OnControlNotify(const Notification& notification) override;

    /// The minutes that the left-time text shows.
    static std::string LeftTimeText(int64_t seconds);

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateUI();
    void UpdateUIHuaWei();
    /// The notice's text and reward from its row of the global table.
    void ShowRow(int tipsId);
    void StartCountdown();
    Routine Countdown();
    void OnVerify();
    static void Label(const Ref<CButtonQel>& button, const std::string& text);

    Ref<Text> _txtTitle, _txtContent, _txtLeftTime;
    Ref<CButtonQel> _btnClose, _btnContinue, _btnVerify;
    Ref<SceneObject> rewardItem;
    std::optional<GameClient::TNotifyMsgAnti> _notifyMsgAnti;
    std::optional<GameClient::THuaWeiYouKeRsp> _huaweiGuestRsp;
    RoutineHandle leftTimeDown;
    bool bIsHuaWei = false;
};

/// The real-name form: a name, a document number and the document's kind.
class RealName_VerifyPanel final : public CPanelBase {
public:
    /// While true the form has no close button: play may not go on without it.
    static bool& sIsConstraint();

    void Describe(Fields& fields) override;
    void SwitchLanguage() override {}
    void OnControlNotify(const Notification& notification) override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void RefreshToggles();
    void ShowSelection(bool shown);
    void ShowTips(int textId);
    void OnVerify();

    Ref<InputField> input_name, input_cardID;
    Ref<SceneObject> cardTypeGroup, _tipsObj, _selectMask;
    Ref<Text> txtCardType, _txtTipsTitle, _txtTipsContent;
    Ref<CButtonQel> _btnClose, _btnVerify, _tipsBtnSure, _tipsBtnClose, _selectCardType;
    int selectedCardType = 1;
    std::string _sInput_name, _sInput_cardID;
};
