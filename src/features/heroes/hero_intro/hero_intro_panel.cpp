/*
 * Fills the hero introduction window from the static ShowRole, which the opener must set before
 * OnOpen runs. Opening rebuilds one tab per intro row of that hero and then selects the first.
 * Choosing a tab finds its row again through the tab's object name, writes the two text lines and
 * swaps the skill icons. Tabs and icons are recycled: the lists _introBtns and _skills hold what
 * is on display, and everything in them goes back under an inactive pool node before a refill.
 */
#include "features/heroes/hero_intro/hero_intro_panel.h"

#include "assets/resource_manager.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/skill_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/effects/gradient_effects.h"
#include "ui/widgets/tabs/tab_scale.h"

REGISTER_PLAIN_CONTROL(HeroIntro_Control);
REGISTER_COMPONENT(HeroIntro_Panel);

using namespace view_parts;

namespace {

constexpr char kSkillPath[] = "uipanel/role/RoleSkill.prefab";
constexpr int kTitleText = 1700196;
constexpr int kSkillsText = 1700157;
constexpr int kCoreSkillsText = 1700199;
constexpr int kSureText = 1700006;
constexpr int kGoodAtText = 1700200;
constexpr int kBadAtText = 1700201;
constexpr char kColon[] = "：";
constexpr float kTipOffset = 50;

// Hides an object by moving it under a pool node, which OnInitialize made inactive, so its own
// active flag stays untouched and Place can bring it back by reparenting alone.
void Park(const Ref<SceneObject>& go, const Ref<SceneObject>& pool) {
    go->SetParent(pool, Keep::LocalPose);
}

// SetParent keeps the local pose, so scale and position are reset here; otherwise a recycled
// object would bring along the pose it had in its last place.
void Place(const Ref<SceneObject>& go, const Ref<SceneObject>& parent) {
    go->SetParent(parent, Keep::LocalPose);
    go->SetLocalScale({1, 1, 1});
    go->SetLocalPosition({0, 0, 0});
}

}  // namespace

void HeroIntro_Panel::OnInitialize() {
    _prefabSkill = ResourceManager::Load<SceneObject>(kSkillPath);
    _transSkills = Child("Content/Skill/Skills");
    _transCoreSkills = Child("Content/CoreSkill/Skills/Viewport/Content");
    _skillPool = Child("SkillPool");
    _skillPool->SetActive(false);
    _transIntroBtns = Widget<TabTool>("Content/IntroBtns/Viewport/Content/TabBar");
    _transIntroBtns->SetTabChangedCallback({this, &HeroIntro_Panel::OnIntroBtnClicked});
    _IntroBtnPool = Child("IntroBtnPool");
    _prefabIntroBtn = Child("IntroBtnPool/BtnIntro");
    _IntroBtnPool->SetActive(false);
    const Ref<SceneObject> root = Node();
    _txtTitle = PartOf<Text>(root, "Content/txtTitle");
    _txtGoodAt = PartOf<Text>(root, "Content/Text_GoodAt");
    _txtBadAt = PartOf<Text>(root, "Content/Text_BadAt");
    for (const char* path : {"Content/btnClose", "Content/btnSure"})
        Widget<CButtonQel>(path)->onClick = {this, &HeroIntro_Panel::CloseSelf};
}

// Sets only the fixed captions. The good-at and bad-at lines mix a caption with row data and are
// written in OnIntroBtnClicked.
void HeroIntro_Panel::SwitchLanguage() {
    const Ref<SceneObject> root = Node();
    SetText(_txtTitle, CommonText(kTitleText));
    SetText(PartOf<Text>(root, "Content/Skill/Text"), CommonText(kSkillsText));
    SetText(PartOf<Text>(root, "Content/CoreSkill/Text"), CommonText(kCoreSkillsText));
    SetText(PartOf<Text>(root, "Content/btnSure/fg/Text"), CommonText(kSureText));
}

void HeroIntro_Panel::OnOpen() {
    // Both scrolled contents return to their origin, so a reopened window does not keep the scroll
    // offset of the last visit.
    _transCoreSkills->SetLocalPosition({0, 0, 0});
    _transIntroBtns->Node()->Parent()->SetLocalPosition({0, 0, 0});
    UpdateIntroBtns();
}

void HeroIntro_Panel::CloseSelf() {
    App_Panel::CloseWindow(WindowID_HeroIntro);
}

void HeroIntro_Panel::UpdateIntroBtns() {
    for (IntroBtn* tab : _introBtns) {
        Park(tab->go, _IntroBtnPool);
        // A parked tab is switched off so that it does not come back from the pool already
        // selected.
        tab->go->GetComponent<Toggle>()->SetOnSilently(false);
        tabs.Park(tab);
    }
    // Must precede the early return below, or the list would still point at tabs that are already
    // parked and free for reuse.
    _introBtns.clear();
    Role_Module::Role* role = ShowRole.Get();
    if (!role || role->HeroIntros().empty()) {
        // Nothing of the hero shown before may stay.
        ParkSkills();
        SetText(_txtGoodAt, "");
        SetText(_txtBadAt, "");
        return;
    }
    const RowList<cfg::THero_Intro>& rows = role->HeroIntros();
    const Ref<SceneObject> bar = _transIntroBtns->Node();
    for (const Row<cfg::THero_Intro>& row : rows) {
        // Null when no parked tab is left; only then is a new one built, so its caption is looked
        // up once and kept for later uses.
        IntroBtn* tab = tabs.Reused();
        if (!tab) {
            tab = &tabs.Make();
            tab->go = _prefabIntroBtn->Instantiate();
            tab->go->SetActive(true);
            tab->_txtmodeName = PartOf<Text>(tab->go, "Text");
        }
        tab->bean = row;
        _introBtns.push_back(tab);
        Place(tab->go, bar);
        // The object name carries the row id, and OnIntroBtnClicked parses it back: iID 12 becomes
        // "12" and then 12 again. Renaming a tab would cut it off from its row.
        tab->go->SetName(std::to_string(row->iID));
        SetText(tab->_txtmodeName, row->sModeName);
    }
    _transIntroBtns->RefreshUI(0);
    // The direct call fills the page for the first row without relying on RefreshUI to report a
    // change. The front row exists because an empty list returned above.
    OnIntroBtnClicked(std::to_string(rows.front()->iID), true);
}

void HeroIntro_Panel::OnIntroBtnClicked(const std::string& tabName, bool isOn) {
    Role_Module::Role* role = ShowRole.Get();
    if (isOn && role) {
        const auto id = parse::TryInt(tabName);
        for (const Row<cfg::THero_Intro>& row : role->HeroIntros()) {
            // A name that is not a number matches no row, which leaves the texts and skills as
            // they were.
            if (!id || row->iID != *id) continue;
            SetText(_txtGoodAt, CommonText(kGoodAtText) + kColon + row->sGoodAt);
            SetText(_txtBadAt, CommonText(kBadAtText) + kColon + row->sBadAt);
            UpdateSkills(*row);
            break;
        }
    }
    // The chosen tab's caption glows in its gradient; the others keep their outline.
    for (const IntroBtn* tab : _introBtns) {
        const bool selected = isOn && tab->go->Name() == tabName;
        const Ref<SceneObject> label = tab->_txtmodeName ? tab->_txtmodeName->Node() : nullptr;
        if (!label) continue;
        if (const auto gradient = label->GetComponent<VuzavErizevo::Gradient>())
            gradient->SetEnabled(selected);
        if (const auto outline = label->GetComponent<OutlineEffect>())
            outline->SetEnabled(!selected);
    }
}

// Takes a parked icon or builds one, and lists it in _skills so that ParkSkills can return it
// later.
HeroIntro_Panel::Skill& HeroIntro_Panel::TakeSkill() {
    Skill* skill = skillIcons.Reused();
    if (!skill) {
        skill = &skillIcons.Make();
        skill->go = _prefabSkill->Instantiate();
        skill->icon = PartOf<Image>(skill->go, "SkillIcon");
        skill->skillLock = skill->go->Find("Lock");
        if (const auto mask = PartOf<Button>(skill->go, "BtnMask")) {
            // Attached only when the icon is built, because adding it on each reuse would stack
            // handlers. It captures the entry's address, which therefore has to stay valid while
            // the icon lives, and ShowDesc reads the bean at tap time, so a reused icon shows its
            // current skill.
            mask->onClick += {this, [this, skill] {
                                  _selectedSkill = skill;
                                  ShowDesc(true);
                              }};
        }
    }
    _skills.push_back(skill);
    return *skill;
}

void HeroIntro_Panel::AddSkill(int skillId, const Ref<SceneObject>& parent) {
    Skill& skill = TakeSkill();
    // The bean must be set before UpdateUI reads it. An id without a row still takes a slot, with
    // its sprites cleared.
    skill.bean = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skillId);
    Place(skill.go, parent);
    skill.UpdateUI();
}

void HeroIntro_Panel::ParkSkills() {
    for (Skill* skill : _skills) {
        Park(skill->go, _skillPool);
        skillIcons.Park(skill);
    }
    _skills.clear();
}

void HeroIntro_Panel::UpdateSkills(const cfg::THero_Intro& row) {
    ParkSkills();
    const Role_Module::Role* role = ShowRole.Get();
    // The hero's own skills are separated by '|' and the row's core skills by ';'. In the core
    // list a part that is not a number is skipped: "201;x;203" adds icons for 201 and 203.
    for (const int id : CDTMgr::SpliteStrToInt(role ? role->Bean()->sSkills : "", '|'))
        AddSkill(id, _transSkills);
    for (const std::string& part : text::Split(row.sCoreSkills, ';')) {
        if (const auto id = parse::TryInt(part)) AddSkill(*id, _transCoreSkills);
    }
}

void HeroIntro_Panel::Skill::UpdateUI() const {
    const Ref<Image> frame = go->GetComponent<Image>();
    if (!bean) {
        // An icon from the pool would still wear the skill it showed last.
        if (frame) frame->SetSprite(nullptr);
        if (icon) icon->SetSprite(nullptr);
        return;
    }
    if (frame)
        frame->SetSprite(
            CGameSpriteMgr::GetSkillIconBg(static_cast<SkillIconType>(bean->iSkillType)));
    const auto row = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(bean->iSkillID);
    if (row && icon) icon->SetSprite(CGameSpriteMgr::GetSkillIcon(row->iSkillIcon));
    SetActive(skillLock, isLock);
}

void HeroIntro_Panel::ShowDesc(bool isShow) {
    // An icon whose skill row was not found has no bean, so tapping it opens no tip.
    if (!isShow || !_selectedSkill || !_selectedSkill->bean) return;
    RoDurir::Utility::CommonFunction::ShowSkillTip(_selectedSkill->bean->iSkillID,
                                                   _selectedSkill->go, kTipOffset);
}
