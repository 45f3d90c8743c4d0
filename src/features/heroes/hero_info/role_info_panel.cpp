/*
 * Runs the hero window: it shows one hero with a skin, the hero's power and the buttons to select,
 * unlock, buy or level up, and swaps between the training page and the skin page. Openers store
 * the hero and skin through InitSelfBeforeOpen, and OnOpen then paints from that shared state. The
 * state holds ids, not pointers, and ShowRole finds the record at each use. Later changes arrive
 * as notifications in OnControlNotify, which refreshes just the parts concerned. Browsing a skin
 * changes only what the window shows; the server is asked when a button is pressed.
 */
#include "features/heroes/hero_info/role_info_panel.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/hero_tables.h"
#include "config/language/language_manager.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/char_ui_hero_ctrl.h"
#include "features/heroes/fight_details/hero_fight_details_panel.h"
#include "features/heroes/hero_info/hero_awake_ctrl.h"
#include "features/heroes/hero_info/hero_skin_ctrl.h"
#include "features/heroes/hero_intro/hero_intro_panel.h"
#include "features/heroes/role_condi.h"
#include "features/main/player_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "login/login_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/effects/text_effects.h"

// The names listed here are the ones OnControlNotify branches on, so a new branch there needs its
// name added here too.
REGISTER_PLAIN_CONTROL(
    RoleInfo_Control, NotifyStrings::Mode_Role::ChangedRole, NotifyStrings::Mode_Role::RoleNotify,
    NotifyStrings::Mode_Role::UnLockRevuzStep2, NotifyStrings::Mode_Role::UnLockRevuzStep3,
    NotifyStrings::Mode_Role::UpdateData, NotifyStrings::Mode_Role::RoleBreak,
    NotifyStrings::Mode_Role::RoleUpgrade, NotifyStrings::Mode_Role::UpdateSkinData,
    NotifyStrings::Mode_Role::UpdateBtnSelectHero, NotifyStrings::Mode_BagItem::UpdateData,
    NotifyStrings::Mode_Role::UpdateStrengthHeroStep3, NotifyStrings::Mode_Role::BrowseSkin);
REGISTER_COMPONENT(RoleInfo_Panel);
REGISTER_COMPONENT(RoleRotation);

using namespace view_parts;

namespace {

constexpr int kUpgradeSound = 3100062, kBreakSound = 3100063;
constexpr int kInUse = 700004, kSelect = 700005, kAlreadyInUse = 700006;
constexpr int kBuy = 400013, kHeroNeeded = 1702005, kRecruitForSkin = 1702007;
constexpr int kGetFrom = 1700260, kSkinsTitle = 1700261, kSkinLvUp = 800012;
constexpr int kSkinSaleType = GameClient::EN_SALE_TYPE_SKIN;
constexpr int kEventWay = 2;  // a skin's way "2|where": it comes from an event, not the shop
constexpr int kUnLockRevuz = 3, kRoleInfoGuide = 2;
constexpr float kSelectBubbleInset = 8;  // the select bubble's body, shorter than the button
const Color kOwnedColour{1, 0.8156863f, 0.30980393f, 1};
const Color kNotOwnedColour{0.5f, 0.5f, 0.5f, 1};

// Replaces the handler the button had. A missing node, or one without a CButtonQel, is passed
// over, so optional buttons need no check by the caller.
void OnTap(const Ref<SceneObject>& button, Delegate<> action) {
    if (const Ref<CButtonQel> press = button ? button->GetComponent<CButtonQel>() : nullptr)
        press->onClick = std::move(action);
}

// Gives 0 when there is no hero or no config row; 0 is also the shared state's mark for no hero.
int HeroId(const Role_Module::Role* role) {
    return role && role->Bean() ? role->Bean()->iID : 0;
}

std::string HeroName(int heroId) {
    const auto row = CDTMgr::Instance().DT_Character_Char.GetItemByID(heroId);
    return row ? row->sName : std::string();
}

std::string SkinName(int skinId) {
    const auto row = CDTMgr::Instance().DT_Character_Skin.GetItemByID(skinId);
    return row ? row->sName : std::string();
}

/// The skin's name and that of the hero whose skin it is.
std::string SkinTitle(int skinId) {
    const auto row = CDTMgr::Instance().DT_Character_Skin.GetItemByID(skinId);
    return language::SkinName(row ? row->sName : "", row ? HeroName(row->iHeroId) : "");
}

int WornSkin(const Role_Module::Role* role) {
    return role && role->Data() ? role->Data()->iSkinId : 0;
}

/// The second part of a skin's way "2|where", when it has that form.
std::optional<std::string> EventWay(const cfg::TCharacter_Skin& skin) {
    const std::vector<std::string> parts = CDTMgr::SpliteStrToString(skin.sGainWay, '|');
    // A first part that is not a number compares unequal and counts as no event. "2|Festival"
    // gives "Festival"; "1|Festival" gives nothing.
    if (parts.size() == 2 && parse::TryInt(parts[0]) == kEventWay) return parts[1];
    return std::nullopt;
}

/// Whether the hero is the one in use and wears that skin.
bool WearsAsCurrent(const Role_Module::Role* role, int skinId) {
    // Compares the record pointers themselves, so the hero must be the very record that CurRole
    // returns, and a null hero never matches.
    const Role_Module::Role* current = Role_Module::CurRole();
    return role && current == role && WornSkin(role) == skinId;
}

// Levels 1 to 10 take the first glow, 11 to 60 the second and 61 upwards the third. Level 0 or
// less names no child, so ShowOnly leaves the glow off.
std::string GlowOf(int level) {
    if (level <= 0) return {};
    if (level <= 10) return "DiZuo_Glow_1";
    if (level <= 60) return "DiZuo_Glow_2";
    return "DiZuo_Glow_3";
}

/// The child of that name on, every other off. All go off first, so that an effect already on
/// plays again.
void ShowOnly(const Ref<SceneObject>& parent, const std::string& name) {
    if (!parent) return;
    for (const Ptr<SceneObject>& child : parent->Children()) child->SetActive(false);
    for (const Ptr<SceneObject>& child : parent->Children()) {
        if (child->Name() == name) child->SetActive(true);
    }
}

// A locked hero counts as level 0, which gives it no glow. The unlock check also comes before the
// read of Data().
int StarLevel(const Role_Module::Role* role) {
    return role && role->IsUnlock() ? role->Data()->iStarLvl : 0;
}

}  // namespace

// ---- The stage's drag ----

void RoleRotation::OnDrag(const PointerEvent& event) {
    if (DragCallback) DragCallback(event);
}

// ---- What the openers set ----

RoleInfo_Panel::Shared& RoleInfo_Panel::State() {
    // One state for all uses of the window, reachable without an instance, so an opener can fill
    // it before the window exists.
    return PerBoot<Shared>();
}

// Has to be called before the window opens, since OnOpen paints from these values at once. A
// showSkinID of 0 asks for no particular skin, and UpdateUI then picks one.
void RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::Role* showRole, bool showSkinOnOpen,
                                        int showSkinID) {
    Shared& state = State();
    state.showRoleId = HeroId(showRole);
    state.showSkinOnOpen = showSkinOnOpen;
    state.showSkinIDOnOpen = showSkinID;
}

// The lookup is repeated on each call, so callers should not keep the pointer past a reload of the
// heroes. They must also expect null, which is the answer when no hero is set.
Role_Module::Role* RoleInfo_Panel::ShowRole() {
    const int id = State().showRoleId;
    return id == 0 ? nullptr : Role_Module::GetModule().GetModuleData().roles.Find(id);
}

// More than a setter: for an unlocked hero it also sends UpdateBtnSelectHero, which this window
// answers by repainting the select button. The value is stored before sending, because that
// repaint reads it.
void RoleInfo_Panel::SetShowSkinID(int value) {
    State().showSkinId = value;
    const Role_Module::Role* role = ShowRole();
    if (role && role->IsUnlock()) {
        CUIFrame::SendNotification(NotifyStrings::Mode_Role::UpdateBtnSelectHero,
                                   value != role->Data()->iSkinId);
    }
}

// ---- The window ----

void RoleInfo_Panel::OnInitialize() {
    const Ref<SceneObject> root = Node();
    const Ref<SceneObject> content = root->Require("Window/Content");
    OnTap(root->Find("Button_Close"),
          {this, [] {
               App_Panel::CloseWindow(WindowID_RoleInfo);
               FuncGuideTipItemManager::Instance().RefreshFuncGuideIipShow(kRoleInfoGuide);
           }});
    _txtName = PartOf<Text>(content, "Name/Text");
    _positioning = PartOf<Image>(content, "Name/Icon");
    _heroCtrl = content->Require<CharUIHeroCtrl>("hero");
    _awakeCtrl = root->Require<HeroAwakeCtrl>("Page_HeroAwake");
    _awakeCtrl->OnInit();
    _skinCtrl = root->Require<HeroSkinCtrl>("Page_HeroSkin");
    // These two calls are what HeroSkinCtrl::OnInit does; they must come before the page's first
    // UpdateUI.
    _skinCtrl->LoadResources();
    _skinCtrl->InitializeUI();
    _BuyPrice = content->Find("BuyPrice");
    _haveProperty = content->Find("HaveProperty");

    _btnSelect = content->Find("BtnSelect");
    _txtBtnSelect = PartOf<Text>(_btnSelect, "Text");
    _imgBtnSelect = _btnSelect ? _btnSelect->GetComponent<Image>() : Ref<Image>{};
    OnTap(_btnSelect, {this, &RoleInfo_Panel::OnBtnSelect});
    _btnUnlock = content->Find("BtnUnlock");
    _btnUnlockButton = _btnUnlock ? _btnUnlock->GetComponent<CButtonQel>() : Ref<CButtonQel>{};
    _txtUnlockCondi = PartOf<Text>(content, "BtnUnlock/Condi");
    _btnGetSkin = content->Find("BtnGetSkin");
    _txtBtnGetSkin = PartOf<Text>(_btnGetSkin, "Text");
    OnTap(_btnGetSkin, {this, &RoleInfo_Panel::OnBtnGetSkinClicked});
    _btnSkinLvUp = content->Find("BtnSkinLvUp");
    textSkinLvUp = PartOf<Text>(_btnSkinLvUp, "Text");
    OnTap(_btnSkinLvUp, {this, &RoleInfo_Panel::OnBtnSkinLvUp});
    OnTap(content->Find("BtnLeft"), {this, [this] { Step(true); }});
    _btnRight = content->Find("BtnRight");
    OnTap(_btnRight, {this, [this] { Step(false); }});
    if (const Ref<RoleRotation> rotation = PartOf<RoleRotation>(content, "RoleRotation")) {
        rotation->DragCallback = {this, [this](const PointerEvent& event) {
                                      // The sign is turned round: a drag of 10 to the right
                                      // rotates the model by -10 times speedRotation.
                                      if (_heroCtrl)
                                          _heroCtrl->RotateModel(-event.delta.x * speedRotation);
                                  }};
    }
    OnTap(content->Find("Name/Btn_Intro"), {this, [] {
                                                // The hero is handed over through a static of the
                                                // other panel, so it must be set before that window
                                                // is shown. The fight details below work the same
                                                // way.
                                                HeroIntro_Panel::ShowRole = ShowRole();
                                                App_Panel::ShowWindow(WindowID_HeroIntro);
                                            }});
    FightNum = content->Find("FightNum");
    _txtFightNum = PartOf<Text>(content, "FightNum/Btn_Fight/FightingText");
    OnTap(content->Find("FightNum/Btn_Fight"),
          {this, [] {
               HeroFightDetails_Panel::ShowRole = ShowRole();
               App_Panel::ShowWindow(WindowID_HeroFightDetails);
           }});
    _UpgradeEffect = content->Find("hero/Effect");
    _ResidentEffect = content->Find("hero/ResidentEffect");
}

// Starts a showing without leftovers: the upgrade effect goes off and the remembered power is
// dropped before anything is painted.
void RoleInfo_Panel::OnOpen() {
    showUpgradeEffect({});
    // -1 stands for no earlier power. Without it, UpdateUI would compare this hero with the one
    // shown last and could announce a rise that never took place.
    mOldFight = -1;
    UpdateUI();
    // Each of these heroes has its own guide bubble: 1001 on the button that leads to the next
    // hero, 1002 on the select button.
    switch (HeroId(ShowRole())) {
        case 1001: RefreshUnLockRevuzStep2(); break;
        case 1002: RefreshUnLockRevuzStep3(); break;
        default: break;
    }
    RefreshStrengthHeroStep3Guide();
    // Comes after UpdateUI, because turning the skin page on clears the skin the opener asked for,
    // and UpdateUI still has to read it.
    SetSkinPageIsOn(ShowSkinOnOpen());
}

void RoleInfo_Panel::SwitchLanguage() {
    SetText(PartOf<Text>(_haveProperty, "TextTitle"), CommonText(kSkinsTitle));
    if (_awakeCtrl) _awakeCtrl->SwitchLanguage();
    SetText(textSkinLvUp, CommonText(kSkinLvUp));
}

// Sends each notification to the narrowest refresh that covers it. RoleNotify alone repaints the
// whole window.
void RoleInfo_Panel::OnControlNotify(const Notification& notification) {
    using namespace NotifyStrings;
    const std::string& name = notification.Name;
    if (name == Mode_Role::ChangedRole) {
        App_Panel::CloseWindow(WindowID_RoleInfo);
        App_Panel::CloseWindow(WindowID_RoleModule);
    } else if (name == Mode_Role::RoleNotify) {
        UpdateUI();
    } else if (name == Mode_Role::UpdateData || name == Mode_BagItem::UpdateData) {
        if (_awakeCtrl) _awakeCtrl->UpdateData();
    } else if (name == Mode_Role::RoleUpgrade || name == Mode_Role::RoleBreak) {
        const int* level = notification.Body.If<int>();
        // The effects depend on the new level, so a notification whose body is not an int is
        // dropped.
        if (!level) return;
        const bool upgrade = name == Mode_Role::RoleUpgrade;
        // Up to 10 is tier 1; tier 2 ends at 60 for an upgrade but at 50 for a break. Level 55
        // thus plays HeroQiangHua_02 after an upgrade and HeroTuPo_03 after a break.
        const int tier = *level <= 10 ? 1 : *level <= (upgrade ? 60 : 50) ? 2 : 3;
        showUpgradeEffect((upgrade ? "HeroQiangHua_0" : "HeroTuPo_0") + std::to_string(tier));
        // The glow goes by GlowOf, whose middle range ends at 60 for both events, so it can differ
        // from the tier of a break: at 55 the break effect is the third and the glow the second.
        showResidentEffect(*level);
        SoundManager::Instance().PlayUI(upgrade ? kUpgradeSound : kBreakSound);
    } else if (name == Mode_Role::UpdateSkinData) {
        // Browsing the shown skin again refreshes its buttons, name and property box after the
        // data has changed. The list and the power are then brought up to date separately.
        OnSkinItemClicked(ShowSkinID());
        if (_skinCtrl) _skinCtrl->UpdateData();
        updateFightNumber();
        UpdateBtnSkinLvUp();
    } else if (name == Mode_Role::UpdateBtnSelectHero) {
        UpdateBtnSelectHero();
    } else if (name == Mode_Role::BrowseSkin) {
        if (const int* skin = notification.Body.If<int>()) OnSkinItemClicked(*skin);
    } else if (name == Mode_Role::UnLockRevuzStep2) {
        RefreshUnLockRevuzStep2();
    } else if (name == Mode_Role::UnLockRevuzStep3) {
        RefreshUnLockRevuzStep3();
    } else if (name == Mode_Role::UpdateStrengthHeroStep3) {
        RefreshStrengthHeroStep3Guide();
    }
}

// Repaints all but the two pages. The shown skin is settled first, since the name, the property
// box and the buttons depend on it.
void RoleInfo_Panel::UpdateUI() {
    Role_Module::Role* role = ShowRole();
    if (!role) return;
    const int heroId = HeroId(role);
    Shared& state = State();
    // The opener's skin goes first, then the one an unlocked hero wears, then the default one for
    // a locked hero. The opener's choice holds until SetSkinPageIsOn(true) clears it.
    if (state.showSkinIDOnOpen != 0)
        state.showSkinId = state.showSkinIDOnOpen;
    else if (role->IsUnlock())
        state.showSkinId = role->Data()->iSkinId;
    else
        state.showSkinId = CDTMgr::Instance().DT_Hero_Info.GetDefaultSkinId(heroId);

    SetActive(_BuyPrice, false);
    SetActive(_haveProperty, false);
    if (_positioning) _positioning->SetSprite(Role_Module::GetPositioning(heroId));
    if (ShowSkinOnOpen())
        SetText(_txtName, SkinTitle(state.showSkinId));
    else
        SetText(_txtName, language::HeroName(role->Bean()->sTitle, role->Bean()->sName));
    // The box was hidden above, so it comes back only for a skin the player has.
    if (Role_Module::IsHadSkin(state.showSkinId)) ShowHaveProperty(state.showSkinId);
    RebuildName();
    updateFightNumber();
    SetActive(FightNum, role->IsUnlock());
    UpdateButton();
    UpdateRole();
}

void RoleInfo_Panel::RebuildName() {
    // The name's parent is laid out again at once, so that what stands beside the text fits its
    // new width.
    if (_txtName && _txtName->Node()->Parent()) layout::RebuildNow(*_txtName->Node()->Parent());
}

void RoleInfo_Panel::UpdateRole() {
    Role_Module::Role* role = ShowRole();
    if (!_heroCtrl || !role) return;
    // Takes the skin the opener asked for, so this has to run before SetSkinPageIsOn resets it to
    // 0.
    _heroCtrl->Initialize(role, CharUIHeroCtrl::User::eRoleInfoUI, {}, ShowSkinIDOnOpen());
    _heroCtrl->Show(true);
    showResidentEffect(StarLevel(role));
}

void RoleInfo_Panel::showResidentEffect(int level) {
    // Goes through ShowOnly, so a glow that is already on restarts when it is shown again.
    ShowOnly(_ResidentEffect, GlowOf(level));
}

void RoleInfo_Panel::showUpgradeEffect(const std::string& name) {
    ShowOnly(_UpgradeEffect, name);
}

// An unlocked hero gets the select button, a locked one the unlock button. What the latter says
// and does depends on the hero's condition: no condition buys the hero, a met one carries out its
// way, an unmet one only shows a tip.
void RoleInfo_Panel::UpdateButton() {
    Role_Module::Role* role = ShowRole();
    if (!role) return;
    const int heroId = HeroId(role);
    const bool unlocked = role->IsUnlock();
    // Hidden here in any case; OnSkinItemClicked turns it on when a browsed skin calls for it.
    SetActive(_btnGetSkin, false);
    SetActive(_btnSelect, unlocked);
    SetActive(_btnUnlock, !unlocked);
    const Login_Module::ModuleData& login = Login_Module::GetModule().GetModuleData();
    logging::Info("-----------购买英雄ID= {}  最高关卡= {}:{}", heroId, login.GetMaxStage(),
                  login.GetMaxLevel());
    if (unlocked) {
        UpdateBtnSelectHero();
    } else {
        const std::vector<std::string> parts = CDTMgr::SpliteStrToString(role->Bean()->sCondi, '|');
        // Shared, because the tap handlers below capture it and use it after this method has
        // returned.
        std::shared_ptr<RoleCondiBase> condi = RoleCondiMgr::ParseCondi(heroId, parts);
        if (!condi) {
            SetText(_txtUnlockCondi, CommonText(kBuy));
            if (_btnUnlockButton)
                _btnUnlockButton->onClick = {this, [heroId] { Role_Module::BuyHero(heroId); }};
            return;
        }
        if (condi->CondiJudge()) {
            SetText(_txtUnlockCondi, condi->GetWay().GetWayStr());
            if (_btnUnlockButton) {
                _btnUnlockButton->onClick = {
                    this, [condi, heroId] { condi->GetWay().DoWayAction(heroId); }};
            }
        } else {
            const std::string way = condi->GetWay().GetWayStr();
            std::string shown = condi->GetCondiStr();
            // The condition is set small above the way, but only when the way is longer than one
            // character. A condition "Reach 5" with the way "Recruit" gives "Reach 5" at size 20
            // over "Recruit"; with a one-character way the condition stands alone in normal size.
            if (text::Length(way) > 1) shown = "<size=20>" + shown + "</size>\n" + way;
            SetText(_txtUnlockCondi, shown);
            if (_btnUnlockButton) {
                _btnUnlockButton->onClick = {
                    this, [condi] { FloatTipsManager::Instance().Show(condi->GetTipStr()); }};
            }
        }
    }
    UpdateBtnSkinLvUp();
}

// Only paints the button; for a locked hero it hides it. It also runs through SetShowSkinID's
// notification, so it follows each browsed skin.
void RoleInfo_Panel::UpdateBtnSelectHero() {
    const Role_Module::Role* role = ShowRole();
    if (!role || !role->IsUnlock()) {
        SetActive(_btnSelect, false);
        return;
    }
    // Both the hero and the skin must match. The hero in use, browsed in another of its skins,
    // offers "select" again, and the tap then changes the skin.
    const bool inUse = WearsAsCurrent(role, ShowSkinID());
    SetText(_txtBtnSelect, CommonText(inUse ? kInUse : kSelect));
    if (const Ref<Ko::UI::KoOutLine> outline = PartOf<Ko::UI::KoOutLine>(_btnSelect, "Text"))
        outline->SetEnabled(!inUse);
    if (_imgBtnSelect)
        _imgBtnSelect->SetSprite(
            CGameSpriteMgr::GetUICommon(inUse ? "btn_gray_104" : "btn_yellow_104"));
}

void RoleInfo_Panel::UpdateBtnSkinLvUp() {
    const int skin = ShowSkinID();
    // Owning the skin is not enough: IsCanLvUp must agree as well, or the button stays hidden.
    SetActive(_btnSkinLvUp, Role_Module::IsHadSkin(skin) && Role_Module::IsCanLvUp(skin));
}

void RoleInfo_Panel::ShowHaveProperty(int skinID) {
    SetActive(_haveProperty, true);
    UpdateSkinHaveProperty(skinID);
}

// Puts a skin on the model for viewing, without any request to the server. It serves both a tap on
// a cell and the refresh after new skin data.
void RoleInfo_Panel::OnSkinItemClicked(int skinID) {
    Role_Module::Role* role = ShowRole();
    if (!role) return;
    SetActive(_BuyPrice, false);
    SetActive(_haveProperty, false);
    if (_heroCtrl) _heroCtrl->Initialize(role, CharUIHeroCtrl::User::eRoleInfoUI, {}, skinID);
    // Must come before UpdateBtnSkinLvUp below, which asks ShowSkinID which skin to judge.
    SetShowSkinID(skinID);
    const bool owned = Role_Module::IsHadSkin(skinID);
    if (role->IsUnlock()) {
        SetActive(_btnSelect, owned);
        SetActive(_btnGetSkin, !owned);
        SetActive(_btnUnlock, false);
    } else {
        // For a locked hero the default skin leads to the unlock button. Any other skin shows the
        // get button, which for such a hero only tells that the hero is needed first.
        const bool isDefault =
            skinID == CDTMgr::Instance().DT_Hero_Info.GetDefaultSkinId(HeroId(role));
        SetActive(_btnGetSkin, !isDefault);
        SetActive(_btnUnlock, isDefault);
    }
    UpdateBtnSkinLvUp();
    SetText(_txtName, language::SkinName(SkinName(skinID), HeroName(HeroId(role))));
    if (owned) ShowHaveProperty(skinID);
    if (const auto skin = CDTMgr::Instance().DT_Character_Skin.GetItemByID(skinID))
        UpdateSkinGetWayButton(*skin);
    RebuildName();
}

// Needs the player's record of the skin, because the level in it picks the attributes. Without one
// it logs and leaves the texts as they are.
void RoleInfo_Panel::UpdateSkinHaveProperty(int skinID) {
    const GameClient::TSkinInfo* info = Role_Module::GetSkinInfo(skinID);
    if (!info) {
        logging::Error("UpdateSkinHaveProperty error :{}", skinID);
        return;
    }
    std::string lines;
    // The attributes come as goods parted by '|', and each becomes one line of type, symbol and
    // value. Two parts could read "Attack + 50" and "Health + 300", one under the other.
    for (const std::string& part : CDTMgr::SpliteStrToString(
             CDTMgr::Instance().DT_Skin_lvl.GetWeraAttr(skinID, info->iLvl), '|')) {
        const CDT_Goods_Goods::GoodShowData shown =
            CDT_Goods_Goods::GetGoodShowData(CDT_Goods_Goods::GetGoodData(part));
        lines += Format("{0} {1} {2}", shown.goodType, shown.symbol, shown.value) + "\n";
    }
    SetText(PartOf<Text>(_haveProperty, "TextProperty"), lines);
    SetText(PartOf<Text>(_haveProperty, "Text_SkinLv"), "+" + std::to_string(info->iLvl));
    const Color colour = Role_Module::IsHadSkin(skinID) ? kOwnedColour : kNotOwnedColour;
    for (const char* path : {"TextProperty", "Text_SkinLv", "TextTitle"}) {
        if (const Ref<Text> text = PartOf<Text>(_haveProperty, path)) text->SetColor(colour);
    }
}

// The label follows the same order of cases as OnBtnGetSkinClicked: hero missing, event skin, then
// purchase. A change to one belongs in the other, or the button would say something else than it
// does.
void RoleInfo_Panel::UpdateSkinGetWayButton(const cfg::TCharacter_Skin& skin) {
    const Role_Module::Role* role = ShowRole();
    if (!role || !role->IsUnlock()) {
        SetText(_txtBtnGetSkin, CommonText(kHeroNeeded));
        return;
    }
    SetText(_txtBtnGetSkin, EventWay(skin).value_or(CommonText(kBuy)));
}

// Only the last case opens a window. A locked hero and an event skin each end in a tip, so neither
// reaches the search among the sales.
void RoleInfo_Panel::OnBtnGetSkinClicked() {
    const Role_Module::Role* role = ShowRole();
    if (!role || !role->IsUnlock()) {
        FloatTipsManager::Instance().Show(CommonText(kRecruitForSkin));
        return;
    }
    if (const auto skin = CDTMgr::Instance().DT_Character_Skin.GetItemByID(ShowSkinID())) {
        if (const auto where = EventWay(*skin)) {
            FloatTipsManager::Instance().Show(Format(CommonText(kGetFrom), *where));
            return;
        }
    }
    const auto* sales = ShoppingProxy::GetModule().GetModuleData().SaleList(kSkinSaleType);
    // A null list means there are no sales of this type to search.
    if (!sales) return;
    const auto sale = std::ranges::find(*sales, ShowSkinID(), &GameClient::TSaleItem::iItemId);
    // A skin that the shop does not sell has nothing to buy; the window would offer the last
    // sale it showed.
    if (sale == sales->end()) return;
    App_Panel::ShowWindow(WindowID_BuyHero);
    // The sale travels in the notification sent after the window is shown, since opening it
    // carries no argument.
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::BuySkin, *sale);
}

void RoleInfo_Panel::OnBtnSelect() {
    // The guide moves on with the tap itself, before the checks, so it advances even when the skin
    // is already in use.
    FuncGuideTipItemManager::Instance().ShowNextGuideStep(
        FuncGuideTip_Module::GetModule().UnLockRevuzGuideStepArr[2], kUnLockRevuz);
    const Role_Module::Role* role = ShowRole();
    if (!role) return;
    if (WearsAsCurrent(role, ShowSkinID())) {
        FloatTipsManager::Instance().Show(CommonText(kAlreadyInUse));
        return;
    }
    // One request carries both hero and skin, so it serves to change the hero as well as just the
    // skin.
    Role_Module::SendSelectHeroReq(HeroId(role), ShowSkinID());
}

void RoleInfo_Panel::OnBtnSkinLvUp() {
    // Asked again at the tap, because the button shows the answer of its last refresh and the
    // copies may have changed since.
    if (Role_Module::IsCanLvUp(ShowSkinID())) Role_Module::SendUpgradeSkinReq(ShowSkinID());
}

// Works the power out from freshly built attributes and announces a rise. With 1000 remembered and
// 1200 now, the training page shows the step from 1000 to 1200. A drop, an equal value or a
// remembered -1 stays silent.
void RoleInfo_Panel::updateFightNumber() {
    if (!_txtFightNum) return;
    const Ptr<CHeroAttribute> attributes = New<CHeroAttribute>();
    const int heroId = HeroId(ShowRole());
    attributes->Init(heroId);
    mNewFight = Fighting::CalculateFighting(*attributes->attribute, heroId);
    _txtFightNum->SetText(std::to_string(mNewFight));
    if (mOldFight != -1 && mOldFight < mNewFight && _awakeCtrl)
        _awakeCtrl->ShowFightUpTips(mOldFight, mNewFight);
    // Stored after each count, also a silent one, so the next rise is measured from the number on
    // screen.
    mOldFight = mNewFight;
}

// Keeps exactly one of the two pages active. Each side also releases the other: the training page
// is closed, or the skin cells go back to their pool.
void RoleInfo_Panel::SetSkinPageIsOn(bool isOn) {
    if (!_skinCtrl || !_awakeCtrl) return;
    if (isOn) {
        // The page is activated before it is filled, so the cells are set up in a live tree.
        _skinCtrl->Node()->SetActive(true);
        _skinCtrl->UpdateUI(ShowSkinIDOnOpen());
        // The opener's skin is used once. Left in place, it would override the worn or default
        // skin at each later UpdateUI, also after a step to another hero.
        State().showSkinIDOnOpen = 0;
        _awakeCtrl->Node()->SetActive(false);
        _awakeCtrl->OnClose();
    } else {
        _skinCtrl->Node()->SetActive(false);
        _skinCtrl->ClearSkinItems();
        _awakeCtrl->Node()->SetActive(true);
        _awakeCtrl->OnOpen();
    }
}

// Moves to the neighbouring hero; true is the left button, false the right one.
void RoleInfo_Panel::Step(bool isLast) {
    Role_Module::Role* role = ShowRole();
    if (!role) return;
    const int heroId = HeroId(role);
    // Leaving 1001 by the right button or 1003 by the left one ends the guide's second step,
    // provided that step is still in the state NoGuide.
    if ((!isLast && heroId == 1001) || (isLast && heroId == 1003)) {
        FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
        const auto steps = guides.GetGuideListByType(kUnLockRevuz);
        if (steps.size() > 2 && steps[1].guideState == FuncGuideTip_Module::NoGuide) {
            FuncGuideTipItemManager::Instance().ShowNextGuideStep(guides.UnLockRevuzGuideStepArr[1],
                                                                  kUnLockRevuz);
        }
    }
    // The next power belongs to another hero. Going from one with 1000 to one with 1500 must not
    // be announced as a rise, so the memory is cleared before UpdateUI.
    mOldFight = -1;
    // With no neighbour the id stays, and the same hero is painted again.
    if (Role_Module::Role* near = Role_Module::GetNearRole(heroId, isLast))
        State().showRoleId = HeroId(near);
    UpdateUI();
    SetSkinPageIsOn(ShowSkinOnOpen());
    ClickRightLeftBtnShow();
    if (_skinCtrl) _skinCtrl->UpdateUI(0);
}

// Shows the bubbles of this guide only while hero 1002 is on view. Steps that are past NoGuide, or
// that have no bubble yet, are skipped.
void RoleInfo_Panel::ClickRightLeftBtnShow() {
    const bool show = HeroId(ShowRole()) == 1002;
    FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    for (const int step : guides.UnLockRevuzGuideStepArr) {
        if (guides.GetGuidedStateByStep(step) != FuncGuideTip_Module::NoGuide) continue;
        const Ref<FuncGuideTip_Item> bubble = FuncGuideTipItemManager::Instance().ItemOf(step);
        if (!bubble) continue;
        bubble->Node()->SetActive(show);
        // When showing, the first bubble found is enough, so two steps never light up together.
        // When hiding, the loop goes on and turns them all off.
        if (show) return;
    }
}

// The bubble hangs on a child of the right button, or on an empty reference when the button is
// missing.
void RoleInfo_Panel::RefreshUnLockRevuzStep2() {
    FuncGuideTipItemManager::Instance().ShowFuncGuideTipUI(
        FuncGuideTip_Module::GetModule().UnLockRevuzGuideStepArr[1],
        _btnRight ? _btnRight->Find("GuideParent") : Ref<SceneObject>{});
}

void RoleInfo_Panel::RefreshUnLockRevuzStep3() {
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    const int step = FuncGuideTip_Module::GetModule().UnLockRevuzGuideStepArr[2];
    tips.ShowFuncGuideTipUI(step, _btnSelect);
    // Beside the select button, no taller than it, so that it keeps clear of the power's pill
    // above and of the level's bar below.
    const Ref<FuncGuideTip_Item> bubble = tips.ItemOf(step);
    // A button 60 high holds its bubble to 52. The step is looked up again because
    // ShowFuncGuideTipUI may have made no bubble.
    if (bubble && _btnSelect)
        bubble->HoldHeight(UiRect::Of(_btnSelect)->Height() - kSelectBubbleInset);
}

// The target button belongs to the training page, so nothing is done without that page.
void RoleInfo_Panel::RefreshStrengthHeroStep3Guide() {
    if (!_awakeCtrl) return;
    FuncGuideTipItemManager::Instance().ShowFuncGuideTipUI(
        FuncGuideTip_Module::GetModule().UnLockStrengthHeroGuideStepArr[2],
        _awakeCtrl->UpgradeButton());
}
