/*
 * Shows a period's sign-in rewards as one row a day, counts down to the next day and sends the
 * plain and doubled claims. Opening a view only asks for data; UpdateUI then builds the view from
 * what SignIn_Module holds: old rows go back to a pool, the countdown is worked out, the rows are
 * filled and the buttons are set. Filling the rows also writes today's reward back to the module,
 * where the button step reads it. The page and the stand-alone window share this code, and
 * windowLook picks their node paths, sprites and timer.
 */
#include "features/shop/welfare/sign_in_panel.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/shop_tables.h"
#include "core/env/build.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/timing/timer_service.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "features/shop/sign_in_module.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "features/social/server_clock.h"
#include "login/ads/ko_ad_manager.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/track_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/layout/fit_grid.h"

REGISTER_PLAIN_CONTROL(SignIn_Control, NotifyStrings::SignIn::Got_Sign_Award);
REGISTER_COMPONENT(Welfare_SignInPanel);
REGISTER_COMPONENT(SignIn_Panel);

using namespace GameClient;
using namespace view_parts;

namespace {

constexpr int kLoginTitle = 1900065, kTitle = 1900067, kClaim = 1800001, kClaimDouble = 1800005;
constexpr int kClaimed = 1800002, kDayText = 1800003;
constexpr float kTipOffset = -50, kWindowTipOffset = 10;
constexpr int kWindowTitle = 1800004;
constexpr float kEffectSeconds = 0.8f;
constexpr int kAdvertGuide = Player_Module::E_NEWBIE_TYPE_AD3;
constexpr const char* kTimerKey = "Welfare_SignInCountdown";
constexpr const char* kWindowTimerKey = "SignIn_Countdown";
const Color kMaskTaken{0, 0, 0, 100.0f / 255};

Ptr<Sprite> WelfareSprite(const std::string& name) {
    return ResourceManager::Load<Sprite>(Format("atlas/Welfare/{0}", name));
}

void SetSprite(const Ref<SceneObject>& object, const Ptr<Sprite>& sprite) {
    if (!sprite) return;
    if (const Ref<Image> image = object ? object->GetComponent<Image>() : Ref<Image>{})
        image->SetSprite(sprite);
}

// The device's clock shifted by the known offset to the server, in seconds. The day change is
// measured against this and not against the bare device clock.
int64_t ServerNow() {
    return TimeUtil::GetLocationTimeStamp() + ServerClock::DelaySeconds();
}

/// Reports the first press of an advert button until the server has noted it.
void ReportFirstAdvertClick() {
    // Step 1 is what the request below sends, so finding it on record means the press was already
    // reported. No record at all counts as a first press.
    const auto* step = FuncGuideTip_Module::GetModule().GetCurSeverStepVo(kAdvertGuide);
    if (step && step->configID == 1) return;
    TrackManager::TrackFirstTimeClickAds("6");
    Player_Module::SendGuideStepReq(1, kAdvertGuide);
}

}  // namespace

void Welfare_SignInPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("windowLook", windowLook);
}

// Needs windowLook filled in beforehand, since the paths and sprites depend on it. Nodes taken
// with Require are relied on later without a test, while those taken with Find may be absent.
void Welfare_SignInPanel::OnInitialize() {
    const Ref<SceneObject> root = Node();
    _itemPref = root->Require("CopyItem/SignInItem");
    _itemPref->SetActive(false);
    _transItems = root->Find("BG/ScrollView/Viewport/items");
    _tranBtnGet = root->Require(windowLook ? "BG/Get" : "BG/Buttons/Get");
    _tranBtnGetAd = root->Require(windowLook ? "BG/Get_Ad" : "BG/Buttons/Get_Ad");
    _pool = root->Require("pool");
    if (windowLook) {
        _btnImage_enable = CGameSpriteMgr::GetUICommon("btn_blue_84");
        _btnImage_disable = CGameSpriteMgr::GetUICommon("btn_gray_84");
        _gridImg_normal = CGameSpriteMgr::GetMain("bg_qirilibao_wp2");
        _gridImg_got = CGameSpriteMgr::GetMain("bg_qirilibao_wp1");
        _gridImg_today = CGameSpriteMgr::GetMain("bg_qirilibao_wp3");
    } else {
        _signinEff = root->Find("CopyItem/QianDao");
        _btnImage_enable = CGameSpriteMgr::GetUICommon("btn_blue_104");
        _btnImage_disable = CGameSpriteMgr::GetUICommon("btn_gray_104");
        _gridImg_normal = WelfareSprite("7dqd_k_03");
        _gridImg_got = WelfareSprite("7dqd_k_01");
        _gridImg_today = WelfareSprite("7dqd_k_02");
        _txtImg_normal = WelfareSprite("7dqd_lan_01");
        _txtImg_got = WelfareSprite("7dqd_huian_02");
        _txtImg_today = WelfareSprite("7dqd_han_03");
    }
    _toastPlace = root->Find("BG/ToastPlace");
    // OnSigned is called at the press and not here, so each claim carries its own callback. The
    // advert group has a plain button beside the doubled one, which is why BtnGet is hooked in
    // both groups.
    const auto claim = [this](bool doubled) {
        return Delegate<>{this, [this, doubled] {
                              if (doubled) return ClaimDoubled();
                              SignIn_Module::SendSignActGetReq(false, OnSigned(), _toastPlace);
                          }};
    };
    if (const auto button = PartOf<CButtonQel>(_tranBtnGetAd, "BtnGet"))
        button->onClick = claim(false);
    if (const auto button = PartOf<CButtonQel>(_tranBtnGetAd, "BtnGetAd"))
        button->onClick = claim(true);
    if (const auto button = PartOf<CButtonQel>(_tranBtnGet, "BtnGet"))
        button->onClick = claim(false);
    nameColors.clear();
    const int cfgID = SignIn_Module::GetModule().GetModuleData().cfgID;
    const auto period = DataTableMgr::Instance().GetAllSignAct().Find(&cfg::TSignAct::iID, cfgID);
    if (period) nameColors = text::Split(period->sColor, '|', text::Empties::Drop);
    UpdateUI();
    if (windowLook) return;
    const bool china = RoDurir::Build::IsChinaVer();
    SetActive(root->Find("Top/Icon"), china);
    SetActive(root->Find("Top/txtLoginTitle"), !china);
}

void Welfare_SignInPanel::OnOpen() {
    SignIn_Module::SendSignActPanelReq();
}

// Covers only the fixed titles and the advert group. Day labels, reward names and the plain
// button's words are written by AddItem and UpdateButtons, so they change at the next UpdateUI.
void Welfare_SignInPanel::SwitchLanguage() {
    const Ref<SceneObject> root = Node();
    if (windowLook) SetText(PartOf<Text>(root, "BG/Title"), CommonText(kWindowTitle));
    if (!windowLook) {
        SetText(PartOf<Text>(root, "Top/txtLoginTitle"), CommonText(kLoginTitle));
        SetText(PartOf<Text>(root, "Top/Title"), CommonText(kTitle));
    }
    SetText(PartOf<Text>(_tranBtnGetAd, "BtnGet/Text"), CommonText(kClaim));
    SetText(PartOf<Text>(_tranBtnGetAd, "BtnGetAd/Text"), CommonText(kClaimDouble));
}

// Hands out the longest-pooled row, dropping entries whose object is gone, and copies the hidden
// template when none is left. A pooled row still carries the sprites, texts and press handler of
// its last day.
Ref<SceneObject> Welfare_SignInPanel::TakeRow() {
    while (!_itemsPool.empty()) {
        Ref<SceneObject> row = _itemsPool.front();
        _itemsPool.pop_front();
        if (row) return row;
    }
    return _itemPref->Instantiate(_pool);
}

// The order matters: ComputeCountdown precedes the rows because AddItem prints _remainSecs, and
// UpdateButtons follows them because it reads the reward type AddItem stored.
void Welfare_SignInPanel::UpdateUI() {
    if (!_transItems) return;
    // The window never hides a row's Time node, so the old countdown is blanked before the row
    // serves another day. Dropping the reference keeps Tick from writing into a pooled row.
    if (windowLook && _txtNextTime) _txtNextTime->SetText("");
    _txtNextTime = nullptr;
    std::vector<Ref<SceneObject>> shown;
    // Collected first and moved afterwards, since moving a row changes the very child list being
    // walked.
    for (const Ptr<SceneObject>& row : _transItems->Children()) {
        if (row->ActiveSelf()) shown.push_back(row);
    }
    for (const Ref<SceneObject>& row : shown) {
        row->SetParent(_pool, Keep::LocalPose);
        _itemsPool.push_back(row);
    }
    // The period may have changed, and with it the colours of its names.
    const SignIn_Module::ModuleData& data = SignIn_Module::GetModule().GetModuleData();
    if (const auto period =
            DataTableMgr::Instance().GetAllSignAct().Find(&cfg::TSignAct::iID, data.cfgID))
        nameColors = text::Split(period->sColor, '|', text::Empties::Drop);
    ComputeCountdown();
    currentDayItem = nullptr;
    for (size_t index = 0; index < data.signInItems.size(); ++index) {
        const TItemInfo& reward = data.signInItems[index];
        AddItem(reward.iItemType, reward.iItemId, reward.iItemCount, static_cast<int>(index) + 1,
                data.signDay);
    }
    if (const Ref<FitGrid> fit = _transItems->Parent()->GetComponent<FitGrid>()) fit->Fit();
    UpdateButtons();
    if (windowLook) return;
    SignIn_Module& module = SignIn_Module::GetModule();
    // The callback is cleared before it runs, so later rebuilds do not play the same claim again.
    // It receives the row of the last signed day, or null when no day is signed yet.
    if (const auto action = std::exchange(module.signInActCB, nullptr)) action(currentDayItem);
}

// Works the countdown out afresh on each rebuild but registers the timer only once; a running
// timer goes on from the new value. With the day change at 10000 and the server at 9400,
// _remainSecs becomes 600. A day change of 0 counts as unknown: the countdown stays as it was and
// no timer starts.
void Welfare_SignInPanel::ComputeCountdown() {
    const int64_t crossDay = Login_Module::GetModule().GetModuleData().GetCrossDayTimestamp();
    logging::Info("-------------下一次刷新时间点 :{}",
                  TimeUtil::GetDataTimeByTimestamp(crossDay).ToString());
    _currentTime = ServerNow();
    if (crossDay == 0) return;
    _remainSecs = crossDay - _currentTime;
    if (timing) return;
    timing = true;
    Ko::Util::TimerUI::Register(windowLook ? kWindowTimerKey : kTimerKey, 1, 1,
                                {this, &Welfare_SignInPanel::Tick}, Ko::Util::TimerUI::kForever);
}

void Welfare_SignInPanel::Tick() {
    SignIn_Module& module = SignIn_Module::GetModule();
    if (_remainSecs >= 1) {
        module.bCorssDayReq = true;
        if (_txtNextTime) _txtNextTime->SetText(TimeUtil::ConvertSecsToTime(_remainSecs));
        --_remainSecs;
        // Counted ticks drift from the real clock, so the rest is computed anew when it lands on a
        // multiple of 50: 151 drops to 150 and is replaced. The lower bound keeps out 0, which is
        // also a multiple of 50 and belongs to the branch below.
        if (_remainSecs >= 4 && _remainSecs % 50 == 0) {
            _currentTime = RoDurir::Build::IsDev() ? TimeUtil::GetLocationTimeStamp() : ServerNow();
            const int64_t crossDay =
                Login_Module::GetModule().GetModuleData().GetCrossDayTimestamp();
            _remainSecs = crossDay == 0 ? 0 : crossDay - ServerNow();
        }
    } else if (module.bCorssDayReq) {
        // The flag is raised on each tick with time left, so running out asks for the new day's
        // data. With the flag down nothing is sent.
        SignIn_Module::SendSignActPanelReq();
    }
}

// Fills one row and hangs it in the list, so the order of the calls is the order of the days. With
// signDay 3, days 1 to 3 are taken. Day 4 is today's while today is unclaimed, and tomorrow's,
// with the countdown, once it is claimed. Day 5 and later are plain.
void Welfare_SignInPanel::AddItem(int itemType, int itemId, int count, int day, int signDay) {
    SignIn_Module::ModuleData& data = SignIn_Module::GetModule().GetModuleData();
    const Ref<SceneObject> row = TakeRow();
    Ptr<Sprite> icon;
    std::string name;
    std::function<void(const Ref<SceneObject>&)> tip;
    const CDTMgr& tables = CDTMgr::Instance();
    using namespace RoDurir::Utility::CommonFunction;
    const float offset = windowLook ? kWindowTipOffset : kTipOffset;
    switch (itemType) {
        case E_SERVER_ITEM_TYPE_BASE_INFO:
        case E_SERVER_ITEM_TYPE_BASE_ITEM: {
            const auto item = tables.DT_Item.GetItemByID(itemId);
            icon = CGameSpriteMgr::GetItemUI(item ? item->sIcon : std::string());
            name = item ? item->sName : std::string();
            tip = [itemId, offset](const Ref<SceneObject>& at) { ShowItemTip(itemId, at, offset); };
            break;
        }
        case E_SERVER_ITEM_TYPE_EQUIPMENT: {
            const auto equip = tables.DT_Equip.GetItemByID(itemId);
            icon = CGameSpriteMgr::GetEquip(equip ? equip->iEquipIcon : 0);
            name = equip ? equip->sName : std::string();
            tip = [itemId, offset](const Ref<SceneObject>& at) {
                ShowEquipTip(itemId, at, offset);
            };
            break;
        }
        case E_SERVER_ITEM_TYPE_HERO: {
            const Role_Module::Role* hero =
                Role_Module::GetModule().GetModuleData().roles.Find(itemId);
            if (hero && hero->Bean()) {
                icon = windowLook ? CGameSpriteMgr::GetHeroIcon(hero->Bean()->sIcon)
                                  : CGameSpriteMgr::GetHeroIconNew(hero->Bean()->sIcon);
                name = hero->Bean()->sName;
                // A hero shows no number, as 0 prints as empty text below. The 0 also goes into
                // todayItemCount when this is today's row.
                count = 0;
                tip = [itemId, offset](const Ref<SceneObject>& at) {
                    ShowHeroTip(itemId, at, offset);
                };
            }
            break;
        }
        default:
            logging::Error("-----签到表奖励数据配置itemType== {}, 无此处理类型", itemType);
            break;
    }
    if (icon) SetSprite(row->Find("Panel/Icon"), icon);
    if (const auto press = PartOf<CButtonQel>(row, "Panel")) {
        press->onClick = {this, [tip, at = row] {
                              if (tip) tip(at);
                          }};
    }
    SetText(PartOf<Text>(row, "Panel/Icon/Count"),
            count == 0 ? std::string() : std::to_string(count));
    SetText(PartOf<Text>(row, "Panel/Day"), Format(CommonText(kDayText), day));
    const bool taken = day <= signDay;
    SetActive(row->Find("Mask"), taken);
    SetActive(row->Find("Panel/Got_Zhuangshi"), taken);
    // PlaySignInAnimation makes the mask transparent for a while, so a reused row gets its colour
    // back here.
    if (const Ref<Image> mask = PartOf<Image>(row, "Mask")) mask->SetColor(kMaskTaken);
    const bool today = day == signDay + 1 && !data.bGotToday;
    if (taken) {
        SetSprite(row->Find("Panel"), _gridImg_got);
        SetSprite(row->Find("Panel/Name"), _txtImg_got);
    } else if (today) {
        SetSprite(row->Find("Panel"), _gridImg_today);
        SetSprite(row->Find("Panel/Name"), _txtImg_today);
        // UpdateButtons reads the type to rule out doubling for a hero. The advert count is twice
        // the plain one: a reward of 50 is stored with 100 beside it.
        data.todayItemType = itemType;
        data.todayItemID = itemId;
        data.todayItemCount = count;
        data.todayItemAdCount = count * 2;
    } else {
        SetSprite(row->Find("Panel"), _gridImg_normal);
        SetSprite(row->Find("Panel/Name"), _txtImg_normal);
    }
    // After a claim signDay has reached the day just signed, which makes this the row the
    // animation plays on.
    if (day == signDay) currentDayItem = row;
    // Days count from 1, and a day past the end of the list takes the last colour: with three
    // colours, day 2 uses index 1 and day 7 index 2. An empty list is handled first because the
    // index would wrap below zero.
    const std::string colour = nameColors.empty()
                                   ? std::string("#FFFFFF")
                                   : nameColors[std::min<size_t>(day, nameColors.size()) - 1];
    SetText(PartOf<Text>(row, windowLook ? "Panel/Name" : "Panel/Name/Text"),
            "<color=" + colour + ">" + name + "</color>");
    GameCommonFuns::SetParentNormal(row, _transItems);
    row->SetActive(true);
    const bool tomorrow = day == signDay + 1 && data.bGotToday;
    if (!windowLook) SetActive(row->Find("Time"), tomorrow);
    if (tomorrow) _txtNextTime = PartOf<Text>(row, "Time");
    // Fills the label now instead of at the next tick. Rows after tomorrow's pass here too and
    // only write the same text again.
    if (_txtNextTime && _remainSecs >= 1)
        _txtNextTime->SetText(TimeUtil::ConvertSecsToTime(_remainSecs));
}

// The two groups exclude each other: the advert group shows while doubling is open and today is
// unclaimed, the plain one otherwise, greyed once claimed. While hidden, the plain button is left
// untouched, since the call that shows it again sets its state.
void Welfare_SignInPanel::UpdateButtons() {
    const SignIn_Module::ModuleData& data = SignIn_Module::GetModule().GetModuleData();
    if (data.bGotToday) {
        logging::Info("-----------今天已经领取了签到奖励");
    } else {
        logging::Info("-----------今天能领取签到奖励");
    }
    const bool doubling =
        _currentTime >= data.nextDoubleTime && data.todayItemType != E_SERVER_ITEM_TYPE_HERO;
    SetActive(_tranBtnGet, !doubling || data.bGotToday);
    SetActive(_tranBtnGetAd, doubling && !data.bGotToday);
    const Ref<CButtonQel> get = PartOf<CButtonQel>(_tranBtnGet, "BtnGet");
    if (get && data.bGotToday) {
        get->SetEnable(false);
        SetSprite(get->Node(), _btnImage_disable);
        SetText(PartOf<Text>(get->Node(), "Text"), CommonText(kClaimed));
    } else if (get && !doubling) {
        get->SetEnable(true);
        SetSprite(get->Node(), _btnImage_enable);
        SetText(PartOf<Text>(get->Node(), "Text"), CommonText(kClaim));
    }
    // ClaimDoubled plays no advert on such a channel, so the page drops the advert picture from
    // the button.
    if (!windowLook && !SDKManager::Instance().IsChannelHasAd())
        SetActive(_tranBtnGetAd->Find("BtnGetAd/Image"), false);
}

std::function<void(const Ref<SceneObject>&)> Welfare_SignInPanel::OnSigned() {
    // The window's claims leave the row as it is; the page's play the row's sign-in.
    if (windowLook) return {};
    return [self = Ref<Welfare_SignInPanel>(this)](const Ref<SceneObject>& row) {
        if (self) self->PlaySignInAnimation(row);
    };
}

// Sends at once when the channel has no adverts or the player is free of them. Otherwise the claim
// goes out only after an advert that ends in Suc, and a failed one sends nothing. The press is
// reported in either case.
void Welfare_SignInPanel::ClaimDoubled() {
    const auto send = [signed_ = OnSigned(), place = _toastPlace] {
        SignIn_Module::SendSignActGetReq(true, signed_, place);
    };
    if (!SDKManager::Instance().IsChannelHasAd() ||
        Player_Module::GetModule().HasFreeAdPriviledge()) {
        send();
    } else {
        KoAdManager::ShowAd({this, [send](KoAdManager::AdPlayState state) {
                                 logging::Info(
                                     "【签到系统】OnVideoAdFinished, playState => {}",
                                     state == KoAdManager::AdPlayState::Suc ? "Suc" : "Fail");
                                 if (state == KoAdManager::AdPlayState::Suc) send();
                             }});
    }
    ReportFirstAdvertClick();
}

// Hides the mark and the mask that AddItem has just shown, plays the effect in the row, and puts
// both back after 0.8 seconds. A null row is ignored.
void Welfare_SignInPanel::PlaySignInAnimation(const Ref<SceneObject>& row) {
    if (!row) return;
    const Ref<SceneObject> mark = row->Find("Panel/Got_Zhuangshi");
    const Ref<Image> mask = PartOf<Image>(row, "Mask");
    const Ref<SceneObject> effect = row->Find("Eff");
    SetActive(mark, false);
    if (mask) mask->SetColor({0, 0, 0, 0});
    if (_signinEff && effect) {
        GameCommonFuns::SetParentNormal(_signinEff, effect);
        if (const Ref<UiRect> rect = _signinEff->GetComponent<UiRect>())
            rect->SetAnchoredPosition({0, 0});
        _signinEff->SetActive(true);
    }
    // Switched off and on again so that an effect already active starts from its beginning.
    SetActive(effect, false);
    SetActive(effect, true);
    tween::Delay(kEffectSeconds, {this, [mark, mask, effect] {
                                      SetActive(mark, true);
                                      if (mask) mask->SetColor(kMaskTaken);
                                      SetActive(effect, false);
                                  }});
}

// ---- The stand-alone window ----

void SignIn_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("board", board);
}

// The board is a component inside this window and not a window itself, so its set-up, opening,
// rebuilds and wording are passed on by hand.
void SignIn_Panel::OnInitialize() {
    if (const auto close = PartOf<CButtonQel>(Node(), "BG/BtnClose"))
        close->onClick = {this, [] { App_Panel::CloseWindow(WindowID_SignIn); }};
    board->OnInitialize();
}

void SignIn_Panel::OnOpen() {
    board->OnOpen();
}

void SignIn_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::SignIn::Got_Sign_Award) board->UpdateUI();
}

void SignIn_Panel::SwitchLanguage() {
    board->SwitchLanguage();
}
