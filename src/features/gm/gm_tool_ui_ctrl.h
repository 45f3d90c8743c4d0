#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class InputField;
class GmMsgItem;
class Text;

/// The tester's console: a collapsible panel over every window with the GM commands, a search
/// that narrows their list one typed character at a time, a field for a command's parameters and
/// a button that runs it.
class GMToolUICtrl final : public CPanelBase {
public:
    /// The command's key, then its parameters' hints.
    using MsgInfo = std::vector<std::string>;
    using SendAction = Delegate<void(const std::vector<std::string>& params)>;

    void Describe(Fields& fields) override;
    void SwitchLanguage() override {}

    /// Makes the command the one that the send button runs, with its hints in the empty field.
    void SetMsgInfo(const std::string& label, const MsgInfo& information);
    void OnClickSendMsg();
    void OnClickOpen();
    void OnValueChanged_search(const std::string& text);

protected:
    void OnInitialize() override;

private:
    void InitData();
    void InitializeUI();
    void AddListeners();
    void RegisterGmMsg(const std::string& label, MsgInfo information, SendAction action);
    void InitRegisterGmMsg();
    void InitMsgNameDropList();
    /// Gathers the rows whose labels hold the character at the top of the list, last match first.
    void SortGmMsgItem(const std::string& character);
    void GmShowFps(const std::vector<std::string>& params);

    Ref<InputField> input_SearchName;
    Ref<InputField> input_Param;
    Ref<GmMsgItem> m_MsgItem;
    Ref<CButtonQel> btn_send;
    Ref<Text> txt_msgName;
    Ref<SceneObject> tras_sendContent;
    Ref<CButtonQel> btn_open;
    Ref<SceneObject> root_content;

    std::map<std::string, MsgInfo> _gmMsgDic;
    std::map<std::string, SendAction> _sendMsgActionDic;
    std::vector<Ref<GmMsgItem>> _gmMsgItemArray;
    std::vector<std::vector<Ref<GmMsgItem>>> _allSearchResult;
    SendAction _curSendAction;
    std::vector<std::string> _msgNamekeys;
    std::string _searchName;
};

/// One command of the console's list, which selects it when tapped.
class GmMsgItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void SetMsgInfo(const Ref<GMToolUICtrl>& console, const std::string& label,
                    const GMToolUICtrl::MsgInfo& information);
    const std::string& GetMsgName() const { return _name; }
    const GMToolUICtrl::MsgInfo& GetMsgInfo() const { return _msgInfo; }

private:
    Ref<Text> txt_name;
    Ref<CButtonQel> btn_select;
    GMToolUICtrl::MsgInfo _msgInfo;
    std::string _name;
    Ref<GMToolUICtrl> _gmPanel;
};

/// The frame rate, measured over half a second of real time, in red at the screen's top left
/// while it is shown.
class ShowFPS final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnFrame() override;

    /// What the label says.
    std::string Label() const;

    float f_UpdateInterval = 0.5f;
    bool b_showIt = false;

private:
    Ref<Text> label;
    float f_LastInterval = 0;
    int i_Frames = 0;
    float f_Fps = 0;
};
