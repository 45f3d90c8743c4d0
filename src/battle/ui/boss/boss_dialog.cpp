/*
 * Plays a room's dialogue rows one after another while the battle is paused, then closes the
 * window or counts down to the fight. The module decides whether to open the window and leaves the
 * moment and a flag in its data, which OnOpen reads. The controller picks a frame by the row's
 * type; that frame types the text, waits, and on a click sends OneDialogFinish with its row. The
 * controller answers by starting the row with the next ID or by ending the chain.
 */
#include "battle/ui/boss/boss_dialog.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/monster/bosses.h"
#include "battle/session/boss/soldier_catch_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/schema/character.h"
#include "core/env/build.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/time_util.h"
#include "core/util/common_function.h"
#include "engine/loop/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/effects/shader_effects.h"

REGISTER_MODULE(BossDialog_Module);
REGISTER_PLAIN_CONTROL(BossDialog_Control, NotifyStrings::Mode_BossDialog::OneDialogFinish);
REGISTER_COMPONENT(BossDialogUI);
REGISTER_COMPONENT(BossDialogUICtrl);

namespace {

using Moment = DialogAppearTimeEvent;
using Frame = BossDialogFrameType;
using State = DialogEndState;

constexpr int kReadyText = 1200010;
constexpr int kCatchText = 1200012;
constexpr int kNextText = 1900060;
// Indexed by currentStep, one text for each full-screen picture in the order they are shown.
constexpr int kStoryTexts[] = {1900058, 1900059};
constexpr char kPicturePath[] = "Assets/DynamicAssets/Images/atlas/LevelPlay/{0}.png";
constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

int CurrentRoomKey() {
    return CommonFunction::GetCurRoomID();
}

RowList<cfg::TBossDialog> RoomRows(Moment timeEvent) {
    return CDTMgr::Instance().DT_BossDialog.GetDialogList(CurrentRoomKey(), timeEvent);
}

std::string HeroName() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    return hero && hero->Data_table ? hero->Data_table->sName : std::string();
}

void CloseDialogWindow() {
    App_Panel::CloseWindow(WindowID_BossDialog);
}

}  // namespace

// Decides from the room's rows and the player's best room whether the window opens. Dialogues of
// FightBegin and FightOver play only in a room whose key is above the best one, unless their first
// row has iRepeat above 0: with a best key of 105, room 106 plays them and room 105 does not.
// Other moments play whenever rows exist.
void BossDialog_Module::CheckShowBossDialog(Moment timeEvent) {
    const int best = CommonFunction::GetCurRoomID(lobby_links::MaxStage(), lobby_links::MaxLevel());
    const int current = CurrentRoomKey();
    const RowList<cfg::TBossDialog> rows = RoomRows(timeEvent);
    const bool fight = timeEvent == Moment::FightBegin || timeEvent == Moment::FightOver;
    // The empty check has to come first, because the last term reads the first row.
    const bool show = !rows.empty() && (!fight || best < current || (*rows.begin())->iRepeat > 0);
    // A boss that can be caught opens the window even without a dialogue, since the catch notice
    // is shown there. Otherwise the window stays shut and the health bar is asked for here, as
    // OnClose will not run to do it.
    if (!show && !SoldierCatchMgr::Instance().currentBossCanCatch) {
        CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_BOSS_HPBAR_SHOW);
        return;
    }
    ModuleData& data = GetModule().moduleData;
    // OnOpen reads these values, so they are written before the window is shown.
    data.mAppearTime = timeEvent;
    data.isShowDialog = show;
    App_Panel::ShowWindow(WindowID_BossDialog);
}

// Only stores the data; opening the window is left to the caller. The callback runs at the end of
// the dialogue, and only for a moment other than FightBegin.
void BossDialog_Module::ResetModuleData(Moment timeEvent, bool bShowDialog, Delegate<> finishCb) {
    moduleData.mAppearTime = timeEvent;
    moduleData.isShowDialog = bShowDialog;
    moduleData.mFinishCb = std::move(finishCb);
}

void BossDialogUI::Describe(Fields& fields) {
    fields("mTxtContent", mTxtContent)("mGoNamePlayer", mGoNamePlayer)("mGoNameMons", mGoNameMons);
    fields("mTxtPlayerName", mTxtPlayerName)("mTxtMonsName", mTxtMonsName)("mImg", mImg);
    fields("mTxtNext", mTxtNext);
}

const std::string& BossDialogUI::Shown() const {
    return mTxtContent->GetText();
}

// Sets a frame up for one row and leaves it in the state from which OnFrame goes on. mPlayerName
// must be set beforehand, as StartDialog does. Frames are reused from row to row, so the texts,
// picture and timers are set again here.
void BossDialogUI::StartPlay(const Row<cfg::TBossDialog>& cfg) {
    if (lobby_links::NeedReportData()) {
        // The dialogues that the channel's records count, by row, with their data points.
        constexpr std::pair<int, int> kReported[] = {{16, 1}, {17, 2}, {18, 7}, {19, 8}, {22, 10}};
        for (const auto& [row, point] : kReported) {
            if (cfg->iID == row) lobby_links::ReportDataPoint(point, -1, -1, 0, -1, -1);
        }
    }
    Node()->SetActive(true);
    mDialogCfg = cfg;
    mFramType = static_cast<Frame>(cfg->iFrameType);

    mTxtContent->SetText("");
    if (mTxtNext) mTxtNext->SetText("");
    if (mGoNamePlayer) mGoNamePlayer->SetActive(mFramType == Frame::Player);
    if (mGoNameMons) mGoNameMons->SetActive(mFramType == Frame::Monster);
    if (mFramType == Frame::Player && mTxtPlayerName) mTxtPlayerName->SetText(mPlayerName);
    // A row without a name leaves the label as it was.
    if (mFramType == Frame::Monster && mTxtMonsName && !cfg->sMonsName.empty())
        mTxtMonsName->SetText(cfg->sMonsName);

    if (mImg) {
        mImg->Node()->SetActive(!cfg->sImg.empty());
        if (!cfg->sImg.empty()) {
            const Ref<UiRect> rect = UiRect::Of(mImg->Node());
            if (mFramType == Frame::Other) {
                mImg->SetSprite(
                    ResourceManager::LoadAsset<Sprite>(Format(kPicturePath, cfg->sImg)));
                rect->SetSizeDelta({kDesignWidth, kDesignHeight});
                if (mTxtNext && !RoDurir::Build::IsChinaVer())
                    mTxtNext->SetText(CommonText(kNextText));
                const float standard = kDesignWidth / kDesignHeight;
                const float current = static_cast<float>(CGameMgr::ScreenWidth()) /
                                      static_cast<float>(CGameMgr::ScreenHeight());
                // Enlarges the picture on screens narrower than the design's 720 by 1280, a ratio
                // of 0.5625. A screen of 1080 by 2400 has a ratio of 0.45 and gets a scale of
                // 1.25; wider screens keep 1.
                mImg->Node()->SetLocalScale(Vec3::One() *
                                            (current < standard ? standard / current : 1));
            } else {
                mImg->SetSprite(CGameSpriteMgr::GetLihui(cfg->sImg));
                mImg->SetNativeSize();
            }
            Vec3 offset;
            const std::vector<std::string> parts = text::Split(cfg->sLihuiOffset, '|');
            // The offset is written as x|y, so "12|-40" moves the picture to 12, -40. With fewer
            // than two parts it stays zero, and a part that is no number counts as 0. It is
            // applied even when zero, which clears the offset of an earlier row.
            if (parts.size() >= 2)
                offset = {parse::TryFloat(parts[0]).value_or(0),
                          parse::TryFloat(parts[1]).value_or(0), 0};
            mImg->Node()->SetLocalPosition(offset);
        }
    }

    mUtf8Str = text::Replace(cfg->sContent, "{0}", HeroName());
    // Counted after the hero's name is filled in, because this length bounds the typing.
    mStrLen = text::Length(mUtf8Str);
    mStrIdx = 0;
    // Lets the first ShowText run on the next frame without waiting for an interval.
    mCanShowWord = true;
    mWordWaitTime = mEndWaiteTime = 0;
    mEndState = State::Init;
    if (mFramType != Frame::Other) return;
    // A picture frame types nothing, so it skips to the wait that comes before a click may finish
    // the row.
    mEndState = State::TextEnd;
    if (RoDurir::Build::IsChinaVer()) return;
    // Steps 0 and 1 have a text; from step 2 on the content stays empty, as cleared above.
    if (currentStep < static_cast<int>(std::size(kStoryTexts)))
        mTxtContent->SetText(text::Unescape(CommonText(kStoryTexts[currentStep])));
    ++currentStep;
}

// Drives the frame from typing (Init) through a short wait (TextEnd) to AllEnd, where a click
// finishes the row. It counts unscaled time, because the game is paused while the dialogue is
// open.
void BossDialogUI::OnFrame() {
    if (mEndState == State::Init) {
        if (!mCanShowWord) {
            mWordWaitTime += Time::UnscaledDelta();
            if (mWordWaitTime < BossDialog_Module::WordInterval) return;
            // The time left over is dropped, so a slow frame still adds only one character.
            mWordWaitTime = 0;
            mCanShowWord = true;
        }
        ShowText();
    } else if (mEndState == State::TextEnd) {
        mEndWaiteTime += Time::UnscaledDelta();
        if (mEndWaiteTime >= BossDialog_Module::PlayEndWaitTimes) mEndState = State::AllEnd;
    }
}

void BossDialogUI::ShowText() {
    // The index runs from 0 to the full length inclusive. A text of 3 characters is shown with 0,
    // 1, 2 and 3 of them, and the fifth call ends the typing.
    if (mStrIdx > mStrLen) {
        mEndState = State::TextEnd;
        return;
    }
    mTxtContent->SetText(text::Left(mUtf8Str, mStrIdx));
    ++mStrIdx;
    mCanShowWord = false;
}

void BossDialogUI::ShowAllText() {
    mTxtContent->SetText(mUtf8Str);
    // Leaves the index past the end, as finished typing does. The wait of TextEnd still has to
    // pass before the next click counts.
    mStrIdx = mStrLen + 1;
    mEndState = State::TextEnd;
}

// The first click completes a text that is still being typed. Clicks during the wait do nothing,
// which keeps a quick double tap from skipping the row unread.
void BossDialogUI::OnDialogClick() {
    if (mEndState == State::Init)
        ShowAllText();
    else if (mEndState == State::AllEnd)
        CUIFrame::SendNotification(NotifyStrings::Mode_BossDialog::OneDialogFinish,
                                   AnyValue(mDialogCfg));
}

void BossDialogUI::OnDisabled() {
    if (mTxtContent) mTxtContent->SetText("");
}

void BossDialogUICtrl::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("BtnDialog", BtnDialog)("mOtherDialog", mOtherDialog)("mPlayerDialog", mPlayerDialog);
    fields("mMonsDialog", mMonsDialog)("Text_Title", Text_Title)("RootStart", RootStart);
    fields("Monster_Catch", Monster_Catch)("mMonsLihui", mMonsLihui)("mGrayScript", mGrayScript);
}

void BossDialogUICtrl::OnInitialize() {
    mFrameDic = {{Frame::Other, mOtherDialog},
                 {Frame::Player, mPlayerDialog},
                 {Frame::Monster, mMonsDialog}};
    Text_Title->Node()->SetActive(false);
    BtnDialog->onClick = {this, &BossDialogUICtrl::OnDialogClick};
}

void BossDialogUICtrl::HideFrames() {
    for (const auto& [type, frame] : mFrameDic) frame->Node()->SetActive(false);
}

Ref<BossDialogUI> BossDialogUICtrl::CurrentFrame() const {
    const auto found = mFrameDic.find(mCurFrameType);
    return found == mFrameDic.end() ? nullptr : found->second;
}

// Pauses the battle and its looped sounds, resets what an earlier opening left, and starts the
// first row. OnClose undoes the pause and resumes the sounds.
void BossDialogUICtrl::OnOpen() {
    HideFrames();
    CGameMgr::SetPause(true);
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_BOSS_HPBAR_HIDE);
    SoundManager::Instance().PauseLoopAudio();
    mStartDelay = false;
    needShowCatchCondition = false;
    RootStart->SetActive(false);
    Text_Title->Node()->SetActive(false);

    const BossDialog_Module::ModuleData& data = BossDialog_Module::GetModule().GetModuleData();
    mAppearTime = data.mAppearTime;
    const RowList<cfg::TBossDialog> rows = RoomRows(mAppearTime);
    // Reached when the window was opened for the catch notice alone: there is no row to play, so
    // it goes straight to the ending with an empty row.
    if (rows.empty() || !data.isShowDialog) {
        mCanClick = false;
        OnAllPlayOver({});
        return;
    }
    mCurDialog = *rows.begin();
    mBossName = mCurDialog->sMonsName;
    if (mBossName.empty()) {
        for (const auto& entity : CEntityManager::Current().GetEntities()) {
            const Ref<EntityBossBase> boss = entity.As<EntityBossBase>();
            if (boss && boss->Data_table) {
                mBossName = boss->Data_table->sName;
                break;
            }
        }
    }
    StartDialog(mCurDialog);
    mCanClick = true;
}

void BossDialogUICtrl::StartDialog(const Row<cfg::TBossDialog>& row) {
    mCurDialog = row;
    mCurFrameType = static_cast<Frame>(row->iFrameType);
    // Set before StartPlay, which copies it into the name label.
    mPlayerDialog->mPlayerName = HeroName();
    if (const Ref<BossDialogUI> frame = CurrentFrame()) {
        frame->StartPlay(row);
    } else {
        logging::Error("[BossDialogUICtrl] dialog {} has no frame of type {}", row->iID,
                       row->iFrameType);
        // Without a frame no click could finish this row, so the dialogue ends here instead of
        // holding the battle in its pause.
        OnAllPlayOver(row);
    }
}

void BossDialogUICtrl::OnDialogClick() {
    if (!mCanClick) return;
    if (const Ref<BossDialogUI> frame = CurrentFrame()) frame->OnDialogClick();
}

// Moves the chain on. A row with iEnd of 1 ends it; otherwise the next ID follows, so row 16 leads
// to row 17, and rows of one dialogue must be numbered without gaps.
void BossDialogUICtrl::OnControlNotify(const Notification& notification) {
    if (notification.Name != NotifyStrings::Mode_BossDialog::OneDialogFinish) return;
    const auto* row = notification.Body.If<Row<cfg::TBossDialog>>();
    if (!row || !*row) return;
    // Hidden first, because the next row may use another frame.
    if (const Ref<BossDialogUI> frame = CurrentFrame()) frame->Node()->SetActive(false);
    if ((*row)->iEnd == 1) {
        OnAllPlayOver(*row);
        return;
    }
    const auto next = CDTMgr::Instance().DT_BossDialog.GetItemByID((*row)->iID + 1);
    // A chain that breaks off ends there, rather than leaving the battle paused.
    if (next)
        StartDialog(next);
    else
        OnAllPlayOver(*row);
}

// Ends the dialogue in one of two ways. Before a fight the window stays open for a countdown with
// the ready or catch notice; at other moments it closes at once and runs the finish callback. The
// row serves only the log and may be empty.
void BossDialogUICtrl::OnAllPlayOver(const Row<cfg::TBossDialog>& row) {
    logging::Info("[BossDialogUICtrl] OnAllPlayOver dialog.iID ==>> {}", row ? row->iID : 0);
    HideFrames();
    if (mAppearTime != Moment::FightBegin) {
        CloseDialogWindow();
        BossDialog_Module::ModuleData& data = BossDialog_Module::GetModule().GetModuleData();
        // The callback is taken out of the data before it runs, so it runs once, and one that it
        // stores for a following dialogue is not wiped.
        if (const Delegate<> finish = std::exchange(data.mFinishCb, {})) finish();
        return;
    }
    SoldierCatchMgr& catcher = SoldierCatchMgr::Instance();
    const bool catchable = catcher.currentBossCanCatch;
    Text_Title->SetText(CommonText(catchable ? kCatchText : kReadyText));
    Monster_Catch->SetActive(catchable);
    needShowCatchCondition = catchable;
    DelayToClose(catchable ? kCatchTime : kReadyTime);
    RootStart->SetActive(true);
    Text_Title->Node()->SetActive(true);
    const Ref<CEntityMonster> boss = catcher.currentBoss;
    // The portrait is hidden when the boss, its table row or its picture name is missing.
    const bool portrait = boss && boss->Data_table && !boss->Data_table->sLihui.empty();
    mMonsLihui->Node()->SetActive(portrait);
    if (portrait) mMonsLihui->SetSprite(CGameSpriteMgr::GetLihui(boss->Data_table->sLihui));
}

void BossDialogUICtrl::DelayToClose(float seconds) {
    // Clicks are ignored during the countdown, so it cannot be cut short or restart the dialogue;
    // OnOpen allows them again when it starts a row.
    mCanClick = false;
    mDelayTime = seconds;
    mDelayPastTime = 0;
    mStartDelay = true;
}

void BossDialogUICtrl::OnFrame() {
    if (!mStartDelay) return;
    mDelayPastTime += Time::UnscaledDelta();
    // Tested before the hint, so a frame long enough to reach the end closes the window without
    // sending it.
    if (mDelayPastTime >= mDelayTime) {
        mStartDelay = false;
        CloseDialogWindow();
        return;
    }
    if (needShowCatchCondition && mDelayPastTime > kCatchHintTime) {
        // Cleared before sending, so the hint goes out once for each countdown.
        needShowCatchCondition = false;
        CUIFrame::SendNotification(NotifyStrings::Mode_OfflineAward::ShowCatchCondition,
                                   std::string("show"));
    }
}

void BossDialogUICtrl::OnClose() {
    SoundManager::Instance().ResumeLoopAudio();
    RootStart->SetActive(false);
    mStartDelay = false;
    // OnOpen hides the bar for every moment, but it is asked back only when a fight is about to
    // begin.
    if (mAppearTime == Moment::FightBegin)
        CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_BOSS_HPBAR_SHOW);
    // Taken out of the member, so a later close finds nothing left to reset.
    if (const Ref<ScreenGray> gray = std::exchange(mGrayScript, nullptr)) {
        gray->SetCapCb({});
        gray->Reset();
    }
    CGameMgr::SetPause(false);
    // Taken as the window closes, so the time spent in the dialogue and countdown lies before the
    // start of the fight.
    SoldierCatchMgr::Instance().startFightTime = TimeUtil::GetLocationTimeStamp();
}
