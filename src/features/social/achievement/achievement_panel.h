#pragma once

#include <deque>
#include <vector>

#include "config/row.h"
#include "config/schema/task.h"
#include "features/social/achievement_module.h"
#include "ui/frame/windows/panel_base.h"

class Button;
class CButtonQel;
class Image;
class ProgressEvent;
class Text;

/// One task of the achievement window: its icon, name and progress, and the mark of a goal that
/// can be claimed. The whole row opens the task's goals.
class Achievement_Item final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void updateSelfWithTaskCfg(const Row<cfg::TTaskInfo>& bean);
    void onItemClicked();
    void SwitchLanguage() {}

    static constexpr Color colorComplete{0.93f, 0, 0, 1};
    static constexpr Color colorIng{1, 1, 1, 1};

private:
    Ref<Image> _imgHead;
    Ref<SceneObject> _tips;
    Ref<Text> _textName, _textProgress, _textFinish;
    Row<cfg::TTaskInfo> _bean;
    Achievement_Module::AchievementData* _data = nullptr;
};

/// The current hero's achievement bonuses, summed by attribute.
class AchievementAttribute_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void UpdateSelf();
    void SwitchLanguage();

private:
    Ref<CButtonQel> btnClose;
    Ref<Text> txtTitle, txtContent;
};

/// The achievements: the level with its title, icon, experience and the power that its bonuses
/// give the hero, and every task with its progress.
class Achievement_Panel final : public CPanelBase {
public:
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;

    const std::vector<Ref<Achievement_Item>>& Items() const { return _items; }

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void UpdateTaskList();
    void UpdateLevel();

    Ref<Text> _textTitle, _textLevel, _textExp, _textFightNum;
    Ref<CButtonQel> _btnClose;
    Ref<Image> _imgAchievement;
    Ref<ProgressEvent> _progressExp;
    Ref<Button> _btnDetails;
    Ref<SceneObject> _content, _pool;
    Ref<AchievementAttribute_Panel> _attributeDetails;
    Ptr<SceneObject> _prefabAchievementItem;
    std::vector<Ref<Achievement_Item>> _items;
    std::deque<Ref<Achievement_Item>> _itemsPoolQueue;
};

/// The name of an attribute key as the player reads it.
std::string AchievementAttrName(const std::string& key);
/// The bonuses of a level summed by key, in the order each key first comes.
std::vector<std::pair<std::string, float>> AchievementTotals(
    const std::vector<GameClient::TProperty>& properties);
