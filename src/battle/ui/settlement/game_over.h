#pragma once

#include <map>
#include <optional>
#include <vector>

#include "config/row.h"
#include "engine/tween/tween.h"
#include "net/protocol/battle.h"
#include "net/protocol/item.h"
#include "ui/frame/windows/control_base.h"

class CButtonQel;
class GameObjectPool;
class Image;
class MainFightLv_Panel;
class PropOneEquip;
class ScrollView;
class Text;
class UiRect;
enum class EBattleModeType;

namespace QELGameDataConfig {
struct TEquip;
}  // namespace QELGameDataConfig

/// The settlement window: it shows one result panel, made for the battle's mode on first need.
class GameOver_Control final : public CControlBase {
public:
    /// The result panel of the present opening.
    static Ref<CPanelBase> CurrentModeCtrl();

protected:
    void OnCreateEvery() override;
    void OnDeleteAfter() override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;
};

/// The base of the result panels.
class GameOverControlBase : public CPanelBase {
public:
    void SwitchLanguage() override {}
};

/// A challenge's line on a result panel, shown or hidden.
class GameOverChallenge_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(bool show);
    void SetContent(const std::string& content);

private:
    Ref<SceneObject> child;
    Ref<Text> Text_Content;
};

/// A finished battle: its title, how far it got, the account's experience, the monsters caught,
/// and a grid of rewards that pop in one by one; a tap then leaves for the lobby.
class GameOverLv_Panel final : public GameOverControlBase {
public:
    static constexpr float TextStartScale = 1.5f;
    static constexpr float playTime = 0.15f;
    static constexpr float DropWidth = 130;
    static constexpr float DropHeight = 130;
    static constexpr float DropTop = 10;
    static constexpr float DropTime = 0.12f;
    static constexpr int LineCount = 5;
    static constexpr float EquipScale = 0.8f;
    static constexpr float kBackgroundHeight = 928;

    /// The settlement reply to show, stored by the HUD before it opens the window.
    static std::optional<GameClient::TGameOverAwardClearingRsp>& s_GameOverRsp();

    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

    /// Starts showing the rewards, once an opening.
    void PlayGet();
    void OnClickClose();

    bool ShowGotOver() const { return bShowGotOver; }
    int Gold() const { return getgold; }
    int Stage() const { return gostage; }
    const std::vector<Ref<PropOneEquip>>& DropList() const { return mDropList; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void ReadReply();
    void MergeItems();
    void PlayShow();
    void ShowCatches();
    void UpdateTitleText();
    void ShowMultReward();
    void AddCell(int place);
    void AnimationEnd();
    bool OpensFaultGuide() const;

    Ref<UiRect> Title;
    Ref<Text> Text_Title;
    Ref<Image> Image_BG;
    Ref<SceneObject> stageparent;
    Ref<SceneObject> getparent;
    Ref<SceneObject> getparents;
    Ref<UiRect> bottomNode;
    Ref<Text> Text_ReachLevel;
    Ref<Text> Text_Stage;
    Ref<Text> Text_DanWei;
    Ref<Text> Text_Layer;
    Ref<Text> Text_GoldName;
    Ref<Text> Text_Get;
    Ref<Text> Text_Close;
    Ref<ScrollView> mScrollRect;
    Ref<Image> viewpoint;
    Ref<CButtonQel> Button_Close;
    Ref<MainFightLv_Panel> mLevelCtrl;
    Ref<SceneObject> CatchParent;
    Ref<Text> Text_Catch;
    Ref<SceneObject> CatchPool;
    Ref<SceneObject> imgMultReward;
    Ref<Text> txtMultReward;

    int gochapter = 0;
    int gostage = 0;
    bool bNewBest = false;
    int getgold = 0;
    int getexp = 0;
    Ref<SceneObject> copyitem;
    Ref<GameObjectPool> mPool;
    std::vector<Ref<PropOneEquip>> mDropList;
    std::vector<Row<cfg::TEquip>> mEquipDatas;
    std::vector<GameClient::TItemInfo> mItemDatas;
    std::vector<int> mCatchData;
    bool bShowGot = false;
    bool bShowGotOver = false;
    Tween mShow;
    Tween mGet;
    Tween mPrompt;  // the blinking "tap to close", endless until the window closes
};
