#pragma once

#include <array>
#include <optional>

#include "engine/animation/clip_player.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class SkillSelectButtonPanel;
class Text;

/// What the next skill choice is for: a level gained, the first skill of a chapter, or an award.
class SkillSelect_Module final : public FeatureModule<SkillSelect_Module> {
public:
    enum class ChooseSkillType { eLevel = 0, eFirst = 1, eAward = 2 };
    struct ModuleData {
        ChooseSkillType type = ChooseSkillType::eLevel;
    };

    void ResetModuleData(ChooseSkillType type) { _moduleData.type = type; }
    const ModuleData& GetModuleData() const { return _moduleData; }

private:
    ModuleData _moduleData;
};

/// The choice of one skill out of three, while the battle waits. Three reels of the nine skills
/// that the hero draws spin and stop on places 0, 4 and 8; the buttons wait for the last reel.
class SkillSelectPanel final : public CPanelBase {
public:
    static constexpr int kOffered[] = {0, 4, 8};
    /// The level that a level-up's heading shows; the HUD raises it before each choice.
    static int& CurrentShowLevel();

    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    /// The skill that reel `reel` stops on; -1 when the draw left it empty.
    int OfferedSkill(int reel) const;
    /// The reel whose skill the draw tables value most; the first of equals.
    int RecommendedReel() const;
    /// Every cell of the three reels has come to rest on its row; the buttons listen a little
    /// before, from the moment the last reel stops.
    bool ReelsAtRest() const;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    /// Draws the nine skills and shows the three offered; nothing without a hero.
    void SetUpReels();
    void EnableEntrance(bool enabled);

    Ref<SceneObject> cantclickObj;  // over the buttons while the reels spin
    std::array<Ref<Text>, 3> skillnameList;
    std::array<Ref<CButtonQel>, 3> skillbutton;
    std::array<Ref<SkillSelectButtonPanel>, 3> chooseskillbutton;
    Ref<Text> Text_Level;
    Ref<Text> Text_Content;
    Ref<Text> Text_Content2;
    // The entrance animations, played at each opening.
    std::array<Ref<ClipPlayer>, 4> entrance;
    int level = 0;
    bool Recommand_Skill_Flag = false;
    std::optional<SkillSelect_Module::ModuleData> mTransfer;
};
