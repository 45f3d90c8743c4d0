/*
 * Shows one or two cards with a piece of equipment and sends the wear, upgrade, evaluation and
 * melt actions of their buttons. Opening the window deals out cards by opener; each card keeps
 * only a uid and looks the piece up afresh whenever it redraws or a button is pressed. Server
 * replies come back as notifications, which close the window, redraw the cards or start the
 * upgrade animation. Cards and attribute rows are pooled, so whatever one use changes has to be
 * reset before the next. Layout is rebuilt at once and again a moment later.
 */
#include "features/heroes/equip/equip_detail_panel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/item_tables.h"
#include "config/schema/character.h"
#include "config/schema/item.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/equip/equip_melt_panel.h"
#include "features/heroes/equip/equip_stars.h"
#include "features/heroes/equip/equip_ui_ctrl.h"
#include "features/heroes/equip/melt_confirm_panel.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "features/main/wallet_guide.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/effects/text_effects.h"

// These are the names that OnControlNotify tells apart, so a new branch there needs its name here
// as well.
REGISTER_PLAIN_CONTROL(EquipDetail_Control, NotifyStrings::Mode_Equip::WearEquip,
                       NotifyStrings::Mode_Equip::UnwearEquip,
                       NotifyStrings::Mode_Equip::UpdateData,
                       NotifyStrings::Mode_Equip::Melt_SelectCurEquip,
                       NotifyStrings::Mode_Equip::EvaluationDone,
                       NotifyStrings::Mode_Equip::UpgradeAttribute,
                       NotifyStrings::Mode_Equip::Upgrade, NotifyStrings::Mode_Equip::UpgradeWear,
                       NotifyStrings::Mode_Player::UpdateData,
                       NotifyStrings::Mode_BagItem::UpdateData);
REGISTER_COMPONENT(EquipDetail_Panel);
REGISTER_COMPONENT(EquipDetail_Item);

using Equip = Equip_Module::Equip;
using Opener = EquipDetail_Panel::Opener;
using Goods = CDT_Goods_Goods;

using namespace view_parts;

namespace {

constexpr char kCardPath[] = "uipanel/EquipDress/EquipDetail_equip.prefab";
constexpr char kRowPath[] = "uipanel/EquipDress/equip_dress_attri.prefab";
constexpr int kCloseSound = 1000013;
constexpr int kUpgradeWornSound = 3100064;
constexpr int kUnwearSound = 3100044;
// The wait before the second layout pass, and before the upgrade animation looks for its rows.
constexpr float kSettleSeconds = 0.1f;
constexpr float kCardWidth = 340;
constexpr int kGuideLevelRow = 211;

// Texts.
constexpr int kNotEvaluated = 800042, kNeedsLevel = 800002, kSlotLine = 800060;
// kClassNames is a base to which the class number is added: class 3 reads text 700103.
constexpr int kClassLine = 800003, kOnlyFor = 800009, kAnyClass = 1700184, kClassNames = 700100;
constexpr int kWear = 800010, kSelect = 800015, kUnwearNSelect = 800014, kEvaluate = 800013;
constexpr int kUnwear = 800011, kResolve = 800057, kPowerLabel = 1700177, kWornNow = 800058;
constexpr int kUpgradeHint = 800059, kEvaluationHint = 800031;
constexpr int kBreak = 1700209, kMaterials = 1700162, kUpgrade = 800012, kUpgradeCost = 800038;
constexpr int kWearGuide = 800054, kUpgradeGuide = 800055, kEvaluateGuide = 800056;
constexpr float kCardRim = 14;  // the card's frame and shadow at its sides
constexpr int kBaseTitle = 800017, kRandomTitle = 800018, kSetTitle = 1700178, kPieces = 1700179;
constexpr int kLevelCapTip = 1700248, kMaterialShortTip = 1700263, kNeeded = 800041;
constexpr int kAppraiseShort = 1700244;

constexpr float kRowSize = 22;
const Color kTitleColour{242 / 255.f, 190 / 255.f, 70 / 255.f, 1};
const Color kSpecColour{244 / 255.f, 92 / 255.f, 224 / 255.f, 1};
const Color kMetColour{53 / 255.f, 65 / 255.f, 100 / 255.f, 1};
const Color kUnmetColour{234 / 255.f, 46 / 255.f, 73 / 255.f, 1};
const Color kShortColour{1, 0, 0, 1};
constexpr char kGreen[] = "<color=#34D879>";
constexpr char kRed[] = "<color=#EC2E49>";
constexpr char kEnd[] = "</color>";
// Reveal tweens are started under this id, and StopReveals kills them by it.
constexpr char kRandomSequence[] = "animSeqRandom";
constexpr float kRevealSeconds = 0.5f;
constexpr float kPopSeconds = 0.2f;

/// A line's label with the blank before its value made one that never breaks, so that a narrow
/// card wraps inside the label and never leaves "1" or "Armor" alone on a line of its own.
std::string KeptWithItsValue(std::string label) {
    // A label such as "Slot: " has its last blank replaced, one such as "Level {0}" the blank
    // before the placeholder. A label with neither, an empty one included, comes back unchanged.
    const size_t blank = label.ends_with(' ') ? label.size() - 1 : label.rfind(" {0}");
    if (blank != std::string::npos) label.replace(blank, 1, "\u00a0");
    return label;
}

// Positions are bits, one for each slot. 48 is 16 + 32, a piece that fits either of two slots, and
// has a text of its own. Other combinations give an empty string, which DrawHeader uses to blank
// the line.
std::string SlotText(int position) {
    switch (position) {
        case 1: return CommonText(800061);
        case 2: return CommonText(800062);
        case 4: return CommonText(800063);
        case 8: return CommonText(800064);
        case 16: return CommonText(800066);
        case 32: return CommonText(800067);
        case 48: return CommonText(800065);
        default: return {};
    }
}

// The id from the hero's table row, or 0 without a hero. It is compared with ids written in the
// tables; calls that look for worn pieces by hero take iRoleID from the hero's record instead.
int CurrentHeroId() {
    const Role_Module::Role* hero = Role_Module::CurRole();
    return hero && hero->Bean() ? hero->Bean()->iID : 0;
}

/// "id;count" as two whole numbers; parts that are not numbers are dropped.
std::optional<std::pair<int, int>> MaterialOf(const std::string& cell) {
    std::vector<int> numbers;
    for (const std::string& part : CDTMgr::SpliteStrToString(cell, ';')) {
        if (const auto number = parse::TryInt(part)) numbers.push_back(*number);
    }
    // The count is checked after the dropping: "10;5" gives 10 and 5, while "10;x" is left with
    // one number and gives nothing.
    if (numbers.size() != 2) return std::nullopt;
    return std::pair{numbers[0], numbers[1]};
}

/// The guide bubbles show only to players up to this level.
std::optional<int> GuideLevelCap() {
    const auto row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kGuideLevelRow);
    // A missing row and a cell that is not a number both give no cap, and ShowGuide then leaves
    // the bubble untouched.
    if (!row) return std::nullopt;
    return parse::TryInt(row->sParam1);
}

std::string ShowText(const GoodData& data) {
    return Goods::GetGoodShowData(data).ToString();
}

std::vector<std::string> Modifiers(const std::string& cell) {
    // Empty parts are dropped, so a trailing separator or an empty cell adds no blank row to a
    // list.
    return text::Split(cell, '|', text::Empties::Drop);
}

// Stretches the line, more in height than in width, and brings it back to its normal size: two
// steps of 0.2 seconds, 0.4 in all.
Tween Pop(const Ref<Text>& text) {
    const Ref<SceneObject> node = text->Node();
    return tween::Sequence()
        .Append(tween::Scale(node, Vec3{1.025f, 1.25f, 1}, kPopSeconds))
        .Append(tween::Scale(node, Vec3{1, 1, 1}, kPopSeconds));
}

}  // namespace

// ---- The window ----

Ptr<Equip> EquipDetail_Panel::ShowEquip() {
    return Equip_Module::GetEquip(ShowEquipUID);
}

void EquipDetail_Panel::OnInitialize() {
    const Ref<SceneObject> root = Node();
    _panel = root->Require("panel");
    _pool = root->Require("pool");
    // Cards put under this node disappear because their parent is inactive; their own active flag
    // can stay as it is.
    _pool->SetActive(false);
    _prefabCard = ResourceManager::LoadAsset<SceneObject>(kCardPath);
    if (const Ref<CButtonQel> mask = PartOf<CButtonQel>(root, "mask")) {
        mask->onClick = {this, [] {
                             SoundManager::Instance().PlayUI(kCloseSound);
                             App_Panel::CloseWindow(WindowID_EquipDetail);
                         }};
    }
}

// Moves a card from the idle queue to the list of shown ones, and builds a new one only when none
// is idle. A card is in one of the two at a time, which OnOpen relies on when it empties the shown
// list.
Ref<EquipDetail_Item> EquipDetail_Panel::TakeCard() {
    Ref<EquipDetail_Item> card;
    if (!_idleCards.empty()) {
        card = _idleCards.front();
        _idleCards.pop_front();
    } else {
        card = _prefabCard->Instantiate(_pool)->GetComponent<EquipDetail_Item>();
    }
    _detailItems.push_back(card);
    card->Node()->SetParent(_panel, Keep::LocalPose);
    card->Node()->SetActive(true);
    return card;
}

void EquipDetail_Panel::OnOpen() {
    // Cards of the last opening are collected here and not in OnClose, so this has to run before
    // any card is taken; otherwise the old ones would stay on the panel beside the new.
    for (const Ref<EquipDetail_Item>& card : _detailItems) {
        card->Node()->SetParent(_pool, Keep::LocalPose);
        _idleCards.push_back(card);
    }
    _detailItems.clear();

    switch (opener) {
        case Opener::eMelt: TakeCard()->OnOpen(ShowEquipUID, Opener::eMelt); break;
        case Opener::eEquip: {
            const Ptr<Equip> shown = ShowEquip();
            Ptr<Equip> worn;
            // A piece that is not worn is compared with what the hero wears: the weakest piece in
            // the same position gets a card too. A worn piece stands alone.
            if (shown && shown->Bean() && !Equip_Module::isEquipWearing(shown)) {
                const Role_Module::Role* hero = Role_Module::CurRole();
                const int heroId = hero && hero->Data() ? hero->Data()->iRoleID : 0;
                worn = Equip_Module::GetWorstWear(heroId, shown->Bean()->iPosition);
            }
            // The worn piece takes its card first, so the cards stand in the order worn, then
            // selected.
            if (worn) TakeCard()->OnOpen(worn->Data()->sUniqueID, Opener::eEquip);
            TakeCard()->OnOpen(ShowEquipUID, Opener::eEquip);
            break;
        }
        default: break;
    }
}

void EquipDetail_Panel::OnClose() {
    // The cards stop their running reveals and forget their uid, but remain in the shown list
    // until the next opening.
    for (const Ref<EquipDetail_Item>& card : _detailItems) card->OnClose();
    ShowEquipUID.clear();
}

void EquipDetail_Panel::Refresh() {
    for (const Ref<EquipDetail_Item>& card : _detailItems) card->UpdateUI();
    const Ref<SceneObject> panel = _panel;
    // The cards change height as their lists are filled, so the panel around them is laid out only
    // after the wait.
    tween::Delay(kSettleSeconds, {panel, [panel] { layout::RebuildNow(*panel); }});
}

void EquipDetail_Panel::OnControlNotify(const Notification& notification) {
    CPanelBase::OnControlNotify(notification);
    using namespace NotifyStrings;
    const std::string& name = notification.Name;
    // These three end the business of the window: the piece was put on, taken off or chosen for
    // melting.
    if (name == Mode_Equip::WearEquip || name == Mode_Equip::UnwearEquip ||
        name == Mode_Equip::Melt_SelectCurEquip) {
        App_Panel::CloseWindow(WindowID_EquipDetail);
    } else if (name == Mode_Equip::UpgradeAttribute) {
        // The body lists the attributes that went up. Without such a list nothing is animated, and
        // this branch doesn't redraw; that comes with the other notifications.
        if (const auto* upProps = notification.Body.If<std::vector<std::string>>()) {
            for (const Ref<EquipDetail_Item>& card : _detailItems)
                card->PlayUpgradeAttributeAnimation(*upProps);
        }
    } else if (name == Mode_Equip::UpgradeWear) {
        Refresh();
        SoundManager::Instance().PlayUI(kUpgradeWornSound);
    } else if (name == Mode_Equip::UpdateData || name == Mode_Equip::EvaluationDone ||
               name == Mode_Equip::Upgrade || name == NotifyStrings::Mode_Player::UpdateData ||
               name == NotifyStrings::Mode_BagItem::UpdateData) {
        Refresh();
    }
}

void EquipDetail_Panel::SwitchLanguage() {
    for (const Ref<EquipDetail_Item>& card : _detailItems) card->OnLanguageChange();
}

// ---- A card ----

void EquipDetail_Item::OnCreated() {
    const Ref<SceneObject> root = Node();
    top = root->Find("Top");
    center = root->Find("Center");
    bottom = root->Find("Bottom");
    item = root->Find("Item");
    background = root->GetComponent<Image>();

    // Parts are looked up step by step, and a part that is missing leaves an empty reference. This
    // is why the drawing code tests a part before using it.
    titleHolder = top ? top->Find("Title") : Ref<SceneObject>{};
    title = PartOf<Text>(top, "Title/Title");
    fightNum = PartOf<Text>(top, "Fighting/FightNum");
    fightLabel = PartOf<Text>(top, "Fighting/Text");
    fightUp = top ? top->Find("Fighting/FightUp") : Ref<SceneObject>{};
    fightDown = top ? top->Find("Fighting/FightDown") : Ref<SceneObject>{};
    const Ref<SceneObject> frame = top ? top->Find("equipparent/equipparent/fg/Equip") : nullptr;
    iconFrame = frame ? frame->GetComponent<Image>() : Ref<Image>{};
    icon = PartOf<Image>(frame, "Icon");
    typeTag = PartOf<Image>(frame, "Type");
    stars = PartOf<EquipStars>(frame, "EquipStars");
    gridLevel = PartOf<Text>(frame, "Text");
    location = PartOf<Text>(top, "equipparent/Info/Location/Text");
    level = PartOf<Text>(top, "equipparent/Info/Level/Text");
    profession = PartOf<Text>(top, "equipparent/Info/Profession/Text");
    currentLabel = PartOf<Text>(top, "equipparent/CurrentEquip/Image/Desc");
    currentHolder = top ? top->Find("equipparent/CurrentEquip") : Ref<SceneObject>{};

    // Title takes the heading row and Prop the attribute rows. For a missing section the root
    // stays empty, and the update methods test it before they place rows.
    const auto section = [&](std::string_view name) {
        Section found;
        found.root = center ? center->Find(name) : Ref<SceneObject>{};
        if (found.root) {
            found.title = found.root->Find("Title");
            found.prop = found.root->Find("Prop");
        }
        return found;
    };
    propBase = section("PropBase");
    propRandom = section("PropRandom");
    propAtlas = section("PropAtlas");
    rowPool = center ? center->Find("pool") : Ref<SceneObject>{};
    SetActive(rowPool, false);
    upgrade = center ? center->Find("Upgrade") : Ref<SceneObject>{};
    materialIcon = PartOf<Image>(upgrade, "Material/Icon");
    materialText = PartOf<Text>(upgrade, "Material/Text");
    upgradeTitle = PartOf<Text>(upgrade, "Title/Title");

    evaluationTips = PartOf<Text>(bottom, "EvaluationTips");
    upgradeTips = PartOf<Text>(bottom, "UpGradeTips");
    // The hint height and the foot of the lists are measured once, before FitHint changes either.
    // They are the fixed base of its sums, so measuring them again later would add up the growth.
    if (evaluationTips) hintHeight = UiRect::Of(evaluationTips->Node())->Size().y;
    if (center) centerFoot = UiRect::Of(center)->OffsetMin().y;
    buttons = bottom ? bottom->Find("Buttons") : Ref<SceneObject>{};
    // Finds a button and binds its handler in one step. The node is returned even when it has no
    // button component, since it is still shown, hidden and captioned.
    const auto button = [&](std::string_view name, void (EquipDetail_Item::*handler)()) {
        const Ref<SceneObject> found = buttons ? buttons->Find(name) : Ref<SceneObject>{};
        if (const Ref<CButtonQel> press = found ? found->GetComponent<CButtonQel>() : nullptr)
            press->onClick = {this, handler};
        return found;
    };
    btnResolve = button("BtnResolve", &EquipDetail_Item::OnBtnResolve);
    btnWear = button("BtnWear", &EquipDetail_Item::OnBtnEquip);
    btnUnwear = button("BtnUnwear", &EquipDetail_Item::OnBtnUnwear);
    btnUpgrade = button("BtnUpgrade", &EquipDetail_Item::OnBtnUpgrade);
    btnEvaluation = button("BtnEvaluation", &EquipDetail_Item::OnBtnEvaluation);
    btnUnwearNSelect = button("BtnUnwearNSelect", &EquipDetail_Item::OnBtnUnwearNSelect);
    btnSelect = button("BtnSelect", &EquipDetail_Item::OnBtnSelect);
    upgradeCost = PartOf<Text>(btnUpgrade, "NeedGold/Text");
    upgradeCostIcon = PartOf<Image>(btnUpgrade, "NeedGold/Gold");
    evaluationCost = PartOf<Text>(btnEvaluation, "NeedGold/Text");
    evaluationCostIcon = PartOf<Image>(btnEvaluation, "NeedGold/Gold");
    guideWear = btnWear ? btnWear->Find("Guide") : Ref<SceneObject>{};
    guideUpgrade = btnUpgrade ? btnUpgrade->Find("Guide") : Ref<SceneObject>{};
    guideEvaluation = btnEvaluation ? btnEvaluation->Find("Guide") : Ref<SceneObject>{};

    rowTemplate = ResourceManager::LoadAsset<SceneObject>(kRowPath);
}

Ptr<Equip> EquipDetail_Item::ShowEquip() const {
    return Equip_Module::GetEquip(showEquipUID);
}

void EquipDetail_Item::OnOpen(const std::string& uid, Opener from) {
    showEquipUID = uid;
    opener = from;
    // UpdateRandom and UpdateAtlas keep the rows they find, so without this a card taken for
    // another piece would go on showing the rows of the last one. The base rows need no such step,
    // as UpdateBase returns them itself at each draw.
    ReturnRows(randomRows, randomTitle);
    ReturnRows(atlasRows, atlasTitle);
    const Ref<UiRect> rect = UiRect::Of(Node());
    // Only the width is fixed; the height is kept, because the layout decides it from the
    // contents.
    rect->SetSizeDelta({kCardWidth, rect->SizeDelta().y});
    SetActive(top, true);
    SetActive(center, true);
    SetActive(bottom, true);
    SetActive(item, false);
    UpdateUI();
}

void EquipDetail_Item::OnClose() {
    // Reveals hold pointers to this card's rows, so they have to end before the rows are dealt out
    // for another piece.
    StopReveals();
    showEquipUID.clear();
}

void EquipDetail_Item::UpdateUI() {
    const Ptr<Equip> piece = ShowEquip();
    // The uid may no longer lead to a piece, for example when a refresh comes after it has left
    // the bag. The card then stays as last drawn.
    if (!piece || !piece->Bean() || !piece->Data()) {
        logging::Error("【装备系统】准备显示的装备数据 == null");
        return;
    }
    // The order matters: the header turns the evaluation hint on by the piece's state, and the
    // card's own drawing comes last because a guide bubble hides the hints again.
    if (opener == Opener::eMelt) {
        DrawHeader(piece);
        UpdateAttributes(piece);
        DrawMeltCard(*piece);
    } else if (opener == Opener::eEquip) {
        DrawHeader(piece);
        UpdateAttributes(piece);
        DrawEquipCard(piece);
    }
    // Reads which hints are active, so it has to follow the drawing of the card.
    FitHint();
    if (center) layout::RebuildNow(*center);
    Vec3 at = Node()->LocalPosition();
    Node()->SetLocalPosition({at.x, at.y, 0});
    const Ref<SceneObject> self = Node();
    const Ref<SceneObject> middle = center;
    // A second pass after the wait, from the inside out: first the lists, then the card around
    // them. The scale and the depth are put back to their plain values as well.
    tween::Delay(kSettleSeconds, {self, [self, middle] {
                                      if (middle) layout::RebuildNow(*middle);
                                      layout::RebuildNow(*self);
                                      const Vec3 p = self->LocalPosition();
                                      self->SetLocalPosition({p.x, p.y, 0});
                                      self->SetLocalScale({1, 1, 1});
                                  }});
}

void EquipDetail_Item::DrawHeader(const Ptr<Equip>& piece) {
    const auto& bean = *piece->Bean();
    const auto& record = *piece->Data();
    if (currentHolder)
        currentHolder->SetActive(Role_Module::IsWearEquip(record.sUniqueID, CurrentHeroId()));

    const Row<cfg::TEquipAtlas>& atlas = piece->EquipAtlas();
    const std::string set = atlas ? atlas->sAtlasName : std::string();
    SetText(title, Equip_Module::GetEquipName(piece) + set);
    if (background)
        background->SetSprite(CGameSpriteMgr::GetEquip(Format("bg_equip_0{0}", bean.iQuality)));
    // The power stays hidden behind a question mark until the piece has been evaluated.
    SetText(fightNum,
            record.bEvaluation ? std::to_string(piece->Attribute().EquipFighting()) : "?");
    if (fightNum) layout::RebuildNow(*fightNum->Node()->Parent());
    if (title) title->SetColor(Equip_Module::GetQualityTitleColor(bean.iQuality));
    SetText(location, KeptWithItsValue(CommonText(kSlotLine)) + SlotText(bean.iPosition));
    if (location && SlotText(bean.iPosition).empty()) location->SetText("");
    if (iconFrame) iconFrame->SetSprite(CGameSpriteMgr::GetEquipBack(bean.iQuality));
    if (icon) icon->SetSprite(CGameSpriteMgr::GetEquip(std::to_string(bean.iEquipIcon)));
    if (typeTag) {
        // The two single slots 16 and 32 share the tag of the double position: slot 16 at quality
        // 3 reads "tagicon48_3".
        const int slot = bean.iPosition == 16 || bean.iPosition == 32 ? 48 : bean.iPosition;
        typeTag->SetSprite(CGameSpriteMgr::GetEquip(Format("tagicon{0}_{1}", slot, bean.iQuality)));
    }
    if (gridLevel) {
        if (record.bEvaluation) {
            // This level belongs to the slot, not to the piece, so two pieces for the same slot
            // show the same number. Level 7 reads "+7" and level 0 shows nothing.
            const int grid = Equip_Module::GetEquipGridLevel(bean.iPosition);
            gridLevel->SetText(grid == 0 ? "" : "+" + std::to_string(grid));
            gridLevel->SetColor(Color::White());
        } else {
            gridLevel->SetText(CommonText(kNotEvaluated));
            gridLevel->SetColor(Equip_Module::GetQualityColor(bean.iQuality));
        }
    }
    if (stars) stars->initSelfWithEquipLevel(bean.iLevelLimit);
    if (level) {
        level->SetText(Format(KeptWithItsValue(CommonText(kNeedsLevel)), bean.iLevelLimit));
        // The needed level itself is enough: at level 20 a piece for level 20 has the colour of a
        // met condition.
        level->SetColor(Player_Module::GetModule().nLevel() >= bean.iLevelLimit ? kMetColour
                                                                                : kUnmetColour);
    }
    if (profession) {
        std::vector<std::optional<int>> parts;
        // The rule is "kind|number": "2|5" allows only hero 5, and "1|3" only class 3, whose name
        // is text 700103. Anything else, a single "0" among it, keeps the line for any class set
        // above.
        for (const std::string& part : CDTMgr::SpliteStrToString(bean.sProfession, '|'))
            parts.push_back(parse::TryInt(part));
        const std::string classLine = KeptWithItsValue(CommonText(kClassLine));
        std::string line = Format(classLine, CommonText(kAnyClass));
        if (parts.size() == 2 && parts[0] && parts[1]) {
            if (*parts[0] == 2) {
                const auto hero = CDTMgr::Instance().DT_Character_Char.GetItemByID(*parts[1]);
                line = Format(CommonText(kOnlyFor), hero ? hero->sName : std::string());
            } else if (*parts[0] == 1) {
                line = Format(classLine, CommonText(kClassNames + *parts[1]));
            }
        }
        profession->SetText(line);
        profession->Node()->SetActive(true);
        profession->SetColor(Role_Module::IsEquipFit(bean.sProfession, 0) == 0 ? kMetColour
                                                                               : kUnmetColour);
    }
    // The material block makes sense only for a piece that can be upgraded here, one that is
    // evaluated and worn; the card draws its upgrade button under the same two conditions.
    SetActive(upgrade, record.bEvaluation && Role_Module::IsWearEquip(record.sUniqueID, 0));
    if (evaluationTips) evaluationTips->Node()->SetActive(!record.bEvaluation);

    const std::string material = Equip_Module::GetUpgradeCostMaterialNum(bean.iPosition);
    const std::vector<std::string> parts = CDTMgr::SpliteStrToString(material, ';');
    if (parts.size() == 2) {
        const int id = parse::TryInt(parts[0]).value_or(0);
        const int needed = parse::TryInt(parts[1]).value_or(0);
        if (materialIcon) {
            // The icon is searched among the equipment pictures by the id first, then among the
            // item pictures by the row's icon name, or by the id itself when there is no row.
            Ptr<Sprite> sprite = CGameSpriteMgr::GetEquip(parts[0]);
            if (!sprite) {
                const auto row = CDTMgr::Instance().DT_Item.GetItemByID(id);
                sprite = CGameSpriteMgr::GetItemUI(row ? row->sIcon : parts[0]);
            }
            materialIcon->SetSprite(sprite);
        }
        if (materialText) {
            const auto row = CDTMgr::Instance().DT_Item.GetItemByID(id);
            const int owned = BagItem_Module::GetItemCount(id);
            // Owned against needed: 3 of 5 reads "3/5" in red, and 5 of 5 is enough and turns
            // green.
            materialText->SetText((row ? row->sName : std::string()) + ":" +
                                  (owned < needed ? kRed : kGreen) + std::to_string(owned) + "/" +
                                  std::to_string(needed) + kEnd);
        }
    }
    UpdateUpgradeCaptions(bean);
}

// Brings a card to a common start, whatever its last use left: the shared parts on, the upgrade
// hint, the power arrows and each button off. DrawEquipCard and DrawMeltCard then switch on only
// what they need, so they have to call this first.
void EquipDetail_Item::ShowCommonParts() {
    for (const Ref<SceneObject>& part : {center, buttons, titleHolder}) SetActive(part, true);
    if (gridLevel) gridLevel->Node()->SetActive(true);
    if (stars) stars->Node()->SetActive(true);
    for (const Ref<Text>& line : {location, level, profession}) {
        // The parent is switched, because the line's holder has to come back along with its text.
        if (line) line->Node()->Parent()->SetActive(true);
    }
    if (upgradeTips) upgradeTips->Node()->SetActive(false);
    SetActive(fightUp, false);
    SetActive(fightDown, false);
    if (buttons) {
        for (const Ptr<SceneObject>& child : buttons->Children()) child->SetActive(false);
    }
}

// Gives a long hint more height and lifts the foot of the lists by the same amount, so they don't
// overlap. With a base height of 40 and a text that needs 61.3, the hint becomes 62 high and the
// lists end 22 higher. A hidden hint goes back to the base height and adds nothing.
void EquipDetail_Item::FitHint() {
    float extra = 0;
    for (const Ref<Text>& hint : {evaluationTips, upgradeTips}) {
        if (!hint) continue;
        const float height = hint->Node()->ActiveSelf()
                                 ? std::max(hintHeight, std::ceil(hint->PreferredHeight()))
                                 : hintHeight;
        UiRect::Of(hint->Node())->SetHeight(height);
        extra = std::max(extra, height - hintHeight);
    }
    if (!center) return;
    const Ref<UiRect> lists = UiRect::Of(center);
    // Counted from the measured foot and not from the current one, so repeated calls don't push
    // the lists up further and further.
    lists->SetOffsetMin({lists->OffsetMin().x, centerFoot + extra});
}

void EquipDetail_Item::ShowGuide(const Ref<SceneObject>& guide, bool show, int text) {
    if (!guide) return;
    const std::optional<int> cap = GuideLevelCap();
    if (!cap) return;
    // The cap is inclusive: with a cap of 10 a player at level 10 still sees the bubble, and one
    // at 11 doesn't.
    const bool shown = show && Player_Module::GetModule().nLevel() <= *cap;
    guide->SetActive(shown);
    if (const Ref<Text> words = PartOf<Text>(guide, "Text")) words->SetText(CommonText(text));
    if (shown) KeepGuideOnTheCard(guide);  // and on each frame, as the card is laid out
    // The bubble stands where the card's hint does, and says in its place what to do next.
    if (shown) {
        for (const Ref<Text>& hint : {evaluationTips, upgradeTips})
            if (hint) hint->Node()->SetActive(false);
    }
}

void EquipDetail_Item::OnFrame() {
    // Repeated on each frame because a later layout pass can move the buttons, and the bubbles
    // with them.
    for (const Ref<SceneObject>& guide : {guideWear, guideUpgrade, guideEvaluation})
        if (guide && guide->ActiveInHierarchy()) KeepGuideOnTheCard(guide);
}

void EquipDetail_Item::KeepGuideOnTheCard(const Ref<SceneObject>& guide) const {
    const Ref<UiRect> place = UiRect::Of(guide);
    const Ref<UiRect> card = UiRect::Of(Node());
    if (!place || !card || !guide->Parent()) return;
    // Over a button at the card's side the bubble leans in, its arrow still over the button, so
    // that its board stays within the card's rim. In the card's units, where it would stand
    // without leaning:
    const float scale = guide->Parent()->WorldScale().x / Node()->WorldScale().x;
    // The lean applied earlier is taken off again, so the sum starts from the upright place each
    // time. Otherwise a bubble that already leans would look as if it fitted and would swing back
    // on the next frame.
    const float leant = place->AnchoredPosition().x;
    Rect bubble = place->BoundsIn(*Node());
    bubble.x -= leant * scale;
    const Rect inside = card->BoundsIn(*Node());
    const float left = inside.x + kCardRim, right = inside.Max().x - kCardRim;
    float shift = 0;
    // On a card from 0 to 340 the board may reach from 14 to 326. A bubble from 250 to 350 gets a
    // shift of 326 - 350 = -24. The left side is tested after the right and with the shift
    // included, so it wins when the bubble is wider than the room.
    if (bubble.Max().x > right) shift = right - bubble.Max().x;
    if (bubble.x + shift < left) shift = left - bubble.x;
    // Back from the card's units to those of the button, with a guard against dividing by a scale
    // of zero.
    const float local = scale > 0 ? shift / scale : 0;
    // A difference below half a unit is ignored, so a bubble at rest is not moved again on each
    // frame.
    if (std::abs(local - leant) < 0.5f) return;
    place->SetAnchoredX(local);
    // The arrow moves by the opposite amount, which keeps it over the button: a bubble at -24 has
    // its arrow at +24.
    if (const Ref<UiRect> arrow = UiRect::Of(guide->Find("Arrow"))) arrow->SetAnchoredX(-local);
}

// Draws one of three states and returns after the first two: not yet evaluated, evaluated but not
// worn, and worn. Each state switches on its own buttons over the blank start of ShowCommonParts.
void EquipDetail_Item::DrawEquipCard(const Ptr<Equip>& piece) {
    ShowCommonParts();
    const auto& bean = *piece->Bean();
    const auto& record = *piece->Data();
    if (!record.bEvaluation) {
        SetActive(btnEvaluation, true);
        const auto material = MaterialOf(bean.sEvaluationMaterial);
        // Colours the cost and decides about the bubble, which invites to an evaluation only when
        // the materials are there.
        const bool enough = Equip_Module::IsItemEnoughEvaluation(piece);
        if (material) {
            SetText(evaluationCost, std::to_string(material->second));
            if (evaluationCostIcon) {
                const auto row = CDTMgr::Instance().DT_Item.GetItemByID(material->first);
                evaluationCostIcon->SetSprite(row ? CGameSpriteMgr::GetItemUI(row->sIcon)
                                                  : nullptr);
            }
        }
        if (evaluationCost) evaluationCost->SetColor(enough ? Color::White() : kShortColour);
        ShowGuide(guideEvaluation, enough, kEvaluateGuide);
        return;
    }
    const bool worn = Role_Module::IsWearEquip(record.sUniqueID, 0);
    SetActive(btnWear, !worn);
    SetActive(btnUnwear, worn);
    // The same two conditions colour the level and class lines of the header. They pick the
    // button's picture and outline; the press handler stays bound either way.
    const bool wearable = Player_Module::GetModule().nLevel() >= bean.iLevelLimit &&
                          Role_Module::IsEquipFit(bean.sProfession, 0) == 0;
    if (btnWear) {
        if (const Ref<Image> image = btnWear->GetComponent<Image>())
            image->SetSprite(
                CGameSpriteMgr::GetUICommon(wearable ? "btn_yellow_104" : "btn_gray_104"));
        if (const Ref<Ko::UI::KoOutLine> outline = PartOf<Ko::UI::KoOutLine>(btnWear, "Text"))
            outline->SetEnabled(wearable);
    }
    // The bubble urges the player to wear a piece only when it fits and its position has an empty
    // slot.
    ShowGuide(guideWear, wearable && Role_Module::IsWearEmpty(bean.iPosition, 0), kWearGuide);
    if (!worn) {
        SetActive(btnResolve, true);
        const Role_Module::Role* hero = Role_Module::CurRole();
        const int heroId = hero && hero->Data() ? hero->Data()->iRoleID : 0;
        // The arrows compare with the weakest worn piece of the position, the one that the second
        // card shows. Power 120 against 100 lights the upward arrow, 90 against 100 the downward
        // one; equal power or an empty slot leaves both off.
        if (const Ptr<Equip> other = Equip_Module::GetWorstWear(heroId, bean.iPosition)) {
            const int mine = piece->Attribute().EquipFighting();
            const int theirs = other->Attribute().EquipFighting();
            SetActive(fightUp, theirs < mine);
            SetActive(fightDown, theirs > mine);
        }
        return;
    }
    // From here on the piece is evaluated and worn, so the upgrade button appears with its price,
    // in red when the gold falls short.
    if (upgradeTips) upgradeTips->Node()->SetActive(true);
    SetActive(btnUpgrade, true);
    SetText(upgradeCost, CommonFunction::GetUnitStr(Equip_Module::GetUpgradeCostCoinNum(piece)));
    if (upgradeCost)
        upgradeCost->SetColor(Equip_Module::IsGoldEnough(piece) ? Color::White() : kShortColour);
    ShowGuide(guideUpgrade, Equip_Module::CanUpgrade(piece), kUpgradeGuide);
}

void EquipDetail_Item::DrawMeltCard(Equip& piece) {
    ShowCommonParts();
    // Asks about any hero, not only the current one, because a piece worn by another hero has to
    // be taken off before it is melted too.
    const bool worn = !Role_Module::AnyWearEquip(piece.Data()->sUniqueID).empty();
    SetActive(btnSelect, !worn);
    SetActive(btnUnwearNSelect, worn);
}

void EquipDetail_Item::UpdateUpgradeCaptions(const cfg::TEquip& bean) {
    // At certain slot levels the next step is a break and not a plain upgrade. Button and title
    // have to change together, and OnBtnUpgrade asks the same question when it chooses the
    // request.
    const bool breaking = Equip_Module::IsPosBreak(bean.iPosition);
    SetText(PartOf<Text>(btnUpgrade, "Text"), CommonText(breaking ? kBreak : kUpgrade));
    SetText(
        upgradeTitle,
        // The two texts stand apart in a language that spaces its words.
        breaking ? CommonText(kBreak) + " " + CommonText(kMaterials) : CommonText(kUpgradeCost));
}

void EquipDetail_Item::OnLanguageChange() {
    for (const auto& [button, id] :
         {std::pair{btnWear, kWear}, std::pair{btnSelect, kSelect},
          std::pair{btnUnwearNSelect, kUnwearNSelect}, std::pair{btnEvaluation, kEvaluate},
          std::pair{btnUnwear, kUnwear}, std::pair{btnResolve, kResolve}}) {
        SetText(PartOf<Text>(button, "Text"), CommonText(id));
    }
    SetText(fightLabel, CommonText(kPowerLabel));
    SetText(currentLabel, CommonText(kWornNow));
    SetText(upgradeTips, CommonText(kUpgradeHint));
    SetText(evaluationTips, CommonText(kEvaluationHint));
    // The hints may wrap into a different number of lines in the new language, so their heights
    // are fitted again after the texts are set.
    FitHint();
    for (const auto& [guide, id] :
         {std::pair{guideWear, kWearGuide}, std::pair{guideUpgrade, kUpgradeGuide},
          std::pair{guideEvaluation, kEvaluateGuide}}) {
        SetText(PartOf<Text>(guide, "Text"), CommonText(id));
    }
    // These two captions depend on the state of the slot, so they can be set only when the card
    // has a piece.
    if (const Ptr<Equip> piece = Equip_Module::FindEquip(showEquipUID); piece && piece->Bean())
        UpdateUpgradeCaptions(*piece->Bean());
}

// ---- The attribute lists ----

EquipDetail_Item::EquipAttribute* EquipDetail_Item::TakeRow() {
    // Hands out a row by pointer: an idle one if there is one, else a new one that is kept in
    // rows. Since idle queues, lists and reveals hold such pointers, rows must be a container that
    // doesn't move its elements when it grows.
    EquipAttribute* row = nullptr;
    if (!idleRows.empty()) {
        row = idleRows.front();
        idleRows.pop_front();
    } else {
        EquipAttribute& made = rows.emplace_back();
        made.go = rowTemplate->Instantiate(rowPool);
        made.text = PartOf<Text>(made.go, "Text");
        made.vfx = PartOf<ParticleSystem>(made.go, "Eff_EquipDetail_UI_Blue/Particle System");
        made.vfxSpec = PartOf<ParticleSystem>(made.go, "Eff_EquipDetail_UI_Purple/Particle System");
        made.vfxUp0to5 = PartOf<ParticleSystem>(made.go, "Eff_EquipAttribute_0_5/Particle System");
        made.vfxUp6to15 =
            PartOf<ParticleSystem>(made.go, "Eff_EquipAttribute_6_15/Particle System");
        made.vfxUpAfter15 =
            PartOf<ParticleSystem>(made.go, "Eff_EquipAttribute_15up/Particle System");
        row = &made;
    }
    // A reused row may have been a heading, a special line or in the middle of a pop, so its
    // scale, kind, font size and weight are set back. The text colour was already reset by
    // ReturnRow.
    row->go->SetLocalScale({1, 1, 1});
    row->isSpec = false;
    if (row->text) {
        row->text->SetFontSize(kRowSize);
        TextStyle style = row->text->Style();
        style.bold = false;
        row->text->SetStyle(style);
        row->text->Node()->SetLocalScale({1, 1, 1});
    }
    return row;
}

void EquipDetail_Item::PlaceRow(EquipAttribute& row, const Ref<SceneObject>& holder) {
    row.go->SetParent(holder, Keep::LocalPose);
    // As wide as its holder, also once the card has laid the holder out anew: a row keeps the
    // width of the list that laid it out before, and a heading placed before the card's first
    // layout kept its holder's first width, which stood out of the card's panel.
    if (const Ref<UiRect> rect = UiRect::Of(row.go)) {
        rect->SetAnchors({0, 0.5f}, {1, 0.5f});
        rect->SetSizeDelta({0, UiRect::Of(rowTemplate)->Height()});
    }
    row.go->SetLocalPosition({0, 0, 0});
    row.go->SetLocalScale({1, 1, 1});
    // Rows of one holder stand in the order in which they are placed, so callers place them from
    // top to bottom.
    row.go->MoveToLast();
}

void EquipDetail_Item::ReturnRow(EquipAttribute* row) {
    // Accepts null because a list has no heading before its first draw.
    if (!row) return;
    if (row->text) row->text->SetColor(Color::White());
    row->go->SetParent(rowPool, Keep::LocalPose);
    idleRows.push_back(row);
}

void EquipDetail_Item::ReturnRows(std::vector<EquipAttribute*>& list, EquipAttribute*& titleRow) {
    ReturnRow(titleRow);
    // The caller's pointer is cleared along with the list. A pointer left behind would put the
    // same row into the idle queue twice, and two lines would then share it.
    titleRow = nullptr;
    for (EquipAttribute* row : list) ReturnRow(row);
    list.clear();
}

EquipDetail_Item::EquipAttribute* EquipDetail_Item::PlaceTitle(const Section& section,
                                                               const std::string& words) {
    EquipAttribute* row = TakeRow();
    PlaceRow(*row, section.title);
    if (row->text) {
        row->text->SetText(words);
        row->text->SetFontSize(kRowSize);
        row->text->SetColor(kTitleColour);
    }
    return row;
}

void EquipDetail_Item::PlaceUpParticles(EquipAttribute& row) {
    if (!row.text) return;
    // Puts each effect by the end of the words: for a text 200 wide and an effect 40 wide the
    // position is 100 - 20 = 80.
    const float w = row.text->PreferredWidth() / 2;
    for (const Ref<ParticleSystem>& particle : {row.vfxUp0to5, row.vfxUp6to15, row.vfxUpAfter15}) {
        if (!particle) continue;
        const Ref<UiRect> rect = UiRect::Of(particle->Node()->Parent());
        rect->SetAnchoredPosition({w - rect->Size().x / 2, 0});
    }
}

void EquipDetail_Item::UpdateAttributes(const Ptr<Equip>& piece) {
    UpdateBase(piece);
    UpdateRandom(*piece);
    UpdateAtlas(*piece);
    if (center) layout::RebuildNow(*center);
    layout::RebuildNow(*Node());
    const Vec3 at = Node()->LocalPosition();
    Node()->SetLocalPosition({at.x, at.y, 0});
}

// Fills the list in three groups: the piece's own attributes with its upgrades added in,
// attributes that came only from upgrades, and those the next upgrade would bring for the first
// time. The sets of types keep one attribute from appearing in two groups. It starts anew at each
// call, since an upgrade can change both the values and the number of rows.
void EquipDetail_Item::UpdateBase(const Ptr<Equip>& piece) {
    ReturnRows(baseRows, baseTitle);
    if (!propBase.root) return;
    baseTitle = PlaceTitle(propBase, CommonText(kBaseTitle));
    const auto& bean = *piece->Bean();
    const auto& record = *piece->Data();
    const bool canUpgrade = Equip_Module::CanUpgrade(piece);
    std::vector<GoodData> ups;
    for (const auto& property : record.reptUpProperties)
        ups.push_back(Goods::GetGoodData(Equip_Module::GetAttributeStr(property)));
    const std::vector<std::string> nextUps = Modifiers(bean.sAttributesUp);

    // Adds what the next upgrade would give, in green, to each line of the same type, and places
    // the effects only if something was added. For a piece that can't be upgraded now the line
    // stays plain.
    const auto appendIncrease = [&](EquipAttribute& row, std::string& words,
                                    const std::string& key) {
        if (!canUpgrade) return;
        bool any = false;
        for (const std::string& next : nextUps) {
            const GoodData up = Goods::GetGoodData(next);
            if (up.goodType != key) continue;
            words += "<color=#34D879>(+" + std::to_string(up.value) + ")</color>";
            any = true;
        }
        if (any) PlaceUpParticles(row);
    };

    std::set<std::string> baseKeys;
    for (const std::string& modifier : Modifiers(bean.sAttributes)) {
        EquipAttribute* row = TakeRow();
        baseRows.push_back(row);
        PlaceRow(*row, propBase.prop);
        GoodData sum = Goods::GetGoodData(modifier);
        baseKeys.insert(sum.goodType);
        // Upgrades of the same type are added to the base value: 100 with upgrades of 15 and 5
        // reads 120, and with a next step of 10 it reads 120(+10).
        for (const GoodData& up : ups) {
            if (up.goodType == sum.goodType) sum.value += up.value;
        }
        std::string words = "<color=#FFFFFF>" + ShowText(sum) + kEnd;
        appendIncrease(*row, words, sum.goodType);
        if (row->text) row->text->SetText(words);
    }
    // Without upgrades so far the list ends with the piece's own attributes.
    if (record.reptUpProperties.empty()) return;

    std::set<std::string> upKeys;
    for (const GoodData& up : ups) {
        // Inserting into the set is the test for a repeat as well: it reports failure for a type
        // that already has its row.
        if (baseKeys.contains(up.goodType) || !upKeys.insert(up.goodType).second) continue;
        EquipAttribute* row = TakeRow();
        // These rows go straight under the section's root and, being placed last, stand below the
        // rows of the base list.
        PlaceRow(*row, propBase.root);
        baseRows.push_back(row);
        std::string words = ShowText(up);
        appendIncrease(*row, words, up.goodType);
        if (row->text) row->text->SetText(words);
    }
    if (!canUpgrade) return;
    std::set<std::string> newKeys;
    for (const std::string& next : nextUps) {
        const GoodData up = Goods::GetGoodData(next);
        // What is left are types that neither the base nor the upgrades have, so the whole line is
        // green and not just an increase at its end.
        if (baseKeys.contains(up.goodType) || upKeys.contains(up.goodType) ||
            !newKeys.insert(up.goodType).second)
            continue;
        EquipAttribute* row = TakeRow();
        PlaceRow(*row, propBase.root);
        baseRows.push_back(row);
        if (row->text) row->text->SetText(kGreen + ShowText(up) + kEnd);
        PlaceUpParticles(*row);
    }
}

void EquipDetail_Item::UpdateRandom(Equip& piece) {
    const auto& bean = *piece.Bean();
    const auto& record = *piece.Data();
    // Has to be read before the rows are made, as it tells a first draw from a redraw further
    // down.
    const bool existed = !randomRows.empty();
    if (!existed && propRandom.root) {
        const std::string* columns[] = {&bean.sRandomAttributes1, &bean.sRandomAttributes2,
                                        &bean.sRandomAttributes3, &bean.sRandomAttributes4,
                                        &bean.sRandomAttributes5};
        const auto add = [&](bool special) {
            EquipAttribute* row = TakeRow();
            PlaceRow(*row, propRandom.prop);
            row->isSpec = special;
            randomRows.push_back(row);
            if (row->text) {
                row->text->SetText("????");
                row->text->SetColor(special ? kSpecColour : Color::White());
            }
        };
        // The first column decides about the whole section, its heading included. The first two
        // columns make plain rows, and the last three make special ones in their own colour.
        if (columns[0]->empty()) {
            propRandom.root->SetActive(false);
        } else {
            propRandom.root->SetActive(true);
            randomTitle = PlaceTitle(propRandom, CommonText(kRandomTitle));
            add(false);
        }
        if (!columns[1]->empty()) add(false);
        for (int column = 2; column < 5; ++column) {
            if (!columns[column]->empty()) add(true);
        }
    }
    // The counter holds the steps still to run. While there are any, a redraw leaves the texts
    // alone, so the refreshes that follow an evaluation don't start the reveal again.
    if (_curAnimPropRandom >= 1) return;
    Tween sequence = tween::Sequence().Id(kRandomSequence).Target(Ref<Object>(this));
    // Stops at the shorter of the two, since a record may have fewer properties than there are
    // rows, or more.
    for (size_t i = 0; i < record.reptProperties.size() && i < randomRows.size(); ++i) {
        EquipAttribute* row = randomRows[i];
        const std::string words =
            ShowText(Goods::GetGoodData(Equip_Module::GetAttributeStr(record.reptProperties[i])));
        const Color colour = row->isSpec ? kSpecColour : Color::White();
        // Runs later from the tween, so it carries its own copies of the words and the colour. It
        // also takes its step off the counter, and so has to run once for each step added below.
        const auto set = [this, row, words, colour] {
            if (row->text) {
                row->text->SetText(words);
                row->text->SetColor(colour);
            }
            --_curAnimPropRandom;
        };
        // A reveal needs rows that were already on the card, an evaluated piece and words that
        // differ. Opening a card for a piece evaluated earlier therefore writes its lines without
        // effects.
        const bool reveal =
            row->text && row->text->GetText() != words && existed && record.bEvaluation;
        if (reveal) {
            const Ref<ParticleSystem> particle = row->isSpec ? row->vfxSpec : row->vfx;
            // The effect starts, the words change in the same moment, and after half a second the
            // line pops. Steps are appended, so each takes 0.5 + 0.4 = 0.9 seconds and the third
            // line starts after 1.8.
            Tween step = tween::Sequence()
                             .Call({this,
                                    [particle] {
                                        if (particle) particle->Play();
                                    }})
                             .Call({this, set})
                             .Interval(kRevealSeconds);
            if (row->text) step = step.Append(Pop(row->text));
            sequence = sequence.Append(step);
        } else {
            sequence = sequence.Call({this, set});
        }
        ++_curAnimPropRandom;
    }
}

void EquipDetail_Item::StopReveals() {
    tween::KillId(kRandomSequence);
    // A killed sequence no longer runs the calls that count down, so the counter is cleared by
    // hand. Left above zero, it would block UpdateRandom from then on.
    _curAnimPropRandom = 0;
}

void EquipDetail_Item::UpdateAtlas(Equip& piece) {
    // Filled once for each opening, as OnOpen returns these rows. Refreshes in between leave the
    // count and the colours as they are.
    if (!atlasRows.empty() || !propAtlas.root) return;
    const auto& bean = *piece.Bean();
    const Row<cfg::TEquipAtlas>& atlas = piece.EquipAtlas();
    const RowList<cfg::TEquipAtlasAttribute>& bonuses = piece.EquipAtlasAttributes();
    // A piece outside a set, or a set without bonuses, hides the section, which a later piece with
    // a set switches on again.
    if (!atlas || bonuses.empty()) {
        propAtlas.root->SetActive(false);
        return;
    }
    propAtlas.root->SetActive(true);
    atlasTitle = PlaceTitle(propAtlas, CommonText(kSetTitle) + "(" + atlas->sAtlasDesc + ")");

    // How many pieces of the set the hero would wear with this one in place.
    int count = 0;
    std::vector<std::optional<int>> rule;
    for (const std::string& part : CDTMgr::SpliteStrToString(atlas->sProfession, '|'))
        rule.push_back(parse::TryInt(part));
    // The count is made for a set open to anyone, written "0", or bound to the current hero,
    // written "2|" and the hero's id. A part that is not a number matches neither. For other
    // heroes the count stays 0.
    const bool forHero = (rule.size() == 2 && rule[0] == 2 && rule[1] == CurrentHeroId()) ||
                         (rule.size() == 1 && rule[0] == 0);
    if (forHero) {
        count = Equip_Module::GetEquipAtlasCount(bean.iAtlasID);
        const Role_Module::Role* hero = Role_Module::CurRole();
        const int heroId = hero && hero->Data() ? hero->Data()->iRoleID : 0;
        const Ptr<Equip> replaced = Equip_Module::GetWorstWear(heroId, bean.iPosition);
        // The new piece counts only if it doesn't replace one of the same set. With 2 pieces worn,
        // an empty slot or a piece of another set there makes 3, while swapping one of the two
        // keeps 2.
        if (!replaced || (replaced->Bean() && replaced->Bean()->iAtlasID != bean.iAtlasID)) ++count;
    }
    for (const auto& bonus : bonuses) {
        EquipAttribute* row = TakeRow();
        PlaceRow(*row, propAtlas.prop);
        atlasRows.push_back(row);
        const Goods::GoodShowData shown = Goods::GetGoodShowData(bonus->sAttributes);
        const std::string words = "【" + std::to_string(bonus->iEquipCnt) + CommonText(kPieces) +
                                  "】：" + shown.goodType + shown.symbol + shown.value;
        // A bonus turns green once the count reaches it: with 3 pieces the lines for 2 and 3 are
        // green and the line for 4 is white.
        if (row->text)
            row->text->SetText(Format(count < bonus->iEquipCnt ? "<color=#FFFFFF>{0}</color>"
                                                               : "<color=#34D879>{0}</color>",
                                      words));
    }
}

void EquipDetail_Item::PlayUpgradeAttributeAnimation(const std::vector<std::string>& upProps) {
    std::vector<std::string> names;
    // Rows carry no attribute key, so they are found by the displayed name, and the properties are
    // turned into these names first.
    for (const std::string& text : upProps) names.push_back(Goods::GetGoodShowData(text).goodType);
    // The rows are read when the wait is over, not now, so the animation works on the lines of a
    // redraw that came in between and not on rows already returned.
    tween::Delay(
        kSettleSeconds,
        {this, [this, names] {
             const Ptr<Equip> piece = Equip_Module::FindEquip(showEquipUID);
             const int grid = piece && piece->Bean()
                                  ? Equip_Module::GetEquipGridLevel(piece->Bean()->iPosition)
                                  : 0;
             Tween sequence = tween::Sequence();
             for (EquipAttribute* row : baseRows) {
                 if (!row->text) continue;
                 for (const std::string& name : names) {
                     if (!text::Contains(row->text->GetText(), name)) continue;
                     // Inserted at time 0 instead of appended, so the lines that went up pop
                     // together.
                     sequence = sequence.Insert(0, Pop(row->text));
                     // The three effects are stopped first, so that one left from an earlier level
                     // doesn't run beside the new one.
                     for (const auto& p : {row->vfxUp0to5, row->vfxUp6to15, row->vfxUpAfter15}) {
                         if (p) p->Stop();
                     }
                     // The slot's level picks the effect: up to 5 the first, 6 to 15 the second,
                     // from 16 the third.
                     const Ref<ParticleSystem> play = grid < 6    ? row->vfxUp0to5
                                                      : grid < 16 ? row->vfxUp6to15
                                                                  : row->vfxUpAfter15;
                     if (play) play->Play();
                 }
             }
         }});
}

// ---- The buttons ----

void EquipDetail_Item::OnBtnEquip() {
    if (opener != Opener::eEquip && opener != Opener::eMelt) return;
    const Ptr<Equip> piece = ShowEquip();
    if (!piece || !piece->Bean() || !piece->Data()) return;
    // The position is a bit mask, taken apart into single slots: 48 has bits 4 and 5 set and gives
    // 16 and 32. One slot is sent straight away; for more, a free one is searched.
    const int mask = piece->Bean()->iPosition;
    std::vector<int> slots;
    for (int k = 0; k < EquipUICtrl::s_equipGridCount; ++k) {
        if (mask & (1 << k)) slots.push_back(1 << k);
    }
    if (slots.empty()) return;
    if (slots.size() == 1) {
        Equip_Module::SendSetEquipReq(piece->Data()->sUniqueID, slots[0]);
        return;
    }
    const Role_Module::Role* hero = Role_Module::CurRole();
    const int free =
        Role_Module::GetEmptyPosition(mask, hero && hero->Data() ? hero->Data()->iRoleID : 0);
    // With each fitting slot taken, the player has to choose which piece to replace. The window
    // closes first, and the slots travel with the notification.
    if (free == -1) {
        App_Panel::CloseWindow(WindowID_EquipDetail);
        CUIFrame::SendNotification(NotifyStrings::Mode_Equip::ChooseWear, slots);
        return;
    }
    Equip_Module::SendSetEquipReq(piece->Data()->sUniqueID, free);
}

void EquipDetail_Item::OnBtnUnwear() {
    SoundManager::Instance().PlayUI(kUnwearSound);
    if (const Ptr<Equip> piece = ShowEquip(); piece && piece->Data())
        Equip_Module::SendCancelEquipReq(piece->Data()->sUniqueID, 0);
}

void EquipDetail_Item::OnBtnUpgrade() {
    const Ptr<Equip> piece = ShowEquip();
    if (!piece || !piece->Bean() || !piece->Data()) return;
    const int slot = piece->Bean()->iPosition;
    // A slot can't rise above the player's level: at level 20 a slot at 20 gets the tip, and one
    // at 19 may go on.
    if (Equip_Module::GetEquipGridLevel(slot) >= Player_Module::GetModule().nLevel()) {
        FloatTipsManager::Instance().ShowImmediately(CommonText(kLevelCapTip), "", 1.5f);
        return;
    }
    const std::vector<std::string> parts =
        CDTMgr::SpliteStrToString(Equip_Module::GetUpgradeCostMaterialNum(slot), ';');
    if (parts.size() == 2) {
        const auto id = parse::TryInt(parts[0]);
        const auto count = parse::TryInt(parts[1]);
        // Material is checked before gold, so a player short of both hears of the material. A cell
        // that can't be read as id and count skips this check.
        if (id && count && BagItem_Module::GetItemCount(*id) < *count) {
            FloatTipsManager::Instance().Show(CommonText(kMaterialShortTip));
            return;
        }
    }
    if (Equip_Module::IsGoldEnough(piece)) {
        // The slot decides between the two requests, and a plain upgrade asks for one level at a
        // time.
        if (Equip_Module::IsPosBreak(slot)) {
            Equip_Module::SendBreakEquipReq(piece->Data()->sUniqueID, slot);
        } else {
            Equip_Module::SendUpgradeEquipReq(piece->Data()->sUniqueID, 1, slot);
        }
        return;
    }
    // Reached only when the gold falls short. A price of zero opens no top-up window, as there is
    // no amount to ask for.
    if (const int cost = Equip_Module::GetUpgradeCostCoinNum(piece); cost != 0)
        WalletGuide_Control::PopWindowGoldAtLeast(static_cast<uint32_t>(cost));
}

void EquipDetail_Item::OnBtnEvaluation() {
    const Ptr<Equip> piece = ShowEquip();
    if (!piece || !piece->Bean()) return;
    // A piece whose material cell can't be read skips the count and goes straight to the request.
    if (const auto material = MaterialOf(piece->Bean()->sEvaluationMaterial);
        material && BagItem_Module::GetItemCount(material->first) < material->second) {
        FloatTipsManager::Instance().Show(CommonText(kMaterials) + CommonText(kNeeded) +
                                          CommonText(kAppraiseShort));
        return;
    }
    Equip_Module::SendEvaluateEquipReq(piece);
}

void EquipDetail_Item::OnBtnResolve() {
    const Ptr<Equip> piece = ShowEquip();
    if (!piece || !piece->Data()) return;
    // The uid is put on the shared list before the melt window opens, so it is there when that
    // window starts.
    EquipMeltUICtrl::_preChoosedList.push_back(piece->Data()->sUniqueID);
    App_Panel::CloseWindow(WindowID_EquipDetail);
    App_Panel::ShowWindow(WindowID_EquipMelt);
}

void EquipDetail_Item::AskMeltConfirm(const Ptr<Equip>& piece) {
    // The request is filled before the confirm window is shown, since it is handed over through
    // this shared object and not as an argument. The list is replaced, so pieces of an earlier
    // question don't remain.
    MeltConfirmUICtrl::Request().s_opener = MeltConfirmUICtrl::Opener::eDetial;
    MeltConfirmUICtrl::Request().ConfirmEquips = {piece};
    App_Panel::ShowWindow(WindowID_MeltConfirm);
    App_Panel::CloseWindow(WindowID_EquipDetail);
}

void EquipDetail_Item::OnBtnUnwearNSelect() {
    const Ptr<Equip> piece = ShowEquip();
    if (!piece || !piece->Data()) return;
    // The question comes before anything is sent, so a piece that needs confirming is still worn
    // while the player decides.
    if (Equip_Module::NeedConfirm(piece)) {
        AskMeltConfirm(piece);
        return;
    }
    // One request goes out for each hero that wears the piece. The window closes by the
    // notification that it was taken off, not here.
    for (const int hero : Role_Module::AnyWearEquip(piece->Data()->sUniqueID))
        Equip_Module::SendCancelEquipReq(piece->Data()->sUniqueID, hero);
}

void EquipDetail_Item::OnBtnSelect() {
    const Ptr<Equip> piece = ShowEquip();
    if (!piece) return;
    if (Equip_Module::NeedConfirm(piece)) {
        AskMeltConfirm(piece);
        return;
    }
    // The notification carries no uid. The same name comes back to OnControlNotify and closes this
    // window.
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::Melt_SelectCurEquip);
}
