/*
 * Runs the shop page: it builds the sections one by one in a timed routine, then routes
 * notifications to them and drives the page's three pop-up panels for confirming a purchase,
 * opening a chest and buying from the strip. A section exists only if its sale list or the build
 * allows it, so handlers test its pointer first. Server queries go out once the sections stand,
 * and again on later openings; the answers come back as notifications that make a section redraw.
 * Opening a single chest or a strip panel locks the outer page's scroll, and closing has to
 * release it. One repeating timer is shared by the countdowns that ask for it.
 */
#include "features/shop/shopping_ui_ctrl.h"

#include <cmath>
#include <map>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/language/language_manager.h"
#include "core/env/build.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/countdown_timer.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_module.h"
#include "features/main/main_srect_inside.h"
#include "features/main/wallet_guide.h"
#include "features/shop/ad_slot_scroll_ctrl.h"
#include "features/shop/box_open_scroll_ctrl.h"
#include "features/shop/shopping_boxes.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/shopping_sections.h"
#include "net/protocol/router/router.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"

REGISTER_COMPONENT(ShoppingUICtrl);

using namespace GameClient;
using namespace view_parts;
namespace Shop = NotifyStrings::Mode_Shopping;

namespace {

constexpr int kOkText = 1700006;
constexpr int kFreeText = 400051;
constexpr int kChanceText = 400053;
constexpr int kChanceTitleText = 400054;
constexpr int kConfirmTitleText = 400022;
constexpr int kBoxOpenTitleText = 400024;
constexpr int kAgainText = 1700163;
constexpr int kChapterTitleText = 1100100;
constexpr int kEquipReward = 3;
constexpr int kSkinReward = 9;
// Serves both as the polling interval while the lists are awaited and as the pause after each step
// of creation.
constexpr float kSectionStep = 0.05f;
constexpr float kListsWait = 5;  // seconds
constexpr float kEquipCollectionDelay = 0.1f;
// Seconds between a notice that clicks may resume and the moment they do.
constexpr float kClickPause = 2;
constexpr float kGotoSpeed = 6000;  // units of height a second
constexpr float kTimerInterval = 1;
constexpr char kStarSprite[] = "icon_shop_star_02";
constexpr int kQualityNames = 800021;  // and the quality: 800022 is "Common"
// Contents with a lower id are never looked up as gear when the odds are counted.
constexpr int kFirstEquipId = 100000;
constexpr char kSpecialStarSprite[] = "icon_shop_star_01";

/// The queries that the page's creation ends with, and those of every later opening.
constexpr std::initializer_list<int> kCreationQueries = {
    EN_SALE_TYPE_LIMIT_ITEM, EN_SALE_TYPE_CHAPTER, EN_SALE_TYPE_DAY_SELECTION, EN_SALE_TYPE_GOLD};
// The same four types as at creation, asked for in a different order.
constexpr std::initializer_list<int> kOpenQueries = {
    EN_SALE_TYPE_LIMIT_ITEM, EN_SALE_TYPE_DAY_SELECTION, EN_SALE_TYPE_CHAPTER, EN_SALE_TYPE_GOLD};

// A read-only view of the shop's data; code here that changes the data goes through the module
// itself.
const ShoppingProxy::ModuleData& Data() {
    return ShoppingProxy::GetModule().GetModuleData();
}

// Does nothing without an image, so callers can pass the result of a lookup that found no part.
void SetSprite(const Ref<Image>& image, const Ptr<Sprite>& sprite) {
    if (image) image->SetSprite(sprite);
}

/// Shows `stars` stars made from `prefab` in `parent`: up to five plain ones, else one special
/// star ahead of the plain ones beyond five.
void BuildStars(const Ref<SceneObject>& parent, const Ref<SceneObject>& prefab, int stars) {
    // Adds to whatever the parent already holds, so a caller that reuses the parent has to empty
    // it first, as OpenBoxOpen does.
    if (!parent || !prefab) return;
    const bool special = stars > 5;
    // Seven stars make one special and two plain, three objects in all; five make five plain ones.
    // Zero or fewer add nothing.
    const int plain = special ? stars - 5 : stars;
    const auto add = [&](const char* sprite) {
        const Ref<SceneObject> star = prefab->Instantiate();
        GameCommonFuns::SetParentNormal(star, parent);
        star->SetActive(true);
        SetSprite(star->GetComponent<Image>(), CGameSpriteMgr::GetUICommon(sprite));
    };
    if (special) add(kSpecialStarSprite);
    for (int i = 0; i < plain; ++i) add(kStarSprite);
}

/// Lights the first stars of a fixed row: `level` of them up to five, else the special star
/// and `level` − 5 plain ones.
void ShowRowStars(const Ref<SceneObject>& stars, int level) {
    if (!stars || stars->ChildCount() == 0) return;
    stars->SetActive(true);
    // The special star stands for five, so level 7 lights 7 - 4 = 3 stars: the special one at
    // index 0 and two plain. Level 5 still lights five plain ones.
    const int lit = level <= 5 ? level : level - 4;
    for (int i = 0; i < stars->ChildCount(); ++i) {
        const Ref<SceneObject> star = stars->Child(i);
        // Stars past the lit ones are switched off explicitly, because the row is reused and may
        // still show a higher level from an earlier award.
        star->SetActive(i < lit);
        if (i >= lit) continue;
        const char* sprite = i == 0 && level > 5 ? kSpecialStarSprite : kStarSprite;
        SetSprite(star->GetComponent<Image>(), CGameSpriteMgr::GetUICommon(sprite));
    }
}

/// What each chest gives, by quality of gear, from the weights that the opening draws by; a
/// content of no weight is never drawn.
std::string ChestOdds() {
    std::string shown = CommonText(kChanceText);
    CDTMgr& tables = CDTMgr::Instance();
    for (const auto& [type, box] : ShoppingProxy::GetModule().GetModuleData().BoxItemList()) {
        // Gear is keyed by its positive quality and other items by their negated id, so the two
        // cannot collide. Being sorted, the map lists other items ahead of gear, and gear by
        // rising quality.
        std::map<int, int> weights;  // by quality
        int total = 0;
        for (const auto& content : tables.DT_PktItem.GetAllItemsByID(box.iItemId)) {
            if (content->iCalcRate <= 0) continue;
            const auto equip = content->iItemId >= kFirstEquipId
                                   ? tables.DT_Equip.GetItemByID(content->iItemId)
                                   : nullptr;
            // Gear counts by its quality, anything else as itself.
            weights[equip ? equip->iQuality : -content->iItemId] += content->iCalcRate;
            // For contents of weight 30 and 10 that are both gear of quality 2, and one of weight
            // 60 that is plain item 5, the map holds {-5: 60, 2: 40} and the total is 100, which
            // prints as 60 and 40 percent.
            total += content->iCalcRate;
        }
        // Without any weight there is nothing to list, and the shares below would divide by zero;
        // the chest is left out before its name is written.
        if (total == 0) continue;
        const auto chest = tables.DT_Item.GetItemByID(box.iItemId);
        shown += "\n\n" + (chest ? chest->sName : std::string());
        // The sign of the key tells how to name the outcome: a positive one gives a quality name,
        // a negative one is turned back into an item id. An item missing from the table gets an
        // empty name but still shows its share.
        for (const auto& [key, weight] : weights) {
            const auto item = key < 0 ? tables.DT_Item.GetItemByID(-key) : nullptr;
            const std::string outcome = key > 0 ? CommonText(kQualityNames + key)
                                        : item  ? item->sName
                                                : std::string();
            shown += "\n" + language::Labelled(outcome, language::Percent(100.0 * weight / total));
        }
    }
    return shown;
}

/// The odds window's words in the language of the moment: its list of odds while it shows, so
/// that a change of language reaches an open window too.
void ShowChanceWords(const Ref<SceneObject>& panel) {
    // Called once at initialization and again on each change of language. While the panel is
    // hidden it gets only the introductory text, since the full list is built when the
    // Show_Box_Chance notice arrives.
    SetText(PartOf<Text>(panel, "Panel/Main/BtnOK/Text"), CommonText(kOkText));
    SetText(PartOf<Text>(panel, "Panel/Main/Content/Text"),
            panel->ActiveSelf() ? ChestOdds() : CommonText(kChanceText));
    SetText(PartOf<Text>(panel, "Panel/Title/Text"), CommonText(kChanceTitleText));
}

}  // namespace

ShoppingUICtrl::ShoppingUICtrl() {
    bInitSize = false;
}

// Defined where the section classes are complete, which deleting them through their owning
// pointers requires.
ShoppingUICtrl::~ShoppingUICtrl() = default;

void ShoppingUICtrl::OnSetParams(const AnyValue& params) {
    // Any other kind of parameter, or none, leaves the page without an outer scroll, and
    // EnablePageScroll then does nothing.
    const auto* scroll = params.If<Ref<ScrollRecttransformtBase>>();
    _pageScroll = scroll ? *scroll : nullptr;
    // Parameters may arrive before or after OnInitialize. Whichever runs second finds both halves
    // and makes the link, so the assignment is needed in both places.
    if (_insideCtrl) _insideCtrl->anotherScrollRect = _pageScroll;
}

void ShoppingUICtrl::OnInitialize() {
    // Makes the first OnOpen skip its queries, because CreateSections ends by sending them itself.
    bFisrtOpen = true;
    const Ref<SceneObject> scroll = Child("ScrollView");
    _scrollView = scroll->GetComponent<ScrollRecttransformtBase>();
    _insideCtrl = scroll->GetComponent<MainSRectInside_Panel>();
    if (_insideCtrl) _insideCtrl->anotherScrollRect = _pageScroll;
    content = Child("ScrollView/Viewport/Content");
    cor = StartRoutine(CreateSections(), "CreateSections");

    _buyConfirmPanel = Child("BuyConfirmPanel");
    _buyConfirmTitle = PartOf<Text>(_buyConfirmPanel, "Panel/Title/Title");
    _buyConfirmPrice = PartOf<Text>(_buyConfirmPanel, "Panel/BtnBuy/Price");
    // Remembers the price's left offset as laid out. OpenBuyConfirm overwrites it for a free sale
    // with the negated right offset, so a right offset of -20 gives a left one of 20, and puts
    // this value back for the next paid sale.
    if (const Ref<UiRect> rect = _buyConfirmPrice ? UiRect::Of(_buyConfirmPrice->Node()) : nullptr)
        _buyConfirmPriceLeft = rect->OffsetMin().x;
    _buyConfirmItemIcon = PartOf<Image>(_buyConfirmPanel, "Panel/BG/ItemIcon");
    _buyConfirmCurrencyIcon = PartOf<Image>(_buyConfirmPanel, "Panel/BtnBuy/CurrencyIcon");
    _buyConfirmBtnBuy = PartOf<CButtonQel>(_buyConfirmPanel, "Panel/BtnBuy");
    if (const auto close = PartOf<Button>(_buyConfirmPanel, "Panel/Title/BtnClose"))
        close->onClick += {this, [this] { _buyConfirmPanel->SetActive(false); }};

    _boxOpenPanel = Child("BoxOpenPanel");
    _winningItem = _boxOpenPanel->Find("WinningItem");
    _winningLevel = _boxOpenPanel->Find("WinningItem/ItemIcon/Level");
    _winningBack = PartOf<Image>(_boxOpenPanel, "WinningItem/ItemIcon");
    _winningIcon = PartOf<Image>(_boxOpenPanel, "WinningItem/ItemIcon/Icon");
    _winningName = PartOf<Text>(_boxOpenPanel, "WinningItem/Name/Text");
    _keyGroup = _boxOpenPanel->Find("Key");
    _keyIcon = PartOf<Image>(_boxOpenPanel, "Key/Image");
    _noKeyGroup = _boxOpenPanel->Find("Nokey");
    _btnOk = _boxOpenPanel->Find("Btns/BtnOk");
    _btnAgain = _boxOpenPanel->Find("Btns/BtnAgain");
    if (const auto ok = PartOf<Button>(_boxOpenPanel, "Btns/BtnOk"))
        ok->onClick += {this, &ShoppingUICtrl::HideBoxOpenPanel};

    boxChancePanel = Child("BoxChancePanel");
    SetClicks(boxChancePanel, {"Panel/Title/BtnClose", "Panel/Main/BtnOK"},
              {this, [this] { boxChancePanel->SetActive(false); }});
    // Fills the window's words now, so that its button and title are right even if no change of
    // language ever comes.
    ShowChanceWords(boxChancePanel);

    if (const Ref<SceneObject> strip = _boxOpenPanel->Find("ScrollPanel"))
        _boxOpenScrollCtrl = strip->GetComponent<BoxOpenScrollCtrl>();

    adSlotBuyPanel = Child("AdSlotBuyPanel");
    _adSlotBtnBuy = PartOf<CButtonQel>(adSlotBuyPanel, "BtnBuy");
    _adSlotBtnText = PartOf<Text>(adSlotBuyPanel, "BtnBuy/Text");
    _adSlotBattleOrder = adSlotBuyPanel->Find("BattleOrder");
    _adSlotChapter = adSlotBuyPanel->Find("CphapterOpen");
    _adSlotAwards = _adSlotChapter ? _adSlotChapter->Find("Awards") : nullptr;
    _adSlotPool = adSlotBuyPanel->Find("pool");
    // The sample row inside the panel becomes the template for FillAdSlotAwards. It is hidden
    // here, which is why rows made from it have to be switched on.
    if (const Ref<SceneObject> award = adSlotBuyPanel->Find("CopyItem/Award")) {
        award->SetActive(false);
        _adSlotAwardPrefab = award;
    }
    SetClicks(adSlotBuyPanel, {"BtnClose"}, {this, &ShoppingUICtrl::CloseAdSlotPanel});
    // The handler is set once and reads _adSlotBuyCallback at the moment of the click, so each
    // opening of the panel only has to replace the callback. The purchase is started before the
    // panel closes.
    if (_adSlotBtnBuy)
        _adSlotBtnBuy->onClick = {this, [this] {
                                      if (_adSlotBuyCallback) _adSlotBuyCallback();
                                      CloseAdSlotPanel();
                                  }};
    adSlot_subAwardQueue.clear();
}

Routine ShoppingUICtrl::CreateSections() {
    const ShoppingProxy::ModuleData& data = Data();
    // A page opened before the login's lists have come would lack their sections for the whole
    // run, since a section is made only here: the page waits a while for them.
    for (float waited = 0; !data.HasAllLists() && waited < kListsWait; waited += kSectionStep)
        co_await Seconds(kSectionStep);
    const bool govVersion = RoDurir::Build::govVersion();
    // Step 4 has no case and makes nothing, but it still takes its pause. The eight steps together
    // spend at least 0.4 seconds waiting, which spreads the building of the sections over several
    // frames.
    for (int step = 0; step <= 7; ++step) {
        ShoppingSection* made = nullptr;
        switch (step) {
            // The page's order is its steps': the gift packs, then the strip of packs, although
            // the strip is spoken of elsewhere as the page's first section.
            case 0:
                if (data.HasSaleType(EN_SALE_TYPE_LIMIT_ITEM)) {
                    _shoppingBags = std::make_unique<ShoppingBags>();
                    made = _shoppingBags.get();
                }
                break;
            case 1:
                if (!govVersion) {
                    _shoppingAdSlot = std::make_unique<ShoppingAdSlot>();
                    made = _shoppingAdSlot.get();
                }
                break;
            case 2:
                // The chests are put under the content right here, behind a test of their own
                // object, so made stays null and the shared SetParent call is passed over for this
                // step.
                if (data.HasBoxItemList()) {
                    _shoppingBoxes = std::make_unique<ShoppingBoxes>();
                    if (_shoppingBoxes->go)
                        GameCommonFuns::SetParentNormal(_shoppingBoxes->go, content);
                }
                break;
            case 3:
                if (data.HasSaleType(EN_SALE_TYPE_DAY_SELECTION)) {
                    _shoppingItems = std::make_unique<ShoppingItems>();
                    made = _shoppingItems.get();
                }
                break;
            case 5:
                if (data.HasSaleType(EN_SALE_TYPE_DIAMON)) {
                    _shoppingDiamonds = std::make_unique<ShoppingDiamonds>();
                    made = _shoppingDiamonds.get();
                }
                break;
            case 6:
                if (!govVersion) {
                    _shoppingFunds = std::make_unique<ShoppingFund>();
                    made = _shoppingFunds.get();
                }
                break;
            case 7:
                if (data.HasSaleType(EN_SALE_TYPE_GOLD)) {
                    _shoppingGolds = std::make_unique<ShoppingGolds>();
                    made = _shoppingGolds.get();
                }
                break;
            default: break;
        }
        if (made) made->SetParent(content);
        co_await Seconds(kSectionStep);
    }
    // Has to follow the loop: StartShopTimer gives up when there is no daily selection, and that
    // section is made in step 3.
    StartShopTimer();
    // Asked for only now, because a notification for a section that does not exist yet is dropped
    // by OnControlNotify and the fresh list would not be drawn.
    ShoppingProxy::SendQueryBoxItemListReq();
    for (const int type : kCreationQueries) ShoppingProxy::SendQuerySaleItemListReq(type);
    SwitchLanguage();
    if (_shoppingDiamonds) _shoppingDiamonds->UpdateChargeTip();
    StartRoutine(InitEquipCollection(), "InitEquipCollection");
}

// Runs after the page's creation and again on every later opening. The collection of gear ids is
// rebuilt each time, while the strip's OnInit is called only as long as the strip does not report
// itself initialized.
Routine ShoppingUICtrl::InitEquipCollection() {
    co_await Seconds(kEquipCollectionDelay);
    if (!_boxOpenScrollCtrl) co_return;
    _boxOpenScrollCtrl->InitEquipIdCollection();
    if (!_boxOpenScrollCtrl->bIsInited) _boxOpenScrollCtrl->OnInit();
}

void ShoppingUICtrl::OnOpen() {
    // Later openings ask for the lists afresh and redraw what depends on the account; on the first
    // one CreateSections takes care of this.
    if (!bFisrtOpen) {
        ShoppingProxy::SendQueryBoxItemListReq();
        for (const int type : kOpenQueries) ShoppingProxy::SendQuerySaleItemListReq(type);
        UpdateFunds();
        UpdateChargeTip();
        StartRoutine(InitEquipCollection(), "InitEquipCollection");
    }
    bFisrtOpen = false;
}

void ShoppingUICtrl::OnClose() {
    // The page may be closed while the chest or strip panel still holds the outer scroll locked.
    // Without this the scroll would stay dead after leaving the shop.
    EnablePageScroll(true);
    if (_buyConfirmPanel && _buyConfirmPanel->ActiveSelf()) _buyConfirmPanel->SetActive(false);
}

// Also called at the end of CreateSections to give the new sections their words. A change of
// language during creation reaches the sections made so far, and that final call covers the rest.
void ShoppingUICtrl::SwitchLanguage() {
    if (boxChancePanel) ShowChanceWords(boxChancePanel);
    if (_shoppingBags) _shoppingBags->OnLanguageChange();
    if (_shoppingBoxes) _shoppingBoxes->OnLanguageChange();
    if (_shoppingItems) _shoppingItems->OnLanguageChange();
    if (_shoppingDiamonds) _shoppingDiamonds->OnLanguageChange();
    if (_shoppingGolds) _shoppingGolds->OnLanguageChange();
    if (_shoppingAdSlot) _shoppingAdSlot->OnLanguageChange();
    if (_shoppingRoles) _shoppingRoles->OnLanguageChange();
}

void ShoppingUICtrl::UpdateBoxesState() {
    if (_shoppingBoxes) _shoppingBoxes->UpdateBoxState();
}

void ShoppingUICtrl::UpdateChargeTip() {
    if (_shoppingDiamonds) _shoppingDiamonds->UpdateChargeTip();
}

void ShoppingUICtrl::UpdateFunds() {
    if (!_shoppingFunds) return;
    _shoppingFunds->InitDailyFundPanel();
    _shoppingFunds->InitGrowFundPanel();
}

void ShoppingUICtrl::UpdateDaySelection() {
    if (!_shoppingItems) return;
    ShoppingProxy::ModuleData& data = ShoppingProxy::GetModule().GetModuleData();
    // The swap below is made in the list this pointer leads to, not in a copy, so the new order
    // stays for later readers of that list.
    std::vector<TSaleItem>* list = data.MutableSaleList(EN_SALE_TYPE_DAY_SELECTION);
    if (!list) return;
    // Brings a free offer to the first place. Prices 50, 80, 0, 20 become 0, 80, 50, 20: the two
    // offers trade places and the others stay put. The search starts at 1 because an offer already
    // in front needs no move, and lists of none or one pass through unchanged.
    for (size_t i = 1; i < list->size(); ++i) {
        if ((*list)[i].iSaleMoney == 0) {
            std::swap((*list)[0], (*list)[i]);
            break;
        }
    }
    _shoppingItems->UpdateUI(list);
}

// Most bodies are read by type, so a notice whose body is of another type is ignored rather than
// misread. The names are tested in turn and at most one branch runs.
void ShoppingUICtrl::OnControlNotify(const Notification& notification) {
    const std::string& name = notification.Name;
    const AnyValue& body = notification.Body;
    if (name == NotifyStrings::MainUI::GotoShop) {
        if (const auto* target = body.If<std::string>()) GotoSection(*target);
    } else if (name == Shop::Open_Buy_Confirm) {
        OpenBuyConfirm(body);
    } else if (name == Shop::Play_Buy_Animation) {
        if (const auto* reply = body.If<TBuySaleItemRsp>()) PlayBuyAnimation(*reply);
    } else if (name == Shop::Open_Box_Open) {
        if (const auto* reply = body.If<TOpenBoxRsp>()) OpenBoxOpen(*reply);
    } else if (name == Shop::Open_Box_Diamond_NotEnough) {
        // OpenBoxOpen may have locked the outer scroll, so hiding its panel here has to come with
        // unlocking the scroll, just as in HideBoxOpenPanel.
        if (_boxOpenPanel->ActiveSelf()) _boxOpenPanel->SetActive(false);
        EnablePageScroll(true);
        WalletGuide_Control::PopWindowOneToBuyDiamond();
    } else if (name == Shop::Show_Box_Chance) {
        // The list is built before the panel is toggled, so it is current whenever the window
        // appears. The same notice sent again closes the window.
        SetText(PartOf<Text>(boxChancePanel, "Panel/Main/Content/Text"), ChestOdds());
        boxChancePanel->SetActive(!boxChancePanel->ActiveSelf());
    } else if (name == Shop::Update_Box_State) {
        UpdateBoxesState();
    } else if (name == NotifyStrings::Mode_BagItem::UpdateData) {
        OnBagItemsChanged(body);
    } else if (name == Shop::Update_Limit_Item) {
        // The shop posts this without a list as often as with one, so every post refreshes.
        if (_shoppingBags) _shoppingBags->UpdateUI();
    } else if (name == Shop::Update_Day_Selection) {
        UpdateDaySelection();
    } else if (name == Shop::Update_Diamond) {
        if (_shoppingDiamonds) _shoppingDiamonds->UpdateUI();
    } else if (name == Shop::Update_Gold) {
        if (_shoppingGolds) _shoppingGolds->UpdateUI();
    } else if (name == Shop::Update_Charge_Tip) {
        UpdateChargeTip();
    } else if (name == Shop::Update_AdSlot_Chapter) {
        if (_shoppingAdSlot) _shoppingAdSlot->Update();
    } else if (name == Shop::Update_Battle_Order) {
        if (_shoppingAdSlot) _shoppingAdSlot->UpdateBattleOrder();
    } else if (name == Shop::ShowAdSlotPanel) {
        if (const auto* info = body.If<AdSlotInfo>()) OpenAdSlotPanel(*info);
    } else if (name == Shop::CloseAdSlotPanel) {
        if (adSlotBuyPanel->ActiveSelf()) CloseAdSlotPanel();
    } else if (name == Shop::Add_Timer) {
        if (const auto* handler = body.If<Delegate<>>()) AddTimer(*handler);
    } else if (name == Shop::Remove_Timer) {
        if (const auto* handler = body.If<Delegate<>>()) RemoveTimer(*handler);
    } else if (name == Shop::SetDiamondClick) {
        // The flag is static and shared by all the gem cells, so this one delayed call lets every
        // pack be clicked again.
        CallAfter("SetDiamondClick", kClickPause,
                  {this, [] { ShoppingDiamonds::ShoppingDiamond::clickEnabled() = true; }});
    } else if (name == Shop::SetShoppingBagClick) {
        CallAfter("SetShoppingBagClick", kClickPause,
                  {this, [] { ShoppingBags::ShoppingBag::clickEnabled() = true; }});
    }
}

// Keys and chests in the bag decide what the chest section shows, so a change to either asks for
// the chest list again. One request covers them all, hence the return at the first match; changes
// to other items cost nothing.
void ShoppingUICtrl::OnBagItemsChanged(const AnyValue& body) {
    const auto* group = body.If<RouterClient::TDataNotifyGroup>();
    if (!group) return;
    for (const RouterClient::TDataNotifyItem& item : group->reptDataItem) {
        const bool chestOrKey = std::ranges::any_of(ShoppingProxy::KeyToBox, [&](const auto& pair) {
            return pair.first == item.iItemID || pair.second == item.iItemID;
        });
        if (chestOrKey) {
            ShoppingProxy::SendQueryBoxItemListReq();
            return;
        }
    }
}

void ShoppingUICtrl::StartShopTimer() {
    if (!_shoppingItems) return;
    // The delegate is kept in a member and then handed to the shared timer. It holds the section
    // as a raw pointer, and uses it only after finding that the page and its daily selection are
    // still there.
    ItemsTimeEvent = {Node().Get(),
                      [items = _shoppingItems.get(), owner = Ref<ShoppingUICtrl>(this)] {
                          if (owner && owner->_shoppingItems) items->UpdateRemainTime();
                      }};
    // The remaining time is set up before the handler joins the timer, so the first tick already
    // has a countdown to work on.
    _shoppingItems->InitItemRemainTime();
    AddTimer(ItemsTimeEvent);
}

void ShoppingUICtrl::AddTimer(const Delegate<>& handler) {
    // The first handler starts the timer and later ones join it, so all of them tick together once
    // a second. A handler that joins late may get its first tick in less than a second.
    if (_shopTimer) {
        _shopTimer->AddEvent(handler);
        return;
    }
    // The timer's object is looked up by name in the scene and made only if absent, so an existing
    // one is reused.
    _TimerObj = SceneObject::FindInScene("TimerObj");
    if (!_TimerObj) _TimerObj = SceneObject::Create("TimerObj");
    _shopTimer = RoDurir::Timer::StartTimer(_TimerObj, handler, kTimerInterval, /*repeat=*/true);
}

// Takes out just this handler. The timer itself is kept, even with no handlers left, and AddTimer
// goes on using it.
void ShoppingUICtrl::RemoveTimer(const Delegate<>& handler) {
    if (_shopTimer) _shopTimer->RemoveEvent(handler);
}

// Scrolls to the gold or gem section, and to the top of the page for any other target. When the
// section asked for was not made, the page stays where it is.
void ShoppingUICtrl::GotoSection(const std::string& target) {
    Ref<SceneObject> section;
    if (target == NotifyStrings::Mode_CurrencyGuide::Open_Gold_Guide) {
        if (!_shoppingGolds) return;
        section = _shoppingGolds->go;
    } else if (target == NotifyStrings::Mode_CurrencyGuide::Open_Diamond_Guide) {
        if (!_shoppingDiamonds) return;
        section = _shoppingDiamonds->go;
    }
    const Ref<UiRect> contentRect = UiRect::Of(content);
    if (!_scrollView || !contentRect) return;
    float y = 0;
    float h = 0;
    if (section) {
        if (const Ref<UiRect> rect = UiRect::Of(section)) {
            y = rect->AnchoredPosition().y;
            h = rect->Size().y;
        }
    }
    const float cy = contentRect->AnchoredPosition().y;
    const float height = contentRect->Size().y;
    // A normalized position of 1 is the top. With content 3000 high and a section 400 high at y =
    // -1200, its offset is 200 + 1200 = 1400, so the target is 1 - 1400 / 3000, about 0.53. The
    // height test prevents a division by zero before the content has been laid out.
    const float to = section && height > 0 ? 1 - (h / 2 - y) / height : 1;
    // The time grows with the distance, for a steady speed. If the content is already scrolled by
    // 300, the section above is |-1200 + 300| = 900 away and takes 0.15 seconds. For the top the
    // distance is the content's own offset.
    const float seconds = std::abs(section ? y + cy : cy) / kGotoSpeed;
    const Ref<ScrollRecttransformtBase> scroll = _scrollView;
    tween::Value(
        Delegate<float()>{scroll.Get(), [scroll] { return scroll->Normalized(kVertical); }}, to,
        seconds,
        Delegate<void(float)>{scroll.Get(),
                              [scroll](float value) { scroll->SetNormalized(kVertical, value); }})
        .Target(scroll);
}

// A body that holds no sale leaves the panel's contents as they were and merely shows it.
void ShoppingUICtrl::OpenBuyConfirm(const AnyValue& body) {
    if (const auto* sale = body.If<TSaleItem>()) {
        // A free sale is no purchase: it is named, priced "Free", and says what it gives.
        const bool free = sale->iSaleMoney == 0;
        const std::string name = ShoppingProxy::SaleName(*sale);
        SetText(_buyConfirmTitle, free ? name : Format(CommonText(kConfirmTitleText), name));
        SetText(_buyConfirmPrice,
                free ? CommonText(kFreeText)
                     : ShoppingProxy::GetPriceString(sale->iPriceType,
                                                     static_cast<float>(sale->iSaleMoney)));
        if (_buyConfirmCurrencyIcon) _buyConfirmCurrencyIcon->Node()->SetActive(!free);
        // Without a currency beside it, "Free" stands in the middle of its button.
        if (const Ref<UiRect> rect =
                _buyConfirmPrice ? UiRect::Of(_buyConfirmPrice->Node()) : nullptr)
            rect->SetOffsetMin(
                {free ? -rect->OffsetMax().x : _buyConfirmPriceLeft, rect->OffsetMin().y});
        if (const auto currency = ShoppingProxy::PriceCurrency(sale->iPriceType))
            SetSprite(_buyConfirmCurrencyIcon, CGameSpriteMgr::GetUICommonCurrency(*currency));
        const auto item = CDTMgr::Instance().DT_Item.GetItemByID(sale->iItemId);
        if (item) SetSprite(_buyConfirmItemIcon, CGameSpriteMgr::GetItemUI(item->sIcon));
        // The table writes line breaks as a backslash and an n, which are turned into real ones
        // here. An item that is not in the table clears the text, so that the previous sale's
        // description does not linger.
        SetText(PartOf<Text>(_buyConfirmPanel, "Panel/BG/Gives"),
                item ? text::Replace(item->sDec, "\\n", "\n") : std::string());
        if (_buyConfirmBtnBuy) {
            // Copied out because the handler runs long after this call, when the notification's
            // body may be gone.
            const int saleId = sale->iSaleId;
            // Assigned rather than added, so a click buys only the sale shown last. The panel
            // closes as soon as the request is sent, without waiting for the answer.
            _buyConfirmBtnBuy->onClick = {this, [this, saleId] {
                                              ShoppingProxy::SendBuySaleItemtReq(saleId, 1);
                                              _buyConfirmPanel->SetActive(false);
                                          }};
        }
    }
    _buyConfirmPanel->SetActive(true);
}

void ShoppingUICtrl::PlayBuyAnimation(const TBuySaleItemRsp& reply) {
    const auto& types = Data().SaleIdToSaleType();
    const auto type = types.find(reply.iSaleId);
    // Replies for unknown sales, for heroes, for limited packs and for sale id 0 play no
    // animation.
    if (type == types.end() || type->second == EN_SALE_TYPE_HERO ||
        type->second == EN_SALE_TYPE_LIMIT_ITEM || reply.iSaleId == 0)
        return;
    // The reply carries a sale id, so the item is found by its sale column and not by its own id.
    const auto item =
        CDTMgr::Instance().DT_Item.GetAllItems().Find(&cfg::TItem::iSaleId, reply.iSaleId);
    if (!item || !_buyConfirmItemIcon) return;
    _buyConfirmItemIcon->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
    const Ref<SceneObject> icon = _buyConfirmItemIcon->Node();
    // The confirmation panel is usually hidden by now, so a copy of its icon does the flying. It
    // moves under the page keeping its world pose, which makes it start exactly where the icon
    // was, and has to be switched on itself.
    const Ref<SceneObject> flying = icon->Instantiate();
    flying->SetParent(Node(), Keep::WorldPose);
    flying->SetActive(true);
    const Ref<SceneObject> copy = flying;
    // The icon first grows for 0.8 seconds; then the move and the shrinking run side by side for
    // another 0.8, about 1.6 seconds in all. The copy belongs to nobody else, so it is destroyed
    // at the end.
    tween::Sequence()
        .Append(tween::Scale(copy, Vec3{1.5f, 1.5f, 1}, 0.8f).Eased(Ease::InOutExpo))
        .Append(tween::LocalMove(copy, Vec3{300, 300, 0}, 0.8f).Eased(Ease::InQuint))
        .Join(tween::Scale(copy, Vec3{0.1f, 0.1f, 1}, 0.8f).Eased(Ease::InOutCubic))
        .OnComplete({copy.Get(), [copy] {
                         if (copy) copy->Destroy();
                     }});
    tween::ResumeAll();
}

// Several items go straight to the strip. A single one is prepared in full but kept hidden: the
// winner, the buttons and the key or price line appear only when the strip stops and calls
// RevealWinningItem.
void ShoppingUICtrl::OpenBoxOpen(const TOpenBoxRsp& reply) {
    SetText(PartOf<Text>(_boxOpenPanel, "Title/bg/Text"), CommonText(kBoxOpenTitleText));
    SetText(PartOf<Text>(_boxOpenPanel, "Btns/BtnOk/Text"), CommonText(kOkText));
    SetText(PartOf<Text>(_boxOpenPanel, "Btns/BtnAgain/Text"), CommonText(kAgainText));
    SetActive(_btnAgain, false);
    SetActive(_keyGroup, false);
    SetActive(_noKeyGroup, false);
    SetActive(_winningItem, false);
    if (reply.reptItemInfo.size() > 1) {
        _boxOpenPanel->SetActive(true);
        if (_boxOpenScrollCtrl) _boxOpenScrollCtrl->SetTenOpensData(reply, true);
        return;
    }
    if (_boxOpenScrollCtrl) {
        _boxOpenScrollCtrl->SetTenOpensData(reply, false);
        _boxOpenScrollCtrl->ResetEffect();
    }
    // Hidden until the reveal, so the panel cannot be dismissed with this button while the strip
    // is still running.
    SetActive(_btnOk, false);
    const GameClient::TBoxItem* box = Data().BoxItemList().Find(reply.eBoxType);
    const int keyId = box ? box->iCostItemId : 0;
    const int keysNeeded = box ? box->iCostItemCnt : 0;
    const int price = box ? box->iSaleMoney : 0;
    const int rawPrice = box ? box->iRawSaleMoney : 0;
    // BuildStars only adds, so the stars of the previous win have to go first.
    GameCommonFuns::DestroyChildren(_winningLevel);
    int keyCount = 0;
    ShoppingBoxes::GetKeyCount(keyId, keyCount);
    const auto keyItem = CDTMgr::Instance().DT_Item.GetItemByID(keyId);
    // Stored now and run at the reveal. The key count and prices are captured by value, so the
    // line shows them as they stood when the reply came.
    boxOpen_Callback = {
        this, [this, keyCount, keysNeeded, price, rawPrice, keyItem] {
            // Tells what another opening will cost. With 1 key where 2 are needed the gem price
            // shows; with 3 the key line reads "3/2".
            if (keyCount < keysNeeded) {
                SetActive(_noKeyGroup, true);
                SetText(PartOf<Text>(_noKeyGroup, "DisCount/Text"), Times(price));
                // The price before a discount, struck through, shows only where there is one.
                if (_noKeyGroup) SetActive(_noKeyGroup->Find("RawPrice"), rawPrice > price);
                SetText(PartOf<Text>(_noKeyGroup, "RawPrice/Text"), Times(rawPrice));
            } else {
                SetActive(_keyGroup, true);
                if (keyItem) SetSprite(_keyIcon, CGameSpriteMgr::GetItemUI(keyItem->sIcon));
                SetText(PartOf<Text>(_keyGroup, "Text"), Format("{0}/{1}", keyCount, keysNeeded));
            }
        }};
    const EN_BOX_TYPE boxType = reply.eBoxType;
    if (const auto again = PartOf<Button>(_boxOpenPanel, "Btns/BtnAgain")) {
        // The panel is reused, and without clearing, each earlier opening's handler would send its
        // own request for its own chest type on one click.
        again->onClick.Clear();
        again->onClick += {this, [boxType] { ShoppingProxy::SendOpenBoxReq(boxType, 1, 0); }};
    }
    // An empty reply gives id 0, and a win that is not in the gear table falls back to icon 0,
    // quality 1 and a blank name.
    const int wonId = reply.reptItemInfo.empty() ? 0 : reply.reptItemInfo.front().iItemId;
    const auto equip = CDTMgr::Instance().DT_Equip.GetItemByID(wonId);
    // A star is added for each ten levels of the limit, starting from one: a limit of 40 gives 5
    // plain stars, and 60 gives 7, drawn as one special and two plain.
    if (equip)
        BuildStars(_winningLevel, _boxOpenPanel->Find("CopyItem/Star"),
                   equip->iLevelLimit / 10 + 1);
    SetSprite(_winningIcon, CGameSpriteMgr::GetEquip(equip ? equip->iEquipIcon : 0));
    const int quality = equip ? equip->iQuality : 1;
    SetSprite(_winningBack, CGameSpriteMgr::GetEquipBack(quality));
    if (_winningName) {
        _winningName->SetText(equip && !equip->sName.empty() ? equip->sName : " ");
        _winningName->SetColor(Equip_Module::GetQualityColor(quality));
    }
    _boxOpenPanel->SetActive(true);
    EnablePageScroll(false);
    if (_boxOpenScrollCtrl) {
        // The winner and the finish callback are set before Launch, since the strip's stop is what
        // triggers the reveal.
        _boxOpenScrollCtrl->m_winningItemID = wonId;
        _boxOpenScrollCtrl->scrollFinish_Callback = {this, &ShoppingUICtrl::RevealWinningItem};
        _boxOpenScrollCtrl->ShowEffect(quality);
    }
    if (box) {
        ShoppingProxy::GetModule().GetModuleData().randomLst =
            CDTMgr::Instance().DT_PktItem.GetAllItemsByID(box->iItemId);
    }
    if (_boxOpenScrollCtrl) _boxOpenScrollCtrl->Launch();
}

void ShoppingUICtrl::RevealWinningItem() {
    SetActive(_winningItem, true);
    SetActive(_btnOk, true);
    SetActive(_btnAgain, true);
    // The callback is taken out of the member before it runs, so it fires at most once for each
    // opening, and a second finish signal finds nothing to call.
    if (const Delegate<> callback = std::exchange(boxOpen_Callback, {})) callback();
}

void ShoppingUICtrl::HideBoxOpenPanel() {
    _boxOpenPanel->SetActive(false);
    EnablePageScroll(true);
}

void ShoppingUICtrl::EnablePageScroll(bool enabled) {
    if (_pageScroll) _pageScroll->SetEnabled(enabled);
}

void ShoppingUICtrl::OpenAdSlotPanel(const AdSlotInfo& info) {
    SetText(_adSlotBtnText, info.price);
    adSlotBuyPanel->SetActive(true);
    EnablePageScroll(false);
    const bool battleOrder = info.adSlotType == AdSlotType::BattleOrder_Privilege;
    const bool chapter = info.adSlotType == AdSlotType::Chapter_Open;
    SetActive(_adSlotBattleOrder, battleOrder);
    SetActive(_adSlotChapter, chapter);
    // Replaces the callback of the previous offer; the buy button set up in OnInitialize picks up
    // whichever is stored here.
    _adSlotBuyCallback = info.buyCallback;
    if (battleOrder) SetText(PartOf<Text>(_adSlotBattleOrder, "DescPanel/Desc"), info.desc);
    if (!chapter) return;
    if (const auto icon = PartOf<Image>(_adSlotChapter, "BG/Icon")) {
        icon->SetSprite(info.itemImg);
        if (const Ref<UiRect> rect = UiRect::Of(icon->Node()))
            rect->SetSize(info.chapterInfo.iconSize);
    }
    // Chapter titles follow the base id in order, so chapter 3 reads text 1100103.
    SetText(
        PartOf<Text>(_adSlotChapter, "Title/Title/Text"),
        DataTableMgr::Instance().GetCommonTextById(kChapterTitleText + info.chapterInfo.chapterID));
    FillAdSlotAwards(info);
}

// Shows one row for each award, reusing rows before making new ones. With two rows present, one
// spare and four awards, the first two are reused, the third comes from the queue and the fourth
// from the template.
void ShoppingUICtrl::FillAdSlotAwards(const AdSlotInfo& info) {
    if (!_adSlotAwards) return;
    const auto& awards = info.chapterInfo.subAwards;
    if (awards.empty()) {
        _adSlotAwards->SetActive(false);
        return;
    }
    _adSlotAwards->SetActive(true);
    for (size_t i = 0; i < awards.size(); ++i) {
        Ref<SceneObject> row;
        // New rows are appended at the end, so row i is always the child at index i as long as
        // every earlier award got its row.
        if (static_cast<int>(i) < _adSlotAwards->ChildCount()) {
            row = _adSlotAwards->Child(static_cast<int>(i));
        } else if (!adSlot_subAwardQueue.empty()) {
            row = adSlot_subAwardQueue.front();
            adSlot_subAwardQueue.pop_front();
            GameCommonFuns::SetParentNormal(row, _adSlotAwards);
        } else if (_adSlotAwardPrefab) {
            row = _adSlotAwardPrefab->Instantiate();
            GameCommonFuns::SetParentNormal(row, _adSlotAwards);
        }
        if (!row) continue;
        // Needed for new rows, since the template they are copied from is inactive.
        row->SetActive(true);
        const TItemInfo& award = awards[i];
        const Ref<Image> icon = PartOf<Image>(row, "Panel/Icon");
        const Ref<Text> count = PartOf<Text>(row, "Panel/Count");
        // The award's type picks the table its id is looked up in: these two use the item table,
        // while gear and skins have their own. An id missing from its table leaves the icon
        // unchanged.
        if (award.iItemType == 1 || award.iItemType == 2) {
            if (const auto item = CDTMgr::Instance().DT_Item.GetItemByID(award.iItemId))
                SetSprite(icon, CGameSpriteMgr::GetItemUI(item->sIcon));
            SetText(count, std::to_string(award.iItemCount));
        } else if (award.iItemType == kEquipReward) {
            if (const auto equip = CDTMgr::Instance().DT_Equip.GetItemByID(award.iItemId)) {
                SetSprite(icon, CGameSpriteMgr::GetEquip(equip->iEquipIcon));
                ShowRowStars(row->Find("Panel/Stars"), equip->iLevelLimit / 10 + 1);
            }
        } else if (award.iItemType == kSkinReward) {
            if (const auto skin = CDTMgr::Instance().DT_Character_Skin.GetItemByID(award.iItemId)) {
                SetText(count, skin->sName);
                SetSprite(icon, CGameSpriteMgr::GetHeroIcon(skin->sIcon));
                // Hero portraits are drawn at 1.6 times the size of the other icons.
                if (icon) icon->Node()->SetLocalScale({1.6f, 1.6f, 1});
            }
        }
    }
    // Removes surplus rows from the end, so those just filled keep their places: with five rows
    // and three awards, rows 4 and 3 go. Moving a row to the pool lowers the child count, which is
    // what ends the loop.
    while (_adSlotAwards->ChildCount() > static_cast<int>(awards.size())) {
        const Ref<SceneObject> spare = _adSlotAwards->Child(_adSlotAwards->ChildCount() - 1);
        if (_adSlotPool)
            spare->SetParent(_adSlotPool, Keep::LocalPose);
        else
            spare->SetActive(false);
        adSlot_subAwardQueue.push_back(spare);
        if (!_adSlotPool) break;
    }
}

// Serves the close button, the buy button and the CloseAdSlotPanel notice alike, so the scroll
// locked by OpenAdSlotPanel is released whichever way the panel closes.
void ShoppingUICtrl::CloseAdSlotPanel() {
    EnablePageScroll(true);
    adSlotBuyPanel->SetActive(false);
}
