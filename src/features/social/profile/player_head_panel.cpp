/*
 * Drives the player's profile window, its settings tab, a rename box and the head on the battle
 * page. PlayerHead_Panel finds its parts once in OnInitialize, then at each opening hides the
 * boxes, refreshes the tabs and fills in the texts from the player, battle, achievement and role
 * data. Language changes run through its SwitchLanguage, which passes them on to the gift-code box
 * and the settings tab and then refills the profile. PlayerHeadCtrl stands apart from the window:
 * it shows the same portrait and frame, and shortens the name to fit its label.
 */
#include "features/social/profile/player_head_panel.h"

#include "base/format.h"
#include "base/text.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/stage_tables.h"
#include "core/env/channel.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "features/social/achievement_module.h"
#include "features/social/profile/exchange_ctrl.h"
#include "features/social/profile/player_head_module.h"
#include "features/social/settings/setup_rows.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "login/ui/real_name_panels.h"
#include "login/ui/zorvan_panel.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/tabs/tab_scale.h"

REGISTER_PLAIN_CONTROL(PlayerHead_Control);
REGISTER_COMPONENT(PlayerHead_Panel);
REGISTER_COMPONENT(PlayerSettingCtrl);
REGISTER_COMPONENT(ChangeNameCtrl);
REGISTER_COMPONENT(PlayerHeadCtrl);

namespace {

constexpr int kBindPhone = 1000025;
constexpr int kContactService = 1000017;
constexpr int kBound = 1700152;
constexpr int kGuestCannotVerify = 1700151;
constexpr char kVerifiedCaption[] = "实名认证";
constexpr int kRenameTitle = 1950009;
constexpr int kOkText = 1700006;
constexpr int kRenameField = 1950010;
constexpr int kRenameTips = 1950011;
constexpr int kNone = 1950012;  // no guild, no chapter cleared

/// The labels of the profile's lines, by their common text, and the profile's tab labels.
struct Label {
    // Path from the window's root node to the object that carries the Text.
    const char* path;
    int text;
};
// Each tab is listed twice because its Off and On looks carry separate texts, and both must follow
// the language.
constexpr Label kLabels[] = {
    {"TabBar/PlayerInfo/Off/Text", 1950001},
    {"TabBar/PlayerInfo/On/Text", 1950001},
    {"TabBar/Setting/Off/Text", 1000001},
    {"TabBar/Setting/On/Text", 1000001},
    {"Page_PlayerInfo/HeadInfo/Label_PlayerID", 1950002},
    {"Page_PlayerInfo/Lines/NormalLevel/Label", 1950003},
    {"Page_PlayerInfo/Lines/EndLessLevel/Label", 1950004},
    {"Page_PlayerInfo/Lines/PlayerLaborUnion/Label", 1950005},
    {"Page_PlayerInfo/Lines/AchievementLevel/Label", 1950006},
    {"Page_PlayerInfo/Lines/HeroNumber/Label", 1950007},
    {"Page_PlayerInfo/Lines/SkinNumber/Label", 1950008},
    {"Page_PlayerInfo/Buttons/btn_Exchange/fg/Text", 1700252},
};

/// The caption on a button's child "Text".
void SetCaption(const Ref<CButtonQel>& button, int textId) {
    // A missing button or caption is passed over, so callers may pass a button that was never
    // found.
    if (!button) return;
    Ref<SceneObject> text = button->Node()->Find("Text");
    if (!text) text = button->Node()->Find("fg/Text");  // on a button of the kit
    if (text) text->GetComponent<Text>()->SetText(CommonText(textId));
}

/// The furthest chapter reached once its last room is, else the one before it; 0 for none.
int FurthestChapterCleared() {
    // For example, with chapter 3 reached and 10 rooms in it, a highest level of 10 gives 3 and a
    // level of 9 gives 2. An unfinished chapter 1 gives 0. A chapter with no rooms in the table
    // counts as not cleared, since otherwise any level would pass the comparison.
    const int reached = CBattleGame::Stage_GetStage();
    const int rooms = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageMaxLevel(reached);
    return rooms > 0 && CGameBattleMgr::GetCurrentMaxLevel() >= rooms ? reached : reached - 1;
}

Ptr<Sprite> HeadSprite(const char* kind, int id) {
    // Ids below 1 fall back to picture 1, so the -1 returned before the account has come loads
    // "head_1" or "frame_1".
    return assets::Load<Sprite>(Format("uipanel/PlayerHead/{0}_{1}", kind, std::max(id, 1)));
}

}  // namespace

// ---- Rename box -----------------------------------------------------------------------------

void ChangeNameCtrl::Describe(Fields& fields) {
    fields("_btnClose", _btnClose)("_btnChange", _btnChange)("_txtTitle", _txtTitle);
    fields("_txtCostNum", _txtCostNum)("_txtTips", _txtTips)("_txtEnterNewName", _txtEnterNewName);
    fields("_inputName", _inputName);
}

void ChangeNameCtrl::OnCreated() {
    if (_btnClose) _btnClose->onClick = {this, [this] { Node()->SetActive(false); }};
    // No name can be changed yet: the button looks it, and a tap says so.
    if (_btnChange) {
        _btnChange->SetGray(false);
        _btnChange->onClick = {this,
                               [] { FloatTipsManager::Instance().Show(CommonText(kRenameTips)); }};
    }
}

void ChangeNameCtrl::showSelf() {
    // The texts are renewed at each showing because the window's own SwitchLanguage does not reach
    // this box.
    Node()->SetActive(true);
    SwitchLanguage();
}

void ChangeNameCtrl::SwitchLanguage() {
    if (_txtTitle) _txtTitle->SetText(CommonText(kRenameTitle));
    if (_txtEnterNewName) _txtEnterNewName->SetText(CommonText(kRenameField));
    if (_txtTips) _txtTips->SetText(CommonText(kRenameTips));
    SetCaption(_btnChange, kOkText);
}

// ---- Settings tab ---------------------------------------------------------------------------

void PlayerSettingCtrl::Describe(Fields& fields) {
    fields("mMusicCtrl", mMusicCtrl)("mSoundCtrl", mSoundCtrl)("mLanguageCtrl", mLanguageCtrl);
    fields("mQualityCtrl", mQualityCtrl)("down_Default", down_Default);
    fields("down_Offcial", down_Offcial)("down_Zorvan", down_Zorvan);
}

void PlayerSettingCtrl::OnInit() {
    // Each channel has its own bar of account buttons; a channel that is neither Global nor China
    // gets the default one.
    const Channel channel = ChannelState::Instance().s_channel;
    const Ref<SceneObject> bar = channel == Channel::Global  ? down_Zorvan
                                 : channel == Channel::China ? down_Offcial
                                                             : down_Default;
    // Only the chosen bar stays visible, and the buttons looked up below are taken from it alone.
    for (const Ref<SceneObject>& each : {down_Default, down_Offcial, down_Zorvan})
        each->SetActive(each == bar);
    btn_BindPhoneOption = bar->Require<CButtonQel>("Btn_BindPhone");
    btn_ContactService = bar->Require<CButtonQel>("Btn_ContactService");
    // A bar may lack this button, hence Find in place of Require. btn_VerifyName then stays null,
    // and the code that uses it checks for that.
    if (const Ref<SceneObject> verify = bar->Find("Btn_Certification"))
        btn_VerifyName = verify->GetComponent<CButtonQel>();
    if (channel == Channel::Global) {
        SetCaption(btn_BindPhoneOption, kBindPhone);
        SetCaption(btn_ContactService, kContactService);
        // On this channel binding is offered to guests only. The choice is made once, here, and
        // later language changes do not revisit it.
        btn_BindPhoneOption->Node()->SetActive(Login_Module::GetModule().GetModuleData().IsGuest());
    }
    btn_BindPhoneOption->onClick = {this, [] {
                                        // The channel decides which window binds the account: the
                                        // phone window everywhere but on Global, where the Zorvan
                                        // window does it.
                                        if (ChannelState::Instance().s_channel != Channel::Global) {
                                            App_Panel::ShowWindow(WindowID_BindPhone);
                                            return;
                                        }
                                        // Set before the window is shown, so that the purpose is
                                        // already in place when it opens.
                                        Zorvan_Panel::s_opener() = Zorvan_Panel::Opener::eBind;
                                        App_Panel::ShowWindow(WindowID_Zorvan);
                                    }};
    // There is no support desk behind it, and the settings window hides it too.
    btn_ContactService->Node()->SetActive(false);
    if (SDKManager::Instance().IsOfficial() && btn_VerifyName) {
        btn_VerifyName->onClick = {
            this, [this] {
                // A guest gets a tip in place of the form.
                if (Login_Module::GetModule().GetModuleData().IsGuest())
                    FloatTipsManager::Instance().Show(CommonText(kGuestCannotVerify));
                else
                    OpenVerifyForm();
                // Both refreshes run right after the tap, without waiting for the form, and so use
                // the login data as it stands now. If RealNamed is already set, UpdateVerifyButton
                // closes the form just opened and disables the button.
                UpdateBindPhoneState();
                UpdateVerifyButton();
            }};
    }
}

void PlayerSettingCtrl::OpenVerifyForm() {
    // Opened by the player rather than by a play-time notice, so the form may be closed.
    RealName_VerifyPanel::sIsConstraint() = false;
    App_Panel::ShowWindow(WindowID_RealNameVerifyPanel);
}

void PlayerSettingCtrl::OnOpen() {
    // Runs whenever the settings tab is selected, so the captions and the account buttons catch up
    // with the language and login data of that moment.
    SwitchLanguage();
}

void PlayerSettingCtrl::SwitchLanguage() {
    // The four rows are used unchecked, so the layout must supply all of them.
    mMusicCtrl->UpdateLanguage();
    mSoundCtrl->UpdateLanguage();
    mLanguageCtrl->UpdateLanguage();
    mQualityCtrl->UpdateLanguage();
    SetCaption(btn_BindPhoneOption, kBindPhone);
    SetCaption(btn_ContactService, kContactService);
    // Must follow the captions above: SetCaption has just put the plain bind text back, and
    // UpdateBindPhoneState replaces it with the bound one where the account is no guest.
    if (SDKManager::Instance().IsOfficial()) {
        UpdateBindPhoneState();
        UpdateVerifyButton();
    }
}

void PlayerSettingCtrl::UpdateBindPhoneState() {
    // Any account that is not a guest counts as bound. For a guest the button keeps its plain
    // caption and stays as it was.
    if (Login_Module::GetModule().GetModuleData().IsGuest() || !btn_BindPhoneOption) return;
    SetCaption(btn_BindPhoneOption, kBound);
    btn_BindPhoneOption->SetEnabled(false);
}

void PlayerSettingCtrl::UpdateVerifyButton() {
    if (!Login_Module::GetModule().GetModuleData().RealNamed || !btn_VerifyName) return;
    // The form has served its purpose once the name is verified, so it is closed here. This also
    // runs on language changes and when the tab opens, not just after a tap.
    App_Panel::CloseWindow(WindowID_RealNameVerifyPanel);
    // This caption is a fixed string and not a table text, so it reads the same in every language.
    if (const Ref<SceneObject> caption = btn_VerifyName->Node()->Find("fg/Image_Icon/Text_Value"))
        caption->GetComponent<Text>()->SetText(kVerifiedCaption);
    btn_VerifyName->SetEnabled(false);
}

// ---- The window -----------------------------------------------------------------------------

void PlayerHead_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("_nameCtrl", _nameCtrl)("_exchangeCtrl", _exchangeCtrl);
}

void PlayerHead_Panel::OnInitialize() {
    if (const Ref<SceneObject> bg = Node()->Find("BG")) {
        // The background is optional, and so is its button; where both exist, a tap on it closes
        // the window just as the close button does.
        if (const Ref<Button> button = bg->GetComponent<Button>())
            button->onClick += {this, [] { App_Panel::CloseWindow(WindowID_PlayerHead); }};
    }
    if (const Ref<SceneObject> close = Node()->Find("Close"))
        close->GetComponent<CButtonQel>()->onClick = {
            this, [] { App_Panel::CloseWindow(WindowID_PlayerHead); }};
    _tabbar = Node()->Require<TabTool>("TabBar");
    // OnTabChanged uses both pages unchecked, so they must be found before the first tab change
    // arrives.
    _tabbar->SetTabChangedCallback({this, &PlayerHead_Panel::OnTabChanged});
    Page_PlayerInfo = Node()->Require("Page_PlayerInfo");
    Page_Setting = Node()->Require<PlayerSettingCtrl>("Page_Setting");
    // Called by hand and before any opening, because it finds the buttons that the tab's
    // SwitchLanguage captions and updates.
    Page_Setting->OnInit();
    // The paths below are relative to the profile page, unlike those in kLabels, which start at
    // the window's root.
    const Ref<SceneObject> info = Page_PlayerInfo;
    _imgHead = info->Require<Image>("HeadInfo/Image_HeadBg/Image_Head");
    _imgFrame = info->Require<Image>("HeadInfo/Image_HeadBg");
    info->Require<CButtonQel>("HeadInfo/Image_HeadBg");  // no portrait change is offered
    _txtName = info->Require<Text>("HeadInfo/Text_Name");
    _txtPlayerID = info->Require<Text>("HeadInfo/Text_PlayerID");
    _txtFightNum = info->Require<Text>("HeadInfo/Text_FightNum");
    const Ref<CButtonQel> changeName = info->Require<CButtonQel>("HeadInfo/Button_ChangeName");
    _txtNormalLevel = info->Require<Text>("Lines/NormalLevel/Text_NormalLevel");
    _txtEndLessLevel = info->Require<Text>("Lines/EndLessLevel/Text_EndLessLevel");
    _txtPlayerLaborUnion = info->Require<Text>("Lines/PlayerLaborUnion/Text_PlayerLaborUnion");
    _txtAchievementLevel = info->Require<Text>("Lines/AchievementLevel/Text_AchievementLevel");
    _txtHeroNum = info->Require<Text>("Lines/HeroNumber/Text_HeroNumber");
    _txtSkinNumber = info->Require<Text>("Lines/SkinNumber/Text_SkinNumber");
    const Ref<CButtonQel> exchange = info->Require<CButtonQel>("Buttons/btn_Exchange");
    // No name can be changed in this edition: the button is greyed, and a tap says why.
    changeName->SetGray(false);
    changeName->onClick = {this,
                           [] { FloatTipsManager::Instance().Show(CommonText(kRenameTips)); }};
    exchange->onClick = {this, [this] { _exchangeCtrl->showSelf(); }};
}

void PlayerHead_Panel::OnOpen() {
    // Both boxes start hidden at each opening, whatever state the last one left them in.
    _nameCtrl->Node()->SetActive(false);
    _exchangeCtrl->Node()->SetActive(false);
    _tabbar->RefreshUI(0);
    FillPlayerInfo();
    SwitchLanguage();
}

void PlayerHead_Panel::OnTabChanged(const std::string& name, bool selected) {
    // The callback also reports the tab that loses the selection. That call is ignored, since the
    // one for the newly selected tab sets both pages.
    if (!selected) return;
    Page_PlayerInfo->SetActive(name == "PlayerInfo");
    Page_Setting->Node()->SetActive(name == "Setting");
    // The name must match the tab's own name exactly. Only the settings need work on selection;
    // the profile is filled by OnOpen and SwitchLanguage.
    if (name == "Setting") Page_Setting->OnOpen();
}

void PlayerHead_Panel::FillPlayerInfo() {
    Player_Module& player = Player_Module::GetModule();
    // The account may still be absent. The number is then left blank, and the portrait and frame
    // fall back to picture 1.
    const auto& account = player.GetModuleData().AccountInfo;
    _imgHead->SetSprite(HeadSprite("head", PlayerHead_Module::getCurrentPlayerFaceID()));
    _imgFrame->SetSprite(HeadSprite("frame", PlayerHead_Module::getCurrentPlayerFrameID()));
    _txtName->SetText(player.PlayerName());
    // The number is padded to at least four digits: 42 reads "0042", while 123456 is shown whole.
    _txtPlayerID->SetText(account ? Format("{0:D4}", account->uUin) : std::string());
    _txtFightNum->SetText(Format(CommonText(600066), CBattleGame::SelfFighting()));
    // A result of 0 means no chapter is finished, and the line then shows the "none" text in place
    // of a chapter name.
    const int cleared = FurthestChapterCleared();
    _txtNormalLevel->SetText(
        cleared > 0 ? CDTMgr::Instance().DT_Stage_Level_StageChapter.GetChapterFullName(cleared)
                    : CommonText(kNone));
    _txtEndLessLevel->SetText("-");
    _txtPlayerLaborUnion->SetText(CommonText(kNone));
    // The title is counted from the entry's experience the first time it is read, as the
    // achievements' window counts it, so that it reads the same before a restart and after.
    Achievement_Module& achievements = Achievement_Module::GetModule();
    // Level 0 is taken as not counted yet, so the experience is counted again at each filling for
    // as long as the level stays 0. Without an account record there is no experience to count, and
    // the level is shown as it is.
    if (achievements.GetModuleData().CurrentAchievementLevel == 0 && account && account->stBasic)
        achievements.OnAchievementExpChanged(static_cast<int>(account->stBasic->iAchiExp));
    _txtAchievementLevel->SetText(
        std::to_string(achievements.GetModuleData().CurrentAchievementLevel));
    const auto& roles = Role_Module::GetModule().GetModuleData();
    int owned = 0;
    // The map can hold locked heroes as well, so its size would be too high: five entries with two
    // unlocked must show 2.
    for (const auto& [id, role] : roles.roles) owned += role.IsUnlock() ? 1 : 0;
    _txtHeroNum->SetText(std::to_string(owned));
    // A skin list that has not been set counts as 0.
    _txtSkinNumber->SetText(
        std::to_string(roles.allSkinList ? roles.allSkinList->size() : size_t{0}));
}

void PlayerHead_Panel::SwitchLanguage() {
    _exchangeCtrl->SwitchLanguage();
    // The settings tab is where the language is chosen: its rows take the new one at once.
    Page_Setting->SwitchLanguage();
    for (const Label& label : kLabels)
        view_parts::SetText(view_parts::PartOf<Text>(Node(), label.path), CommonText(label.text));
    // The profile's values need refilling too, since the power line, the chapter name and the
    // "none" texts are themselves taken from the language tables.
    FillPlayerInfo();
}

// ---- The head on the battle page ------------------------------------------------------------

namespace {

/// The name as its label under the head can show it: whole where it fits at the label's least
/// size, on the label's lines when it wraps between words, or else cut to the letters that fit
/// one line with "…" after them.
std::string FittedName(const Text& label, const std::string& name) {
    // Works on a copy of the label's style, so measuring leaves the label itself untouched.
    TextStyle least = label.Style();
    // With best fit on, the label may shrink its letters, so the name is measured at the smallest
    // size it may use. Taking the lesser of the two guards against a minimum above the normal
    // size: 24 with a minimum of 14 gives 14, and 24 with a minimum of 30 stays 24.
    if (least.bestFit) least.size = std::min(least.minSize, least.size);
    const Rect box = label.Area().LocalRect();
    // A label without a width yet offers nothing to measure against, so the name is returned whole
    // and not cut down to nothing.
    if (box.width <= 0) return name;
    if (least.wrap) {
        // Best fit is turned off for this trial so that the lines are arranged at exactly the
        // least size. A name that overflows even so goes on to be measured as a single line.
        TextStyle fixed = least;
        fixed.bestFit = false;
        if (!typeset::Arrange(name, fixed, box).overflows) return name;
    }
    // Wrapping has to be off from here on, since the widths compared below are those of one
    // unbroken line.
    least.wrap = false;
    const float room = box.width;
    if (typeset::PreferredWidth(name, least) <= room) return name;
    // Cutting happens on whole code points, because a cut in the UTF-8 bytes could split a letter
    // such as a Chinese character in the middle.
    const std::u32string letters = text::Decode(name);
    // Trailing spaces are trimmed so that no gap is left before the "…". The mark is part of the
    // measured text, so its width is counted.
    const auto cut = [&](size_t count) {
        return text::TrimEnd(text::Encode(std::u32string_view(letters).substr(0, count))) +
               "\u2026";
    };
    // Binary search for the longest cut that fits. fits is a count taken to fit and tooLong one
    // taken not to; the full length starts as too long because the whole name has just failed.
    // With 10 letters of which 6 fit, the middles are 5 (fits), 7 (too long) and 6 (fits), and the
    // search stops at 6 and 7.
    size_t fits = 0;
    size_t tooLong = letters.size();
    while (tooLong - fits > 1) {
        const size_t middle = (fits + tooLong) / 2;
        (typeset::PreferredWidth(cut(middle), least) <= room ? fits : tooLong) = middle;
    }
    // When not even one letter fits beside the mark, fits is still 0 and the result is the "…"
    // alone.
    return cut(fits);
}

}  // namespace

void PlayerHeadCtrl::Describe(Fields& fields) {
    fields("imgHeadBg", imgHeadBg)("imgHead", imgHead)("textPlayerName", textPlayerName);
    fields("textFightNum", textFightNum)("imgBattlePass", imgBattlePass);
    fields("btnPlayerInfo", btnPlayerInfo)("btnBattlePass", btnBattlePass);
}

void PlayerHeadCtrl::OnCreated() {
    if (btnPlayerInfo)
        btnPlayerInfo->onClick = {this, [] { App_Panel::ShowWindow(WindowID_PlayerHead); }};
    // The head is filled once and then starts hidden; updateSelf changes its contents but never
    // shows it.
    updateSelf();
    Node()->SetActive(false);
}

void PlayerHeadCtrl::updateSelf() {
    Player_Module& player = Player_Module::GetModule();
    // Before the account has come the head keeps what it shows, so updateSelf has to be called
    // again once the data is there.
    if (!player.GetModuleData().AccountInfo) return;
    // The name is fitted afresh from the full one at each call, never from the text already cut,
    // so a change of name or label width is taken up correctly.
    if (textPlayerName) textPlayerName->SetText(FittedName(*textPlayerName, player.PlayerName()));
    if (textFightNum) textFightNum->SetText(std::to_string(CBattleGame::SelfFighting()));
    if (imgHead)
        imgHead->SetSprite(HeadSprite("head", PlayerHead_Module::getCurrentPlayerFaceID()));
    if (imgHeadBg)
        imgHeadBg->SetSprite(HeadSprite("frame", PlayerHead_Module::getCurrentPlayerFrameID()));
}
