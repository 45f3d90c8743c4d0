/*
 * Shows the skills that the current stage unlocks for one hero, each in a cell made from a prefab.
 * Every opening runs Fill, which returns the old cells to a pool, picks the matching table rows
 * and takes a cell for each, from the pool if it can. The click handler is attached when a cell is
 * built and looks its skill up in _skills, so the list must match what is on screen.
 */
#include "features/main/release_stage.h"

#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/session/battle_game.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/schema/skill.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/main/game_stage_panel.h"
#include "login/login_module.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(ReleaseStage_Control);
REGISTER_COMPONENT(ReleaseStage_Panel);

namespace {

// Only slot rows of this character are listed.
constexpr int kFirstHero = 1001;
constexpr const char* kSkillCell = "uipanel/role/RoleSkill.prefab";
constexpr int kTitleText = 1500002;
constexpr int kCloseText = 300029;
constexpr int kSkillsTitleText = 1500001;
constexpr float kTipOffset = 50;

}  // namespace

void ReleaseStage_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Button_Close", Button_Close)("Text_Title", Text_Title)("Text_Close", Text_Close);
    fields("Text_UnlockSkillTitle", Text_UnlockSkillTitle)("mStageCtrl", mStageCtrl);
    fields("_ObjSkills", _ObjSkills)("_transSkills", _transSkills)("_skillPool", _skillPool);
}

void ReleaseStage_Panel::OnInitialize() {
    _prefabSkill = ResourceManager::Load<SceneObject>(kSkillCell);
    Button_Close->onClick = {this, [] { App_Panel::CloseWindow(WindowID_UnlockStage); }};
}

void ReleaseStage_Panel::OnOpen() {
    Fill();
    SwitchLanguage();
}

// Cleared on closing, so the flag still holds while the panel is open.
void ReleaseStage_Panel::OnClose() {
    Login_Module::GetModule().GetModuleData().SetFirtInChapter(false);
}

ReleaseStage_Panel::Skill ReleaseStage_Panel::TakeCell() {
    // A pooled cell still has its click handler and its last skill; Fill replaces the skill before
    // drawing.
    if (!_skillPoolQueue.empty()) {
        Skill cell = _skillPoolQueue.front();
        _skillPoolQueue.pop_front();
        return cell;
    }
    // A cell that cannot be built is still listed, without a look.
    Skill cell;
    if (!_prefabSkill) return cell;
    cell.go = _prefabSkill->Instantiate(_transSkills);
    cell.go->SetActive(true);
    if (const Ref<SceneObject> icon = cell.go->Find("SkillIcon"))
        cell.icon = icon->GetComponent<Image>();
    if (const Ref<SceneObject> mask = cell.go->Find("BtnMask")) {
        if (const Ref<Button> button = mask->GetComponent<Button>()) {
            const Ref<SceneObject> anchor = cell.go;
            button->onClick += {this, [this, anchor] {
                                    // The skill is looked up at the click and not captured,
                                    // because a pooled cell shows different skills over time. A
                                    // captured one would open the tip of the first.
                                    for (const Skill& shown : _skills) {
                                        if (shown.go == anchor && shown.bean)
                                            RoDurir::Utility::CommonFunction::ShowSkillTip(
                                                shown.bean->iSkillID, anchor, kTipOffset);
                                    }
                                }};
        }
    }
    return cell;
}

void ReleaseStage_Panel::Fill() {
    const int stage = CBattleGame::Stage_GetStage();
    mStageCtrl->Init(stage, true);
    // Cells go back before new ones are taken: with three shown and two needed, nothing is built
    // and one stays pooled.
    for (Skill& cell : _skills) {
        if (cell.go) cell.go->SetParent(_skillPool);
        _skillPoolQueue.push_back(std::move(cell));
    }
    _skills.clear();

    std::vector<Row<cfg::TSkill_slotin>> rows;
    for (const auto& row : DataTableMgr::Instance().GetAllSkill_slotin()) {
        if (row->iUnlockStage == stage && row->iCharID == kFirstHero) rows.push_back(row);
    }
    if (rows.empty()) {
        logging::Info("第{}章没有配置可解锁技能", stage);
        // The old cells are already pooled, so hiding the section leaves none behind.
        _ObjSkills->SetActive(false);
        return;
    }
    _ObjSkills->SetActive(true);
    for (const auto& row : rows) {
        Skill cell = TakeCell();
        // May find no skill; the cell is still listed, but Draw and the click handler pass over
        // it.
        cell.bean = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(row->iSkillID);
        if (cell.go) {
            cell.go->SetParent(_transSkills);
            // Set after the move, since changing the parent can alter the local transform.
            cell.go->SetLocalScale({1, 1, 1});
            cell.go->SetLocalPosition({0, 0, 0});
        }
        Draw(cell);
        _skills.push_back(std::move(cell));
    }
}

void ReleaseStage_Panel::Draw(const Skill& skill) {
    if (!skill.bean || !skill.go) return;
    // Most skills have no kind, and keep the cell's own frame.
    const auto kind = static_cast<SkillIconType>(skill.bean->iSkillType);
    const Ref<Image> frame = skill.go->GetComponent<Image>();
    if (frame && !RoDurir::Utility::CommonFunction::GetSkillIconPath(kind).empty())
        frame->SetSprite(CGameSpriteMgr::GetSkillIconBg(kind));
    if (skill.icon) skill.icon->SetSprite(CGameSpriteMgr::GetSkillIcon(skill.bean->iSkillIcon));
}

// Touches the fixed texts only and no cells, so it can run without Fill.
void ReleaseStage_Panel::SwitchLanguage() {
    Text_Title->SetText(CommonText(kTitleText));
    Text_Close->SetText(CommonText(kCloseText));
    Text_UnlockSkillTitle->SetText(CommonText(kSkillsTitleText));
}
