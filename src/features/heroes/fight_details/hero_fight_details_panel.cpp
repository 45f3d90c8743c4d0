/*
 * Breaks a hero's combat power down into lines of label and number. `OnOpen` takes the hero from
 * `ShowRole`, builds a fresh attribute set, writes the total and shows the first tab. Both tabs
 * share one list: `UpdateProperties` parks the present lines and lets either `ShowFightShares` or
 * `ShowAttributes` take new ones through `TakeLine`. The attribute tab reads the set built in
 * `OnOpen`, so it must not be filled before that.
 */
#include "features/heroes/fight_details/hero_fight_details_panel.h"

#include <algorithm>

#include "base/format.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "config/data_table_mgr.h"
#include "config/facades/character_tables.h"
#include "config/schema/character.h"
#include "features/heroes/equip/equip_module.h"
#include "features/reliques/offline_award_module.h"
#include "features/reliques/relique_module.h"
#include "features/social/achievement_module.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/tabs/tab_scale.h"

REGISTER_PLAIN_CONTROL(HeroFightDetails_Control);
REGISTER_COMPONENT(HeroFightDetails_Panel);

using namespace view_parts;

namespace {

constexpr int kTitleText = 1700238;
constexpr int kFightTabText = 1700207;
constexpr int kPropertyTabText = 1700208;
constexpr int kSureText = 1700006;
constexpr char kColon[] = "：";

/// The labels of the combat-power sources, in the order of `GetFightNum`.
constexpr int kShareTexts[] = {1700255, 1700256, 1700257, 1700258,
                               1700259, 1700261, 1700307, 800070};

/// The attribute values of the second tab, in their order.
constexpr const char* kShownAttributes[] = {
    "HPValue",      "HPMax",    "AttackValue", "EquipAttackValue", "HPAdd",
    "HPAddPercent", "MissRate", "HitRate",     "CritRate",         "HitToNear"};

}  // namespace

void HeroFightDetails_Panel::OnInitialize() {
    const Ref<SceneObject> root = Node();
    // The template line lies inside the pool, so it is hidden along with the parked lines once the
    // pool is switched off.
    _prefabProperty = Child("PropertyPool/PropertyNode");
    _propertyPool = Child("PropertyPool");
    _propertyPool->SetActive(false);
    _transProperties = Child("Content/Properties/Viewport/Content");
    _txtTitle = PartOf<Text>(root, "Content/txtTitle");
    _fightNum = PartOf<Text>(root, "Content/FightNum/FightingText");
    _titleTab = Widget<TabTool>("Content/TabBar");
    _titleTab->SetTabChangedCallback({this, &HeroFightDetails_Panel::OnTabBtnClicked});
    for (const char* path : {"Content/btnClose", "Content/btnSure"})
        Widget<CButtonQel>(path)->onClick = {this, &HeroFightDetails_Panel::CloseSelf};
}

void HeroFightDetails_Panel::SwitchLanguage() {
    const Ref<SceneObject> root = Node();
    SetText(_txtTitle, CommonText(kTitleText));
    SetText(PartOf<Text>(root, "Content/TabBar/BtnFight/Text"), CommonText(kFightTabText));
    SetText(PartOf<Text>(root, "Content/TabBar/BtnProperty/Text"), CommonText(kPropertyTabText));
    SetText(PartOf<Text>(root, "Content/btnSure/fg/Text"), CommonText(kSureText));
}

// Without a hero the character id is 0, and the attribute set is still built, so `_heroAttribute`
// is not null when the second tab reads it.
void HeroFightDetails_Panel::OnOpen() {
    SwitchLanguage();
    const Role_Module::Role* role = ShowRole.Get();
    const int charId = role ? role->Bean()->iID : 0;
    _heroAttribute = New<CHeroAttribute>();
    _heroAttribute->Init(charId);
    SetText(_fightNum,
            std::to_string(Fighting::CalculateFighting(*_heroAttribute->attribute, charId)));
    _titleTab->RefreshUI(0);
    // Fills the first tab directly, without relying on the tab bar to report the change. Should
    // the bar report it as well, the list is just rebuilt, since `UpdateProperties` empties it
    // first.
    UpdateProperties(0);
}

void HeroFightDetails_Panel::CloseSelf() {
    App_Panel::CloseWindow(WindowID_HeroFightDetails);
}

void HeroFightDetails_Panel::OnTabBtnClicked(const std::string& tabName, bool isOn) {
    // The tab being left reports too, with `isOn` false; acting on it would fill the list with the
    // wrong tab's lines.
    if (!isOn) return;
    if (tabName == "BtnFight") UpdateProperties(0);
    if (tabName == "BtnProperty") UpdateProperties(1);
}

// Returns a line that is already placed in the list and recorded in `_properties`, so the caller
// has just the two texts to set. Both must be set, since a reused line still carries its old ones.
HeroFightDetails_Panel::PropertyNode& HeroFightDetails_Panel::TakeLine() {
    PropertyNode* line = lines.Reused();
    if (!line) {
        line = &lines.Make();
        line->go = _prefabProperty->Instantiate();
        line->_txtProperty = PartOf<Text>(line->go, "Property");
        line->_txtNumber = PartOf<Text>(line->go, "Number");
    }
    // Placement, scale and visibility are set for new and reused lines alike, so the result does
    // not depend on the state the template or the pool left behind.
    line->go->SetParent(_transProperties, Keep::LocalPose);
    line->go->SetLocalScale({1, 1, 1});
    line->go->SetLocalPosition({0, 0, 0});
    line->go->SetActive(true);
    _properties.push_back(line);
    return *line;
}

// Parks before filling, so that the new tab can use the old tab's lines. An index other than 0 or
// 1 leaves the list empty.
void HeroFightDetails_Panel::UpdateProperties(int index) {
    for (PropertyNode* line : _properties) {
        line->go->SetParent(_propertyPool, Keep::LocalPose);
        lines.Park(line);
    }
    _properties.clear();
    if (index == 0) ShowFightShares();
    if (index == 1) ShowAttributes();
}

// The index is a position in `kShareTexts`, and the two must be changed together: index 5, for
// instance, pairs label 1700261 with the skin's number. Cases 2 and 7 take no hero, so their
// numbers do not depend on which one is shown.
int HeroFightDetails_Panel::GetFightNum(int index) {
    const Role_Module::Role* role = ShowRole.Get();
    switch (index) {
        case 0: return role ? Fighting::CalFightingChar(role->Bean()->iID) : 0;
        case 1: return Equip_Module::GetCurBattleCapacity(role);
        case 2: return Relique_Module::GetCurBattleCapacity();
        case 3: return Role_Module::GetUpgradeStarFightNumber(role);
        case 4: return OfflineAwardModuleProxy::GetCurBattleCapacity(role);
        case 5: return Role_Module::GetHeroSkinFightNumber(role);
        case 6: return Achievement_Module::GetHeroAchievementFightNumber(role);
        case 7: return Equip_Module::CalculateSmeltEquipFighting();
        default: return 0;
    }
}

void HeroFightDetails_Panel::ShowFightShares() {
    for (int i = 0; i < static_cast<int>(std::size(kShareTexts)); ++i) {
        PropertyNode& line = TakeLine();
        SetText(line._txtProperty, CommonText(kShareTexts[i]) + kColon);
        SetText(line._txtNumber, std::to_string(GetFightNum(i)));
    }
}

// Lists the attributes in the order of `kShownAttributes`. The matching `TCharacter_Fighting` row
// supplies the label and the number format; the value shown is not multiplied by anything from
// that row.
void HeroFightDetails_Panel::ShowAttributes() {
    const Role_Module::Role* role = ShowRole.Get();
    const auto character =
        role ? CDTMgr::Instance().DT_Character_Char.GetItemByID(role->Bean()->iID) : nullptr;
    const auto weights = DataTableMgr::Instance().GetAllCharacter_Fighting();
    for (const char* name : kShownAttributes) {
        std::optional<float> value = _heroAttribute->attribute->FindValue(name);
        const auto weight = weights.Find(&cfg::TCharacter_Fighting::sAttribute, name);
        // An attribute needs both a value in the set and a row in the table; if either is missing,
        // its line is left out.
        if (!value || !weight) continue;
        float v = *value;
        // What every hero of the kind has does not count, as in the combat power.
        if (character) {
            if (weight->sAttribute == "MoveSpeed")
                v = std::max(v - static_cast<float>(character->iSpeed), 0.f);
            if (weight->sAttribute == "CritValue") v = std::max(v - 1.5f, 0.f);
            // A hit rate of 1.25 becomes 0.25 here, and one below 1 is shown as 0 rather than as a
            // negative number.
            if (weight->sAttribute == "HitRate") v = std::max(v - 1.f, 0.f);
        }
        std::string label =
            DataTableMgr::Instance().getCommonAttrTextBySTID("Attr_" + weight->sAttribute_s);
        // The label is looked up under "Attr_" first, and under "Up_" only when that gives an
        // empty text.
        if (label.empty())
            label = DataTableMgr::Instance().getCommonAttrTextBySTID("Up_" + weight->sAttribute_s);
        // Only values above zero get a sign added: a negative one brings its own minus, and zero
        // has none.
        const std::string sign = v > 0 ? "+" : "";
        // A percent sign in `sAttribute_s` marks a fraction to be shown as a percentage: 0.25
        // becomes 25 and reads "+25.0%". Other values are written as they are.
        const std::string number = weight->sAttribute_s.find('%') != std::string::npos
                                       ? sign + ToText(v * 100, "0.0") + "%"
                                       : sign + ToText(v);
        PropertyNode& line = TakeLine();
        SetText(line._txtProperty, label + kColon);
        SetText(line._txtNumber, number);
    }
}
