#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "net/protocol/item.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class GameObjectPool;
class Image;
class PropOneEquip;
class Text;

/// The awards of an award text, sorted as the task windows use them.
struct EventAwards {
    struct Base {
        int mType = 0;  // a `ROLE_BASE_INFO_TYPE`
        int mCnt = 0;
    };

    /// Also files its items and equipment among what the battle has collected for the server.
    static EventAwards Parse(const std::string& awardStr);

    std::vector<Base> mBaseInfoDatas;
    std::vector<int> mEquipDatas;  // equipment row ids
    std::vector<GameClient::TDropItem> mItemDatas;
    int mSkillPoint = 0;
    int mBattleExp = 0;
    int mAddGold = 0;
};

/// Grants an event task's accept awards as the task is taken.
class EventTaskData {
public:
    static EventTaskData& Instance();

    /// Gold flies from `startPos` to the battle's gold counter.
    void Apply(Vec3 startPos);

private:
    EventAwards awards;
};

/// The window of a finished event task: its awards appear one by one and are granted, and closing
/// it leads on to the level-up or the settlement window.
class EventTaskFinish_Panel final : public CPanelBase {
public:
    static constexpr float AWARD_POS_Y = -39;
    static constexpr float kRevealDelay = 0.2f;
    static constexpr float kHeaderTime = 0.15f;
    static constexpr float kHeaderWait = 0.15f;  // after each header has grown
    static constexpr int kColumns = 5;
    static constexpr float kCellGap = 130;

    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

    int CellCount() const { return static_cast<int>(mDropList.size()); }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Reveal();
    void AddCell(int index);
    void AnimationEnd();

    Ref<Text> mTextTitle;
    Ref<SceneObject> getparent;
    Ref<SceneObject> getparents;
    Ref<Text> Text_Close;
    Ref<CButtonQel> Button_Close;
    Ref<Text> Text_Content;
    Ref<SceneObject> mScrollContent;
    Ref<Image> viewpoint;  // the mask over the cells, for more than two rows
    Ref<SceneObject> copyitem;
    Ref<GameObjectPool> mPool;
    std::vector<Ref<PropOneEquip>> mDropList;
    EventAwards awards;
    int mTotalAwardCnt = 0;
    bool bShowGot = false;
    Tween reveal;
    Tween prompt;
};
