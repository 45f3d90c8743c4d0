/*
 * Draws the mailbox: a pool of rows, a reading view with a pool of attachment cells, and a
 * management mode for ticking and deleting mails. A list reply stored by Mail_Module raises
 * mail_List, on which the window refills its rows, sorts them and updates the page buttons.
 * Tapping a row fills the reading view from the row's own copy of the mail. Since such copies go
 * stale, the module's lists of IDs read and claimed in this run are consulted too. Deleted rows
 * are hidden later, when the server's reply reaches the module.
 */
#include "features/social/mail/mail_panel.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/timing/time_util.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/main_fight_section.h"
#include "features/main/main_panel.h"
#include "features/social/mail/mail_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/popups/common_award_panel.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

// Nothing sends the two delete notifications; the delete replies reach the rows through the module.
REGISTER_PLAIN_CONTROL(Mail_Control, NotifyStrings::Mail::mail_List,
                       NotifyStrings::Mail::quick_GetMailAccessory, NotifyStrings::Mail::batDelMail,
                       NotifyStrings::Mail::delMail);
REGISTER_COMPONENT(MailItem);
REGISTER_COMPONENT(MailReadPanel);
REGISTER_COMPONENT(Mail_Panel);

using namespace GameClient;

namespace {

// The mail type the window asks for when it loads a page or claims everything. Rows of this type
// are also the ones that show a date.
constexpr int kSystemMail = 2;
constexpr float kSeenAlpha = 0.5f;

// These IDs are looked up through CommonText whenever the language is applied.
constexpr int kTitle = 1700008;
constexpr int kNoMail = 1700009;
constexpr int kManage = 1700011;
constexpr int kClaimAll = 1700012;
constexpr int kCancel = 1700013;
constexpr int kDelete = 1700014;
constexpr int kClaim = 1700015;
constexpr int kDeleteTitle = 1703001;
constexpr int kDeleteQuestion = 1703002;

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

/// The server's text with its escapes resolved; a stray backslash shows as it stands.
std::string ServerText(const std::string& escaped) {
    return text::TryUnescape(escaped).value_or(escaped);
}

/// A button's caption is the first text below it.
void Caption(const Ref<CButtonQel>& button, int textId) {
    if (const Ref<Text> text = button->Node()->GetComponentInChildren<Text>())
        text->SetText(CommonText(textId));
}

}  // namespace

// One row.

void MailItem::Describe(Fields& fields) {
    fields("mail_title_text", mail_title_text)("mail_residueTime_text", mail_residueTime_text);
    fields("mail_time_text", mail_time_text)("mail_opened", mail_opened);
    fields("mail_closed", mail_closed)("Toggle", Toggle_);
}

void MailItem::OnCreated() {
    Node()->SetLocalScale({1, 1, 1});
    button = Node()->GetComponent<Button>();
    group = Node()->GetComponent<CanvasGroup>();
    button->onClick += {this, &MailItem::OnClickCallBack};
    // Passes the row along with the new value, so that one handler in the window can serve all
    // rows. The window sets onChecked after it has made the copy.
    Toggle_->onValueChanged += {this, [this](bool on) { onChecked(Ref<MailItem>(this), on); }};
}

// Rows are reused for other mails, so this overwrites what the previous mail left. The data is
// copied: a status changed later in the module's record does not show up in mMailData.
void MailItem::InitMailItem(const TMailData& data) {
    mail_residueTime_text->Node()->SetActive(false);
    mMailData = data;
    hasData = true;
    mMailID = data.iMailId;
    Node()->SetName(std::to_string(data.iMailId));
    // A mail that carries no send time would show the first day of 1970.
    const bool dated = data.iMailType == kSystemMail && data.lSendTime > 0;
    mail_time_text->Node()->SetActive(dated);
    if (dated)
        mail_time_text->SetText(language::Dated(TimeUtil::GetDataTimeByTimestamp(data.lSendTime)));
    mail_title_text->SetText(data.sTitle);
    SetMailStatusUI(data.iStatus);
}

// Applies a status to the row's look and stores it for SortMail. A status outside the four cases
// keeps the current alpha, yet shows the opened icon, because it differs from unread.
void MailItem::SetMailStatusUI(int mailStatus) {
    switch (mailStatus) {
        case E_MAIL_STATUS_NORMAL:
            group->SetAlpha(1);
            // This and the move to the end below hold just until the next SortMail, which sets the
            // position of all rows.
            Node()->MoveToFirst();
            break;
        case E_MAIL_STATUS_READ:
            group->SetAlpha(kSeenAlpha);
            Node()->MoveToLast();
            break;
        case E_MAIL_STATUS_AWARD: group->SetAlpha(kSeenAlpha); break;
        case E_MAIL_STATUS_DEL: Node()->SetActive(false); break;
        default: break;
    }
    mail_closed->SetActive(mailStatus == E_MAIL_STATUS_NORMAL);
    mail_opened->SetActive(mailStatus != E_MAIL_STATUS_NORMAL);
    mMailStatus = mailStatus;
}

void MailItem::SetOpenable(bool value) {
    button->SetInteractable(value);
}

// Marks the row as seen at once, without waiting for the reply, then fills the reading view and
// shows it.
void MailItem::OnClickCallBack() {
    group->SetAlpha(kSeenAlpha);
    // mMailData keeps its unread status after the reply, so the ID list is what stops a second
    // request. For unread mail 12, the first tap sends the request and records 12; the next tap
    // finds it and sends nothing.
    if (!Contains(Mail_Module::GetMailItemAlreayReadIDList(), mMailData.iMailId) &&
        mMailData.iStatus == E_MAIL_STATUS_NORMAL) {
        Mail_Module::SendReadMailReq(mMailData.iMailId, mMailData.iMailType);
        Mail_Module::GetMailItemAlreayReadIDList().push_back(mMailData.iMailId);
    }
    mMailReadPanel->SetMailStatus(mMailData.iStatus);
    mMailReadPanel->InitMailReadPanel(mMailData, /*isAlreadyHand=*/false);
    // Claimed earlier in this run, whatever the list last said.
    if (Contains(Mail_Module::GetMailItemAlreayHandAwardIDList(), mMailData.iMailId)) {
        mMailReadPanel->SetMailStatus(E_MAIL_STATUS_AWARD);
        // Filling the view applies the copied status again, which can bring the claim button back.
        // The true flag makes InitMailReadPanel hide it as its last step.
        mMailReadPanel->InitMailReadPanel(mMailData, /*isAlreadyHand=*/true);
    }
    mMailReadPanel->Node()->SetActive(true);
    mail_closed->SetActive(false);
    mail_opened->SetActive(true);
}

// The opened mail.

void MailReadPanel::Describe(Fields& fields) {
    fields("main_read_close_btn", main_read_close_btn)("mail_reciver_btn", mail_reciver_btn);
    fields("mial_content_text", mial_content_text)("mail_read_title_text", mail_read_title_text);
    fields("txt_awardItemInfo_title", txt_awardItemInfo_title);
    fields("txt_awardItemInfo_des", txt_awardItemInfo_des);
    fields("mail_down_award_item", mail_down_award_item);
    fields("main_down_award_bar", main_down_award_bar)("mail_down_bar", mail_down_bar);
    fields("awards", awards);
}

void MailReadPanel::OnCreated() {
    main_read_close_btn->onClick = {this, [this] { Node()->SetActive(false); }};
    mail_reciver_btn->onClick = {this, &MailReadPanel::OnReciveMailBtnCallBack};
    // This node is the template that attachment cells are copied from. It stays hidden, and
    // InitMailReadPanel activates the copies it uses.
    mail_down_award_item->SetActive(false);
}

// Drops the highlight when the view goes away, so a reused cell does not come back selected.
void MailReadPanel::OnDisabled() {
    if (mSelectItem) mSelectItem->SetSelected(false);
    mSelectItem = nullptr;
}

void MailReadPanel::SwitchLanguage() {
    Caption(mail_reciver_btn, kClaim);
}

// Fills the view for one mail. Cells are pooled and their number grows to the largest mail seen:
// after a mail with five attachments, one with three refills cells 0 to 2 and hides cells 3 and 4.
void MailReadPanel::InitMailReadPanel(const TMailData& data, bool isAlreadyHand) {
    // Rebuilt for each mail, because a claim passes this list to the award pop-up.
    items.clear();
    mailData = data;
    mail_read_title_text->SetText(data.sTitle);
    SetMailStatus(data.iStatus);
    mial_content_text->SetText(ServerText(data.sContent));
    // The selected cell may be about to show another mail's attachment, so the selection is
    // cleared before the cells are refilled.
    if (mSelectItem) mSelectItem->SetSelected(false);
    mSelectItem = nullptr;

    const std::vector<TAccessoryData>& attachments = data.reptAccessoryData;
    mail_down_bar->SetActive(!attachments.empty());
    txt_awardItemInfo_title->Node()->Parent()->SetActive(!attachments.empty());
    const MailAwardItem::ClickCallback select{this, &MailReadPanel::ShowAwardItemInfo};
    for (size_t i = 0; i < attachments.size(); ++i) {
        // The index goes up by one at a time, so the pool is short by at most one cell here and a
        // single copy is enough.
        if (i == mMailAwardItems.size()) {
            const Ref<SceneObject> copy =
                mail_down_award_item->Instantiate(mail_down_award_item->Parent());
            mMailAwardItems.push_back(copy->GetOrAddComponent<MailAwardItem>());
        }
        items.push_back({.iItemId = attachments[i].iItemID, .iItemCount = attachments[i].iItemNum});
        const Ref<MailAwardItem>& cell = mMailAwardItems[i];
        cell->Node()->SetActive(true);
        cell->InitMailAccessory(attachments[i], select, Ref<Component>(this));
        // The first attachment starts selected, so the detail texts belong to this mail. It must
        // come after InitMailAccessory has given the cell its data.
        if (i == 0) ShowAwardItemInfo(cell);
    }
    for (size_t i = attachments.size(); i < mMailAwardItems.size(); ++i)
        mMailAwardItems[i]->Node()->SetActive(false);

    // Must follow the SetMailStatus call above, which shows the button again for a mail whose
    // copied status is still unread or read.
    if (data.iStatus == E_MAIL_STATUS_AWARD || isAlreadyHand)
        mail_reciver_btn->Node()->SetActive(false);
}

// Unread and read show the claim button, claimed hides it, and any other status leaves it as it
// was.
void MailReadPanel::SetMailStatus(int mailStatu) {
    main_down_award_bar->SetActive(true);
    if (mailStatu == E_MAIL_STATUS_NORMAL || mailStatu == E_MAIL_STATUS_READ)
        mail_reciver_btn->Node()->SetActive(true);
    if (mailStatu == E_MAIL_STATUS_AWARD) mail_reciver_btn->Node()->SetActive(false);
}

// Serves both a tap on a cell and the first cell on filling. The old cell is deselected before the
// new one is selected, so tapping the selected cell again leaves it selected.
void MailReadPanel::ShowAwardItemInfo(const Ref<MailAwardItem>& awardItem) {
    if (mSelectItem) mSelectItem->SetSelected(false);
    mSelectItem = awardItem;
    awardItem->ShowDetails(*txt_awardItemInfo_title, *txt_awardItemInfo_des);
    awardItem->SetSelected(true);
}

void MailReadPanel::OnReciveMailBtnCallBack() {
    // What the mail holds shows at once; the next list brings the server's word on it.
    awards->Node()->SetActive(true);
    awards->InitAwardInfo(items, {});
    SetMailStatus(E_MAIL_STATUS_AWARD);
    Mail_Module::SendGetMailAccessoryReq(mailData.iMailId, mailData.iMailType);
    // Puts the mail on the module's claimed list, which keeps the button hidden when the mail is
    // opened again. A refusal removes the ID there.
    Mail_Module::GetMailItemAlreayHandAwardIDList().push_back(mailData.iMailId);
    Node()->SetActive(false);
}

// The window.

void Mail_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("mail_title_text", mail_title_text)("mail_delete_tip_panel", mail_delete_tip_panel);
    fields("mail_item", mail_item)("mail_content", mail_content);
    fields("mail_read_panel", mail_read_panel);
    fields("mail_down_managerbtn_bar", mail_down_managerbtn_bar);
    fields("mail_down_selectbtn_bar", mail_down_selectbtn_bar);
    fields("CommonAwardPanel", awards)("mail_page_num", mail_page_num);
    fields("mail_noMail_tip_text", mail_noMail_tip_text)("CloseBtn", CloseBtn);
    fields("mail_manager_btn", mail_manager_btn)("mail_reciverAll_btn", mail_reciverAll_btn);
    fields("mail_canel_btn", mail_canel_btn)("mail_ok_btn", mail_ok_btn);
    fields("mail_second_ok_btn", mail_second_ok_btn);
    fields("mail_second_canel_btn", mail_second_canel_btn);
    fields("mail_delete_tip_closeBtn", mail_delete_tip_closeBtn);
    fields("mail_upPageBtn", mail_upPageBtn)("mail_downPageBtn", mail_downPageBtn);
}

void Mail_Panel::OnInitialize() {
    // Gives the module the window whose rows its read and delete replies change. Until this has
    // run, those replies change the stored mails alone.
    Mail_Module::SetMailPanel(this);
    // The row template stays hidden; SetPanel copies it and activates the copies.
    mail_item->Node()->SetActive(false);
}

// Binds the buttons by assignment, so opening the window again replaces the handlers instead of
// adding a second set. The rows are filled later, when mail_List arrives.
void Mail_Panel::OnOpen() {
    CloseBtn->onClick = {this, &Mail_Panel::OnCloseWindow};
    mail_manager_btn->onClick = {this, &Mail_Panel::OnManager};
    mail_reciverAll_btn->onClick = {this, &Mail_Panel::OnReceiveAll};
    mail_canel_btn->onClick = {this, &Mail_Panel::OnCancel};
    mail_ok_btn->onClick = {this, &Mail_Panel::OnDelete};
    mail_second_ok_btn->onClick = {this, &Mail_Panel::OnSecondDelete};
    mail_second_canel_btn->onClick = {this, &Mail_Panel::OnCancelDelete};
    mail_delete_tip_closeBtn->onClick = {this, &Mail_Panel::OnCancelDelete};
    // The page is read at the moment of the tap, so these two handlers stay right as mPageNum
    // changes.
    mail_downPageBtn->onClick = {this, [this] { TurnPage(mPageNum + 1); }};
    mail_upPageBtn->onClick = {this, [this] { TurnPage(mPageNum - 1); }};
}

void Mail_Panel::OnClose() {
    const MainPanelModule& main = MainPanelModule::GetModule();
    // Reading or deleting mails may have changed the unread count, so the main screen's red dot is
    // refreshed if its controller exists.
    if (main.MainUIPageBattleCtrl) main.MainUIPageBattleCtrl->SetRedPointTip();
}

void Mail_Panel::SwitchLanguage() {
    mail_title_text->SetText(CommonText(kTitle));
    // The first entry names std::pair to fix the element type; the braces after it convert to that
    // type.
    for (const auto& [button, textId] : {std::pair{mail_manager_btn, kManage},
                                         {mail_reciverAll_btn, kClaimAll},
                                         {mail_canel_btn, kCancel},
                                         {mail_ok_btn, kDelete},
                                         {mail_second_ok_btn, kDelete},
                                         {mail_second_canel_btn, kCancel}}) {
        Caption(button, textId);
    }
    mail_noMail_tip_text->SetText(CommonText(kNoMail));
    // These two texts are not bound as fields, so they are found by node name below the delete
    // prompt. One that is not found is skipped.
    for (const auto& [name, textId] : {std::pair{"mailDelete_title_text", kDeleteTitle},
                                       {"mail_delete_tip_text", kDeleteQuestion}}) {
        if (const Ref<SceneObject> child = GameUtility::FindDeepChild(mail_delete_tip_panel, name))
            child->GetComponent<Text>()->SetText(CommonText(textId));
    }
    // The reading view is a plain component with its own SwitchLanguage, so the window passes the
    // change on.
    mail_read_panel->SwitchLanguage();
}

// Takes the notification as a signal and reads the data from the module, which has stored it by
// then. The two delete names match no branch.
void Mail_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::Mail::mail_List) {
        logging::Info("MailUiCtrl.OnHandleNotification.name---{}", notification.Name);
        SetPanel();
    } else if (notification.Name == NotifyStrings::Mail::quick_GetMailAccessory) {
        const auto& rewards = Mail_Module::GetQualickGetMailAccessory();
        if (!rewards || rewards->empty()) return;
        awards->Node()->SetActive(true);
        awards->InitAwardInfo(*rewards, {});
    }
}

// Refills the window from the module's current page. Row i takes mail i whatever it showed before,
// and SortMail then settles the visible order.
void Mail_Panel::SetPanel() {
    // Greyed while nothing waits to be claimed; a tap then says so.
    mail_reciverAll_btn->SetGray(Mail_Module::HasAttachmentsToClaim());
    const auto& mails = Mail_Module::GetAllMailInfo();
    if (!mails) {
        mail_noMail_tip_text->Node()->SetActive(true);
        return;
    }
    logging::Info("MailUiCtrl.SetPanel.mailDatas.count---{}", mails->size());
    mMailTotalCount = Mail_Module::GetMailTotalCount();
    logging::Info("MailUiCtrl.SetPanel.mMailTotalCountt---{}", mMailTotalCount);
    mail_noMail_tip_text->Node()->SetActive(mails->empty());
    // The ticks are held as rows, not as mails. The same rows are about to show other mails, so
    // old ticks must not carry over.
    CheckMailItems.clear();
    ShowDeleteLive();

    for (size_t i = 0; i < mails->size(); ++i) {
        if (i == mMailItems.size()) {
            const Ref<SceneObject> copy = mail_item->Node()->Instantiate(mail_content);
            const Ref<MailItem> row = copy->GetComponent<MailItem>();
            row->onChecked = {this, &Mail_Panel::OnCheck};
            mMailItems.push_back(row);
        }
        const Ref<MailItem>& row = mMailItems[i];
        // Activated before InitMailItem, because a mail with the deleted status hides its row
        // again there.
        row->Node()->SetActive(true);
        row->InitMailItem(*(*mails)[i]);
        row->SetMailReadPanel(mail_read_panel);
    }
    // A shorter page leaves rows over. They are hidden and kept for a longer one.
    for (size_t i = mails->size(); i < mMailItems.size(); ++i)
        mMailItems[i]->Node()->SetActive(false);
    for (const Ref<MailItem>& row : mMailItems) {
        row->CheckBox()->SetOn(false);
        row->SetOpenable(true);
    }
    // Rounds up: 250 mails at 100 a page give 2 full pages plus 1 for the rest, so 3, while 200
    // give exactly 2. No mails give 0 pages.
    mMaxPageNum =
        mMailTotalCount / mOnePageMailCount + (mMailTotalCount % mOnePageMailCount != 0 ? 1 : 0);
    // Comes after the refill, as it compares the new statuses and send times.
    SortMail();
    ShowPageButtons();
}

void Mail_Panel::TurnPage(int page) {
    // The current page is ignored too, so this cannot be used to reload it. Before the first list
    // the maximum is 0, which turns down any page.
    if (page < 1 || page > mMaxPageNum || page == mPageNum) return;
    mPageNum = page;
    // Scrolls back to the top, so the new page is read from its first row.
    mail_content->GetComponent<UiRect>()->SetAnchoredPosition({0, 0});
    Mail_Module::SendGetMailListReq(kSystemMail, mPageNum, mOnePageMailCount);
}

void Mail_Panel::ShowPageButtons() {
    // A button shows only where there is a page to turn to; with one page there is none.
    mail_downPageBtn->Node()->SetActive(mPageNum < mMaxPageNum);
    mail_upPageBtn->Node()->SetActive(mPageNum > 1);
    mail_page_num->Node()->SetActive(mMaxPageNum > 1);
    mail_page_num->SetText(Format("{0}/{1}", mPageNum, mMaxPageNum));
}

// Changes the number used for sorting; the row's look was already changed by the tap that opened
// the mail.
void Mail_Panel::SetMailStatus(int mailID, int status) {
    for (const Ref<MailItem>& row : mMailItems) {
        if (row->GetMailID() == mailID) row->SetMailStatu(status);
    }
}

// Orders by status number, then newest first. An unread mail sent at 30 comes before an unread one
// sent at 10, and a read one sent at 20 follows both. The sort is stable, so rows that compare
// equal do not swap places on a repeat.
void Mail_Panel::SortMail() {
    std::ranges::stable_sort(mMailItems, [](const Ref<MailItem>& a, const Ref<MailItem>& b) {
        if (a->GetMailStatu() != b->GetMailStatu()) return a->GetMailStatu() < b->GetMailStatu();
        if (!a->HasData() || !b->HasData()) return false;
        return a->Data().lSendTime > b->Data().lSendTime;
    });
    // The vector and the sibling order are kept in step, hidden rows included. A row's index
    // therefore changes with sorting and must not be kept as a handle to a mail.
    for (size_t i = 0; i < mMailItems.size(); ++i)
        mMailItems[i]->Node()->SetSiblingIndex(static_cast<int>(i));
}

void Mail_Panel::OnCheck(const Ref<MailItem>& row, bool on) {
    // Removed before it may be added, so a row is in the list at most once even if the same value
    // is reported twice.
    std::erase(CheckMailItems, row);
    if (on) CheckMailItems.push_back(row);
    ShowDeleteLive();
}

void Mail_Panel::ShowDeleteLive() {
    // Delete asks nothing while no mail is ticked, so it is greyed until one is.
    mail_ok_btn->SetGray(!CheckMailItems.empty());
}

void Mail_Panel::SetRowsOpenable(bool value) {
    for (const Ref<MailItem>& row : mMailItems) row->SetOpenable(value);
}

void Mail_Panel::SetCheckBoxes(bool shown) {
    for (const Ref<MailItem>& row : mMailItems) {
        // The tick is cleared before the box is hidden, so no hidden box stays ticked. Showing the
        // boxes leaves their ticks alone.
        if (!shown) row->CheckBox()->SetOn(false);
        row->CheckBox()->Node()->SetActive(shown);
    }
}

void Mail_Panel::ShowManagerBar(bool manage) {
    mail_down_managerbtn_bar->SetActive(!manage);
    mail_down_selectbtn_bar->SetActive(manage);
}

// Enters management mode. Rows stop opening their mail, so a tap meant for a check box cannot open
// the reading view, and ticking starts from an empty list.
void Mail_Panel::OnManager() {
    SetRowsOpenable(false);
    ShowManagerBar(true);
    CheckMailItems.clear();
    SetCheckBoxes(true);
    ShowDeleteLive();
}

void Mail_Panel::OnCancel() {
    ShowManagerBar(false);
    CheckMailItems.clear();
    SetCheckBoxes(false);
    SetRowsOpenable(true);
}

// Just opens the confirmation; the requests are sent from OnSecondDelete.
void Mail_Panel::OnDelete() {
    if (!CheckMailItems.empty()) mail_delete_tip_panel->SetActive(true);
}

// Sends the confirmed deletion and leaves management mode. The rows stay in place until the reply
// makes the module hide them.
void Mail_Panel::OnSecondDelete() {
    deleteMailIDs.clear();
    deleteMailTypes.clear();
    if (!CheckMailItems.empty()) {
        ShowManagerBar(false);
        // A box must not be unticked inside this loop: a value change reaches OnCheck, which edits
        // the list being walked. The boxes are unticked after it, at the end of the method.
        for (const Ref<MailItem>& row : CheckMailItems) {
            if (!row->CheckBox()->IsOn() || Contains(deleteMailIDs, row->GetMailID())) continue;
            // The two lists run in parallel, so entry i of one belongs to entry i of the other.
            // Ticked mails 5 and 8 give the IDs 5 and 8 with their two types and go out as one
            // batch; mail 5 alone uses the single request.
            deleteMailIDs.push_back(row->GetMailID());
            deleteMailTypes.push_back(row->GetMailType());
        }
        SetRowsOpenable(true);
        for (const Ref<MailItem>& row : mMailItems) row->CheckBox()->Node()->SetActive(false);
        logging::Info("MailUICtrl.OnSencondDelete.deleteMailIDs.Count---{}", deleteMailIDs.size());
        if (deleteMailIDs.size() == 1)
            Mail_Module::SendDelMailReq(deleteMailIDs.front(), deleteMailTypes.front());
        else
            Mail_Module::SendBatDelMailReq(deleteMailIDs, deleteMailTypes);
        mail_delete_tip_panel->SetActive(false);
        ShowManagerBar(false);
    }
    SetCheckBoxes(false);
}

// Declining leaves management mode altogether instead of going back to the ticks, and makes the
// rows open their mail again.
void Mail_Panel::OnCancelDelete() {
    mail_delete_tip_panel->SetActive(false);
    SetCheckBoxes(false);
    ShowManagerBar(false);
    SetRowsOpenable(true);
}

// Asks for the claim first and for the current page after it, so that the rows get the statuses
// the server then reports. The request is sent directly, because TurnPage ignores the page already
// shown. The rewards appear separately, on quick_GetMailAccessory.
void Mail_Panel::OnReceiveAll() {
    Mail_Module::SendBatchGetMailAccessoryReq(kSystemMail);
    ShowManagerBar(false);
    SetCheckBoxes(false);
    Mail_Module::SendGetMailListReq(kSystemMail, mPageNum, mOnePageMailCount);
}

// Puts the window back into normal mode, on page 1 and scrolled to the top, before closing it, as
// the same window object may be opened again.
void Mail_Panel::OnCloseWindow() {
    SetCheckBoxes(false);
    ShowManagerBar(false);
    SetRowsOpenable(true);
    mPageNum = 1;
    ShowPageButtons();
    mail_content->GetComponent<UiRect>()->SetAnchoredPosition({0, 0});
    App_Panel::CloseWindow(WindowID_Mail);
}
