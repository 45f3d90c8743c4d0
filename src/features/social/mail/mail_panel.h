#pragma once

#include <vector>

#include "net/protocol/item.h"
#include "net/protocol/mail.h"
#include "ui/frame/windows/panel_base.h"

class Button;
class CanvasGroup;
class CButtonQel;
class CommonAwardPanel;
class MailAwardItem;
class MailReadPanel;
class Text;
class Toggle;

/// One mail of the mailbox's list: its title and date, open or closed, and its check box for
/// deleting.
class MailItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void InitMailItem(const GameClient::TMailData& data);
    /// Unread rows go to the top and read ones to the bottom; a deleted one hides.
    void SetMailStatusUI(int mailStatus);
    /// Opens the mail in the reading view, telling the server of a first reading.
    void OnClickCallBack();

    int GetMailStatu() const { return mMailStatus; }
    void SetMailStatu(int status) { mMailStatus = status; }
    int GetMailID() const { return mMailID; }
    int GetMailType() const { return mMailData.iMailType; }
    const GameClient::TMailData& Data() const { return mMailData; }
    bool HasData() const { return hasData; }
    void SetMailReadPanel(const Ref<MailReadPanel>& panel) { mMailReadPanel = panel; }

    /// The check box, which only management shows.
    const Ref<Toggle>& CheckBox() const { return Toggle_; }
    /// Whether a tap opens the mail.
    void SetOpenable(bool value);

    Delegate<void(const Ref<MailItem>&, bool)> onChecked;

private:
    Ref<Text> mail_title_text;
    Ref<Text> mail_residueTime_text;
    Ref<Text> mail_time_text;
    Ref<SceneObject> mail_opened;
    Ref<SceneObject> mail_closed;
    Ref<Toggle> Toggle_;
    Ref<Button> button;
    Ref<CanvasGroup> group;
    Ref<MailReadPanel> mMailReadPanel;
    GameClient::TMailData mMailData;
    bool hasData = false;
    int mMailID = 0;
    int mMailStatus = GameClient::E_MAIL_STATUS_NORMAL;
};

/// The opened mail: its title, text and attachments, and the button that claims them.
class MailReadPanel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDisabled() override;

    void InitMailReadPanel(const GameClient::TMailData& data, bool isAlreadyHand);
    void SetMailStatus(int mailStatu);
    void ShowAwardItemInfo(const Ref<MailAwardItem>& awardItem);
    void OnReciveMailBtnCallBack();

    void SwitchLanguage();
    const std::vector<Ref<MailAwardItem>>& Cells() const { return mMailAwardItems; }

private:
    Ref<CButtonQel> main_read_close_btn;
    Ref<CButtonQel> mail_reciver_btn;
    Ref<Text> mial_content_text;
    Ref<Text> mail_read_title_text;
    Ref<Text> txt_awardItemInfo_title;
    Ref<Text> txt_awardItemInfo_des;
    Ref<SceneObject> mail_down_award_item;
    Ref<SceneObject> main_down_award_bar;
    Ref<SceneObject> mail_down_bar;
    Ref<CommonAwardPanel> awards;  // the window's, which shows what a claim gives
    GameClient::TMailData mailData;
    std::vector<Ref<MailAwardItem>> mMailAwardItems;
    std::vector<GameClient::TItemInfo> items;  // the attachments, as a claim gives them
    Ref<MailAwardItem> mSelectItem;
};

/// The mailbox: the list of system mails, the opened mail, claiming and deleting.
class Mail_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;

    /// The status of the rows of a mail, without changing their look.
    void SetMailStatus(int mailID, int status);
    /// Unread, read, claimed and deleted, each newest first; the rows take that order.
    void SortMail();
    /// Asks for that page of the list, which replaces the rows when it comes.
    void TurnPage(int page);
    void ShowPageButtons();
    const std::vector<Ref<MailItem>>& MailItems() const { return mMailItems; }
    int MaxPageNum() const { return mMaxPageNum; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetPanel();
    void OnCheck(const Ref<MailItem>& row, bool on);
    void ShowDeleteLive();
    void SetRowsOpenable(bool value);
    void SetCheckBoxes(bool shown);
    /// Normal mode's bar, or management's.
    void ShowManagerBar(bool manage);
    void OnManager();
    void OnCancel();
    void OnDelete();
    void OnSecondDelete();
    void OnCancelDelete();
    void OnReceiveAll();
    void OnCloseWindow();

    Ref<Text> mail_title_text;
    Ref<SceneObject> mail_delete_tip_panel;
    Ref<MailItem> mail_item;
    Ref<SceneObject> mail_content;
    Ref<MailReadPanel> mail_read_panel;
    Ref<SceneObject> mail_down_managerbtn_bar;
    Ref<SceneObject> mail_down_selectbtn_bar;
    Ref<CommonAwardPanel> awards;
    Ref<Text> mail_page_num;
    Ref<Text> mail_noMail_tip_text;
    Ref<CButtonQel> CloseBtn, mail_manager_btn, mail_reciverAll_btn, mail_canel_btn, mail_ok_btn,
        mail_second_ok_btn, mail_second_canel_btn, mail_delete_tip_closeBtn, mail_upPageBtn,
        mail_downPageBtn;

    std::vector<Ref<MailItem>> mMailItems;
    std::vector<Ref<MailItem>> CheckMailItems;
    int mPageNum = 1;
    int mMailTotalCount = 0;
    int mMaxPageNum = 0;
    static constexpr int mOnePageMailCount = 100;
    std::vector<int> deleteMailIDs;
    std::vector<int> deleteMailTypes;
};
