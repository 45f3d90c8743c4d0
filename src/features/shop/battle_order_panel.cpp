/*
 * Runs the battle pass window: the list of levels with their rewards, the panel for buying levels,
 * the offer of the pass and the new season's notice. Opening it asks the server for the panel, and
 * the module's UpdateUI notification then fills the list and the panels around it. A click on a
 * claimable cell sends a claim, whose reply comes back as a notification that shows the rewards
 * and refills the rows concerned. Rows and panels share the module's claim records, the level
 * stored in the profile and a pool of reward cells.
 */
#include "features/shop/battle_order_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/format.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/task_tables.h"
#include "config/reward_cells.h"
#include "core/env/build.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/countdown_timer.h"
#include "core/timing/game_updater.h"
#include "core/timing/time_util.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/fields.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "features/social/item_tips/item_tips_panel.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_PLAIN_CONTROL(BattleOrder_Control, NotifyStrings::Mode_BagItem::UpdateData,
                       NotifyStrings::Mode_BattleOrder::UpdateAwardAfterDraw,
                       NotifyStrings::Mode_BattleOrder::UpdateAfterUpgrade,
                       NotifyStrings::Mode_BattleOrder::UpdateAfterBuyVIP,
                       NotifyStrings::Mode_BattleOrder::NewSeason,
                       NotifyStrings::Mode_BattleOrder::UpdateUI,
                       NotifyStrings::Mode_BattleOrder::AddEffActivator,
                       NotifyStrings::Mode_BattleOrder::RemoveEffActivator);
REGISTER_COMPONENT(BO_ItemOne_Panel);
REGISTER_COMPONENT(ScrollBattleOrder_Control);
REGISTER_COMPONENT(BO_BuyLvl_Panel);
REGISTER_COMPONENT(BattleOrder_Panel);

using namespace GameClient;
using namespace view_parts;
namespace Pass = NotifyStrings::Mode_BattleOrder;

namespace {

// Reward type codes. The first two are handled alike throughout, and a type outside these four
// gets no picture and no tip.
constexpr int kItem = 1, kItemToo = 2, kEquipment = 3, kSkin = 9;
constexpr int kClaimedText = 1800002, kClaimableText = 1900030;
constexpr int kNeedsLevelText = 1900016, kNeedsBothText = 1900015, kNeedsPassText = 1900017;
constexpr int kAlreadyClaimedText = 1900014;
constexpr int kMaxLevelText = 1900013, kBuyLevelsText = 1900004;
constexpr int kBuyDownTip = 1900007, kBuyUpTip = 1900006;
constexpr int kBuyDownTipOne = 1900076, kBuyUpTipOne = 1900077;
constexpr int kLevelUpText = 1900028, kAtMaxText = 1900029;
constexpr int kPassNameText = 1900002, kExpText = 1900005, kNextAwardText = 1900008;
constexpr int kEndsInText = 1900020, kPriceText = 1900023, kSloganText = 1900063;
constexpr int kHarvestTitle = 300010, kHarvestButton = 200001;
constexpr int kPassTitle = 1900001;
constexpr int kPassGuideType = 13, kPassGuideStep = 13001;
constexpr float kTipSeconds = 1.5f;
constexpr float kGlowFirst = 1, kGlowEvery = 2.7f, kGlowSeconds = 0.3f;
constexpr float kViewportSlack = 90;
constexpr float kNewSeasonRun = 6, kNewSeasonPause = 0.2f, kNewSeasonWait = 1, kCloseTipFade = 0.4f;
constexpr int kSpecialLevel = 1;
constexpr Vec3 kSkinIconScale{1.4f, 1.4f, 1};

const CDT_Task_Medal_Level& Levels() {
    return CDTMgr::Instance().DT_Task_Medal_Level;
}

// Reads the level that the module stored after a panel reply or that OnInitialize stored; it does
// not work it out from the experience.
int MedalLevel() {
    return Player_Module::GetModule().nMedalLvl();
}

bool Privileged() {
    return Player_Module::GetModule().bHasMedalPrivilege();
}

const std::vector<TItemInfo>& AwardsOf(const OrderedMap<int, std::vector<TItemInfo>>& awards,
                                       int level) {
    // A level without rewards yields this shared empty list, so callers can keep a reference and
    // loop over it without a null check.
    static const std::vector<TItemInfo> none;
    const auto* found = awards.Find(level);
    return found ? *found : none;
}

// The pointer leads into the module's vector, which a panel reply replaces, so use it at once and
// do not store it. Null means that nothing of the level has been claimed.
const TMedalGetInfo* RecordOf(int level) {
    const auto& records = BattleOrder_Module::GetModule().GetModuleData().medalGetInfos;
    const auto found = std::ranges::find(records, level, &TMedalGetInfo::iLevel);
    return found == records.end() ? nullptr : &*found;
}

/// The free rewards of a level, then its gold ones when the player has the Gold Pass.
std::vector<TItemInfo> LevelRewards(int level, bool privileged) {
    std::vector<TItemInfo> rewards = AwardsOf(Levels().medalFreeAwards, level);
    if (privileged) {
        const auto& extra = AwardsOf(Levels().medalExtraAwards, level);
        rewards.insert(rewards.end(), extra.begin(), extra.end());
    }
    return rewards;
}

/// The rows of the current season, in table order.
RowList<cfg::TTask_Medal_Level> SeasonRows() {
    return Levels().GetAllItems().Where(&cfg::TTask_Medal_Level::iSeason,
                                        BattleOrder_Module::GetModule().GetModuleData().curSeason);
}

std::string CountdownText(int64_t seconds) {
    return RoDurir::Build::IsChinaVer() ? TimeUtil::ConvertSecsToTimeStringCN(seconds)
                                        : TimeUtil::ConvertSecsToTimeString(seconds);
}

void ShowTip(int kind, int id, const Ref<SceneObject>& anchor) {
    constexpr float kTipOffset = 10;
    switch (kind) {
        case kItem:
        case kItemToo: RoDurir::Utility::CommonFunction::ShowItemTip(id, anchor, kTipOffset); break;
        case kEquipment:
            RoDurir::Utility::CommonFunction::ShowEquipTip(id, anchor, kTipOffset);
            break;
        case kSkin: RoDurir::Utility::CommonFunction::ShowSkinTip(id, anchor, kTipOffset); break;
        default: break;
    }
}

/// A toast over `place`, the window's own place for them.
void TipFor(int text, const Ref<SceneObject>& place) {
    FloatTipsManager::Instance().ShowImmediately(CommonText(text), "", kTipSeconds, place);
}

/// The level's price in the currency that levels are bought with: the third number of its cost.
int LevelPrice(int level) {
    // Rows are keyed by season and level together: level 12 of season 3 is row 30012. A missing
    // row, or a cost of fewer than three numbers, counts as a price of 0.
    const auto row = Levels().GetItemByID(
        BattleOrder_Module::GetModule().GetModuleData().curSeason * 10000 + level);
    if (!row) return 0;
    const std::vector<int> cost = reward_cells::Numbers(row->sUpgradeCosts);
    return cost.size() >= 3 ? cost[2] : 0;
}

/// Adds `rewards` into `merged` by item id, in the order in which the ids first come.
void MergeInto(OrderedMap<int, std::pair<int, int>>& merged,
               const std::vector<TItemInfo>& rewards) {
    for (const TItemInfo& item : rewards) {
        if (auto* entry = merged.Find(item.iItemId)) {
            entry->second += item.iItemCount;
        } else {
            merged.Add(item.iItemId, {item.iItemType, item.iItemCount});
        }
    }
}

// Builds an entry from name, count, icon, backing and description, taken from the table that fits
// the type. An unknown type or a missing row gives an entry with nothing in it. The backing's
// picture name is put together from the row, so an iQuality of 4 asks for BG004. A skin is written
// as 1 whatever the count.
HarvestItem HarvestEntry(int id, int type, int count) {
    HarvestItem entry;
    auto& tables = CDTMgr::Instance();
    switch (type) {
        case kItem:
        case kItemToo:
            if (const auto item = tables.DT_Item.GetItemByID(id)) {
                entry = {item->sName, std::to_string(count), CGameSpriteMgr::GetItemUI(item->sIcon),
                         CGameSpriteMgr::GetItemUI("goodsbase0" + item->sIconback), item->sDec};
            }
            break;
        case kSkin:
            if (const auto skin = tables.DT_Character_Skin.GetItemByID(id)) {
                entry = {skin->sName, "1", CGameSpriteMgr::GetHeroIcon(skin->sIcon),
                         CGameSpriteMgr::GetItemUI("goodsbase05"), skin->sSkinIntro};
            }
            break;
        case kEquipment:
            if (const auto equip = tables.DT_Equip.GetItemByID(id)) {
                entry = {equip->sName, std::to_string(count),
                         CGameSpriteMgr::GetEquip(std::to_string(equip->iEquipIcon)),
                         CGameSpriteMgr::GetEquip("BG00" + std::to_string(equip->iQuality)),
                         equip->sDesc};
            }
            break;
        default: break;
    }
    return entry;
}

}  // namespace

// --- A reward's cell ---

BattleOrderAward::BattleOrderAward(const Ref<SceneObject>& prefab) : go(prefab->Instantiate()) {
    go->SetActive(true);
    baseIcon = PartOf<Image>(go, "Panel");
    itemIcon = PartOf<Image>(go, "Panel/Icon");
    txtCount = PartOf<Text>(go, "Count/Text");
    lockedState = go->Find("State/Locked");
    canReceiveState = go->Find("State/CanGet");
    receivedState = go->Find("State/Got");
    canGetEff = PartOf<UiRect>(go, "Panel/CanGetEff");
    sizeY = UiRect::Of(go)->Height();
    // The handler holds this cell by its bare address, so the cell must not be copied or moved.
    // Rows and the pool therefore pass it around by shared_ptr, which leaves the cell itself where
    // it is.
    if (const auto button = go->GetComponent<CButtonQel>())
        button->onClick = {go.Get(), [this] { OnClick(); }};
}

void BattleOrderAward::UpdateUI() {
    // Written each time, as the cells are kept between openings and outlive a change of language.
    SetText(PartOf<Text>(go, "State/Got/Text"), CommonText(kClaimedText));
    SetText(PartOf<Text>(go, "State/CanGet/Text"), CommonText(kClaimableText));
    // One of the three state nodes is on at a time. awardState therefore has to be set before
    // UpdateUI is called, as AddAward does.
    SetActive(lockedState, awardState == BattleOrderAwardState::Locked);
    SetActive(canReceiveState, awardState == BattleOrderAwardState::CanReceive);
    SetActive(receivedState, awardState == BattleOrderAwardState::Received);
}

void BattleOrderAward::OnClick() {
    switch (awardState) {
        case BattleOrderAwardState::Received:
            FloatTipsManager::Instance().Show(CommonText(kAlreadyClaimedText));
            break;
        case BattleOrderAwardState::CanReceive:
            // The number behind awardType goes out as the claim's flag, which the module reads as
            // 0 for the free rewards and 1 for the privileged ones. The enum's values must stay in
            // step with that.
            BattleOrder_Module::SendGetMedalAwardReq(level, static_cast<int>(awardType), false);
            break;
        case BattleOrderAwardState::Locked:
            // A reused cell may still carry the callback of an earlier reward. That does no harm,
            // as it runs in the Locked state alone, and AddAward sets a new one whenever it
            // chooses that state.
            if (clickLockedCB) clickLockedCB();
            break;
    }
}

void BattleOrderAward::SetCanGetAwardAnim() {
    if (awardState != BattleOrderAwardState::CanReceive || !canGetEff) return;
    canGetEff->Node()->SetActive(true);
    // The glow's own height is never given, so it starts from the middle of the cell's top half.
    const float y = sizeY / 2;
    canGetEff->SetAnchoredPosition({canGetEff->AnchoredPosition().x, y});
    // The completion step keeps the glow itself and not this cell, so it does not depend on the
    // cell still being there. For a cell 100 high the glow runs from 50 down to -50 and is then
    // switched off.
    const Ref<UiRect> glow = canGetEff;
    tween::AnchoredMoveY(glow, -y, kGlowSeconds).OnComplete({glow.Get(), [glow] {
                                                                 glow->Node()->SetActive(false);
                                                             }});
}

// --- A level's row ---

Ref<SceneObject>& BO_ItemOne_Panel::awardPool() {
    // The local struct gives this slot a type of its own. PerBoot is asked by type, so the pool
    // and the template, both plain Ref<SceneObject>, would otherwise ask for the same one.
    struct Pool {
        Ref<SceneObject> value;
    };
    return PerBoot<Pool>().value;
}

Ref<SceneObject>& BO_ItemOne_Panel::awardGO() {
    struct Template {
        Ref<SceneObject> value;
    };
    return PerBoot<Template>().value;
}

namespace {

std::deque<std::shared_ptr<BattleOrderAward>>& PoolQueue() {
    struct Queue {
        std::deque<std::shared_ptr<BattleOrderAward>> value;
    };
    return PerBoot<Queue>().value;
}

}  // namespace

// Hands out the cell that has been parked longest, or builds one from the template when none is
// left, so awardGO has to be set first. A parked cell comes back with the looks, state and
// callback of its last reward, which AddAward has to overwrite.
std::shared_ptr<BattleOrderAward> BO_ItemOne_Panel::SpawnItem() {
    auto& queue = PoolQueue();
    while (!queue.empty()) {
        std::shared_ptr<BattleOrderAward> cell = queue.front();
        queue.pop_front();
        // A cell of a view that has gone since it was parked is no use.
        if (cell->go) return cell;
    }
    return std::make_shared<BattleOrderAward>(awardGO());
}

// The caller must also drop the cell from its own list, as Init does right after; otherwise
// SpawnItem could hand it to another row while this one still uses it. Without a pool node nothing
// is parked.
void BO_ItemOne_Panel::DespawnItem(const std::shared_ptr<BattleOrderAward>& cell) {
    if (!awardPool()) return;
    PoolQueue().push_back(cell);
    cell->go->SetParent(awardPool());
}

void BO_ItemOne_Panel::Describe(Fields& fields) {
    fields("transExtraAwards", transExtraAwards)("transFreeAwards", transFreeAwards);
    fields("transSingleLvls", transSingleLvls)("transTensLvls", transTensLvls);
}

// Adding and removing both build their delegate here. The window finds a row's handler by
// comparing delegates, so the two have to be made from the same object and method.
Delegate<> BO_ItemOne_Panel::GlowHandler() {
    return {this, &BO_ItemOne_Panel::SetCanGetAnimation};
}

// A row that is switched off takes its handler back, so the window's repeating glow stops calling
// it.
void BO_ItemOne_Panel::OnDisabled() {
    CUIFrame::SendNotification(Pass::RemoveEffActivator, GlowHandler());
}

void BO_ItemOne_Panel::SetCanGetAnimation() {
    for (const auto& cell : awardList) cell->SetCanGetAwardAnim();
}

// Fills the row for a level and can be run again at any time: the list calls it when a row is
// given another level, and RefillRows calls it with the same one after a claim or an upgrade. The
// old cells are parked first, so the new rewards can take them up again at once.
void BO_ItemOne_Panel::Init(int level) {
    for (const auto& cell : awardList) DespawnItem(cell);
    awardList.clear();
    Level = level;
    const TMedalGetInfo* record = RecordOf(level);
    const bool freeClaimed = record && record->bFreeFlag;
    const bool extraClaimed = record && record->bMedalFlag;
    // Cleared before the cells are made, because AddAward can only raise it. One claimable cell is
    // enough to make the row glow.
    bStateIsCanGet = false;
    const auto place = [&](const std::vector<TItemInfo>& awards, bool free, bool claimed,
                           const Ref<SceneObject>& parent) {
        for (const TItemInfo& award : awards) {
            auto cell = AddAward(level, award, free, claimed);
            GameCommonFuns::SetParentNormal(cell->go, parent);
            awardList.push_back(std::move(cell));
        }
    };
    place(AwardsOf(Levels().medalFreeAwards, level), true, freeClaimed, transFreeAwards);
    place(AwardsOf(Levels().medalExtraAwards, level), false, extraClaimed, transExtraAwards);
    // Sent on every fill, as a row that glowed for its last level may have nothing to claim at the
    // new one, and the reverse.
    CUIFrame::SendNotification(bStateIsCanGet ? Pass::AddEffActivator : Pass::RemoveEffActivator,
                               GlowHandler());
    InitLevelIcon(level);
}

std::shared_ptr<BattleOrderAward> BO_ItemOne_Panel::AddAward(int level, const TItemInfo& award,
                                                             bool free, bool claimed) {
    std::shared_ptr<BattleOrderAward> cell = SpawnItem();
    // A reused cell may have shown a skin, whose icon is enlarged to 1.4; other kinds need the
    // plain scale back.
    if (cell->itemIcon) cell->itemIcon->Node()->SetLocalScale({1, 1, 1});
    auto& tables = CDTMgr::Instance();
    const int id = award.iItemId;
    // Items show their number, while equipment and skins hide the count node. It is switched in
    // both directions because the cell may have held another kind before.
    const auto showCount = [&](bool shown) {
        if (!cell->txtCount) return;
        cell->txtCount->Node()->SetActive(shown);
        if (shown) cell->txtCount->SetText(std::to_string(award.iItemCount));
    };
    switch (award.iItemType) {
        case kItem:
        case kItemToo:
            if (const auto item = tables.DT_Item.GetItemByID(id)) {
                cell->itemIcon->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
                cell->baseIcon->SetSprite(
                    CGameSpriteMgr::GetItemUI("goodsbase0" + item->sIconback));
                showCount(true);
            }
            break;
        case kEquipment:
            if (const auto equip = tables.DT_Equip.GetItemByID(id)) {
                cell->itemIcon->SetSprite(
                    CGameSpriteMgr::GetEquip(std::to_string(equip->iEquipIcon)));
                cell->baseIcon->SetSprite(
                    CGameSpriteMgr::GetEquip("BG00" + std::to_string(equip->iQuality)));
                showCount(false);
            }
            break;
        case kSkin:
            if (const auto skin = tables.DT_Character_Skin.GetItemByID(id)) {
                cell->baseIcon->SetSprite(CGameSpriteMgr::GetItemUI("goodsbase05"));
                cell->itemIcon->SetSprite(CGameSpriteMgr::GetHeroIconNew(skin->sIcon));
                cell->itemIcon->Node()->SetLocalScale(kSkinIconScale);
                showCount(false);
            }
            break;
        default: break;
    }
    cell->level = level;
    cell->awardType = free ? BattleOrderAwardType::Free : BattleOrderAwardType::Extra;
    const bool privileged = Privileged();
    const int kind = award.iItemType;
    const Ref<SceneObject> anchor = cell->go;
    // The window is looked up at the click and not here, since AddAward runs before Init has put
    // the cell under its row. The values are captured one by one, so the callback depends on
    // neither the award nor this row.
    const auto lockedTip = [kind, id, anchor](int text) {
        return Delegate<>{anchor.Get(), [kind, id, anchor, text] {
                              const auto window =
                                  anchor->GetComponentInParents<BattleOrder_Panel>();
                              TipFor(text, window ? window->ToastPlace() : nullptr);
                              ShowTip(kind, id, anchor);
                          }};
    };
    // The order of the tests decides the state and the words. For a player at level 5 without the
    // pass, level 7 is locked on both sides: its free reward names the level as missing, its extra
    // one the level and the pass. At level 4 the free reward can be claimed, while the extra one
    // is locked for want of the pass alone. A reward already claimed skips these tests.
    if (claimed) {
        cell->awardState = BattleOrderAwardState::Received;
    } else if (MedalLevel() < level) {
        cell->awardState = BattleOrderAwardState::Locked;
        cell->clickLockedCB = lockedTip(privileged || free ? kNeedsLevelText : kNeedsBothText);
    } else if (privileged || free) {
        cell->awardState = BattleOrderAwardState::CanReceive;
        bStateIsCanGet = true;
    } else {
        cell->awardState = BattleOrderAwardState::Locked;
        cell->clickLockedCB = lockedTip(kNeedsPassText);
    }
    cell->UpdateUI();
    return cell;
}

// Numbers are drawn as digit pictures with room for two, so a level outside 0 to 99 leaves the
// row's number as it was. Level 7 uses the single holder; level 37 puts 7 in Units and 3 in Tens.
void BO_ItemOne_Panel::InitLevelIcon(int level) {
    if (level < 0 || level > 99) return;
    const auto digit = [](const Ref<SceneObject>& holder, int value) {
        if (const auto image = holder ? holder->GetComponent<Image>() : Ref<Image>{})
            image->SetSprite(
                CGameSpriteMgr::GetBattleOrderIcon("zhanling_number__" + std::to_string(value)));
    };
    SetActive(transSingleLvls, level < 10);
    SetActive(transTensLvls, level >= 10);
    if (level < 10) {
        digit(transSingleLvls, level);
    } else {
        digit(transTensLvls->Find("Units"), level % 10);
        digit(transTensLvls->Find("Tens"), level / 10);
    }
}

void ScrollBattleOrder_Control::OnCreated() {
    SetScale(1, 1);
    bUpdateInfinity = false;
    Scroll_Control::OnCreated();
}

// --- Buying levels ---

void BO_BuyLvl_Panel::Describe(Fields& fields) {
    fields("lvlSlider", lvlSlider)("txtSliderValue", txtSliderValue)("btnClose", btnClose);
    fields("btnBuy", btnBuy)("btnDisabled", btnDisabled)("copyItem", copyItem);
    fields("itemPool", itemPool)("content", content)("buyIcon", buyIcon)("buyPrice", buyPrice);
    fields("txtTip", txtTip);
}

// Subscribes to the slider with +=, so it is meant to run once for a panel, as OnInitialize does.
// The plus and minus buttons do no more than move the slider; the rewards, price and texts follow
// from OnSliderValueChange. The buy button reads upgradeLvl at the click and so sends the level
// chosen last.
void BO_BuyLvl_Panel::Init() {
    btnClose->onClick = {this, [this] { Node()->SetActive(false); }};
    lvlSlider->onValueChanged += {this, &BO_BuyLvl_Panel::OnSliderValueChange};
    SetClicks(lvlSlider->Node(), {"BtnAdd"},
              {this, [this] { lvlSlider->SetValue(lvlSlider->Value() + 1); }});
    SetClicks(lvlSlider->Node(), {"BtnReduce"},
              {this, [this] { lvlSlider->SetValue(lvlSlider->Value() - 1); }});
    btnBuy->onClick = {this, [this] { BattleOrder_Module::SendUpgradeMedalLevelReq(upgradeLvl); }};
}

void BO_BuyLvl_Panel::SwitchLanguage() {
    SetText(PartOf<Text>(btnDisabled, "Text"), CommonText(kMaxLevelText));
    SetText(PartOf<Text>(Node(), "Panel/Title/Text"), CommonText(kBuyLevelsText));
    // The texts with figures are rewritten only while the panel is open and a level can still be
    // bought. At the top level UpdateUI has blanked them, and a closed panel gets them anew from
    // UpdateUI when it opens.
    if (!Node()->ActiveSelf() || MedalLevel() >= Levels().maxLevel) return;
    txtSliderValue->SetText(SliderText(upgradeLvl));
    txtTip->SetText(TipText(upgradeLvl));
}

// Puts the slider back to the range from 0 to 1, which OnSliderValueChange treats as fixed, until
// UpdateUI sets the range for the next opening. The check covers a panel whose fields are not
// bound yet.
void BO_BuyLvl_Panel::OnDisabled() {
    if (!lvlSlider) return;
    lvlSlider->SetValue(0);
    lvlSlider->SetRange(0, 1);
}

std::string BO_BuyLvl_Panel::SliderText(int target) const {
    return BuyText(target - MedalLevel(), target);
}

std::string BO_BuyLvl_Panel::BuyText(int levels, int target) const {
    return Format(CommonText(levels == 1 ? kBuyDownTipOne : kBuyDownTip), levels, target);
}

std::string BO_BuyLvl_Panel::TipText(int target) const {
    // Counts different item ids, not pieces: 300 of one item and 2 of another are two rewards.
    // lvlAwards must already match the target level.
    const int rewards = static_cast<int>(lvlAwards.size());
    return Format(CommonText(rewards == 1 ? kBuyUpTipOne : kBuyUpTip), target, rewards);
}

// Prepares the panel for the player's present level, in one of three forms. At the top level
// nothing can be bought, one level below it the slider is fixed on the last level, and further
// down it offers a range with a selection ten levels ahead. It has to run again after each
// upgrade, since the range, rewards and price all start from the present level.
void BO_BuyLvl_Panel::UpdateUI() {
    const int level = MedalLevel();
    const int top = Levels().maxLevel;
    const int levels = static_cast<int>(Levels().medalFreeAwards.size());
    const bool privileged = Privileged();
    // From here on lvlAwards holds the rewards of the levels from the player's next one up to
    // lastValue. It starts with the next level alone, and UpdateDicLvlAwards adds or takes off the
    // difference.
    lvlAwards.Clear();
    MergeInto(lvlAwards, LevelRewards(level + 1, privileged));
    if (const auto icon = CDTMgr::Instance().DT_Item.GetItemByID(Levels().upGradeIconID))
        buyIcon->SetSprite(CGameSpriteMgr::GetItemUI(icon->sIcon));
    if (level >= top) {
        txtSliderValue->SetText("");
        txtTip->SetText("");
        lvlSlider->Node()->SetActive(false);
        btnBuy->Node()->SetActive(false);
        btnDisabled->SetActive(true);
        ReturnItems();
        return;
    }
    lvlSlider->Node()->SetActive(true);
    btnBuy->Node()->SetActive(true);
    btnDisabled->SetActive(false);
    int selection = 0;
    if (level < top - 1) {
        // Set before the slider is touched, because a change of the slider can call the handler,
        // which counts from lastValue.
        lastValue = level + 1;
        // The maximum is raised first. Coming from the range 0 to 1, a minimum of 20 would
        // otherwise stand above the maximum for a moment.
        lvlSlider->SetMaxValue(static_cast<float>(levels));
        lvlSlider->SetMinValue(std::min(lvlSlider->MaxValue(), static_cast<float>(level)));
        // At level 20 of 50 the selection is 30; at level 45 it is capped at 50.
        selection = static_cast<int>(std::min(lvlSlider->MinValue() + 10, lvlSlider->MaxValue()));
        // If the slider already stands at the selection, setting it again is no change that the
        // handler could be counted on to report, so its work is done here.
        if (static_cast<int>(lvlSlider->Value()) == selection) {
            UpdateDicLvlAwards(level + 1, selection);
            lastValue = upgradeLvl = selection;
        }
        lvlSlider->SetValue(static_cast<float>(selection));
    } else {
        // One level is left to buy. Its rewards are already in lvlAwards from the start of this
        // method, so they are shown directly and the slider is only set for its looks.
        lvlSlider->SetRange(0, 1);
        lvlSlider->SetValue(1);
        upgradeLvl = top;
        AddAwardsToPanel(top);
        selection = top;
    }
    txtSliderValue->SetText(BuyText(level < top - 1 ? selection - level : 1, selection));
}

void BO_BuyLvl_Panel::OnSliderValueChange(float value) {
    // In the fixed form, or while the range is being set up, there is nothing to choose, so the
    // slider is held at 1 and the rewards stay untouched.
    if (static_cast<int>(lvlSlider->MinValue()) == 0 ||
        static_cast<int>(lvlSlider->MaxValue()) == 1) {
        if (value != 1) lvlSlider->SetValue(1);
        return;
    }
    const int v = static_cast<int>(value);
    if (v == 0) return;
    // The minimum is the level that the player already has, and buying no level makes no sense, so
    // the slider is pushed one further: with a range of 20 to 50, dragging to 20 ends at 21. That
    // new value comes back through this handler, which then does the work, hence the return.
    if (v == static_cast<int>(lvlSlider->MinValue())) {
        lvlSlider->SetValue(value + 1);
        return;
    }
    // The rewards are moved on from the old lastValue, so it may be overwritten only afterwards.
    UpdateDicLvlAwards(lastValue, v);
    lastValue = upgradeLvl = v;
    txtSliderValue->SetText(SliderText(static_cast<int>(lvlSlider->Value())));
}

// Changes lvlAwards by the levels between the two positions and then redraws the cells. Going from
// 30 down to 27 takes off the rewards of 30, 29 and 28; going from 27 up to 29 adds those of 28
// and 29. The result is right only if lvlAwards matched last beforehand.
void BO_BuyLvl_Panel::UpdateDicLvlAwards(int last, int cur) {
    if (last == cur) return;
    const bool privileged = Privileged();
    if (cur < last) {
        for (int level = last; level > cur; --level) {
            for (const TItemInfo& item : LevelRewards(level, privileged)) {
                auto* entry = lvlAwards.Find(item.iItemId);
                if (!entry) continue;
                entry->second -= item.iItemCount;
                // An entry that has come down to nothing is removed, as TipText counts the entries
                // and the panel shows a cell for each.
                if (entry->second < 1) lvlAwards.Remove(item.iItemId);
            }
        }
    } else {
        for (int level = last + 1; level <= cur; ++level)
            MergeInto(lvlAwards, LevelRewards(level, privileged));
    }
    AddAwardsToPanel(cur);
}

// Parks the shown cells for AddItem to use again, so dragging the slider does not build new ones
// at each step.
void BO_BuyLvl_Panel::ReturnItems() {
    for (const Ref<SceneObject>& item : _itemsList) {
        item->SetParent(itemPool);
        _itemsPool.push_back(item);
    }
    _itemsList.clear();
}

void BO_BuyLvl_Panel::AddItem(int id, int type, int count) {
    Ref<SceneObject> item;
    if (!_itemsPool.empty()) {
        item = _itemsPool.front();
        _itemsPool.pop_front();
    } else {
        item = copyItem->Instantiate(content);
    }
    GameCommonFuns::SetParentNormal(item, content);
    item->SetActive(true);
    _itemsList.push_back(item);
    const auto icon = PartOf<Image>(item, "Panel/Icon");
    const auto back = PartOf<Image>(item, "Panel");
    const auto countText = PartOf<Text>(item, "Panel/Count/Text");
    const auto button = PartOf<CButtonQel>(item, "Panel");
    auto& tables = CDTMgr::Instance();
    // A cell from the pool still shows its last reward, so pictures and count are cleared before
    // the type decides what comes in.
    icon->SetSprite(nullptr);
    back->SetSprite(nullptr);
    SetText(countText, "");
    // A kind that the preview does not picture leaves its cell a bare plate.
    const auto shown = [&] {
        // An image that got no sprite is made fully transparent, and one that has a sprite gets
        // its opacity back, which a reused cell may have lost.
        back->SetColor(back->GetSprite() ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0));
        icon->SetColor(icon->GetSprite() ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0));
    };
    if (type == kItem || type == kItemToo) {
        if (const auto row = tables.DT_Item.GetItemByID(id)) {
            icon->SetSprite(CGameSpriteMgr::GetItemUI(row->sIcon));
            back->SetSprite(CGameSpriteMgr::GetItemUI("goodsbase0" + row->sIconback));
        }
        SetText(countText, std::to_string(count));
        if (button) button->onClick = {item.Get(), [id, item] { ShowTip(kItem, id, item); }};
    } else if (type == kEquipment) {
        // Gear that the levels give is pictured as the rows picture it, where a bare plate stood
        // among the rewards that the preview counts.
        if (const auto equip = tables.DT_Equip.GetItemByID(id)) {
            icon->SetSprite(CGameSpriteMgr::GetEquip(std::to_string(equip->iEquipIcon)));
            back->SetSprite(CGameSpriteMgr::GetEquip("BG00" + std::to_string(equip->iQuality)));
        }
        SetText(countText, std::to_string(count));
        if (button) button->onClick = {item.Get(), [id, item] { ShowTip(kEquipment, id, item); }};
    } else if (type == kSkin) {
        if (const auto skin = tables.DT_Character_Skin.GetItemByID(id))
            icon->SetSprite(CGameSpriteMgr::GetHeroIconNew(skin->sIcon));
        back->SetSprite(CGameSpriteMgr::GetItemUI("goodsbase05"));
        SetText(countText, std::to_string(count));
        if (button) button->onClick = {item.Get(), [id, item] { ShowTip(kSkin, id, item); }};
    }
    shown();
}

// Redraws the cells from lvlAwards and sums the price of the levels to be bought. A player at
// level 20 who chooses 23 pays for 21, 22 and 23, which at 50 each makes 150. lvlAwards has to be
// brought up to cur before the call.
void BO_BuyLvl_Panel::AddAwardsToPanel(int cur) {
    ReturnItems();
    for (const auto& [id, entry] : lvlAwards) AddItem(id, entry.first, entry.second);
    nPrice = 0;
    for (int level = MedalLevel() + 1; level <= cur; ++level) nPrice += LevelPrice(level);
    buyPrice->SetText(Times(nPrice));
    txtTip->SetText(TipText(cur));
}

// --- The window ---

void BattleOrder_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("scrollInt", scrollInt)("buyLvlPanel", buyLvlPanel);
}

void BattleOrder_Panel::OnInitialize() {
    Player_Module& player = Player_Module::GetModule();
    // The rows and panels read the stored level, so it is brought in line with the experience
    // before anything is drawn. It is 0 while the season is not known.
    player.nMedalLvl(BattleOrder_Module::SetMedalLvl(player.nMedalExp()));

    // The paths must match the names of the scene's nodes letter for letter, unusual spellings
    // such as NewSeaonPanel included.
    Window = Child("Window");
    expSlider = Child("Window/TopPanel/Level/Slider");
    expBar = expSlider->Require<Slider>("");
    txtExp = Widget<Text>("Window/TopPanel/Level/Slider/TxtExp");
    txtLvl = Widget<Text>("Window/TopPanel/Level/Lvl/Text");
    txtTime = Widget<Text>("Window/TopPanel/Time/Time");
    imgSlogan = Child("Window/TopPanel/BG/imgSlogan");
    txtSloganObj = Child("Window/TopPanel/BG/txtSlogan");
    txtSlogan = txtSloganObj->Require<Text>("");
    MidPanel = Child("Window/MidPanel");
    DownPanel = Child("Window/DownPanel");
    AwardTip = Child("Window/DownPanel/AwardTip");
    txtAwardTip = Widget<Text>("Window/DownPanel/AwardTip/Text");
    awardTipIcon = Widget<Image>("Window/DownPanel/AwardTip/Award/Icon");
    BtnGetAll = Child("Window/DownPanel/BtnGetAll");
    BtnDisabled = Child("Window/DownPanel/BtnDisabled");
    BtnBuy = Child("Window/DownPanel/BtnBuy");
    RulePanel = Child("Window/RulePanel");
    BuyMedalPanel = Child("Window/BuyMedalPanel");
    MedalBtnBuy = Child("Window/BuyMedalPanel/Panel/Main/BtnBuy");
    MedalBtnDisabled = Child("Window/BuyMedalPanel/Panel/Main/BtnDisabled");
    txtMedalTime = Widget<Text>("Window/BuyMedalPanel/Panel/Main/Content/Time/Text");
    NewSeaonPanel = Child("Window/NewSeaonPanel");
    NewSeasonInner = Child("Window/NewSeaonPanel/Panel");
    closeTip = Widget<Text>("Window/NewSeaonPanel/Panel/CloseTip");
    Mask = Child("Window/NewSeaonPanel/Mask");
    Pool = Child("Pool");
    CopyAward = Child("CopyItem/Award");
    CopyAwardOne = Child("CopyItem/AwardOne");
    // The height of one row of the list, from which OnScollValueChange works out how far down a
    // level lies.
    awardItemSizeY = UiRect::Of(CopyAward)->Height();

    btnClose = Widget<CButtonQel>("Window/TopPanel/titleRect/Close/Button_Close");
    btnBuyLvl = Widget<CButtonQel>("Window/TopPanel/Level/btnBuyLvl");
    btnBuyMedal = Widget<CButtonQel>("Window/TopPanel/btnBuyMedal");
    btnRule = Widget<CButtonQel>("Window/TopPanel/btnRule");
    btnRuleClose = Widget<CButtonQel>("Window/RulePanel/Panel/BtnClose");
    btnMedalClose = Widget<CButtonQel>("Window/BuyMedalPanel/Panel/Title/BtnClose");
    btnAwardTip = Widget<CButtonQel>("Window/DownPanel/AwardTip/Btn");
    btnNewSeason = NewSeasonInner->Require<CButtonQel>("");
    btnGetAll = BtnGetAll->Require<CButtonQel>("");
    btnBuy = BtnBuy->Require<CButtonQel>("");
    btnMedalBuy = MedalBtnBuy->Require<CButtonQel>("");

    // The rows' viewport follows the room between the middle and the bottom panels.
    scrollRect = UiRect::Of(scrollInt->Node());
    // The layout has to be settled first, as the next line reads positions that it sets.
    layout::RebuildNow(*Node());
    const float room = MidPanel->LocalPosition().y - DownPanel->LocalPosition().y + kViewportSlack;
    // The viewport grows in proportion to the room: a room equal to baseDistance gives
    // baseViewportHeight, and one a tenth larger gives a viewport a tenth higher.
    scrollRect->SetSize({scrollRect->Width(), room / baseDistance * baseViewportHeight});

    downIndex = -1;
    btnClose->onClick = {this, [] { App_Panel::CloseWindow(WindowID_BattleOrder); }};
    btnBuyMedal->onClick = {this, &BattleOrder_Panel::OnPrivilegeInfo};
    btnRule->onClick = {this, [this] { RulePanel->SetActive(true); }};
    btnRuleClose->onClick = {this, [this] { RulePanel->SetActive(false); }};
    btnMedalClose->onClick = {this, [this] { BuyMedalPanel->SetActive(false); }};
    btnAwardTip->onClick = {this, [this] {
                                if (specialIds.empty()) return;
                                // Goes to the special level that the tip names. With three special
                                // levels a downIndex of 0 leads to the second; a downIndex of 2
                                // would lead past the end and is held at the third.
                                const int at = std::min<int>(
                                    downIndex + 1, static_cast<int>(specialIds.size()) - 1);
                                scrollInt->GotoInt(specialIds[at], true);
                            }};
    btnNewSeason->onClick = {this, [this] { NewSeaonPanel->SetActive(false); }};
    // With getAll set the module gathers the rewards from the claim records, so the level and the
    // flag are sent as 0 and choose nothing there.
    btnGetAll->onClick = {this, [] { BattleOrder_Module::SendGetMedalAwardReq(0, 0, true); }};
    btnBuy->onClick = {this, [] { BuyVIPCard(); }};
    btnMedalBuy->onClick = {this, [] { BuyVIPCard(); }};

    scrollInt->copyItem = CopyAward;
    scrollInt->mScrollChild = scrollInt->Node()->Require("Viewport/Content/child");
    scrollInt->ValueChanged = {this, &BattleOrder_Panel::OnScollValueChange};
    scrollInt->OnUpdateOne = {this, &BattleOrder_Panel::UpdateOne};
    scrollInt->OnUpdateSize = {this, [](int, const Ref<BO_ItemOne_Panel>&) {}};
    scrollInt->OnScrollEnd = {this, [](int, const Ref<BO_ItemOne_Panel>&) {}};
    // The pool and the template are shared by the rows and not owned by one of them, so they are
    // pointed at this window's nodes before the list makes its first row. Parked cells of an
    // earlier window, whose nodes are gone, are dropped in SpawnItem.
    BO_ItemOne_Panel::awardPool() = Pool;
    BO_ItemOne_Panel::awardGO() = CopyAwardOne;
    buyLvlPanel->Init();

    imgSlogan->SetActive(RoDurir::Build::IsChinaVer());
    txtSloganObj->SetActive(!RoDurir::Build::IsChinaVer());
    txtSlogan->SetText(CommonText(kSloganText));
}

// Nothing is filled in here; that happens when the reply comes back as UpdateUI. The glow starts
// at once and finds no handlers until rows with something to claim have registered.
void BattleOrder_Panel::OnOpen() {
    BattleOrder_Module::SendGetMedalPanelReq();
    glowRepeat.Kill();
    glowRepeat =
        tween::Sequence()
            .Interval(kGlowFirst)
            .Call({this, &BattleOrder_Panel::RaiseEffActivators})
            .Append(tween::Every(kGlowEvery, {this, &BattleOrder_Panel::RaiseEffActivators}));
}

void BattleOrder_Panel::OnClose() {
    glowRepeat.Kill();
    // newSeasonSequence holds something only while the notice is running, since its last step
    // empties it. A notice that ran to its end is therefore not taken back here.
    if (newSeasonSequence) StopNewSeasonAnimation();
    scrollInt->Dispose();
}

void BattleOrder_Panel::RaiseEffActivators() {
    // The loop runs over a copy, because a handler that led to a row registering or leaving would
    // change effActivators in the middle of it.
    const std::vector<Delegate<>> handlers = effActivators;
    for (const Delegate<>& handler : handlers) {
        if (handler) handler();
    }
}

void BattleOrder_Panel::OnControlNotify(const Notification& notification) {
    const std::string& name = notification.Name;
    if (name == Pass::UpdateUI) {
        // The list of levels comes first, as UpdateUI takes the number of rows and the next
        // special level from it.
        InitScrollView();
        UpdateUI();
    } else if (name == Pass::UpdateAwardAfterDraw) {
        if (const auto* rsp = notification.Body.If<TGetMedalAwardRsp>())
            UpdateAwardAfterDraw(rsp->reptGetInfo);
    } else if (name == Pass::UpdateAfterUpgrade) {
        UpdateAfterUpgrade();
    } else if (name == Pass::UpdateAfterBuyVIP) {
        // The purchase itself changes nothing here. The panel is asked for again, and its reply
        // redraws the window through UpdateUI.
        BattleOrder_Module::SendGetMedalPanelReq();
    } else if (name == Pass::AddEffActivator || name == Pass::RemoveEffActivator) {
        if (const auto* handler = notification.Body.If<Delegate<>>()) {
            // Erasing before adding keeps one entry for each row, however often the row is filled
            // and registers itself; otherwise its cells would be set glowing several times in one
            // round.
            std::erase(effActivators, *handler);
            if (name == Pass::AddEffActivator) effActivators.push_back(*handler);
        }
    }
}

// Row index 0 stands for level 1, and so on. specialIds comes out in rising order, on which
// OnScollValueChange relies when it looks for the last special level passed.
void BattleOrder_Panel::InitScrollView() {
    itemIds.clear();
    specialIds.clear();
    const int season = BattleOrder_Module::GetModule().GetModuleData().curSeason;
    const int levels = static_cast<int>(Levels().medalFreeAwards.size());
    for (int level = 1; level <= levels; ++level) {
        itemIds.push_back(level);
        const auto row = Levels().GetItemByID(season * 10000 + level);
        if (row && row->iStageFlag == kSpecialLevel) specialIds.push_back(level);
    }
}

void BattleOrder_Panel::OnFrame() {
    // A reward's tip, which the player asked for, stands over everything; the guide's bubble
    // gives way to it while it stands and comes back once it goes.
    const Ref<FuncGuideTip_Item> bubble =
        FuncGuideTipItemManager::Instance().ItemOf(kPassGuideStep);
    if (!bubble) return;
    const bool shown = !ItemTips_Panel::IsShown();
    if (bubble->Node()->ActiveSelf() != shown) bubble->Node()->SetActive(shown);
}

// Called by the list for a row that needs its content. An index outside itemIds is ignored and the
// row keeps what it shows.
void BattleOrder_Panel::UpdateOne(int index, const Ref<BO_ItemOne_Panel>& row) {
    if (!row || index < 0 || index >= static_cast<int>(itemIds.size())) return;
    row->Init(itemIds[index]);
}

// Redraws the window after a panel reply and then places the list: either the new season's notice
// runs it through, or it jumps to the first level with something to claim.
void BattleOrder_Panel::UpdateUI() {
    if (!itemIds.empty()) scrollInt->Init(static_cast<int>(itemIds.size()));
    InitSeasonTime();
    UpdateTopPanel();
    UpdateMidPanel();
    UpdateDownPanel();
    if (FuncGuideTip_Module::GetModule().GetGuidedStateByStep(kPassGuideStep) ==
        FuncGuideTip_Module::NoGuide)
        FuncGuideTipItemManager::Instance().ShowFuncGuideTipUI(kPassGuideStep, btnBuyMedal->Node());
    auto& data = BattleOrder_Module::GetModule().GetModuleData();
    if (data.bIsNewSeaon) {
        // Lowered before the notice starts, so another panel reply does not start it a second
        // time. StopNewSeasonAnimation raises it again if the window closes too early.
        data.bIsNewSeaon = false;
        PlayerNewSeasonAnimation();
        return;
    }
    // Levels count from 1 and rows from 0, so level 5 is row 4.
    scrollInt->GotoInt(GetFirstAndLastAwardLvl().first - 1, false);
}

// Finds the lowest and highest reached levels that still hold something for the player; without
// the pass the free rewards alone count. At level 8, with 1 to 4 and 6 fully claimed, the result
// is 5 and 8. If nothing is open, or there are no records at all, it is the player's level and 1,
// so the list opens at the player's level.
std::pair<int, int> BattleOrder_Panel::GetFirstAndLastAwardLvl() {
    const int level = MedalLevel();
    int first = level;
    int last = 1;
    const auto& records = BattleOrder_Module::GetModule().GetModuleData().medalGetInfos;
    if (records.empty()) return {first, last};
    const bool privileged = Privileged();
    for (int i = 1; i <= level; ++i) {
        const TMedalGetInfo* record = RecordOf(i);
        const bool claimable = privileged ? !(record && record->bFreeFlag && record->bMedalFlag)
                                          : !(record && record->bFreeFlag);
        if (!claimable) continue;
        first = std::min(first, i);
        last = std::max(last, i);
    }
    return {first, last};
}

void BattleOrder_Panel::InitSeasonTime() {
    const int64_t seasonEnd = BattleOrder_Module::GetModule().GetModuleData().seasonEndTime;
    if (seasonEnd < 1) {
        txtTime->SetText("");
        return;
    }
    seasonCountdown.Start(BattleOrder_Module::GetModule().SeasonSecondsLeft());
    // Each panel reply restarts the countdown, but the timer that drives it is made once. A second
    // one would make the seconds run twice as fast.
    if (seasonTimer) return;
    timerObj = Node()->Find("TimerObj");
    if (!timerObj) {
        timerObj = SceneObject::Create("TimerObj");
        timerObj->SetParent(Node());
    }
    seasonTimer =
        RoDurir::Timer::StartTimer(timerObj, {this, &BattleOrder_Panel::UpdateRemainTime}, 1, true);
}

// Runs once a second. The text is written before Tick takes a second off, so a countdown started
// at 10 shows 10 first.
void BattleOrder_Panel::UpdateRemainTime() {
    if (seasonCountdown.Remain() < 1) {
        txtTime->SetText("");
        BattleOrder_Module& module = BattleOrder_Module::GetModule();
        // The timer goes on after the end, so without this flag a request would go out each
        // second. The flag lives in the module, which keeps a reopened window from asking again,
        // and it is cleared when a reply brings another season.
        if (!module.bCrossSeasonReq) {
            module.bCrossSeasonReq = true;
            BattleOrder_Module::SendGetMedalPanelReq();
        }
        return;
    }
    const std::string text = CountdownText(seasonCountdown.Remain());
    txtTime->SetText(text);
    txtMedalTime->SetText(Format(CommonText(kEndsInText), text));
    seasonCountdown.Tick();
}

void BattleOrder_Panel::UpdateTopPanel() {
    // The level button keeps the action of the level that the panel last showed.
    if (MedalLevel() < Levels().maxLevel) {
        btnBuyLvl->onClick = {this, &BattleOrder_Panel::OnBuyLevel};
    } else {
        btnBuyLvl->onClick = {this, [this] { TipFor(kAtMaxText, AwardTip); }};
    }
    txtLvl->SetText(std::to_string(MedalLevel()));
}

void BattleOrder_Panel::OnBuyLevel() {
    // Filled before it is shown, so it does not appear with the figures of its last opening.
    buyLvlPanel->UpdateUI();
    buyLvlPanel->Node()->SetActive(true);
}

void BattleOrder_Panel::OnPrivilegeInfo() {
    BuyMedalPanel->SetActive(true);
    const auto guides = FuncGuideTip_Module::GetModule().GetGuideListByType(kPassGuideType);
    if (!guides.empty() && guides.front().guideState == FuncGuideTip_Module::NoGuide)
        FuncGuideTipItemManager::Instance().ShowNextGuideStep(kPassGuideStep, kPassGuideType);
}

// Shows the progress within the present level, found by the same steps as in SetMedalLvl. With
// steps at 100 and 250 and an experience of 180, the text reads 80/150 and the bar stands at 180
// between 100 and 250. On the last row the text says that the highest level is reached. Experience
// below the first row, or a season without rows, leaves the figures at 0/0.
void BattleOrder_Panel::UpdateMidPanel() {
    const int exp = Player_Module::GetModule().nMedalExp();
    const auto rows = SeasonRows();
    int start = 0, end = 0, top = 0;
    bool atLast = false;
    for (size_t k = 0; k < rows.size(); ++k) {
        const bool last = k + 1 == rows.size();
        if (!last && rows[k]->iExp <= exp && exp < rows[k + 1]->iExp) {
            start = rows[k]->iExp;
            end = top = rows[k + 1]->iExp;
            atLast = false;
        } else if (last && exp >= rows[k]->iExp) {
            start = 1;
            end = 0;
            top = rows[k]->iExp;
            atLast = true;
        }
    }
    const int shown = std::min(exp, top);
    txtExp->SetText(atLast ? CommonText(kMaxLevelText)
                           : CommonText(kExpText) + std::to_string(shown - start) + "/" +
                                 std::to_string(top - start));
    expBar->SetRange(static_cast<float>(start), static_cast<float>(end));
    expBar->SetValue(static_cast<float>(shown));
}

void BattleOrder_Panel::UpdateDownPanel() {
    // downIndex is the place in specialIds of the last special level scrolled past, or -1 for
    // none, so the one after it is the next ahead. With special levels 10, 20 and 30 and a
    // downIndex of 0, the tip shows level 20; with 2 there is none left and the tip is hidden.
    const int next = downIndex + 1;
    if (next >= static_cast<int>(specialIds.size())) {
        AwardTip->SetActive(false);
    } else {
        AwardTip->SetActive(true);
        WriteNextAward(specialIds[next]);
        showAwardTip = true;
    }
    UpdateDownButtons();
}

// The tip shows the first of the level's extra rewards and leaves out the others. With no extra
// reward, an unknown type or a missing row, the tip keeps what it showed before.
void BattleOrder_Panel::WriteNextAward(int special) {
    const auto& extra = AwardsOf(Levels().medalExtraAwards, special);
    if (extra.empty()) return;
    const TItemInfo& award = extra.front();
    const std::string head = Format(CommonText(kNextAwardText), special);
    auto& tables = CDTMgr::Instance();
    if (award.iItemType == kItem || award.iItemType == kItemToo) {
        if (const auto item = tables.DT_Item.GetItemByID(award.iItemId)) {
            awardTipIcon->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
            txtAwardTip->SetText(head + Counted(item->sName, award.iItemCount));
        }
    } else if (award.iItemType == kEquipment) {
        // Gear is named as an item is, where the tip kept the words of another level.
        if (const auto equip = tables.DT_Equip.GetItemByID(award.iItemId)) {
            awardTipIcon->SetSprite(CGameSpriteMgr::GetEquip(std::to_string(equip->iEquipIcon)));
            txtAwardTip->SetText(head + Counted(equip->sName, award.iItemCount));
        }
    } else if (award.iItemType == kSkin) {
        if (const auto skin = tables.DT_Character_Skin.GetItemByID(award.iItemId)) {
            awardTipIcon->SetSprite(CGameSpriteMgr::GetHeroIconNew(skin->sIcon));
            txtAwardTip->SetText(head + skin->sName);
        }
    }
}

// Owners of the pass get the claim-all button, live or greyed; others get the offer to buy
// instead, in the window and in the pass's own panel alike. Prices are looked up only when the
// offer is shown.
void BattleOrder_Panel::UpdateDownButtons() {
    const bool privileged = Privileged();
    if (privileged) {
        const bool any = BattleOrder_Module::JudgeCanGetAll();
        BtnGetAll->SetActive(any);
        BtnDisabled->SetActive(!any);
        BtnBuy->SetActive(false);
        MedalBtnBuy->SetActive(false);
        MedalBtnDisabled->SetActive(true);
    } else {
        BtnBuy->SetActive(true);
        BtnGetAll->SetActive(false);
        BtnDisabled->SetActive(false);
        MedalBtnBuy->SetActive(true);
        MedalBtnDisabled->SetActive(false);
        UpdateBuyMedalBtn(BtnBuy);
        UpdateBuyMedalBtn(MedalBtnBuy);
    }
}

// Goes from the sale's id to its type, from there to the list of that type, and finds the sale in
// it. If one of these steps finds nothing, the button stays as it is, so it may keep an old price
// until the next call.
void BattleOrder_Panel::UpdateBuyMedalBtn(const Ref<SceneObject>& button) {
    const auto& shop = ShoppingProxy::GetModule().GetModuleData();
    const auto type = shop.SaleIdToSaleType().find(BattleOrder_Module::PrivilegedCardSaleID);
    if (type == shop.SaleIdToSaleType().end()) return;
    const auto* list = shop.SaleList(type->second);
    if (!list) return;
    const auto sale =
        std::ranges::find(*list, BattleOrder_Module::PrivilegedCardSaleID, &TSaleItem::iSaleId);
    if (sale == list->end()) return;
    SetActive(button->Find("Diamond"), sale->iPriceType == ShoppingProxy::kPriceGems);
    SetActive(button->Find("RMB"), sale->iPriceType == ShoppingProxy::kPriceMoney);
    if (sale->iPriceType == ShoppingProxy::kPriceGems) {
        SetText(PartOf<Text>(button, "Diamond/Price"), Times(sale->iSaleMoney));
        return;
    }
    std::string price =
        ShoppingProxy::GetPriceString(sale->iPriceType, static_cast<float>(sale->iSaleMoney));
    if (RoDurir::Build::govVersion()) {
        price = "￥" + Format(CommonText(kPriceText), price);
        // In this build the currency sign is part of the price text, so the separate icon is
        // switched off.
        SetActive(button->Find("RMB/Icon"), false);
    }
    SetText(PartOf<Text>(button, "RMB/Price"), price);
}

// Works out which special levels the list has passed and changes the tip to the next one.
void BattleOrder_Panel::OnScollValueChange(Vec2 position) {
    constexpr float kBottom = 0.01f;
    const float p = position.y;
    if (p < kBottom) {
        AwardTip->SetActive(false);
    } else if (showAwardTip) {
        AwardTip->SetActive(true);
    }
    const float contentHeight = scrollInt->content ? scrollInt->content->Height() : 0;
    const float viewportHeight = scrollRect->Height();
    // The position runs from 1 at the top to 0 at the bottom, and this turns it into the depth of
    // the viewport's lower edge in the content. With a content of 5000, a viewport of 1000 and a
    // position of 0.5, the edge lies at 3000.
    const float bottom = (1 - p) * (contentHeight - viewportHeight) + viewportHeight;
    int index = -1;
    for (int j = 0; j < static_cast<int>(specialIds.size()); ++j) {
        // A level counts as passed once the row after it is fully in view. With rows 100 high and
        // the edge at 3000, level 20 needs 2100 and is passed, while level 30 needs 3100 and is
        // not.
        if (awardItemSizeY * static_cast<float>(specialIds[j] + 1) < bottom) index = j;
    }
    // Scrolling reports many positions, and the panel below is redrawn only when another special
    // level is reached.
    if (index == downIndex) return;
    downIndex = index;
    UpdateDownPanel();
}

void BattleOrder_Panel::BuyVIPCard() {
    // The shop's real-money flow logs the purchase, starts the payment method afresh and picks
    // the way of paying by the channel, as the pass's own purchase does; on the desktop that is
    // the stand-in store's order, since the server grants a real-money sale for its own order only.
    ShoppingProxy::BuyByMoney(BattleOrder_Module::PrivilegedCardSaleID,
                              BattleOrder_Module::PrivilegedCardID, "特权卡");
}

// The module has merged these records into its own before it sends the notification, so the rows
// filled here already find the rewards claimed. An empty reply, for which the module shows a
// toast, changes nothing.
void BattleOrder_Panel::UpdateAwardAfterDraw(const std::vector<TMedalGetInfo>& records) {
    if (records.empty()) return;
    ShowHarvestWindow();
    RefillRows([&records](int level) {
        return std::ranges::find(records, level, &TMedalGetInfo::iLevel) != records.end();
    });
    UpdateDownPanel();
}

// Fills again the rows that exist at the moment; levels out of view get their content from
// UpdateOne when they are scrolled in. An empty function stands for all rows, otherwise it picks
// them by level.
void BattleOrder_Panel::RefillRows(const std::function<bool(int)>& which) {
    for (const auto& entry : scrollInt->GetSrollDatas()) {
        if (!entry.one) continue;
        const auto row = entry.one->GetComponent<BO_ItemOne_Panel>();
        if (row && (!which || which(row->Level))) row->Init(row->Level);
    }
}

// Shows the list that the module put together when the claim was sent. It cannot be worked out
// here, since the records now count those rewards as claimed.
void BattleOrder_Panel::ShowHarvestWindow() {
    const auto& data = BattleOrder_Module::GetModule().GetModuleData();
    std::vector<HarvestItem> entries;
    if (data.bGetAll) {
        for (const auto& [id, entry] : data.getAllAwards)
            entries.push_back(HarvestEntry(id, entry.first, entry.second));
    } else {
        for (const TItemInfo& item : data.curDrawAwards)
            entries.push_back(HarvestEntry(item.iItemId, item.iItemType, item.iItemCount));
    }
    if (entries.empty()) return;
    App_Panel::ShowHarvestWindowUI(CommonText(kHarvestTitle), CommonText(kHarvestButton),
                                   std::move(entries), {});
}

// The level is read from the profile, so it has to be up to date there before the notification
// arrives. The buying panel is set up again because its range starts from the player's level, and
// all rows are refilled as an upgrade can unlock several levels at once.
void BattleOrder_Panel::UpdateAfterUpgrade() {
    if (MedalLevel() < Levels().maxLevel) {
        TipFor(kLevelUpText, AwardTip);
    } else {
        TipFor(kAtMaxText, AwardTip);
        buyLvlPanel->Node()->SetActive(false);
    }
    buyLvlPanel->UpdateUI();
    UpdateTopPanel();
    UpdateMidPanel();
    UpdateDownPanel();
    RefillRows();
}

// Runs the list from its last row up to the first and then shows the season's notice. The run
// takes 6 seconds, the notice appears after a pause of 0.2, and a second later the closing hint
// fades in over 0.4, so the notice can be closed after about 7.6 seconds. Until then the mask is
// up and the button is off.
void BattleOrder_Panel::PlayerNewSeasonAnimation() {
    Mask->SetActive(true);
    btnNewSeason->SetEnable(false);
    closeTip->SetColor(Color(1, 1, 1, 0));
    NewSeaonPanel->SetActive(true);
    NewSeasonInner->SetActive(false);
    scrollInt->GotoInt(static_cast<int>(itemIds.size()) - 1, false);
    const Delegate<void(float)> follow = FollowList();
    // Removed before it is added, so that a notice started again does not leave the same update
    // registered twice.
    CGameUpdater::RemoveUpdateUI(follow);
    CGameUpdater::AddUpdateUI(follow);
    newSeasonSequence.Kill();
    newSeasonSequence = tween::Sequence()
                            .Append(tween::AnchoredMoveY(scrollInt->content, 0, kNewSeasonRun))
                            .Interval(kNewSeasonPause)
                            .Call({this,
                                   [this, follow] {
                                       NewSeasonInner->SetActive(true);
                                       // The list has come to rest, so it no longer needs to
                                       // follow the moving content in each frame.
                                       CGameUpdater::RemoveUpdateUI(follow);
                                   }})
                            .Interval(kNewSeasonWait)
                            .Append(tween::Fade(closeTip, 1, kCloseTipFade))
                            .Call({this, [this] {
                                       btnNewSeason->SetEnable(true);
                                       Mask->SetActive(false);
                                       // Marks the notice as finished, which OnClose checks before
                                       // it takes the notice back.
                                       newSeasonSequence = {};
                                   }});
}

// Built in one place so that the delegate handed over for removal has the same target and method
// as the one that was added.
Delegate<void(float)> BattleOrder_Panel::FollowList() const {
    return {scrollInt.Get(), &CarouselBase::FollowScroll};
}

void BattleOrder_Panel::StopNewSeasonAnimation() {
    // Closed while the list still ran: nothing of it goes on against the closed window, and the
    // next opening plays the season's notice again, as the player has not seen it.
    newSeasonSequence.Kill();
    newSeasonSequence = {};
    CGameUpdater::RemoveUpdateUI(FollowList());
    btnNewSeason->SetEnable(true);
    Mask->SetActive(false);
    NewSeaonPanel->SetActive(false);
    BattleOrder_Module::GetModule().GetModuleData().bIsNewSeaon = true;
}

void BattleOrder_Panel::SwitchLanguage() {
    const auto set = [this](std::string_view path, int text) {
        SetText(PartOf<Text>(Node(), path), CommonText(text));
    };
    set("Window/TopPanel/titleRect/Ribbon/Text", kPassTitle);
    set("Window/TopPanel/Time/Title", 1900003);
    set("Window/MidPanel/ScrollTitle/FreeAward", 1900011);
    set("Window/MidPanel/ScrollTitle/AddtionalAward", 1900012);
    set("Window/TopPanel/Level/btnBuyLvl/Text", kBuyLevelsText);
    set("Window/DownPanel/BtnGetAll/Text", 1900009);
    set("Window/DownPanel/BtnDisabled/Text", 1900009);
    set("Window/RulePanel/Panel/Title", 1900025);
    set("Window/RulePanel/Panel/Content/Text", 1900022);
    set("Window/BuyMedalPanel/Panel/Title/Title", 1900024);
    set("Window/BuyMedalPanel/Panel/Main/Content/Intro", 1900021);
    set("Window/BuyMedalPanel/Panel/Main/BtnDisabled/Text", 1600002);
    set("Window/NewSeaonPanel/Panel/Notice/Text", 1900026);
    set("Window/TopPanel/BG/txtSlogan", kSloganText);
    set("Window/NewSeaonPanel/Panel/CloseTip", 1700171);
    SetText(PartOf<Text>(btnBuyMedal->Node(), "Text"), CommonText(kPassNameText));
    // The words written with the pass's figures, and those of the rows and panels kept open.
    UpdateMidPanel();
    // Needed only while a special level lies ahead. Before the first panel reply specialIds is
    // empty, so this also keeps the index within the list.
    if (const int next = downIndex + 1; next < static_cast<int>(specialIds.size()))
        WriteNextAward(specialIds[next]);
    UpdateDownButtons();
    RefillRows();
    buyLvlPanel->SwitchLanguage();
}
