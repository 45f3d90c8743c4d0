#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "config/facades/dialog_tables.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class ScreenGray;
class Text;

enum class BossDialogFrameType { Other = 1, Player = 2, Monster = 3 };
enum class DialogEndState { Default = 0, Init = 1, TextEnd = 2, AllEnd = 3 };

/// Whether a fight opens or closes with a conversation, and what runs when a tutorial one ends.
class BossDialog_Module final : public FeatureModule<BossDialog_Module> {
public:
    static constexpr float PlayEndWaitTimes = 0.5f;  // seconds between a full line and the tap
    static constexpr float WordInterval = 0.09f;     // seconds a character

    struct ModuleData {
        DialogAppearTimeEvent mAppearTime = DialogAppearTimeEvent::FightBegin;
        Delegate<> mFinishCb;  // once a conversation that is not a fight's beginning ends
        bool isShowDialog = true;
    };

    /// At a room's fight begin or end: opens the window when the room has lines that the player
    /// should see, or else lets the boss bar show.
    static void CheckShowBossDialog(DialogAppearTimeEvent timeEvent);
    void ResetModuleData(DialogAppearTimeEvent timeEvent, bool bShowDialog, Delegate<> finishCb);
    ModuleData& GetModuleData() { return moduleData; }

private:
    ModuleData moduleData;
};

/// One frame of the conversation: a full-screen picture, the hero's speech or a monster's. It
/// types its line a character at a time on the real clock.
class BossDialogUI final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;
    void OnDisabled() override;

    void StartPlay(const Row<cfg::TBossDialog>& cfg);
    void ShowAllText();
    /// A tap: completes the line, or once it has stood, ends the row.
    void OnDialogClick();

    DialogEndState EndState() const { return mEndState; }
    const std::string& Shown() const;
    std::string mPlayerName;

private:
    void ShowText();

    Ref<Text> mTxtContent;
    Ref<SceneObject> mGoNamePlayer;
    Ref<SceneObject> mGoNameMons;
    Ref<Text> mTxtPlayerName;
    Ref<Text> mTxtMonsName;
    Ref<Image> mImg;
    Ref<Text> mTxtNext;

    BossDialogFrameType mFramType = BossDialogFrameType::Other;
    Row<cfg::TBossDialog> mDialogCfg;
    DialogEndState mEndState = DialogEndState::Default;
    std::string mUtf8Str;
    int mStrLen = 0;
    int mStrIdx = 0;
    bool mCanShowWord = false;
    float mWordWaitTime = 0;
    float mEndWaiteTime = 0;
    int currentStep = 0;
};

/// The conversation over a paused battle, and at a fight's beginning the title that sends the
/// player in, or tells that the boss can be caught.
class BossDialogUICtrl final : public CPanelBase {
public:
    static constexpr float kReadyTime = 2.1f;  // seconds the title stands
    static constexpr float kCatchTime = 3.1f;
    static constexpr float kCatchHintTime = 1.5f;

    void Describe(Fields& fields) override;
    void OnFrame() override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override {}
    void OnDialogClick();

    Ref<BossDialogUI> CurrentFrame() const;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void StartDialog(const Row<cfg::TBossDialog>& row);
    void OnAllPlayOver(const Row<cfg::TBossDialog>& row);
    void DelayToClose(float seconds);
    void HideFrames();

    Ref<CButtonQel> BtnDialog;
    Ref<BossDialogUI> mOtherDialog;
    Ref<BossDialogUI> mPlayerDialog;
    Ref<BossDialogUI> mMonsDialog;
    Ref<Text> Text_Title;
    Ref<SceneObject> RootStart;
    Ref<SceneObject> Monster_Catch;
    Ref<Image> mMonsLihui;
    Ref<ScreenGray> mGrayScript;  // a grey screen over the fight, when the layout gives one

    Row<cfg::TBossDialog> mCurDialog;
    std::map<BossDialogFrameType, Ref<BossDialogUI>> mFrameDic;
    BossDialogFrameType mCurFrameType = BossDialogFrameType::Other;
    std::string mBossName;
    float mDelayPastTime = 0;
    float mDelayTime = 0;
    bool mStartDelay = false;
    bool mCanClick = true;
    bool needShowCatchCondition = false;
    DialogAppearTimeEvent mAppearTime = DialogAppearTimeEvent::FightBegin;
};
