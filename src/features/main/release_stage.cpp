#include "features/main/release_stage.h"

#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/facades/stage_tables.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/log/diagnostic.h"
#include "core/util/common_function.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "login/login_module.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(ReleaseStage_Control);
REGISTER_COMPONENT(ReleaseStage_Panel);

namespace {

constexpr int kFirstHero = 1001;
constexpr int kTitleText = 1500002;
constexpr int kCloseText = 300029;
constexpr int kSkillsTitleText = 1500001;
constexpr float kTipOffset = 50;

}  // namespace

void ReleaseStage_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Button_Close", Button_Close)("Text_Title", Text_Title)("Text_Close", Text_Close);
    fields("Text_UnlockSkillTitle", Text_UnlockSkillTitle)("txtChapter", txtChapter);
    fields("_ObjSkills", _ObjSkills)("_transSkills", _transSkills)("_skillPool", _skillPool);
    fields("_prefabSkill", _prefabSkill);
}

void ReleaseStage_Panel::OnInitialize() {
    Button_Close->onClick = {this, [] { App_Panel::CloseWindow(WindowID_UnlockStage); }};
}

void ReleaseStage_Panel::OnOpen() {
    Fill();
    SwitchLanguage();
}

void ReleaseStage_Panel::OnClose() {
    Login_Module::GetModule().GetModuleData().SetFirtInChapter(false);
}

ReleaseStage_Panel::Skill ReleaseStage_Panel::TakeCell() {
    if (!_skillPoolQueue.empty()) {
        Skill cell = _skillPoolQueue.front();
        _skillPoolQueue.pop_front();
        return cell;
    }
    Skill cell;
    cell.go = _prefabSkill->Instantiate(_transSkills);
    cell.go->SetActive(true);
    if (const Ref<SceneObject> icon = cell.go->Find("SkillIcon"))
        cell.icon = icon->GetComponent<Image>();
    if (const Ref<SceneObject> mask = cell.go->Find("BtnMask")) {
        if (const Ref<CButtonQel> button = mask->GetComponent<CButtonQel>()) {
            const Ref<SceneObject> anchor = cell.go;
            button->onClick = {this, [this, anchor] {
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
    const int stage = CGameMgr::Stage_GetStage();
    txtChapter->SetText(CDTMgr::Instance().DT_Stage_Level_StageChapter.GetChapterFullName(stage));
    for (Skill& cell : _skills) {
        cell.go->SetParent(_skillPool);
        _skillPoolQueue.push_back(std::move(cell));
    }
    _skills.clear();

    std::vector<Row<cfg::TSkill_slotin>> rows;
    for (const auto& row : DataTableMgr::Instance().GetAllSkill_slotin()) {
        if (row->iUnlockStage == stage && row->iCharID == kFirstHero) rows.push_back(row);
    }
    if (rows.empty()) {
        Diagnostic::Log("第" + std::to_string(stage) + "章没有配置可解锁技能");
        _ObjSkills->SetActive(false);
        return;
    }
    _ObjSkills->SetActive(true);
    for (const auto& row : rows) {
        Skill cell = TakeCell();
        cell.bean = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(row->iSkillID);
        cell.go->SetParent(_transSkills);
        cell.go->SetLocalScale({1, 1, 1});
        cell.go->SetLocalPosition({0, 0, 0});
        Draw(cell);
        _skills.push_back(std::move(cell));
    }
}

void ReleaseStage_Panel::Draw(const Skill& skill) {
    if (!skill.bean) return;
    if (const Ref<Image> frame = skill.go->GetComponent<Image>())
        frame->SetSprite(
            CGameSpriteMgr::GetSkillIconBg(static_cast<SkillIconType>(skill.bean->iSkillType)));
    if (skill.icon) skill.icon->SetSprite(CGameSpriteMgr::GetSkillIcon(skill.bean->iSkillIcon));
}

void ReleaseStage_Panel::SwitchLanguage() {
    Text_Title->SetText(CommonText(kTitleText));
    Text_Close->SetText(CommonText(kCloseText));
    Text_UnlockSkillTitle->SetText(CommonText(kSkillsTitleText));
}
