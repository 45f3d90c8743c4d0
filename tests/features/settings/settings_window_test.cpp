// The settings window, driven through its rows' buttons.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/env/platform.h"
#include "core/env/settings.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/assets/assets.h"
#include "engine/device/device.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer/pointer_router.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_module.h"
#include "features/main/main_panel.h"
#include "features/social/profile/exchange_ctrl.h"
#include "features/social/settings/language_panel.h"
#include "features/social/settings/setup_panel.h"
#include "features/social/settings/setup_rows.h"
#include "login/login_module.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "support/temp_folder.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

namespace {

// Taps through the settings window, the language window and the profile's settings tab, then
// checks the texts on screen, what the managers hold and, in some tests, what is left after a
// restart. The plain fixture boots at once. Its tests either open the window directly or enter the
// lobby and tap their way in. A derived fixture sets the screen's size before it boots, then walks
// the option lists from language to language. After a tap the tests commonly run a few frames
// before they read the view, so that the change has arrived there.
class SettingsWindowTest : public ClientTest {
protected:
    explicit SettingsWindowTest(Boot boot = Boot::Now) : ClientTest(boot) {}

    void Open() {
        App_Panel::ShowWindow(WindowID_Setting);
        ASSERT_TRUE(AwaitWindow(WindowID_Setting));
        RunFrames(3);
    }

    // The object at the path must carry a Text of its own, since the component is used at once.
    // The text is looked up afresh on each call, so the same path can be read before and after a
    // change.
    static std::string TextAt(std::string_view path) {
        return Find(WindowID_Setting, path)->GetComponent<Text>()->GetText();
    }

    /// Opens the language list of the settings in `window` and chooses Spanish from it.
    void ChooseSpanishIn(PanelType window) {
        // The row has the same names in the settings window and on the profile's tab, so one path
        // serves both and only the window differs.
        finger.Tap(Find(window, "mLanguageCtrl/Language/Button"));
        Ref<SceneObject> spanish;
        // Picks the option by the name it shows, not by its place, so the order of the languages
        // can change without breaking the helper. Inactive children are passed over.
        for (const Ptr<SceneObject>& option :
             Find(window, "mLanguageCtrl/Trans_Options")->Children())
            if (option->ActiveSelf() &&
                option->Find("Text")->GetComponent<Text>()->GetText() == "Español")
                spanish = option;
        // A fatal assertion leaves only this helper, not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(spanish);
        finger.Tap(spanish);
        RunFrames(3);
        ASSERT_EQ(LanguageManager::Instance().GetLanguageString(), LanguageManager::ES_ES);
    }
};

TEST_F(SettingsWindowTest, SwitchesMusicAndSoundAndKeepsThemAcrossARestart) {
    // The taps below only flip the switch, so "Off" after the first one holds only if music starts
    // out on.
    ASSERT_TRUE(SoundManager::Instance().GetMusic());
    Open();
    EXPECT_EQ(TextAt("Text_Setting"), "Settings");
    EXPECT_EQ(TextAt("mMusicCtrl/Caption"), "Music");
    EXPECT_EQ(TextAt("Button_Music/fg/Text_Value"), "On");
    EXPECT_TRUE(Find(WindowID_Setting, "Button_Music")->Find("fg/sprite_Open")->ActiveSelf());

    // The test runs no frames of its own after the tap: the manager, the word and the sprite must
    // all be up to date when Tap returns.
    finger.Tap(Find(WindowID_Setting, "Button_Music"));
    EXPECT_FALSE(SoundManager::Instance().GetMusic());
    EXPECT_EQ(TextAt("Button_Music/fg/Text_Value"), "Off");
    EXPECT_FALSE(Find(WindowID_Setting, "Button_Music")->Find("fg/sprite_Open")->ActiveSelf());
    finger.Tap(Find(WindowID_Setting, "Button_Sound"));
    EXPECT_FALSE(SoundManager::Instance().GetSound());
    EXPECT_EQ(TextAt("Button_Sound/fg/Text_Value"), "Off");

    RestartClient();
    // Read before the window is opened again, so the stored values must have been loaded by the
    // boot and not by the settings panel.
    EXPECT_FALSE(SoundManager::Instance().GetMusic());
    EXPECT_FALSE(SoundManager::Instance().GetSound());
    Open();
    EXPECT_EQ(TextAt("Button_Music/fg/Text_Value"), "Off");
    // A tap from the restored "Off" has to give "On", which shows that the switch starts from the
    // stored value and not from a default.
    finger.Tap(Find(WindowID_Setting, "Button_Music"));
    EXPECT_TRUE(SoundManager::Instance().GetMusic());
    EXPECT_EQ(TextAt("Button_Music/fg/Text_Value"), "On");
}

TEST_F(SettingsWindowTest, ChoosesTheGraphicsQualityFromItsList) {
    // The starting quality is the second choice: id 2 shows as "High" and id 1 as "Medium", so the
    // option at index 0 stands for id 1.
    ASSERT_EQ(CGameMgr::QualityID(), 2);
    Open();
    EXPECT_EQ(TextAt("mQualityCtrl/Quality/Text"), "High");
    // The arrow turns over while the list is open; the name beside it never does.
    const auto upright = [](std::string_view path) {
        // A flip turns the vertical scale negative. World scale includes the parents, so the check
        // on the name also fails if the flip is put on something that the arrow and the name
        // share.
        return Find(WindowID_Setting, path)->WorldScale().y > 0;
    };
    finger.Tap(Find(WindowID_Setting, "mQualityCtrl/Quality/Button"));
    RunFrames(30);
    // The reference is kept so that the same list object can be asked again, after the choice,
    // whether it has closed.
    const Ref<SceneObject> list = Find(WindowID_Setting, "mQualityCtrl/Trans_Options");
    ASSERT_TRUE(list->ActiveSelf());
    EXPECT_FALSE(upright("mQualityCtrl/Quality/Button/Arrow"));
    EXPECT_TRUE(upright("mQualityCtrl/Quality/Text"));
    std::vector<Ref<SceneObject>> options;
    // Only active children count as choices, so the indices below are places among the options on
    // show.
    for (const Ptr<SceneObject>& child : list->Children())
        if (child->ActiveSelf()) options.push_back(child);
    // Fatal, because both elements are indexed right after it.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_TRUE(options[1]->Find("SelectedIcon")->ActiveSelf());
    EXPECT_FALSE(options[0]->Find("SelectedIcon")->ActiveSelf());

    finger.Tap(options[0]);
    RunFrames(30);
    EXPECT_EQ(CGameMgr::QualityID(), 1);
    EXPECT_FALSE(list->ActiveSelf());
    EXPECT_EQ(TextAt("mQualityCtrl/Quality/Text"), "Medium");
    EXPECT_TRUE(upright("mQualityCtrl/Quality/Button/Arrow"));
    EXPECT_TRUE(upright("mQualityCtrl/Quality/Text"));
    // The list is closed by now. ActiveSelf reads an object's own flag and not its parents', so
    // the ticks can still be checked.
    EXPECT_TRUE(options[0]->Find("SelectedIcon")->ActiveSelf());
    EXPECT_FALSE(options[1]->Find("SelectedIcon")->ActiveSelf());
}

TEST_F(SettingsWindowTest, AnOpenListClosesAtAPressAnywhereElse) {
    Open();
    // Both lists are looked up once, while closed, and the same two objects are followed through
    // every press below.
    const Ref<SceneObject> quality = Find(WindowID_Setting, "mQualityCtrl")->Find("Trans_Options");
    const Ref<SceneObject> language =
        Find(WindowID_Setting, "mLanguageCtrl")->Find("Trans_Options");
    const auto upright = [](std::string_view path) {
        return Find(WindowID_Setting, path)->WorldScale().y > 0;
    };
    // A press on the window's frame, away from every row.
    finger.Tap(Find(WindowID_Setting, "mQualityCtrl/Quality/Button"));
    RunFrames(3);
    ASSERT_TRUE(quality->ActiveSelf());
    finger.Tap(Find(WindowID_Setting, "Window/Frame"));
    RunFrames(3);
    EXPECT_FALSE(quality->ActiveSelf());
    EXPECT_TRUE(upright("mQualityCtrl/Quality/Button/Arrow"));
    EXPECT_EQ(CGameMgr::QualityID(), 2) << "closing chooses nothing";

    // Opening the other list closes the first; its own button closes it again. (The graphics
    // list, open, lies over the language row.)
    finger.Tap(Find(WindowID_Setting, "mLanguageCtrl/Language/Button"));
    RunFrames(3);
    finger.Tap(Find(WindowID_Setting, "mQualityCtrl/Quality/Button"));
    RunFrames(3);
    EXPECT_FALSE(language->ActiveSelf());
    EXPECT_TRUE(upright("mLanguageCtrl/Language/Button/Arrow"));
    EXPECT_TRUE(quality->ActiveSelf());
    // The second tap on the same button must close the list, so the button works as a toggle and
    // not only as an opener.
    finger.Tap(Find(WindowID_Setting, "mQualityCtrl/Quality/Button"));
    RunFrames(3);
    EXPECT_FALSE(quality->ActiveSelf());
    EXPECT_TRUE(upright("mQualityCtrl/Quality/Button/Arrow"));
}

TEST_F(SettingsWindowTest, TheLanguageRowOpensItsListAndAChoiceSwitchesTheLanguage) {
    Open();
    EXPECT_EQ(TextAt("mLanguageCtrl/Caption"), "Language");
    EXPECT_EQ(TextAt("mLanguageCtrl/Language/Text"), "English");
    const Ref<SceneObject> list = Find(WindowID_Setting, "mLanguageCtrl")->Find("Trans_Options");
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->ActiveSelf());
    finger.Tap(Find(WindowID_Setting, "mLanguageCtrl/Language/Button"));
    // Fatal, since the options are read from this list next. No frames are run first, so the list
    // must open within the tap.
    ASSERT_TRUE(list->ActiveSelf());

    Ref<SceneObject> chosen;
    for (const Ptr<SceneObject>& option : list->Children())
        if (option->Find("Text")->GetComponent<Text>()->GetText() == "Bahasa Indonesia")
            chosen = option;
    ASSERT_TRUE(chosen);
    finger.Tap(chosen);
    RunFrames(3);
    EXPECT_EQ(LanguageManager::Instance().GetLanguageString(), LanguageManager::ID);
    EXPECT_FALSE(list->ActiveSelf());
    // One tick in all, together with the check that the chosen option has it, proves that the tick
    // moved off English instead of being added beside it.
    int ticked = 0;
    for (const Ptr<SceneObject>& option : list->Children())
        ticked += option->ActiveSelf() && option->Find("SelectedIcon")->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(chosen->Find("SelectedIcon")->ActiveSelf());
}

TEST_F(SettingsWindowTest, TheLanguageWindowSwitchesTheTextsToTheLanguageChosen) {
    App_Panel::ShowWindow(WindowID_Language);
    ASSERT_TRUE(AwaitWindow(WindowID_Language));
    RunFrames(3);
    // A lambda and not a stored component, so each check finds the title again and reads the text
    // as it is at that moment.
    const auto title = [] { return Find(WindowID_Language, "Text_Title")->GetComponent<Text>(); };
    EXPECT_EQ(title()->GetText(), "Language");
    // Finds an item by the name on its button. The lambda has to return an item, so a missing name
    // throws, which GoogleTest reports as a failure of this test.
    const auto item = [](std::string_view name) {
        for (const Ref<LanguageOne_Panel>& one :
             ViewOf(WindowID_Language)->GetComponentsInChildren<LanguageOne_Panel>())
            if (one->Node()->Find("Button_Language/fg/Text")->GetComponent<Text>()->GetText() ==
                name)
                return one;
        throw std::runtime_error("no item " + std::string(name));
    };
    const auto ticked = [](const Ref<LanguageOne_Panel>& one) {
        return one->Node()->Find("Button_Language/fg/Mark")->ActiveSelf();
    };
    EXPECT_TRUE(ticked(item("English")));
    EXPECT_FALSE(ticked(item("Bahasa Indonesia")));

    finger.Tap(item("Bahasa Indonesia")->Node()->Find("Button_Language"));
    RunFrames(3);
    EXPECT_EQ(LanguageManager::Instance().GetLanguageString(), LanguageManager::ID);
    EXPECT_EQ(title()->GetText(), "Bahasa");
    // Both items are checked, because a tick that was only added would leave English marked as
    // well.
    EXPECT_TRUE(ticked(item("Bahasa Indonesia")));
    EXPECT_FALSE(ticked(item("English")));
    Picture::Take().Save(fmt::format("settings_language_{}x{}", Screen::Width(), Screen::Height()));
}

TEST_F(SettingsWindowTest, ALanguageChosenReachesTheOpenLobbyAtOnceAndOutlastsARestart) {
    // Used before and after the restart. The lambda returns nothing, which the fatal assertion
    // inside it requires.
    const auto openMailbox = [this] {
        EnterLobby();
        finger.Tap(Find(WindowID_Main, "Button_Mail"));
        ASSERT_TRUE(AwaitWindow(WindowID_Mail));
        RunFrames(3);
    };
    const auto mailbox = [] {
        return Find(WindowID_Mail, "Title/Text")->GetComponent<Text>()->GetText();
    };
    openMailbox();
    EXPECT_EQ(mailbox(), "Mail");

    // The language window stands above the mailbox.
    App_Panel::ShowWindow(WindowID_Language);
    ASSERT_TRUE(AwaitWindow(WindowID_Language));
    RunFrames(3);
    // Items are matched by language code here, not by the name they show. If none matched, nothing
    // would be tapped and the check of the current language below would fail.
    for (const Ref<LanguageOne_Panel>& one :
         ViewOf(WindowID_Language)->GetComponentsInChildren<LanguageOne_Panel>())
        if (one->Language() == LanguageManager::PT_BR)
            finger.Tap(one->Node()->Find("Button_Language"));
    RunFrames(3);
    EXPECT_EQ(LanguageManager::Instance().GetLanguageString(), LanguageManager::PT_BR);
    EXPECT_EQ(Find(WindowID_Language, "Text_Title")->GetComponent<Text>()->GetText(), "Idioma");
    // The mailbox was opened in English and has not been opened again, so its title must have been
    // renamed in place.
    EXPECT_EQ(mailbox(), "Correio");

    RestartClient();
    openMailbox();
    // Checked before the settings are opened, so the language must come from what was stored and
    // not from the settings window.
    EXPECT_EQ(LanguageManager::Instance().GetLanguageString(), LanguageManager::PT_BR);
    EXPECT_EQ(mailbox(), "Correio");
    Open();
    EXPECT_EQ(TextAt("mMusicCtrl/Caption"), "Música");
}

TEST_F(SettingsWindowTest,
       ALanguageChosenInTheSettingsRenamesTheLobbyBelowAtOnceAndOutlastsARestart) {
    const auto lobby = [](std::string_view path) {
        return Find(WindowID_Main, path)->GetComponent<Text>()->GetText();
    };
    // Goes in through the lobby's own button, unlike Open(), so the lobby stays loaded beneath the
    // window and its labels can be read while the window is open.
    const auto openSettings = [this] {
        finger.Tap(Find(WindowID_Main, "Button_Setting"));
        ASSERT_TRUE(AwaitWindow(WindowID_Setting));
        RunFrames(3);
    };
    EnterLobby();
    EXPECT_EQ(lobby("TabbarDown/ToggleBattle/Label"), "Battle");
    EXPECT_EQ(lobby("txtSetting"), "Settings");
    // A new piece of gear marks the equipment tab.
    Equip_Module::GetModule().UpdateEquips(
        {{.sUniqueID = "bow", .nEquipID = 1010101, .bNew = true}});
    // Brings the mark on screen before the language changes, so that the same label can be seen to
    // go from "New" to "Nuevo".
    Find(WindowID_Main, "TabbarDown")->GetComponent<TabBarDown>()->UpdateRedPointEquip();
    EXPECT_EQ(lobby("ToggleEquip/RedPoint/New/New/Text"), "New");
    openSettings();

    // Without this wrapper a failed assertion in the helper would end only the helper, and the
    // checks below would run against the old language.
    ASSERT_NO_FATAL_FAILURE(ChooseSpanishIn(WindowID_Setting));
    // The window that was open and the lobby under it, both without being opened again.
    EXPECT_EQ(TextAt("mMusicCtrl/Caption"), "Música");
    EXPECT_EQ(TextAt("mLanguageCtrl/Caption"), "Idioma");
    EXPECT_EQ(TextAt("mLanguageCtrl/Language/Text"), "Español");
    EXPECT_EQ(lobby("TabbarDown/ToggleBattle/Label"), "Combate");
    EXPECT_EQ(lobby("txtSetting"), "Ajustes");
    EXPECT_EQ(lobby("ToggleEquip/RedPoint/New/New/Text"), "Nuevo");

    RestartClient();
    EnterLobby();
    // The manager is checked first, so a lost setting can be told apart from a label that was not
    // translated.
    EXPECT_EQ(LanguageManager::Instance().GetLanguageString(), LanguageManager::ES_ES);
    EXPECT_EQ(lobby("TabbarDown/ToggleBattle/Label"), "Combate");
    EXPECT_EQ(lobby("txtSetting"), "Ajustes");
    openSettings();
    EXPECT_EQ(TextAt("mLanguageCtrl/Language/Text"), "Español");
    EXPECT_EQ(TextAt("mMusicCtrl/Caption"), "Música");
}

// The lobby's settings window and the profile's settings tab offer the same rows in the same order,
// top to bottom, whatever else each shows around them; neither offers Support, which has no desk
// behind it.
TEST_F(SettingsWindowTest, TheLobbysWindowAndTheProfilesTabShowTheSameRowsInTheSameOrder) {
    // Returns the names of the visible rows from top to bottom. Each row is stored with its
    // centre's height negated, since y grows upwards: centres at 300 and 100 become -300 and -100,
    // and an ascending sort puts the higher row first.
    const auto rows = [](PanelType window) {
        std::vector<std::pair<float, std::string>> shown;
        const Ref<SceneObject> view = ViewOf(window);
        // Generic, because each call below passes a list of a different control type.
        const auto add = [&shown](const auto& controls) {
            for (const auto& row : controls) {
                // Looks at the parents too: a row whose own flag is on but which sits in a hidden
                // part of the window is not on offer and must not be counted.
                if (row->Node()->ActiveInHierarchy())
                    shown.emplace_back(-UiRect::Of(row->Node())->WorldBounds().Center().y,
                                       row->Node()->Name());
            }
        };
        add(view->GetComponentsInChildren<SetupSwitchCtrl>());
        add(view->GetComponentsInChildren<SetupLanguageCtrl>());
        add(view->GetComponentsInChildren<SetupQualityCtrl>());
        add(view->GetComponentsInChildren<SetupProducterCtrl>());
        // Rows were added type by type, so only this sort gives them their order on screen. Rows
        // at exactly the same height would be ordered by name.
        std::ranges::sort(shown);
        std::vector<std::string> names;
        for (const auto& [top, name] : shown) names.push_back(name);
        // Placed inside the lambda so that it runs for both windows. The lambda returns a value,
        // which rules out fatal assertions, so a visible button is reported and the walk goes on.
        for (const Ref<CButtonQel>& button : view->GetComponentsInChildren<CButtonQel>()) {
            EXPECT_FALSE(button->Node()->ActiveInHierarchy() &&
                         button->Node()->Name() == "Btn_ContactService")
                << window;
        }
        return names;
    };
    EnterLobby();
    finger.Tap(Find(WindowID_Main, "Button_Setting"));
    ASSERT_TRUE(AwaitWindow(WindowID_Setting));
    RunFrames(3);
    const std::vector<std::string> lobbys = rows(WindowID_Setting);
    EXPECT_EQ(lobbys, (std::vector<std::string>{"mMusicCtrl", "mSoundCtrl", "mLanguageCtrl",
                                                "mQualityCtrl"}));
    App_Panel::CloseWindow(WindowID_Setting);
    RunFrames(3);

    finger.Tap(Find(WindowID_Main, "mPlayerHead/btnPlayerInfo"));
    ASSERT_TRUE(AwaitWindow(WindowID_PlayerHead));
    finger.Tap(Find(WindowID_PlayerHead, "TabBar/Setting"));
    RunFrames(3);
    // Compared with the list taken from the lobby's window, so the expected order is written down
    // only once.
    EXPECT_EQ(rows(WindowID_PlayerHead), lobbys);
}

// A language chosen on the profile's settings tab renames the tab's own rows at once, as it does
// the tab bar above them, where the rows kept the language before until the window was opened
// again.
TEST_F(SettingsWindowTest, ALanguageChosenOnTheProfilesTabRenamesTheTabsRowsAtOnce) {
    const auto shown = [](std::string_view path) {
        return Find(WindowID_PlayerHead, path)->GetComponent<Text>()->GetText();
    };
    EnterLobby();
    finger.Tap(Find(WindowID_Main, "mPlayerHead/btnPlayerInfo"));
    ASSERT_TRUE(AwaitWindow(WindowID_PlayerHead));
    finger.Tap(Find(WindowID_PlayerHead, "TabBar/Setting"));
    RunFrames(3);
    // Fixes the starting language, so that "Música" below can only come from the choice made in
    // between.
    EXPECT_EQ(shown("mMusicCtrl/Caption"), "Music");
    ASSERT_NO_FATAL_FAILURE(ChooseSpanishIn(WindowID_PlayerHead));
    EXPECT_EQ(shown("mMusicCtrl/Caption"), "Música");
    EXPECT_EQ(shown("mLanguageCtrl/Caption"), "Idioma");
    EXPECT_EQ(shown("mLanguageCtrl/Language/Text"), "Español");
}

TEST_F(SettingsWindowTest, ContactServiceOpensTheSupportPageOfTheAccountOrTheSocialPage) {
    // The hook below refers to this vector without capturing it and stays installed when the test
    // ends. Static storage keeps the vector alive for as long as the hook may be called.
    static std::vector<std::string> opened;
    // A static outlives one run of the test, so addresses left by an earlier run in the same
    // process are dropped first.
    opened.clear();
    // Records the address in place of opening a browser, and answers true as though the page had
    // been opened.
    Device::Instance().browser = [](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    // The support address ends in the account's number, so an account has to be entered before the
    // number is read.
    EnterAccount();
    const uint32_t uin = Login_Module::GetModule().GetModuleData().GetUin();
    Open();
    const Ref<MainSectionFour_Panel> page =
        ViewOf(WindowID_Setting)->GetComponentInChildren<MainSectionFour_Panel>();
    // The handler is called directly, because the window shows no Support button that could be
    // tapped.
    page->OnBtnContactService();
    // The flag picks the address: the first call, with it off, opens the social page, and the
    // second, with it on, the support page. It is turned off again because Settings is one shared
    // instance.
    Settings::Instance().chinaVersion = true;
    page->OnBtnContactService();
    Settings::Instance().chinaVersion = false;
    EXPECT_EQ(opened,
              (std::vector<std::string>{Settings::Instance().socialPageUrl,
                                        Settings::Instance().supportSiteUrl +
                                            "service/problem_detail/" + std::to_string(uin)}));
}

// The version is set off by a colon and a space, in Chinese too, which sets other labels off with
// its full-width colon.
TEST_F(SettingsWindowTest, TheVersionFollowsItsLabelAColonAndASpaceInEveryLanguage) {
    EnterAccount();
    for (const char* code : {LanguageManager::EN, LanguageManager::ES_ES, LanguageManager::CN_s}) {
        // The language changes while the window is closed, and each round opens it again, so no
        // notification is sent to renew its texts.
        LanguageManager::Instance().ChangeLanguage(code);
        Open();
        // The label is looked up in the language of the round, so only the separator is fixed
        // here: a label "Version" and a version 1.2 would have to read "Version: 1.2".
        EXPECT_EQ(TextAt("Text_Version"),
                  CommonText(1700084) + ": " + PlatformInfo::GetAppVersionName())
            << code;
        App_Panel::CloseWindow(WindowID_Setting);
        RunFrames(3);
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

// The simpler settings panel runs the account number and the version on to their labels behind a
// bare colon.
TEST_F(SettingsWindowTest, TheSimplerPanelRunsTheAccountAndTheVersionOnToTheirLabels) {
    EnterAccount();
    // Declared before the view and the panel, so it is destroyed after them.
    const TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "/assets");
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before the loader reads it. The patterns with "for" stand for one object per
    // listed name, such as Text_Title and Text_Music, and have to cover the names in the panel's
    // "bind" list.
    std::ofstream(folder.Path() + "/assets/SimpleSetup.yaml") << R"yaml(
rect: {size: [640, 900]}
Setup_Panel:
  bind: [loginObj, logoutObj, Text_Title, Text_Music, Text_Sound, Text_Language, Text_Producter,
         Text_Login, Text_ButtonLogin, Text_Logout, Text_Quality, Text_Version, Text_UserID,
         Button_Close, Button_Shadow, Button_Producter, Button_Logout, Button_Login, mMusicCtrl,
         mSoundCtrl, mLanguageCtrl, mQualityCtrl]
+loginObj: {}
+logoutObj: {}
+Text_$name: {for: {name: [Title, Music, Sound, Language, Producter, Login, ButtonLogin, Logout,
                           Quality, Version, UserID]}, Text: {size: 20}}
+Button_$name: {for: {name: [Close, Shadow, Producter, Logout, Login]}, Image: {}, CButtonQel: {}}
+m$(switch)Ctrl:
  for: {switch: [Music, Sound]}
  use: uipanel/settings/row
  Setup$(switch)Ctrl: {Text_$switch: Caption, Text_Value: Button_$switch/fg/Text_Value,
                       sprite_Open: Button_$switch/fg/sprite_Open, sprite_Close: Button_$switch/fg/sprite_Close,
                       Button_$switch: Button_$switch}
  +Button_$switch: {use: uipanel/settings/switch}
+m$(choice)Ctrl:
  for: {choice: [Quality, Language]}
  use: uipanel/settings/row
  Setup$(choice)Ctrl: {Text_$(choice)Content: Caption, Text_$choice: $choice/Text, Button_$choice: $choice/Button,
                       Trans_Options: Trans_Options, optionPref: Trans_Options/Option}
  +$choice: {use: uipanel/settings/choice}
  +Trans_Options: {use: uipanel/settings/options}
)yaml";
    // Has to come before the load below, which asks for the layout by its bare name.
    assets::AddRoot(folder.Path());
    const Ref<SceneObject> view = assets::Load<SceneObject>("SimpleSetup")->Instantiate();
    const Ref<Setup_Panel> panel = view->GetComponent<Setup_Panel>();
    ASSERT_TRUE(panel);
    // The panel is instantiated directly and not opened as a window, so the test itself calls the
    // method that fills in the texts.
    panel->SwitchLanguage();
    const uint32_t uin = Login_Module::GetModule().GetModuleData().GetUin();
    // Makes sure that the expected text ends in a real account number; with zero the comparison
    // could pass on an account that was never entered.
    ASSERT_NE(uin, 0u);
    // No space after the colon, unlike in the settings window: a label "ID" and number 123 must
    // read "ID:123".
    EXPECT_EQ(view->Require<Text>("Text_UserID")->GetText(),
              CommonText(1700083) + ":" + std::to_string(uin));
    EXPECT_EQ(view->Require<Text>("Text_Version")->GetText(),
              CommonText(1700084) + ":" + PlatformInfo::GetAppVersionName());
}

// The currency bar's layer lies over the window's: its title and its only close button (the dim
// around it does nothing) stand below the bar on either shape of screen.
TEST_F(SettingsWindowTest, StandsBelowTheCurrencyBarOnEveryScreen) {
    EnterLobby();
    for (const int height : {1280, 960}) {
        // The size is set and then measured before the window opens, so that the view is laid out
        // for the new screen.
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        Open();
        RunFrames(8);
        // With y growing upwards, a rectangle's y is its lower edge, so this is the line that the
        // window's parts must stay under.
        const float bar = UiRect::Of(Find(WindowID_Currency, "Band"))->WorldBounds().y;
        for (const char* part : {"btnClose", "Text_Setting"}) {
            // Compares the part's top edge with the bar's lower edge and allows half a unit for
            // rounding: with the bar at 1000, a top at 1000.5 still passes and one at 1001 fails.
            EXPECT_LE(UiRect::Of(Find(WindowID_Setting, part))->WorldBounds().Max().y, bar + 0.5f)
                << part << " at 720x" << height;
        }
        Picture::Take().Save(fmt::format("settings_in_lobby_720x{}", height));
        finger.Tap(Find(WindowID_Setting, "btnClose"));
        // Waits until the window is really closed, so the next round opens it anew at the next
        // size. It also shows that the close button can be used at this size.
        ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_Setting); }))
            << height;
    }
}

TEST_F(SettingsWindowTest, LooksFinishedOnEveryScreen) {
    for (const auto& [width, height] : {std::pair{720, 1280}, {720, 1560}, {720, 960}}) {
        Screen::SetSize(width, height);
        CGameMgr::MeasureScreen();
        // Without this, a view made for the previous size could be shown again and the new size
        // would go unchecked.
        App_Panel::ClearCachePanels();  // a view is fitted to the screen when it is made
        Open();
        RunFrames(8);
        Picture::Take().Save(fmt::format("settings_window_{}x{}", width, height));
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_Setting),
                            {.shown = {"Text_Setting", "btnClose", "mMusicCtrl", "mSoundCtrl",
                                       "mQualityCtrl", "mLanguageCtrl", "Text_Version"}}))
            << height;
        // The gift code board is hidden until showSelf is called, so the search has to include
        // inactive objects.
        const Ref<ExchangeCtrl> giftCode =
            ViewOf(WindowID_Setting)->GetComponentInChildren<ExchangeCtrl>(Search::IncludeInactive);
        giftCode->showSelf();
        RunFrames(8);
        Picture::Take().Save(fmt::format("settings_gift_code_{}x{}", width, height));
        EXPECT_TRUE(
            LaidOut(giftCode->Node(), {.shown = {"Board/Title/Text", "Board/Close", "Board/Label",
                                                 "Board/Field", "Board/Redeem"}}))
            << height;
        // Closed before the next round, which clears the cached panels and then needs a newly made
        // view.
        App_Panel::CloseWindow(WindowID_Setting);
        RunFrames(3);
    }
}

/// The settings window on a 16:9 and a short screen, each from the boot.
class SettingsScreenTest : public SettingsWindowTest, public testing::WithParamInterface<int> {
protected:
    SettingsScreenTest() : SettingsWindowTest(Boot::Later) {
        // GoogleTest sets the parameter before it constructs the fixture, so GetParam() may be
        // used here. The size has to be set before BootClient, so that the client starts on that
        // screen.
        Screen::SetSize(720, GetParam());
        BootClient();
    }

    // Opens each row's list in each language, the next language chosen from the list each time,
    // and holds each inside the window's frame, over the rows: its choices take a tap in their
    // middle, and it leaves the row's own button free to close it.
    void WalkTheLists(PanelType window, const Ref<SceneObject>& frame, std::string_view name) {
        // Copied into a vector so that the language after the current one can be reached by index.
        std::vector<std::pair<std::string, std::string>> languages;
        for (const auto& [code, text] : LanguageManager::languagedic())
            languages.emplace_back(code, text);
        // The walk never sets the language itself, so it has to start on the first entry for the
        // names in each round to match what is on screen.
        ASSERT_EQ(LanguageManager::Instance().GetLanguageString(), languages.front().first);
        for (size_t at = 0; at < languages.size(); ++at) {
            const std::string& code = languages[at].first;
            // Wraps at the end: with three languages, index 2 leads to (2 + 1) % 3 = 0. Each
            // language is visited once, and the last choice returns to the one the walk started
            // with.
            const auto& [next, nextName] = languages[(at + 1) % languages.size()];
            EXPECT_EQ(OpenList(window, frame, "mQualityCtrl", "Quality/Button").size(), 2u);
            Picture::Take().Save(fmt::format("{}_graphics_list_{}_720x{}", name, code, GetParam()));
            // Closed again before the language row is used, because the open graphics list covers
            // that row.
            CloseList(window, "mQualityCtrl", "Quality/Button");

            const std::vector<Ref<SceneObject>> choices =
                OpenList(window, frame, "mLanguageCtrl", "Language/Button");
            // One choice per language, so none can be missing or doubled without the count showing
            // it.
            ASSERT_EQ(choices.size(), languages.size());
            Picture::Take().Save(fmt::format("{}_language_list_{}_720x{}", name, code, GetParam()));
            // The choice is pressed at a point on the screen, so if something else lay over its
            // middle the language would not change and the check below would fail.
            for (const Ref<SceneObject>& choice : choices) {
                if (choice->Require<Text>("Text")->GetText() == nextName)
                    finger.TapAt(MiddleOf(choice));
            }
            RunFrames(3);
            EXPECT_EQ(LanguageManager::Instance().GetLanguageString(), next);
            EXPECT_FALSE(Find(window, "mLanguageCtrl")->Find("Trans_Options")->ActiveSelf())
                << code;
        }
    }

private:
    // HitTest and TapAt take screen coordinates, while the bounds are in world units.
    static Vec2 MiddleOf(const Ref<SceneObject>& object) {
        return Canvas::WorldToScreen(UiRect::Of(object)->WorldBounds().Center());
    }

    // Opens a row's list, checks where it lies and returns its active choices in order. The list
    // must be closed beforehand, since the button toggles it. As the method returns a value it
    // cannot use fatal assertions, so a failure is recorded and the walk goes on.
    std::vector<Ref<SceneObject>> OpenList(PanelType window, const Ref<SceneObject>& frame,
                                           const std::string& row, const std::string& button) {
        finger.Tap(Find(window, row + "/" + button));
        RunFrames(3);
        const Ref<SceneObject> list = Find(window, row)->Find("Trans_Options");
        // Names the row and the language in each message, since the same checks run for every
        // language in turn.
        const std::string where =
            fmt::format("{} in {}", row, LanguageManager::Instance().GetLanguageString());
        EXPECT_TRUE(list->ActiveSelf()) << where;
        const Rect bounds = UiRect::Of(list)->WorldBounds();
        const Rect inside = UiRect::Of(frame)->WorldBounds();
        EXPECT_GE(bounds.y, inside.y) << where;
        EXPECT_LE(bounds.Max().y, inside.Max().y) << where;
        EXPECT_GE(bounds.x, inside.x) << where;
        EXPECT_LE(bounds.Max().x, inside.Max().x) << where;
        // CloseList taps this same button, so the list must not cover it.
        EXPECT_FALSE(bounds.Overlaps(UiRect::Of(Find(window, row + "/" + button))->WorldBounds()))
            << where;
        std::vector<Ref<SceneObject>> choices;
        for (const Ptr<SceneObject>& choice : list->Children()) {
            if (!choice->ActiveSelf()) continue;
            choices.push_back(choice);
            // The topmost object at the point may be a part of the choice, such as its text, so a
            // hit on anything beneath the choice counts. No hit at all is a failure, reported as
            // "nothing".
            const Ref<SceneObject> hit = PointerRouter::HitTest(MiddleOf(choice));
            EXPECT_TRUE(hit && (hit == choice || hit->IsUnder(choice)))
                << where << ": " << choice->Require<Text>("Text")->GetText() << " lies under "
                << (hit ? hit->Path() : "nothing");
        }
        return choices;
    }

    // Expects the list to be open: the button toggles, so a tap on a closed list would open it and
    // fail the check.
    void CloseList(PanelType window, const std::string& row, const std::string& button) {
        finger.Tap(Find(window, row + "/" + button));
        RunFrames(3);
        EXPECT_FALSE(Find(window, row)->Find("Trans_Options")->ActiveSelf()) << row;
    }
};

TEST_P(SettingsScreenTest, AnOpenListLiesOverTheRowsInsideTheWindow) {
    Open();
    WalkTheLists(WindowID_Setting, Find(WindowID_Setting, "Window/Frame"), "settings");
}

TEST_P(SettingsScreenTest, AnOpenListLiesOverTheRowsInsideTheProfilesSettingsTab) {
    EnterLobby();
    finger.Tap(Find(WindowID_Main, "mPlayerHead/btnPlayerInfo"));
    ASSERT_TRUE(AwaitWindow(WindowID_PlayerHead));
    finger.Tap(Find(WindowID_PlayerHead, "TabBar/Setting"));
    RunFrames(3);
    // The profile's frame has another path, and its bounds are the limits that the lists are held
    // to on this tab.
    WalkTheLists(WindowID_PlayerHead, ViewOf(WindowID_PlayerHead)->Require("offset/Frame"),
                 "profile_settings");
}

// In every language each choice's words keep clear of its arrow.
TEST_P(SettingsScreenTest, AChoicesWordsKeepClearOfItsArrow) {
    Open();
    // Kept as a copy, because the loop changes the manager's current language.
    const std::string started = LanguageManager::Instance().GetLanguageString();
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(code);
        // The window stays open through the loop, so after the manager changes, this notification
        // tells the open views to renew their texts.
        CUIFrame::SendNotification(NotifyStrings::MainUI::SwitchLanguage);
        RunFrames(3);
        Picture::Take().Save(fmt::format("settings_choices_{}_720x{}", code, GetParam()));
        for (const char* choice : {"mLanguageCtrl/Language", "mQualityCtrl/Quality"}) {
            const std::string path = choice;
            const std::optional<Rect> words =
                LettersOf(*Find(WindowID_Setting, path + "/Text")->GetComponent<Text>());
            // The arrow is itself a Text, so both sides are measured by their letters and not by
            // their boxes.
            const std::optional<Rect> arrow =
                LettersOf(*Find(WindowID_Setting, path + "/Button/Arrow")->GetComponent<Text>());
            // Either measurement may come back empty, and both are dereferenced next.
            ASSERT_TRUE(words && arrow) << path;
            // Asks for a gap of at least 6 units: words that end at 400 need an arrow that starts
            // at 406 or further right.
            EXPECT_LE(words->Max().x + 6, arrow->x) << path << " in " << code;
        }
    }
    // Puts back the language found at the start and tells the open window as well, so that the
    // manager and the view agree again.
    LanguageManager::Instance().ChangeLanguage(started);
    CUIFrame::SendNotification(NotifyStrings::MainUI::SwitchLanguage);
}

// Each test of this fixture runs twice, at 720x1280 and at 720x960.
INSTANTIATE_TEST_SUITE_P(CommonAndShort, SettingsScreenTest, testing::Values(1280, 960));

}  // namespace
