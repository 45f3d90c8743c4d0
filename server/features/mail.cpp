// The mailbox: reading, claiming the attachments, and deleting.

#include "server/features/mail.h"

#include <algorithm>

#include "config/schema/all_game_cfg.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

// Serves the mailbox from the player's TMailRecords, which the handlers change in place through
// the reference returned here. A mail starts as NORMAL, becomes READ when opened and AWARD once
// its attachments are claimed, and that last status is what stops a second claim. Claiming, for
// one mail or a whole type, turns the attachments into rewards, gives them and then marks the
// mail. A new player starts with a welcome letter that goes through the same steps.
std::vector<TMailData>& Mails(Call& call) {
    return call.State<TMailRecords>().reptMail;
}

// The reference points into the stored vector, so it holds only until a mail is added or erased.
TMailData& RequireMail(Call& call, int mailId) {
    auto& mails = Mails(call);
    const auto found = std::ranges::find(mails, mailId, &TMailData::iMailId);
    Require(found != mails.end(), E_SVR_RET_MAIL_NOT_EXIST);
    return *found;
}

/// The attachments as rewards, each of the kind that its item row names.
std::vector<TItemInfo> Attachments(Call& call, const TMailData& mail) {
    std::vector<TItemInfo> items;
    for (const TAccessoryData& accessory : mail.reptAccessoryData) {
        const auto& rows = call.Tables().reptItem;
        const auto row = std::ranges::find(rows, accessory.iItemID, &QELGameDataConfig::TItem::iID);
        // A single attachment without an item row refuses the whole mail, before any of its
        // rewards is given.
        Require(row != rows.end(), E_SVR_RET_GET_CFG_FAIL);
        items.push_back({.iItemId = accessory.iItemID,
                         .iItemCount = accessory.iItemNum,
                         .iItemType = row->iItemType});
    }
    return items;
}

TGetMailListRsp MailList(Call& call, const TGetMailListReq& request) {
    Require(request.iPageId >= 1 && request.iPageSize >= 1, E_SVR_RET_ERR_INVALIDPARAM);
    // Copies of the matching mails, so that sorting them leaves the stored order alone.
    std::vector<TMailData> mails;
    for (const TMailData& mail : Mails(call)) {
        if (mail.iMailType == request.iMailType) mails.push_back(mail);
    }
    // Newest first; mails with the same time keep their stored order, so pages stay consistent
    // between requests.
    std::ranges::stable_sort(mails, std::greater{}, &TMailData::lShowTime);
    // Pages count from 1: page 2 of size 20 starts at index 20 and ends at 39. A page past the end
    // comes back empty, still with the total count.
    const size_t first =
        static_cast<size_t>(request.iPageId - 1) * static_cast<size_t>(request.iPageSize);
    TGetMailListRsp reply{.iMailType = request.iMailType,
                          .iPageId = request.iPageId,
                          .iPageSize = request.iPageSize,
                          .iTotalCnt = static_cast<int>(mails.size())};
    for (size_t i = first; i < mails.size() && i < first + request.iPageSize; ++i)
        reply.reptMailList.push_back(mails[i]);
    return reply;
}

TReadMailRsp ReadMail(Call& call, const TReadMailReq& request) {
    TMailData& mail = RequireMail(call, request.iMailId);
    // Only an unread mail changes, since writing READ over AWARD would let the attachments be
    // claimed again.
    if (mail.iStatus == E_MAIL_STATUS_NORMAL) mail.iStatus = E_MAIL_STATUS_READ;
    return {.iMailId = request.iMailId};
}

TGetMailAccessoryRsp ClaimMail(Call& call, const TGetMailAccessoryReq& request) {
    TMailData& mail = RequireMail(call, request.iMailId);
    Require(mail.iStatus != E_MAIL_STATUS_AWARD, E_SVR_RET_MAIL_DUPLICATE_ACCESSORY);
    Require(!mail.reptAccessoryData.empty(), E_SVR_RET_MAIL_ACCESSORY_EMPTY);
    const std::vector<TItemInfo> rewards = Attachments(call, mail);
    Give(call, rewards);
    // Marked only after Give returns, so a gift that is refused doesn't mark the mail as claimed.
    mail.iStatus = E_MAIL_STATUS_AWARD;
    return {.iMailId = request.iMailId, .iMailType = mail.iMailType, .reptRewards = rewards};
}

// Claims every mail of one type. Mails already claimed or without attachments are passed over
// here, where ClaimMail would refuse them.
TBatchGetMailAccessoryRsp ClaimAll(Call& call, const TBatchGetMailAccessoryReq& request) {
    TBatchGetMailAccessoryRsp reply{.iMailType = request.iMailType};
    for (TMailData& mail : Mails(call)) {
        if (mail.iMailType != request.iMailType) continue;
        // Noted before the status changes below, so an unread mail with attachments appears in
        // both id lists of the reply.
        if (mail.iStatus == E_MAIL_STATUS_NORMAL) reply.reptReadMailId.push_back(mail.iMailId);
        if (mail.iStatus == E_MAIL_STATUS_AWARD || mail.reptAccessoryData.empty()) {
            if (mail.iStatus == E_MAIL_STATUS_NORMAL) mail.iStatus = E_MAIL_STATUS_READ;
            continue;
        }
        const std::vector<TItemInfo> rewards = Attachments(call, mail);
        Give(call, rewards);
        mail.iStatus = E_MAIL_STATUS_AWARD;
        reply.reptGetAccessoryMailId.push_back(mail.iMailId);
        // Rewards are appended without merging: two mails of 1000 gold each give two entries, not
        // one of 2000.
        reply.reptRewards.insert(reply.reptRewards.end(), rewards.begin(), rewards.end());
    }
    return reply;
}

void Delete(Call& call, int mailId) {
    // erase_if would silently do nothing for an unknown id; this check turns that into a refusal.
    RequireMail(call, mailId);
    // The status isn't looked at, so attachments not yet claimed go with the mail.
    std::erase_if(Mails(call), [&](const TMailData& mail) { return mail.iMailId == mailId; });
}

TBatDelMailRsp DeleteMails(Call& call, const TBatDelMailReq& request) {
    // An id listed twice is refused the second time, as its mail is already gone.
    for (const int id : request.reptMailId) Delete(call, id);
    return {.reptMailId = request.reptMailId};
}

TDelMailRsp DeleteMail(Call& call, const TDelMailReq& request) {
    Delete(call, request.iMailId);
    return {.iMailId = request.iMailId};
}

// Lookups by id take the first match, so any other mail in the same box needs a different id.
constexpr int kWelcomeMail = 1;
// Item ids: each must have a row in the item table, which names its kind, or claiming the letter
// is refused.
constexpr int kGold = 1, kGems = 2, kEnergy = 3;

/// The game's letter to a player on the first entry, with a little to start on. The game
/// connection names no language, so it is written in English, as the zone's name is.
void SendWelcome(Call& call) {
    // The doubled backslash stores a backslash and an n in the text, not a line break.
    Mails(call).push_back({
        .iMailId = kWelcomeMail,
        .iMailType = E_MAIL_TYPE_SYS_MAIL,
        .iStatus = E_MAIL_STATUS_NORMAL,
        .sTitle = "Welcome to Brightmoor!",
        .sContent = "Welcome, hero!\\n"
                    "The moor has waited long for someone brave enough to walk it. Every room "
                    "you clear brings you gold and gear.\\n"
                    "Here is a little to start you off: gold for your first upgrades, gems for "
                    "a chest and energy for your next runs.\\n"
                    "Good luck out there!",
        .reptAccessoryData = {{.iItemID = kGold, .iItemNum = 1000},
                              {.iItemID = kGems, .iItemNum = 100},
                              {.iItemID = kEnergy, .iItemNum = 10}},
        .lShowTime = call.Now(),
        .lSendTime = call.Now(),
    });
}

const bool registered[] = {
    OnNewPlayer(SendWelcome),
    Serve(msg::E_SVR_MSG_ID_GET_MAIL_LIST, MailList),
    Serve(msg::E_SVR_MSG_ID_READ_MAIL, ReadMail),
    Serve(msg::E_SVR_MSG_ID_GET_MAILACCESSORY, ClaimMail),
    Serve(msg::E_SVR_MSG_ID_BATGET_MAILACCESSORY, ClaimAll),
    Serve(msg::E_SVR_MSG_ID_BATDEL_MAIL, DeleteMails),
    Serve(msg::E_SVR_MSG_ID_DEL_MAIL, DeleteMail),
};

}  // namespace
}  // namespace server
