#pragma once

#include <string>
#include <vector>

#include "config/row.h"
#include "config/schema/hero.h"
#include "config/schema/skill.h"
#include "features/heroes/shown_role.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/lists/cell_pool.h"

class Image;
class TabTool;
class Text;

/// Introduces a hero: a tab for each way to play it, and for the chosen one what the hero is good
/// and bad at, its own skills and the way's key skills, whose tips show on a tap.
class HeroIntro_Panel final : public CPanelBase {
public:
    /// Set by the opener: the hero shown. It keeps the last one.
    static inline ShownRole ShowRole;

    void SwitchLanguage() override;
    void CloseSelf();

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    struct Skill {
        Row<cfg::TSkill_skill> bean;
        Ref<SceneObject> go;
        Ref<Image> icon;
        Ref<SceneObject> skillLock;
        bool isLock = false;
        void UpdateUI() const;
    };
    struct IntroBtn {
        Row<cfg::THero_Intro> bean;
        Ref<SceneObject> go;
        Ref<Text> _txtmodeName;
    };

    void UpdateIntroBtns();
    void OnIntroBtnClicked(const std::string& tabName, bool isOn);
    void ParkSkills();
    void UpdateSkills(const cfg::THero_Intro& row);
    void AddSkill(int skillId, const Ref<SceneObject>& parent);
    Skill& TakeSkill();
    void ShowDesc(bool isShow);

    Ref<SceneObject> _transSkills, _transCoreSkills, _prefabSkill, _skillPool;
    Ref<TabTool> _transIntroBtns;
    Ref<SceneObject> _prefabIntroBtn, _IntroBtnPool;
    Ref<Text> _txtTitle, _txtGoodAt, _txtBadAt;
    CellPool<Skill> skillIcons;
    std::vector<Skill*> _skills;
    Skill* _selectedSkill = nullptr;
    CellPool<IntroBtn> tabs;
    std::vector<IntroBtn*> _introBtns;
};
