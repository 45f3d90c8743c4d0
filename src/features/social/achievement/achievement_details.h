#pragma once

#include <deque>
#include <vector>

#include "config/row.h"
#include "config/schema/item.h"
#include "features/social/achievement_module.h"
#include "net/protocol/item.h"
#include "ui/frame/windows/panel_base.h"

class Button;
class CButtonQel;
class Image;
class Text;

/// A reward of a goal: its item on its quality's back, with its count; a tap tells what it is.
class Achievement_RewardItem final : public Component {
public:
    void OnCreated() override;
    void updateSelfWithItemCfg(const GameClient::TDropItem& data);

private:
    Ref<Image> imageBg, imgIcon;
    Ref<Text> txtNum;
    Ref<Button> mBtn;
    Row<cfg::TItem> mItemCfg;
};

/// One goal of a task: its number, condition, progress, rewards, and its state or claim button.
class AchievementDetails_Item final : public Component {
public:
    void OnCreated() override;
    void OnInitialize();
    void SetUIShow(bool show);
    void UpdateSelfWithDesireData(const Achievement_Module::AchieveDesireData& desireData);
    void SwitchLanguage();

    const Achievement_Module::AchieveDesireData& Goal() const { return mDesireData; }

private:
    void Bind();

    Ref<Text> txtIndex, txtTitle, txtProgress, txtReward;
    Ref<SceneObject> _contentObj, _pool;
    Ref<SceneObject> Tips_HaveGot, Tips_CanNotGet, Tips_Doing;
    Ref<CButtonQel> Tips_CanGet;
    Ref<Text> txtHaveGot, txtCanNotGet, txtCanGet, txtDoing;
    Achievement_Module::AchieveDesireData mDesireData;
    Ptr<SceneObject> _prefabReward;
    std::vector<Ref<Achievement_RewardItem>> _rewards;
    std::deque<Ref<Achievement_RewardItem>> _rewardsPoolQueue;
    bool bound = false;
};

/// The goals of the task chosen in the achievement window, those to claim first. It keeps ten
/// rows at most and moves them along as the list scrolls.
class AchievementDetails_Panel final : public CPanelBase {
public:
    static constexpr int MAX_ITEMCOUNT = 10;
    static constexpr int ITEM_HEIGHT = 150;
    static constexpr int ITEM_SPACING = 10;

    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;
    void OnFrame() override;

    const std::vector<Ref<AchievementDetails_Item>>& Items() const { return _items; }
    int TopIndex() const { return currentTopIndex; }
    int BottomIndex() const { return currentBottomIndex; }

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void UpdateList();
    void Place(const Ref<AchievementDetails_Item>& item, int index);

    int currentTopIndex = 0;
    int currentBottomIndex = 0;
    Ref<Text> _textTitle;
    Ref<CButtonQel> _btnClose;
    Ref<SceneObject> _content, _pool;
    Ptr<SceneObject> _prefabDetailsItem;
    std::vector<Ref<AchievementDetails_Item>> _items;
    std::deque<Ref<AchievementDetails_Item>> _itemsPoolQueue;
    std::vector<Achievement_Module::AchieveDesireData> reptSortDesireData;
};

/// A new achievement level: the old and new titles, the level's icon, and how each bonus grew.
class AchievementLevelUp_Panel final : public CPanelBase {
public:
    /// One bonus: its value before and after, or a bonus new at this level.
    struct AttributeUpItem {
        explicit AttributeUpItem(Ref<SceneObject> copy);
        void UpdateOldProperty(const std::string& name, float oldValue, float newValue);
        void UpdateNewProperty(const std::string& name, float value);
        void SwitchLanguage();

        Ref<SceneObject> go;
        Ref<SceneObject> _newAttribute, _oldAttribute;
        Ref<Text> _textGetNewAttribute, _textNewAttribute;
        Ref<Text> _textAttribute, _textOldLevel, _textNewLevel;
    };

    void SwitchLanguage() override;

    const std::vector<AttributeUpItem*>& Items() const { return _items; }

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    AttributeUpItem& TakeItem();

    Ref<Text> _textTitle, _textOldLevel, _textNewLevel, _textTips;
    Ref<Image> _imgAchievement;
    Ref<SceneObject> _content, _pool;
    Ptr<SceneObject> _prefabAttributeUpItem;
    std::deque<AttributeUpItem> made;  // every item made, shown or parked
    std::vector<AttributeUpItem*> _items;
    std::deque<AttributeUpItem*> _itemsPoolQueue;
};
