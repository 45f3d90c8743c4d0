/*
 * Draws the pages of two reward funds, one claimed by day and one by player level, and handles
 * claiming and buying them. A page is initialised first, which finds its scene objects and fills
 * an icon pool shared by the pages. Each refresh then works out which steps can be claimed, sets
 * the top buttons from that list and scrolls to the first claimable row. The scroll list calls
 * back with an index and a row object, which the page fills from the config tables. Claims go out
 * as requests, and the claimed rows are redrawn and the rewards shown afterwards through
 * UpdateAfterDraw.
 */
#include "features/shop/welfare/fund_pages.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/shop_tables.h"
#include "config/game/game_state.h"
#include "core/env/build.h"
#include "core/env/channel.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/shop/shopping_proxy.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_COMPONENT(ScrollFund_Control);
REGISTER_COMPONENT(SingleFund_Panel);
REGISTER_COMPONENT(Welfare_DailyFundPanel);
REGISTER_COMPONENT(Welfare_GrowFundPanel);

using namespace GameClient;
using namespace view_parts;
using EFundType = Fund_Module::EFundType;

// Not a constant: OnInit of the growth page sets it again for the platform, so read it through
// SaleId() once a page has been initialised.
int Welfare_GrowFundPanel::GROW_FUND_SALEID = 102;

namespace {

// The growth fund's first round is sold under a different sale id on iOS, 104 instead of 102. The
// second round has its own id, which does not vary here.
constexpr int kIosGrowSale = 104, kGrowSale = 102;
constexpr int kClaim = 1800001, kClaimed = 1800002, kClaimAll = 1900009, kBuy = 400013;
constexpr int kFree = 2000005, kDayLabel = 2000014, kLevelLabel = 2000020;
constexpr int kDayNotYet = 2000003, kLevelNotYet = 2000004;
constexpr int kDailyTitle = 2000001, kGrowTitle = 2000002, kRulesTitle = 2100105;
constexpr int kHarvestTitle = 300010, kHarvestButton = 200001;
constexpr float kToastSeconds = 1.5f, kTipOffset = 10;
constexpr int kSecondTab = 2;
constexpr int kSecondDesc = 2000029, kSecondIntro = 2000030;

Ref<CButtonQel> ButtonAt(const Ref<SceneObject>& root, std::string_view path) {
    return PartOf<CButtonQel>(root, path);
}

// Assigns the tap action, replacing the one before it, so an empty delegate makes the button do
// nothing. A missing button is skipped, which lets callers pass the result of ButtonAt unchecked.
void OnTap(const Ref<CButtonQel>& button, Delegate<> action) {
    if (button) button->onClick = std::move(action);
}

void ShowObject(const Ref<CButtonQel>& button, bool shown) {
    if (button) SetActive(button->Node(), shown);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

// Returns a copy of the claimed days. When the module holds no list yet the result is empty, so
// each day then counts as unclaimed; GetFirstAwardIndex tests for the absent list itself.
std::vector<int> DaysGot() {
    return Fund_Module::GetModule().GetModuleData().GotDaysList.value_or(std::vector<int>());
}

/// A growth step's rewards: a tab's free ones at level 0, else the paid ones of the level.
const std::vector<TItemInfo>* GrowAwards(int tab, int level) {
    const CDT_GrowFund& facade = CDTMgr::Instance().DT_GrowFund;
    // Level 0 is looked up by tab, since each round can have its own free rewards. If the tab has
    // no free entry the search falls through to the table keyed by level, with key 0. Null means
    // that neither holds a list, and callers have to check for it.
    if (level == 0) {
        if (const auto* free = facade.freeAwardsDic().Find(tab)) return free;
    }
    return facade.fundAwardsDic().Find(level);
}

// Finds the step by scanning the rows of one tab, because a level alone does not tell which round
// is meant. An empty row comes back when the tab has no such level, and UpdateGrow then logs it
// and stops.
Row<cfg::TActivity_GrowFund> GrowRow(int tab, int level) {
    for (const auto& row : CDTMgr::Instance().DT_GrowFund.GetAllItemsByTab(tab)) {
        if (row->iLevel == level) return row;
    }
    return {};
}

// A sprite that could not be found leaves the present picture in place rather than blanking the
// image.
void SetSprite(const Ref<Image>& image, Ptr<Sprite> sprite) {
    if (image && sprite) image->SetSprite(std::move(sprite));
}

// Builds one entry of the reward window. An item whose config row is missing gives nullopt, and
// ShowRewards leaves it out. A skin is always shown with a count of 1, whatever the reward says,
// while items and equipment show their own count.
std::optional<HarvestItem> InitHarvestItem(const TItemInfo& reward) {
    const CDTMgr& tables = CDTMgr::Instance();
    switch (reward.iItemType) {
        case E_SERVER_ITEM_TYPE_BASE_INFO:
        case E_SERVER_ITEM_TYPE_BASE_ITEM: {
            const auto row = tables.DT_Item.GetItemByID(reward.iItemId);
            if (!row) return std::nullopt;
            return HarvestItem{row->sName, std::to_string(reward.iItemCount),
                               CGameSpriteMgr::GetItemUI(row->sIcon),
                               CGameSpriteMgr::GetItemUI("goodsbase0" + row->sIconback), row->sDec};
        }
        case E_SERVER_ITEM_TYPE_SKIN: {
            const auto row = tables.DT_Character_Skin.GetItemByID(reward.iItemId);
            if (!row) return std::nullopt;
            return HarvestItem{row->sName, "1", CGameSpriteMgr::GetHeroIcon(row->sIcon),
                               CGameSpriteMgr::GetItemUI("goodsbase05"), row->sSkinIntro};
        }
        case E_SERVER_ITEM_TYPE_EQUIPMENT: {
            const auto row = tables.DT_Equip.GetItemByID(reward.iItemId);
            if (!row) return std::nullopt;
            return HarvestItem{row->sName, std::to_string(reward.iItemCount),
                               CGameSpriteMgr::GetEquip(row->iEquipIcon),
                               CGameSpriteMgr::GetEquip("BG00" + std::to_string(row->iQuality)),
                               row->sDesc};
        }
        default: return HarvestItem{};
    }
}

// The pool sits in an optional so that it exists only after the first page has been initialised;
// until then SharedIcons returns null and the rows make no icons.
struct SharedIconPool {
    std::optional<FundAwardObjMgr> pool;
};

}  // namespace

// ---- The row list ----

void ScrollFund_Control::OnCreated() {
    // Scale and bUpdateInfinity are set ahead of the base class's OnCreated, so they already hold
    // when its own set-up runs.
    SetScale(1, 1);
    bUpdateInfinity = false;
    Scroll_Control::OnCreated();
}

// ---- The shared reward icons ----

Ref<SceneObject> FundAwardObjMgr::Spawn() {
    if (!_poolQueue.empty()) {
        Ref<SceneObject> icon = _poolQueue.front();
        _poolQueue.pop_front();
        if (icon) return icon;
    }
    return _awardPref ? _awardPref->Instantiate(_objectPool) : Ref<SceneObject>{};
}

void FundAwardObjMgr::Despawn(const Ref<SceneObject>& icon) {
    if (!icon) return;
    _poolQueue.push_back(icon);
    // Moving the icon under the pool's parent takes it out of the row's reward strip; without this
    // a released icon would still be displayed in the row that gave it back.
    icon->SetParent(_objectPool, Keep::LocalPose);
}

void FundAwardObjMgr::OnDestroy() {
    _poolQueue.clear();
    // Clearing the prefab matters beyond freeing it: OnInitialize fills the pool only while
    // _awardPref is empty, so the next page to be initialised can install its own prefab and
    // parent.
    _awardPref = nullptr;
    _objectPool = nullptr;
}

// ---- A row ----

void SingleFund_Panel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("_txtIndex", _txtIndex)("_transAwards", _transAwards)("_btnGet", _btnGet);
    fields("_btnDisabled", _btnDisabled)("_SignGot", _SignGot);
}

void SingleFund_Panel::OnCreated() {
    Component::OnCreated();
    _textGet = _btnGet ? PartOf<Text>(_btnGet->Node(), "Text") : Ref<Text>{};
}

void SingleFund_Panel::Missing(EFundType fundType) const {
    logging::Info(
        "【基金】SingleFund.UpdateUI(EFundType type,object data): data is NULL, fundType= {}",
        fundType == EFundType::DailyFund ? "DailyFund" : "GrowFund");
}

// Redraws a row from its key, not from a list index: the key is the day for the daily fund, where
// the tab is ignored, and the level within the tab for the growth fund.
void SingleFund_Panel::UpdateUI(EFundType fundType, int tab, int key) {
    if (fundType == EFundType::DailyFund) {
        UpdateDaily(CDTMgr::Instance().DT_DailyFund.GetItemByDay(key));
    } else {
        UpdateGrow(GrowRow(tab, key));
    }
}

// Hands the row's icons back to the shared pool and forgets them. It has to run before new icons
// are added, since a recycled row would otherwise show the last step's rewards beside its own.
void SingleFund_Panel::ReleaseAwards() {
    FundAwardObjMgr* pool = Welfare_FundPanel::SharedIcons();
    for (const Ref<SceneObject>& icon : _awardList) {
        if (pool) pool->Despawn(icon);
    }
    _awardList.clear();
}

// Shows exactly one of three states: the claim button, the disabled button or the claimed mark. A
// claimed step shows the mark whatever canClaim says, and an unclaimed one shows the button that
// fits canClaim.
void SingleFund_Panel::ShowButtons(bool canClaim, bool claimed) {
    ShowObject(_btnGet, canClaim && !claimed);
    ShowObject(_btnDisabled, !canClaim && !claimed);
    SetActive(_SignGot, claimed);
}

void SingleFund_Panel::UpdateDaily(const Row<cfg::TActivity_DailyFund>& row) {
    // Returning before anything is released leaves the row as it was when the table has no entry
    // for it.
    if (!row) return Missing(EFundType::DailyFund);
    ReleaseAwards();
    _currType = EFundType::DailyFund;
    const int day = row->iDay;
    const bool claimed = Contains(DaysGot(), day);
    // A day opens once the fund's current day reaches it and stays open until claimed. On day 3
    // with days 0 to 2 claimed, the row of day 3 can be claimed, day 4 shows the disabled button,
    // and day 1 shows the claimed mark.
    const bool canClaim = Fund_Module::GetModule().GetModuleData().currentDay >= day && !claimed;
    const auto* awards = CDTMgr::Instance().DT_DailyFund.fundAwardsDic().Find(day);
    ShowButtons(canClaim, claimed);
    _iDay = day;
    // The growth keys are set to -1 so that values left from an earlier use of the row cannot be
    // taken for a real level or tab.
    _iLevel = -1;
    _iTab = -1;
    // Both taps are cleared first because the branches below set at most one of them, and the
    // other would keep the action of the step that the row showed before.
    OnTap(_btnGet, {});
    OnTap(_btnDisabled, {});
    // The row of day 0 is labelled free, so it is claimed without the fund's card.
    if (Player_Module::GetModule().bDailyFundCard || day == 0) {
        if (canClaim) {
            OnTap(_btnGet, {this, [day] { Fund_Module::SendDailyFundGetReq({day}); }});
        } else {
            OnTap(_btnDisabled, {this, [] {
                                     FloatTipsManager::Instance().ShowImmediately(
                                         CommonText(kDayNotYet), "", kToastSeconds);
                                 }});
        }
    } else if (canClaim) {
        OnTap(_btnGet, {this, [] {
                            CUIFrame::SendNotification(NotifyStrings::Fund::Daily_Fund_NotQulified);
                        }});
    }
    if (!awards) return;
    for (const TItemInfo& reward : *awards) CreateAwardIcon(reward);
    SetText(_txtIndex, day == 0 ? CommonText(kFree) : Format(CommonText(kDayLabel), day));
}

void SingleFund_Panel::UpdateGrow(const Row<cfg::TActivity_GrowFund>& row) {
    if (!row) return Missing(EFundType::GrowFund);
    ReleaseAwards();
    _currType = EFundType::GrowFund;
    const int level = row->iLevel;
    const int tab = row->iTab;
    const bool claimed = Fund_Module::GetModule().IsGrowLevelGot(tab, level);
    // Growth steps depend on the player's level where daily ones depend on the day. At level 12 an
    // unclaimed step of level 10 can be claimed and one of level 15 cannot.
    const bool canClaim = level <= GameState::Current().PlayerLevel() && !claimed;
    const auto* awards = GrowAwards(tab, level);
    ShowButtons(canClaim, claimed);
    _iTab = tab;
    _iDay = -1;
    _iLevel = level;
    if (claimed) SetText(PartOf<Text>(_SignGot, "Text"), CommonText(kClaimed));
    // A recycled row forgets the claim of the row that it showed before, rewards or none.
    OnTap(_btnGet, {});
    OnTap(_btnDisabled, {});
    if (!awards) return;
    const Player_Module& player = Player_Module::GetModule();
    // Each round has its own card, so owning the first round's does not open the paid steps of the
    // second.
    const bool card = tab == kSecondTab ? player.bGrowFundCard_2 : player.bGrowFundCard;
    // The row of level 0 is labelled free, so it is claimed without the fund's card.
    if (card || level == 0) {
        if (canClaim) {
            OnTap(_btnGet, {this, [tab, level] { Fund_Module::SendGrowFundGetReq(tab, {level}); }});
        } else {
            OnTap(_btnDisabled, {this, [] {
                                     FloatTipsManager::Instance().ShowImmediately(
                                         CommonText(kLevelNotYet), "", kToastSeconds);
                                 }});
        }
    } else if (!canClaim || level != 0) {
        // Without the card a paid step is drawn as disabled even if the level has been reached,
        // which overrides what ShowButtons chose above. A claimed step is left alone so that its
        // mark stays the only thing shown.
        if (!claimed) {
            ShowObject(_btnGet, false);
            ShowObject(_btnDisabled, true);
        }
    } else {
        OnTap(_btnGet, {this, [] {
                            CUIFrame::SendNotification(NotifyStrings::Fund::Grow_Fund_NotQulified);
                        }});
    }
    for (const TItemInfo& reward : *awards) CreateAwardIcon(reward);
    SetText(_txtIndex, level == 0 ? CommonText(kFree) : Format(CommonText(kLevelLabel), level));
}

// Takes an icon from the pool, fills it for one reward and adds it to the row's strip. Pooled
// icons still carry their last use, so the tap action and the visibility of the count have to be
// set anew each time. Without a pool or a prefab the reward is simply not drawn.
void SingleFund_Panel::CreateAwardIcon(const TItemInfo& reward) {
    FundAwardObjMgr* pool = Welfare_FundPanel::SharedIcons();
    const Ref<SceneObject> icon = pool ? pool->Spawn() : Ref<SceneObject>{};
    if (!icon) return;
    const Ref<Image> back = PartOf<Image>(icon, "Panel");
    const Ref<Image> picture = PartOf<Image>(icon, "Panel/Icon");
    const Ref<Text> count = PartOf<Text>(icon, "Panel/Count/Text");
    if (const Ref<CButtonQel> press = PartOf<CButtonQel>(icon, "Panel")) {
        const Ref<SceneObject> anchor = icon;
        // Type and id are copied into the action because the reward reference may not outlive this
        // call; the icon itself is kept as the anchor where the tip appears.
        press->onClick = {this, [kind = reward.iItemType, id = reward.iItemId, anchor] {
                              ShowTip(kind, id, anchor);
                          }};
    }
    // Equipment and skins hide the count further down, so an icon last used for one of them would
    // come back without it unless it is shown again here.
    if (count) SetActive(count->Node(), true);
    SetText(_textGet, CommonText(kClaim));
    if (_btnDisabled) SetText(PartOf<Text>(_btnDisabled->Node(), "Text"), CommonText(kClaim));
    const CDTMgr& tables = CDTMgr::Instance();
    switch (reward.iItemType) {
        case E_SERVER_ITEM_TYPE_BASE_INFO:
        case E_SERVER_ITEM_TYPE_BASE_ITEM:
            if (const auto row = tables.DT_Item.GetItemByID(reward.iItemId)) {
                SetSprite(picture, CGameSpriteMgr::GetItemUI(row->sIcon));
                SetSprite(back, CGameSpriteMgr::GetItemUI("goodsbase0" + row->sIconback));
                SetText(count, std::to_string(reward.iItemCount));
            }
            break;
        case E_SERVER_ITEM_TYPE_EQUIPMENT:
            if (const auto row = tables.DT_Equip.GetItemByID(reward.iItemId)) {
                SetSprite(picture, CGameSpriteMgr::GetEquip(row->iEquipIcon));
                SetSprite(back, CGameSpriteMgr::GetEquip("BG00" + std::to_string(row->iQuality)));
                if (count) SetActive(count->Node(), false);
            }
            break;
        case E_SERVER_ITEM_TYPE_SKIN:
            if (const auto row = tables.DT_Character_Skin.GetItemByID(reward.iItemId)) {
                SetSprite(back, CGameSpriteMgr::GetItemUI("goodsbase05"));
                SetSprite(picture, CGameSpriteMgr::GetHeroIcon(row->sIcon));
                if (count) SetActive(count->Node(), false);
            }
            break;
        default: break;
    }
    GameCommonFuns::SetParentNormal(icon, _transAwards);
    // The prefab is switched off in OnInitialize, so a copy has to be switched on before it can be
    // seen.
    icon->SetActive(true);
    // Recording the icon is what lets ReleaseAwards return it to the pool; an icon left out of
    // this list would stay in the strip for good.
    _awardList.push_back(icon);
}

void SingleFund_Panel::ShowTip(int kind, int id, const Ref<SceneObject>& anchor) {
    using namespace RoDurir::Utility::CommonFunction;
    switch (kind) {
        case E_SERVER_ITEM_TYPE_BASE_INFO:
        case E_SERVER_ITEM_TYPE_BASE_ITEM: ShowItemTip(id, anchor, kTipOffset); break;
        case E_SERVER_ITEM_TYPE_EQUIPMENT: ShowEquipTip(id, anchor, kTipOffset); break;
        case E_SERVER_ITEM_TYPE_SKIN: ShowSkinTip(id, anchor, kTipOffset); break;
        default: break;
    }
}

// ---- What the pages share ----

FundAwardObjMgr* Welfare_FundPanel::SharedIcons() {
    std::optional<FundAwardObjMgr>& pool = PerBoot<SharedIconPool>().pool;
    return pool ? &*pool : nullptr;
}

void Welfare_FundPanel::Describe(Fields& fields) {
    Component::Describe(fields);
}

void Welfare_FundPanel::OnDestroyed() {
    if (FundAwardObjMgr* pool = SharedIcons()) pool->OnDestroy();
    Component::OnDestroyed();
}

void Welfare_FundPanel::OnInitialize() {
    // In this build nothing is looked up, so the page's references stay empty; the public methods
    // test the same flag before they use them.
    if (RoDurir::Build::govVersion()) return;
    const Ref<SceneObject> root = Node();
    _fundPref = root->Require("CopyItem/SingleFund");
    const Ref<SceneObject> awardPref = root->Require("CopyItem/AwardOne");
    _transPool = root->Require("pool");
    std::optional<FundAwardObjMgr>& pool = PerBoot<SharedIconPool>().pool;
    if (!pool) pool.emplace();
    // Only the first page to get here supplies the prefab and the parent for waiting icons. Later
    // pages find them set and share them.
    if (!pool->_awardPref) {
        pool->_awardPref = awardPref;
        pool->_objectPool = _transPool;
    }
    _transFunds = root->Require("Panel/Funds");
    _NextRoundPanel = root->Require("UpdateTabPanel");
    OnTap(ButtonAt(_NextRoundPanel, "BtnClose"),
          {this, [this] { SetActive(_NextRoundPanel, false); }});
    _NotQualifiedPanel = root->Require("NotQualifiedPanel");
    _RulePanel = root->Require("RulePanel");
    _btnGetAll = root->Require<CButtonQel>("Top/BtnGetall");

    scrollInt = root->Require<ScrollFund_Control>("Panel/Funds/ScrollView");
    scrollInt->copyItem = _fundPref;
    scrollInt->mScrollChild = scrollInt->Node()->Require("Viewport/Content/child");
    scrollInt->OnUpdateOne = {this, [this](int index, const Ref<SingleFund_Panel>& row) {
                                  if (row) UpdateOne(index, row);
                              }};
    scrollInt->OnUpdateSize = {this, [](int, const Ref<SingleFund_Panel>&) {}};
    scrollInt->OnScrollEnd = {this, [](int, const Ref<SingleFund_Panel>&) {}};
    // The row and icon templates live in the page's own scene tree, so they are hidden to keep the
    // originals from being displayed.
    _fundPref->SetActive(false);
    awardPref->SetActive(false);

    _bScollViewInited = false;
    _btnBuy = root->Require<CButtonQel>("Top/BtnBuy");
    _btnRule = root->Require<CButtonQel>("Top/BtnRule");
    OnTap(_btnBuy, {this, [this] { OnBuyFund(); }});
    OnTap(_btnRule, {this, [this] { SetActive(_RulePanel, true); }});
    // These three come last because they write to the overlays, the rules panel and the claim-all
    // button found above. Each is supplied by the page for its own fund.
    InitNotQualifiedPanel();
    InitNextRoundPanel();
    OnInit();
}

// Refreshes the whole page. The list is built only when forced or when it has not been built since
// the last close. The claimable list must be worked out before the top panel, which reads it to
// enable the claim-all button.
void Welfare_FundPanel::UpdateUI(EFundType fundType, bool force) {
    // scrollInt is set during OnInitialize, so an empty one means that the page has not been set
    // up and the other references cannot be used either.
    if (RoDurir::Build::govVersion() || !scrollInt) return;
    _currFundType = fundType;
    if (force || !_bScollViewInited) {
        InitScrollView();
        _bScollViewInited = true;
    }
    UpdateGetAllList();
    UpdateTopPanel();
    scrollInt->GotoInt(GetFirstAwardIndex(), false);
}

// Runs after a claim has been recorded: it redraws just the rows that now count as claimed,
// leaving the list and its scroll position as they are. The keys, days or levels, serve only to
// pick the rewards for the window at the end.
void Welfare_FundPanel::UpdateAfterDraw(EFundType fundType, const std::vector<int>& keys) {
    if (RoDurir::Build::govVersion() || !scrollInt) return;
    const Fund_Module& funds = Fund_Module::GetModule();
    for (const auto& entry : scrollInt->GetSrollDatas()) {
        const Ref<SingleFund_Panel> row =
            entry.one ? entry.one->GetComponent<SingleFund_Panel>() : Ref<SingleFund_Panel>{};
        // A row object that has not been filled for this fund holds no usable key, so it is passed
        // over.
        if (!row || row->currType() != fundType) continue;
        if (fundType == EFundType::DailyFund && Contains(DaysGot(), row->iDay()))
            row->UpdateUI(fundType, -1, row->iDay());
        if (fundType == EFundType::GrowFund && funds.IsGrowLevelGot(row->iTab(), row->iLevel()))
            row->UpdateUI(fundType, row->iTab(), row->iLevel());
    }
    UpdateGetAllList();
    UpdateTopPanel();
    ShowHarvestWindow(keys);
}

void Welfare_FundPanel::OpenNotQualifiedPanel() {
    if (RoDurir::Build::govVersion() || !_NotQualifiedPanel) return;
    SetActive(_NotQualifiedPanel, true);
    SetText(PartOf<Text>(_NotQualifiedPanel, "BtnBuy/Text"), CommonText(kBuy));
}

void Welfare_FundPanel::ShowNextRoundPanel() {
    if (RoDurir::Build::govVersion()) return;
    SetActive(_NextRoundPanel, true);
}

void Welfare_FundPanel::OnClose() {
    if (RoDurir::Build::govVersion() || !scrollInt) return;
    scrollInt->Dispose();
    // The list has been disposed of, so the flag must fall with it; otherwise the next refresh
    // would skip InitScrollView and show no rows.
    _bScollViewInited = false;
    SetActive(_NotQualifiedPanel, false);
}

// Writes the texts of the overlays and the page head again in the current language. Tap actions
// are assigned again on the way, which is harmless because each assignment replaces the last.
void Welfare_FundPanel::SwitchLanguage() {
    if (RoDurir::Build::govVersion() || !scrollInt) return;
    InitNotQualifiedPanel();
    InitNextRoundPanel();
    OnInit();
}

// Makes the claim-all button yellow and active when something can be claimed, else gray and
// inactive. It relies on _getAllList being up to date, and the pages extend it with the price and
// the card check.
void Welfare_FundPanel::UpdateTopPanel() {
    const bool any = !_getAllList.empty();
    if (const Ref<Image> plate = _btnGetAll->Node()->GetComponent<Image>())
        SetSprite(plate, CGameSpriteMgr::GetUICommon(any ? "btn_yellow_104" : "btn_gray_104"));
    _btnGetAll->SetEnable(any);
    SetText(PartOf<Text>(_btnGetAll->Node(), "Text"), CommonText(kClaimAll));
}

// Claim-all and buy exclude each other: owners of the card see the first, others the second with
// the price on it. Since the claimable list is built without looking at the card, hiding claim-all
// is what keeps a player without it from sending that list.
void Welfare_FundPanel::ShowByCard(bool card, const std::string& price) {
    ShowObject(_btnGetAll, card);
    ShowObject(_btnBuy, !card);
    if (!card) SetText(PartOf<Text>(_btnBuy->Node(), "Text"), price);
}

// Sets up the text and buttons of a purchase prompt. With hideOnBuy the prompt closes once the
// purchase has been started, otherwise it stays until its close button is tapped. Without buyLabel
// the button's text is left for others to set, as OpenNotQualifiedPanel does.
void Welfare_FundPanel::InitOverlay(const Ref<SceneObject>& overlay, int title, int content,
                                    bool hideOnBuy, bool buyLabel) {
    OnTap(ButtonAt(overlay, "BtnClose"), {this, [overlay] { SetActive(overlay, false); }});
    SetText(PartOf<Text>(overlay, "Title"), CommonText(title));
    SetText(PartOf<Text>(overlay, "BG/Content"), CommonText(content));
    if (buyLabel) SetText(PartOf<Text>(overlay, "BtnBuy/Text"), CommonText(kBuy));
    OnTap(ButtonAt(overlay, "BtnBuy"), {this, [this, overlay, hideOnBuy] {
                                            OnBuyFund();
                                            if (hideOnBuy) SetActive(overlay, false);
                                        }});
}

void Welfare_FundPanel::InitRules(int content) {
    const Ref<SceneObject> rules = _RulePanel;
    OnTap(ButtonAt(rules, "BtnClose"), {this, [rules] { SetActive(rules, false); }});
    SetText(PartOf<Text>(rules, "BG/Content"), CommonText(content));
    SetText(PartOf<Text>(rules, "Title"), CommonText(kRulesTitle));
}

// Merges the rewards of several claimed steps into one entry for each item id before showing them.
// If two steps give 50 and 30 of the same item, the window lists it once with 80.
void Welfare_FundPanel::ShowRewards(const std::vector<std::vector<TItemInfo>>& rewards) {
    // Summed in a copy: the table's own entries keep their counts for the rows.
    OrderedMap<int, TItemInfo> _awardsCount;
    for (const auto& list : rewards) {
        for (const TItemInfo& reward : list) {
            TItemInfo& sum = _awardsCount[reward.iItemId];
            // A type of 0 marks an entry that the map has just made, so the first reward is copied
            // whole to bring its type and id; later ones only add their count.
            if (sum.iItemType == 0) {
                sum = reward;
            } else {
                sum.iItemCount += reward.iItemCount;
            }
        }
    }
    std::vector<HarvestItem> entries;
    for (const auto& [id, sum] : _awardsCount) {
        if (std::optional<HarvestItem> entry = InitHarvestItem(sum))
            entries.push_back(std::move(*entry));
    }
    App_Panel::ShowHarvestWindowUI(CommonText(kHarvestTitle), CommonText(kHarvestButton),
                                   std::move(entries), {});
}

// Goes from sale id to sale type, then searches that type's list for the sale. The result is empty
// if either step finds nothing or the sale is not priced in money, and the pages take an empty
// price as a sign to ask again at the next refresh.
std::string Welfare_FundPanel::PriceOf(int saleId) {
    const ShoppingProxy::ModuleData& shop = ShoppingProxy::GetModule().GetModuleData();
    const auto type = shop.SaleIdToSaleType().find(saleId);
    if (type == shop.SaleIdToSaleType().end()) return {};
    const auto* list = shop.AllSaleItemList().Find(type->second);
    if (!list) return {};
    const auto sale = std::ranges::find(*list, saleId, &TSaleItem::iSaleId);
    if (sale == list->end() || sale->iPriceType != ShoppingProxy::kPriceMoney) return {};
    return ShoppingProxy::GetPriceString(ShoppingProxy::kPriceMoney,
                                         static_cast<float>(sale->iSaleMoney));
}

// Starts a purchase along the path that the channel needs. All routes but one end in
// SendBuyByMoney; the official China channel first lets the player choose how to pay.
void Welfare_FundPanel::BuyFund(EFundType fundType, int saleId, int itemId) {
    logging::Info(
        "{}{}",
        fundType == EFundType::GrowFund ? "成长基金 购买 saleID => " : "每日基金 购买 saleID => ",
        saleId);
    ShoppingProxy& shop = ShoppingProxy::GetModule();
    shop.PayMethod = "0";
    switch (ChannelState::Instance().s_channel) {
        // A fund is sold for money: the desktop pays through its stand-in for a store, for an
        // order that the server makes, since a plain purchase of such a sale is refused.
        case Channel::eDefault: break;
        case Channel::Global:
            logging::Info("【qel】zorvan购买基金，调用sdk.Pay，saleId = {}，rebateId = 0", saleId);
            break;
        case Channel::China:
            if (SDKManager::Instance().IsOfficial()) {
                logging::Info("基金 官方渠道购买android");
                // The sale is stored before the window opens, and the method returns without
                // sending an order, since the purchase must not start until a way to pay has been
                // chosen.
                shop.BuyingItem = ShoppingProxy::BuyingSaleItem{saleId, itemId};
                App_Panel::ShowWindow(WindowID_ChargeSelect);
                return;
            }
            logging::Info("基金 非官方渠道购买, saleID = {}", saleId);
            break;
        default: break;
    }
    ShoppingProxy::SendBuyByMoney(saleId, itemId);
}

// ---- The daily fund ----

void Welfare_DailyFundPanel::OnInit() {
    sPrice = PriceOf(DAILY_FUND_SALEID);
    OnTap(_btnGetAll, {this, [this] { Fund_Module::SendDailyFundGetReq(_getAllList); }});
    InitRules(2000021);
    const Ref<SceneObject> root = Node();
    SetText(PartOf<Text>(root, "Top/txtDesc"), CommonText(2000013));
    SetText(PartOf<Text>(root, "Top/txtIntro"), CommonText(2000012));
    SetText(PartOf<Text>(root, "Top/Title/txtTitle"), CommonText(kDailyTitle));
}

void Welfare_DailyFundPanel::InitScrollView() {
    scrollInt->Init(static_cast<int>(CDTMgr::Instance().DT_DailyFund.GetAllItems().size()));
}

void Welfare_DailyFundPanel::Open(bool force) {
    const bool dev = RoDurir::Build::IsDev();
    const int64_t change = Login_Module::GetModule().GetModuleData().GetCrossDayTimestamp(!dev);
    // The value returned by SetCurrentTime is compared with the moment of the day change. Once
    // that has passed, the held fund data belongs to an earlier day and new data is requested; the
    // page is meanwhile drawn from what it has.
    if (Fund_Module::SetCurrentTime() > TimeUtil::GetDataTimeByTimestamp(change))
        Fund_Module::SendDailyFundPanelReq();
    UpdateUI(force);
}

void Welfare_DailyFundPanel::UpdateTopPanel() {
    Welfare_FundPanel::UpdateTopPanel();
    // A page made before the shop's lists came has no price yet; the next refresh finds it.
    if (sPrice.empty()) sPrice = PriceOf(DAILY_FUND_SALEID);
    ShowByCard(Player_Module::GetModule().bDailyFundCard, sPrice);
}

// The list asks by position, so the index is checked against the table before use.
void Welfare_DailyFundPanel::UpdateOne(int index, const Ref<SingleFund_Panel>& row) {
    const auto& rows = CDTMgr::Instance().DT_DailyFund.GetAllItems();
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    row->UpdateDaily(rows[index]);
}

void Welfare_DailyFundPanel::InitNotQualifiedPanel() {
    InitOverlay(_NotQualifiedPanel, kDailyTitle, 2000017, true, false);
}

void Welfare_DailyFundPanel::InitNextRoundPanel() {
    InitOverlay(_NextRoundPanel, kDailyTitle, 2000016, false, false);
}

// Finds the earliest open day not yet claimed, to scroll to. With days 0 and 1 claimed on day 3 it
// returns 2. The day doubles as the row's index, so this relies on the table listing its days in
// order from 0. Without the card, or with nothing left to claim, the list starts at the top.
int Welfare_DailyFundPanel::GetFirstAwardIndex() {
    if (!Player_Module::GetModule().bDailyFundCard) return 0;
    const Fund_Module::ModuleData& funds = Fund_Module::GetModule().GetModuleData();
    if (!funds.GotDaysList) return 0;
    for (int day = 0; day <= funds.currentDay; ++day) {
        if (!Contains(*funds.GotDaysList, day)) return day;
    }
    return 0;
}

void Welfare_DailyFundPanel::OnBuyFund() {
    BuyFund(EFundType::DailyFund, DAILY_FUND_SALEID, DAILY_FUND_ITEMID);
}

void Welfare_DailyFundPanel::ShowHarvestWindow(const std::vector<int>& keys) {
    const FundAwards& awards = CDTMgr::Instance().DT_DailyFund.fundAwardsDic();
    std::vector<std::vector<TItemInfo>> claimed;
    for (const int day : keys) {
        if (const auto* list = awards.Find(day)) claimed.push_back(*list);
    }
    ShowRewards(claimed);
}

// Collects the open days that are not claimed, which claim-all sends in one request. On day 3 with
// 0 and 2 claimed, the days 1 and 3 are added.
void Welfare_DailyFundPanel::UpdateGetAllList() {
    Welfare_FundPanel::UpdateGetAllList();
    const int today = Fund_Module::GetModule().GetModuleData().currentDay;
    const std::vector<int> got = DaysGot();
    for (const auto& row : CDTMgr::Instance().DT_DailyFund.GetAllItems()) {
        if (row->iDay <= today && !Contains(got, row->iDay)) _getAllList.push_back(row->iDay);
    }
}

// ---- A round of the growth fund ----

bool Welfare_GrowFundPanel::HasCard() const {
    const Player_Module& player = Player_Module::GetModule();
    if (_tabID == 1) return player.bGrowFundCard;
    if (_tabID == kSecondTab) return player.bGrowFundCard_2;
    return false;
}

// Must agree with the sale that OnBuyFund uses for the same tab, since the price on the button
// comes from this id.
int Welfare_GrowFundPanel::SaleId() const {
    if (_tabID == kSecondTab) return GROW_FUND_2_SALEID;
    return _tabID == 1 ? GROW_FUND_SALEID : 0;
}

void Welfare_GrowFundPanel::OnInit() {
    // Set before PriceOf below, which reads it through SaleId() for the first round; in the other
    // order an iOS page could look up the wrong sale.
    GROW_FUND_SALEID = RoDurir::Build::IsIOS() ? kIosGrowSale : kGrowSale;
    // The action reads the tab and the list when tapped, not when assigned, so it sends whatever
    // the latest refresh collected.
    OnTap(_btnGetAll, {this, [this] { Fund_Module::SendGrowFundGetReq(_tabID, _getAllList); }});
    sPrice = PriceOf(SaleId());
    InitRules(2000022);
    const Ref<SceneObject> root = Node();
    if (_tabID == 1) {
        SetText(PartOf<Text>(root, "Top/txtDesc"), CommonText(2000019));
        SetText(PartOf<Text>(root, "Top/txtIntro"), CommonText(2000018));
    } else if (_tabID == kSecondTab) {
        SetText(PartOf<Text>(root, "Top/txtDesc"), CommonText(kSecondDesc));
        SetText(PartOf<Text>(root, "Top/txtIntro"), CommonText(kSecondIntro));
    }
    SetText(PartOf<Text>(root, "Top/Title/txtTitle"), CommonText(kGrowTitle));
}

void Welfare_GrowFundPanel::InitScrollView() {
    scrollInt->Init(
        static_cast<int>(CDTMgr::Instance().DT_GrowFund.GetAllItemsByTab(_tabID).size()));
}

void Welfare_GrowFundPanel::UpdateTopPanel() {
    Welfare_FundPanel::UpdateTopPanel();
    if (sPrice.empty()) sPrice = PriceOf(SaleId());
    ShowByCard(HasCard(), sPrice);
}

void Welfare_GrowFundPanel::UpdateOne(int index, const Ref<SingleFund_Panel>& row) {
    const auto rows = CDTMgr::Instance().DT_GrowFund.GetAllItemsByTab(_tabID);
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    row->UpdateGrow(rows[index]);
}

void Welfare_GrowFundPanel::InitNotQualifiedPanel() {
    InitOverlay(_NotQualifiedPanel, kGrowTitle, 2100106, true, true);
}

void Welfare_GrowFundPanel::InitNextRoundPanel() {
    InitOverlay(_NextRoundPanel, kGrowTitle, 2000008, false, false);
}

// The index among the tab's own rows, which the list shows: a second round's rows follow the
// first round's in the table, so their ids would scroll past the end of its list.
int Welfare_GrowFundPanel::GetFirstAwardIndex() {
    if (!HasCard()) return 0;
    const int level = GameState::Current().PlayerLevel();
    const auto rows = CDTMgr::Instance().DT_GrowFund.GetAllItemsByTab(_tabID);
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        const auto& row = rows[index];
        if (row->iLevel <= level && !Fund_Module::GetModule().IsGrowLevelGot(_tabID, row->iLevel))
            return index;
    }
    return 0;
}

void Welfare_GrowFundPanel::OnBuyFund() {
    if (_tabID == kSecondTab) {
        BuyFund(EFundType::GrowFund, GROW_FUND_2_SALEID, GROW_FUND_2_ITEMID);
    } else {
        BuyFund(EFundType::GrowFund, GROW_FUND_SALEID, GROW_FUND_ITEMID);
    }
}

// Looks the rewards up through GrowAwards, so a claimed level 0 shows the free rewards of this
// page's round. Levels without rewards are skipped.
void Welfare_GrowFundPanel::ShowHarvestWindow(const std::vector<int>& keys) {
    std::vector<std::vector<TItemInfo>> claimed;
    for (const int level : keys) {
        if (const auto* list = GrowAwards(_tabID, level)) claimed.push_back(*list);
    }
    ShowRewards(claimed);
}

// Collects the reached and unclaimed levels of this round only. At level 12, with steps at 0, 5,
// 10 and 15 and the first two claimed, it adds just 10. The rule matches canClaim in UpdateGrow,
// and the two have to change together or claim-all and the rows would disagree.
void Welfare_GrowFundPanel::UpdateGetAllList() {
    Welfare_FundPanel::UpdateGetAllList();
    const int level = GameState::Current().PlayerLevel();
    for (const auto& row : CDTMgr::Instance().DT_GrowFund.GetAllItemsByTab(_tabID)) {
        if (row->iLevel <= level && !Fund_Module::GetModule().IsGrowLevelGot(_tabID, row->iLevel))
            _getAllList.push_back(row->iLevel);
    }
}
