/*
 * Builds and refreshes a strip of purchase panels in the shop, with their countdowns and red
 * points. The controller keeps the panels in a linked list whose order matches their positions
 * from left to right, and each panel stores its own node so that it can ask to be removed. A panel
 * gets its kind and sale first, is then inserted, and fills its widgets from that data. A tap
 * passes the prepared buy info on by notification. After the list changes, the expand rule decides
 * between the narrow panels and the one shared wide view.
 */
#include "features/shop/ad_slot_scroll_ctrl.h"

#include <algorithm>

#include "base/format.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "core/env/build.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "engine/device/preferences.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/shopping_ui_ctrl.h"
#include "login/login_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/effects/gradient_effects.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

REGISTER_COMPONENT(AdSlotScrollCtrl);

using namespace GameClient;
using namespace view_parts;
using FreeType = ShoppingUICtrl::FreeType;
namespace Shop = NotifyStrings::Mode_Shopping;

namespace {

// Text ids of the pass: the first fills the panel's slogan, the second the description in its buy
// info.
constexpr int kPassNameText = 1900002, kPassDescText = 1900072;
constexpr int kCardSale = BattleOrder_Module::PrivilegedCardSaleID;
constexpr int kMoneyPrice = 1;

struct ChapterSize {
    int chapter;
    Vec2 size;
};
constexpr ChapterSize kChapterIconSizes[] = {{1, {520, 460}}, {2, {650, 470}}, {3, {540, 420}},
                                             {4, {510, 420}}, {5, {540, 450}}, {6, {540, 450}},
                                             {7, {520, 440}}, {8, {540, 460}}};
// Used for a chapter that the table above does not list, so chapter 9 gets 600 by 450.
constexpr Vec2 kOtherChapterSize{600, 450};

// The art of one kind of panel: `back` and `icon` dress the narrow panel, `wideBack` replaces the
// background in the wide view, and the two colours form the gradient of the countdown, which the
// wide title shares.
struct Look {
    const char* back;
    const char* icon;
    const char* wideBack;
    Color top, bottom;
};
const Look kPrivilegeLook{"shop_bg_fund_02", "SCLB_1", "SCLB_3", Color::Bytes(235, 153, 69),
                          Color::Bytes(174, 72, 34)};
const Look kChapterLook{"shop_bg_fund_01", "SCLB_2", "SCLB_4", Color::Bytes(120, 160, 211),
                        Color::Bytes(41, 74, 128)};

// The key holds the account's id, so accounts on one device keep separate red points. It names no
// season, so one tap counts for later seasons too.
std::string PrivilegeKey() {
    return "AdSlot_BattleOrder_Redpoint_" + AdSlotScrollCtrl::Uin();
}

// One key for each sale and account: sale 57 of account 1001 gives "AdSlot_57_Redpoint_1001".
std::string ChapterKey(int saleId) {
    return "AdSlot_" + std::to_string(saleId) + "_Redpoint_" + AdSlotScrollCtrl::Uin();
}

// A key that was never written reads as 0 and so counts as unseen; OnBuyClick writes 1.
bool Unseen(const std::string& key) {
    return Preferences::Instance().GetInt(key, 0) < 1;
}

bool Privileged() {
    return Player_Module::GetModule().bHasMedalPrivilege();
}

void PostCount(FreeType type, int count) {
    CUIFrame::SendNotification(Shop::UpdateFreeCount, ShoppingProxy::FreeCountInfo{type, count});
}

std::string CountdownText(int64_t seconds) {
    return RoDurir::Build::IsChinaVer() ? TimeUtil::ConvertSecsToTimeStringCN(seconds)
                                        : TimeUtil::ConvertSecsToTimeString(seconds);
}

/// The server's present: the device's clock with the difference that the login measured.
int64_t ServerNow() {
    return TimeUtil::GetLocationTimeStamp() +
           Login_Module::GetModule().GetModuleData().ServerDelay().WholeSeconds();
}

/// The sale of the Gold Pass, as the shop knows it.
const TSaleItem* CardSale() {
    const auto& shop = ShoppingProxy::GetModule().GetModuleData();
    const auto type = shop.SaleIdToSaleType().find(kCardSale);
    if (type == shop.SaleIdToSaleType().end()) return nullptr;
    const auto* list = shop.SaleList(type->second);
    if (!list) return nullptr;
    const auto sale = std::ranges::find(*list, kCardSale, &TSaleItem::iSaleId);
    return sale == list->end() ? nullptr : &*sale;
}

/// The countdown's plate shows only behind a time.
void ShowTime(const Ref<Text>& time, const Ref<SceneObject>& plate, const std::string& text) {
    SetText(time, text);
    SetActive(plate, !text.empty());
}

void Paint(const Ref<Gradient>& gradient, Color top, Color bottom) {
    if (!gradient) return;
    gradient->SetTopColor(top);
    gradient->SetBottomColor(bottom);
}

}  // namespace

// --- A pack ---

void AdSlotPanel::Init() {
    if (!m_obj) return;
    m_BackIcon = PartOf<Image>(m_obj, "Panel");
    m_Icon = PartOf<Image>(m_obj, "Panel/PackageIcon");
    m_slogan = PartOf<Text>(m_obj, "Panel/Slogan/TxtSlogan");
    m_BtnBuy = PartOf<CButtonQel>(m_obj, "Panel/BtnBuy");
    m_txtPrice = PartOf<Text>(m_obj, "Panel/BtnBuy/Text");
    m_txtTime = PartOf<Text>(m_obj, "Panel/TxtTime");
    m_timePlate = m_obj->Find("Panel/TimePlate");
    m_TimeGradient = PartOf<Gradient>(m_obj, "Panel/TxtTime");
    redPointCtrl = PartOf<RedPointCtrl>(m_obj, "Panel/RedPoint");
    if (m_expandPanel) {
        ep_BackIcon = m_expandPanel->GetComponent<Image>();
        ep_Icon = PartOf<Image>(m_expandPanel, "PackageIcon");
        ep_Title = PartOf<Text>(m_expandPanel, "TxtTitle");
        ep_TitleGradient = PartOf<Gradient>(m_expandPanel, "TxtTitle");
        ep_BtnBuy = PartOf<CButtonQel>(m_expandPanel, "BtnBuy");
        ep_txtPrice = PartOf<Text>(m_expandPanel, "BtnBuy/Text");
        ep_txtTime = PartOf<Text>(m_expandPanel, "TxtTime");
        ep_timePlate = m_expandPanel->Find("TimePlate");
        ep_TimeGradient = PartOf<Gradient>(m_expandPanel, "TxtTime");
        exRedPointCtrl = PartOf<RedPointCtrl>(m_expandPanel, "RedPoint");
    }
    // NewPanel can hand out a panel that already has an object, so the buy info, the callback and
    // the timer flag are reset here before InitUI fills them again.
    _buyInfo = {};
    buycallback = nullptr;
    bTimerInited = false;
    if (m_BtnBuy) m_BtnBuy->onClick = {m_obj.Get(), [this] { OnBuyClick(); }};
    InitUI();
}

// Can be run again at any time to refill the panel. It also returns the panel to its narrow form,
// so the controller has to apply the expand rule afterwards for a lone panel to become wide again.
void AdSlotPanel::InitUI() {
    bIsExpand = false;
    // A held sale of the chapter type sets the kind first, because the branch below picks the
    // filling method by it.
    if (m_SaleData) {
        m_SaleType = m_SaleData->iSaleType;
        if (m_SaleType == EN_SALE_TYPE_CHAPTER) m_AdSlotType = AdSlotType::Chapter_Open;
    }
    if (m_AdSlotType == AdSlotType::Chapter_Open) {
        InitChapterOpenUI();
    } else {
        InitBOPrivilegeUI();
        // A panel of a privilege now owned has left the strip.
        if (Privileged()) return;
    }
    if (m_obj) m_obj->SetActive(true);
    ShowRedPoints();
}

void AdSlotPanel::ShowRedPoints() {
    const auto type =
        bShowRedpoint ? RedPointCtrl::RedPointType::eHint : RedPointCtrl::RedPointType::eNone;
    if (redPointCtrl) redPointCtrl->UpdateRedPoint(type);
    if (exRedPointCtrl) exRedPointCtrl->UpdateRedPoint(type);
}

// May take the panel out of the strip instead of filling it, when the player already owns the
// privilege. A caller must check for that before it touches the panel further, as InitUI does.
void AdSlotPanel::InitBOPrivilegeUI() {
    if (Privileged()) {
        if (_adSlotCtrl) _adSlotCtrl->RemovePanel(linkedList_Node);
        return;
    }
    SetText(m_slogan, CommonText(kPassNameText));
    if (m_BackIcon) m_BackIcon->SetSprite(CGameSpriteMgr::GetUICommon(kPrivilegeLook.back));
    if (m_Icon) m_Icon->SetSprite(CGameSpriteMgr::GetUICommon(kPrivilegeLook.icon));
    Paint(m_TimeGradient, kPrivilegeLook.top, kPrivilegeLook.bottom);
    // Stays empty when the sale is not in the shop's lists or is not priced in money; the price
    // label then keeps its earlier text, while the buy info carries the empty price.
    std::string price;
    if (const TSaleItem* sale = CardSale(); sale && sale->iPriceType == kMoneyPrice) {
        price = ShoppingProxy::GetPriceString(kMoneyPrice, static_cast<float>(sale->iSaleMoney));
        SetText(m_txtPrice, price);
    }
    buycallback = [] {
        ShoppingProxy::BuyByMoney(kCardSale, BattleOrder_Module::PrivilegedCardID, "战令特权卡");
    };
    _buyInfo = {.adSlotType = AdSlotType::BattleOrder_Privilege,
                .title = "勋章特权",
                .desc = CommonText(kPassDescText),
                .price = price,
                .buyCallback = buycallback};
}

// Fills the panel from its sale. The item table gives the pack's name, which is empty if the item
// has no row, and the packet table gives its contents. Without a sale nothing is changed.
void AdSlotPanel::InitChapterOpenUI() {
    if (!m_SaleData) return;
    const TSaleItem& sale = *m_SaleData;
    auto& tables = CDTMgr::Instance();
    const auto pack = tables.DT_Item.GetItemByID(sale.iItemId);
    const std::string name = pack ? pack->sName : "";
    SetText(m_slogan, name);
    if (m_BackIcon) m_BackIcon->SetSprite(CGameSpriteMgr::GetUICommon(kChapterLook.back));
    if (m_Icon) m_Icon->SetSprite(CGameSpriteMgr::GetUICommon(kChapterLook.icon));
    Paint(m_TimeGradient, kChapterLook.top, kChapterLook.bottom);
    const std::string price =
        ShoppingProxy::GetPriceString(sale.iPriceType, static_cast<float>(sale.iSaleMoney));
    SetText(m_txtPrice, price);
    // The callback captures copies, not the panel. The copy placed in the buy info therefore still
    // buys this pack after the panel has been refilled with another sale.
    const int saleId = sale.iSaleId, itemId = sale.iItemId;
    buycallback = [saleId, itemId, name] { ShoppingProxy::BuyByMoney(saleId, itemId, name); };
    // InitUI runs repeatedly on the same panel, so without this the contents would pile up.
    subAwards.clear();
    for (const auto& row : tables.DT_PktItem.GetAllItemsByID(sale.iItemId)) {
        const auto content = tables.DT_Item.GetItemByID(row->iItemId);
        subAwards.push_back({.iItemId = row->iItemId,
                             .iItemCount = row->iItemNum,
                             .iItemType = content ? content->iItemType : 0});
    }
    // The thousands of the stage limit, less 99, give the chapter: 103005 / 1000 is 103, so
    // chapter 4. The division drops the last three digits.
    const int chapter = sale.iStageLimit / 1000 - 99;
    _buyInfo = {.adSlotType = AdSlotType::Chapter_Open,
                .title = name,
                .itemImg = CGameSpriteMgr::GetMain(Format("MainUI_Chapter0{0}", chapter)),
                .desc = "描述：章节开启礼包",
                .price = price,
                .buyCallback = buycallback,
                .chapterInfo = {.subAwards = subAwards,
                                .chapterID = chapter,
                                .iconSize = AdSlotScrollCtrl::ChapterIconSize(chapter)}};
}

// Serves both the narrow and the wide button. It buys nothing itself: it records the tap, clears
// the red points and sends the buy info, whose callback starts the purchase.
void AdSlotPanel::OnBuyClick() {
    bShowRedpoint = false;
    ShowRedPoints();
    const bool privilege = m_AdSlotType == AdSlotType::BattleOrder_Privilege;
    Preferences::Instance().SetInt(
        privilege ? PrivilegeKey() : ChapterKey(m_SaleData ? m_SaleData->iSaleId : 0), 1);
    CUIFrame::SendNotification(Shop::ShowAdSlotPanel, _buyInfo);
    PostCount(privilege ? FreeType::eBattleOrder : FreeType::eChapterOpen, 0);
}

// Copies the icon, texts and colours from the narrow widgets, so the panel must have been filled
// before this call. Only the background comes from the look, since the wide view has its own.
void AdSlotPanel::ExpandPanel() {
    if (!m_expandPanel) return;
    bIsExpand = true;
    const Look& look = m_AdSlotType == AdSlotType::Chapter_Open ? kChapterLook : kPrivilegeLook;
    if (ep_BackIcon) ep_BackIcon->SetSprite(CGameSpriteMgr::GetUICommon(look.wideBack));
    if (ep_Icon && m_Icon) ep_Icon->SetSprite(m_Icon->GetSprite());
    if (m_slogan) SetText(ep_Title, m_slogan->GetText());
    if (m_txtPrice) SetText(ep_txtPrice, m_txtPrice->GetText());
    if (m_TimeGradient) {
        Paint(ep_TitleGradient, m_TimeGradient->TopColor(), m_TimeGradient->BottomColor());
        Paint(ep_TimeGradient, m_TimeGradient->TopColor(), m_TimeGradient->BottomColor());
    }
    if (m_txtTime) ShowTime(ep_txtTime, ep_timePlate, m_txtTime->GetText());
    if (m_obj) m_obj->SetActive(false);
    m_expandPanel->SetActive(true);
    // Bound anew at each expansion, because the shared button may still call the panel that was
    // wide before.
    if (ep_BtnBuy) ep_BtnBuy->onClick = {m_obj.Get(), [this] { OnBuyClick(); }};
    ShowRedPoints();
}

// The wide copy is written only while this panel is the expanded one; otherwise several panels
// would overwrite each other's time in the shared view.
void AdSlotPanel::SetTime(const std::string& text) {
    ShowTime(m_txtTime, m_timePlate, text);
    if (bIsExpand) ShowTime(ep_txtTime, ep_timePlate, text);
}

const std::string& AdSlotPanel::TimeText() const {
    // The method returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    return m_txtTime ? m_txtTime->GetText() : none;
}

// Works out the end of the countdown on the device's clock and the seconds left. The flag is set
// even if there is no time to show, so that the next tick goes to UpdateTimer and does not start
// over.
void AdSlotPanel::InitTimer() {
    bTimerInited = true;
    counting = true;
    if (m_AdSlotType == AdSlotType::BattleOrder_Privilege) {
        BattleOrder_Module& pass = BattleOrder_Module::GetModule();
        // With no season end known, `counting` stays true. A tick that finds the remaining time
        // below 1 then goes on to Expire, which can ask the server for the pass data.
        if (pass.GetModuleData().seasonEndTime < 1) {
            SetTime("");
            return;
        }
        // Counted from the reply, as the pass window counts, so that the two agree.
        m_CountDownEndTime =
            DateTime::Now().AddSeconds(static_cast<double>(pass.SeasonSecondsLeft()));
    } else {
        // A pack without an end, or whose end has passed, has no time left to show.
        const int64_t end = m_SaleData ? m_SaleData->lSaleEndTime : 0;
        if (end <= 0 || end <= ServerNow()) {
            SetTime("");
            counting = false;
            return;
        }
        // The sale's end is in server time, but the countdown is measured against DateTime::Now().
        // Taking the delay off converts it: with the server 5 seconds ahead, an end at 1000
        // becomes 995 on the device.
        m_CountDownEndTime = TimeUtil::GetDataTimeByTimestamp(
            end - Login_Module::GetModule().GetModuleData().ServerDelay().WholeSeconds());
    }
    m_remainTime = TimeUtil::GetDateTimeSpan(m_CountDownEndTime, DateTime::Now()).WholeSeconds();
}

// Each call shows the remaining time and then takes one second off, so a count of 2 shows 2, then
// 1, and the third call expires.
void AdSlotPanel::UpdateTimer() {
    if (!counting) return;
    if (m_remainTime < 1) {
        Expire();
        return;
    }
    SetTime(CountdownText(m_remainTime));
    --m_remainTime;
    // Counting calls drifts from the real time, so the rest is measured again whenever the count
    // reaches a multiple of 50: after 51 is shown it drops to 50 and is replaced by the clock's
    // value. The lower bound keeps out 0, which is also divisible by 50.
    if (m_remainTime > 3 && m_remainTime % 50 == 0)
        m_remainTime =
            TimeUtil::GetDateTimeSpan(m_CountDownEndTime, DateTime::Now()).WholeSeconds();
    // Marks that a countdown really ran, which Expire needs before it asks for a new sale list.
    bSendUpdateReq = true;
}

// Clears the time, closes the buy panel and asks the server for fresh data. With `bTimerInited`
// false, the next tick calls InitTimer, which picks up a new end if one has arrived by then.
void AdSlotPanel::Expire() {
    SetTime("");
    bTimerInited = false;
    CUIFrame::SendNotification(Shop::CloseAdSlotPanel);
    if (m_AdSlotType == AdSlotType::BattleOrder_Privilege) {
        BattleOrder_Module& pass = BattleOrder_Module::GetModule();
        // The flag lives in the pass module, not in the panel, so while it stays set a panel that
        // expires again sends no second request.
        if (!pass.bCrossSeasonReq) {
            pass.bCrossSeasonReq = true;
            BattleOrder_Module::SendGetMedalPanelReq();
        }
    } else if (std::exchange(bSendUpdateReq, false)) {
        ShoppingProxy::SendQuerySaleItemListReq(EN_SALE_TYPE_CHAPTER);
    }
}

// --- The strip ---

void AdSlotScrollCtrl::Describe(Fields& fields) {
    fields("PANEL_MAX_COUNT", PANEL_MAX_COUNT)("centerArea", centerArea);
    fields("ParentOfPanels", ParentOfPanels)("PanelPool", PanelPool)("expandPanel", expandPanel);
}

std::string AdSlotScrollCtrl::Uin() {
    return std::to_string(Login_Module::GetModule().GetModuleData().GetUin());
}

Vec2 AdSlotScrollCtrl::ChapterIconSize(int chapter) {
    for (const ChapterSize& entry : kChapterIconSizes) {
        if (entry.chapter == chapter) return entry.size;
    }
    return kOtherChapterSize;
}

// Prepares a panel without placing it. Spawn may return one that still has its object, and only a
// panel without one gets a new copy. The caller sets the sale and the red point before
// InsertPanelAtRear, whose OnInit call comes after the panel is in the list.
std::shared_ptr<AdSlotPanel> AdSlotScrollCtrl::NewPanel(AdSlotType type) {
    std::shared_ptr<AdSlotPanel> panel = Spawn();
    if (!panel->Obj()) panel->SetObj(copyPanel->Instantiate(ParentOfPanels->Node()));
    panel->SetAdSlotType(type);
    panel->m_expandPanel = expandPanel;
    panel->_adSlotCtrl = this;
    return panel;
}

void AdSlotScrollCtrl::Init() {
    m_linkedList.clear();
    panelPool_Queue.clear();
    centerArea->Node()->SetLocalPosition({});
    // A panel is half as wide as the centre area, so two fill it. With an area of 1000 and room
    // for 4 panels, a panel is 500 wide and the parent 2000; the parent stands at 750 and the
    // first panel at -750 inside it, which puts a lone panel in the middle.
    panelSize = {centerArea->Width() / 2, centerArea->Height()};
    const float width = panelSize.x * static_cast<float>(PANEL_MAX_COUNT);
    ParentOfPanels->SetSize({width, panelSize.y});
    ParentOfPanels->Node()->SetLocalPosition({width / 2 - panelSize.x / 2, 0, 0});
    // Hidden until the panels are placed and the expand rule has been applied, so that no
    // half-built strip shows.
    ParentOfPanels->Node()->SetActive(false);
    PANEL_NO = 0;
    // A sign for the direction of the layout: with 1 the first panel stands at the parent's left
    // end and a second one moves the parent to the left.
    m_ScrollVector = 1;
    m_SaleTypeLst = {EN_SALE_TYPE_CHAPTER};

    if (!Privileged()) {
        const auto panel = NewPanel(AdSlotType::BattleOrder_Privilege);
        panel->bShowRedpoint = Unseen(PrivilegeKey());
        InsertPanelAtRear(panel, PANEL_NO++);
    }
    const auto& shop = ShoppingProxy::GetModule().GetModuleData();
    for (const int type : m_SaleTypeLst) {
        const auto* list = shop.SaleList(type);
        if (!list) continue;
        for (const TSaleItem& sale : *list) {
            const auto panel = NewPanel(AdSlotType::Chapter_Open);
            panel->SetSaleData(sale);
            panel->SetSaleType(type);
            panel->bShowRedpoint = Unseen(ChapterKey(sale.iSaleId));
            InsertPanelAtRear(panel, PANEL_NO++);
        }
    }
    ApplyExpandRule();
    ParentOfPanels->Node()->SetActive(true);
    // Walks a copy of the list, so a panel that leaves the strip during a call does not break the
    // loop.
    for (const auto& panel : std::list(m_linkedList)) panel->InitTimer();
    timerHandler = {this, &AdSlotScrollCtrl::UpdateTimer};
    CUIFrame::SendNotification(Shop::Add_Timer, timerHandler);
}

// Appends a panel one width to the right of the last, or at the parent's end if the list is empty,
// and then initialises it.
AdSlotScrollCtrl::Node AdSlotScrollCtrl::InsertPanelAtRear(
    const std::shared_ptr<AdSlotPanel>& panel, int number) {
    const float v = static_cast<float>(m_ScrollVector);
    // A second panel moves the parent half a width left, so that the pair is centred. In the
    // example of Init the parent goes from 750 to 500, and the panels at -750 and -250 appear at
    // -250 and 250.
    if (m_linkedList.size() == 1) {
        const Vec3 at = ParentOfPanels->Node()->LocalPosition();
        ParentOfPanels->Node()->SetLocalPosition({at.x + panelSize.x * v * -0.5f, at.y, at.z});
    }
    panel->Obj()->SetParent(ParentOfPanels->Node());
    const float x = m_linkedList.empty()
                        ? -ParentOfPanels->Width() / 2 * v + panelSize.x * v / 2
                        : m_linkedList.back()->Obj()->LocalPosition().x + panelSize.x;
    panel->Obj()->SetLocalPosition({x, 0, 0});
    UiRect::Of(panel->Obj())->SetSize(panelSize);
    m_linkedList.push_back(panel);
    // Stored before OnInit, because InitBOPrivilegeUI passes this node to RemovePanel.
    panel->linkedList_Node = std::prev(m_linkedList.end());
    panel->OnInit(number);
    return std::prev(m_linkedList.end());
}

// Closes the gap, erases the node and gives the panel back. Passing the end does nothing, so
// callers may hand over the result of a search unchecked.
AdSlotScrollCtrl::Node AdSlotScrollCtrl::RemovePanel(Node node) {
    if (node == m_linkedList.end()) return node;
    for (auto after = std::next(node); after != m_linkedList.end(); ++after) {
        const Vec3 at = (*after)->Obj()->LocalPosition();
        (*after)->Obj()->SetLocalPosition({at.x - panelSize.x, at.y, at.z});
    }
    // Holds the panel alive past the erase, which drops the list's own reference.
    const std::shared_ptr<AdSlotPanel> panel = *node;
    const Node next = m_linkedList.erase(node);
    // Set to the end, so that a later RemovePanel with this stored node has no effect.
    panel->linkedList_Node = m_linkedList.end();
    Despawn(panel);
    // Undoes the shift made for the second panel: parent and remaining panel return to the
    // positions that centre a lone one.
    if (m_linkedList.size() == 1) {
        const float width = ParentOfPanels->Width();
        ParentOfPanels->Node()->SetLocalPosition({width / 2 - panelSize.x / 2, 0, 0});
        m_linkedList.front()->Obj()->SetLocalPosition({-width / 2 + panelSize.x / 2, 0, 0});
    }
    return next;
}

AdSlotScrollCtrl::Node AdSlotScrollCtrl::FindLinkedListNodeByAdSlotType(AdSlotType type) {
    return std::ranges::find_if(m_linkedList, [type](const std::shared_ptr<AdSlotPanel>& panel) {
        return panel->adSlotType() == type;
    });
}

// A lone panel goes wide. With none or several the wide view is hidden, and a panel that was
// expanded is refilled, which makes its narrow form visible again.
void AdSlotScrollCtrl::ApplyExpandRule() {
    if (m_linkedList.size() == 1) {
        m_linkedList.front()->ExpandPanel();
        return;
    }
    if (expandPanel) expandPanel->SetActive(false);
    // Walks the list itself, so InitUI must not remove a panel here. The callers see to that by
    // leaving out or removing an owned privilege beforehand.
    for (const auto& panel : m_linkedList) {
        if (panel->bIsExpand) panel->InitUI();
    }
}

// The handler registered in Init. A panel added or given another sale since the last tick has its
// timer started on this one and shows its time from the next.
void AdSlotScrollCtrl::UpdateTimer() {
    for (const auto& panel : std::list(m_linkedList)) {
        if (panel->bTimerInited) {
            panel->UpdateTimer();
        } else {
            panel->InitTimer();
        }
    }
}

// Brings the pass panel in line with ownership: removed once the privilege is owned, refilled if
// present, and otherwise added at the rear. It can therefore stand behind the chapter packs.
void AdSlotScrollCtrl::UpdatePrivilegePanel() {
    const Node found = FindLinkedListNodeByAdSlotType(AdSlotType::BattleOrder_Privilege);
    if (Privileged()) {
        RemovePanel(found);
        return;
    }
    if (found != m_linkedList.end()) {
        (*found)->InitUI();
        return;
    }
    const auto panel = NewPanel(AdSlotType::BattleOrder_Privilege);
    panel->bShowRedpoint = Unseen(PrivilegeKey());
    InsertPanelAtRear(panel, PANEL_NO++);
}

void AdSlotScrollCtrl::UpdateBattleOrderItem() {
    if (!ParentOfPanels) return;
    UpdatePrivilegePanel();
    ApplyExpandRule();
}

// Matches the strip to the current sale lists without rebuilding it. A cursor walks the panels
// while the sales are read in order, and each buyable sale overwrites the chapter panel at the
// cursor or adds one at the end. With panels A and B and a list of B, C, the first panel becomes B
// and the second C.
void AdSlotScrollCtrl::OnUpdate() {
    if (!ParentOfPanels) return;
    UpdatePrivilegePanel();
    PostCount(FreeType::eBattleOrder, !Privileged() && Unseen(PrivilegeKey()) ? 1 : 0);

    const auto& shop = ShoppingProxy::GetModule().GetModuleData();
    // Taken after UpdatePrivilegePanel, since that call may erase the first node and leave an
    // earlier iterator invalid.
    Node cursor = m_linkedList.begin();
    int unseen = 0;
    // Removes the chapter packs of the type from the cursor onward.
    const auto removeRest = [&](int type) {
        while (cursor != m_linkedList.end()) {
            const bool stale = (*cursor)->adSlotType() == AdSlotType::Chapter_Open &&
                               (*cursor)->SaleType() == type;
            cursor = stale ? RemovePanel(cursor) : std::next(cursor);
        }
    };
    for (const int type : m_SaleTypeLst) {
        const auto* list = shop.SaleList(type);
        if (!list || list->empty()) {
            removeRest(type);
            continue;
        }
        for (const TSaleItem& sale : *list) {
            // A period below 1 means no purchase limit, so the remaining number does not matter.
            // With a period of 1, a number of 0 makes the pack sold out.
            const bool buyable = sale.iLimitBuyPeriod < 1 || sale.iLimitBuyNum != 0;
            if (buyable) {
                // The pass panel is stepped over wherever it stands, so that no sale is written
                // into it.
                if (cursor != m_linkedList.end() &&
                    (*cursor)->adSlotType() == AdSlotType::BattleOrder_Privilege)
                    ++cursor;
                if (cursor == m_linkedList.end()) {
                    const auto panel = NewPanel(AdSlotType::Chapter_Open);
                    panel->SetSaleData(sale);
                    panel->SetSaleType(type);
                    panel->bShowRedpoint = Unseen(ChapterKey(sale.iSaleId));
                    InsertPanelAtRear(panel, PANEL_NO++);
                    cursor = m_linkedList.end();
                } else {
                    AdSlotPanel& panel = **cursor;
                    panel.SetAdSlotType(AdSlotType::Chapter_Open);
                    // Has to run before SetSaleData, as it compares with the old sale. Another
                    // sale needs a new countdown and its own red point, while the same sale keeps
                    // its running time.
                    if (!panel.SaleData() || panel.SaleData()->iSaleId != sale.iSaleId) {
                        panel.bTimerInited = false;
                        panel.bShowRedpoint = Unseen(ChapterKey(sale.iSaleId));
                    }
                    panel.SetSaleData(sale);
                    panel.SetSaleType(type);
                    panel.InitUI();
                    ++cursor;
                }
            } else {
                const Node sold = std::ranges::find_if(
                    m_linkedList, [&](const std::shared_ptr<AdSlotPanel>& panel) {
                        return panel->adSlotType() == AdSlotType::Chapter_Open &&
                               panel->SaleData() && panel->SaleData()->iSaleId == sale.iSaleId;
                    });
                if (sold != m_linkedList.end()) {
                    // Erasing from a list invalidates only the erased node. The cursor needs
                    // replacing just when it pointed at the sold pack, and must be compared before
                    // the removal.
                    const bool atCursor = sold == cursor;
                    const Node next = RemovePanel(sold);
                    if (atCursor) cursor = next;
                    PostCount(FreeType::eChapterOpen, 0);
                }
            }
            if (Unseen(ChapterKey(sale.iSaleId))) ++unseen;
            // Posted after each sale with the count so far: if the first and third of three are
            // unseen, the posts carry 1, 1 and 2.
            PostCount(FreeType::eChapterOpen, unseen);
        }
        // A shorter list than before leaves no pack of the type past its last.
        removeRest(type);
    }
    // Comes last, when the number of panels is final; the InitUI calls above have also put a wide
    // panel back into its narrow form.
    ApplyExpandRule();
}
