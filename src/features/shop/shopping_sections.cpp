/*
 * Builds the sections of the shop page: diamonds, gold, heroes and skins, the daily selection,
 * gift packs, funds and the pack strip. A section's constructor loads its view, finds the parts by
 * path and fills them, for sale sections from the lists that ShoppingProxy holds; a later update
 * reads those lists again. Diamonds and packs go to ShoppingProxy::BuyByMoney behind a click lock,
 * while gold and daily items only send a notification that opens a confirmation. Countdowns turn
 * the server's end time into device time and then run on ticks. OnLanguageChange writes the labels
 * again.
 */
#include "features/shop/shopping_sections.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/boot.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/shop_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/hero_list/role_module_panel.h"
#include "features/main/player_module.h"
#include "features/shop/ad_slot_scroll_ctrl.h"
#include "features/shop/shopping_proxy.h"
#include "login/login_module.h"
#include "login/sdk/track_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

using namespace GameClient;
using namespace view_parts;
namespace Shop = NotifyStrings::Mode_Shopping;

namespace {

// Text ids are looked up through CommonText each time a label is written, so a label follows a
// language change only if some code writes it again.
constexpr int kPurchaseUnderWay = 1900071;
constexpr int kDiamondsTitle = 400006;
constexpr int kGoldTitle = 400007;
constexpr int kFirstPurchaseTag = 400038;
constexpr int kFirstPurchaseTip = 400039;
// The TGlobal row whose sParam1 holds the charge that ShoppingDiamonds keeps in requiredCharge.
constexpr int kChargeRow = 312;
// The TGlobal row whose sParam1, sParam2 and sParam3 hold the unlock levels shown on the daily
// selection's places from index 3 on.
constexpr int kLockedLevelsRow = 26;
// The TGlobal row whose sParam2 is the number that GetRefreshDiamageNum returns.
constexpr int kRefreshPriceRow = 457;
// The item id by which a diamond cell finds its bonus among the first-purchase items.
constexpr int kDiamondItem = 2;
constexpr int kRolesTitle = 400005;
constexpr int kRoleShopText = 400008;
constexpr int kSkinShopText = 400009;
constexpr int kDaySelectionTitle = 400004;
constexpr int kCountdownLabel = 400011;
constexpr int kFreeText = 400051;
constexpr int kRefreshText = 400059;
constexpr int kRefreshTipsText = 1700021;
constexpr int kSoldOutButtonText = 1900050;
constexpr int kBagsTitle = 400001;
constexpr int kBagsDesc = 400014;
constexpr int kFirstBagTitle = 400035;
constexpr int kSoldOutTitle = 400036;
constexpr int kSoldOutTip = 1900055;
constexpr int kValueTag = 400037;
constexpr int kBagCountdown = 400045;
constexpr int kFundTitle = 2000023;
constexpr int kDailyFundTag = 2000024;
constexpr int kGrowFundTag = 2000027;
constexpr int kDailyFundDesc = 2000015;
constexpr int kDailyFundSlogan = 2000013;
constexpr int kDailyFundName = 2000001;
constexpr int kGrowFundDesc = 2100104;
constexpr int kGrowFundSlogan = 2000019;
constexpr int kGrowFundName = 2000002;
constexpr int kFundOwned = 2000025;
constexpr int kFundOffered = 2000026;
constexpr int kAdSlotTitle = 400060;
constexpr int kFirstEquipId = 100000;  // ids from here on are equipment
constexpr int kEquipTipOffset = 10;
// The daily picks' level lock, "{0}级解锁" in the Chinese edition and in each language its own.
constexpr int kLevelUnlock = 400062;

// Paths ending in a section's plural name are whole views, instantiated once by Build. The
// singular ones are templates that are loaded once and instantiated for each cell.
constexpr const char* kDiamondsView = "uipanel/Shopping/ShoppingDiamonds";
constexpr const char* kDiamondCell = "uipanel/Shopping/ShoppingDiamond";
constexpr const char* kGoldsView = "uipanel/Shopping/ShoppingGolds";
constexpr const char* kGoldCell = "uipanel/Shopping/ShoppingGold";
constexpr const char* kRolesView = "uipanel/Shopping/ShoppingRoles";
constexpr const char* kItemsView = "uipanel/Shopping/ShoppingItems";
constexpr const char* kItemCell = "uipanel/Shopping/ShoppingItem";
constexpr const char* kBagsView = "uipanel/Shopping/ShoppingBags";
constexpr const char* kBagCard = "uipanel/Shopping/ShoppingBag";
constexpr const char* kFirstBagCell = "uipanel/Shopping/ShoppingFirstBag";
constexpr const char* kPlusIcon = "uipanel/Shopping/ShoppingPlus";
constexpr const char* kFundsView = "uipanel/Shopping/ShoppingFunds";
constexpr const char* kAdSlotView = "uipanel/Shopping/ShoppingLimitedTimeItems";
constexpr const char* kAdSlotPanel = "uipanel/Shopping/ShoppingLimitedTime";

// A read-only view of the proxy's state. The lists it hands out are pointers into the proxy's map,
// so use them at once and don't keep them past a reply that clears or replaces a list; cells copy
// their sale item for this reason.
const ShoppingProxy::ModuleData& Data() {
    return ShoppingProxy::GetModule().GetModuleData();
}

// Gives null for an id that the item table lacks, so callers test the row before they read a name
// or an icon.
Row<cfg::TItem> ItemRow(int id) {
    return CDTMgr::Instance().DT_Item.GetItemByID(id);
}

/// The count of the first row of the pack, as text; empty without one.
std::string PackCount(int packId) {
    const auto pack = CDTMgr::Instance().DT_PktItem.GetItemByID(packId);
    return pack ? std::to_string(pack->iItemNum) : std::string();
}

/// A pack's worth against its price, in whole per cent; a price of 0 gives "0%".
std::string ValueShare(const TSaleItem& pack) {
    // The multiplication is done in 64 bits, since a raw price above about 21 million times 100
    // would overflow an int. The division drops the remainder: a worth of 1000 at a price of 300
    // gives 333.
    const int64_t share =
        pack.iSaleMoney == 0 ? 0 : int64_t{pack.iRawSaleMoney} * 100 / pack.iSaleMoney;
    return language::Percent(static_cast<double>(share), "0");
}

Row<cfg::TGlobal> GlobalRow(int id) {
    return DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, id);
}

// Accepts a missing image, so that a view without one of its parts still fills the rest.
void SetSprite(const Ref<Image>& image, const Ptr<Sprite>& sprite) {
    if (image) image->SetSprite(sprite);
}

Ptr<Sprite> ItemSprite(const std::string& name) {
    return CGameSpriteMgr::GetSprite(ItemAtlasType::Item, name);
}

// How far the server's clock is ahead of the device's, in whole seconds. LocalEnd subtracts it
// from server times, and ShoppingBags::UpdateUI adds it to the device's time; the two must keep
// opposite signs.
int64_t ServerDelaySeconds() {
    return static_cast<int64_t>(
        Login_Module::GetModule().GetModuleData().ServerDelay().TotalSeconds());
}

/// The server's end time as the device's local time.
DateTime LocalEnd(int64_t serverTimestamp) {
    // With a delay of 30 seconds, a server end of 1000 becomes 970 on the device's clock, which is
    // the same moment.
    return TimeUtil::GetDataTimeByTimestamp(serverTimestamp - ServerDelaySeconds());
}

int SecondsBetween(DateTime end, DateTime now) {
    return static_cast<int>(TimeUtil::GetDateTimeSpan(end, now).TotalSeconds());
}

/// Every tick but the last three, at each fiftieth second, the count is taken from the clock.
bool Resyncs(int seconds) {
    // 100 and 50 resync. The lower bound matters for 0 and for negative multiples of 50, which
    // would otherwise pass the remainder test too.
    return seconds >= 4 && seconds % 50 == 0;
}

// Logs a missing template once, here, and returns null; MakeCell accepts that null.
Ptr<SceneObject> LoadTemplate(const char* path, const char* missing) {
    Ptr<SceneObject> prefab = ResourceManager::Load<SceneObject>(path);
    if (!prefab) logging::Error("{}", missing);
    return prefab;
}

/// A cell made from its template, or an empty object where the template is missing.
Ref<SceneObject> MakeCell(const Ptr<SceneObject>& prefab) {
    Ref<SceneObject> cell = prefab ? prefab->Instantiate() : SceneObject::Create("Cell");
    cell->SetActive(true);
    return cell;
}

// Adding and removing a timer both pass the delegate itself as the notification's body, so whoever
// adds a timer keeps its delegate in a member to be able to take it off again.
void PostTimer(const char* name, const Delegate<>& handler) {
    CUIFrame::SendNotification(name, handler);
}

}  // namespace

// ShoppingSection -------------------------------------------------------------------------------

ShoppingSection::~ShoppingSection() = default;

void ShoppingSection::SetParent(const Ref<SceneObject>& parent) {
    // The node exists only after Build, so the call does nothing before that.
    if (go) GameCommonFuns::SetParentNormal(go, parent);
}

// Loads and instantiates the section's view into go. On failure go becomes an empty object named
// after the path, so the constructors, which ignore the result, can still search it for parts
// without testing it first.
bool ShoppingSection::Build(const char* path) {
    const Ptr<SceneObject> prefab = ResourceManager::Load<SceneObject>(path);
    if (!prefab) {
        logging::Error("The shop's section {} did not load", path);
        go = SceneObject::Create(path);
        return false;
    }
    go = prefab->Instantiate();
    go->SetActive(true);
    return true;
}

// Diamonds --------------------------------------------------------------------------------------

bool& ShoppingDiamonds::ShoppingDiamond::clickEnabled() {
    // One lock for all the diamond cells, true at the start. OnClick closes it before a purchase
    // begins, so a tap on any other diamond cell is refused as well.
    struct Enabled {
        bool value = true;
    };
    return PerBoot<Enabled>().value;
}

// The constructor fills this from the global table, with 0 for a missing row or an unreadable
// number. UpdateChargeTip takes anything below 1 as no requirement.
int& ShoppingDiamonds::requiredCharge() {
    struct Required {
        int value = 0;
    };
    return PerBoot<Required>().value;
}

ShoppingDiamonds::ShoppingDiamond::ShoppingDiamond(const Ptr<SceneObject>& prefab) {
    if (!prefab) logging::Error("shoppingDiamond Prefab is NULL");
    // MakeCell copes with a null prefab, so after the error is logged the cell still has a node,
    // only without its parts.
    _go = MakeCell(prefab);
    _txtTitle = PartOf<Text>(_go, "Title");
    _icon = PartOf<Image>(_go, "Icon");
    _txtPrice = PartOf<Text>(_go, "Price");
    _txtCount = PartOf<Text>(_go, "Count/Text");
    _shouChongTip = _go->Find("ShouChongTip");
    _txtShouChongTip = PartOf<Text>(_go, "ShouChongTip/Text");
    _shouChong = _go->Find("ShouChong");
    _txtShouChong = PartOf<Text>(_go, "ShouChong/Text");
    SetText(_txtShouChong, CommonText(kFirstPurchaseTag));
    // The handler holds the cell's address, so the cell must stay where it is in memory for as
    // long as its button can be clicked.
    if (const auto button = _go->GetComponent<CButtonQel>())
        button->onClick = {_go.Get(), [this] { OnClick(); }};
}

void ShoppingDiamonds::ShoppingDiamond::SetParent(const Ref<SceneObject>& parent) {
    _go->SetParent(parent, Keep::WorldPose);
}

// Fills the cell for one sale, and may run again on the same cell after UpdateUI has parked it.
// The sale is copied because OnClick and OnLanguageChange need it later, when the proxy's list may
// have been replaced.
void ShoppingDiamonds::ShoppingDiamond::InitializeUI(const TSaleItem& item) {
    data = item;
    saleID = item.iSaleId;
    SetText(_txtPrice,
            ShoppingProxy::GetPriceString(item.iPriceType, static_cast<float>(item.iSaleMoney)));
    const auto row = ItemRow(item.iItemId);
    SetText(_txtTitle, row ? row->sName : std::string());
    if (row) SetSprite(_icon, ItemSprite(row->sIcon));
    // The sale's item id also serves as the key into the pack table, whose first row gives the
    // count.
    SetText(_txtCount, PackCount(item.iItemId));
    // The server's list of first-purchase items decides on its own whether the tag and the tip
    // show: an empty list hides both.
    const bool first = !item.reptFirstSaleItem.empty();
    SetActive(_shouChong, first);
    SetActive(_shouChongTip, first);
    // Only the diamond entry feeds the tip. A list with item 2 at a count of 60 puts 60 into the
    // text; a list without item 2 leaves the tip's text unwritten.
    const auto bonus = std::ranges::find(item.reptFirstSaleItem, kDiamondItem, &TItemInfo::iItemId);
    if (bonus != item.reptFirstSaleItem.end())
        SetText(_txtShouChongTip, Format(CommonText(kFirstPurchaseTip), bonus->iItemCount));
}

void ShoppingDiamonds::ShoppingDiamond::OnLanguageChange() {
    const auto row = ItemRow(data.iItemId);
    SetText(_txtTitle, row ? row->sName : std::string());
    SetText(_txtShouChong, CommonText(kFirstPurchaseTag));
}

// The lock is closed before the notification and the purchase, so a second tap during either one
// only gets the floating tip. This method does not open the lock again.
void ShoppingDiamonds::ShoppingDiamond::OnClick() {
    if (!clickEnabled()) {
        FloatTipsManager::Instance().Show(CommonText(kPurchaseUnderWay));
        return;
    }
    clickEnabled() = false;
    CUIFrame::SendNotification(Shop::SetDiamondClick);
    BuyDiamond();
}

// Passes the sale on with the log lines for each channel; which channel applies is decided inside
// BuyByMoney. In the global line, the number after itemId is the sale's id.
void ShoppingDiamonds::ShoppingDiamond::BuyDiamond() {
    const std::string title = _txtTitle ? _txtTitle->GetText() : std::string();
    logging::Info("【商城系统】选择钻石：{}", title);
    const std::string sale = std::to_string(saleID);
    ShoppingProxy::BuyByMoney(
        saleID, data.iItemId,
        ShoppingProxy::PurchaseLogs{
            .start = "[ShoppingElements] 购买 saleID => " + sale + " / name = " + data.sName,
            .global = "【qel】zorvan充值钻石，调用sdk.Pay，itemId = " + sale + "，rebateId = 0",
            .chinaOfficial = "[ShoppingElements] ShoppingDiamond 官方渠道购买android",
            .chinaOther = "[ShoppingElements] ShoppingDiamond 非官方渠道购买, saleID = " + sale +
                          " / name = " + data.sName});
}

// The order matters: the template and the view's nodes must be in place before InitializeUI, which
// puts cells under _diamonds.
ShoppingDiamonds::ShoppingDiamonds() {
    _diamondPrefab = LoadTemplate(kDiamondCell, "shoppingDiamond Prefab is NULL");
    Build(kDiamondsView);
    _diamonds = go->Find("diamonds");
    _pool = go->Find("pool");
    _txtTitle = PartOf<Text>(go, "Title/Text");
    _txtCharge = PartOf<Text>(go, "ChargeRate/Text");
    const auto row = GlobalRow(kChargeRow);
    requiredCharge() = row ? parse::TryInt(row->sParam1).value_or(0) : 0;
    InitializeUI();
}

void ShoppingDiamonds::AddDiamond(const TSaleItem& item) {
    _cells.Take(_diamonds, _diamondPrefab).InitializeUI(item);
}

// Only adds cells, one for each sale in the list, and does nothing when the proxy has no diamond
// list. Calling it on a filled section without parking the cells first would show every sale
// twice.
void ShoppingDiamonds::InitializeUI() {
    const auto* list = Data().SaleList(EN_SALE_TYPE_DIAMON);
    if (!list) return;
    for (const TSaleItem& item : *list) AddDiamond(item);
}

// The shown cells are parked under the pool node before the list is read again, so a list that has
// gone away leaves the section empty.
void ShoppingDiamonds::UpdateUI() {
    _cells.ParkAll(_pool);
    InitializeUI();
}

void ShoppingDiamonds::UpdateChargeTip() {
    SetText(_txtCharge, {});
    const Player_Module& player = Player_Module::GetModule();
    if (requiredCharge() < 1 || !player.bPlatSupportAMT()) return;
    logging::Info("【充值免广告】刷新充值提示： 当前总充值金额（单位：分）= {}",
                  player.nMoneyAMT());
    if (_txtCharge) SetActive(_txtCharge->Node()->Parent(), false);
}

// The constructor does not write the section's title, so the view's own text stands until this
// first runs. Parked cells are skipped; InitializeUI gives them a new title when they are taken
// again.
void ShoppingDiamonds::OnLanguageChange() {
    SetText(_txtTitle, CommonText(kDiamondsTitle));
    for (const auto& cell : _cells.shown) cell->OnLanguageChange();
}

// Gold ------------------------------------------------------------------------------------------

ShoppingGolds::ShoppingGold::ShoppingGold(const Ptr<SceneObject>& prefab) {
    if (!prefab) logging::Error("shoppingGold Prefab is NULL");
    _go = MakeCell(prefab);
    _txtTitle = PartOf<Text>(_go, "Title");
    _icon = PartOf<Image>(_go, "Icon");
    _txtPrice = PartOf<Text>(_go, "Price/PriceText");
    _txtCount = PartOf<Text>(_go, "Count/Text");
    // As with the diamond cells, the handler refers to the cell by address, so the cell must not
    // move.
    if (const auto button = _go->GetComponent<CButtonQel>())
        button->onClick = {_go.Get(), [this] { OnClick(); }};
}

void ShoppingGolds::ShoppingGold::SetParent(const Ref<SceneObject>& parent) {
    _go->SetParent(parent, Keep::WorldPose);
}

// Keeps a copy of the sale for the click and for a language change. The price is written as a bare
// number, without GetPriceString and therefore without a currency sign.
void ShoppingGolds::ShoppingGold::InitializeUI(const TSaleItem& item) {
    data = item;
    saleID = item.iSaleId;
    const auto row = ItemRow(item.iItemId);
    SetText(_txtTitle, row ? row->sName : std::string());
    SetText(_txtPrice, std::to_string(item.iSaleMoney));
    if (row) SetSprite(_icon, ItemSprite(row->sIcon));
    SetText(_txtCount, PackCount(item.iItemId));
}

void ShoppingGolds::ShoppingGold::OnLanguageChange() {
    const auto row = ItemRow(data.iItemId);
    SetText(_txtTitle, row ? row->sName : std::string());
}

// Nothing is bought here, so there is no click lock: the sale goes out as the body of a
// notification that asks for a confirmation. While the currency guide is open its own notification
// is used, otherwise the shop's.
void ShoppingGolds::ShoppingGold::OnClick() {
    logging::Info("【商城系统】选择金币：{}", _txtTitle ? _txtTitle->GetText() : std::string());
    CUIFrame::SendNotification(App_Panel::IsWindowOpened(WindowID_CurrencyGuide)
                                   ? NotifyStrings::Mode_CurrencyGuide::Open_Buy_Confirm
                                   : Shop::Open_Buy_Confirm,
                               data);
}

ShoppingGolds::ShoppingGolds() {
    _goldPrefab = LoadTemplate(kGoldCell, "shoppingGold Prefab is NULL");
    Build(kGoldsView);
    _golds = go->Find("golds");
    _pool = go->Find("pool");
    _txtTitle = PartOf<Text>(go, "Title/Text");
    InitializeUI();
}

// Adds cells without parking the old ones, so UpdateUI must come through ParkAll first.
void ShoppingGolds::InitializeUI() {
    const auto* list = Data().SaleList(EN_SALE_TYPE_GOLD);
    if (!list) return;
    for (const TSaleItem& item : *list) {
        const auto row = ItemRow(item.iItemId);
        // A sale is left out when its item is not in the table or when the table's iIsDisplay is
        // anything but 1, so the section can show fewer cells than the server's list has sales.
        if (!row || row->iIsDisplay != 1) continue;
        _cells.Take(_golds, _goldPrefab).InitializeUI(item);
    }
}

// Parks what is shown, then fills from the newest list; with nothing shown there is nothing to
// park.
void ShoppingGolds::UpdateUI() {
    if (!_cells.shown.empty()) _cells.ParkAll(_pool);
    InitializeUI();
}

void ShoppingGolds::OnLanguageChange() {
    SetText(_txtTitle, CommonText(kGoldTitle));
    for (const auto& cell : _cells.shown) cell->OnLanguageChange();
}

// Heroes and skins ------------------------------------------------------------------------------

ShoppingRoles::ShoppingRoles() {
    // This section has no sale list. Its two buttons open the same window, on heroes or on skins.
    Build(kRolesView);
    _txtTitle = PartOf<Text>(go, "ShoppingRoles_Title/Text");
    _btnRoleShop = PartOf<CButtonQel>(go, "Main/Role");
    _btnSkinShop = PartOf<CButtonQel>(go, "Main/Skin");
    _txtRoleShop = PartOf<Text>(go, "Main/Role/Text");
    _txtSkinShop = PartOf<Text>(go, "Main/Skin/Text");
    using ListType = RoleModule_Panel::RoleModulePanel_ListType;
    // The list type is a static of the panel and is set before ShowWindow, so the window finds the
    // right type when it opens.
    const auto open = [](ListType type) {
        RoleModule_Panel::sListType = type;
        App_Panel::ShowWindow(WindowID_RoleModule);
    };
    if (_btnRoleShop) _btnRoleShop->onClick = {go.Get(), [open] { open(ListType::eTypeHero); }};
    if (_btnSkinShop) _btnSkinShop->onClick = {go.Get(), [open] { open(ListType::eTypeSkin); }};
}

// The constructor writes none of these labels, so they keep the view's own text until this runs.
void ShoppingRoles::OnLanguageChange() {
    SetText(_txtTitle, CommonText(kRolesTitle));
    SetText(_txtRoleShop, CommonText(kRoleShopText));
    SetText(_txtSkinShop, CommonText(kSkinShopText));
}

// The daily selection ---------------------------------------------------------------------------

ShoppingItems::ShoppingItem::ShoppingItem(const Ptr<SceneObject>& prefab) {
    // A place has two panels, locked and unlocked, and three buttons. UpdateUI shows one of the
    // panels and at most one of the buttons.
    _go = MakeCell(prefab);
    _txtTitle = PartOf<Text>(_go, "TxtTitle");
    _tranLocked = _go->Find("LockedPanel");
    _txtLocked = PartOf<Text>(_go, "LockedPanel/BackIcon/Text");
    _transUnlocked = _go->Find("ItemPanel");
    _backIcon = PartOf<Image>(_go, "ItemPanel/BackIcon");
    _itemIcon = PartOf<Image>(_go, "ItemPanel/BackIcon/Icon");
    _txtCount = PartOf<Text>(_go, "ItemPanel/BackIcon/Icon/Count/Text");
    _btnBuy = PartOf<CButtonQel>(_go, "BtnBuy");
    _btnFree = PartOf<CButtonQel>(_go, "BtnFree");
    _btnDisabled = _go->Find("BtnDisabled");
    // The buy and the free button share one handler, so a free item goes through the confirmation
    // as well.
    for (const auto& button : {_btnBuy, _btnFree}) {
        if (button) button->onClick = {_go.Get(), [this] { OnClick(); }};
    }
}

void ShoppingItems::ShoppingItem::SetParent(const Ref<SceneObject>& parent) {
    _go->SetParent(parent, Keep::WorldPose);
}

void ShoppingItems::ShoppingItem::SetLockedText(const std::string& text) {
    SetText(_txtLocked, text);
}

// Shows a sale in this place, or an empty place when given null. Title, icons, count and price are
// filled before the lock is tested, so a locked place already has its title while its buttons stay
// hidden.
void ShoppingItems::ShoppingItem::UpdateUI(const TSaleItem* item) {
    const auto showButtons = [&](bool buy, bool free, bool disabled) {
        if (_btnBuy) SetActive(_btnBuy->Node(), buy);
        if (_btnFree) SetActive(_btnFree->Node(), free);
        SetActive(_btnDisabled, disabled);
    };
    if (!item) {
        // Without data, OnClick does nothing and OnLanguageChange blanks the title, so nothing of
        // an earlier sale stays behind.
        data.reset();
        SetActive(_tranLocked, true);
        SetActive(_transUnlocked, false);
        showButtons(false, false, false);
        return;
    }
    logging::Info("【每日精选】saleid={0},剩余购买次数: {1}", item->iSaleId, item->iLimitBuyNum);
    data = *item;
    saleID = item->iSaleId;
    const auto pack = CDTMgr::Instance().DT_PktItem.GetItemByID(item->iItemId);
    // A sale may name a pack, and then the player sees what is inside it. If the sale's item 900
    // is a pack row with item 12 three times, the cell shows item 12's name and icon with a count
    // of 3. Without a pack row the sale's item is shown itself, with no count.
    const int realItem = pack ? pack->iItemId : item->iItemId;
    // A period below 1 means that there is no limit, so the remaining count is ignored. With a
    // period of 1 and a count of 0 the item is sold out; with a period of 0 and the same count it
    // can be bought.
    const bool buyable = item->iLimitBuyPeriod < 1 || item->iLimitBuyNum != 0;
    // The limit is the first level that may buy: with a limit of 10, level 9 is locked and level
    // 10 is not.
    const bool locked = Player_Module::GetModule().nLevel() < item->iLvlLimit;
    if (item->iLvlLimit > 0) SetLockedText(Format(CommonText(kLevelUnlock), item->iLvlLimit));
    const auto row = ItemRow(realItem);
    SetText(_txtTitle, row ? row->sName : std::string());
    if (row) {
        SetSprite(_itemIcon, ItemSprite(row->sIcon));
        // The table's background value is appended as text, so "3" gives the sprite name
        // "goodsbase03".
        SetSprite(_backIcon, ItemSprite("goodsbase0" + row->sIconback));
    }
    SetText(_txtCount, pack ? std::to_string(pack->iItemNum) : std::string());
    // Only a positive price is written on the buy button, since anything else shows the free
    // button. PriceCurrency has no value for real money, and the icon then falls back to the
    // wallet's value 0.
    if (item->iSaleMoney > 0 && _btnBuy) {
        SetText(PartOf<Text>(_btnBuy->Node(), "Text"), std::to_string(item->iSaleMoney));
        SetSprite(PartOf<Image>(_btnBuy->Node(), "CurrencyIcon"),
                  CGameSpriteMgr::GetUICommonCurrency(
                      ShoppingProxy::PriceCurrency(item->iPriceType).value_or(WalletEnum(0))));
    }
    if (locked) {
        SetActive(_tranLocked, true);
        SetActive(_transUnlocked, false);
        showButtons(false, false, false);
        return;
    }
    SetActive(_tranLocked, false);
    SetActive(_transUnlocked, true);
    // Exactly one button shows from here on: at a price of 50 the buy button, at 0 the free
    // button, and for a sold-out item the disabled one, whatever the price.
    showButtons(buyable && item->iSaleMoney > 0, buyable && item->iSaleMoney <= 0, !buyable);
    if (!buyable) SetText(PartOf<Text>(_btnDisabled, "Text"), CommonText(kSoldOutButtonText));
}

// Looks through the pack to the item inside it, just as UpdateUI does; otherwise the title would
// change from the item's name to the pack's.
void ShoppingItems::ShoppingItem::OnLanguageChange() {
    const auto pack = data ? CDTMgr::Instance().DT_PktItem.GetItemByID(data->iItemId) : nullptr;
    const auto row = data ? ItemRow(pack ? pack->iItemId : data->iItemId) : nullptr;
    SetText(_txtTitle, row ? row->sName : std::string());
    if (_btnFree) SetText(PartOf<Text>(_btnFree->Node(), "Text"), CommonText(kFreeText));
}

void ShoppingItems::ShoppingItem::OnClick() {
    // An empty place has no sale to confirm.
    if (!data) return;
    logging::Info("【商城系统】选择物品：{}", _txtTitle ? _txtTitle->GetText() : std::string());
    CUIFrame::SendNotification(Shop::Open_Buy_Confirm, *data);
}

ShoppingItems::ShoppingItems() {
    _itemPrefab = LoadTemplate(kItemCell, "shoppingItem Prefab is NULL");
    Build(kItemsView);
    _items = go->Find("items");
    _lockedItems = go->Find("lockedItems");
    _pool = go->Find("pool");
    _txtTime = PartOf<Text>(go, "Title/Time/Time");
    _txtTitle = PartOf<Text>(go, "Title/Text");
    btn_Refresh = PartOf<CButtonQel>(go, "bg_refresh/Btn_Refresh");
    text_diamag_num_refresh = PartOf<Text>(go, "bg_refresh/Btn_Refresh/Text_Num");
    text_refresh_tips = PartOf<Text>(go, "bg_refresh/Btn_Refresh/Text");
    textRemainCount = PartOf<Text>(go, "bg_refresh/Text_Remain_Count");
    textRemainCountTips = PartOf<Text>(go, "bg_refresh/Text_RemainCount_Tips");
    if (btn_Refresh) btn_Refresh->onClick = {go.Get(), [this] { OnBtnRefresh(); }};
    // Without a daily list no cells are made yet; they come with the first UpdateUI that has a
    // list.
    if (const auto* list = Data().SaleList(EN_SALE_TYPE_DAY_SELECTION)) UpdateUI(list);
}

// Returns the cell of a place and makes it on first use. A new cell goes to the end of the list,
// so places must be asked for in rising order from 0, or a cell would land under another index.
// The row counts only when the cell is made; afterwards the cell stays under it.
ShoppingItems::ShoppingItem& ShoppingItems::CellAt(size_t index, const Ref<SceneObject>& row) {
    if (index < _itemsList.size()) return *_itemsList[index];
    // Cells are held by pointer, since their click handlers keep their address and a growing
    // vector would move them.
    auto cell = std::make_unique<ShoppingItem>(_itemPrefab);
    cell->SetParent(row);
    _itemsList.push_back(std::move(cell));
    return *_itemsList.back();
}

// Fills every place from the list by position; places past the list's end are shown as empty. A
// null list changes nothing. A list of 4 sales fills the first three places and index 3, and
// empties the rest.
void ShoppingItems::UpdateUI(const std::vector<TSaleItem>* newList) {
    if (!newList) return;
    const ShoppingProxy::ModuleData& data = Data();
    SetText(textRemainCount, std::to_string(data.LeftFreshCount));
    SetText(text_diamag_num_refresh, std::to_string(data.LimtFreshPrice));
    // Each place keeps its own cell, so that a short list does not put the locked places'
    // cells into the first row.
    for (size_t i = 0; i < 3; ++i) {
        const TSaleItem* item = i < newList->size() ? &(*newList)[i] : nullptr;
        CellAt(i, _items).UpdateUI(item);
    }
    const auto levels = GlobalRow(kLockedLevelsRow);
    // These places take their unlock level from the global table: index 3 reads sParam1, index 4
    // sParam2 and later ones sParam3. The text is written after the cell's UpdateUI, because that
    // also writes it, from the sale's own limit.
    for (size_t i = 3; i < ITEM_COUNT; ++i) {
        const TSaleItem* item = i < newList->size() ? &(*newList)[i] : nullptr;
        ShoppingItem& cell = CellAt(i, _lockedItems);
        cell.UpdateUI(item);
        const std::string level = !levels  ? std::string()
                                  : i == 3 ? levels->sParam1
                                  : i == 4 ? levels->sParam2
                                           : levels->sParam3;
        cell.SetLockedText(Format(CommonText(kLevelUnlock), level));
    }
}

// The first place's end time stands for the whole selection. The cells must have been filled
// before; with no cell, an empty first place or an end below 1, the countdown stays as it was.
void ShoppingItems::InitItemRemainTime() {
    if (_itemsList.empty() || !_itemsList.front()->data) return;
    const int64_t end = _itemsList.front()->data->lSaleEndTime;
    if (end < 1) return;
    countDownEndTime = LocalEnd(end);
    remainSecs = SecondsBetween(countDownEndTime, DateTime::Now());
}

// Expects one call a second. It shows the count, then lowers it: at 51 the label shows 51, the
// count becomes 50, and that value makes it read the clock again. Once the count is used up, the
// label is blanked.
void ShoppingItems::UpdateRemainTime() {
    if (remainSecs > 0) {
        SetText(_txtTime, TimeUtil::ConvertSecsToTimeString(remainSecs));
        --remainSecs;
        if (Resyncs(remainSecs)) FixCountDownTime();
        return;
    }
    SetText(_txtTime, {});
}

// Late or missed ticks would add up in a count that is only lowered, so the count is set from the
// end time again.
void ShoppingItems::FixCountDownTime() {
    remainSecs = SecondsBetween(countDownEndTime, DateTime::Now());
}

void ShoppingItems::OnBtnRefresh() {
    ShoppingProxy::SendRefreshSaleItemReq();
}

// Gives 0 both for a missing row and for text that is not a number.
int ShoppingItems::GetRefreshDiamageNum() {
    const auto row = GlobalRow(kRefreshPriceRow);
    return row ? parse::TryInt(row->sParam2).value_or(0) : 0;
}

void ShoppingItems::OnLanguageChange() {
    // The countdown's label is looked up on the spot because it is written nowhere else in this
    // section.
    SetText(PartOf<Text>(go, "Title/Time/Countdown"), Format(CommonText(kCountdownLabel), "：  "));
    SetText(_txtTitle, CommonText(kDaySelectionTitle));
    for (const auto& cell : _itemsList) cell->OnLanguageChange();
    SetText(text_refresh_tips, CommonText(kRefreshText));
    SetText(textRemainCountTips, CommonText(kRefreshTipsText));
}

// Gift packs ------------------------------------------------------------------------------------

bool& ShoppingBags::ShoppingBag::clickEnabled() {
    // The lock of the pack cards, shared by all of them. The struct is local to this method and so
    // a type of its own, which gives PerBoot a different value from the diamonds' lock: a diamond
    // purchase does not close this one.
    struct Enabled {
        bool value = true;
    };
    return PerBoot<Enabled>().value;
}

ShoppingBags::ShoppingBag::ShoppingBag(const Ptr<SceneObject>& prefab) {
    if (!prefab) logging::Error("shoppingBag Prefab is NULL");
    _go = MakeCell(prefab);
    // The template for one content icon sits inside the card itself; AddContent copies it.
    _itemGo = _go->Find("CopyItem/item");
    _txtName = PartOf<Text>(_go, "Panel/Name");
    _txtDiscount = PartOf<Text>(_go, "Panel/Tag/Text");
    _txtPrice = PartOf<Text>(_go, "Panel/Price");
    _transTagRow1 = _go->Find("Panel/Bags/BagRow1");
    _transTagRow2 = _go->Find("Panel/Bags/BagRow2");
    _transTime = _go->Find("Time");
    _cdTime = PartOf<Text>(_go, "Time/Text");
    _btnMask = PartOf<CButtonQel>(_go, "BtnMask");
}

ShoppingBags::ShoppingBag::~ShoppingBag() {
    // The timer's delegate holds the card's address, so it must be taken off before the card goes.
    if (_bagTimer) PostTimer(Shop::Remove_Timer, _bagTimer);
}

void ShoppingBags::ShoppingBag::SetParent(const Ref<SceneObject>& parent) {
    GameCommonFuns::SetParentNormal(_go, parent);
}

// Removes the icons that AddContent put into both rows, so that a card can be used for another
// pack.
void ShoppingBags::ShoppingBag::ClearContents() {
    for (const Ref<SceneObject>& row : {_transTagRow1, _transTagRow2}) {
        if (!row) continue;
        // Runs from the end because DestroyNow takes the child out at once, and counting upwards
        // would skip the one that moves into its place. Inactive children are left alone.
        for (int i = row->ChildCount() - 1; i >= 0; --i) {
            const Ref<SceneObject> child = row->Child(i);
            if (child->ActiveSelf()) child->DestroyNow();
        }
    }
}

// Puts one content icon into the card. Even positions go to the first row and odd ones to the
// second, so five contents split into 3 and 2. Returns false, leaving no icon behind, when the
// template is missing or the tables lack the content.
bool ShoppingBags::ShoppingBag::AddContent(const cfg::TPktItem& content, int index) {
    if (!_itemGo) return false;
    const Ref<SceneObject>& row = index % 2 == 0 ? _transTagRow1 : _transTagRow2;
    const Ref<Image> back = PartOf<Image>(_itemGo, "Panel");
    Ref<SceneObject> icon = _itemGo->Instantiate();
    const Ref<Image> frame = PartOf<Image>(icon, "Panel");
    const Ref<Image> picture = PartOf<Image>(icon, "Panel/Icon");
    // Id 100000 is the first that counts as equipment; 99999 is still an item. The two kinds
    // differ in table, in atlas and in how the frame's name is made: quality 4 gives "BG004".
    if (content.iItemId > kFirstEquipId - 1) {
        const auto equip = CDTMgr::Instance().DT_Equip.GetItemByID(content.iItemId);
        if (!equip) {
            icon->DestroyNow();
            return false;
        }
        SetSprite(picture, CGameSpriteMgr::GetEquip(equip->iEquipIcon));
        SetSprite(frame, CGameSpriteMgr::GetSprite(ItemAtlasType::Equip,
                                                   "BG00" + std::to_string(equip->iQuality)));
    } else {
        const auto item = ItemRow(content.iItemId);
        if (!item) {
            icon->DestroyNow();
            return false;
        }
        SetSprite(frame, ItemSprite("goodsbase0" + item->sIconback));
        SetSprite(picture, ItemSprite(item->sIcon));
    }
    (void)back;
    SetText(PartOf<Text>(icon, "Panel/Count/Text"), std::to_string(content.iItemNum));
    // The icon must be active not only to be seen: ClearContents destroys active children only.
    icon->SetActive(true);
    if (row) icon->SetParent(row, Keep::WorldPose);
    return true;
}

// Fills the card for one pack and adds its icons to the rows. It does not clear the rows, so
// ClearContents has to have run on a card that is used again, as ShoppingBags::UpdateUI does
// before it parks the cards.
void ShoppingBags::ShoppingBag::InitializeUI(const TSaleItem& item) {
    saleID = item.iSaleId;
    data = item;
    const auto row = ItemRow(item.iItemId);
    SetText(_txtName, row ? row->sName : std::string());
    SetText(_txtPrice,
            ShoppingProxy::GetPriceString(item.iPriceType, static_cast<float>(item.iSaleMoney)));
    // The tag reads the pack's worth as a share of its price: 1000 for 100 is "1000%", written as
    // the language writes a share. The whole times alone with a percent sign ("10%") read as a
    // tenth of the price, a poor deal.
    SetText(_txtDiscount, Format(CommonText(kValueTag), ValueShare(item)));
    const auto contents = CDTMgr::Instance().DT_PktItem.GetAllItemsByID(item.iItemId);
    int index = 0;
    for (const auto& content : contents) {
        if (!AddContent(*content, index++)) return;
    }
    // A pack without an end keeps no countdown from the card's last pack.
    SetActive(_transTime, false);
    if (item.lSaleEndTime > 0) InitItemRemainTime();
    if (_btnMask) _btnMask->onClick = {_go.Get(), [this] { OnClick(); }};
}

// The lock is closed before the callback starts the purchase, so a quick second tap, on this card
// or another, only gets the tip. The selection is tracked last, and not at all for a refused tap.
void ShoppingBags::ShoppingBag::OnClick() {
    logging::Info("【商城系统】选择礼包：{}", _txtName ? _txtName->GetText() : std::string());
    if (!clickEnabled()) {
        FloatTipsManager::Instance().Show(CommonText(kPurchaseUnderWay));
        return;
    }
    clickEnabled() = false;
    CUIFrame::SendNotification(Shop::SetShoppingBagClick);
    if (buyCallBack) buyCallBack(data.iSaleId, data.iItemId);
    TrackManager::TrackSelectBag(saleID);
}

// Starts the card's countdown from the sale's end. An end below 1 or one that has already passed
// shows no countdown and adds no timer.
void ShoppingBags::ShoppingBag::InitItemRemainTime() {
    const int64_t end = data.lSaleEndTime;
    if (end < 1) return;
    countDownEndTime = LocalEnd(end);
    if (countDownEndTime <= DateTime::Now()) return;
    _remainSecs = SecondsBetween(countDownEndTime, DateTime::Now());
    SetActive(_transTime, true);
    // A timer that is already running reads the new count on its next tick; a second one would
    // lower the count twice a second.
    if (_bagTimer) return;
    _bagTimer = {_go.Get(), [this, go = _go] {
                     if (go) UpdateRemainTime();
                 }};
    PostTimer(Shop::Add_Timer, _bagTimer);
}

// One tick of the card's countdown. When the count is used up the timer is taken off, the label is
// hidden and the packs' list is asked for again, as this pack's time is over.
void ShoppingBags::ShoppingBag::UpdateRemainTime() {
    if (_remainSecs < 1) {
        // The exchange empties the member while handing out the delegate, so the destructor does
        // not remove the timer again and InitItemRemainTime can start a new one.
        PostTimer(Shop::Remove_Timer, std::exchange(_bagTimer, {}));
        SetActive(_transTime, false);
        ShoppingProxy::SendQuerySaleItemListReq(EN_SALE_TYPE_LIMIT_ITEM);
        return;
    }
    SetText(_cdTime,
            Format(CommonText(kBagCountdown), TimeUtil::ConvertSecsToTimeString(_remainSecs)));
    --_remainSecs;
    if (Resyncs(_remainSecs)) FixCountDownTime();
}

void ShoppingBags::ShoppingBag::FixCountDownTime() {
    _remainSecs = SecondsBetween(countDownEndTime, DateTime::Now());
}

ShoppingBags::ShoppingFirstBag::ShoppingFirstBag(const Ptr<SceneObject>& prefab) {
    if (!prefab) logging::Error("shoppingFirstBag Prefab is NULL");
    _go = MakeCell(prefab);
    _txtCount = PartOf<Text>(_go, "Panel/Count/Text");
    _backIcon = PartOf<Image>(_go, "Panel");
    _itemIcon = PartOf<Image>(_go, "Panel/Icon");
    _transStars = _go->Find("Panel/Stars");
    // The button sits on the same node as the background image, so the whole panel can be clicked
    // for the tip.
    _BtnMask = PartOf<CButtonQel>(_go, "Panel");
}

void ShoppingBags::ShoppingFirstBag::SetParent(const Ref<SceneObject>& parent) {
    GameCommonFuns::SetParentNormal(_go, parent);
}

// Shows one content of the first pack, as equipment with stars or as an item with a count. When
// the tables lack the id, it returns before the icons and the click handler are set.
void ShoppingBags::ShoppingFirstBag::InitializeUI(const cfg::TPktItem& content) {
    SetText(_txtCount, std::to_string(content.iItemNum));
    itemID = content.iItemId;
    // The handlers below take copies of the node and the id instead of the cell's address, so they
    // do not depend on the cell object.
    const Ref<SceneObject> go = _go;
    const int id = itemID;
    const Ref<SceneObject> countHolder = _txtCount ? _txtCount->Node()->Parent() : nullptr;
    if (itemID > kFirstEquipId - 1) {
        SetActive(countHolder, false);
        const auto equip = CDTMgr::Instance().DT_Equip.GetItemByID(itemID);
        if (!equip) return;
        SetSprite(_backIcon, CGameSpriteMgr::GetSprite(ItemAtlasType::Equip,
                                                       "BG00" + std::to_string(equip->iQuality)));
        SetSprite(_itemIcon, CGameSpriteMgr::GetEquip(equip->iEquipIcon));
        // Ten levels of the limit make one step: a limit of 45 gives 5, and a limit of 50 gives 6.
        ShowEquipStars(equip->iLevelLimit / 10 + 1);
        if (_BtnMask)
            _BtnMask->onClick = {go.Get(), [go, id] {
                                     RoDurir::Utility::CommonFunction::ShowEquipTip(
                                         id, go, kEquipTipOffset);
                                     TrackManager::TrackSelectFirstBag(id);
                                 }};
        return;
    }
    SetActive(_transStars, false);
    SetActive(countHolder, true);
    const auto item = ItemRow(itemID);
    if (!item) return;
    SetSprite(_backIcon, ItemSprite("goodsbase0" + item->sIconback));
    SetSprite(_itemIcon, ItemSprite(item->sIcon));
    if (_BtnMask)
        _BtnMask->onClick = {go.Get(), [go, id] {
                                 RoDurir::Utility::CommonFunction::ShowItemTip(id, go,
                                                                               kEquipTipOffset);
                                 TrackManager::TrackSelectFirstBag(id);
                             }};
}

// Draws the level as stars, where one "icon_shop_star_01" stands for five. Level 5 lights five
// plain stars; level 7 lights 7 - 4 = 3, the first of them the special one and two plain. Stars
// past the lit ones are hidden, and a view without star nodes is left as it is.
void ShoppingBags::ShoppingFirstBag::ShowEquipStars(int level) {
    if (!_transStars || _transStars->ChildCount() == 0) return;
    _transStars->SetActive(true);
    if (_txtCount) _txtCount->Node()->SetActive(false);
    const int lit = level <= 5 ? level : level - 4;
    for (int i = 0; i < _transStars->ChildCount(); ++i) {
        const Ref<SceneObject> star = _transStars->Child(i);
        star->SetActive(i < lit);
        if (i >= lit) continue;
        SetSprite(star->GetComponent<Image>(),
                  CGameSpriteMgr::GetUICommon(i == 0 && level > 5 ? "icon_shop_star_01"
                                                                  : "icon_shop_star_02"));
    }
}

ShoppingBags::ShoppingBags() {
    _bagPrefab = LoadTemplate(kBagCard, "shoppingBag Prefab is NULL");
    _firstBagPrefab = LoadTemplate(kFirstBagCell, "shoppingFirstBag Prefab is NULL");
    // Loaded without a log line, because ShowFirstBag simply leaves out the plus signs when it is
    // missing.
    _plusIcon = ResourceManager::Load<SceneObject>(kPlusIcon);
    Build(kBagsView);
    _bags = go->Find("bags");
    _pool = go->Find("pool");
    _txtTitle = PartOf<Text>(go, "ShopItemTitle/Text");
    _txtDesc = PartOf<Text>(go, "Desc");
    _firstBags = go->Find("FirstBag/Panel/Bags");
    _firstBag = go->Find("FirstBag");
    _txtFirstDesc = PartOf<Text>(go, "FirstBag/Panel/Desc");
    _btnFirstBag = PartOf<CButtonQel>(go, "FirstBag/Panel/BtnBuy");
    _txtFirstPrice = PartOf<Text>(go, "FirstBag/Panel/BtnBuy/Text");
    _bagSoldOut = go->Find("BagSoldOut");
    _transTime = go->Find("BagSoldOut/Panel/Countdown");
    _txtTime = PartOf<Text>(go, "BagSoldOut/Panel/Countdown/Text");
    // Comes last, since it writes to the parts found above.
    UpdateUI();
}

ShoppingBags::~ShoppingBags() {
    // The section's own countdown holds its address as well and must not outlive it; the cards
    // take off their own timers.
    if (_bagcdTimer) PostTimer(Shop::Remove_Timer, _bagcdTimer);
}

// Chooses between the sold-out notice, the single first pack and the row of cards. The choice
// rests on the proxy's list of limited packs and on the time at which the sold-out period ends.
void ShoppingBags::UpdateUI() {
    // The contents must go before the cards are parked, because ParkAll takes the cards off the
    // shown list that this loop walks.
    for (const auto& card : _bagsList.shown) card->ClearContents();
    _bagsList.ParkAll(_pool);
    ShoppingProxy::ModuleData& data = ShoppingProxy::GetModule().GetModuleData();
    std::vector<TSaleItem>* list = data.MutableSaleList(EN_SALE_TYPE_LIMIT_ITEM);
    countDown = data.shoppingBagCountDown;
    // The packs' list went away since the section was made: every pack is bought or gone, so
    // the section says they are sold out, with the time until they return when it is known.
    if (!list) {
        ShowSoldOut();
        // The end is a server time, so the device's time is moved onto the server's clock for the
        // comparison. With the device at 970 and a delay of 30, an end of 1000 is no longer ahead
        // and the countdown is hidden.
        if (countDown > TimeUtil::GetLocationTimeStamp() + ServerDelaySeconds())
            InitBagRemainTime(static_cast<int>(countDown));
        else
            SetActive(_transTime, false);
        return;
    }
    if (list->empty()) {
        ShowSoldOut();
        InitBagRemainTime(static_cast<int>(countDown));
        return;
    }
    if (list->size() == 1) {
        const auto limit = DataTableMgr::Instance().GetAllSaleLimitItem().Find(
            &cfg::TSaleLimitItem::iID, list->front().iSaleId);
        // A lone pack gets the first-pack view only if the table marks it as the default one; any
        // other lone pack goes on to the cards.
        if (limit && limit->iIsDefalutItem == 1) {
            ShowFirstBag(list->front());
            return;
        }
    }
    if (countDown > 0) return;
    SetText(_txtTitle, CommonText(kBagsTitle));
    // Sorts the proxy's own list, not a copy, so later readers of that list also get the cheapest
    // pack first. Packs of equal price keep the server's order.
    std::stable_sort(list->begin(), list->end(), [](const TSaleItem& a, const TSaleItem& b) {
        return a.iSaleMoney < b.iSaleMoney;
    });
    for (const TSaleItem& pack : *list) {
        ShoppingBag& card = _bagsList.Take(_bags, _bagPrefab);
        card.InitializeUI(pack);
        card.buyCallBack = [](int saleId, int itemId) { BuyLimitItem(saleId, itemId); };
    }
    SetActive(_firstBag, false);
    SetActive(_bagSoldOut, false);
    SetActive(_bags, true);
}

// Shows the notice without settling its countdown; each caller starts or hides that afterwards.
void ShoppingBags::ShowSoldOut() {
    SetText(_txtTitle, CommonText(kBagsTitle));
    SetActive(_firstBag, false);
    SetActive(_bags, false);
    SetActive(_bagSoldOut, true);
    SetText(PartOf<Text>(_bagSoldOut, "Panel/Title"), CommonText(kSoldOutTitle));
    SetText(PartOf<Text>(_bagSoldOut, "Panel/Tip"), CommonText(kSoldOutTip));
}

// Shows the lone first pack in its own panel, with its contents in a row and a buy button. The
// pack's ids are kept in members because the button's handler reads them when it is clicked.
void ShoppingBags::ShowFirstBag(const TSaleItem& pack) {
    _firstBagSaleID = pack.iSaleId;
    _firstBagItemID = pack.iItemId;
    const auto row = ItemRow(_firstBagItemID);
    // The table writes a line break as a backslash followed by an n, which is turned into a real
    // one here.
    SetText(_txtFirstDesc, row ? text::Replace(row->sDec, "\\n", "\n") : std::string());
    SetText(_txtFirstPrice,
            ShoppingProxy::GetPriceString(pack.iPriceType, static_cast<float>(pack.iSaleMoney)));
    SetText(_txtTitle, CommonText(kFirstBagTitle));
    GameCommonFuns::DestroyChildren(_firstBags);
    const auto contents = CDTMgr::Instance().DT_PktItem.GetAllItemsByID(_firstBagItemID);
    for (size_t i = 0; i < contents.size(); ++i) {
        // The sign goes in front of every content but the first, so three contents get two signs
        // between them.
        if (i > 0 && _plusIcon && _firstBags) {
            const Ref<SceneObject> plus = _plusIcon->Instantiate();
            GameCommonFuns::SetParentNormal(plus, _firstBags);
            plus->SetActive(true);
            plus->SetLocalScale({0.5f, 0.5f, 1});
        }
        auto cell = std::make_unique<ShoppingFirstBag>(_firstBagPrefab);
        cell->SetParent(_firstBags);
        cell->InitializeUI(*contents[i]);
        _firstBagsList.push_back(std::move(cell));
    }
    if (_btnFirstBag)
        _btnFirstBag->onClick = {go.Get(), [this] {
                                     // A pack without contents in the tables cannot be bought from
                                     // here.
                                     if (!_firstBagsList.empty())
                                         BuyLimitItem(_firstBagSaleID, _firstBagItemID);
                                 }};
    SetActive(_firstBag, true);
    SetActive(_bags, false);
    SetActive(_bagSoldOut, false);
}

// Shared by the cards and the first pack's button. As with the diamonds, only the log lines are
// made here and BuyByMoney picks the channel; the global line prints the sale's id after itemId.
void ShoppingBags::BuyLimitItem(int saleid, int itemid) {
    const std::string sale = std::to_string(saleid);
    const std::string item = std::to_string(itemid);
    ShoppingProxy::BuyByMoney(
        saleid, itemid,
        ShoppingProxy::PurchaseLogs{
            .start = "[ShoppingElements] 购买 saleID => " + sale + " / name = " + item,
            .global = "【qel】zorvan直购，调用sdk.Pay，itemId = " + sale + "，rebateId = 0",
            .chinaOfficial = "[ShoppingElements] ShoppingDiamond 官方渠道购买android",
            .chinaOther =
                "[ShoppingElements] 非官方渠道购买, saleID = " + sale + " / itemID = " + item});
}

// Takes a server time, not a number of seconds. A timer that is already running is kept and simply
// counts from the new value.
void ShoppingBags::InitBagRemainTime(int end) {
    countDownEndTime = LocalEnd(end);
    _remainSecs = SecondsBetween(countDownEndTime, DateTime::Now());
    SetActive(_transTime, true);
    if (_bagcdTimer) return;
    _bagcdTimer = {go.Get(), [this, section = go] {
                       if (section) UpdateRemainTime();
                   }};
    PostTimer(Shop::Add_Timer, _bagcdTimer);
}

void ShoppingBags::UpdateRemainTime() {
    // Zero is still shown, so the section goes on for one tick longer than a card's countdown,
    // which stops below 1.
    if (_remainSecs >= 0) {
        SetText(_txtTime, TimeUtil::ConvertSecsToTime(_remainSecs));
        --_remainSecs;
        return;
    }
    // Emptying the member lets InitBagRemainTime add a timer again when the new list brings
    // another sold-out period.
    PostTimer(Shop::Remove_Timer, std::exchange(_bagcdTimer, {}));
    SetActive(_transTime, false);
    _updateLst.push_back(EN_SALE_TYPE_LIMIT_ITEM);
    ShoppingProxy::SendQuerySaleItemListReq(EN_SALE_TYPE_LIMIT_ITEM);
    _updateLst.clear();
}

void ShoppingBags::FixCountDownTime() {
    _remainSecs = SecondsBetween(countDownEndTime, DateTime::Now());
}

// UpdateUI has to come after the title is written, because it puts the first pack's own title in
// its place when that view is shown. It also fills the cards again, and with them the packs'
// names.
void ShoppingBags::OnLanguageChange() {
    SetText(_txtTitle, CommonText(kBagsTitle));
    SetText(_txtDesc, CommonText(kBagsDesc));
    UpdateUI();
}

// Funds -----------------------------------------------------------------------------------------

namespace {

// The window is shown before the notification goes out, so that it is there to take it. The
// currency guide is closed last, in case the player came from there.
void OpenFund(const char* notification, const AnyValue& body) {
    App_Panel::ShowWindow(WindowID_Welfare);
    CUIFrame::SendNotification(notification, body);
    App_Panel::CloseWindow(WindowID_CurrencyGuide);
}

// Writes one fund's panel; both funds share the same layout of parts. Owning the fund only changes
// the button's text, and the click stays the same.
void FillFundPanel(const Ref<SceneObject>& panel, int desc, int slogan, int title, bool owned,
                   Delegate<> click) {
    SetText(PartOf<Text>(panel, "TxtDesc"), CommonText(desc));
    SetText(PartOf<Text>(panel, "Slogan/TxtSlogan"), CommonText(slogan));
    SetText(PartOf<Text>(panel, "Title/txtTitle"), CommonText(title));
    SetText(PartOf<Text>(panel, "Btn/Text"), CommonText(owned ? kFundOwned : kFundOffered));
    if (const auto button = PartOf<CButtonQel>(panel, "Btn")) button->onClick = std::move(click);
}

}  // namespace

ShoppingFund::ShoppingFund() {
    Build(kFundsView);
    _fundTitle = PartOf<Text>(go, "Title/Text");
    _fundPanel = go->Find("FundPanel");
    _dailyFundPanel = go->Find("FundPanel/DailyFundPanel");
    _growFundPanel = go->Find("FundPanel/GrowFundPanel");
    _dailyRecommend = PartOf<Text>(_dailyFundPanel, "Tag/Text");
    _growRecommend = PartOf<Text>(_growFundPanel, "Tag/Text");
    InitDailyFundPanel();
    InitGrowFundPanel();
}

// Reads the player's ownership and level again; use it after either has changed, since the panels
// keep what they were filled with.
void ShoppingFund::InitFundPanel() {
    InitDailyFundPanel();
    InitGrowFundPanel();
}

// Besides its own panel, this one writes the section's title and the tags of both funds, so those
// texts are refreshed only through it.
void ShoppingFund::InitDailyFundPanel() {
    FillFundPanel(_dailyFundPanel, kDailyFundDesc, kDailyFundSlogan, kDailyFundName,
                  Player_Module::GetModule().bDailyFundCard,
                  {go.Get(), [] { OpenFund(NotifyStrings::Fund::Daily_Fund_Open, {}); }});
    SetText(_dailyRecommend, CommonText(kDailyFundTag));
    SetText(_growRecommend, CommonText(kGrowFundTag));
    SetText(_fundTitle, CommonText(kFundTitle));
}

void ShoppingFund::InitGrowFundPanel() {
    const Player_Module& player = Player_Module::GetModule();
    // Null when the table has no second tab, and the first one is then used at any level.
    const int* secondLevel = CDTMgr::Instance().DT_GrowFund.Tab_MinLevel().Find(2);
    // With a minimum of 40 for the second tab, a player of level 39 gets tab 1 and one of level 40
    // gets tab 2. Ownership is read from the matching card, so owning the first fund does not
    // count for the second.
    const bool second = secondLevel && player.nLevel() >= *secondLevel;
    const int tab = second ? 2 : 1;
    FillFundPanel(_growFundPanel, kGrowFundDesc, kGrowFundSlogan, kGrowFundName,
                  second ? player.bGrowFundCard_2 : player.bGrowFundCard,
                  {go.Get(), [tab] { OpenFund(NotifyStrings::Fund::Grow_Fund_Open, tab); }});
}

// The pack strip --------------------------------------------------------------------------------

ShoppingAdSlot::ShoppingAdSlot() {
    Build(kAdSlotView);
    _copyItem = ResourceManager::Load<SceneObject>(kAdSlotPanel);
    _visibleArea = go->Find("VisableArea");
    _AdSlotScrollCtrl = PartOf<AdSlotScrollCtrl>(go, "VisableArea");
    _txtTitle = PartOf<Text>(go, "Title/Text");
    InitAdSlotScrollCtrl();
}

void ShoppingAdSlot::InitAdSlotScrollCtrl() {
    if (_AdSlotScrollCtrl) {
        // The template is handed over before OnInit, so that it is there when the control sets
        // itself up.
        _AdSlotScrollCtrl->copyPanel = _copyItem;
        _AdSlotScrollCtrl->OnInit();
    }
    UpdateVisibility();
}

// Visibility is checked after the control has renewed its entries, because it depends on whether
// any are left.
void ShoppingAdSlot::Update() {
    if (_AdSlotScrollCtrl) _AdSlotScrollCtrl->UpdateUI();
    UpdateVisibility();
}

void ShoppingAdSlot::UpdateBattleOrder() {
    if (_AdSlotScrollCtrl) _AdSlotScrollCtrl->UpdateBattleOrderItem();
    UpdateVisibility();
}

// Hides the whole section, title included, when the strip has no entries or the view has no scroll
// control. SetActive is called only on a real change.
void ShoppingAdSlot::UpdateVisibility() {
    const bool shown = _AdSlotScrollCtrl && !_AdSlotScrollCtrl->IsLinkedListEmpty();
    if (go->ActiveSelf() != shown) go->SetActive(shown);
}

void ShoppingAdSlot::OnLanguageChange() {
    // The only place where the strip's title is written; until then the view's own text shows.
    SetText(_txtTitle, CommonText(kAdSlotTitle));
}
