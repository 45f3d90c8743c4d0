// The mailbox window, driven through its buttons against the local server.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/schema/item.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/social/mail/mail_module.h"
#include "features/social/mail/mail_panel.h"
#include "server/call.h"
#include "server/features/mail.h"
#include "support/client/client_test.h"
#include "support/client/loopback_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

using namespace GameClient;

namespace {

constexpr int kGems = 2;

// The tests play through the lobby as a player would: a mailbox is stored on the local server, the
// window is opened by its button, and taps do the rest. Inboxes count the replies that reach the
// client.
class MailWindowTest : public ClientTest {
protected:
    /// The lobby of an account with these mails, and its mailbox opened by its button.
    void OpenMailbox(std::vector<TMailData> mails) {
        // Each mail gets type 2 here, so the tests need not state it. Any type they did set would
        // be overwritten.
        for (TMailData& mail : mails) mail.iMailType = 2;
        // The inbox has to exist before the lobby is entered, or the battle page's own request
        // would go uncounted and the waits below would be off by one.
        const Inbox lists(msg::E_SVR_MSG_ID_GET_MAIL_LIST);
        EnterLobby(
            [&](server::Call& call) { call.State<server::TMailRecords>().reptMail = mails; });
        // The battle page asks for the list as it opens, and the mail button asks again.
        ASSERT_TRUE(RunUntil([&] { return lists.Count() == 1; }));
        finger.Tap(Find(WindowID_Main, "Button_Mail"));
        ASSERT_TRUE(AwaitWindow(WindowID_Mail));
        // Waiting for the second list keeps a late reply from refilling the rows while a test is
        // already tapping them.
        ASSERT_TRUE(RunUntil([&] { return lists.Count() == 2; }));
        RunFrames(8);
    }

    /// The ids of the rows shown, from the top.
    static std::vector<std::string> Rows() {
        std::vector<std::string> names;
        for (const Ptr<SceneObject>& row :
             Find(WindowID_Mail, "List/Viewport/Content")->Children()) {
            // Rows that are hidden can remain among the children, so only the active ones count as
            // listed.
            if (row->ActiveSelf()) names.push_back(row->Name());
        }
        return names;
    }

    // A row's object is named after its mail's id, which is also what Rows returns.
    static Ref<SceneObject> Row(int mailId) {
        return Find(WindowID_Mail, "Content/" + std::to_string(mailId));
    }

    /// Whether the object at that path, shown or not, is shown.
    static bool Shown(std::string_view path) {
        // The path is tried from the window's root and then from each object below it, level by
        // level, so a test may give just the end of a path. The match found from the highest
        // starting point wins. A hidden parent makes the result false even if the object itself is
        // active.
        for (std::deque<Ref<SceneObject>> level{ViewOf(WindowID_Mail)}; !level.empty();
             level.pop_front()) {
            if (const Ref<SceneObject> found = level.front()->Find(path))
                return found->ActiveInHierarchy();
            level.insert(level.end(), level.front()->Children().begin(),
                         level.front()->Children().end());
        }
        // A path that matches nothing throws, so a misspelt name cannot pass for a hidden object
        // in the checks that expect false.
        throw std::runtime_error(fmt::format("The mailbox has no \"{}\"", path));
    }

    static std::string TextAt(std::string_view path) {
        return Find(WindowID_Mail, path)->GetComponent<Text>()->GetText();
    }

    // A button counts as greyed when its image uses the one shared grey material, so this compares
    // identity and not colour.
    static bool Greyed(std::string_view path) {
        return Find(WindowID_Mail, path)->GetComponent<Image>()->GetMaterial() ==
               CButtonQel::GrayMaterial();
    }

    // The frames after the tap let the window react before the next check. Replies from the server
    // may take longer and are awaited separately.
    void Press(std::string_view path) {
        finger.Tap(Find(WindowID_Mail, path));
        RunFrames(3);
    }

    // The frames come first so that the picture shows a settled window. The screen's size is part
    // of the name, so one name taken at several sizes does not overwrite itself.
    void Shoot(const std::string& name) {
        RunFrames(8);
        Picture::Take().Save(fmt::format("mail_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }
};

TEST_F(MailWindowTest, ListsUnreadMailsFirstThenReadThenClaimedEachNewestFirst) {
    OpenMailbox(
        {{.iMailId = 1,
          .iStatus = E_MAIL_STATUS_READ,
          .sTitle = "Old news",
          .lSendTime = 1766810000},
         {.iMailId = 2, .sTitle = "Welcome to the moor", .lSendTime = 1766820000},
         {.iMailId = 3, .iStatus = E_MAIL_STATUS_AWARD, .sTitle = "Gift", .lSendTime = 1766830000},
         {.iMailId = 4, .sTitle = "Season opens", .lSendTime = 1766840000}});
    // The state outweighs the date. Mail 3 is newer than 2 and 1 but comes last because it is
    // claimed, and within the unread ones 4 stands before 2.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"4", "2", "1", "3"}));
    EXPECT_TRUE(Row(4)->Find("mail_closed")->ActiveSelf());
    EXPECT_TRUE(Row(1)->Find("mail_opened")->ActiveSelf());
    // This send time is 07:20 UTC on the day shown, well away from midnight.
    EXPECT_EQ(Row(2)->Require<Text>("mail_time_text")->GetText(), "27 Dec 2025");
    EXPECT_EQ(TextAt("Title/Text"), CommonText(1700008));
    EXPECT_FALSE(Shown("mail_noMail_tip_text"));
    EXPECT_EQ(Mail_Module::GetMailPanel()->MaxPageNum(), 1);
    // One page: nothing to turn to.
    for (const char* page : {"mail_downPageBtn", "mail_upPageBtn", "mail_page_num"})
        EXPECT_FALSE(Shown(page)) << page;
    Shoot("list");
}

TEST_F(MailWindowTest, TurnsToTheNextHundredMailsAndBack) {
    std::vector<TMailData> mails;
    // The ids rise with the send times, so the newest mail is 150. The first page runs from 150
    // down to 51 and the second from 50 down to 1.
    for (int id = 1; id <= 150; ++id)
        mails.push_back({.iMailId = id,
                         .sTitle = fmt::format("Mail {}", id),
                         .lShowTime = 1766800000 + id,
                         .lSendTime = 1766800000 + id});
    OpenMailbox(mails);
    EXPECT_EQ(Rows().size(), 100u);
    EXPECT_EQ(Rows().front(), "150") << "the newest hundred first";
    EXPECT_TRUE(Shown("mail_downPageBtn"));
    EXPECT_FALSE(Shown("mail_upPageBtn"));
    EXPECT_EQ(TextAt("mail_page_num"), "1/2");

    // This inbox is made after the mailbox has opened, so it counts only the lists fetched by
    // turning pages.
    const Inbox lists(msg::E_SVR_MSG_ID_GET_MAIL_LIST);
    Press("mail_downPageBtn");
    // The reply alone is not enough to go on: the rows are rebuilt from it, so the wait covers
    // both.
    ASSERT_TRUE(RunUntil([&] { return lists.Count() == 1 && Rows().size() == 50; }));
    EXPECT_EQ(Rows().front(), "50");
    EXPECT_FALSE(Shown("mail_downPageBtn"));
    EXPECT_TRUE(Shown("mail_upPageBtn"));
    EXPECT_EQ(TextAt("mail_page_num"), "2/2");
    Shoot("second_page");
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_Mail), {.shown = {"mail_upPageBtn", "mail_page_num"}}));

    Press("mail_upPageBtn");
    ASSERT_TRUE(RunUntil([&] { return lists.Count() == 2 && Rows().size() == 100; }));
    EXPECT_EQ(TextAt("mail_page_num"), "1/2");
}

TEST_F(MailWindowTest, AnEmptyMailboxSaysSo) {
    OpenMailbox({});
    EXPECT_TRUE(Shown("mail_noMail_tip_text"));
    EXPECT_EQ(TextAt("mail_noMail_tip_text"), CommonText(1700009));
    EXPECT_TRUE(Rows().empty());
    // Claiming all with nothing to claim says so, rather than nothing at all.
    const Inbox claims(msg::E_SVR_MSG_ID_BATGET_MAILACCESSORY);
    // The request goes out even though the list is empty, and the hint is looked for once the
    // server has answered.
    Press("mail_reciverAll_btn");
    ASSERT_TRUE(RunUntil([&] { return claims.Count() == 1; }));
    EXPECT_TRUE(RunUntil([] { return ShowsText("There is nothing to claim."); }));
}

TEST_F(MailWindowTest, AMailIsReadOnceAndItsGiftsShowAsTheyAreClaimed) {
    OpenMailbox({{.iMailId = 5,
                  .sTitle = "A gift of gems",
                  .sContent = R"(Thank you for playing.\nHere are some gems.)",
                  .reptAccessoryData = {{.iItemID = kGems, .iItemNum = 30}},
                  .lSendTime = 500},
                 {.iMailId = 6, .sTitle = "Just a note", .lSendTime = 100}});
    const Inbox read(msg::E_SVR_MSG_ID_READ_MAIL);
    const Inbox claimed(msg::E_SVR_MSG_ID_GET_MAILACCESSORY);
    finger.Tap(Row(5));
    ASSERT_TRUE(RunUntil([&] { return read.Count() == 1; }));
    EXPECT_TRUE(Shown("mail_read_panel"));
    EXPECT_EQ(TextAt("mail_read_title_text"), "A gift of gems");
    // The stored content holds a backslash and an n as two characters, being a raw string. The
    // window must turn them into a real line break.
    EXPECT_EQ(TextAt("mial_content_text"), "Thank you for playing.\nHere are some gems.");
    EXPECT_TRUE(Shown("mail_read_panel/mail_down_bar"));
    EXPECT_TRUE(Shown("mail_reciver_btn"));
    // The first gift is chosen and described.
    EXPECT_EQ(TextAt("txt_awardItemInfo_title"),
              CDTMgr::Instance().DT_Item.GetItemByID(kGems)->sName);
    Shoot("read");

    Press("mail_reciver_btn");
    EXPECT_FALSE(Shown("mail_read_panel"));
    // The award panel is looked for before the claim's reply is awaited, so it must open on the
    // press itself.
    EXPECT_TRUE(Shown("CommonAwardPanel"));
    Shoot("claimed");
    ASSERT_TRUE(RunUntil([&] { return claimed.Count() == 1; }));
    EXPECT_EQ(claimed[0].iRet, 0);
    Press("award_btn");

    // Opened again, it asks nothing and offers nothing more.
    finger.Tap(Row(5));
    RunFrames(5);
    // The mail was marked as read the first time, so opening it again sends no second request and
    // the count of replies stays at 1.
    EXPECT_EQ(read.Count(), 1u);
    EXPECT_TRUE(Shown("mail_read_panel"));
    EXPECT_FALSE(Shown("mail_reciver_btn"));
    Press("main_read_close_btn");

    // A mail without gifts has no bar for them.
    finger.Tap(Row(6));
    RunFrames(5);
    EXPECT_FALSE(Shown("mail_read_panel/mail_down_bar"));
}

TEST_F(MailWindowTest, ANewPlayerFindsALetterOfWelcomeWithGiftsToStartOn) {
    const Inbox lists(msg::E_SVR_MSG_ID_GET_MAIL_LIST);
    // The lobby is entered without replacing the mailbox, unlike in OpenMailbox, so the letter is
    // the one that the server itself wrote for a new account.
    EnterLobby();
    ASSERT_TRUE(RunUntil([&] { return lists.Count() == 1; }));
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 1);
    finger.Tap(Find(WindowID_Main, "Button_Mail"));
    ASSERT_TRUE(AwaitWindow(WindowID_Mail));
    ASSERT_TRUE(RunUntil([&] { return Rows().size() == 1; }));
    // The letter's id is chosen by the server, so it is taken from the name of the only row.
    const Ref<SceneObject> letter = Row(std::stoi(Rows()[0]));
    EXPECT_EQ(letter->Require<Text>("mail_title_text")->GetText(), "Welcome to Brightmoor!");
    finger.Tap(letter);
    RunFrames(8);
    ASSERT_TRUE(Shown("mail_read_panel"));
    // Its paragraphs, each on a line of its own, and no escape left showing.
    const std::string words = TextAt("mial_content_text");
    // Three line breaks make four lines.
    EXPECT_EQ(std::ranges::count(words, '\n'), 3) << words;
    EXPECT_EQ(words.find('\\'), std::string::npos) << words;
    Shoot("welcome");
    EXPECT_TRUE(LaidOut(Find(WindowID_Mail, "mail_read_panel"),
                        {.shown = {"mial_content_text", "mail_reciver_btn"}}));

    // The gems are compared with the balance before the claim, so the check does not depend on
    // what a new account starts with. They are read from the server's record, which changes only
    // once the request has arrived.
    const int64_t gems = Stored<TBasic>().nDiamonds;
    Press("mail_reciver_btn");
    EXPECT_TRUE(RunUntil([&] { return Stored<TBasic>().nDiamonds == gems + 100; }));
}

TEST_F(MailWindowTest, ARefusedClaimCanBeTriedAgain) {
    constexpr int kUnknownItem = 987654;  // the server has no row for it, so it refuses
    OpenMailbox({{.iMailId = 5, .reptAccessoryData = {{.iItemID = kUnknownItem, .iItemNum = 1}}}});
    const Inbox claimed(msg::E_SVR_MSG_ID_GET_MAILACCESSORY);
    finger.Tap(Row(5));
    RunFrames(5);
    Press("mail_reciver_btn");
    ASSERT_TRUE(RunUntil([&] { return claimed.Count() == 1; }));
    EXPECT_NE(claimed[0].iRet, 0);
    // The award panel has opened although the claim was refused, and it has to be dismissed before
    // the row can be tapped again.
    Press("award_btn");
    finger.Tap(Row(5));
    RunFrames(5);
    EXPECT_TRUE(Shown("mail_reciver_btn"));
}

TEST_F(MailWindowTest, ChecksMailsAndDeletesThemAfterAskingOnceOrAllTogether) {
    // The send times fall as the ids rise, so the rows stand as 7, 8, 9 from the top.
    OpenMailbox({{.iMailId = 7, .lSendTime = 300},
                 {.iMailId = 8, .lSendTime = 200},
                 {.iMailId = 9, .lSendTime = 100}});
    const Inbox one(msg::E_SVR_MSG_ID_DEL_MAIL);
    const Inbox several(msg::E_SVR_MSG_ID_BATDEL_MAIL);
    const Inbox read(msg::E_SVR_MSG_ID_READ_MAIL);

    Press("mail_manager_btn");
    EXPECT_TRUE(Shown("mail_down_selectbtn_bar"));
    EXPECT_FALSE(Shown("mail_down_managerbtn_bar"));
    // Nothing checked: Delete is greyed, there is nothing to ask about, and rows do not open.
    EXPECT_TRUE(Greyed("mail_ok_btn"));
    Press("mail_ok_btn");
    EXPECT_FALSE(Shown("mail_delete_tip_panel"));
    finger.Tap(Row(7));
    RunFrames(5);
    EXPECT_FALSE(Shown("mail_read_panel"));

    // Checked, unchecked and checked again, a mail is asked for once; cancelling asks nothing.
    Press("Content/7/Toggle");
    EXPECT_FALSE(Greyed("mail_ok_btn"));
    Press("Content/7/Toggle");
    EXPECT_TRUE(Greyed("mail_ok_btn"));
    Press("Content/7/Toggle");
    EXPECT_FALSE(Greyed("mail_ok_btn"));
    Press("mail_ok_btn");
    EXPECT_TRUE(Shown("mail_delete_tip_panel"));
    EXPECT_EQ(TextAt("mail_delete_tip_text"), CommonText(1703002));
    Shoot("delete");
    Press("mail_second_canel_btn");
    EXPECT_FALSE(Shown("mail_delete_tip_panel"));
    EXPECT_TRUE(Shown("mail_down_managerbtn_bar"));
    // Cancelling also ends management: the bar with the manage button is back and the rows lose
    // their check boxes.
    EXPECT_FALSE(Row(7)->Find("Toggle")->ActiveSelf());

    Press("mail_manager_btn");
    Press("Content/7/Toggle");
    Press("mail_ok_btn");
    Press("mail_second_ok_btn");
    // A single checked mail goes out as a plain delete. With two of them, below, the batch message
    // is used instead.
    ASSERT_TRUE(RunUntil([&] { return one.Count() == 1; }));
    EXPECT_EQ(one[0].iMailId, 7);
    RunFrames(3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"8", "9"}));

    Press("mail_manager_btn");
    Press("Content/9/Toggle");
    Press("Content/8/Toggle");
    Press("mail_ok_btn");
    Press("mail_second_ok_btn");
    ASSERT_TRUE(RunUntil([&] { return several.Count() == 1; }));
    // The ids follow the order in which the mails were checked, 9 and then 8, and not the order of
    // the rows.
    EXPECT_EQ(several[0].reptMailId, (std::vector<int>{9, 8}));
    RunFrames(3);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 0);
    // No mail was opened along the way, so the count of unread mails fell to 0 through the
    // deletions alone.
    EXPECT_EQ(read.Count(), 0u);
}

TEST_F(MailWindowTest, ClosingLeavesManagementAndTheBadgeCountsWhatIsLeftUnread) {
    OpenMailbox({{.iMailId = 1, .lSendTime = 100}, {.iMailId = 2, .lSendTime = 200}});
    finger.Tap(Row(2));
    RunFrames(5);
    Press("main_read_close_btn");
    Press("mail_manager_btn");
    // The window is closed while management is still on, to see that this state does not survive
    // into the next opening.
    Press("offset/Close");
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_Mail); }));
    // Of the two mails one was read, so the badge in the lobby shows the other.
    EXPECT_EQ(Find(WindowID_Main, "MailRedPointCtrl/New/Num/Text")->GetComponent<Text>()->GetText(),
              "1");

    finger.Tap(Find(WindowID_Main, "Button_Mail"));
    ASSERT_TRUE(AwaitWindow(WindowID_Mail));
    RunFrames(8);
    EXPECT_TRUE(Shown("mail_down_managerbtn_bar"));
    EXPECT_FALSE(Row(1)->Find("Toggle")->ActiveSelf());
    // Mail 2 is the newer one, but it has been read and so now stands below the unread mail 1.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(MailWindowTest, DatesASystemMailInThePlayersWordsAndLeavesOneWithoutASendTimeUndated) {
    OpenMailbox({{.iMailId = 1, .sTitle = "Welcome", .lSendTime = 1766880000},
                 {.iMailId = 2, .sTitle = "No date"}});
    // This time is exactly midnight UTC, the first second of the day shown. Formatted in a zone
    // behind UTC it would give the day before.
    EXPECT_EQ(TextAt("Content/1/mail_time_text"), "28 Dec 2025");
    // A mail without a send time hides its date text, so the row does not show a date made from
    // zero.
    EXPECT_FALSE(Row(2)->Find("mail_time_text")->ActiveSelf());
}

TEST_F(MailWindowTest, Pictures) {
    OpenMailbox({{.iMailId = 1, .sTitle = "Welcome to Brightmoor", .lSendTime = 1766880000},
                 {.iMailId = 2,
                  .iStatus = E_MAIL_STATUS_READ,
                  .sTitle = "Maintenance is over",
                  .lSendTime = 1766800000},
                 {.iMailId = 3,
                  .iStatus = E_MAIL_STATUS_AWARD,
                  .sTitle = "A thank-you gift for every player on the moor",
                  .lSendTime = 1766700000}});
    // The window stays open while the screen changes from 1280 to 1560 and then to 960 in height,
    // and all three rows must be laid out properly at each size. The failure message names the
    // height.
    for (const auto& [width, height] : {std::pair{720, 1280}, {720, 1560}, {720, 960}}) {
        Screen::SetSize(width, height);
        Shoot("box");
        EXPECT_TRUE(
            LaidOut(ViewOf(WindowID_Mail), {.shown = {"Content/1", "Content/2", "Content/3"}}))
            << height;
    }
}

}  // namespace
