#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/ptr.h"
#include "net/protocol/mail.h"
#include "ui/frame/mvc/module.h"

class Mail_Panel;

/// The mailbox as the server last reported it, and the mail requests.
class Mail_Module final : public FeatureModule<Mail_Module> {
public:
    /// A mail of the list is the same record as its entry by id, so that marking it read also
    /// lowers the unread count.
    using Mail = std::shared_ptr<GameClient::TMailData>;

    static void SendGetMailListReq(int mailType, int pageId, int pageSize);
    static void SendReadMailReq(int mailID, int mailType);
    static void SendGetMailAccessoryReq(int mailID, int mailType);
    static void SendBatchGetMailAccessoryReq(int mailType);
    static void SendBatDelMailReq(const std::vector<int>& deleteMailIDs,
                                  const std::vector<int>& types);
    static void SendDelMailReq(int deleteMailID, int type);

    /// Absent after a list reply without mails.
    static const std::optional<std::vector<Mail>>& GetAllMailInfo() {
        return GetModule().mMailDatas;
    }
    static const std::optional<std::vector<GameClient::TItemInfo>>& GetQualickGetMailAccessory() {
        return GetModule().mItemInfos;
    }
    static int GetMailTotalCount() { return GetModule().MailCount; }
    /// Mails whose attachments were claimed one by one, and mails opened while unread.
    static std::vector<int>& GetMailItemAlreayHandAwardIDList() { return GetModule().mailItemList; }
    static std::vector<int>& GetMailItemAlreayReadIDList() { return GetModule().mailReadItemList; }
    /// Unread mails among all that this account has been shown.
    static int GetNewMailCount();
    /// True while a listed mail holds attachments that are still to be claimed.
    static bool HasAttachmentsToClaim();
    /// The mailbox window, whose rows the read and delete replies change.
    static void SetMailPanel(const Ref<Mail_Panel>& mailPanel) {
        GetModule().mMailPanel = mailPanel;
    }
    static const Ref<Mail_Panel>& GetMailPanel() { return GetModule().mMailPanel; }

    void ParseMailListRsp(const GameClient::TGetMailListRsp& rsp);
    void ParseReadMailRsp(const GameClient::TReadMailRsp& rsp);
    void ParseGetMailAccessoryRsp(const GameClient::TGetMailAccessoryRsp& rsp);
    void ParseBatchGetMailAccessoryRsp(const GameClient::TBatchGetMailAccessoryRsp& rsp);
    void ParseBatDelMailRsp(const GameClient::TBatDelMailRsp& rsp);
    void ParseDelMailRsp(const GameClient::TDelMailRsp& rsp);

    /// Forgets the account's mails and what was claimed and read of them.
    void Reset();

    std::optional<GameClient::TGetMailListRsp> MailListRsp;

private:
    void OnCreate() override;
    void Forget(const std::vector<int>& mailIds);

    int readMailID = 0;
    std::deque<int> claimedMailIDs;  // claims sent and not yet answered, in order
    std::optional<std::vector<Mail>> mMailDatas = std::vector<Mail>();
    std::optional<std::vector<GameClient::TItemInfo>> mItemInfos =
        std::vector<GameClient::TItemInfo>();
    std::vector<int> mailItemList;
    std::vector<int> mailReadItemList;
    int MailCount = 0;
    std::map<int, Mail> mMailDic;
    Ref<Mail_Panel> mMailPanel;  // a view, which outlives the account
};
