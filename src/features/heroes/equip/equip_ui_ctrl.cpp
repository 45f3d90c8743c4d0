/*
 * Draws the equipment page from the role, equipment and bag modules, whose state each redraw
 * method reads afresh. OnControlNotify is the hub: it maps a notice to the redraws it needs, so a
 * tapped slot only sends a request and the slots change with a later notice. The grid goes through
 * `listed`, which BindCell indexes, while bag items are added by a timed routine on pooled cells.
 * Best-piece marks sit on the grid's cells rather than on the pieces, so binding a cell computes
 * them again. OnInitialize must come first, as it loads the templates and finds the parts that the
 * other methods use.
 */
#include "features/heroes/equip/equip_ui_ctrl.h"
#include "features/heroes/hero_info/role_info_panel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/parse.h"
#include "battle/session/battle_game.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/task_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/tuning.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/char_ui_hero_ctrl.h"
#include "features/heroes/equip/equip_dress_item.h"
#include "features/heroes/equip/equip_fight_up_ctrl.h"
#include "features/heroes/fight_details/hero_fight_details_panel.h"
#include "features/heroes/hero_intro/hero_intro_panel.h"
#include "features/heroes/hero_list/role_module_panel.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/small_widgets.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/lists/ui_horizontal_vertical.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

REGISTER_COMPONENT(EquipUICtrl);
REGISTER_COMPONENT(EquipWearCtrl);

using Equip = Equip_Module::Equip;

using namespace view_parts;

namespace {

constexpr char kEquipCellPath[] = "uipanel/EquipDress/equip_dress_item2.prefab";
constexpr char kItemCellPath[] = "uipanel/EquipDress/equip_item.prefab";
constexpr int kHeroUpgradeLock = 12;  // the system-lock row of hero upgrades
constexpr int kGuideLevelRow = 211;
constexpr int kItemTapSound = 3100039;
constexpr int kFigureCheckFrames = 15;  // half a second
constexpr int kChangeHeroText = 800005;
constexpr int kMaterialsText = 1700162;
constexpr int kMeltText = 800008;
constexpr int kUpgradeText = 1700197;
constexpr int kSkinText = 1700241;
constexpr int kLockedTip = 1700243;
constexpr int kWornText = 800039;
constexpr float kItemTipOffset = 10;
// The hero-training guide's bubble is this wide, so that its row's offset keeps it clear of the
// slots on its left, with its arrow under its left end.
constexpr float kTrainingBubbleWidth = 250;
// One bag entry is handled per step, so a bag of 40 entries takes about two seconds to fill.
constexpr float kFillStepSeconds = 0.05f;
// The bag grid: five cells of 128 a row, 10 apart; its sections below.
constexpr float kCell = 128;
// Used for the grid and for the item section's height, so both must have the same number of cells
// in a row.
constexpr int kColumns = 5;
constexpr int kGap = 10;
constexpr float kTitleSection = 50;
constexpr float kItemRow = 135;
constexpr float kDesignHeight = 1000;  // of the page, between the bars
const Color kLockedGrey{0.5f, 0.5f, 0.5f, 1};

Role_Module::Role* CurrentHero() {
    return Role_Module::CurRole();
}

// Gives 0 when there is no current hero or the hero has no table row.
int CurrentHeroId() {
    const Role_Module::Role* hero = CurrentHero();
    return hero && hero->Bean() ? hero->Bean()->iID : 0;
}

/// The level at which hero upgrades open, or none while they are open to all.
std::optional<int> HeroUpgradeLockLevel() {
    const auto row = CDTMgr::Instance().DT_SystemLock.GetItemByID(kHeroUpgradeLock);
    if (!row) return std::nullopt;
    return row->iLvl;
}

// The level named in the row is itself open: with a row level of 10, a player at 9 is locked and
// one at 10 is not. Without a row nothing is locked.
bool HeroUpgradeLocked() {
    const auto level = HeroUpgradeLockLevel();
    return level && Player_Module::GetModule().nLevel() < *level;
}

}  // namespace

// ---- Item cells ----

EquipUICtrl::Item::Item(Ref<SceneObject> object) : go(std::move(object)) {
    // A null object leaves the parts empty too; UpdateUI tests each part before it draws.
    if (!go) return;
    bgImage = go->GetComponent<Image>();
    icon = PartOf<Image>(go, "Icon");
    text = PartOf<Text>(go, "Text");
}

void EquipUICtrl::Item::UpdateUI() {
    if (!data || !data->Bean()) return;
    const auto& bean = *data->Bean();
    if (icon) {
        // The icon is looked up among the item sprites first and among the common ones when that
        // finds nothing; the back below follows the same order.
        Ptr<Sprite> sprite = CGameSpriteMgr::GetItemUI(bean.sIcon);
        if (!sprite) sprite = CGameSpriteMgr::GetUICommon(bean.sIcon);
        icon->SetSprite(sprite);
    }
    if (bgImage) {
        // The row holds only the end of the sprite's name: an sIconback of "3" gives
        // "goodsbase03".
        const std::string back = "goodsbase0" + bean.sIconback;
        Ptr<Sprite> sprite = CGameSpriteMgr::GetItemUI(back);
        if (!sprite) sprite = CGameSpriteMgr::GetUICommon(back);
        bgImage->SetSprite(sprite);
    }
    if (text) text->SetText(Times(data->data.iItemCount));
}

// ---- Slots ----

void EquipUICtrl::Wear::SetData(Ptr<Equip> piece) {
    // The slot and its cell must hold the same piece, and a null piece clears both. Nothing is
    // drawn until UpdateUI runs.
    data = std::move(piece);
    if (equip) equip->data = data;
}

// Drawing a slot also ends its part in a choice, since it hides the hint and the shield that
// ChooseWear turned on. Any UpdateWears therefore takes the choice marks off the slots.
void EquipUICtrl::Wear::UpdateUI() {
    if (shield) {
        shield->SetEnabled(false);
        shield->Node()->SetActive(false);
    }
    SetActive(hint, false);
    if (!equip) return;
    // An empty slot keeps its spawned cell and merely hides it, so that a piece worn later needs
    // no new cell.
    equip->Node()->SetActive(data != nullptr);
    if (!data) return;
    equip->UpdateUI();
    if (const Ref<BeParentFromSelf> fit = parent->GetComponent<BeParentFromSelf>()) fit->Expand();
}

// ---- The page ----

void EquipUICtrl::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    // The three methods that use verticalList test it, so a page without a list still draws its
    // other parts.
    fields("verticalList", verticalList)("wearTime", wearTime);
}

void EquipUICtrl::OnInitialize() {
    // Both templates must be loaded before InitializeUI, which at once makes one cell for each
    // slot.
    _prefabEquip = ResourceManager::LoadAsset<SceneObject>(kEquipCellPath);
    _prefabItem = ResourceManager::LoadAsset<SceneObject>(kItemCellPath);
    InitializeUI();
}

void EquipUICtrl::InitializeUI() {
    const Ref<SceneObject> root = Node();
    // Starting from the present power keeps the first UpdateProperties from playing a rise up from
    // zero.
    mOldFight = CBattleGame::SelfFighting();
    ZhanliUpObject = root->Find("ZhanLiUp");
    SetActive(ZhanliUpObject, false);

    const Ref<SceneObject> character = root->Require("Character");
    _txtHeroTitle = PartOf<Text>(character, "Title/heroTitle");
    _txtHeroTitle1 = PartOf<Text>(character, "Title/heroTitle1");
    _txtFighting = PartOf<Text>(character, "Btn_Fight/FightingText");

    // A screen taller than 16:9 spreads the slots a little and lowers them.
    const float s = std::min(1 / CGameMgr::WidthScaleAll(), 1.05f);
    const Ref<SceneObject> equips = character->Require("Equips");
    Vec3 column = equips->LocalPosition();
    // The shift is linear in s: at the cap of 1.05 it is 0.05 / -0.05 * 15 = -15, and at 1 it is
    // 0.
    column.y += (s - 1) / -0.05f * 15;
    equips->SetLocalPosition(column);

    for (int n = 1; n <= s_equipGridCount; ++n) {
        Wear wear;
        wear.go = equips->Require("Wear_" + std::to_string(n));
        Vec3 position = wear.go->LocalPosition();
        // Scales the distance from the column's origin, so a slot at y = 100 goes to 105 when s is
        // 1.05.
        position.y *= s;
        wear.go->SetLocalPosition(position);
        wear.hint = wear.go->Find("fg/Image_Add/addparent");
        // Each slot's key is a single bit: Wear_1 is 1, Wear_3 is 4 and Wear_6 is 32. This key
        // indexes _wears, goes out with the wear request and is what ChooseWear and PlayWear look
        // up.
        wear.type = 1 << (n - 1);
        wear.shield = PartOf<CButtonQel>(wear.go, "Shield");
        // The handler copies the key, because `wear` is a local that is moved into the map at the
        // end of this pass.
        if (wear.shield)
            wear.shield->onClick = {this, [this, type = wear.type] { OnShield(type); }};
        wear.parent = wear.go->Require("fg/Image_Add/equipparent");
        wear.wearParent = wear.go->Find("fg/Image_Add");
        wear.equip = SpawnEquip(wear.parent);
        _wears[wear.type] = std::move(wear);
    }

    // A button that the prefab lacks is skipped without a message.
    const auto tap = [&](std::string_view path, Delegate<> action) {
        if (const Ref<CButtonQel> button = PartOf<CButtonQel>(root, path)) button->onClick = action;
    };
    // The current hero's fight details and introduction, the hero list, and its skins.
    tap("Character/Btn_Fight", {this, [] {
                                    // ShowWindow takes just the window's id, so the hero is handed
                                    // over in a static field, which must be set before the call.
                                    // The other windows opened here that need a hero or a list
                                    // type are prepared the same way.
                                    HeroFightDetails_Panel::ShowRole = Role_Module::CurRole();
                                    App_Panel::ShowWindow(WindowID_HeroFightDetails);
                                }});
    tap("Character/Btn_Intro", {this, [] {
                                    HeroIntro_Panel::ShowRole = Role_Module::CurRole();
                                    App_Panel::ShowWindow(WindowID_HeroIntro);
                                }});
    tap("Character/BtnRole", {this, [] {
                                  RoleModule_Panel::sListType =
                                      RoleModule_Panel::RoleModulePanel_ListType::eTypeHero;
                                  App_Panel::ShowWindow(WindowID_RoleModule);
                              }});
    tap("Buttons/BtnUpgrade", {this, &EquipUICtrl::OnUpgrade});
    tap("Buttons/BtnSkin", {this, [] {
                                RoleInfo_Panel::InitSelfBeforeOpen(CurrentHero(), true, 0);
                                App_Panel::ShowWindow(WindowID_RoleInfo);
                            }});
    tap("Buttons/BtnMelt", {this, [] {
                                App_Panel::ShowWindow(WindowID_EquipMelt);
                                RedPoint_Module::SetRedPoint(RedPointType::SuggestMelt, AnyValue());
                            }});
    _heroCtrl = PartOf<CharUIHeroCtrl>(character, "hero");
    _btnUpgrade = PartOf<CButtonQel>(root, "Buttons/BtnUpgrade");
    _redPointMelt = PartOf<RedPointCtrl>(root, "Buttons/BtnMelt/RedPoint");
    _redPointHeroUpgrade = PartOf<RedPointCtrl>(root, "Buttons/BtnUpgrade/RedPoint");

    _itemsParent3 = root->Find("Scroll View1/Viewport/Content/itemsParent3");
    _itemPool3 = _itemsParent3 ? _itemsParent3->Find("pool") : Ref<SceneObject>{};
    // The pool's holder is inactive, so parked cells vanish by being put under it and need no
    // switching off one by one.
    SetActive(_itemPool3, false);
    _textMaterail = PartOf<Text>(root, "Scroll View1/Viewport/Content/itemsParent2/Text");
    _choose = root->Find("Character/Choose");
    if (_choose) {
        _chooseMask = _choose->Find("Mask");
        SetActive(_chooseMask, false);
        _chooseLocation = _choose->Find("Location");
        if (const Ref<CButtonQel> mask = PartOf<CButtonQel>(_choose, "Mask"))
            mask->onClick = {this, [this] { CancelChoose(true); }};
    }
    // This comes last because binding a cell also updates the melt red point, which is found
    // above.
    InitAllItemUI();
}

void EquipUICtrl::FitShortScreen() {
    // Below its design height the page is laid out at that height, as wide as it then needs, and
    // shrunk into its place; above it the bag list takes the rest.
    const Ref<UiRect> rect = UiRect::Of(Node());
    const UiRect* parent = rect->ParentRect();
    // Without a parent rect there is no room to measure, and the page keeps the layout it has.
    if (!parent) return;
    const Vec2 room = parent->Size();
    const float s = std::min(1.f, room.y / kDesignHeight);
    // The deltas add to the parent's size, so the rect is expected to stretch with its parent. In
    // a room of 720 by 800, s is 0.8 and the deltas are 180 and 200: the page is laid out at 900
    // by 1000, and the scale brings it back to 720 by 800.
    rect->SetSizeDelta(s < 1 ? Vec2{room.x / s - room.x, kDesignHeight - room.y} : Vec2{0, 0});
    Node()->SetLocalScale({s, s, 1});
}

// The order matters. The page is fitted first, since the guide's bubble is placed from measured
// bounds at the end. The listener is registered before the two checks, so that a red point they
// change can reach this page.
void EquipUICtrl::OnOpen() {
    FitShortScreen();
    UpdateUI();
    RedPoint_Module::RegisterListener(Ref<Object>(this));
    Equip_Module::CheckMeltRedPoint();
    Equip_Module::CheckHeroUpgradeRedPoint();
    RefreshStrengthHeroGuideShow();
}

void EquipUICtrl::RefreshStrengthHeroGuideShow() {
    // The hero-training guide's second step points at the hero-upgrade button, from a holder that
    // lies over the rest of the page. The holder stands on the button's top edge, in the gap
    // between the slot above the button and the power's pill, so that the arrow comes down that
    // gap and the bubble's body stands above the pill and the hero's stars, clear of every slot.
    const Ref<SceneObject> button = Node()->Find("Buttons/BtnUpgrade");
    Ref<SceneObject> anchor = Node()->Find("GuideAnchor");
    if (anchor && button) {
        // The bounds read below are those of the finished layout, so a pending rebuild has to be
        // done now rather than later in the frame.
        layout::RebuildNow(*Node());
        Vec3 point = button->Position();
        point.y = UiRect::Of(button)->WorldBounds().Max().y;
        const Ref<SceneObject> slot = Node()->Find("Character/Equips/Wear_5");
        const Ref<SceneObject> pill = Node()->Find("Character/Btn_Fight");
        // The arrow goes midway between the slot's right edge and the pill's left edge: with edges
        // at 100 and 140 it stands at 120. If either is missing, the button's own x stays.
        if (slot && pill)
            point.x =
                (UiRect::Of(slot)->WorldBounds().Max().x + UiRect::Of(pill)->WorldBounds().x) / 2;
        anchor->SetPosition(point);
    } else {
        // Without the holder or the button there is no point to work out, so the bubble hangs on
        // the button itself.
        anchor = button;
    }
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    const int step = FuncGuideTip_Module::GetModule().UnLockStrengthHeroGuideStepArr[1];
    tips.ShowFuncGuideTipUI(step, anchor);
    // The step may have no bubble after the call, and then there is no width to set.
    if (const Ref<FuncGuideTip_Item> bubble = tips.ItemOf(step))
        bubble->FitWidth(kTrainingBubbleWidth, kTrainingBubbleWidth);
}

void EquipUICtrl::UpdateUI() {
    UpdateButton();
    UpdateRole();
    UpdateWears();
    UpdateContent();
    UpdateProperties();
}

void EquipUICtrl::OnClose() {
    auto& pool = Equip_Module::GetModule().GetModuleData().Equips;
    // The new pieces are gathered before any flag is cleared, as the request is built from those
    // flags. Clearing them afterwards keeps the same pieces out of the next close's request. The
    // request is made with an empty list too.
    std::vector<Ptr<Equip>> fresh;
    for (const Ptr<Equip>& piece : pool) {
        if (piece->Data() && piece->Data()->bNew) fresh.push_back(piece);
    }
    Equip_Module::SendResetStateReq(fresh);
    for (const Ptr<Equip>& piece : pool) {
        if (piece->Data()) piece->Data()->bNew = false;
    }
    // A closed page must not go on adding cells. Those already made stay until the next
    // UpdateItems clears them.
    StopRoutine(corItem);
    RedPoint_Module::UnRegisterListener(Ref<Object>(this));
}

void EquipUICtrl::UpdateButton() {
    if (!_btnUpgrade) return;
    const bool locked = HeroUpgradeLocked();
    _btnUpgrade->SetGray(!locked);
    const Ref<SceneObject> button = _btnUpgrade->Node();
    SetActive(button->Find("Img_Lock"), locked);
    // This switches the red point's node by the lock, while UpdateRedPointHeroUpgrade sets what
    // the red point shows. A hint needs both: an open lock and a set state.
    SetActive(button->Find("RedPoint"), !locked);
    if (const Ref<Text> text = PartOf<Text>(button, "Text"))
        text->SetColor(locked ? kLockedGrey : Color::White());
}

void EquipUICtrl::OnUpgrade() {
    // The lock is tested again at the tap, since the button's look changes only when UpdateButton
    // runs.
    if (HeroUpgradeLocked()) {
        // Reading the level without a test holds here, because HeroUpgradeLocked is true only when
        // there is a level.
        FloatTipsManager::Instance().Show(
            Format(CommonText(kLockedTip), *HeroUpgradeLockLevel(), CommonText(kUpgradeText)));
        return;
    }
    RoleInfo_Panel::InitSelfBeforeOpen(CurrentHero(), false, 0);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    const auto steps = guides.GetGuideListByType(Player_Module::StrengthHero);
    // Index 1 is the guide's second step, the one whose bubble points at this button. The size is
    // tested first because the list may hold fewer than two steps, and the guide moves on only
    // from the NoGuide state.
    if (steps.size() > 1 && steps[1].guideState == FuncGuideTip_Module::NoGuide) {
        FuncGuideTipItemManager::Instance().ShowNextGuideStep(
            guides.UnLockStrengthHeroGuideStepArr[1], Player_Module::StrengthHero);
    }
    RedPoint_Module::SetRedPoint(RedPointType::HeroCanUpgrade, AnyValue());
}

void EquipUICtrl::UpdateRole() {
    if (!_heroCtrl) return;
    _heroCtrl->Initialize(CurrentHero(), CharUIHeroCtrl::User::eEquipUI, {}, 0);
    _heroCtrl->Show(true);
}

// Reads each slot's worn item by hero and slot key, then finds the piece by its unique id. A slot
// with no worn item gets null and is drawn empty; with no hero the id is 0. Hints and shields go
// out as well, as Wear::UpdateUI hides them.
void EquipUICtrl::UpdateWears() {
    const Role_Module::Role* hero = CurrentHero();
    const int heroId = hero && hero->Data() ? hero->Data()->iRoleID : 0;
    for (auto& [type, wear] : _wears) {
        const GameClient::TEquipmentItem* worn = Role_Module::GetWear(heroId, type);
        wear.SetData(worn ? Equip_Module::FindEquip(worn->sUniqueID) : nullptr);
        wear.UpdateUI();
    }
}

void EquipUICtrl::UpdateProperties() {
    if (const Role_Module::Role* hero = CurrentHero(); hero && hero->Bean()) {
        const std::string title = language::HeroName(hero->Bean()->sTitle, hero->Bean()->sName);
        if (_txtHeroTitle) _txtHeroTitle->SetText(title);
        if (_txtHeroTitle1) _txtHeroTitle1->SetText(title);
    }
    const int fighting = CBattleGame::SelfFighting();
    // The rise is hidden first, so that one left over from an earlier change does not stay up when
    // the power is equal or lower. Going from 1200 to 1350 plays it; going from 1350 to 1200 only
    // changes the number.
    SetActive(ZhanliUpObject, false);
    if (mOldFight < fighting && ZhanliUpObject) {
        // It counts up on the power's own pill, wherever the screen's height has put the pill.
        const Ref<SceneObject> pill = Node()->Find("Character/Btn_Fight");
        const Ref<UiRect> place = UiRect::Of(ZhanliUpObject);
        if (pill && place && ZhanliUpObject->Parent()) {
            const SceneObject& space = *ZhanliUpObject->Parent();
            // Moves the rise by the distance between the two centres, both measured in its
            // parent's space. With the pill at (300, 40) and the rise at (250, 10) it moves by
            // (50, 30). A second call finds no distance left, so the shifts do not add up.
            place->SetAnchoredPosition(place->AnchoredPosition() +
                                       UiRect::Of(pill)->BoundsIn(space).Center() -
                                       place->BoundsIn(space).Center());
        }
        if (const Ref<EquipFightUpCtrl> rise = ZhanliUpObject->GetComponent<EquipFightUpCtrl>())
            rise->initSelfWithFighting(mOldFight, fighting);
    }
    if (_txtFighting) _txtFighting->SetText(std::to_string(fighting));
    // Set last, because the rise above counts from the old figure.
    mOldFight = fighting;
}

void EquipUICtrl::OnFrame() {
    // Reliques, the camp's atlas and melting change the hero's power without a word to this
    // page (the reliques arrive after a start), so the figure is checked twice a second.
    if (++framesSinceFigure < kFigureCheckFrames || !_txtFighting) return;
    // The count restarts before the visibility test, so a hidden page also waits for the next 15
    // frames instead of testing on every one.
    framesSinceFigure = 0;
    if (!_txtFighting->Node()->ActiveInHierarchy()) return;
    const int fighting = CBattleGame::SelfFighting();
    if (fighting == mOldFight) return;
    _txtFighting->SetText(std::to_string(fighting));
    // OnFrame and UpdateProperties share this figure. A gain noticed here first is written without
    // the rise, and UpdateProperties then sees no difference to play.
    mOldFight = fighting;
}

// Only the mask is lifted here. The slots and lists are left as they are until a notice about the
// equipment redraws them, so the page does not show the piece as worn before that.
void EquipUICtrl::OnShield(int type) {
    Equip_Module::SendSetEquipReq(s_selectedEquipUID, type);
    CancelChoose(false);
}

void EquipUICtrl::ChooseWear(const std::vector<int>& types) {
    // The piece is found only while a grid cell shows it; the move needs that cell's object.
    const Ref<EquipDressItem> cell = GetItemByItemId(s_selectedEquipUID);
    if (!cell) {
        logging::Error("【装备】找不到当前选中装备格子，uid = {}", s_selectedEquipUID);
        return;
    }
    SetActive(_chooseMask, true);
    const Ref<SceneObject> object = cell->Node();
    object->SetParent(_choose);
    object->MoveToLast();  // above the mask, which dims the rest
    // Input is off while the cell moves and comes back in the sequence's last call. The two must
    // stay paired, or the page would stay deaf to taps.
    App_Panel::InteractableUI(false);
    tween::Sequence()
        .Append(tween::LocalMove(object, _chooseLocation->LocalPosition(), wearTime))
        .Call({this, [] { App_Panel::InteractableUI(true); }});
    for (const int type : types) {
        // Each entry must be one slot's key. A sum such as 5, for Wear_1 and Wear_3 together,
        // matches no slot and is skipped.
        const auto found = _wears.find(type);
        if (found == _wears.end()) continue;
        SetActive(found->second.hint, true);
        if (found->second.shield) {
            // Wear::UpdateUI undoes both of these, the node's activity and the button's enabling.
            found->second.shield->Node()->SetActive(true);
            found->second.shield->SetEnabled(true);
        }
    }
}

void EquipUICtrl::CancelChoose(bool updateUI) {
    // The choice ends only while a grid cell shows the selected piece; otherwise the call logs and
    // changes nothing.
    if (!GetItemByItemId(s_selectedEquipUID)) {
        logging::Error("【装备】找不到当前选中装备格子，uid = {}", s_selectedEquipUID);
        return;
    }
    SetActive(_chooseMask, false);
    if (!updateUI) return;
    // Drawing the slots is what hides the hints and shields that ChooseWear turned on.
    UpdateWears();
    UpdateItems();
    RefreshAllItemUI(false);
}

void EquipUICtrl::PlayWear(const Ptr<Equip>& piece) {
    const std::string& uid = piece->Data()->sUniqueID;
    const Ref<EquipDressItem> cell = GetItemByItemId(uid);
    // The piece's iPos must be one of the keys of _wears, so 4 leads to Wear_3.
    const auto slot = _wears.find(piece->Data()->iPos);
    if (!cell || slot == _wears.end()) {
        logging::Error("【装备】找不到指定uid = {}的装备，无法执行穿戴动画！", uid);
        return;
    }
    const Ref<SceneObject> object = cell->Node();
    // The cell belongs to the grid and is only lent to the flight, so its parent is kept for the
    // way back.
    const Ref<SceneObject> home = object->Parent();
    App_Panel::InteractableUI(false);
    object->SetParent(Node());
    // The cell and the slot's holder both hang by their centres here, so the cell flies to the
    // holder's own position rather than to a corner of it.
    const Ref<SceneObject> target = slot->second.parent;
    tween::Sequence()
        .Append(tween::Move(object, target->Position(), wearTime))
        .Call({this, [this, object, home] {
                   // The cell goes back to the grid before the list is refreshed, so that the
                   // refresh finds it in its place. By then the piece is worn, and ListedEquips
                   // leaves it out.
                   object->SetParent(home, Keep::LocalPose);
                   UpdateWears();
                   UpdateProperties();
                   App_Panel::InteractableUI(true);
                   RefreshAllItemUI(false);
               }});
}

void EquipUICtrl::OnEvaluated(const std::string& uid) {
    const Ref<EquipDressItem> cell = GetItemByItemId(uid);
    if (!cell) {
        logging::Error("【装备】找不到指定uid = {}的装备", uid);
        return;
    }
    // The cell is drawn first, then the best marks are worked out again over the whole grid, since
    // an evaluated piece may overtake another cell's or lose its own mark.
    cell->UpdateUI();
    UpdateRedPointsBest();
    SyncGuidesTween();
}

// The base class handles the notice first. A body is read by its expected type, and a notice with
// another type of body is ignored where one is needed.
void EquipUICtrl::OnControlNotify(const Notification& notification) {
    CPanelBase::OnControlNotify(notification);
    const std::string& name = notification.Name;
    using namespace NotifyStrings;
    if (name == Mode_Equip::UpgradeWear) {
        UpdateWears();
        UpdateProperties();
        UpdateRedPointsBest();
    } else if (name == Mode_Equip::Upgrade) {
        // The body's value is not used; its being a string is what lets the refresh run.
        if (notification.Body.If<std::string>()) {
            UpdateRedPointsBest();
            RefreshAllItemUI(false);
        }
    } else if (name == Mode_Equip::UpdateData) {
        UpdateWears();
        RefreshAllItemUI(false);
        UpdateProperties();
    } else if (name == Mode_Equip::WearEquip) {
        if (const auto* piece = notification.Body.If<Ptr<Equip>>(); piece && *piece)
            PlayWear(*piece);
    } else if (name == Mode_Equip::UnwearEquip) {
        UpdateWears();
        UpdateProperties();
        RefreshAllItemUI(false);
    } else if (name == Mode_Equip::ChooseWear) {
        if (const auto* types = notification.Body.If<std::vector<int>>()) ChooseWear(*types);
    } else if (name == Mode_Equip::Melt_Done) {
        RefreshAllItemUI(false);
    } else if (name == Mode_Equip::CancelChoose) {
        CancelChoose(true);
    } else if (name == NotifyStrings::Mode_BagItem::UpdateData) {
        UpdateWears();
        // A changed bag can change the number of displayed items, so the cells are filled again
        // and the refresh after it takes new section heights.
        UpdateItems();
        RefreshAllItemUI(false);
    } else if (name == NotifyStrings::Mode_Role::UpdateData ||
               name == NotifyStrings::Mode_Role::ChangedRole) {
        UpdateRole();
        UpdateWears();
        UpdateProperties();
        // The best marks compare with what the current hero wears, so they depend on the hero too.
        // The refresh binds the cells again, and BindCell works the marks out anew.
        RefreshAllItemUI(false);
    } else if (name == Mode_Equip::EvaluationDone) {
        if (const auto* uid = notification.Body.If<std::string>()) OnEvaluated(*uid);
    } else if (name == Mode_Equip::StrengthHeroGuideStep2) {
        RefreshStrengthHeroGuideShow();
    } else if (name == NotifyStrings::Mode_Role::UpdateSkinData) {
        UpdateProperties();
    } else if (name == NotifyStrings::Mode_Player::UpdateData) {
        UpdateButton();  // a level gained here may open training
    }
}

void EquipUICtrl::SwitchLanguage() {
    const Ref<SceneObject> root = Node();
    if (const Ref<Text> text = PartOf<Text>(root, "Character/BtnRole/Text")) {
        text->SetText(CommonText(kChangeHeroText));
        if (const Ref<Text> line = PartOf<Text>(root, "Character/BtnRole/TxtUnderLine")) {
            // The label is set to a single underscore to measure its width, and the line is then
            // made as long as the text. A text 84 wide over an underscore 10 wide gives 8.4 and so
            // 8 underscores; 95 gives 9.5, which rounds to the even 10. A zero width is tested
            // before the division, and a result below 2 leaves the single underscore.
            line->SetText("_");
            const float one = line->PreferredWidth();
            const int r =
                one > 0 ? static_cast<int>(num::RoundHalfEven(text->PreferredWidth() / one)) : 0;
            if (r >= 2) line->SetText(std::string(static_cast<size_t>(r), '_'));
        }
    }
    if (_textMaterail) _textMaterail->SetText(CommonText(kMaterialsText));
    for (const auto& [path, id] : {std::pair{"Buttons/BtnMelt/Text", kMeltText},
                                   std::pair{"Buttons/BtnUpgrade/Text", kUpgradeText},
                                   std::pair{"Buttons/BtnSkin/Text", kSkinText}}) {
        if (const Ref<Text> text = PartOf<Text>(root, path)) text->SetText(CommonText(id));
    }
    for (const Ref<EquipDressItem>& cell : GetAllDressItemListUI()) cell->OnLanguageChange();
}

// These are the types that OnUpdateRedPoint handles; a type added here needs a branch there.
std::optional<std::vector<RedPointType>> EquipUICtrl::ListRedPoint() const {
    return std::vector{RedPointType::SuggestMelt, RedPointType::HeroCanUpgrade};
}

void EquipUICtrl::OnUpdateRedPoint(RedPointType type) {
    if (type == RedPointType::HeroCanUpgrade) UpdateRedPointHeroUpgrade();
    if (type == RedPointType::SuggestMelt) UpdateRedPointMelt();
}

void EquipUICtrl::UpdateRedPointMelt() {
    if (!_redPointMelt) return;
    _redPointMelt->UpdateRedPoint(RedPoint_Module::RedPointState(RedPointType::SuggestMelt)
                                      ? RedPointCtrl::RedPointType::eHint
                                      : RedPointCtrl::RedPointType::eNone);
}

void EquipUICtrl::UpdateRedPointHeroUpgrade() {
    if (!_redPointHeroUpgrade) return;
    _redPointHeroUpgrade->UpdateRedPoint(
        RedPoint_Module::RedPointState(RedPointType::HeroCanUpgrade)
            ? RedPointCtrl::RedPointType::eHint
            : RedPointCtrl::RedPointType::eNone);
}

// ---- The bag list ----

std::vector<Ptr<Equip>> EquipUICtrl::ListedEquips() {
    std::vector<Ptr<Equip>> pieces;
    for (const Ptr<Equip>& piece : Equip_Module::GetModule().GetModuleData().Equips) {
        if (!piece->Data() || !piece->Bean()) continue;
        // A piece that AnyWearEquip finds on someone is left out, so wearing or removing one
        // changes the grid at its next refresh.
        if (!Role_Module::AnyWearEquip(piece->Data()->sUniqueID).empty()) continue;
        pieces.push_back(piece);
    }
    // Pieces of quality 5 at position 1, quality 5 at position 4 and quality 3 at position 1 come
    // in that order. The sort is stable, so copies with the same id keep the module's order and do
    // not trade places between refreshes. The filter above guarantees the rows read here.
    std::ranges::stable_sort(pieces, [](const Ptr<Equip>& a, const Ptr<Equip>& b) {
        const auto& x = *a->Bean();
        const auto& y = *b->Bean();
        if (x.iQuality != y.iQuality) return x.iQuality > y.iQuality;
        if (x.iPosition != y.iPosition) return x.iPosition < y.iPosition;
        return x.iID < y.iID;
    });
    return pieces;
}

std::vector<float> EquipUICtrl::SectionHeights() {
    int shown = 0;
    for (const auto& [id, item] : BagItem_Module::GetModule().GetModuleData().items) {
        // This must be the same test as in CreateItem, or the section's height would not fit the
        // cells that are added.
        if (item->Bean() && item->Bean()->iIsDisplay == 1) ++shown;
    }
    std::vector<float> heights{kTitleSection};
    // Twelve items take three rows: 3 * 135 - 10 = 395, the last row needing no gap below it. The
    // count is cast to float because whole-number division would drop the partly filled row.
    if (shown > 0)
        heights.push_back(std::ceil(static_cast<float>(shown) / kColumns) * kItemRow - 10);
    return heights;
}

void EquipUICtrl::InitAllItemUI() {
    if (!verticalList) return;
    // Must be set before InitList, as BindCell reads `listed` by index.
    listed = ListedEquips();
    const int count = static_cast<int>(listed.size());
    verticalList->Init(ScrollViewType::Vertical, kCell, kCell, kColumns, kGap, kGap,
                       "equip_dress_item2", count);
    verticalList->InitList(count, {this, &EquipUICtrl::BindCell}, SectionHeights());
}

void EquipUICtrl::RefreshAllItemUI(bool isBackToTop) {
    if (!verticalList) return;
    // The list and its count change together, so that the indexes given to BindCell match the
    // pieces. The sections are measured again, since the bag may have changed as well.
    listed = ListedEquips();
    verticalList->Refresh(static_cast<int>(listed.size()), isBackToTop,
                          {this, &EquipUICtrl::BindCell}, SectionHeights());
}

void EquipUICtrl::BindCell(const Ref<UIScrollItemBase>& item, int index) {
    const Ref<EquipDressItem> cell =
        item ? item->Node()->GetComponent<EquipDressItem>() : Ref<EquipDressItem>{};
    // An index outside `listed` leaves the cell as it was.
    if (!cell || index < 0 || index >= static_cast<int>(listed.size())) return;
    cell->data = listed[static_cast<size_t>(index)];
    cell->UpdateUI();
    // A cell bound to another piece may still carry the former one's mark, and the best piece may
    // just have come into view, so the marks are worked out again at each bind.
    UpdateRedPointsBest();
    UpdateRedPointMelt();
}

std::vector<Ref<EquipDressItem>> EquipUICtrl::GetAllDressItemListUI() const {
    std::vector<Ref<EquipDressItem>> cells;
    if (!verticalList) return cells;
    for (const auto& [index, item] : verticalList->dic_itemIndex) {
        if (!item) continue;
        if (const Ref<EquipDressItem> cell = item->Node()->GetComponent<EquipDressItem>())
            cells.push_back(cell);
    }
    return cells;
}

// Searches the grid's bound cells, not the module's pieces, so a piece that exists but has no cell
// gives an empty result. Callers must test for it.
Ref<EquipDressItem> EquipUICtrl::GetItemByItemId(const std::string& uid) const {
    for (const Ref<EquipDressItem>& cell : GetAllDressItemListUI()) {
        if (cell->data && cell->data->Data() && cell->data->Data()->sUniqueID == uid) return cell;
    }
    return {};
}

void EquipUICtrl::UpdateContent() {
    if (_selectedTab != "Char") return;
    UpdateItems();
    RefreshAllItemUI(false);
}

void EquipUICtrl::UpdateItems() {
    ClearItems();
    // The old fill is stopped before a new one starts; otherwise both would add cells and items
    // would show twice.
    StopRoutine(corItem);
    // The fill walks a copy, so a bag that changes meanwhile cannot pull entries from under it;
    // the change itself starts a new fill.
    std::vector<Ptr<BagItem_Module::Item>> entries;
    for (const auto& [id, item] : BagItem_Module::GetModule().GetModuleData().items)
        entries.push_back(item);
    corItem = StartRoutine(CreateItem(std::move(entries)), "EquipItemFill");
}

void EquipUICtrl::ClearItems() {
    // The cells are parked for reuse, not destroyed; _items merely points at cells that itemCells
    // made.
    for (Item* cell : _items) DespawnItem(cell);
    _items.clear();
}

// The entries are taken by value so that the routine itself holds them across its waits; a
// reference to the caller's list would dangle after the first one.
Routine EquipUICtrl::CreateItem(std::vector<Ptr<BagItem_Module::Item>> entries) {
    for (const Ptr<BagItem_Module::Item>& entry : entries) {
        if (entry->Bean() && entry->Bean()->iIsDisplay == 1) AddItem(entry).UpdateUI();
        // The wait follows hidden entries too, so with 3 hidden ones between two displayed items
        // the second appears 0.2 seconds after the first.
        co_await Seconds(kFillStepSeconds);
    }
}

EquipUICtrl::Item& EquipUICtrl::AddItem(const Ptr<BagItem_Module::Item>& entry) {
    Item& cell = SpawnItem();
    cell.data = entry;
    // A reused cell still hangs under the inactive pool and shows only once it is moved out. Its
    // scale and position are then set anew, so that new and reused cells start alike.
    cell.go->SetParent(_itemsParent3, Keep::LocalPose);
    cell.go->SetLocalScale({1, 1, 1});
    cell.go->SetLocalPosition({0, 0, 0});
    cell.go->SetActive(true);
    _items.push_back(&cell);
    return cell;
}

EquipUICtrl::Item& EquipUICtrl::SpawnItem() {
    // A reused cell already has its tap handler, so it is returned as it is; its data is set by
    // AddItem.
    if (Item* cell = itemCells.Reused()) return *cell;
    Item& cell = itemCells.Make(_prefabItem->Instantiate(_itemsParent3));
    // The handler keeps the cell's address rather than its item, and OnItemTap reads the data at
    // the tap, so a reused cell opens the tip of the item it shows now. This needs cells that stay
    // at one address, as does _items.
    Item* pointer = &cell;
    if (const Ref<CButtonQel> mask = PartOf<CButtonQel>(cell.go, "BtnMask"))
        mask->onClick = {this, [this, pointer] { OnItemTap(pointer); }};
    return cell;
}

void EquipUICtrl::DespawnItem(Item* cell) {
    if (!cell) return;
    itemCells.Park(cell);
    cell->go->SetParent(_itemPool3, Keep::LocalPose);
}

void EquipUICtrl::OnItemTap(Item* cell) {
    SoundManager::Instance().PlayUI(kItemTapSound);
    // The selection is kept even for a cell without data; the tip needs the row's id and is
    // skipped then.
    SelectedItem = cell;
    if (cell->data && cell->data->Bean())
        CommonFunction::ShowItemTip(cell->data->Bean()->iID, cell->go, kItemTipOffset);
}

void EquipUICtrl::UpdateRedPointsBest() {
    const std::vector<Ref<EquipDressItem>> cells = GetAllDressItemListUI();
    std::vector<int> positions;
    // Collects each position of the equipment table once, in the table's order, since many rows
    // share one.
    for (const auto& row : CDTMgr::Instance().DT_Equip.GetAllItems()) {
        if (std::ranges::find(positions, row->iPosition) == positions.end())
            positions.push_back(row->iPosition);
    }
    const int hero = CurrentHeroId();
    for (const int position : positions) {
        for (const Ref<EquipDressItem>& cell : cells) {
            // Old marks at this position are taken off first, so that they go even when there is
            // no best piece now or it has no cell.
            if (cell->data && cell->data->Bean() && cell->data->Bean()->iPosition == position &&
                cell->RedPoint == EquipDressItem::RedPointType::eBest) {
                cell->RedPoint = EquipDressItem::RedPointType::eNone;
                cell->UpdateRedPointUI();
            }
        }
        const Ptr<Equip> best = Equip_Module::GetBestEquip(position, true, hero);
        if (!best) continue;
        const auto holder = std::ranges::find_if(cells, [&](const Ref<EquipDressItem>& cell) {
            return cell->data && cell->data->Data() &&
                   cell->data->Data()->sUniqueID == best->Data()->sUniqueID;
        });
        // The best piece may have no cell at the moment. BindCell runs this method again when one
        // is bound to it.
        if (holder == cells.end()) continue;
        const Ref<EquipDressItem>& cell = *holder;
        const int f = cell->data->Attribute().EquipFighting();
        const Ptr<Equip> worst = Equip_Module::GetWorstWear(hero, cell->data->Bean()->iPosition);
        // With nothing worn the power to beat is 0, so any piece with a positive power gets the
        // mark.
        const int w = worst ? worst->Attribute().EquipFighting() : 0;
        // The mark needs a strictly higher power: 300 against a worst worn 250 gets it, 250
        // against 250 does not. A cell that already shows another kind of red point keeps it.
        if (w < f && cell->RedPoint == EquipDressItem::RedPointType::eNone) {
            cell->RedPoint = EquipDressItem::RedPointType::eBest;
            cell->UpdateRedPointUI();
        }
    }
}

Ref<EquipDressItem> EquipUICtrl::SpawnEquip(const Ref<SceneObject>& parent) {
    const Ref<SceneObject> cell = _prefabEquip->Instantiate(parent);
    cell->SetLocalPosition({0, 0, 0});
    cell->SetLocalScale({1, 1, 1});
    // The search takes in inactive objects, so a template saved switched off still gives its
    // component.
    return cell->GetComponentInChildren<EquipDressItem>(Search::IncludeInactive);
}

void EquipUICtrl::SyncGuidesTween() {
    const auto row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kGuideLevelRow);
    if (!row) return;
    const auto level = parse::TryInt(row->sParam1);
    // The guide lasts up to and including the row's level: with 10 in the row, a player at 10
    // still has the cells reset and one at 11 does not. A missing row or a value that is no number
    // also ends it here. The cells are reset in one pass, so that the one just redrawn does not
    // run out of step with the others.
    if (!level || *level < Player_Module::GetModule().nLevel()) return;
    for (const Ref<EquipDressItem>& cell : GetAllDressItemListUI()) cell->ResetGuideTween();
}

// ---- The worn label ----

void EquipWearCtrl::Describe(Fields& fields) {
    fields("Text_Wear", Text_Wear);
}

// The text is set each time the label is enabled, so a label that was hidden during a change of
// language reads correctly when it shows again.
void EquipWearCtrl::OnEnabled() {
    if (Text_Wear) Text_Wear->SetText(CommonText(kWornText));
}
