// The tester's console: it opens in the builds that carry it, finds its commands as they are
// typed, and runs them against the local server, which takes them only with its development
// switch on.

#include <nlohmann/json.hpp>

#include "battle/ui/hud/battle_hud_panel.h"
#include "config/cdt_mgr.h"
#include "config/facades/relique_tables.h"
#include "core/env/settings.h"
#include "core/log/session_log.h"
#include "core/storage/file_utils.h"
#include "core/storage/save_local_data.h"
#include "core/storage/zip_archive.h"
#include "engine/device/folders.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "features/gm/gm_tool_ui_ctrl.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "login/login_module.h"
#include "net/login_identity.h"
#include "net/net_work_mgr.h"
#include "net/proto_error_tip.h"
#include "net/protocol/account.h"
#include "net/protocol/gm.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/reliques.h"
#include "server/http/http_host.h"
#include "server/http/log_reports.h"
#include "support/client/client_test.h"
#include "support/client/sent_requests.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "tools/gm_tool_proxy.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

namespace {

constexpr int kRefusedTip = 20;  // the server's code for a GM request it does not take

// Every variant boots through this one constructor. The base is told Boot::Later so that the
// settings and the server can be prepared before the client starts. gtest builds a fixture without
// arguments, so each other mix of mode, switch and site needs a small class of its own.
class GmConsoleTest : public ClientTest {
protected:
    /// `withSite` gives the local server an HTTP host, at which the game's log reports aim.
    explicit GmConsoleTest(BuildMode mode = BuildMode::Dev, bool serverSwitch = true,
                           bool withSite = false)
        : ClientTest(Boot::Later) {
        // These three are set ahead of StartServer and BootClient, so that both come up with them
        // already in place.
        Settings::Instance().mode = mode;
        serverGmCommands = serverSwitch;
        if (withSite) serverUpdates = dataFolder.Path() + "/site";
        StartServer();
        if (withSite) {
            // The address can only be asked of a running server, so this stands after StartServer,
            // and it stands before BootClient so that the client starts with it. Without a site
            // the setting is left as it was.
            Settings::Instance().uploadLogUrl =
                server->Http()->Url(server::kLogReportPath) + "?type=2";
        }
        BootClient();
    }

    /// Folded away or not.
    Ref<SceneObject> Part(std::string_view path) {
        // Paths start at the window's "offset" node, so "btn_open" looks for "offset/btn_open".
        // What hangs beside that node, such as FpsLabel, has to be asked of the window itself.
        return ViewOf(WindowID_GM)->Require("offset/" + std::string(path));
    }
    Ref<GMToolUICtrl> Console() { return ViewOf(WindowID_GM)->Require<GMToolUICtrl>("offset"); }

    // The tab is a toggle: called on an open console, this would fold it and fail. The ASSERT
    // leaves only this helper, so the calling test goes on after a failure.
    void Open() {
        finger.Tap(Part("btn_open"));
        ASSERT_TRUE(Part("root_content")->ActiveSelf());
    }

    /// The labels of the list's rows, top first.
    std::vector<std::string> Rows() {
        std::vector<std::string> labels;
        const Ref<SceneObject> content = Part("root_content/List/Viewport/Content");
        for (const Ptr<SceneObject>& row : content->Children()) {
            // A row's node is named after its command, so the name serves as the label. Rows that
            // are switched off are passed over here and in Row.
            if (row->ActiveSelf()) labels.push_back(row->Name());
        }
        return labels;
    }

    /// Found by its label, which may hold a slash.
    Ref<SceneObject> Row(const std::string& label) {
        // The names of the direct children are compared, since a label such as 隐藏/显示FPS would be
        // split at its slash if it were looked up as a path.
        for (const Ptr<SceneObject>& row : Part("root_content/List/Viewport/Content")->Children()) {
            if (row->ActiveSelf() && row->Name() == label) return row;
        }
        // A missing or hidden row ends the test here with its label, rather than at a later tap on
        // nothing.
        throw std::runtime_error("no command " + label);
    }

    // Puts the whole text in with one call, so the search sees one change per call, however many
    // characters differ.
    void Search(const std::string& text) {
        Part("root_content/Search")->GetComponent<InputField>()->SetText(text);
    }

    /// Taps the command in the list and sends it with these parameters.
    void Run(const std::string& label, const std::string& params = "") {
        const Ref<SceneObject> row = Row(label);
        // With 27 commands in the list a row may lie outside the visible part, where a finger
        // could not tap it.
        finger.ScrollTo(row);
        finger.Tap(row);
        // Filled in after the tap, because the send section stays hidden until a command is
        // selected. The text is set even when it is empty, so that nothing typed for an earlier
        // command is sent with this one.
        Part("root_content/tras_sendContent/Param")->GetComponent<InputField>()->SetText(params);
        finger.Tap(Part("root_content/tras_sendContent/btn_send"));
    }

    // The hint in the empty parameter box, which changes with the selected command:
    // "equipID|equipLevel" for one, an empty text for another.
    std::string Placeholder() {
        return Part("root_content/tras_sendContent/Param")
            ->GetComponent<InputField>()
            ->placeholder->GetText();
    }
};

// The build is still a development one, so the console opens and sends as usual, and a refusal can
// only come from the server.
class GmConsoleOnAServerWithoutItsSwitch : public GmConsoleTest {
protected:
    GmConsoleOnAServerWithoutItsSwitch() : GmConsoleTest(BuildMode::Dev, false) {}
};

class GmConsoleWithASite : public GmConsoleTest {
protected:
    GmConsoleWithASite() : GmConsoleTest(BuildMode::Dev, true, true) {}
};

// The server's switch keeps its default of true, so the build mode alone accounts for the missing
// console.
class GmConsoleInARelease : public GmConsoleTest {
protected:
    GmConsoleInARelease() : GmConsoleTest(BuildMode::Release) {}
};

/// How many of the reliques of these groups (group × 100 + 1 to + count) the table holds: a tier
/// asks for those alone, so the figures follow the relique content as it grows.
size_t HeldReliques(const std::vector<std::pair<int, int>>& groups) {
    // For {{101, 3}} the ids looked up are 10101, 10102 and 10103; one that the table lacks is not
    // counted, so the result may be less than 3.
    size_t held = 0;
    for (const auto& [group, count] : groups)
        for (int n = 1; n <= count; ++n)
            if (CDTMgr::Instance().DT_Relique_Relique.GetItemByID(group * 100 + n)) ++held;
    return held;
}

const std::vector<std::pair<int, int>> kFirstTier = {{101, 3}};
// The second tier contains the first, which makes at most 3 + 5 = 8 reliques.
const std::vector<std::pair<int, int>> kSecondTier = {{101, 3}, {102, 5}};

}  // namespace

TEST_F(GmConsoleTest, OpensFoldedOverEveryWindowWithItsCommandsInOrder) {
    // Nothing here logs in or asks for the window: it comes up with the boot.
    ASSERT_TRUE(AwaitWindow(WindowID_GM));
    EXPECT_FALSE(Part("root_content")->ActiveSelf());
    Open();
    const std::vector<std::string> rows = Rows();
    // The count and the index below are tied to the command list, so a command added or moved
    // there has to be followed here.
    ASSERT_EQ(rows.size(), 27u);
    EXPECT_EQ(rows.front(), "发送日志");
    EXPECT_EQ(rows[5], "新增装备");
    EXPECT_EQ(rows.back(), "悬赏任务数据刷新");
    EXPECT_FALSE(Part("root_content")->GetComponent<Canvas>());  // no order of its own: the layer's
    finger.Tap(Part("btn_open"));
    EXPECT_FALSE(Part("root_content")->ActiveSelf());
}

TEST_F(GmConsoleWithASite, SendingTheLogPutsTheZippedSessionLogOnTheLocalHost) {
    EnterAccount();
    Open();
    // Written before the log is sent, so that the line is in the session's file by the time it is
    // zipped.
    logging::Info("a line for support to read");
    Run("发送日志");
    // In the server's data folder, which keeps the accounts.
    const std::string reports = dataFolder.Path() + "/server/log_reports";
    std::vector<std::filesystem::path> kept;
    const auto find = [&] {
        // RunUntil calls this again and again; without the clearing, a file seen twice would be
        // listed twice and the count of one below would fail.
        kept.clear();
        std::error_code none;
        // The folder may not exist while the report is under way. With an error code the iterator
        // then equals the end and the loop does nothing, where the plain form would throw.
        for (const auto& entry : std::filesystem::directory_iterator(reports, none))
            if (entry.path().extension() == ".zip") kept.push_back(entry.path());
        return !kept.empty();
    };
    ASSERT_TRUE(RunUntil(find));
    ASSERT_EQ(kept.size(), 1U);
    const ZipReader archive(kept[0].string(), "");
    const std::vector<ZipReader::Entry> files = archive.Files();
    ASSERT_FALSE(files.empty());
    // The slash before the name makes the whole file name count: an entry "b.log" matches
    // ".../b.log" but not ".../ab.log".
    EXPECT_TRUE(RoDurir::SessionLog::Instance().CurrentFilePath().ends_with("/" + files[0].name))
        << files[0].name << " is the session's own log";
    std::ostringstream current;
    archive.CopyTo(files[0], current);
    EXPECT_THAT(current.str(), testing::HasSubstr("a line for support to read"));
}

TEST_F(GmConsoleInARelease, NeverOpens) {
    // An absence cannot be awaited, so a few frames are run to give the window its chance to open
    // before the check.
    RunFrames(5);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_GM));
}

TEST_F(GmConsoleTest, ASelectedCommandShowsItsHintsAndSendingNothingSelectedDoesNothing) {
    Open();
    EXPECT_FALSE(Part("root_content/tras_sendContent")->ActiveSelf());
    // Made before the click, because it gathers what is sent during its lifetime.
    const SentRequests sent;
    // The handler is called directly, since the send button lies in the section that is still
    // hidden and no finger could reach it.
    Console()->OnClickSendMsg();
    EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_CLEAR_BAG).empty());

    finger.Tap(Row("新增装备"));
    EXPECT_TRUE(Part("root_content/tras_sendContent")->ActiveSelf());
    EXPECT_EQ(Part("root_content/tras_sendContent/txt_msgName")->GetComponent<Text>()->GetText(),
              "新增装备");
    EXPECT_EQ(Placeholder(), "equipID|equipLevel");
    // Going from a command with a hint to one without shows that the old hint is cleared and does
    // not linger.
    Run("清空背包");
    EXPECT_EQ(Placeholder(), "");
}

TEST_F(GmConsoleTest, TheSearchGathersMatchesOneCharacterAtATimeAndStartsAgainWhenEmptied) {
    Open();
    const std::vector<std::string> all = Rows();
    // Only the first rows are compared, because a search moves its matches to the top and leaves
    // the others below them. Rows must hold at least this many.
    const auto top = [this](size_t count) {
        const std::vector<std::string> rows = Rows();
        return std::vector(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count));
    };
    Search("新");
    // The matches do not keep the list's order: the command that closes the full list comes first
    // here, ahead of the one at index 5.
    EXPECT_EQ(top(3), (std::vector<std::string>{"悬赏任务数据刷新", "新增装备", "新增buff"}));
    Search("新增");
    // The second character drops 悬赏任务数据刷新, which holds 新 but not 新增.
    EXPECT_EQ(top(2), (std::vector<std::string>{"新增装备", "新增buff"}));
    Search("新");  // the second character deleted: the first one's result is on top again
    Search("新增装");
    EXPECT_EQ(Rows().front(), "新增装备");

    // Emptied, the box forgets the last text, so that a new first character filters again.
    Search("");
    Search("一");
    EXPECT_EQ(top(4),
              (std::vector<std::string>{"一键致富", "一键熔炼装备", "一键解锁(1~6)", "一击必杀"}));
    // The search reorders the rows and hides none, so their number is the same as before it.
    EXPECT_EQ(Rows().size(), all.size());
}

TEST_F(GmConsoleTest, FlagsToggleBackAndTheFrameRateLabelShowsOnlyWhenAsked) {
    Open();
    // A reference to the module's own data, so each later read sees what the command has just
    // changed. No account is entered in this test: these commands work on the client alone.
    const GMToolProxy::ModuleData& flags = GMToolProxy::GetModule().GetModuleData();
    Run("英雄免伤");
    EXPECT_TRUE(flags.mHeroDamageReduct);
    Run("英雄免伤");
    EXPECT_FALSE(flags.mHeroDamageReduct);
    // The 5 in the brackets belongs to the label, by which the row is found; the parameter is the
    // second argument.
    Run("游戏加速(倍数：5)", "5");
    EXPECT_EQ(flags.mSpeedUp, 5);

    const Ref<SceneObject> label = ViewOf(WindowID_GM)->Require("FpsLabel");
    // These frames show that time alone does not bring the label up; only the command below does.
    RunFrames(20);
    EXPECT_FALSE(label->ActiveSelf());
    Run("隐藏/显示FPS");
    RunFrames(30);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "FPS:30.0,Max:30");
}

TEST_F(GmConsoleTest, Pictures) {
    EnterLobby();
    Open();
    // Switched on first, because the label is expected in the open and in the folded layout alike:
    // it hangs outside the part that folds.
    Run("隐藏/显示FPS");
    for (const auto& [width, height] : {std::pair{720, 1280}, {720, 960}}) {
        Screen::SetSize(width, height);
        RunFrames(2);
        Picture::Take().Save(fmt::format("gm_console_open_{}x{}", width, height));
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_GM),
                            {.shown = {"FpsLabel", "btn_open", "Search", "List/Viewport/Content",
                                       "txt_msgName", "Param", "btn_send"}}))
            << height;
        finger.Tap(Part("btn_open"));
        Picture::Take().Save(fmt::format("gm_console_folded_{}x{}", width, height));
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_GM), {.shown = {"FpsLabel", "btn_open"}})) << height;
        EXPECT_FALSE(Part("root_content")->ActiveSelf());
        // Unfolded again, as the next size begins with the picture of the open console.
        finger.Tap(Part("btn_open"));
    }
}

// Folded, the console leaves every button of the lobby and of the battle's HUD free, at both
// shapes of screen, and stays off the battle's arena, where a finger anywhere starts the stick.
TEST_F(GmConsoleTest, ItsTabCoversNoButtonOfTheLobbyOrOfTheBattle) {
    // Gives the paths of the buttons under the tab and not a mere yes or no, so that a failure
    // names them. World bounds are used because the tab and the buttons belong to different
    // windows.
    const auto covered = [this] {
        const Rect tab = Part("btn_open")->GetComponent<UiRect>()->WorldBounds();
        std::vector<std::string> buttons;
        for (const Ptr<SceneObject>& root : Scene::Instance().Roots()) {
            for (const Ref<CButtonQel>& button : root->GetComponentsInChildren<CButtonQel>()) {
                // The console's own buttons are left out; the tab itself would otherwise count as
                // covered by itself.
                if (button->Node()->IsUnder(ViewOf(WindowID_GM))) continue;
                // A catcher across the screen, as a dialog's, is tapped as well anywhere else.
                const Rect area = button->Node()->GetComponent<UiRect>()->WorldBounds();
                // The width tells a catcher from a real button: with a tab 60 wide, a button 239
                // wide that it overlaps is reported, and one 240 wide is not.
                if (area.Overlaps(tab) && area.width < 4 * tab.width)
                    buttons.push_back(button->Node()->Path());
            }
        }
        return buttons;
    };
    const std::pair<int, int> sizes[] = {{720, 1280}, {720, 960}};
    EnterLobby(PassTutorial);
    for (const auto& [width, height] : sizes) {
        Screen::SetSize(width, height);
        RunFrames(2);
        EXPECT_THAT(covered(), testing::IsEmpty()) << height;
    }
    finger.Tap(Find(WindowID_Main, "Button_Start"));
    ASSERT_TRUE(AwaitWindow(WindowID_Battle));
    // Lets the battle run on past the opening of its window before anything in the HUD is
    // measured.
    RunSeconds(3);
    for (const auto& [width, height] : sizes) {
        Screen::SetSize(width, height);
        RunFrames(2);
        EXPECT_THAT(covered(), testing::IsEmpty()) << height;
        const Rect tab = Part("btn_open")->GetComponent<UiRect>()->WorldBounds();
        // Above the top of the gold's pill, the highest of the HUD, so not on the arena.
        const std::vector<Ref<Battle_Gold_Panel>> gold =
            ViewOf(WindowID_Battle)->GetComponentsInChildren<Battle_Gold_Panel>();
        // An ASSERT, because gold[0] is read next and an empty list would have no such element.
        ASSERT_EQ(gold.size(), 1u);
        const Rect pill = gold[0]->Node()->GetComponent<UiRect>()->WorldBounds();
        // A rect's y is its lower edge and grows upwards. A pill at y 1200 and 40 high therefore
        // needs a tab whose y is 1240 or more.
        EXPECT_GE(tab.y, pill.y + pill.height);
        Picture::Take().Save(fmt::format("gm_console_battle_{}x{}", width, height));
    }
}

TEST_F(GmConsoleTest, CommandsThatCheckTheLoginSendNothingBeforeIt) {
    Open();
    // The parameters below are well formed, so it is the missing login that holds the requests
    // back.
    const SentRequests sent;
    Run("捕捉怪物", "101401");
    Run("新增装备", "1|500");
    Run("一键解锁(1~6)", "1");
    EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_GM_ADD_SOLIDER).empty());
    EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT).empty());
    EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_SET_STAGE).empty());
    // The refusal is not silent: the tester is shown a tip, which may take some frames to appear.
    EXPECT_TRUE(RunUntil([] { return ShowsText(ProtoErrorTip::GetErrorText(1700187)); }));
}

TEST_F(GmConsoleTest, OneKeyUnlockSendsEachTiersBurstAndNothingForAnotherTier) {
    EnterAccount();
    const SentRequests sent;
    // Tiers run from 1 to 6, so 7 is the first number past them. It has to be tried first, since
    // the record keeps all that is sent and could not be empty later.
    GMToolProxy::OnOneKeyUnLock(7);
    EXPECT_TRUE(sent.Of(msg::E_SVR_MSG_ID_SET_STAGE).empty());

    // The first tier asks for those of its reliques 10101 to 10103 that the table holds.
    GMToolProxy::OnOneKeyUnLock(1);
    // Read without waiting for the server: the record holds requests as they are sent, not their
    // replies.
    const auto stages = sent.Of(msg::E_SVR_MSG_ID_SET_STAGE);
    const auto reliques = sent.Of(msg::E_SVR_MSG_ID_ADD_NATURAL);
    const auto items = sent.Of(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].iStageId, 1);
    ASSERT_EQ(reliques.size(), HeldReliques(kFirstTier));
    // Index 1 is read next. For it to be 10102 the table must also hold 10101, or 10102 would move
    // to index 0.
    ASSERT_GE(reliques.size(), 2u);
    EXPECT_EQ(reliques[1].iID, 10102);
    EXPECT_EQ(reliques[1].iLvl, 3);
    ASSERT_EQ(items.size(), 11u);  // a level-1 player needs no experience for tier 1
    std::vector<int> pieces;
    // The first six requests are the tier's pieces. The last id, 1050101, is asked for twice, so
    // six requests name five different pieces.
    for (size_t i = 0; i < 6; ++i) pieces.push_back(items[i].iItemID);
    EXPECT_EQ(pieces, (std::vector<int>{1010101, 1020101, 1030101, 1040101, 1050101, 1050101}));
    EXPECT_EQ(items[10].iItemID, 30103);
    EXPECT_EQ(items[10].iItemCount, 100000);

    GMToolProxy::OnOneKeyUnLock(6);
    // The record still holds the first tier's 11 requests at indexes 0 to 10. The experience
    // follows at 11, and the six pieces of tier 6 at 12 to 17.
    const auto all = sent.Of(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT);
    ASSERT_EQ(all.size(), 11u + 1 + 11);  // the experience to level 50 too
    EXPECT_EQ(all[11].iItemID, 5);
    EXPECT_EQ(all[12].iItemID, 1010601);
    EXPECT_EQ(all[17].iItemID, 1050601);
}

TEST_F(GmConsoleTest, TheServerTakesEveryRequestOfEachTierAndOfTheRiches) {
    EnterAccount();
    Open();
    // Both inboxes are opened before anything is sent, so that no reply is missed.
    const Inbox<GameClient::TGMAddItemRsp> items(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT);
    const Inbox<GameClient::TSetStageRsp> stages(msg::E_SVR_MSG_ID_SET_STAGE);
    for (int tier = 1; tier <= 6; ++tier) GMToolProxy::OnOneKeyUnLock(tier);
    Run("一键致富");
    // Sent in one frame, before the level rises, tiers 2 to 6 each ask for experience.
    const size_t asked = 6 * 11 + 5 + 30 + 7;
    ASSERT_TRUE(RunUntil([&] { return items.Count() == asked && stages.Count() == 6; }, 60))
        << items.Count() << " " << stages.Count();
    for (size_t i = 0; i < items.Count(); ++i) EXPECT_EQ(items[i].iRet, 0) << items[i].iItemID;
    for (size_t i = 0; i < stages.Count(); ++i) EXPECT_EQ(stages[i].iRet, 0) << i;
    // The stored chapter is 100 more than the stage, so stage 6 is kept as 106.
    EXPECT_EQ(Stored<GameClient::TBasic>().nMaxChapter, 106);
    // At most 3 + 11 × 5 = 58 reliques. The lower tiers ask for some of the same ones, yet the
    // stored number is that of the last tier alone, so a relique asked for again is not stored
    // twice.
    const size_t lastTier = HeldReliques({{101, 3},
                                          {102, 5},
                                          {103, 5},
                                          {104, 5},
                                          {201, 5},
                                          {202, 5},
                                          {203, 5},
                                          {204, 5},
                                          {205, 5},
                                          {206, 5},
                                          {207, 5},
                                          {208, 5}});
    EXPECT_EQ(Stored<server::TReliqueRecords>().reptNatural.size(), lastTier);
    TakeLoggedErrors();  // a finished suit asks for its window, which is not there yet
}

TEST_F(GmConsoleTest, ChangingTheCurrentHeroTakesAnotherHerosRowButNeverAnUnknownOne) {
    EnterAccount();
    Open();
    // The role object stays the same through the test. Its Bean is fetched anew for each check,
    // because the command replaces the table row behind it.
    Role_Module::Role* role = Role_Module::CurRole();
    ASSERT_TRUE(role && role->Bean());
    const int own = role->Bean()->iID;
    // Picks a hero that is sure to differ from the current one, or the last check would pass
    // without any change: 1001 gives 1002, and any other gives 1001.
    const int other = own == 1001 ? 1002 : 1001;
    // Three kinds of bad input: a number that no hero has, a word that is no number, and nothing
    // at all.
    for (const char* unknown : {"424242", "wren", ""}) {
        Run("修改当前角色", unknown);
        EXPECT_EQ(role->Bean()->iID, own) << unknown;
    }
    Run("修改当前角色", std::to_string(other));
    EXPECT_EQ(role->Bean()->iID, other);
}

TEST_F(GmConsoleTest, CommandsWorkAgainstTheLocalServer) {
    EnterAccount();
    Open();
    const uint32_t gold = Player_Module::GetModule().Gold();
    // The parameters are an item and a count; item 1 is gold, so the purse grows by 500.
    Run("新增装备", "1|500");
    EXPECT_TRUE(RunUntil([&] { return Player_Module::GetModule().Gold() == gold + 500; }));

    Run("通过关卡", "3");
    // The server's record and the client's own data are awaited one after the other, since the
    // client learns of the new stage only through the server.
    EXPECT_TRUE(RunUntil([this] { return Stored<GameClient::TBasic>().nMaxChapter == 103; }));
    EXPECT_TRUE(
        RunUntil([] { return Login_Module::GetModule().GetModuleData().GetMaxStage() == 3; }));

    // Of the tier's reliques and pieces the server gives those that its tables hold.
    Run("一键解锁(1~6)", "2");
    // Reliques, the stored level and the level the client shows may arrive in different frames, so
    // one wait asks for all of them together.
    EXPECT_TRUE(RunUntil([this] {
        return Stored<server::TReliqueRecords>().reptNatural.size() == HeldReliques(kSecondTier) &&
               Stored<GameClient::TBasic>().nLevel == 10 &&
               Player_Module::GetModule().nLevel() == 10;
    }));
    for (const auto& relique : Stored<server::TReliqueRecords>().reptNatural)
        EXPECT_EQ(relique.iLvl, 3) << relique.iID;

    const Inbox<GameClient::TGMChangeTimeRsp> times(msg::E_SVR_MSG_ID_GM_CHANGE_SVR_TM);
    // The text is no valid time. It is sent all the same, and it is the server that answers with
    // the format error.
    Run("修改时间", "2019-09-01 5 o'clock");
    ASSERT_TRUE(RunUntil([&] { return times.Count() == 1; }));
    EXPECT_EQ(times[0].iRet, RouterClient::E_SVR_RET_GM_TIME_FORMAT_WRONG);
    // A finished suit asks for its window, which is not there yet.
    for (const std::string& error : TakeLoggedErrors())
        EXPECT_THAT(error, testing::HasSubstr("ReliqueSuitChange_Control"));
}

TEST_F(GmConsoleOnAServerWithoutItsSwitch, EveryCommandIsRefused) {
    EnterAccount();
    Open();
    const uint32_t gold = Player_Module::GetModule().Gold();
    const Inbox<GameClient::TGMAddItemRsp> replies(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT);
    Run("新增装备", "1|500");
    // The reply is awaited before the gold is read; gold that has not changed yet would prove
    // nothing.
    ASSERT_TRUE(RunUntil([&] { return replies.Count() == 1; }));
    EXPECT_EQ(replies[0].iRet, kRefusedTip);
    EXPECT_TRUE(RunUntil([] { return ShowsText(ProtoErrorTip::GetErrorText(kRefusedTip)); }));
    EXPECT_EQ(Player_Module::GetModule().Gold(), gold);

    const int chapter = Stored<GameClient::TBasic>().nMaxChapter;
    const Inbox<GameClient::TSetStageRsp> stages(msg::E_SVR_MSG_ID_SET_STAGE);
    Run("通过关卡", "3");
    // As above, the stored chapter is compared only once the server has answered.
    ASSERT_TRUE(RunUntil([&] { return stages.Count() == 1; }));
    EXPECT_EQ(stages[0].iRet, kRefusedTip);
    EXPECT_EQ(Stored<GameClient::TBasic>().nMaxChapter, chapter);
}

TEST_F(GmConsoleTest, UnlockingAllReliquesAsksForEveryReliqueByItsOwnId) {
    EnterAccount();
    Open();
    const SentRequests sent;
    Run("解锁全遗物", "4");
    const auto reliques = sent.Of(msg::E_SVR_MSG_ID_ADD_NATURAL);
    const auto rows = CDTMgr::Instance().DT_Relique_Relique.GetAllItems();
    // Must hold before the loop, which uses one index for both lists. The requests have to follow
    // the table's own order as well.
    ASSERT_EQ(reliques.size(), rows.size());
    for (size_t i = 0; i < reliques.size(); ++i) {
        // The ids have gaps between their groups, so a request built from a running number would
        // not match.
        EXPECT_EQ(reliques[i].iID, rows[i]->iID);
        EXPECT_EQ(reliques[i].iLvl, 4);
    }
}

// Over the login window, which stores the account list once the zone list follows a user-name
// login, the channel login logs in with the typed password and leaves no trace of it in the stored
// preferences, deciphered, nor in the log or the session's file.
TEST_F(GmConsoleTest, TheChannelLoginLogsInButNeitherStoresNorLogsItsPassword) {
    const std::string name = "heathwarden";
    // An unusual text, because it is searched for in everything that is written; a common word
    // could turn up by chance.
    const std::string password = "gorse-and-ling-42";
    std::vector<std::string> lines;
    // The listener writes to lines by reference. Being declared after it, the listener is
    // destroyed first and never outlives the list.
    const logging::Listener listener{
        [&lines](logging::Level, std::string_view line) { lines.emplace_back(line); }};
    // The account is made by a device login while no login window listens.
    NetWorkMgr::ConnectedToServer(true);
    const GameClient::TPlatLoginRsp made = Ask(
        msg::E_SVR_MSG_ID_PLAT_LOGIN,
        {.iLoginType = RouterClient::E_LOGIN_TYPE_DEVICE, .sUserID = name, .sPasswd = password});
    ASSERT_EQ(made.iRet, 0);
    App_Panel::ShowWindow(WindowID_Login);
    ASSERT_TRUE(AwaitWindow(WindowID_Login));
    Open();

    const Inbox<GameClient::TPlatLoginRsp> logins(msg::E_SVR_MSG_ID_PLAT_LOGIN);
    Login_Module::ModuleData& data = Login_Module::GetModule().GetModuleData();
    // The parameters are the name, the password and the channel, parted by bars.
    Run("指定渠道登录", name + "|" + password + "|0");
    // Waits for the remembered account and not for the login's reply, because the list is written
    // later, once the zone list has come.
    ASSERT_TRUE(RunUntil([&] { return data.FindAccountInfo(name) >= 0; }));
    ASSERT_EQ(logins.Count(), 1u);
    EXPECT_EQ(logins[0].iRet, 0);
    // The same number as at the device login shows that the existing account was entered and no
    // second one made.
    EXPECT_EQ(LoginIdentity::Instance().GetUin(), made.uUin);
    EXPECT_EQ(data.CacheChannelID(), "0");
    EXPECT_EQ(data.GetAccountName(), name);
    EXPECT_EQ(data.GetAccountPwd(), "");  // held for the login only
    EXPECT_EQ(data.GetAccountsInfo().at(data.FindAccountInfo(name)).sPassword, "");

    // Writes the preferences out now, so that the file read next holds the state after the login.
    SaveLocalData::Save();
    const auto stored = nlohmann::json::parse(RoDurir::FileUtils::ReadAll(folders::Persistent() +
                                                                          "/preferences.json"))
                            .get<std::map<std::string, std::string>>();
    // Lets one loop check all values: an enciphered one comes back as plain text, and one that
    // Decrypt rejects comes back as it stands.
    const auto unsealed = [](const std::string& value) {
        try {
            return SaveLocalData::Decrypt(value);
        } catch (const std::invalid_argument&) {
            return value;  // not one of the enciphered values
        }
    };
    // The account itself is remembered, so the list was written.
    EXPECT_EQ(unsealed(stored.at(SaveLocalData::GetHash("qorv_qel_login_account0"))), name);
    // Each value is searched as it is stored and again deciphered, since a password kept in cipher
    // would not be found in the raw text.
    for (const auto& [key, value] : stored) {
        EXPECT_EQ(value.find(password), std::string::npos) << key;
        EXPECT_EQ(unsealed(value).find(password), std::string::npos) << key;
    }
    const std::string session =
        RoDurir::FileUtils::ReadAll(RoDurir::SessionLog::Instance().CurrentFilePath());
    // An empty file would pass the search below without proving anything.
    ASSERT_FALSE(session.empty());
    EXPECT_EQ(session.find(password), std::string::npos);
    for (const std::string& line : lines) EXPECT_EQ(line.find(password), std::string::npos) << line;
}
