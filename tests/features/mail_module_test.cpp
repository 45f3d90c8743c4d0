/*
 * Feeds server replies to the mail module and checks the unread count, the mail list and the lists
 * of claimed and read ids that it keeps. Most tests hand it made-up replies through simuRecvMsg,
 * so no server takes part and the order of replies is exact. The last test enters the game and
 * claims from the local server instead. Some replies carry no mail id, so a request has to be sent
 * before its reply is simulated.
 */
#include <gtest/gtest.h>

#include "features/social/account_reset.h"
#include "features/social/mail/mail_module.h"
#include "server/call.h"
#include "server/features/mail.h"
#include "support/client/network_test.h"

using namespace GameClient;

namespace {

class MailModuleTest : public NetworkTest {
protected:
    // The total is set to the number of mails handed over, so the list always looks like a
    // complete mailbox on a single page.
    void ShowMails(std::vector<TMailData> mails) {
        ProtoController::simuRecvMsg(
            msg::E_SVR_MSG_ID_GET_MAIL_LIST,
            {.iTotalCnt = static_cast<int>(mails.size()), .reptMailList = mails});
    }

    Mail_Module& module = Mail_Module::GetModule();
};

TEST_F(MailModuleTest, ReadingAMailLowersTheUnreadCount) {
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 0);
    ShowMails({{.iMailId = 7}, {.iMailId = 8, .iStatus = 1}});
    // A new list replaces the old one. The first leaves one unread mail, since 8 is already read,
    // and the second leaves two, 7 and 9.
    ShowMails({{.iMailId = 7}, {.iMailId = 9}});
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 2);

    Mail_Module::SendReadMailReq(7, 2);
    // The reply names no mail, so the module has to connect it with the request just sent for mail
    // 7.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_READ_MAIL, {});
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 1);

    // A reply without mails leaves the count and the total alone.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_MAIL_LIST, {.iTotalCnt = 0});
    EXPECT_FALSE(Mail_Module::GetAllMailInfo());
    EXPECT_EQ(Mail_Module::GetMailTotalCount(), 2);
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 1);
}

TEST_F(MailModuleTest, DeletedMailsLeaveTheListAndTheBadge) {
    ShowMails({{.iMailId = 7}, {.iMailId = 8}, {.iMailId = 9}});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_BATDEL_MAIL, {.reptMailId = {7, 8}});
    // A refusal, here 602, keeps mail 9 in the list and in the count. Only the reply without an
    // error removes it.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DEL_MAIL, {.iRet = 602, .iMailId = 9});
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 1);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DEL_MAIL, {.iMailId = 9});
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 0);
    EXPECT_TRUE(Mail_Module::GetAllMailInfo()->empty());
}

TEST_F(MailModuleTest, RefusedClaimCanBeTriedAgain) {
    ShowMails({{.iMailId = 7, .reptAccessoryData = {{.iItemID = 1, .iItemNum = 5}}},
               {.iMailId = 8, .reptAccessoryData = {{.iItemID = 1, .iItemNum = 5}}}});
    auto& claimed = Mail_Module::GetMailItemAlreayHandAwardIDList();
    Mail_Module::SendGetMailAccessoryReq(7, 2);
    claimed.push_back(7);
    Mail_Module::SendGetMailAccessoryReq(8, 2);
    claimed.push_back(8);

    // The refusal carries no mail id. It must be matched with the older of the two open requests,
    // so 7 leaves the list of claimed mails and 8 stays in it.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_MAILACCESSORY, {.iRet = 609});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_MAILACCESSORY, {.iMailId = 8});
    EXPECT_EQ(claimed, std::vector{8});
}

TEST_F(MailModuleTest, LogoutForgetsTheMailbox) {
    ShowMails({{.iMailId = 7}});
    Mail_Module::GetMailItemAlreayHandAwardIDList().push_back(7);
    Mail_Module::GetMailItemAlreayReadIDList().push_back(7);
    AccountReset::Run();
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 0);
    EXPECT_TRUE(Mail_Module::GetMailItemAlreayHandAwardIDList().empty());
    EXPECT_TRUE(Mail_Module::GetMailItemAlreayReadIDList().empty());
    EXPECT_TRUE(Mail_Module::GetAllMailInfo()->empty());
}

TEST_F(MailModuleTest, ClaimingFromTheServerPaysOnce) {
    EnterGame();
    AsPlayer([](server::Call& call) {
        // In place of the letter of welcome, a mailbox with this one mail.
        call.State<server::TMailRecords>().reptMail = {
            {.iMailId = 3, .iMailType = 2, .reptAccessoryData = {{.iItemID = 2, .iItemNum = 50}}}};
    });
    Mail_Module::SendGetMailListReq(2, 1, 100);
    ASSERT_TRUE(RunUntil([] { return Mail_Module::GetNewMailCount() == 1; }));
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_GET_MAILACCESSORY, {.iMailId = 3, .iMailType = 2}).iRet, 0);
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_GET_MAILACCESSORY, {.iMailId = 3, .iMailType = 2}).iRet, 609);
}

}  // namespace
