// The login window pressed as a player presses it, against the local server.

#include <algorithm>
#include <cmath>

#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/env/channel.h"
#include "core/env/platform.h"
#include "core/env/settings.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/device/device.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/buy_vit.h"
#include "features/main/player_module.h"
#include "login/login_module.h"
#include "login/sdk/track_manager.h"
#include "login/ui/login_panel.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/proto_controller.h"
#include "net/protocol/player.h"
#include "net/protocol/update.h"
#include "net/protocol/zone.h"
#include "server/call.h"
#include "server/features/profile.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "support/recordings.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

using namespace GameClient;

namespace {

constexpr uint32_t kPastTutorial = 3;
constexpr int kVitBought = 20;  // by one purchase
constexpr uint32_t kGems = 100;
constexpr uint32_t kGemsAfterBuying = 70;  // at 30 gems
constexpr int kReachedLayer = 6;           // past the chest of room 5

/// The least contrast with what lies behind them at which small letters read at a glance, as is
/// commonly asked of text on a screen.
constexpr double kLegibleContrast = 4.5;

/// A colour's share of white's light, as a reader's eye weighs its channels.
double Luminance(Color color) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

/// How far a text's letters stand out from what the screen shows behind them, as the lighter's
/// luminance over the darker's, each plus 0.05: 1 for none, 21 for black on white. What lies behind
/// is the screen drawn without the text, at the pixels that its letters cover.
double ContrastBehind(const Ref<SceneObject>& words) {
    const Ref<Text> text = words->GetComponent<Text>();
    const Rect box = UiRect::Of(words)->WorldBounds();
    const Picture with = Picture::Take();
    text->SetEnabled(false);
    const Picture without = Picture::Take();
    text->SetEnabled(true);
    double behind = 0;
    int covered = 0;
    for (float y = box.y; y < box.Max().y; ++y) {
        for (float x = box.x; x < box.Max().x; ++x) {
            const Color back = without.At({x, y});
            if (std::abs(Luminance(with.At({x, y})) - Luminance(back)) < 0.05) continue;
            behind += Luminance(back);
            ++covered;
        }
    }
    if (covered == 0) return 1;
    const auto [darker, lighter] = std::minmax({Luminance(text->GetColor()), behind / covered});
    return (lighter + 0.05) / (darker + 0.05);
}

class LoginWindowTest : public ClientTest {
protected:
    LoginWindowTest() : ClientTest(Boot::AtLogin) {}

    /// No line of the log may hold any of these.
    void ExpectLogWithout(const std::vector<std::string>& secrets) {
        for (const std::string& line : lines) {
            for (const std::string& secret : secrets) {
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
            }
        }
    }

    void Press(std::string_view path) { finger.Tap(Find(WindowID_Login, path)); }

    /// Replaces what the field holds.
    void TypeInto(std::string_view path, const std::string& text) {
        Press(path);
        const auto field = Find(WindowID_Login, path)->GetComponent<InputField>();
        finger.PressKey(Key::End);
        while (!field->GetText().empty()) finger.PressKey(Key::Backspace);
        finger.Type(text);
    }

    /// Until the loading curtain has gone.
    void AwaitLoginWindow() {
        ASSERT_TRUE(AwaitWindow(WindowID_Login));
        ASSERT_TRUE(RunUntil(
            [&] { return finger.CanTap(Find(WindowID_Login, "btn_accountLoginInMain")); }));
    }

    /// The account form, from the main page.
    void OpenAccountForm() {
        AwaitLoginWindow();
        Press("btn_accountLoginInMain");
    }

    void LogInWith(const std::string& name, const std::string& password) {
        TypeInto("InputField_account", name);
        TypeInto("InputField_pwd", password);
        Press("btn_login");
    }

    /// Lets the server treat the account as past the tutorial before it first enters.
    void SkipTutorialOnceKnown() {
        ASSERT_TRUE(RunUntil([] { return LoginIdentity::Instance().GetUin() != 0; }));
        AsPlayer([](server::Call& call) {
            std::vector<int32_t>& steps = call.State<server::TProfileRecord>().reptFinishedStep;
            steps.assign(E_NEWBIE_TYPE_MAXT - 1, 0);
            steps[E_NEWBIE_TYPE_MAIN] = kPastTutorial;
            // Gems to buy energy with, and a chest of chapter 1 within reach.
            call.State<TBasic>().nDiamonds = kGems;
            call.State<TBasic>().nMaxLayer = kReachedLayer;
        });
    }

    std::vector<std::string> lines;
    const logging::Listener listener{
        [this](logging::Level, std::string_view line) { lines.emplace_back(line); }};

    /// The lobby's window may not be built yet; the road still leads to it.
    [[nodiscard]] bool ReachesMainWindow() {
        const bool lobbyBuilt = ControlRegistry::Has("MainPanel_Control");
        const bool reached = RunUntil([&] {
            return LoginFlags::Instance().IsLogined && !App_Panel::IsWindowOpened(WindowID_Login) &&
                   (!lobbyBuilt || App_Panel::IsWindowOpened(WindowID_Main));
        });
        if (!lobbyBuilt) ExpectLoggedError("MainPanel_Control");
        // The lobby takes taps once its chosen tab has grown.
        if (reached) RunFrames(5);
        return reached;
    }
};

TEST_F(LoginWindowTest, RegistersLogsInIsKickedOutAndFindsTheAccountAfterARestart) {
    OpenAccountForm();
    Picture::Take().Save("login_account_form");
    Press("btn_register");
    TypeInto("input_Account", "moorwalker");
    TypeInto("input_Pwd", "heather7");
    TypeInto("input_PwdVertify", "heather7");
    Picture::Take().Save("login_register");
    Press("btn_Next");
    SkipTutorialOnceKnown();
    ASSERT_TRUE(ReachesMainWindow());
    RunFrames(8);
    Picture::Take().Save("login_then_lobby");
    const uint32_t uin = LoginIdentity::Instance().GetUin();
    EXPECT_EQ(Login_Module::GetModule().GetModuleData().GetAccountsInfo().at(0).sAccount,
              "moorwalker");

    // Energy bought with gems, and the reached chest of chapter 1 claimed.
    const Player_Module& player = Player_Module::GetModule();
    const int vit = player.nVit();
    // The lobby's queries come in one a frame; the offer is among them.
    ASSERT_TRUE(RunUntil([] { return BuyVit_Module::GetModule().GetModuleData().vitSaleID != 0; }));
    finger.Tap(Find(WindowID_Currency, "Vit/Plus"));
    ASSERT_TRUE(AwaitWindow(WindowID_KeyBuy));
    finger.Tap(Find(WindowID_KeyBuy, "Button_Buy"));
    ASSERT_TRUE(RunUntil([&] { return player.nVit() == vit + kVitBought; }));
    EXPECT_EQ(player.Diamond(), kGemsAfterBuying);
    App_Panel::CloseWindow(WindowID_KeyBuy);
    const uint32_t goldBefore = player.Gold();
    finger.Tap(Find(WindowID_Main, "mLayerCtrl"));
    ASSERT_TRUE(AwaitWindow(WindowID_LayerBox));
    finger.Tap(Find(WindowID_LayerBox, "Button_Get"));
    ASSERT_TRUE(RunUntil([&] { return player.Gold() > goldBefore; }));
    const uint32_t gold = player.Gold();
    App_Panel::CloseWindow(WindowID_LayerBox);
    RunSeconds(4);  // until the purchases' toasts have gone

    // Another device takes the account: this one is sent back to the login window.
    Login_Module::GetModule().ParseTickOutNotify({.iReason = 1});
    ASSERT_TRUE(AwaitWindow(WindowID_Login));
    EXPECT_FALSE(LoginFlags::Instance().IsLogined);
    ASSERT_TRUE(AwaitWindow(WindowID_PopWindowOne));
    RunFrames(8);
    Picture::Take().Save("login_kicked_out");
    finger.Tap(Find(WindowID_PopWindowOne, "Button_Sure"));

    // The form offers the account kept on this device.
    Press("btn_accountLoginInMain");
    EXPECT_EQ(Find(WindowID_Login, "InputField_account")->GetComponent<InputField>()->GetText(),
              "moorwalker");
    Press("btn_login");
    ASSERT_TRUE(ReachesMainWindow());
    EXPECT_EQ(LoginIdentity::Instance().GetUin(), uin);

    const uint16_t port = server->Port();
    server.reset();
    StartServer(port);
    RestartClient();
    OpenAccountForm();
    Press("btn_login");
    ASSERT_TRUE(ReachesMainWindow());
    EXPECT_EQ(LoginIdentity::Instance().GetUin(), uin);
    // Everything is as it was left.
    EXPECT_TRUE(RunUntil([&] { return Player_Module::GetModule().nVit() == vit + kVitBought; }));
    EXPECT_EQ(Player_Module::GetModule().Diamond(), kGemsAfterBuying);
    EXPECT_EQ(Player_Module::GetModule().Gold(), gold);
    finger.Tap(Find(WindowID_Main, "mLayerCtrl"));
    ASSERT_TRUE(AwaitWindow(WindowID_LayerBox));
    RunFrames(8);
    Picture::Take().Save("login_restart_chests");
    // The claimed box is not offered again: the window names the next one to reach.
    EXPECT_FALSE(Find(WindowID_LayerBox, "Window")->Require("Button_Get")->ActiveSelf());
    EXPECT_NE(Find(WindowID_LayerBox, "Text_Condition")->GetComponent<Text>()->GetText(),
              "Clear chapter 1, room 5");
    ExpectLogWithout({"moorwalker", "heather7", LoginIdentity::Instance().GetToken()});
}

TEST_F(LoginWindowTest, TheDeviceButtonKeepsTheDeviceAccount) {
    AwaitLoginWindow();
    Picture::Take().Save("login_main");
    // Something typed earlier must not be kept in place of the device's account.
    Login_Module::GetModule().GetModuleData().SetAccountName("typedEarlier");
    Press("btn_oneKeyRegInMain");
    SkipTutorialOnceKnown();
    ASSERT_TRUE(ReachesMainWindow());
    const auto& accounts = Login_Module::GetModule().GetModuleData().GetAccountsInfo();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].sAccount.size(), 32u);
    EXPECT_EQ(accounts[0].sAccount, Login_Panel::GetSHA256HashHex(PlatformInfo::GetUUID()));
    ExpectLogWithout({PlatformInfo::GetUUID(), accounts[0].sAccount, accounts[0].sPassword,
                      LoginIdentity::Instance().GetToken()});
}

TEST_F(LoginWindowTest, TheAccountListsArrowTurnsOverWhileTheListIsOpen) {
    AwaitLoginWindow();
    OpenAccountForm();
    const Ref<SceneObject> arrow = Find(WindowID_Login, "btn_accountOption");
    const Ref<SceneObject> list = Find(WindowID_Login, "bg_InputAcc")->Require("AccountList");
    for (const bool open : {true, false}) {
        Press("btn_accountOption");
        RunFrames(20);
        EXPECT_EQ(list->ActiveSelf(), open);
        EXPECT_EQ(arrow->LocalScale().y < 0, open);
    }
}

TEST_F(LoginWindowTest, AnAccountTheServerKnowsButThisDeviceForgotAsksBeforeEntering) {
    AwaitLoginWindow();
    Press("btn_oneKeyRegInMain");
    SkipTutorialOnceKnown();
    ASSERT_TRUE(ReachesMainWindow());
    Login_Module::GetModule().LogOut(true);

    OpenAccountForm();
    Press("btn_accountOption");
    Picture::Take().Save("login_account_list");
    Press("BtnDele");
    EXPECT_TRUE(Login_Module::GetModule().GetModuleData().GetAccountsInfo().empty());
    Press("login/offset/Close");
    Press("btn_oneKeyRegInMain");
    ASSERT_TRUE(RunUntil([] { return ShowsText(CommonText(200077)); }));
    Picture::Take().Save("login_known_account");
    Press("btn_loggedIn_Continue");
    ASSERT_TRUE(ReachesMainWindow());
}

TEST_F(LoginWindowTest, TheAgreementOpensItsLinkOrItsPanelByEdition) {
    static std::vector<std::string> opened;
    opened.clear();
    Device::Instance().browser = [](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    Settings& settings = Settings::Instance();
    AwaitLoginWindow();
    // Without a short link the window shows the game's own terms, and so it does where the link
    // does not open.
    const auto termsShown = [this] {
        return ViewOf(WindowID_Login)->Find("offset/TermsPanel")->ActiveSelf();
    };
    EXPECT_TRUE(settings.agreementShortLink.empty());
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        RunFrames(3);
        // The link and the agreement's line stand on dark pills, where they read on the grass.
        for (const auto& [holder, words] :
             {std::pair{"btn_userProtocol", "Label"}, {"AgreeBox", "toggle_Agree/Text"}}) {
            const Ref<SceneObject> part =
                ViewOf(WindowID_Login)->Require(fmt::format("offset/main/{}", holder));
            EXPECT_TRUE(LaidOut(part, {.shown = {words}})) << holder << " at 720x" << height;
            EXPECT_GE(ContrastBehind(part->Require(words)), kLegibleContrast)
                << holder << " at 720x" << height;
        }
        Press("btn_userProtocol");
        ASSERT_TRUE(termsShown());
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(ShowsText("Terms of Use"));
        EXPECT_TRUE(ShowsText("These terms apply to Brightmoor"));
        RunFrames(3);
        Picture::Take().Save(fmt::format("login_terms_720x{}", height));
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_Login)->Require("offset/TermsPanel"),
                            {.shown = {"Title/Text", "btn_Close"}}))
            << height;
        // The list holds the whole text, to be scrolled through.
        const Ref<SceneObject> content =
            Find(WindowID_Login, "TermsPanel/bg/Panel/Viewport/Content");
        EXPECT_GE(UiRect::Of(content)->Size().y,
                  content->Require<Text>("Text")->Layout().bounds.height)
            << height;
        Press("TermsPanel/bg/btn_Close");
        EXPECT_FALSE(termsShown());
    }
    Screen::SetSize(720, 1280);
    RunFrames(3);

    settings.agreementShortLink = "https://example.org/terms";
    Press("btn_userProtocol");
    EXPECT_EQ(opened, std::vector<std::string>{settings.agreementShortLink});
    EXPECT_FALSE(termsShown());
    Device::Instance().browser = [](const std::string&) { return false; };
    Press("btn_userProtocol");
    EXPECT_TRUE(termsShown());
    Press("TermsPanel/bg/btn_Close");
    settings.agreementShortLink.clear();
    Device::Instance().browser = [](const std::string& address) {
        opened.push_back(address);
        return true;
    };

    // The edition that asks first builds its window with the agreement up, as no account is
    // stored, and each of its links leads to the agreement page.
    Settings::Instance().chinaVersion = true;
    App_Panel::CloseWindow(WindowID_Login);
    CControlBase::RemoveCache("Login_Control");
    App_Panel::ShowWindow(WindowID_Login);
    ASSERT_TRUE(
        RunUntil([&] { return finger.CanTap(Find(WindowID_Login, "AgreePanel/bg/btn_Agree")); }));
    EXPECT_TRUE(ShowsText(CommonText(200092)));
    opened.clear();
    for (const char* link : {"UserPrivate", "UserProtocol", "ChildrenProtocol"}) {
        Press(std::string("AgreePanel/bg/Panel/") + link);
    }
    const std::string page = settings.agreementSiteUrl + "/protocol/useragreement.html";
    EXPECT_EQ(opened, (std::vector<std::string>{page, page, page}));
    const auto agreementShown = [this] {
        return ViewOf(WindowID_Login)->Find("offset/AgreePanel")->ActiveSelf();
    };
    Press("AgreePanel/bg/btn_Close");
    EXPECT_FALSE(agreementShown());
    Press("btn_userProtocol");
    EXPECT_TRUE(agreementShown());
    EXPECT_EQ(opened.size(), 3u);
    Settings::Instance().chinaVersion = false;
}

TEST_F(LoginWindowTest, AFieldIsLitWhileItHasTheFocus) {
    const auto lit = [](std::string_view path) {
        return ViewOf(WindowID_Login)
            ->Find(std::string("offset/") + std::string(path))
            ->ActiveSelf();
    };
    OpenAccountForm();
    const std::string form = "login/offset/Body/";
    Press("InputField_account");
    EXPECT_TRUE(lit(form + "bg_InputAcc/inputAccSelected"));
    finger.Type("heathwalker");
    Press("InputField_pwd");
    EXPECT_FALSE(lit(form + "bg_InputAcc/inputAccSelected"));
    EXPECT_TRUE(lit(form + "bg_InputPwd/inputPwdSelected"));

    Press("btn_register");
    const std::string reg = "LoginAccountReg/offset/Body/";
    for (const auto& [field, light] :
         {std::pair{"input_Account", "bg_InputAcc/inputPhoneSelected"},
          {"input_Pwd", "bg_InputPwd/inputPwd_Selected"},
          {"input_PwdVertify", "bg_InputPwdVer/inputPwdVer_Selected"}}) {
        EXPECT_FALSE(lit(reg + light)) << light;
        Press(field);
        EXPECT_TRUE(lit(reg + light)) << light;
    }
}

// The registration's one "Show password" box shows the password and its repeat alike.
TEST_F(LoginWindowTest, ShowPasswordRevealsBothPasswordsOfTheRegistration) {
    OpenAccountForm();
    Press("btn_register");
    TypeInto("input_Pwd", "heather7");
    TypeInto("input_PwdVertify", "heather8");
    const auto shown = [this](std::string_view field) {
        return Find(WindowID_Login, field)->GetComponent<InputField>()->label->GetText();
    };
    EXPECT_NE(shown("input_Pwd"), "heather7");
    EXPECT_NE(shown("input_PwdVertify"), "heather8");
    Press("LoginAccountReg/offset/Body/toggle_showPwd");
    RunFrames(2);
    EXPECT_EQ(shown("input_Pwd"), "heather7");
    EXPECT_EQ(shown("input_PwdVertify"), "heather8");
    Picture::Take().Save("login_register_shown");
    Press("LoginAccountReg/offset/Body/toggle_showPwd");
    RunFrames(2);
    EXPECT_NE(shown("input_Pwd"), "heather7");
    EXPECT_NE(shown("input_PwdVertify"), "heather8");
}

TEST_F(LoginWindowTest, LeavingTheAccountFormPutsAwayItsPrompt) {
    OpenAccountForm();
    const Ref<SceneObject> prompt =
        ViewOf(WindowID_Login)->Find("offset/login/offset/LoggedInPanel");
    prompt->SetActive(true);
    Press("login/offset/Close");
    Press("btn_accountLoginInMain");
    EXPECT_FALSE(prompt->ActiveSelf());
}

TEST_F(LoginWindowTest, ShowsTheAnnouncementOnceAndTheZones) {
    AwaitLoginWindow();
    const TSysNoticesRsp notice{.sTitle = "Spring festival",
                                .sNotices = "The moor is in bloom.\\nNew heroes wait in the shop."};
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SYS_NOTICES, notice);
    RunFrames(2);
    EXPECT_TRUE(ShowsText("New heroes wait in the shop."));
    Picture::Take().Save("login_announcement");
    Press("AnnoucementPanel/bg/btn_Close");
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SYS_NOTICES, notice);
    RunFrames(2);
    EXPECT_FALSE(ViewOf(WindowID_Login)->Require("offset/AnnoucementPanel")->ActiveSelf());

    // Before any login the list has no zones to show, and says why.
    Press("btn_SwitchZoneInMain");
    RunFrames(2);
    EXPECT_TRUE(ShowsText("The servers are listed here once you have logged in."));
    Press("LoginZoneList/offset/Close");
    Login_Module::SendZoneListReq();
    RunFrames(5);
    Press("btn_SwitchZoneInMain");
    EXPECT_FALSE(ShowsText("The servers are listed here once you have logged in."));
    Picture::Take().Save("login_zones");
    // The legend's tags read as the rows' tags, each in its own colour, and take no tap.
    const auto mark = [this](std::string_view tag) {
        return Find(WindowID_Login, std::string("IconExample/") + std::string(tag) + "/Icon")
            ->GetComponent<Image>();
    };
    EXPECT_NE(mark("IconNewZone")->GetSprite(), mark("IconRecomand")->GetSprite());
    EXPECT_NE(mark("IconNewZone")->GetSprite(), mark("IconHotZone")->GetSprite());
    EXPECT_EQ(
        Find(WindowID_Login, "IconExample/IconRecomand/Text")->GetComponent<Text>()->GetText(),
        "Best");
    EXPECT_FALSE(mark("IconRecomand")->takesHits);
    Press("copyZone(Clone)");
    Press("LoginZoneList/offset/Close");
    EXPECT_EQ(LoginIdentity::Instance().GetZoneId(), 1);
}

// Without a notice from the server, the news button shows the game's own board of what it holds.
TEST_F(LoginWindowTest, TheNewsButtonWithoutANoticeShowsTheGamesOwnNews) {
    AwaitLoginWindow();
    Press("btn_annouce");
    RunFrames(30);
    const Ref<SceneObject> board = ViewOf(WindowID_Login)->Require("offset/AnnoucementPanel");
    ASSERT_TRUE(board->ActiveSelf());
    const std::string news = board->Require<Text>("bg/Panel/Viewport/Content/Text")->GetText();
    EXPECT_EQ(news, CommonText(200115));
    EXPECT_GE(std::ranges::count(news, '\n'), 6) << news;
    Picture::Take().Save("login_news");
    EXPECT_TRUE(LaidOut(board, {.shown = {"bg/Panel/Viewport/Content/Text", "btn_Close"}}));
}

// A server that answers with no notice shows no board, and the login stays open to taps.
TEST_F(LoginWindowTest, AnAnswerWithoutANoticeShowsNoBoard) {
    AwaitLoginWindow();
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SYS_NOTICES, TSysNoticesRsp{});
    RunFrames(2);
    const Ref<SceneObject> board = ViewOf(WindowID_Login)->Require("offset/AnnoucementPanel");
    EXPECT_FALSE(board->ActiveSelf());
    EXPECT_TRUE(finger.CanTap(Find(WindowID_Login, "btn_oneKeyRegInMain")));
}

TEST_F(LoginWindowTest, TheZoneTabsShowTheirGroupsZonesAndPreselectTheNewest) {
    AwaitLoginWindow();
    const auto zone = [](int id, const char* name, int status) {
        return TZoneInfo{.iZoneID = id,
                         .sName = name,
                         .iServerStatue = status,
                         .reptEndpoint = {{.sIP = "127.0.0.1", .iPort = 7000 + id}}};
    };
    const TGetZoneListRsp reply{
        .reptGroupList = {{.iGroupId = 1,
                           .sGroupName = "Moorland",
                           .reptZoneInfo = {zone(1, "Heather", 0), zone(2, "Bracken", 1),
                                            zone(3, "Gorse", 3), zone(4, "Peat", 7)}},
                          {.iGroupId = 2,
                           .sGroupName = "Coast",
                           .reptZoneInfo = {zone(9, "Saltmarsh", 4), zone(10, "Dunes", 2)}},
                          {.iGroupId = 3, .sGroupName = "Fells"}},
        .iNewestZone = 9,
    };
    CUIFrame::SendNotification(NotifyStrings::Mode_Login::Plat_ZoneList_Rsp, reply, "", 1);
    RunFrames(2);
    EXPECT_TRUE(ShowsText("Saltmarsh"));  // the newest zone's name is on the main page
    Press("btn_SwitchZoneInMain");
    RunFrames(8);
    const auto zones = ViewOf(WindowID_Login)->Require("offset/LoginZoneList/offset/Body/Zones");
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& row : zones->Require("Viewport/Content")->Children()) {
            if (row->ActiveSelf())
                names.push_back(row->Require<Text>("Background/ZoneName")->GetText());
        }
        return names;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"Saltmarsh", "Dunes"}));
    Picture::Take().Save("login_zone_tabs_coast");

    const auto& groups = ViewOf(WindowID_Login)
                             ->Require("offset/LoginZoneList")
                             ->GetComponent<ZoneList_Panel>()
                             ->Groups();
    ASSERT_EQ(groups.size(), 3u);
    finger.Tap(groups[0]._go);
    RunFrames(8);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Heather", "Bracken", "Gorse", "Peat"}));
    Picture::Take().Save("login_zone_tabs");
    finger.Tap(Ref<SceneObject>(zones->Require("Viewport/Content")->Children().at(1)));  // Bracken
    finger.Tap(groups[2]._go);
    RunFrames(4);
    EXPECT_TRUE(shown().empty());  // a group without zones
    finger.Tap(groups[1]._go);
    Press("LoginZoneList/offset/Close");
    // The touched zone of the other group, with its own endpoints.
    EXPECT_EQ(LoginIdentity::Instance().GetZoneId(), 2);
}

TEST_F(LoginWindowTest, FitsShortAndTallScreens) {
    for (const auto& [width, height] : {std::pair{720, 960}, std::pair{720, 1560}}) {
        RestartEngine();
        Screen::SetSize(width, height);
        Settings::Instance().serverPort = server->Port();
        BootClient();
        AwaitLoginWindow();
        Picture::Take().Save(fmt::format("login_main_{}x{}", width, height));
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_Login)->Require("offset/main"),
                            {.shown = {"Emblem", "Title", "zoneNameInMain", "btn_SwitchZoneInMain",
                                       "btn_oneKeyRegInMain", "btn_accountLoginInMain",
                                       "toggle_Agree", "txt_Version", "btn_userProtocol"}}))
            << height;
        Press("btn_accountLoginInMain");
        RunFrames(8);
        Picture::Take().Save(fmt::format("login_account_form_{}x{}", width, height));
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_Login)->Require("offset/login"),
                            {.shown = {"zoneName", "InputField_account", "InputField_pwd",
                                       "btn_login", "btn_register", "offset/Close"}}))
            << height;
        Press("login/offset/Close");
    }
}

// An update may bring a longer title than the game's own: it stays in its box, clear of the zone's
// row below it, on a tall screen and a short one, in every language.
TEST_F(LoginWindowTest, ALongUpdateTitleKeepsToItsBoxOnTallAndShortScreens) {
    constexpr char kLongTitle[] = "Brightmoor Rising: Lanterns of the Deep Moor";
    for (const int height : {1280, 960}) {
        RestartEngine();
        Screen::SetSize(720, height);
        Settings::Instance().serverPort = server->Port();
        BootClient();
        AwaitLoginWindow();
        const Ref<SceneObject> page = ViewOf(WindowID_Login)->Require("offset/main");
        page->Require<Text>("Title")->SetText(kLongTitle);
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            RunFrames(4);
            Picture::Take().Save(fmt::format("login_long_title_720x{}_{}", height, code));
            EXPECT_TRUE(
                LaidOut(page, {.shown = {"Title", "zoneNameInMain", "btn_SwitchZoneInMain"}}))
                << height << " " << code;
        }
        // One of many lines keeps to its box too, the lines that the box cannot hold left out.
        const Ref<Text> title = page->Require<Text>("Title");
        std::string longest;
        for (int i = 0; i < 12; ++i) longest += std::string(kLongTitle) + " ";
        title->SetText(longest);
        RunFrames(2);
        Picture::Take().Save(fmt::format("login_longest_title_720x{}", height));
        const Rect box = UiRect::Of(title->Node())->WorldBounds();
        const std::optional<Rect> letters = LettersOf(*title);
        ASSERT_TRUE(letters);
        EXPECT_GE(letters->y, box.y - 4) << height;
        EXPECT_LE(letters->Max().y, box.Max().y + 4) << height;
        EXPECT_FALSE(letters->Overlaps(UiRect::Of(Find(WindowID_Login, "ZoneBox"))->WorldBounds()))
            << height;
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

TEST_F(LoginWindowTest, TheFirstPagesButtonsKeepTheirWordsOnOneLineInEveryLanguage) {
    AwaitLoginWindow();
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(code);
        RunFrames(4);
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_Login)->Require("offset/main"))) << code;
        // So does the line that accepts the terms, on its pill.
        for (const char* button :
             {"btn_annouce", "btn_oneKeyRegInMain", "btn_accountLoginInMain", "toggle_Agree"}) {
            const Ref<Text> text = Find(WindowID_Login, button)->GetComponentInChildren<Text>();
            EXPECT_EQ(text->Layout().lineCount, 1) << code << " \"" << text->GetText() << "\"";
            EXPECT_FLOAT_EQ(text->Layout().fontSize, text->FontSize())
                << code << " \"" << text->GetText() << "\"";
        }
    }
}

// The phone's form lies on a 9:16 and a 3:4 screen with its words in their boxes, and each
// field's hint and the code's button keep to one line, in every language.
TEST_F(LoginWindowTest, TheLinkPhoneFormsHintsAndButtonKeepToOneLine) {
    AwaitLoginWindow();
    const std::string language = LanguageManager::Instance().GetLanguageString();
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            const std::string where = fmt::format("{} at 720x{}", code, height);
            App_Panel::ShowWindow(WindowID_BindPhone);
            ASSERT_TRUE(AwaitWindow(WindowID_BindPhone)) << where;
            RunFrames(4);
            Picture::Take().Save(fmt::format("link_phone_{}_720x{}", code, height));
            EXPECT_TRUE(LaidOut(ViewOf(WindowID_BindPhone))) << where;
            for (const char* path : {"Phone/input_Phone/Placeholder", "Code/input_Code/Placeholder",
                                     "Pwd/input_Pwd/Placeholder", "Code/btn_GetCode", "btn_Bind"}) {
                const Ref<Text> text =
                    Find(WindowID_BindPhone, path)->GetComponentInChildren<Text>();
                EXPECT_EQ(text->Layout().lineCount, 1) << where << " \"" << text->GetText() << "\"";
            }
            App_Panel::CloseWindow(WindowID_BindPhone);
            RunFrames(3);
        }
    }
    LanguageManager::Instance().ChangeLanguage(language);
}

/// The client past its login window, on a channel whose SDK has a login window of its own.
class LoginWatchdogTest : public ClientTest {
protected:
    LoginWatchdogTest() : ClientTest(Boot::Later) {
        Settings::Instance().channel = static_cast<int>(Channel::Global);
        ChannelPlugin::Install(plugin);
        BootClient();
        plugin->logins.clear();  // the login window opens the SDK's login as it opens
    }

    /// Asks to log in on the watcher's device account, as the login window does.
    static void SendLogin() {
        Login_Module::SendLoginReq("watcher", "lookout1", RouterClient::E_LOGIN_TYPE_DEVICE, "", "",
                                   "");
    }

    const std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
};

TEST_F(LoginWatchdogTest, ASuccessfulLoginLeavesNoEarlierWatchdogBehind) {
    Login_Module::GetModule();
    SendLogin();
    RunSeconds(3);
    SendLogin();
    RunSeconds(12);
    EXPECT_TRUE(plugin->logins.empty());
}

TEST_F(LoginWatchdogTest, TellsTheLoginAndTheBestProgressOnTheGlobalChannel) {
    SendLogin();
    ASSERT_TRUE(RunUntil([] { return LoginIdentity::Instance().GetUin() != 0; }));
    TrackManager::TrackLogin(std::to_string(LoginIdentity::Instance().GetUin()));
    TrackManager::PassedLevelMax(5, 12);
    ChannelState::Instance().s_channel = Channel::eDefault;
    TrackManager::PassedLevelMax(5, 13);
    TrackManager::TrackRegistUserName("watcher");
    using Values = std::map<std::string, std::string>;
    const std::vector<std::pair<std::string, Values>> expected{
        {"af_login", {{"login_type", std::to_string(LoginIdentity::Instance().GetUin())}}},
        {"af_purchase", {{"max_chapter", "5"}, {"max_layer", "12"}}},
        {"af_registration_method", {{"method", "watcher"}}},
    };
    EXPECT_EQ(plugin->events, expected);
}

TEST_F(LoginWatchdogTest, ALoginWithoutAnAnswerOpensTheSdkLoginOnce) {
    Login_Module::GetModule();
    server.reset();
    SendLogin();
    RunSeconds(1);
    SendLogin();
    RunSeconds(12);
    EXPECT_EQ(plugin->logins.size(), 1u);
    TakeLoggedErrors();
}

TEST_F(LoginWindowTest, ShowsWhatWentWrongAndLetsThePlayerTryAgain) {
    OpenAccountForm();
    LogInWith("nobodyhere", "whatever1");
    EXPECT_TRUE(RunUntil([] { return ShowsText("There's no account with that name."); }));

    Press("btn_register");
    // Each password field says what it wants.
    const auto hint = [this](std::string_view path) {
        return Find(WindowID_Login, path)->GetComponent<InputField>()->placeholder->GetText();
    };
    EXPECT_EQ(hint("input_Pwd"), "Enter password");
    EXPECT_EQ(hint("input_PwdVertify"), "Enter password again");
    TypeInto("input_Account", "moorwalker");
    TypeInto("input_Pwd", "heather7");
    TypeInto("input_PwdVertify", "heather8");
    Press("btn_Next");
    EXPECT_TRUE(RunUntil([] { return ShowsText(CommonText(200053)); }));
    Press("input_PwdVertify");
    finger.PressKey(Key::Backspace);
    finger.Type("7");
    Press("btn_Next");
    SkipTutorialOnceKnown();
    ASSERT_TRUE(ReachesMainWindow());

    Login_Module::GetModule().LogOut(true);
    OpenAccountForm();
    Press("btn_register");
    TypeInto("input_Account", "moorwalker");
    TypeInto("input_Pwd", "heather7");
    TypeInto("input_PwdVertify", "heather7");
    Press("btn_Next");
    EXPECT_TRUE(RunUntil([] { return ShowsText("That name is already taken."); }));
    Press("LoginAccountReg/offset/Close");

    LogInWith("moorwalker", "heather9");
    EXPECT_TRUE(RunUntil([] { return ShowsText("Wrong password."); }));
    EXPECT_FALSE(LoginFlags::Instance().IsLogined);

    // An entry that the server refuses leaves the player at the window.
    std::optional<TPlatLoginRsp> stale = LoginIdentity::Instance().LoginRsp();
    ASSERT_TRUE(stale);
    stale->stTokenInfo->strAccessToken = "stale";
    Login_Module::SendEnterGameReq(stale);
    EXPECT_TRUE(RunUntil([] { return ShowsText("Your login has expired."); }));
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_Login));
    // So does an entry that comes back empty, with no account in it.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ENTER_GAME, TEnterGameRsp{});
    EXPECT_TRUE(RunUntil([] { return ShowsText("Your progress couldn't be loaded."); }));
    RunSeconds(1);
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_Login));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_Battle));
    EXPECT_FALSE(LoginFlags::Instance().IsLogined);

    // The server goes away: the player is told, and logs in once it is back.
    const uint16_t port = server->Port();
    server.reset();
    ASSERT_TRUE(AwaitWindow(WindowID_PopWindow, 60));
    EXPECT_TRUE(ShowsText(CommonText(200013)));
    StartServer(port);
    finger.Tap(Find(WindowID_PopWindow, "Button_Sure"));
    LogInWith("moorwalker", "heather7");
    ASSERT_TRUE(ReachesMainWindow());
}

}  // namespace

// The account form's refusal of an empty name floats where it covers none of the form's words,
// boxes and buttons, on a 9:16 and a 3:4 screen in every language.
TEST_F(LoginWindowTest, TheFormsToastsLeaveItsWordsAndControlsInSight) {
    OpenAccountForm();
    const std::string language = LanguageManager::Instance().GetLanguageString();
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            RunFrames(4);
            Press("btn_login");
            RunSeconds(0.5f);
            Ref<SceneObject> pill;
            for (const Ref<FloatTipsCtrl>& toast :
                 CGameMgr::ObjNode().m_FrontTopMost()->GetComponentsInChildren<FloatTipsCtrl>())
                if (toast->Value1() == CommonText(200015)) pill = toast->Node()->Find("Image_BG");
            ASSERT_TRUE(pill) << code << " " << height;
            const Rect toast = UiRect::Of(pill)->WorldBounds();
            Picture::Take().Save(fmt::format("login_toast_{}x{}_{}", 720, height, code));
            const Ref<SceneObject> form = ViewOf(WindowID_Login)->Require("offset/login");
            for (const Ref<Text>& text : form->GetComponentsInChildren<Text>()) {
                const std::optional<Rect> letters = LettersOf(*text);
                EXPECT_FALSE(letters && letters->Overlaps(toast))
                    << code << " " << height << " over \"" << text->GetText() << "\"";
            }
            std::vector<Ref<SceneObject>> controls;
            for (const Ref<CButtonQel>& button : form->GetComponentsInChildren<CButtonQel>())
                controls.push_back(button->Node());
            for (const Ref<Toggle>& toggle : form->GetComponentsInChildren<Toggle>())
                controls.push_back(toggle->Node());
            for (const Ref<InputField>& field : form->GetComponentsInChildren<InputField>())
                controls.push_back(field->Node());
            for (const Ref<SceneObject>& control : controls)
                EXPECT_FALSE(UiRect::Of(control)->WorldBounds().Overlaps(toast))
                    << code << " " << height << " over " << control->Name();
            EXPECT_EQ(toast.Intersection({0, 0, 720, static_cast<float>(height)}), toast)
                << code << " " << height;
            RunSeconds(4);
        }
    }
    LanguageManager::Instance().ChangeLanguage(language);
}
