// The channel's SDK as the client reaches it: the facade, the global and mainland adapter over
// a recording plugin, the token cache and the rewarded adverts.

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/env/channel.h"
#include "core/env/settings.h"
#include "core/storage/save_local_data.h"
#include "engine/device/preferences.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/main_fight_section.h"
#include "features/main/main_panel.h"
#include "features/shop/shopping_proxy.h"
#include "login/ads/ko_ad_manager.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/sdk_token_cache.h"
#include "login/sdk/track_manager.h"
#include "login/ui/verify_panel.h"
#include "login/ui/zorvan_panel.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/net_work_mgr.h"
#include "net/proto_error_tip.h"
#include "net/protocol/router/envelope.h"
#include "net/protocol/session.h"
#include "net/protocol/shop.h"
#include "net/protocol/update.h"
#include "support/client/client_test.h"
#include "support/client/sent_requests.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "support/recordings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

using namespace RouterClient;

namespace {

using LoginKind = ChannelPlugin::LoginKind;

/// A client booted on the given channel, its plugin noting every call.
class ChannelTest : public ClientTest {
protected:
    // The boot has to wait: the base constructor runs before the plugin member exists, and the
    // channel and the plugin must both be set when the client starts.
    explicit ChannelTest(Channel channel = Channel::Global) : ClientTest(Boot::Later) {
        Settings::Instance().channel = static_cast<int>(channel);
        ChannelPlugin::Install(plugin);
        BootClient();
        plugin->logins.clear();  // the login window asks for the SDK's login as it opens
    }

    SDKManager& Sdk() { return SDKManager::Instance(); }

    // Shared with ChannelPlugin, so a test can read what the client passed to it and can call its
    // listeners as a real SDK would.
    const std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
    std::vector<std::string> lines;
    // Collects the log lines from before the boot onwards. It is declared after the vector it
    // writes to and so is destroyed before it.
    const logging::Listener listener{
        [this](logging::Level, std::string_view line) { lines.emplace_back(line); }};
};

class DefaultChannelTest : public ChannelTest {
protected:
    DefaultChannelTest() : ChannelTest(Channel::eDefault) {}
};

class MainlandChannelTest : public ChannelTest {
protected:
    MainlandChannelTest() : ChannelTest(Channel::China) {}

    // Picks the activity calls out of everything the plugin noted and keeps their order, so other
    // calls such as Initialize do not disturb the comparison.
    std::vector<std::string> ActivityCalls() const {
        std::vector<std::string> found;
        for (const std::string& call : plugin->calls) {
            if (call.find("Activities") != std::string::npos) found.push_back(call);
        }
        return found;
    }
};

TEST_F(DefaultChannelTest, WithoutAnAdapterEveryAnswerIsNeutral) {
    // With no adapter the answers below are the facade's own. The plugin is installed all the
    // same, which lets the test show that nothing reaches it.
    EXPECT_FALSE(Sdk().Adapter());
    EXPECT_TRUE(Sdk().Exit());
    EXPECT_TRUE(Sdk().SwitchLogin());
    EXPECT_TRUE(Sdk().CanBind());
    EXPECT_FALSE(Sdk().IsOfficial());
    EXPECT_EQ(Sdk().GetChannelId(), "");
    EXPECT_EQ(Sdk().GetCurrentUserType(), -2);
    EXPECT_EQ(Sdk().GetPlatformType(), E_OPEN_PLAT_TYPE_QORV);
    EXPECT_EQ(Sdk().GetPlatID(), E_OPEN_PLAT_TYPE_QORV);
    EXPECT_FALSE(SDKManager::NeedReportData());
    Sdk().Login(SubChannel::eQuick);
    Sdk().SubmitRoleInfo("1", "a", "1", "1", "", "0");
    // Null callbacks are passed on purpose: without an adapter these calls must simply return.
    Sdk().CheckState(nullptr);
    Sdk().RegisterStateNotifyCallback(nullptr, 60);
    EXPECT_TRUE(plugin->logins.empty());
    EXPECT_TRUE(plugin->calls.empty());

    // An advert counts as watched before the request returns.
    std::optional<KoAdManager::AdPlayState> outcome;
    // The delegate does not own the lambda, which writes to a local variable, so this works only
    // because the callback runs before ShowAd returns. An empty optional would mean that it never
    // ran.
    KoAdManager::ShowAd(Delegate<void(KoAdManager::AdPlayState)>::Unowned(
        [&outcome](KoAdManager::AdPlayState state) { outcome = state; }));
    EXPECT_EQ(outcome, KoAdManager::AdPlayState::Suc);
}

TEST_F(ChannelTest, TheAdapterPassesLoginsRolesPaymentsAndTheExitToThePlugin) {
    ASSERT_TRUE(Sdk().Adapter());
    // Booting makes one call. Logins are noted in a list of their own, which the fixture has
    // already emptied.
    EXPECT_EQ(plugin->calls, std::vector<std::string>{"Initialize"});
    EXPECT_TRUE(plugin->listener);

    // Six sub-channels ask and three logins arrive: the guest's, Google's and one for the plugin's
    // own window. The others are dropped without an error.
    for (const SubChannel sub :
         {SubChannel::eGuest, SubChannel::eGoogle, SubChannel::eQuick, SubChannel::eFacebook,
          SubChannel::eGooglePlay, SubChannel::eUnknown}) {
        Sdk().Login(sub);
    }
    EXPECT_EQ(plugin->logins,
              (std::vector<LoginKind>{LoginKind::Guest, LoginKind::Google, LoginKind::OwnWindow}));

    Sdk().SubmitRoleInfo("77", "Wren", "9", "1", "", "0");
    EXPECT_EQ(plugin->role.roleName, "Wren");
    EXPECT_EQ(plugin->role.roleLevel, "9");
    EXPECT_EQ(plugin->role.serverId, "1");

    Sdk().PrePay({.goodsId = "501",
                  .goodsDesc = "Gems",
                  .cpOrderId = "order-1",
                  .callbackUrl = "http://pay",
                  .extraParams = "extra",
                  .amount = 599,
                  .serverId = "1",
                  .roleName = "77",
                  .roleId = "77",
                  .vipLevel = "1",
                  .roleLevel = "9"});
    EXPECT_EQ(plugin->order.goodsId, "501");
    EXPECT_EQ(plugin->order.orderId, "order-1");
    // The amount goes through as it was given, with no change of unit.
    EXPECT_EQ(plugin->order.amount, 599.0);
    // The order above names neither a currency nor a kind of product; both are filled in on the
    // way to the plugin.
    EXPECT_EQ(plugin->order.currency, "USD");
    EXPECT_EQ(plugin->order.skuType, "inapp");
    EXPECT_EQ(plugin->role.vipLevel, "1");

    EXPECT_TRUE(Sdk().Exit());
    // The whole list is compared, so an additional call or another order fails too. Exit reaches
    // the plugin as a logout.
    EXPECT_EQ(plugin->calls, (std::vector<std::string>{"Initialize", "UpdateRole", "ReportRole",
                                                       "Pay", "Logout"}));

    // The global channel has its own platform for the activities, and no channel id.
    EXPECT_EQ(Sdk().GetPlatformType(), E_OPEN_PLAT_TYPE_QORV);
    EXPECT_EQ(Sdk().GetPlatID(), E_OPEN_PLAT_TYPE_ZORVAN);
    EXPECT_FALSE(Sdk().IsHuaWei());
    EXPECT_FALSE(Sdk().IsYYBPlat());
    EXPECT_TRUE(Sdk().SupportRealName());
    EXPECT_TRUE(SDKManager::NeedReportData());
}

TEST_F(ChannelTest, APluginLoginGoesToTheServerWithoutItsSecretsInTheLog) {
    // Called straight on the listener that the client registered, the way a plugin reports a
    // finished login.
    plugin->listener->onLoginSuccess({.userId = "user-4411",
                                      .userName = "nightjar",
                                      .token = "tok-9c1f",
                                      .openType = "2",
                                      .isGuest = true,
                                      .message = "ok"});
    EXPECT_EQ(ChannelState::Instance().s_subChannel, SubChannel::eQuick);
    EXPECT_TRUE(Login_Module::GetModule().GetModuleData().IsGuest());
    // This server vouches for no SDK's token, so the player hears the refusal.
    const std::string refusal = ProtoErrorTip::GetErrorText(6);
    // The refusal comes back from the server, so frames have to run until its text is on screen.
    EXPECT_TRUE(RunUntil([&] { return ShowsText(refusal); }));
    // Searches everything logged since before the boot, so the user id, the name and the token
    // must stay out of every line, whichever part of the client writes it.
    for (const std::string& line : lines) {
        for (const char* secret : {"user-4411", "nightjar", "tok-9c1f"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    TakeLoggedErrors();
}

TEST_F(ChannelTest, AFailedPluginLoginShowsItsMessageAndOpensTheLoginAgain) {
    plugin->listener->onLoginFailed({.message = "The store is closed."});
    // The fixture emptied the list after the boot, so this single entry is the login opened again
    // after the failure.
    EXPECT_EQ(plugin->logins, std::vector<LoginKind>{LoginKind::OwnWindow});
    EXPECT_TRUE(RunUntil([] { return ShowsText("The store is closed."); }));
}

TEST_F(MainlandChannelTest, TheBattlePageFollowsTheChannelsActivitiesWhileItIsOpen) {
    EnterLobby([](server::Call&) {});
    // The order matters: a watch that may still be running is stopped before the new one starts,
    // so that two never run side by side.
    EXPECT_EQ(
        ActivityCalls(),
        (std::vector<std::string>{"CheckActivities", "StopWatchingActivities", "WatchActivities"}));
    const LoginIdentity& identity = LoginIdentity::Instance();
    // The activities know the player by account, zone and platform joined with underscores. The
    // unary plus turns the platform's enum value into an integer, so it is formatted as a number.
    EXPECT_EQ(
        plugin->activityPlayer.roleId,
        fmt::format("{}_{}_{}", identity.GetUin(), identity.GetZoneId(), +E_OPEN_PLAT_TYPE_QORV));
    EXPECT_EQ(plugin->activityPlayer.zoneId, std::to_string(identity.GetZoneId()));
    EXPECT_EQ(plugin->activityCheckSeconds, 60);

    const Ref<MainFightSection_Penal> page = MainPanelModule::GetModule().MainUIPageBattleCtrl;
    ASSERT_TRUE(page);
    // Hands over the JSON as the plugin would. Its one activity has a true status and is counted
    // on the page at once, without a frame in between.
    plugin->activityListener(R"({"status": [{"activityId": "a", "status": true}]})");
    EXPECT_EQ(page->GiftActivityCount(), 1);
    EXPECT_TRUE(Sdk().ShowActivityPluginView());
    EXPECT_EQ(plugin->calls.back(), "ShowActivities");

    // Another page of the lobby stops the watch.
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
    // The page changes within these frames, and leaving it is what ends the watch.
    RunFrames(2);
    EXPECT_EQ(plugin->calls.back(), "StopWatchingActivities");
}

TEST_F(ChannelTest, ThePackageQueryNamesTheSdksChannelIdNotTheBuildsChannel) {
    // The recorder has to exist before the request is sent.
    const SentRequests sent;
    Login_Module::SendPkgVerUpdateReq();
    const auto asked = sent.Of(msg::E_SVR_MSG_ID_PKG_VER_UPDATE);
    ASSERT_EQ(asked.size(), 1u);
    // Settings holds a channel as well, but the request takes the channel id from the SDK facade
    // and only the version from Settings.
    EXPECT_EQ(asked[0].sChannelID, Sdk().GetChannelId());
    EXPECT_EQ(asked[0].sChannelID, "");
    EXPECT_EQ(asked[0].sCltVersion, Settings::Instance().versionName);
}

TEST_F(MainlandChannelTest, AScreenTouchCountsOnceInItsFirstFrameAndNeverWithTwoFingers) {
    // The recorder sits on the SDK manager's own scene node.
    const Ref<InputRecorder> recorder = Sdk().Node()->GetComponent<InputRecorder>();
    ASSERT_TRUE(recorder);
    Input& input = Input::Instance();
    input.PressPointer(1, {120, 340});
    RunFrames(1);
    // A touch is reported only in the frame in which it begins. The finger stays down, so the next
    // frame must already read false.
    EXPECT_TRUE(recorder->m_HasClick);
    EXPECT_EQ(recorder->m_ClickPos[0], 120);
    EXPECT_EQ(recorder->m_ClickPos[1], 340);
    RunFrames(1);
    EXPECT_FALSE(recorder->m_HasClick) << "held";
    // The second finger begins a touch of its own, which alone would count, but with two pointers
    // down it must not.
    input.PressPointer(2, {400, 400});
    RunFrames(1);
    EXPECT_FALSE(recorder->m_HasClick) << "two fingers";
    // Input is shared by the whole process, so both pointers are lifted before the test ends and
    // neither stays pressed.
    input.ReleasePointer(1, {120, 340});
    input.ReleasePointer(2, {400, 400});
    RunFrames(1);
}

TEST_F(DefaultChannelTest, AReEntryAfterAReconnectionResendsTheHeldReceipt) {
    // The reply to a real login is kept, so that the same message can be played again in the loop.
    const GameClient::TEnterGameRsp entry = LogInAndEnter();
    // The held receipt is one string of three parts joined by @.
    SaveLocalData::SetString(ShoppingProxy::keyVerifyCharge, "101@tx9@receipt");
    const SentRequests sent;
    // The recorder counts over both passes, so the ordinary entry has to come first: it must leave
    // the count at 0, and the re-entry then brings it to 1.
    for (const bool reEntry : {false, true}) {
        LoginFlags::Instance().IsReEnterGame = reEntry;
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ENTER_GAME, entry);
        EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY).size(), reEntry ? 1u : 0u);
    }
    // The last pass set the flag, so the handler itself must have cleared it; otherwise a later
    // ordinary entry would count as a re-entry.
    EXPECT_FALSE(LoginFlags::Instance().IsReEnterGame);
}

TEST_F(ChannelTest, TheAnalyticsEventsOfTheGlobalChannel) {
    TrackManager::TrackTutorialComplete();
    TrackManager::TrackRevive(7, 3);
    using Values = std::map<std::string, std::string>;
    // The events are compared in the order of sending. A revive passes its first argument as the
    // key and the second as the value, so TrackRevive(7, 3) becomes 7 mapped to 3.
    const std::vector<std::pair<std::string, Values>> expected{
        {"af_tutorial_completion", {{"", ""}}},
        {"Relive", {{"7", "3"}}},
    };
    EXPECT_EQ(plugin->events, expected);
}

TEST_F(DefaultChannelTest, TheTokenCacheKeepsThreeFieldsAndNoneInTheClear) {
    SDKTokenCache& cache = SDKTokenCache::Instance();
    cache.SetData("user-1", "secret-token", "23");
    cache.Save();
    // Adjacent literals join into one string, so the first case is aSDKCUTb. Two fields are too
    // few to load. Four load, and the fourth is ignored. The separator is matched in any letter
    // case, as the third case shows.
    for (const auto& [stored, loads] : std::vector<std::pair<std::string, bool>>{
             {"a"
              "SDKCUT"
              "b",
              false},
             {"a"
              "SDKCUT"
              "b"
              "SDKCUT"
              "c"
              "SDKCUT"
              "d",
              true},
             {"a"
              "sdkcut"
              "b"
              "SdkCut"
              "c",
              true},
             {"", false},
         }) {
        SaveLocalData::SetString("TokenCache", stored);
        // Known values go in before each load, so that a load that fails can be seen to leave them
        // as they were.
        cache.SetData("x", "y", "z");
        EXPECT_EQ(cache.Load(), loads) << stored;
        if (loads) {
            EXPECT_EQ(cache.UserId, "a");
            EXPECT_EQ(cache.SdkToken, "b");
            EXPECT_EQ(cache.ChannelId, "c");
        } else {
            EXPECT_EQ(cache.UserId, "x");
        }
    }

    cache.SetData("user-1", "secret-token", "23");
    cache.Save();
    // A new object has no fields of its own yet, so what it holds after Load can only have come
    // from storage.
    SDKTokenCache reread;
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.SdkToken, "secret-token");
    // Reads the stored entry directly, under its hashed key, instead of through SaveLocalData,
    // which would hand back the readable text.
    EXPECT_EQ(
        Preferences::Instance().GetString(SaveLocalData::GetHash("TokenCache")).find("secret"),
        std::string::npos);
    for (const std::string& line : lines) EXPECT_EQ(line.find("secret-token"), std::string::npos);

    cache.ClearCache();
    // Clearing through one object removes the stored entry, so another object finds nothing to
    // load either.
    EXPECT_FALSE(reread.Load());
}

TEST_F(ChannelTest, AnAdvertLoadsOnceAtATimeAndARewardEarnedOfflineIsOwed) {
    using KoAdManager::LoadState;
    // Off the mainland the login asks for an advert to be loaded.
    EXPECT_EQ(KoAdManager::AdLoadState(), LoadState::NotStart);
    KoAdManager::RequestLoad();
    EXPECT_EQ(KoAdManager::AdLoadState(), LoadState::Loading);
    // A failure during loading goes back to NotStart, so the next request can begin again.
    KoAdManager::OnLoadFail("ad", "1", "scene");
    EXPECT_EQ(KoAdManager::AdLoadState(), LoadState::NotStart);
    KoAdManager::RequestLoad();
    KoAdManager::OnLoadSuc("ad", "1", "scene");
    EXPECT_EQ(KoAdManager::AdLoadState(), LoadState::Loaded);
    // A failure reported after the advert has loaded is ignored; the loaded advert stays usable.
    KoAdManager::OnLoadFail("ad", "1", "scene");
    EXPECT_EQ(KoAdManager::AdLoadState(), LoadState::Loaded);

    // Without a connection the reward cannot be reported, so it is remembered as owed.
    NetWorkMgr::CloseSocketConnect();
    KoAdManager::OnAdGetAward("ad", "1", "scene");
    EXPECT_TRUE(KoAdManager::NeedResend());
    // Earning the reward uses up the loaded advert, and the next one starts loading straight away,
    // even offline.
    EXPECT_EQ(KoAdManager::AdLoadState(), LoadState::Loading);
    KoAdManager::TryResend();
    EXPECT_FALSE(KoAdManager::NeedResend());

    // This channel has no adverts, so the reward comes without one.
    std::optional<KoAdManager::AdPlayState> outcome;
    KoAdManager::ShowAd(Delegate<void(KoAdManager::AdPlayState)>::Unowned(
        [&outcome](KoAdManager::AdPlayState state) { outcome = state; }));
    EXPECT_EQ(outcome, KoAdManager::AdPlayState::Suc);
    TakeLoggedErrors();
}

TEST_F(ChannelTest, ThePublishersWindowLogsInWithGoogleAndLinksNothingHere) {
    // Set before the window is shown, since the opener decides which text it shows and what its
    // buttons do.
    Zorvan_Panel::s_opener() = Zorvan_Panel::Opener::eLogin;
    App_Panel::ShowWindow(WindowID_Zorvan);
    ASSERT_TRUE(AwaitWindow(WindowID_Zorvan));
    RunFrames(8);
    Picture::Take().Save("zorvan_login");
    EXPECT_TRUE(ShowsText(CommonText(200082)));
    for (const char* button :
         {"btnGoogle", "btnFacebook", "btnGooglePlay", "btnZorvan", "btnTwitter"}) {
        finger.Tap(Find(WindowID_Zorvan, button));
    }
    // Five buttons were tapped, and only Google's led to a login.
    EXPECT_EQ(plugin->logins, std::vector<LoginKind>{LoginKind::Google});

    // The window is closed and shown again so that it opens afresh with the new opener.
    App_Panel::CloseWindow(WindowID_Zorvan);
    Zorvan_Panel::s_opener() = Zorvan_Panel::Opener::eBind;
    App_Panel::ShowWindow(WindowID_Zorvan);
    RunFrames(3);
    EXPECT_TRUE(ShowsText(CommonText(200083)));
    finger.Tap(Find(WindowID_Zorvan, "btnGoogle"));
    finger.Tap(Find(WindowID_Zorvan, "btnFacebook"));
    // The one login is still the earlier one: when the window is opened for linking, neither tap
    // asks the plugin for anything.
    EXPECT_EQ(plugin->logins.size(), 1u);
    finger.Tap(Find(WindowID_Zorvan, "btnClose"));
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_Zorvan); }));
}

TEST_F(DefaultChannelTest, TheIdentityFormRefusesABadNumberAndForgetsItsEntriesOnClosing) {
    App_Panel::ShowWindow(WindowID_Verify);
    ASSERT_TRUE(AwaitWindow(WindowID_Verify));
    RunFrames(8);
    // Goes the player's way: a tap gives the field the focus, and the keys then go to it.
    const auto type = [&](const char* path, const std::string& text) {
        finger.Tap(Find(WindowID_Verify, path));
        finger.Type(text);
    };
    type("InputField_Num", "12345");
    finger.Tap(Find(WindowID_Verify, "Button_Verify"));
    EXPECT_TRUE(RunUntil([] { return ShowsText(CommonText(1000024)); }));

    const auto view = Find(WindowID_Verify, "offset")->GetComponent<Verify_Panel>();
    // Sets the whole text at once in place of the short number typed before. The entry ends in a
    // letter, which the form has to accept as well as digits.
    Find(WindowID_Verify, "InputField_Num")
        ->GetComponent<InputField>()
        ->SetText("11010519491231002X");
    // Emptied here so that the search below covers just this submission.
    lines.clear();
    finger.Tap(Find(WindowID_Verify, "Button_Verify"));
    RunFrames(2);
    EXPECT_EQ(view->InputNum, "11010519491231002X");
    EXPECT_EQ(view->InputName, "");  // a name may be left out
    // Looks for the first ten digits only, so a line that shows the number cut short is caught
    // too.
    for (const std::string& line : lines) EXPECT_EQ(line.find("1101051949"), std::string::npos);
    Picture::Take().Save("identity_form");

    finger.Tap(Find(WindowID_Verify, "Button_Cancel"));
    // The closing has to be complete before the window is shown again, or the empty field would
    // prove nothing about a new opening.
    ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_Verify); }));
    App_Panel::ShowWindow(WindowID_Verify);
    RunFrames(3);
    EXPECT_EQ(Find(WindowID_Verify, "InputField_Num")->GetComponent<InputField>()->GetText(), "");
}

// No code can reach a player here, so the phone window says that no phone can be linked, and
// its two buttons, greyed, say it again when tapped, however well the form is filled.
TEST_F(DefaultChannelTest, ThePhoneWindowSaysThatNoPhoneCanBeLinkedHere) {
    App_Panel::ShowWindow(WindowID_BindPhone);
    ASSERT_TRUE(AwaitWindow(WindowID_BindPhone));
    RunFrames(8);
    const std::string notice = CommonText(200120);
    // Counts the visible texts that equal the notice. The cast gives null for other components,
    // which add 0, and inactive texts are left out.
    const auto shown = [&] {
        int count = 0;
        Scene::Instance().Broadcast([&](Component& component) {
            const auto* text = dynamic_cast<const Text*>(&component);
            count += text && text->Node()->ActiveInHierarchy() && text->GetText() == notice;
        });
        return count;
    };
    EXPECT_EQ(shown(), 1) << "the form's own line";
    // The code's field, and so its hint, ends before the button that asks for the code.
    EXPECT_FALSE(UiRect::Of(Find(WindowID_BindPhone, "input_Code"))
                     ->WorldBounds()
                     .Overlaps(UiRect::Of(Find(WindowID_BindPhone, "btn_GetCode"))->WorldBounds()));
    // Fills the fields directly, without taps or keys, because here only the contents of the form
    // matter.
    const auto type = [&](const char* path, const std::string& text) {
        Find(WindowID_BindPhone, path)->GetComponent<InputField>()->SetText(text);
    };
    type("input_Phone", "13800138000");
    type("input_Code", "4821");
    type("input_Pwd", "heather77");
    for (const char* button : {"btn_GetCode", "btn_Bind"}) {
        const auto images = Find(WindowID_BindPhone, button)->GetComponentsInChildren<Image>();
        // One greyed image is enough, as a button may have other images among its children.
        EXPECT_TRUE(std::ranges::any_of(images, [](const Ref<Image>& image) {
            return image->GetMaterial() == CButtonQel::GrayMaterial();
        })) << button;
        finger.Tap(Find(WindowID_BindPhone, button));
        // The form's own line and the toast make two.
        EXPECT_TRUE(RunUntil([&] { return shown() == 2; })) << button << " says nothing";
        RunFrames(12);  // the toast fades in over the form
        Picture::Take().Save(std::string("bind_phone_") + button);
        // The toast must be gone before the next button is tapped. Otherwise the count would
        // already be 2 and the second button would pass without saying anything.
        RunSeconds(4);  // and out again
    }
    // Neither button closes the form, even when it is filled.
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_BindPhone));
    // The phone number, the password and the code must not turn up in any line logged since before
    // the boot.
    for (const std::string& line : lines) {
        for (const char* secret : {"13800138000", "heather77", "4821"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

/// The mainland edition's login window, on a device with no account yet.
class AgreementTest : public ClientTest {
protected:
    // The edition and the wish to keep the login window are both set before the boot, which is why
    // it is put off. Unlike the mainland channel tests, this one installs no plugin.
    AgreementTest() : ClientTest(Boot::Later) {
        Settings::Instance().chinaVersion = true;
        keepLoginWindow = true;
        BootClient();
    }
};

TEST_F(AgreementTest, TheAgreementMustBeAcceptedBeforeTheFirstLogin) {
    ASSERT_TRUE(AwaitWindow(WindowID_Login));
    RunFrames(8);
    // Held from before the tap, so the panel can still be asked for its state once it is hidden.
    const Ref<SceneObject> panel = Find(WindowID_Login, "AgreePanel");
    EXPECT_FALSE(Login_Module::Statics().bToggleAgree);
    finger.Tap(Find(WindowID_Login, "AgreePanel/bg/btn_Agree"));
    RunFrames(2);
    // The one tap has three effects: it hides the panel, records the consent and clears the flag
    // that says the panel is showing.
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(Login_Module::Statics().bToggleAgree);
    EXPECT_FALSE(Login_Module::Statics().bAgreePanelShow);
}

}  // namespace
