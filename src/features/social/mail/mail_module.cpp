/*
 * Sends the mailbox's requests and keeps what the replies bring: the listed mails, an index by ID,
 * the rewards of a batch claim, and the IDs read or claimed in this run. The Send methods are
 * static and go out through ProtoController; the Parse methods, bound in OnCreate, take the
 * replies. A handler changes the stored state first and notifies afterwards, because the window
 * reads the module, not the notification. Read and delete replies also reach into the window's
 * rows directly.
 */
#include "features/social/mail/mail_module.h"

#include <algorithm>

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "features/social/account_reset.h"
#include "features/social/mail/mail_panel.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"

using namespace GameClient;

namespace {

// Text ID for CommonText, shown as a floating tip when a batch claim brings no rewards.
constexpr int kNothingToClaim = 1703004;

// This registers during static initialisation, so the lambda looks the module up when it runs
// instead of capturing it here.
[[maybe_unused]] const bool forgotten = AccountReset::Add([] { Mail_Module::GetModule().Reset(); });

// Sets the deleted status on the rows that show this mail, which also hides them. Without a window
// there is nothing to do.
void HideRows(int mailId) {
    const Ref<Mail_Panel>& panel = Mail_Module::GetMailPanel();
    if (!panel) return;
    for (const Ref<MailItem>& row : panel->MailItems()) {
        if (row->GetMailID() == mailId) row->SetMailStatusUI(E_MAIL_STATUS_DEL);
    }
}

}  // namespace

void Mail_Module::OnCreate() {
    using Self = Mail_Module;
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_MAIL_LIST,
                                     {this, &Self::ParseMailListRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_READ_MAIL, {this, &Self::ParseReadMailRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_MAILACCESSORY,
                                     {this, &Self::ParseGetMailAccessoryRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BATGET_MAILACCESSORY,
                                     {this, &Self::ParseBatchGetMailAccessoryRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BATDEL_MAIL,
                                     {this, &Self::ParseBatDelMailRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_DEL_MAIL, {this, &Self::ParseDelMailRsp});
}

// Both optionals become present but empty, which differs from the absent state that a list reply
// without mails leaves. Unanswered claims are dropped as well, and the window reference is kept.
void Mail_Module::Reset() {
    readMailID = 0;
    claimedMailIDs.clear();
    mMailDatas = std::vector<Mail>();
    mItemInfos = std::vector<TItemInfo>();
    mailItemList.clear();
    mailReadItemList.clear();
    MailCount = 0;
    mMailDic.clear();
    MailListRsp.reset();
}

void Mail_Module::SendGetMailListReq(int mailType, int pageId, int pageSize) {
    logging::Info("Mail_Module.SendGetMailListReq.mailType---{}---pageID---{}---pageSize---{}",
                  mailType, pageId, pageSize);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_MAIL_LIST,
                             {.iMailType = mailType, .iPageId = pageId, .iPageSize = pageSize});
}

void Mail_Module::SendReadMailReq(int mailID, int mailType) {
    // ParseReadMailRsp finds the mail by this ID, so it has to be set by the time the reply is
    // handled.
    GetModule().readMailID = mailID;
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_READ_MAIL,
                             {.iMailId = mailID, .iMailType = mailType});
}

void Mail_Module::SendGetMailAccessoryReq(int mailID, int mailType) {
    // ParseGetMailAccessoryRsp takes the front entry as the mail it answers, so each claim sent
    // has to add one entry here.
    GetModule().claimedMailIDs.push_back(mailID);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_MAILACCESSORY,
                             {.iMailId = mailID, .iMailType = mailType});
}

void Mail_Module::SendBatchGetMailAccessoryReq(int mailType) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BATGET_MAILACCESSORY, {.iMailType = mailType});
}

void Mail_Module::SendBatDelMailReq(const std::vector<int>& deleteMailIDs,
                                    const std::vector<int>& types) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BATDEL_MAIL,
                             {.reptMailId = deleteMailIDs, .reptMailType = types});
}

void Mail_Module::SendDelMailReq(int deleteMailID, int type) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_DEL_MAIL,
                             {.iMailId = deleteMailID, .iMailType = type});
}

// Counts over the index, which gathers mails from each page received, not over the current page
// alone.
int Mail_Module::GetNewMailCount() {
    const auto& mails = GetModule().mMailDic;
    return static_cast<int>(std::ranges::count_if(
        mails, [](const auto& entry) { return entry.second->iStatus == E_MAIL_STATUS_NORMAL; }));
}

// The new page replaces mMailDatas but is merged into mMailDic. With page 1 loaded and page 2
// arriving, the list holds page 2 and the index holds both. A mail listed again gets a new record
// in both places, so the two keep sharing it.
void Mail_Module::ParseMailListRsp(const TGetMailListRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    MailListRsp = rsp;
    if (rsp.reptMailList.empty()) {
        mMailDatas.reset();
    } else {
        MailCount = rsp.iTotalCnt;
        std::vector<Mail>& mails = mMailDatas.emplace();
        for (const TMailData& data : rsp.reptMailList) {
            const Mail mail = std::make_shared<TMailData>(data);
            mails.push_back(mail);
            mMailDic[mail->iMailId] = mail;
        }
    }
    // Mail_Panel::SetPanel reads the list and the total from the module, so both must be stored
    // before this is sent.
    CUIFrame::SendNotification(NotifyStrings::Mail::mail_List, rsp);
    CUIFrame::SendNotification(NotifyStrings::Mail::ShowRedPoint);
}

void Mail_Module::ParseReadMailRsp(const TReadMailRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    if (mMailDatas) {
        const auto found = std::ranges::find_if(
            *mMailDatas, [&](const Mail& mail) { return mail->iMailId == readMailID; });
        if (found != mMailDatas->end()) {
            (*found)->iStatus = E_MAIL_STATUS_READ;
            if (const Ref<Mail_Panel>& panel = mMailPanel) {
                // SetMailStatus changes just the number that SortMail compares, so the sort has to
                // follow it.
                panel->SetMailStatus(readMailID, E_MAIL_STATUS_READ);
                panel->SortMail();
            }
        }
    }
    CUIFrame::SendNotification(NotifyStrings::Mail::ShowRedPoint);
}

void Mail_Module::ParseGetMailAccessoryRsp(const TGetMailAccessoryRsp& rsp) {
    // The window marks a mail as claimed when it asks; a refusal takes that back, or the claim
    // button would stay hidden for the rest of the run.
    const std::optional<int> asked =
        claimedMailIDs.empty() ? std::nullopt : std::optional(claimedMailIDs.front());
    // Success and refusal both use up one entry, or later replies would be matched to the wrong
    // mail. With claims 7 and 9 waiting, a refusal first takes 7 back and leaves 9 at the front.
    if (!claimedMailIDs.empty()) claimedMailIDs.pop_front();
    if (!ProtoErrorTip::Failed(rsp.iRet) || !asked) return;
    const auto found = std::ranges::find(mailItemList, *asked);
    if (found != mailItemList.end()) mailItemList.erase(found);
}

bool Mail_Module::HasAttachmentsToClaim() {
    const Mail_Module& module = GetModule();
    if (!module.mMailDatas) return false;
    // A mail claimed in this run is skipped although its record may still carry the old status,
    // since the single claim changes mailItemList and not iStatus.
    return std::ranges::any_of(*module.mMailDatas, [&](const Mail& mail) {
        return !mail->reptAccessoryData.empty() && mail->iStatus != E_MAIL_STATUS_AWARD &&
               std::ranges::find(module.mailItemList, mail->iMailId) == module.mailItemList.end();
    });
}

void Mail_Module::ParseBatchGetMailAccessoryRsp(const TBatchGetMailAccessoryRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    if (rsp.reptRewards.empty()) {
        mItemInfos.reset();
        FloatTipsManager::Instance().Show(CommonText(kNothingToClaim));
        return;
    }
    logging::Info("ParseBatchGetMailAccessoryRsp.MailAccessory.count---{}", rsp.reptRewards.size());
    // Stored before notifying, because the window fetches the rewards through
    // GetQualickGetMailAccessory.
    mItemInfos = rsp.reptRewards;
    CUIFrame::SendNotification(NotifyStrings::Mail::quick_GetMailAccessory, rsp);
}

// Removes the mails from the rows, the index and the current list alike. An ID unknown to any of
// them is passed over, so a mail from another page still leaves the index.
void Mail_Module::Forget(const std::vector<int>& mailIds) {
    for (const int id : mailIds) {
        HideRows(id);
        mMailDic.erase(id);
        if (mMailDatas)
            std::erase_if(*mMailDatas, [&](const Mail& mail) { return mail->iMailId == id; });
    }
}

void Mail_Module::ParseBatDelMailRsp(const TBatDelMailRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet) || rsp.reptMailId.empty()) return;
    Forget(rsp.reptMailId);
    // Sent after Forget, so a listener that asks for the unread count gets the lowered one.
    CUIFrame::SendNotification(NotifyStrings::Mail::ShowRedPoint);
}

void Mail_Module::ParseDelMailRsp(const TDelMailRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    Forget({rsp.iMailId});
    CUIFrame::SendNotification(NotifyStrings::Mail::ShowRedPoint);
}

REGISTER_MODULE(Mail_Module);
