/*
 * Draws a window of two tabs, the first charge with its daily rewards and a list of timed offers,
 * and sends the player's claims and purchases. TimeLimitWelfare_Panel sets up both tabs and the
 * confirm panel, shows one tab at a time through UpdateSelectUI, and hands on the notifications it
 * receives. The state the tabs share lives in TimeLimitWelfare_Module, and a refresh reads it from
 * there. Offer cards come from a pool and run their own countdowns, which have to be stopped
 * before a card goes back.
 */
#include "features/shop/time_limit_welfare_panel.h"

#include <algorithm>
#include <cmath>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/schema/shop.h"
#include "core/env/build.h"
#include "core/env/channel.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/time_limit_welfare_module.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

// Nothing sends "GetFirstChargeAwardSucessed"; the window still takes it. An offer's card sends
// "ShowBuyConfirmPanel" before it spends gems.
REGISTER_PLAIN_CONTROL(TimeLimitWelfare_Control, NotifyStrings::MainUI::Update_FirstCharge_Btn,
                       NotifyStrings::TimeLimitWelfare::FirstCharge_ShowHarvest,
                       NotifyStrings::TimeLimitWelfare::GetFirstChargeAwardSucessed,
                       NotifyStrings::TimeLimitWelfare::ShowBuyConfirmPanel,
                       NotifyStrings::TimeLimitWelfare::OnBuySaleItemSuccessed);
REGISTER_COMPONENT(FirstCharge_Panel);
REGISTER_COMPONENT(SpecialOffer_Item);
REGISTER_COMPONENT(SpecialOffer_Panel);
REGISTER_COMPONENT(SpecialOffer_BuyConfirmPanel);
REGISTER_COMPONENT(TimeLimitWelfare_Panel);

using namespace GameClient;
using Title = TimeLimitWelfareTitleType;
using Mark = RedPointCtrl::RedPointType;

namespace {

// The integers from here to kBuyTitle are ids for CommonText, which gives the string to show.
constexpr int kTitleText = 2100101;
constexpr int kFirstChargeTab = 2100102;
constexpr int kSpecialOfferTab = 2100103;
constexpr int kClaimText = 1800001;
constexpr int kClaimedText = 1800002;
constexpr int kDayText = 1800003;
constexpr int kHarvestTitle = 300010;
constexpr int kHarvestButton = 200001;
constexpr int kSlogan1 = 1900061;
constexpr int kSlogan2 = 1900062;
constexpr int kBoughtSlogan1 = 1900081;  // once the purchase is made
constexpr int kBoughtSlogan2 = 1900082;
constexpr int kGotoShop = 1900066;
constexpr int kOffText = 1900070;
constexpr int kNextInText = 1700020;
constexpr int kEndedText = 1703003;
constexpr int kSoldOutText = 1600002;
constexpr int kBuyTitle = 400013;

constexpr float kTipOffset = 10;
constexpr float kNoButtonsShift = 80;  // day rows without buttons stand this far to the right
constexpr float kSkinIconScale = 1.6f;
// The one sale row that gets the first card layout; the others are split by even and odd id in
// UpdateItemType.
constexpr int kSpecialSale = 13001;
// The highest picture number for even and for odd sale ids; higher ids share the last picture.
constexpr int kMostEvenPicture = 6;
constexpr int kMostOddPicture = 7;

constexpr char kCardPath[] = "uipanel/TimeLimitWelfare/SpecialOfferItem.prefab";
constexpr char kAwardPath1[] = "uipanel/TimeLimitWelfare/FirstChargeAward1";
constexpr char kAwardPath2[] = "uipanel/TimeLimitWelfare/FirstChargeAward2";
constexpr char kDayRowPath[] = "uipanel/TimeLimitWelfare/FirstChargeDay";

// The first number of a reward in the table's sAward. A type outside this list still gets a cell,
// but no icon and no tip.
enum RewardType { kItem = 1, kBaseItem = 2, kEquipment = 3, kSkin = 9 };

// Takes a null node, so the result of Find can be passed straight in.
void Show(const Ref<SceneObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Sets an absolute x and keeps y and z, so calling it on each refresh does not make the node
// drift.
void SetX(const Ref<SceneObject>& node, float x) {
    const Vec3 at = node->LocalPosition();
    node->SetLocalPosition({x, at.y, at.z});
}

// Does nothing when the path or its Text is missing, since not all skins of a node need to carry
// the caption; `node` itself must exist.
void SetCaption(const Ref<SceneObject>& node, std::string_view path, const std::string& text) {
    if (const Ref<SceneObject> found = node->Find(path))
        if (const Ref<Text> caption = found->GetComponent<Text>()) caption->SetText(text);
}

/// The sale row of an offer: the first whose item is the offer's.
Row<cfg::TSaleItem> SaleRowOf(const TSaleItem& offer) {
    return DataTableMgr::Instance().GetAllSaleItem().Find(&cfg::TSaleItem::iItemId, offer.iItemId);
}

/// How high a node of the window stands above the foot of a screen of the design's height. Its
/// world height would say less on a shorter screen, where the window stands lower and shrinks,
/// and the first purchase's days would then rise over the tabs.
float DesignHeightOf(const Ref<SceneObject>& node) {
    // Starts from the screen's middle and adds local heights up to and including the window's own
    // node. With a design height of 1000, a node at 100 in a parent at -50 under a window at 0
    // gives 500 + 100 - 50 = 550. Scales along the way are not applied.
    float y = CGameMgr::DesignHeight * 0.5f;
    for (Ref<SceneObject> at = node; at; at = at->Parent()) {
        y += at->LocalPosition().y;
        if (at->GetComponent<TimeLimitWelfare_Panel>()) break;
    }
    return y;
}

bool SoldOut(const TSaleItem& offer, const Row<cfg::TSaleItem>& row) {
    // An offer without a row has no known limit and so is not sold out. With a limit of 2, the
    // second purchase makes it so.
    return row && offer.iBuyNum >= row->iLimitBuyNum;
}

}  // namespace

// The first charge.

void FirstCharge_Panel::OnInitialize() {
    // The order matters further down: the prefabs and the Awards holder must be in place, and
    // InitData must have filled dayAwards, before InitUI builds the rows from them.
    panel = Node()->Require("Panel");
    btnGotoCharge = panel->Require<CButtonQel>("BtnCharge");
    btnGet = panel->Require<CButtonQel>("BtnGet");
    imgSlogan = panel->Require("RoleBG/imgSlogan");
    txtSlogan = panel->Require("RoleBG/txtSlogan");
    btnGotoCharge->onClick = {
        this, [] {
            App_Panel::ShowWindow(WindowID_CurrencyGuide);
            CUIFrame::SendNotification(NotifyStrings::Mode_CurrencyGuide::Open_Diamond_Guide);
        }};
    // Claims the reward of the purchase itself; the buttons in the day rows claim a single day
    // through another request.
    btnGet->onClick = {this, [] { TimeLimitWelfare_Module::SendSCGetReq(); }};
    awardPref1 = ResourceManager::LoadAsset<SceneObject>(kAwardPath1);
    awardPref2 = ResourceManager::LoadAsset<SceneObject>(kAwardPath2);
    transAwardsPref = ResourceManager::LoadAsset<SceneObject>(kDayRowPath);
    transAwards = panel->Require("Awards");

    // Lowered by half of what its height above the screen's foot stands above its middle.
    const Vec3 at = panel->LocalPosition();
    const float world = DesignHeightOf(panel);
    const float height = panel->GetComponent<UiRect>()->Height();
    // With the panel 1200 above the foot and 1000 high, (1200 - 500) * 0.5 lowers it by 350. The
    // shift is relative to where the panel stands, so running this a second time would move it
    // again.
    panel->SetLocalPosition({at.x, at.y - (world - height * 0.5f) * 0.5f, 0});
    InitData();
    InitUI();
}

void FirstCharge_Panel::InitData() {
    for (const auto& row : DataTableMgr::Instance().GetAllSCJL()) {
        // sAward holds rewards parted by '|', with type, id and count parted by ';'.
        // "1;500;20|9;301;1" gives 20 of item 500 and one skin 301. A row without a single part
        // gets no entry and so no row on screen.
        const std::vector<std::string> parts = text::Split(row->sAward, '|', text::Empties::Drop);
        if (parts.empty()) continue;
        std::vector<TItemInfo> rewards;
        for (const std::string& part : parts) {
            std::vector<int> numbers;
            for (const std::string& number : text::Split(part, ';'))
                if (const auto value = parse::TryInt(number)) numbers.push_back(*value);
            // Fields that are not numbers were dropped above, so "1;x;20" leaves two and the
            // reward is skipped, rather than being read with its count in the id's place.
            if (numbers.size() != 3) continue;
            rewards.push_back(
                {.iItemId = numbers[1], .iItemCount = numbers[2], .iItemType = numbers[0]});
        }
        // Kept even when all parts were malformed: the day then has a row without rewards, and the
        // rows after it keep their place.
        dayAwards[row->iDay] = std::move(rewards);
    }
}

void FirstCharge_Panel::InitUI() {
    const bool china = RoDurir::Build::IsChinaVer();
    Show(imgSlogan, china);
    Show(txtSlogan, !china);
    CDTMgr& tables = CDTMgr::Instance();
    // Rows are built once and go into awardObjs in this order. UpdateStatus takes row k for day k
    // + 1, so the days have to run 1, 2, 3 and on without a gap.
    for (const auto& [day, rewards] : dayAwards) {
        const Ref<SceneObject> row = transAwardsPref->Instantiate();
        const Ref<Text> days = row->Require<Text>("TxtDays");
        days->SetText(Format(CommonText(kDayText), day));
        // Taken before UpdateStatus shifts anything, as it measures its shift from here. The rows
        // come from one prefab, so the value of the last one serves for all.
        defaultTxtPosX = days->Node()->LocalPosition().x;
        row->Require<CButtonQel>("BtnGet")->onClick = {
            // The day is copied into the handler, which outlives this loop.
            this, [day] { TimeLimitWelfare_Module::SendSCSRJLGetReq(day); }};
        const Ref<SceneObject> holder = row->Require("Awards");
        for (const TItemInfo& reward : rewards) {
            const bool item = reward.iItemType == kItem || reward.iItemType == kBaseItem;
            // Items and base items use one cell prefab, all other types the second; both have the
            // same Panel/Stars, Panel/Count/Text and Panel/Icon paths, which Require below relies
            // on.
            const Ref<SceneObject> cell = (item ? awardPref2 : awardPref1)->Instantiate();
            const Ref<SceneObject> stars = cell->Require("Panel/Stars");
            // Hidden for all types at first; ShowEquipStars turns them on again for equipment.
            stars->SetActive(false);
            const Ref<Text> count = cell->Require<Text>("Panel/Count/Text");
            const Ref<Image> icon = cell->Require<Image>("Panel/Icon");
            if (item) {
                // An id that the table lacks leaves the cell as the prefab has it; the cell is
                // still added below.
                if (const auto bean = tables.DT_Item.GetItemByID(reward.iItemId)) {
                    count->SetText(std::to_string(reward.iItemCount));
                    icon->SetSprite(CGameSpriteMgr::GetItemUI(bean->sIcon));
                }
            } else if (reward.iItemType == kEquipment) {
                if (const auto equip = tables.DT_Equip.GetItemByID(reward.iItemId)) {
                    icon->SetSprite(CGameSpriteMgr::GetEquip(equip->iEquipIcon));
                    // Integer division makes a star level of ten limit levels: a limit of 25 gives
                    // 25 / 10 + 1 = 3.
                    ShowEquipStars(equip->iLevelLimit / 10 + 1, stars);
                }
            } else if (reward.iItemType == kSkin) {
                if (const auto skin = tables.DT_Character_Skin.GetItemByID(reward.iItemId)) {
                    // A skin has its name where items have their count.
                    count->SetText(skin->sName);
                    icon->SetSprite(CGameSpriteMgr::GetHeroIcon(skin->sIcon));
                    icon->Node()->SetLocalScale({kSkinIconScale, kSkinIconScale, 1});
                }
            }
            GameCommonFuns::SetParentNormal(cell, holder);
            defaultAwardPosX = holder->LocalPosition().x;
            // Copied out of `reward`, so that the tap handler holds plain values instead of a
            // reference into the loop.
            const int type = reward.iItemType;
            const int id = reward.iItemId;
            if (const Ref<CButtonQel> tap = cell->Require("Panel")->GetComponent<CButtonQel>())
                tap->onClick = {this, [type, id, cell] { ShowTip(type, id, cell); }};
        }
        GameCommonFuns::SetParentNormal(row, transAwards);
        awardObjs.push_back(row);
    }
    // Comes after the loop, because it walks awardObjs and uses both default positions.
    UpdateStatus();
}

void FirstCharge_Panel::ShowEquipStars(int level, const Ref<SceneObject>& stars) {
    // Without star nodes there is nothing to light, and the holder stays hidden.
    if (!stars || stars->ChildCount() == 0) return;
    stars->SetActive(true);
    for (int i = 0; i < stars->ChildCount(); ++i) {
        const Ref<SceneObject> star = stars->Child(i);
        // Up to level 5 one star is lit per level: level 3 lights children 0 to 2. From 6 on the
        // first star has another picture and stands for five, so level 7 lights child 0 for five
        // and children 1 and 2 for one each.
        const bool lit = level <= 5 ? i <= level - 1 : i <= level - 5;
        star->SetActive(lit);
        if (!lit) continue;
        // A lit star without an Image is left on with no change of picture.
        if (const Ref<Image> image = star->GetComponent<Image>())
            image->SetSprite(CGameSpriteMgr::GetUICommon(
                i == 0 && level >= 6 ? "icon_shop_star_01" : "icon_shop_star_02"));
    }
}

void FirstCharge_Panel::ShowTip(int type, int id, const Ref<SceneObject>& where) {
    namespace Tip = RoDurir::Utility::CommonFunction;
    switch (type) {
        case kItem:
        case kBaseItem: Tip::ShowItemTip(id, where, kTipOffset); break;
        case kEquipment: Tip::ShowEquipTip(id, where, kTipOffset); break;
        case kSkin: Tip::ShowSkinTip(id, where, kTipOffset); break;
        default: break;
    }
}

void FirstCharge_Panel::UpdateUI() {
    // Decides whether the way to the charge window is offered: yes before the purchase, no while
    // rewards can be claimed. Other states leave the button as it stands.
    switch (TimeLimitWelfare_Module::GetModule().GetModuleData().scState) {
        case E_SC_ACT_FLAG_NORMAL: btnGotoCharge->Node()->SetActive(true); break;
        case E_SC_ACT_FLAG_CAN_GET: btnGotoCharge->Node()->SetActive(false); break;
        default: break;
    }
    ShowSlogan();
    UpdateStatus();
}

void FirstCharge_Panel::ShowSlogan() {
    // It asks for a purchase only until one is made; then it says what the purchase opened.
    const bool asking =
        TimeLimitWelfare_Module::GetModule().GetModuleData().scState == E_SC_ACT_FLAG_NORMAL;
    // All states but NORMAL count as bought, FINISH included. SetCaption skips a missing label.
    SetCaption(txtSlogan, "txt1", CommonText(asking ? kSlogan1 : kBoughtSlogan1));
    SetCaption(txtSlogan, "txt2", CommonText(asking ? kSlogan2 : kBoughtSlogan2));
}

void FirstCharge_Panel::UpdateStatus() {
    const TimeLimitWelfare_Module::ModuleData& data =
        TimeLimitWelfare_Module::GetModule().GetModuleData();
    // While the state is CAN_GET, one of the three buttons shows in each row. With iDay 3 and days
    // {1, 2} collected, rows 1 and 2 show BtnGot, row 3 shows BtnGet and row 4 onwards
    // BtnDisabled.
    for (size_t k = 0; k < awardObjs.size(); ++k) {
        const Ref<SceneObject>& row = awardObjs[k];
        const int day = static_cast<int>(k) + 1;
        const Ref<SceneObject> get = row->Require("BtnGet");
        const Ref<SceneObject> disabled = row->Require("BtnDisabled");
        const Ref<SceneObject> got = row->Require("BtnGot");
        // Written on each refresh, so the captions come in the language set at that moment.
        SetCaption(get, "Text", CommonText(kClaimText));
        SetCaption(got, "Text", CommonText(kClaimedText));
        const Ref<SceneObject> days = row->Require("TxtDays");
        const Ref<SceneObject> awards = row->Require("Awards");
        if (data.scState == E_SC_ACT_FLAG_CAN_GET) {
            // k counts from 0 and iDay from 1, so k < iDay is the same as day <= iDay.
            const bool reached = static_cast<int>(k) < data.iDay;
            // A missing list means that nothing was collected, and must be tested before it is
            // searched.
            const bool collected = data.daysGetList && std::ranges::find(*data.daysGetList, day) !=
                                                           data.daysGetList->end();
            get->SetActive(reached && !collected);
            disabled->SetActive(!reached);
            got->SetActive(reached && collected);
            // Puts back what the other branch shifted; a row can pass from one state to the other
            // while the window is open.
            SetX(days, defaultTxtPosX);
            SetX(awards, defaultAwardPosX);
        } else {
            get->SetActive(false);
            disabled->SetActive(false);
            got->SetActive(false);
            // No button takes up room in this state, so label and rewards move right by the same
            // amount. Counting from the default keeps repeated refreshes from adding up.
            SetX(days, defaultTxtPosX + kNoButtonsShift);
            SetX(awards, defaultAwardPosX + kNoButtonsShift);
        }
    }
}

void FirstCharge_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::MainUI::Update_FirstCharge_Btn) {
        UpdateUI();
    } else if (notification.Name == NotifyStrings::TimeLimitWelfare::FirstCharge_ShowHarvest) {
        // A body of another type gives null here and the notification is dropped.
        if (const auto* reply = notification.Body.If<TSCSRJLGetRsp>())
            ShowHarvestWindow(reply->iDay);
    }
}

void FirstCharge_Panel::ShowHarvestWindow(int day) {
    // The reply brings the day alone; what it earned is looked up in the table data parsed by
    // InitData. An unknown day or one without rewards opens no window.
    const std::vector<TItemInfo>* rewards = dayAwards.Find(day);
    if (!rewards || rewards->empty()) return;
    std::vector<HarvestItem> entries;
    for (const TItemInfo& reward : *rewards)
        if (auto entry = HarvestPanel_Module::CreateHarvestItem(reward.iItemType, reward.iItemId,
                                                                reward.iItemCount))
            entries.push_back(std::move(*entry));
    App_Panel::ShowHarvestWindowUI(CommonText(kHarvestTitle), CommonText(kHarvestButton),
                                   std::move(entries), {});
}

void FirstCharge_Panel::SwitchLanguage() {
    ShowSlogan();
    SetCaption(btnGet->Node(), "Text", CommonText(kHarvestTitle));
    SetCaption(btnGotoCharge->Node(), "Text", CommonText(kGotoShop));
}

// An offer's card.

void SpecialOffer_Item::OnInitialize() {
    // The three layouts are alternatives in one card, of which UpdateItemType shows one. All get
    // the same handler, so the button works whichever is picked.
    type1 = Node()->Require("Type1");
    type2 = Node()->Require("Type2");
    type3 = Node()->Require("Type3");
    for (const Ref<SceneObject>& layout : {type1, type2, type3})
        layout->GetComponent<CButtonQel>()->onClick = {this, &SpecialOffer_Item::onBtnBuyClicked};
}

void SpecialOffer_Item::UpdateUI(const TSaleItem& offer) {
    // A copy, because the buy handler needs the offer long after the list that it came from may
    // have been replaced.
    data = offer;
    // In seconds, and 0 or less for an offer that has already ended. The countdown and the buy
    // handler both work on this field.
    CountDownTime = offer.lSaleEndTime - TimeUtil::GetLocationTimeStamp();
    const Row<cfg::TSaleItem> row = SaleRowOf(offer);
    if (row) {
        UpdateItemType(*row);
        UpdateSaleItemList(*row);
    }
    // A new card whose offer has no sale row has had no layout picked, so there are no labels to
    // fill.
    if (!currentType) return;
    // The labels belong to the layout, not the card, so they are looked up again whenever the card
    // is filled: a pooled card may have changed layout.
    txtCountDownText = currentType->Require<Text>("CountDown/Text");
    txtCountDownNum = currentType->Require<Text>("CountDown/CountDownNum");
    txtFakePrice = currentType->Require<Text>("FakePrice/Text");
    txtState = currentType->Require<Text>("State/TextState");
    txtPrice = currentType->Require<Text>("State/Image/TextPrice");
    // A card whose offer ran out hid its price; taken up again for a live offer it shows one.
    txtPrice->Node()->SetActive(true);
    txtPrice->SetText(ShoppingProxy::GetPriceString(offer.iPriceType, offer.iSaleMoney));
    // A raw price of 0 would mean a division by zero, so no discount is worked out then.
    if (row && row->iRawSaleMoney != 0) {
        // The casts keep integer division from giving 0. With 50 against a raw 200 the share is
        // 0.75 and 75% is shown; floor drops the fraction, so 1 against 3 gives 66%.
        const float share =
            1.f - static_cast<float>(row->iSaleMoney) / static_cast<float>(row->iRawSaleMoney);
        const int off = static_cast<int>(std::floor(share * 100.f));
        txtFakePrice->SetText(Format("{0}%", off) + CommonText(kOffText));
    }
    // Writes into txtCountDownText, so it has to follow the lookup above.
    SwitchLanguage();
    // A routine still running from an earlier fill would count down the same CountDownTime along
    // with the new one, taking off two seconds for each that passes.
    StopCountDown();
    const Ref<SceneObject> priceImage = txtPrice->Node()->Parent();
    if (CountDownTime < 1) {
        txtCountDownNum->SetText(TimeUtil::ConvertSecsToTimeString(0));
        txtState->Node()->SetActive(true);
        txtState->SetText(CommonText(kEndedText));
        priceImage->SetActive(false);
    } else {
        txtCountDownNum->SetText(TimeUtil::ConvertSecsToTimeString(CountDownTime));
        CountDownCoroutine = StartRoutine(CoundDown(), "CountDown");
        txtState->Node()->SetActive(false);
        priceImage->SetActive(true);
    }
    // Tested last so that it wins over the time: a sold-out offer says so whether or not it has
    // ended. Its countdown, if started, goes on.
    if (SoldOut(offer, row)) {
        txtState->Node()->SetActive(true);
        txtState->SetText(CommonText(kSoldOutText));
        priceImage->SetActive(false);
    } else if (CountDownTime >= 1) {
        txtState->Node()->SetActive(false);
        priceImage->SetActive(true);
    }
}

// Picks layout and picture from the sale id. Id 13001 gives Type1 with picture 1, 13004 Type2 with
// picture 4, and 13109 Type3 with min(9, 7) = 7.
void SpecialOffer_Item::UpdateItemType(const cfg::TSaleItem& row) {
    // All three go off first, since a card from the pool still shows the layout of its last offer.
    for (const Ref<SceneObject>& layout : {type1, type2, type3}) layout->SetActive(false);
    int picture = 1;
    if (row.iID == kSpecialSale) {
        currentType = type1;
    } else if (row.iID % 2 == 0) {
        currentType = type2;
        picture = std::min(row.iID % 100, kMostEvenPicture);
    } else {
        currentType = type3;
        picture = std::min(row.iID % 100, kMostOddPicture);
    }
    currentType->SetActive(true);
    // The icon is optional: a layout without it, or without an Image on it, keeps its own look.
    if (const Ref<SceneObject> icon = currentType->Find("Icon"))
        if (const Ref<Image> image = icon->GetComponent<Image>())
            image->SetSprite(ResourceManager::LoadAsset<Sprite>(
                Format("Images/atlas/FirstCharge/czlb_{0}.png", picture)));
}

void SpecialOffer_Item::UpdateSaleItemList(const cfg::TSaleItem& row) {
    CDTMgr& tables = CDTMgr::Instance();
    std::string contents;
    // The offer's item is a packet; each piece in it gives one line of name and count. A piece
    // missing from the item table keeps its line, with an empty name.
    for (const auto& piece : tables.DT_PktItem.GetAllItemsByID(row.iItemId)) {
        const auto item = tables.DT_Item.GetItemByID(piece->iItemId);
        contents += Counted(item ? item->sName : std::string(), piece->iItemNum) + "\n";
    }
    // Escape sequences in the names are turned into the characters they stand for; if that fails,
    // the raw text is shown rather than nothing.
    currentType->Require<Text>("Text_Items")
        ->SetText(text::TryUnescape(contents).value_or(contents));
}

void SpecialOffer_Item::StopCountDown() {
    // Can be called when nothing runs, as happens when ClearItems has stopped a card and UpdateUI
    // then fills it again.
    if (CountDownCoroutine) StopRoutine(CountDownCoroutine);
    CountDownCoroutine = nullptr;
}

void SpecialOffer_Item::ShowEnded() {
    txtCountDownNum->SetText(TimeUtil::ConvertSecsToTimeString(0));
    // Hides the price text itself, where UpdateUI hides the image around it; that is why UpdateUI
    // has to turn the text on again for a reused card.
    txtPrice->Node()->SetActive(false);
    txtState->Node()->SetActive(true);
    txtState->SetText(CommonText(kEndedText));
}

Routine SpecialOffer_Item::CoundDown() {
    // Counts in steps of its own and does not look at the clock again; the next UpdateUI sets the
    // time afresh from the offer's end.
    while (CountDownTime > 0) {
        co_await Seconds(1);
        --CountDownTime;
        txtCountDownNum->SetText(TimeUtil::ConvertSecsToTimeString(CountDownTime));
    }
    // The routine is about to end, so its handle is dropped first and a later StopCountDown has
    // nothing to stop.
    CountDownCoroutine = nullptr;
    ShowEnded();
}

void SpecialOffer_Item::onBtnBuyClicked() {
    // The countdown lowers this field, so an offer that ran out with the window open can no longer
    // be bought either.
    if (CountDownTime < 1) return;
    // Judged by the card's copy of the offer, which is renewed when a purchase makes the list
    // rebuild its cards.
    if (SoldOut(data, SaleRowOf(data))) return;
    TimeLimitWelfare_Module::GetModule().GetModuleData().CurrentBuyItemSaleID = data.iSaleId;
    logging::Info("[SpecialOffer_Item] 购买 saleID => {} / name = {}", data.iSaleId, data.sName);
    ShoppingProxy::GetModule().PayMethod = "0";
    // The channel decides how payment starts: the default one sends a shop request, with a
    // question first for gems, and the rest go through a purchase by money.
    switch (ChannelState::Instance().s_channel) {
        case Channel::eDefault:
            // Gems are spent only once the player says yes.
            if (data.iPriceType == ShoppingProxy::kPriceGems)
                CUIFrame::SendNotification(NotifyStrings::TimeLimitWelfare::ShowBuyConfirmPanel,
                                           data);
            else
                ShoppingProxy::SendBuySaleItemtReq(data.iSaleId, 1);
            break;
        case Channel::Global:
            logging::Info("【qel】zorvan充值钻石，调用sdk.Pay，itemId = {}，rebateId = 0",
                          data.iSaleId);
            ShoppingProxy::SendBuyByMoney(data.iSaleId, data.iItemId);
            break;
        case Channel::China:
            if (SDKManager::Instance().IsOfficial()) {
                logging::Info("[ShoppingElements] ShoppingDiamond 官方渠道购买android");
                // Nothing is bought at this point: the ids are left in BuyingItem and the
                // selection window is opened to go on from there.
                ShoppingProxy::GetModule().BuyingItem =
                    ShoppingProxy::BuyingSaleItem{data.iSaleId, data.iItemId};
                App_Panel::ShowWindow(WindowID_ChargeSelect);
            } else {
                logging::Info(
                    "[ShoppingElements] ShoppingDiamond 非官方渠道购买, saleID = {} / name = {}",
                    data.iSaleId, data.sName);
                ShoppingProxy::SendBuyByMoney(data.iSaleId, data.iItemId);
            }
            break;
        default: ShoppingProxy::SendBuyByMoney(data.iSaleId, data.iItemId); break;
    }
}

void SpecialOffer_Item::SwitchLanguage() {
    // The label is unknown until UpdateUI has picked a layout, and a language switch may come
    // before that.
    if (txtCountDownText) txtCountDownText->SetText(CommonText(kNextInText) + "：");
}

// The offers' list.

void SpecialOffer_Panel::LoadResources() {
    // SpawnItem instantiates from this, so it must run before the first UpdateUI.
    itemTemplate = ResourceManager::LoadAsset<SceneObject>(kCardPath);
}

void SpecialOffer_Panel::InitializeUI() {
    content = Node()->Require("ScrollView/Viewport/Content");
    pool = Node()->Require("Pool");
    // Cards moved under an inactive node vanish with it, so DespawnItem need not switch them off
    // one by one.
    pool->SetActive(false);
}

void SpecialOffer_Panel::UpdateUI() {
    // The list is rebuilt from nothing on each refresh, with the old cards going to the pool and
    // coming straight back from it.
    ClearItems();
    const auto& reply =
        TimeLimitWelfare_Module::GetModule().GetModuleData().EncourageSaleItemListRsp;
    // No reply has been stored yet; the list stays empty.
    if (!reply) return;
    for (const TSaleItemList& list : reply->reptSaleItemList) {
        for (const TSaleItem& offer : list.reptSaleItemList) {
            // Leaves out offers that have a purchase period but a limit of 0 in it. With
            // iLimitBuyPeriod 1 and iLimitBuyNum 0 there is no card; with period 0 there is one.
            if (offer.iLimitBuyPeriod >= 1 && offer.iLimitBuyNum == 0) continue;
            const Ref<SpecialOffer_Item> item = SpawnItem();
            item->Node()->SetParent(content);
            item->Node()->SetLocalScale({1, 1, 1});
            item->Node()->SetActive(true);
            items.push_back(item);
            item->UpdateUI(offer);
        }
    }
}

Ref<SpecialOffer_Item> SpecialOffer_Panel::SpawnItem() {
    // The card that has waited longest is taken first. It keeps its handlers from its first use,
    // so OnInitialize is run on new cards alone.
    if (!itemsPoolQueue.empty()) {
        Ref<SpecialOffer_Item> item = itemsPoolQueue.front();
        itemsPoolQueue.pop_front();
        return item;
    }
    const Ref<SpecialOffer_Item> item =
        itemTemplate->Instantiate()->GetOrAddComponent<SpecialOffer_Item>();
    item->OnInitialize();
    return item;
}

// The caller stops the countdown first; nothing here does.
void SpecialOffer_Panel::DespawnItem(const Ref<SpecialOffer_Item>& item) {
    item->Node()->SetParent(pool);
    itemsPoolQueue.push_back(item);
}

void SpecialOffer_Panel::ClearItems() {
    for (const Ref<SpecialOffer_Item>& item : items) {
        // Must come before the card is pooled, or its routine would go on writing to a hidden card
        // and into its next use.
        item->StopCountDown();
        DespawnItem(item);
    }
    // The pool's queue now holds the references, so the cards live on.
    items.clear();
}

void SpecialOffer_Panel::OnControlNotify(const Notification& notification) {
    // By the time this arrives the module has raised iBuyNum in the stored reply, so the rebuilt
    // card of an offer at its limit reads sold out.
    if (notification.Name == NotifyStrings::TimeLimitWelfare::OnBuySaleItemSuccessed) UpdateUI();
}

void SpecialOffer_Panel::SwitchLanguage() {
    for (const Ref<SpecialOffer_Item>& item : items) item->SwitchLanguage();
}

// The confirm panel.

void SpecialOffer_BuyConfirmPanel::OnInitialize() {
    txtBuyConfirmTitle = Node()->Require<Text>("Panel/Title/Title");
    txtPrice = Node()->Require<Text>("Panel/BtnBuy/LayoutState/Text");
    buySaleItemIcon = Node()->Require<Image>("Panel/BG/ItemIcon");
    currencyIcon = Node()->Require<Image>("Panel/BtnBuy/LayoutState/ImgCurrency");
    // Closing hides the panel and sends nothing, so no gems are spent.
    Node()->Require<CButtonQel>("Panel/Title/BtnClose")->onClick = {
        this, [this] { Node()->SetActive(false); }};
    Node()->Require<CButtonQel>("Panel/BtnBuy")->onClick = {
        this, &SpecialOffer_BuyConfirmPanel::onBtnBuyClicked};
}

void SpecialOffer_BuyConfirmPanel::UpdateUI(const TSaleItem& offer) {
    // Kept for the buy button, which is pressed after the notification that brought the offer is
    // gone.
    data = offer;
    Node()->SetActive(true);
    txtBuyConfirmTitle->SetText(CommonText(kBuyTitle));
    txtPrice->SetText(ShoppingProxy::GetPriceString(offer.iPriceType, offer.iSaleMoney));
    if (const auto item = CDTMgr::Instance().DT_Item.GetItemByID(offer.iItemId))
        buySaleItemIcon->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
    // The amount above comes from the server's offer, the kind of currency from the table's row;
    // without a row the type is 0.
    const Row<cfg::TSaleItem> row = SaleRowOf(offer);
    const int priceType = row ? row->iPriceType : 0;
    // Real money has no currency picture, so the icon is hidden; a type that PriceCurrency does
    // not know leaves it as it was.
    if (priceType == ShoppingProxy::kPriceMoney) {
        currencyIcon->Node()->SetActive(false);
    } else if (const auto currency = ShoppingProxy::PriceCurrency(priceType)) {
        currencyIcon->Node()->SetActive(true);
        currencyIcon->SetSprite(CGameSpriteMgr::GetUICommonCurrency(*currency));
    }
}

void SpecialOffer_BuyConfirmPanel::onBtnBuyClicked() {
    TimeLimitWelfare_Module::GetModule().GetModuleData().CurrentBuyItemSaleID = data.iSaleId;
    // Sends the request that the card held back for gems. The quantity of 1 agrees with the one
    // purchase that the module counts for the reply.
    ShoppingProxy::SendBuySaleItemtReq(data.iSaleId, 1);
    Node()->SetActive(false);  // answered; the purchase's reply refills the cards
}

// The window.

void TimeLimitWelfare_Panel::OnInitialize() {
    txtTitle = Widget<Text>("imgbg/bg/titleRect/TxtTitle");
    btnClose = Widget<CButtonQel>("imgbg/bg/titleRect/BtnClose");
    btnClose->onClick = {this, [] { App_Panel::CloseWindow(WindowID_TimeLimitWelfare); }};
    btnFirstCharge = Widget<CButtonQel>("TabBtns/Viewport/Content/btnFirstCharge");
    btnFirstCharge->onClick = {this, [this] { UpdateSelectUI(Title::eFirstCharge); }};
    txtFirstCharge = btnFirstCharge->Node()->Require<Text>("Text");
    mFirstChargeRedPointCtrl = btnFirstCharge->Node()->Require<RedPointCtrl>("RedPointTimeLimit");
    FirstChargePanel = Widget<FirstCharge_Panel>("Panel/FirstChargePanel");
    // The window initialises its parts by hand, and this one climbs to the window's node to
    // measure its own height, so it has to sit beneath it.
    FirstChargePanel->OnInitialize();
    btnSpecialOffer = Widget<CButtonQel>("TabBtns/Viewport/Content/btnSpecialOffer");
    btnSpecialOffer->onClick = {this, [this] {
                                    // Pressing the tab counts as having seen the offers, so the
                                    // hint goes out before the tab opens.
                                    mSpecialOfferRedPointCtrl->UpdateRedPoint(Mark::eNone);
                                    UpdateSelectUI(Title::eSpecialOffer);
                                }};
    txtSpecialOffer = btnSpecialOffer->Node()->Require<Text>("Text");
    mSpecialOfferRedPointCtrl = btnSpecialOffer->Node()->Require<RedPointCtrl>("RedPointTimeLimit");
    SpecialOfferPanel = Widget<SpecialOffer_Panel>("Panel/SpecialOfferPanel");
    // The card prefab is loaded here, ahead of any selection of the tab, which would spawn cards
    // from it.
    SpecialOfferPanel->LoadResources();
    SpecialOfferPanel->InitializeUI();
    BuyConfirmPanel = Widget<SpecialOffer_BuyConfirmPanel>("Panel/BuyConfirmPanel");
    BuyConfirmPanel->OnInitialize();
}

void TimeLimitWelfare_Panel::OnOpen() {
    // The question may have been left standing when the window was last closed.
    BuyConfirmPanel->Node()->SetActive(false);
    InitializeUI();
}

void TimeLimitWelfare_Panel::InitializeUI() {
    TimeLimitWelfare_Module& module = TimeLimitWelfare_Module::GetModule();
    const bool firstCharge = module.CheckCanShowFirstCharge();
    const bool offers = module.CheckCanShowSpecialOffer();
    btnFirstCharge->Node()->SetActive(firstCharge);
    btnSpecialOffer->Node()->SetActive(offers);
    // Lit at each opening. The selection below does not go through the tab's press handler, so a
    // window that opens on the offers keeps the hint.
    mSpecialOfferRedPointCtrl->UpdateRedPoint(Mark::eHint);
    // The first charge goes before the offers; with neither to show, the window closes itself.
    if (firstCharge)
        UpdateSelectUI(Title::eFirstCharge);
    else if (offers)
        UpdateSelectUI(Title::eSpecialOffer);
    else
        App_Panel::CloseWindow(WindowID_TimeLimitWelfare);
}

void TimeLimitWelfare_Panel::UpdateSelectUI(Title type) {
    // Choosing the open tab again refreshes nothing. This is why OnClose has to go back to eNone:
    // otherwise reopening on the same tab would return here with old content.
    if (type == curSelectType) return;
    const Ref<SceneObject> offers = SpecialOfferPanel->Node();
    const Ref<SceneObject> firstCharge = FirstChargePanel->Node();
    switch (curSelectType) {
        case Title::eSpecialOffer:
            offers->SetActive(false);
            // Stops the countdowns too, so no card keeps running behind the other tab.
            SpecialOfferPanel->ClearItems();
            break;
        case Title::eFirstCharge: firstCharge->SetActive(false); break;
        // Nothing was selected before, so whichever tab the prefab left visible is hidden.
        case Title::eNone:
            offers->SetActive(false);
            firstCharge->SetActive(false);
            SpecialOfferPanel->ClearItems();
            break;
    }
    curSelectType = type;
    if (type == Title::eSpecialOffer) {
        offers->SetActive(true);
        // The cards were cleared when the tab was left, so they are made again from the module's
        // current reply.
        SpecialOfferPanel->UpdateUI();
    } else if (type == Title::eFirstCharge) {
        firstCharge->SetActive(true);
        FirstChargePanel->OnOpen();
    }
    // The marker is optional in both tabs: Show accepts a null result from Find.
    Show(btnFirstCharge->Node()->Find("imgSelect"), type == Title::eFirstCharge);
    Show(btnSpecialOffer->Node()->Find("imgSelect"), type == Title::eSpecialOffer);
}

void TimeLimitWelfare_Panel::OnClose() {
    // Hides the tab, pools its cards and stops their countdowns, and leaves a state from which the
    // next opening selects afresh.
    UpdateSelectUI(Title::eNone);
}

void TimeLimitWelfare_Panel::OnControlNotify(const Notification& notification) {
    namespace Names = NotifyStrings::TimeLimitWelfare;
    if (notification.Name == NotifyStrings::MainUI::Update_FirstCharge_Btn ||
        notification.Name == Names::GetFirstChargeAwardSucessed ||
        notification.Name == Names::FirstCharge_ShowHarvest) {
        // Passed on whichever tab is open, so the first charge's rows are up to date when the
        // player comes back to them.
        FirstChargePanel->OnControlNotify(notification);
    } else if (notification.Name == Names::ShowBuyConfirmPanel) {
        // The card sends the whole offer as the body; a body of another type opens nothing.
        if (const auto* offer = notification.Body.If<TSaleItem>())
            BuyConfirmPanel->UpdateUI(*offer);
    } else if (notification.Name == Names::OnBuySaleItemSuccessed) {
        // The purchase has gone through, so a question still open no longer applies; then the list
        // is rebuilt with the new counts.
        BuyConfirmPanel->Node()->SetActive(false);
        SpecialOfferPanel->OnControlNotify(notification);
    }
}

void TimeLimitWelfare_Panel::SwitchLanguage() {
    txtTitle->SetText(CommonText(kTitleText));
    txtFirstCharge->SetText(CommonText(kFirstChargeTab));
    txtSpecialOffer->SetText(CommonText(kSpecialOfferTab));
    // The parts set their own captions; for the offers that reaches the cards now on show, while
    // pooled ones get theirs when they are next filled.
    FirstChargePanel->SwitchLanguage();
    SpecialOfferPanel->SwitchLanguage();
}
