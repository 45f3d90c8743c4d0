/*
 * Fills the guide from the module's list when the panel opens: the first two areas go into the
 * fixed slots, the rest become icons taken from a pool. Red point changes reach the icons through
 * the listener that OnOpen registers and OnClose removes, while the equipment marks are set by a
 * separate pass once the icons exist. The buttons all end in Leave, which puts the icons back into
 * the pool, works out the gold, shows the lobby and then notifies it of the chosen area.
 */
#include "features/social/fault_guide/fault_guide_panel.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/hero_tables.h"
#include "config/facades/stage_tables.h"
#include "config/game/game_state.h"
#include "config/schema/hero.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/animation/animated.h"
#include "engine/scene/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/main/main_panel.h"
#include "features/reliques/relique_draw_module.h"
#include "features/shop/shopping_proxy.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

REGISTER_PLAIN_CONTROL(FaultGuide_Control);
REGISTER_COMPONENT(FaultGuide_Panel);
REGISTER_COMPONENT(FaultGuide_Item);

namespace {

using Type = FaultGuide_Module::FuncitonType;
using Vo = FaultGuide_Module::FaultGuideVo;
using Mark = RedPointCtrl::RedPointType;

constexpr int kTitleText = 1700183;
constexpr int kOtherText = 1900068;
constexpr int kGoText = 1900069;
constexpr int kPowerText = 1702009;
constexpr int kExpectedText = 1702010;
constexpr int kTipText = 1702008;
constexpr char kItemPath[] = "Assets/DynamicAssets/uipanel/FaultGuide/FaultGuide_Item.prefab";

// What the panel needs to know of an area; `sprite` serves the slots and the icons alike, and
// `notification` is what Leave sends for it.
struct AreaLook {
    Type type;
    int text;  // "name|description"
    const char* sprite;
    const char* notification;
};

// An area needs a row here to be of use: without one its texts and sprite are not set, and Leave
// stops before the lobby.
constexpr AreaLook kAreas[] = {
    {Type::ExploreRelique, 1702001, "MainUI_Button_4", NotifyStrings::MainUI::ExploreRelique},
    {Type::DrawEquip, 1702002, "MainUI_Button_1", NotifyStrings::MainUI::DrawEquip},
    {Type::StrengthEquip, 1702003, "MainUI_Button_2", NotifyStrings::MainUI::StrengthEquip},
    {Type::StrengthHero, 1702004, "MainUI_Button_3", NotifyStrings::MainUI::StrengthHero},
};

// Null for an area without a row, which the callers check; the pointer stays good because the
// table lives as long as the program.
const AreaLook* LookOf(Type type) {
    for (const AreaLook& look : kAreas)
        if (look.type == type) return &look;
    return nullptr;
}

/// The name and the description of an area; no '|' gives an empty description.
std::pair<std::string, std::string> TextsOf(const AreaLook& look) {
    const std::string text = CommonText(look.text);
    // Only the first bar divides: "A|B|C" gives the name "A" and the description "B|C".
    const size_t bar = text.find('|');
    if (bar == std::string::npos) return {text, {}};
    return {text.substr(0, bar), text.substr(bar + 1)};
}

}  // namespace

void FaultGuide_Item::Describe(Fields& fields) {
    fields("btnIcon", btnIcon)("icon", icon)("txtName", txtName)("redPointCtrl", redPointCtrl);
    fields("_redPoint", _redPoint)("_redPointNew", _redPointNew)("_redPointWear", _redPointWear);
    fields("_redPointUpgrade", _redPointUpgrade)("_redPointBest", _redPointBest);
    fields("_redPointHint", _redPointHint)("_txtNumUpgrade", _txtNumUpgrade);
}

void FaultGuide_Item::OnCreated() {
    // The guide opens over a paused battle, where the marks must still move.
    if (!_redPoint) return;
    if (const Ref<Animated> animator = _redPoint->GetComponent<Animated>())
        animator->SetUnscaled(true);
}

// Runs after the icon has its parent, since the position set here counts from that parent. The
// area is kept even if it has no look, so that the red points and the click still know it.
void FaultGuide_Item::UpdateUI(const Ptr<Vo>& vo) {
    if (!vo) return;
    Node()->SetLocalPosition({});
    curVo = vo;
    const AreaLook* look = LookOf(vo->type);
    if (!look) return;
    if (txtName) txtName->SetText(TextsOf(*look).first);
    if (icon) icon->SetSprite(CGameSpriteMgr::GetMain(look->sprite));
}

// The type that changed is not looked at: the icon reads the state of its own area afresh, so a
// notice about another area does no harm. Until UpdateUI has given it an area it does nothing.
void FaultGuide_Item::UpdateRedPoint(RedPointType) {
    if (!curVo || !redPointCtrl) return;
    redPointCtrl->Node()->SetActive(true);
    // An icon from the pool may have stood for the equipment area before; its group of marks would
    // otherwise stay up beside the plain red point.
    if (curVo->type != Type::StrengthEquip && _redPoint) _redPoint->SetActive(false);
    switch (curVo->type) {
        case Type::ExploreRelique:
            redPointCtrl->UpdateRedPoint(
                RedPoint_Module::RedPointState(RedPointType::CanExploreNormal) ||
                        ReliqueDraw_Module::IsCanDrawState()
                    ? Mark::eHint
                    : Mark::eNone);
            break;
        case Type::StrengthHero:
            redPointCtrl->UpdateRedPoint(
                RedPoint_Module::RedPointState(RedPointType::HeroCanUpgrade) ? Mark::eHint
                                                                             : Mark::eNone);
            break;
        case Type::DrawEquip: {
            const AnyValue freeData =
                RedPoint_Module::RedPointData(RedPointType::ShoppingFreeElements);
            // Null if the data is of another type. The number needs both the state and a count
            // above zero: a count of 3 shows 3, while a count of 0 shows no mark even if the state
            // is on.
            const auto* free = freeData.If<ShoppingProxy::FreeCountInfo>();
            if (RedPoint_Module::RedPointState(RedPointType::ShoppingFreeElements) && free &&
                free->count > 0)
                redPointCtrl->UpdateRedPoint(Mark::eNum, free->count);
            else
                redPointCtrl->UpdateRedPoint(Mark::eNone);
            break;
        }
        // This area has marks of its own, which UdpateRedPointEquip sets.
        case Type::StrengthEquip: break;
    }
}

// Swaps the plain red point for the group of equipment marks; an icon of another area is left as
// it is.
void FaultGuide_Item::UdpateRedPointEquip() {
    if (!curVo || curVo->type != Type::StrengthEquip) return;
    if (redPointCtrl) redPointCtrl->Node()->SetActive(false);
    if (!_redPoint) return;
    _redPoint->SetActive(true);
    using Mark = TabBarDown::EquipRedPointType;
    const auto show = [](const Ref<SceneObject>& mark) {
        if (mark) mark->SetActive(true);
    };
    // In this method `Mark` is the equipment type of TabBarDown and hides the alias of the same
    // name that the rest of the file uses.
    switch (TabBarDown::GetEquipRedPointType()) {
        case Mark::eNew: show(_redPointNew); break;
        case Mark::eWear: show(_redPointWear); break;
        case Mark::eUpgrade:
            show(_redPointUpgrade);
            if (_txtNumUpgrade) _txtNumUpgrade->SetText(std::to_string(TabBarDown::NumUpgrade));
            break;
        case Mark::eBest: show(_redPointBest); break;
        case Mark::eHint: show(_redPointHint); break;
        // Nothing to show, so the group switched on above goes off again as a whole.
        default: _redPoint->SetActive(false);
    }
}

void FaultGuide_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("txtTitle", txtTitle)("btnClose", btnClose)("_itemsParent", _itemsParent);
    fields("_itemPool", _itemPool)("txtBattleNum", txtBattleNum);
    fields("txtExpectBattleNum", txtExpectBattleNum)("txtOtherTip", txtOtherTip);
    Slot& one = slots[0];
    fields("itemIcon1", one.itemIcon)("txtName1", one.txtName)("txtDesc1", one.txtDesc);
    fields("txtTip1", one.txtTip)("btnSure1", one.btnSure)("txtBtnSure1", one.txtBtnSure);
    fields("redPointCtrl1", one.redPointCtrl);
    Slot& two = slots[1];
    fields("itemIcon2", two.itemIcon)("txtName2", two.txtName)("txtDesc2", two.txtDesc);
    fields("txtTip2", two.txtTip)("btnSure2", two.btnSure)("txtBtnSure2", two.txtBtnSure);
    fields("redPointCtrl2", two.redPointCtrl);
}

// The slot buttons read `type1` and `type2` at the click, not here, because UpdateUI fills them
// only when the panel opens. Their handlers replace what was set, while the close button's is
// added.
void FaultGuide_Panel::OnInitialize() {
    _prefabItem = ResourceManager::LoadAsset<SceneObject>(kItemPath);
    btnClose->onClick += {this, [this] { Leave(std::nullopt); }};
    slots[0].btnSure->onClick = {this, [this] { Leave(type1); }};
    slots[1].btnSure->onClick = {this, [this] { Leave(type2); }};
}

// UpdateUI has to come before the loop at the end, which walks the icons that it adds.
void FaultGuide_Panel::OnOpen() {
    RedPoint_Module::RegisterListener(this);
    ShoppingProxy::SendQueryBoxItemListReq();
    UpdateUI();
    SwitchLanguage();
    for (const Ref<FaultGuide_Item>& item : itemList)
        if (item) item->UdpateRedPointEquip();
}

void FaultGuide_Panel::OnClose() {
    RedPoint_Module::UnRegisterListener(this);
}

void FaultGuide_Panel::SwitchLanguage() {
    txtTitle->SetText(CommonText(kTitleText));
    txtOtherTip->SetText(CommonText(kOtherText));
    for (Slot& slot : slots) slot.txtBtnSure->SetText(CommonText(kGoText));
}

std::optional<std::vector<RedPointType>> FaultGuide_Panel::ListRedPoint() const {
    return std::vector{RedPointType::ShoppingFreeElements, RedPointType::CanExploreNormal};
}

void FaultGuide_Panel::OnUpdateRedPoint(RedPointType type) {
    for (const Ref<FaultGuide_Item>& item : itemList)
        if (item) item->UpdateRedPoint(type);
}

void FaultGuide_Panel::UpdateUI() {
    const std::vector<Ptr<Vo>> list = FaultGuide_Module::GetModule().GetFaultGuideList();
    // The list is in order of urgency, so with four areas the entries 0 and 1 go to the slots and
    // 2 and 3 become icons. A list of two or fewer adds none.
    for (size_t index = 2; index < list.size(); ++index) AddItem(list[index]);
    txtBattleNum->SetText(Format(CommonText(kPowerText), CBattleGame::SelfFighting()));
    const int level = GameState::Current().PlayerLevel();
    // The expected power is the sum of the four areas' targets at this level: 100, 200, 300 and
    // 400 give 1000. A level without a row leaves the text as it was.
    if (const auto row = CDTMgr::Instance().DT_Character_Level.GetItemByID(level)) {
        const int expected = row->iReliqueFightNum + row->iDrawEquipFightNum +
                             row->iStrengthEquipNum + row->iStrengthHeroNum;
        txtExpectBattleNum->SetText(Format(CommonText(kExpectedText), level, expected));
    }
    // Both slots are filled or neither, since the lines below read the first two entries without a
    // further check.
    if (list.size() < 2) return;
    type1 = list[0]->type;
    type2 = list[1]->type;
    FillSlot(slots[0], *list[0]);
    FillSlot(slots[1], *list[1]);
}

void FaultGuide_Panel::FillSlot(Slot& slot, const Vo& vo) {
    // Set before the look is sought, so that the mark is right even for an area without a row.
    slot.redPointCtrl->UpdateRedPoint(vo.isRedState ? Mark::eHint : Mark::eNone);
    const AreaLook* look = LookOf(vo.type);
    if (!look) return;
    const auto [name, description] = TextsOf(*look);
    slot.txtName->SetText(name);
    slot.txtDesc->SetText(description);
    slot.itemIcon->SetSprite(CGameSpriteMgr::GetMain(look->sprite));
    // The tip shows while the missing share is at least 0 and below 1: 0.4 shows it, 1 clears it.
    // The empty text matters, as the slot may still hold the tip of an earlier opening.
    const bool close = vo.fightNumPercent >= 0 && vo.fightNumPercent < 1;
    slot.txtTip->SetText(close ? Format(CommonText(kTipText), std::string()) : "");
}

// Takes the icon that has waited longest in the pool and makes a new one only if the pool is
// empty. With neither a pooled icon nor a prefab the area is left out.
void FaultGuide_Panel::AddItem(const Ptr<Vo>& vo) {
    Ref<FaultGuide_Item> item;
    if (!_itemPoolQueue.empty()) {
        item = _itemPoolQueue.front();
        _itemPoolQueue.pop_front();
        item->Node()->SetActive(true);
    } else if (_prefabItem) {
        item = _prefabItem->Instantiate()->GetComponent<FaultGuide_Item>();
        // The handler is added only to a new icon. It stays on the icon through the pool, so
        // adding it again on reuse would make one click leave several times.
        if (item && item->btnIcon) {
            // The icon's area can still be read after ClearItems, which moves and hides icons but
            // does not reset them. Since the area is read at the click, a reused icon leads to its
            // present area. Leave clears again and finds an empty list.
            item->btnIcon->onClick += {this, [this, item] {
                                           ClearItems();
                                           if (item && item->CurVo()) Leave(item->CurVo()->type);
                                       }};
        }
    }
    if (!item) return;
    // The parent comes first, because the scale and position set next are relative to it.
    item->Node()->SetParent(_itemsParent);
    item->Node()->SetLocalScale({1, 1, 1});
    item->UpdateUI(vo);
    itemList.push_back(item);
}

// Moves the shown icons to the pool and empties the list, so a second call does nothing.
void FaultGuide_Panel::ClearItems() {
    for (const Ref<FaultGuide_Item>& item : itemList) {
        if (!item) continue;
        _itemPoolQueue.push_back(item);
        item->Node()->SetParent(_itemPool);
        item->Node()->SetActive(false);
    }
    itemList.clear();
}

// Without an area this just returns to the lobby; with one it also sends that area's notification.
void FaultGuide_Panel::Leave(std::optional<Type> area) {
    ClearItems();
    // The gold handed to the lobby is the stage table's drop plus what the battle data holds: 50
    // and 120 give 170.
    const int gold = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetGoldDrop(false) +
                     static_cast<int>(CGameBattleMgr::Instance().BattleData().GetGold());
    const AreaLook* look = area ? LookOf(*area) : nullptr;
    if (area && !look) return;
    GameBattle_Module::ShowLobby(gold);
    // Sent after ShowLobby, so that the request for the area follows the change to the lobby and
    // does not precede it.
    if (look) CUIFrame::SendNotification(look->notification);
}
