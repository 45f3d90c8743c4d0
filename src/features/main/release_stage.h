#pragma once

#include <deque>
#include <vector>

#include "config/row.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

namespace QELGameDataConfig {
struct TSkill_skill;
}  // namespace QELGameDataConfig

class CButtonQel;
class GameStageOneCtrl;
class Image;
class Text;

/// What the chapter unlock window presents: the chapter that has just opened.
class ReleaseStage_Module final : public FeatureModule<ReleaseStage_Module> {
public:
    struct ModuleData {
        int StageID = 0;
    };
    ModuleData& GetModuleData() { return moduleData; }

private:
    ModuleData moduleData;
};

/// The window that greets a newly opened chapter: its card, and the skills that battles offer
/// from this chapter on, each of which shows its description when tapped. Closing it marks the
/// chapter as seen.
class ReleaseStage_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct Skill {
        Row<cfg::TSkill_skill> bean;
        Ref<SceneObject> go;
        Ref<Image> icon;
    };
    void Fill();
    Skill TakeCell();
    static void Draw(const Skill& skill);

    Ref<CButtonQel> Button_Close;
    Ref<Text> Text_Title;
    Ref<Text> Text_UnlockSkillTitle;
    Ref<Text> Text_Close;
    Ref<GameStageOneCtrl> mStageCtrl;
    Ref<SceneObject> _ObjSkills;
    Ref<SceneObject> _transSkills;
    Ref<SceneObject> _skillPool;
    Ptr<SceneObject> _prefabSkill;
    std::vector<Skill> _skills;
    std::deque<Skill> _skillPoolQueue;
};
