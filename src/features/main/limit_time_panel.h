#pragma once

#include <map>
#include <optional>

#include "engine/scene/component.h"
#include "features/main/limit_time_module.h"

class CButtonQel;
class Image;
class MainSRectInside_Panel;
class ScrollRecttransformtBase;
class Text;

/// One reward dungeon in the battle page's list: its name, the weekdays it opens, a lock for
/// each reason it cannot be entered, and a frame while it is chosen.
class LimitTime_Item final : public Component {
public:
    void Describe(Fields& fields) override;
    void UpdateUI(int id);
    void BtnClickBg();
    void SetSelected(bool selected);

    Ref<CButtonQel> btnBg;

private:
    Ref<SceneObject> imgSelect;
    Ref<Text> txtName;
    Ref<Text> txtOpenTip;
    Ref<Image> imgIcon;
    std::optional<LimitTimeVo> curVo;
};

/// The battle page's section of the reward dungeons: the list of the three, and the start of
/// the chosen one with a free attempt, or with a bought one after a confirmation.
class LimitTime_Panel final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Builds the list, once there are dungeons to list.
    void InitUI();
    void UpdateUI();
    void UpdateStartBtnUI();
    void UpdateRole();
    void BtnClickCurRole();
    void BtnClickStart();
    void OnClickSureCallBack();
    void OnReciveStartGame(const GameClient::TStartRewardStageRsp& reply);

    Ref<ScrollRecttransformtBase> _mainUIScrollView;
    Ref<Text> txtStart;

private:
    void LoadResources();
    Ref<LimitTime_Item> AddItem(int id);
    void UpdateBgShow(int id);
    /// The gems that the next bought attempt of `vo` costs; 0 without prices.
    static int NextPrice(const LimitTimeVo& vo);
    /// Sends the start of that dungeon.
    void SendStart(const LimitTimeVo& vo);

    Ref<CButtonQel> btnStart;
    Ref<Text> txtLeftNum;
    Ref<SceneObject> DiamondText;
    Ref<Image> imgMoney;
    Ref<Text> txtMoney;
    Ref<SceneObject> Button_Play;
    Ref<SceneObject> curRole;
    Ref<Text> txtCurRole;
    Ref<CButtonQel> btnCurRole;
    Ref<SceneObject> _suitItemsParent;
    Ref<MainSRectInside_Panel> scrollInside;
    Ref<SceneObject> imgBg1;
    Ref<SceneObject> imgBg2;
    Ref<SceneObject> imgBg3;
    Ptr<SceneObject> _prefabLimitItem;
    std::map<int, Ref<LimitTime_Item>> dicLimitTimeItem;  // by battle type
};
