/*
 * Shows the shop's gold offers or its gem offers in one window, with a dialog to confirm a
 * purchase and, on the gem page, a top-up hint and two fund cards. Opening the window picks no
 * page: the page comes with a notification, which OnControlNotify turns into ShowGoldPage or
 * ShowDiamondPage. Both pages first park the cells on show and then fill their own list from a
 * pool, so only one list holds cells at a time. RefreshFunds stores which growth fund is on offer,
 * and BtnGrowFund later sends that number on.
 */
#include "features/main/wallet_lead_panel.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/facades/shop_tables.h"
#include "config/schema/tuning.h"
#include "core/env/build.h"
#include "core/game/game_sprite_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/timing/timer_service.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/main/wallet_guide.h"
#include "features/shop/shopping_proxy.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(WalletLead_Panel);

namespace {

using ShoppingDiamond = ShoppingDiamonds::ShoppingDiamond;
using ShoppingGold = ShoppingGolds::ShoppingGold;

constexpr const char* kGoldCell = "uipanel/Shopping/ShoppingGold.prefab";
constexpr const char* kDiamondCell = "uipanel/Shopping/ShoppingDiamond.prefab";
// Row of the global table whose sParam1 holds the top-up total, in cents, that UpdateChargeTip
// measures the player against.
constexpr int kChargeRow = 312;
constexpr int kGoldTitle = 400007;
constexpr int kDiamondTitle = 400006;
constexpr int kConfirmTitle = 400022;
constexpr int kChargeTip = 1900054;
constexpr int kFundTitle = 2000023;
constexpr int kFundTag = 2000027;
constexpr int kFundOwned = 2000025;
constexpr int kFundOffered = 2000026;
constexpr float kDiamondClickPause = 2;  // seconds of game time

/// Fills a fund card's texts.
void FillFund(const Ref<SceneObject>& card, int desc, int slogan, int title, bool owned) {
    // Both fund cards are filled through these same child paths, so their node trees have to keep
    // the same names.
    card->Require<Text>("TxtDesc")->SetText(CommonText(desc));
    card->Require<Text>("Slogan/TxtSlogan")->SetText(CommonText(slogan));
    card->Require<Text>("Title/txtTitle")->SetText(CommonText(title));
    card->Require<Text>("Btn/fg/Text")->SetText(CommonText(owned ? kFundOwned : kFundOffered));
}

/// Takes a parked cell, or builds one from the template.
template <class Cell>
std::unique_ptr<Cell> TakeCell(std::deque<std::unique_ptr<Cell>>& pool,
                               const Ptr<SceneObject>& prefab, const Ref<SceneObject>& parent) {
    // A reused cell still carries the offer it showed last, so callers run InitializeUI on what
    // they get, whether it is reused or new.
    std::unique_ptr<Cell> cell;
    if (!pool.empty()) {
        cell = std::move(pool.front());
        pool.pop_front();
    } else {
        cell = std::make_unique<Cell>(prefab);
    }
    cell->SetParent(parent);
    return cell;
}

// Moves ownership of the cells on show into the pool and hangs their nodes under the holder. The
// moved-from entries left in `shown` are null, hence the clear at the end.
template <class Cell>
void ParkCells(std::vector<std::unique_ptr<Cell>>& shown, std::deque<std::unique_ptr<Cell>>& pool,
               const Ref<SceneObject>& holder) {
    for (std::unique_ptr<Cell>& cell : shown) {
        cell->SetParent(holder);
        pool.push_back(std::move(cell));
    }
    shown.clear();
}

}  // namespace

WalletLead_Panel::WalletLead_Panel() {
    bInitSize = false;
}

WalletLead_Panel::~WalletLead_Panel() = default;

void WalletLead_Panel::OnInitialize() {
    _goldPrefab = ResourceManager::Load<SceneObject>(kGoldCell);
    _diamondPrefab = ResourceManager::Load<SceneObject>(kDiamondCell);
    _title = Widget<Text>("Window/Title/Text");
    _btnClose = Widget<CButtonQel>("Window/Close");
    _content = Child("Window/ScrollView/Viewport/Content");
    _list = UiRect::Of(Child("Window/ScrollView"));
    // Read before any page has run, because FitHeight(true) shortens the window; read later, the
    // gem page could get the gold page's height.
    fullHeight = UiRect::Of(Node())->Size().y;
    _goldPool = Child("goldPool");
    _diamondPool = Child("diamondPool");
    _buyConfirmPanel = Child("BuyConfirmPanel");
    confirmTitle = Widget<Text>("BuyConfirmPanel/Title/Title");
    confirmCount = Widget<Text>("BuyConfirmPanel/ItemIcon/ItemNum");
    confirmPrice = Widget<Text>("BuyConfirmPanel/BtnBuy/Price");
    confirmItemIcon = Widget<Image>("BuyConfirmPanel/ItemIcon");
    confirmCurrencyIcon = Widget<Image>("BuyConfirmPanel/BtnBuy/CurrencyIcon");
    confirmBuy = Widget<CButtonQel>("BuyConfirmPanel/BtnBuy");
    _txtCharge = Widget<Text>("Window/Title/ChargeRate/Text");
    _fundTitle = Child("Window/FundTitle");
    _fundPanel = Child("Window/FundPanel");
    _dailyFundPanel = Child("Window/FundPanel/DailyFundPanel");
    _growFundPanel = Child("Window/FundPanel/GrowFundPanel");

    _btnClose->onClick = {this, &WalletLead_Panel::BtnClose};
    // Only hides the dialog. The buy button gets its action in OpenBuyConfirm, since that depends
    // on the sale.
    Widget<CButtonQel>("BuyConfirmPanel/Title/BtnClose")->onClick = {
        this, [this] { _buyConfirmPanel->SetActive(false); }};
    _dailyFundPanel->Require<CButtonQel>("Btn")->onClick = {this, &WalletLead_Panel::BtnDailyFund};
    _growFundPanel->Require<CButtonQel>("Btn")->onClick = {this, &WalletLead_Panel::BtnGrowFund};

    // A missing row or a parameter that is no number gives 0, which UpdateChargeTip takes as
    // having no hint to show.
    const auto row = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kChargeRow);
    requiredCharge = row ? parse::TryInt(row->sParam1).value_or(0) : 0;
    // The two cards are switched off one by one as well as their panel: ShowDiamondPage turns the
    // panel on in every build, and nothing in this class turns the cards on again.
    if (RoDurir::Build::govVersion()) {
        _fundTitle->SetActive(false);
        _fundPanel->SetActive(false);
        _dailyFundPanel->SetActive(false);
        _growFundPanel->SetActive(false);
    }
}

// Ownership and level can change between openings, so the cards are filled anew each time rather
// than once in OnInitialize.
void WalletLead_Panel::OnOpen() {
    if (!RoDurir::Build::govVersion()) RefreshFunds();
}

void WalletLead_Panel::OnClose() {
    // Otherwise a dialog left open would still be up when the window is next shown.
    _buyConfirmPanel->SetActive(false);
}

// Covers only the labels that no other method writes. The page title and the hint are set when a
// page is shown, and the cards' own texts in RefreshFunds.
void WalletLead_Panel::SwitchLanguage() {
    _fundTitle->Require<Text>("Text")->SetText(CommonText(kFundTitle));
    _dailyFundPanel->Require<Text>("Tag/Text")->SetText(CommonText(kFundTag));
    _growFundPanel->Require<Text>("Tag/Text")->SetText(CommonText(kFundTag));
}

// Update_Charge_Tip has no shorter path of its own: it rebuilds the gem page, which ends by
// refreshing the hint. SetDiamondClick turns clicks on gem cells back on after the pause; the flag
// is static, so one timer serves all the cells.
void WalletLead_Panel::OnControlNotify(const Notification& notification) {
    const std::string& name = notification.Name;
    if (name == NotifyStrings::Mode_CurrencyGuide::Open_Diamond_Guide ||
        name == NotifyStrings::Mode_Shopping::Update_Charge_Tip ||
        name == NotifyStrings::Mode_Shopping::Update_Diamond)
        ShowDiamondPage();
    else if (name == NotifyStrings::Mode_CurrencyGuide::Open_Gold_Guide)
        ShowGoldPage();
    else if (name == NotifyStrings::Mode_CurrencyGuide::Open_Buy_Confirm)
        OpenBuyConfirm(notification.Body);
    else if (name == NotifyStrings::Mode_Shopping::SetDiamondClick)
        Ko::Util::TimerUI::Register(kDiamondClickPause,
                                    {this, [] { ShoppingDiamond::clickEnabled() = true; }});
}

// Parks both kinds, because the page being opened can't tell which of the two was on show before
// it.
void WalletLead_Panel::ClearLists() {
    ParkCells(_goldList, _goldPoolQueue, _goldPool);
    ParkCells(_diamondList, _diamondPoolQueue, _diamondPool);
}

// For example, a list anchored at y = -120 that is 600 high and has a left offset of 20 gives a
// window height of 120 + 600 + 20 = 740.
void WalletLead_Panel::FitHeight(bool toList) {
    const Ref<UiRect> window = UiRect::Of(Node());
    if (!toList) return window->SetHeight(fullHeight);
    // Below the list, as wide a border as beside it.
    window->SetHeight(-_list->AnchoredPosition().y + _list->Size().y + _list->OffsetMin().x);
}

void WalletLead_Panel::ShowGoldPage() {
    FitHeight(true);
    _fundTitle->SetActive(false);
    _fundPanel->SetActive(false);
    // Hides the whole hint, background included, since the text's parent is switched off;
    // UpdateChargeTip switches it on again when there is an amount to show.
    _txtCharge->Node()->Parent()->SetActive(false);
    _buyConfirmPanel->SetActive(false);
    ClearLists();
    _title->SetText(CommonText(kGoldTitle));
    const auto* list =
        ShoppingProxy::GetModule().GetModuleData().SaleList(GameClient::EN_SALE_TYPE_GOLD);
    // Without gold sales the page stays open with its title and an empty list; the old cells are
    // already parked.
    if (!list) return;
    for (const GameClient::TSaleItem& sale : *list) {
        const auto item = CDTMgr::Instance().DT_Item.GetItemByID(sale.iItemId);
        // An offer is left out when its item has no row or isn't marked for display. The gem page
        // has no such filter and lists every sale.
        if (!item || item->iIsDisplay != 1) continue;
        std::unique_ptr<ShoppingGold> cell = TakeCell(_goldPoolQueue, _goldPrefab, _content);
        cell->InitializeUI(sale);
        _goldList.push_back(std::move(cell));
    }
}

void WalletLead_Panel::ShowDiamondPage() {
    FitHeight(false);
    _buyConfirmPanel->SetActive(false);
    _fundTitle->SetActive(!RoDurir::Build::govVersion());
    _fundPanel->SetActive(true);
    // Has to run before the loop below, which appends to _diamondList; a second update would
    // otherwise list every offer twice.
    ClearLists();
    _title->SetText(CommonText(kDiamondTitle));
    if (const auto* list =
            ShoppingProxy::GetModule().GetModuleData().SaleList(GameClient::EN_SALE_TYPE_DIAMON)) {
        for (const GameClient::TSaleItem& sale : *list) {
            std::unique_ptr<ShoppingDiamond> cell =
                TakeCell(_diamondPoolQueue, _diamondPrefab, _content);
            cell->InitializeUI(sale);
            _diamondList.push_back(std::move(cell));
        }
    }
    // Outside the list check, so the hint is also brought up to date when there are no gem sales.
    UpdateChargeTip();
}

void WalletLead_Panel::UpdateChargeTip() {
    const Player_Module& player = Player_Module::GetModule();
    if (requiredCharge <= 0 || !player.bPlatSupportAMT()) {
        _txtCharge->SetText({});
        return;
    }
    const int total = static_cast<int>(player.nMoneyAMT());
    logging::Info("[CurrencyGuide] total top-up {}", total);
    const Ref<SceneObject> hint = _txtCharge->Node()->Parent();
    // Both amounts are cut to whole units before subtracting. With 3000 required and 1299 paid the
    // hint says 30 - 12 = 18, although 17.01 is missing, so the part unit counts as still to pay.
    // At exactly 3000 the hint goes away.
    if (total < requiredCharge) {
        hint->SetActive(true);
        _txtCharge->SetText(Format(CommonText(kChargeTip), requiredCharge / 100 - total / 100));
    } else {
        _txtCharge->SetText({});
        hint->SetActive(false);
    }
}

void WalletLead_Panel::OpenBuyConfirm(const AnyValue& body) {
    if (const auto* sale = body.If<GameClient::TSaleItem>()) {
        confirmTitle->SetText(Format(CommonText(kConfirmTitle), ShoppingProxy::SaleName(*sale)));
        confirmPrice->SetText(std::to_string(sale->iSaleMoney));
        // The gold that the sale's pack holds, as its cell says.
        const auto pack = CDTMgr::Instance().DT_PktItem.GetItemByID(sale->iItemId);
        // A sale whose item has no pack row shows no count rather than a zero.
        confirmCount->SetText(pack ? std::to_string(pack->iItemNum) : std::string());
        if (const auto currency = ShoppingProxy::PriceCurrency(sale->iPriceType))
            confirmCurrencyIcon->SetSprite(CGameSpriteMgr::GetUICommonCurrency(*currency));
        if (const auto item = CDTMgr::Instance().DT_Item.GetItemByID(sale->iItemId))
            confirmItemIcon->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
        // Copied out because `sale` points into the notification's body, while the click comes
        // later.
        const int saleId = sale->iSaleId;
        // Assigning replaces the handler of the sale shown before, so the button buys the sale
        // opened last. It asks for one unit and hides the dialog at once, without waiting for the
        // server's answer.
        confirmBuy->onClick = {this, [this, saleId] {
                                   ShoppingProxy::SendBuySaleItemtReq(saleId, 1);
                                   _buyConfirmPanel->SetActive(false);
                               }};
    }
    _buyConfirmPanel->SetActive(true);
}

void WalletLead_Panel::RefreshFunds() {
    const Player_Module& player = Player_Module::GetModule();
    FillFund(_dailyFundPanel, 2000015, 2000013, 2000001, player.bDailyFundCard);
    const auto& levels = CDTMgr::Instance().DT_GrowFund.Tab_MinLevel();
    // The table gives the lowest level for each growth fund. If fund 2 starts at level 30, a
    // player at level 29 is offered fund 1 and at level 30 fund 2; without an entry for 2 it stays
    // fund 1.
    const int* second = levels.Find(2);
    const bool secondOffered = second && player.nLevel() >= *second;
    growFundTab = secondOffered ? 2 : 1;
    // Ownership is read for the fund on offer, so someone who owns the first fund sees the second
    // as unowned once it is reached.
    FillFund(_growFundPanel, 2100104, 2000019, 2000002,
             secondOffered ? player.bGrowFundCard_2 : player.bGrowFundCard);
}

void WalletLead_Panel::BtnClose() {
    CUIFrame::SendNotification(NotifyStrings::Mode_CurrencyGuide::Close_CurrencyGuide);
    App_Panel::CloseWindow(WindowID_CurrencyGuide);
}

// The welfare window is asked to show before the notification that picks its fund page goes out.
// This window closes last.
void WalletLead_Panel::BtnDailyFund() {
    App_Panel::ShowWindow(WindowID_Welfare);
    CUIFrame::SendNotification(NotifyStrings::Fund::Daily_Fund_Open);
    App_Panel::CloseWindow(WindowID_TimeLimitWelfare);
    App_Panel::CloseWindow(WindowID_CurrencyGuide);
}

void WalletLead_Panel::BtnGrowFund() {
    App_Panel::ShowWindow(WindowID_Welfare);
    // Carries the fund number chosen in RefreshFunds, so the page that opens matches the card the
    // player pressed.
    CUIFrame::SendNotification(NotifyStrings::Fund::Grow_Fund_Open, growFundTab);
    // The second fund's way leaves the limited-time offers open.
    if (growFundTab != 2) App_Panel::CloseWindow(WindowID_TimeLimitWelfare);
    App_Panel::CloseWindow(WindowID_CurrencyGuide);
}
