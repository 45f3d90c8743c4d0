/*
 * Runs the battle page's notice bubble and progress bar, and the window that the notice's button
 * opens. The bubble cycle is a chain of named delayed calls: showing the bubble schedules hiding
 * it, and hiding it schedules the next show, so cancelling the pending call ends the chain. Each
 * show also starts a short routine that places the bubble once its layout is known. The window
 * holds fixed texts and closes when its mask is tapped.
 */
#include "features/main/role_notice.h"

#include "base/format.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/stage_tables.h"
#include "core/env/build.h"
#include "core/game/game_mgr.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/progress_event.h"

REGISTER_COMPONENT(RoleNoticeCtrl);
REGISTER_COMPONENT(RoleNotice_Panel);
REGISTER_PLAIN_CONTROL(RoleNotice_Control);

namespace {

constexpr int kProgressText = 1701000;
constexpr int kBubbleText = 1701001;
constexpr int kTitleText = 1701002;
constexpr int kContentText = 1701003;
constexpr int kCloseText = 1700171;
// Chosen by build, not by language: a language switch leaves the spacing as it was set at
// initialisation.
constexpr float kChinaLineSpacing = 1.3f;
constexpr float kLineSpacing = 0.85f;
// On a screen shorter than 16:9 the catch button stands close below the bar, so the bubble
// hangs just under the bar, lower and with its words on two lines, and no wider than leaves
// room at its right for the equipment tab's bubble beside the play button.
constexpr Vec2 kShortSize{136, 56};
constexpr float kShortTop = -150;

}  // namespace

void RoleNoticeCtrl::Describe(Fields& fields) {
    fields("NoticePanel", NoticePanel)("TextNotice", TextNotice)("txtProgress", txtProgress);
    fields("progressSlider", progressSlider)("btnShowInfo", btnShowInfo)("roleIcon", roleIcon);
}

// The arrow's x is read once here, for Place to use on each show; without an arrow the offset
// stays 0.
void RoleNoticeCtrl::OnCreated() {
    if (const Ref<SceneObject> arrow = NoticePanel->Node()->Find("img_UpArrow"))
        offset = UiRect::Of(arrow)->AnchoredPosition().x;
    btnShowInfo->onClick = {this, [] { App_Panel::ShowWindow(WindowID_RoleNotice); }};
    StartCycle();
    UpdateProgress();
}

// The cycle does not resume by itself after this; InitUI has to be called to start it again.
void RoleNoticeCtrl::OnDisabled() {
    if (placing) StopRoutine(placing);
    placing = nullptr;
    StopShowDesc();
}

void RoleNoticeCtrl::InitUI() {
    // A restart drops the steps still pending, so that two cycles never run in step.
    StopShowDesc();
    StartCycle();
    UpdateProgress();
}

// On an inactive node nothing is scheduled, so a notice created hidden stays idle until InitUI
// runs while it is active. The first bubble comes after 6 s, hides at 10 s and returns at 16 s.
void RoleNoticeCtrl::StartCycle() {
    if (Node()->ActiveInHierarchy())
        CallAfter("show", kFirstShow, {this, &RoleNoticeCtrl::ShowDescText});
}

// Either step may be the pending one, so both names are cancelled.
void RoleNoticeCtrl::StopShowDesc() {
    CancelCalls("show");
    CancelCalls("hide");
}

void RoleNoticeCtrl::ShowDescText() {
    NoticePanel->Node()->SetActive(true);
    if (TextNotice) TextNotice->SetText(CommonText(kBubbleText));
    if (Node()->ActiveInHierarchy()) placing = StartRoutine(Place(), "place");
    CallAfter("hide", kShown, {this, &RoleNoticeCtrl::HideDesc});
}

void RoleNoticeCtrl::HideDesc() {
    NoticePanel->Node()->SetActive(false);
    CallAfter("show", kFirstShow, {this, &RoleNoticeCtrl::ShowDescText});
}

// Size first, then rebuild, then a frame's wait, so that the width read below is the laid-out one.
// With a width of 136 and an arrow offset of 30, x becomes 68 - 30 = 38; if the pivot is centred,
// the left edge sits at -30, and a point 30 in from that edge stays at 0 whatever the width.
Routine RoleNoticeCtrl::Place() {
    if (CGameMgr::IsShortScreen()) {
        NoticePanel->SetSize(kShortSize);
        NoticePanel->SetAnchoredY(kShortTop);
    }
    layout::RebuildNow(*NoticePanel->Node());
    co_await NextFrame();
    const Vec3 at = NoticePanel->Node()->LocalPosition();
    NoticePanel->Node()->SetLocalPosition(
        {NoticePanel->LocalRect().width / 2 - offset, at.y, at.z});
}

void RoleNoticeCtrl::OnLanguageChange() {
    if (TextNotice) TextNotice->SetText(CommonText(kBubbleText));
    UpdateProgress();
}

void RoleNoticeCtrl::UpdateProgress() {
    const int layers = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageMaxLevel(
        CBattleGame::Stage_GetStage());
    const int reached = CGameBattleMgr::GetCurrentMaxLevel();
    // The cast keeps the fraction: 3 rooms of 8 give 0.375. A chapter with no rooms shows an empty
    // bar instead of dividing by zero.
    if (progressSlider)
        progressSlider->SetValue(layers > 0 ? static_cast<float>(reached) / layers : 0);
    if (txtProgress) txtProgress->SetText(Format(CommonText(kProgressText), reached, layers));
}

void RoleNotice_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("btnMask", btnMask)("title", title)("content", content)("closeTip", closeTip);
}

void RoleNotice_Panel::OnInitialize() {
    // One field of the style is changed and the whole is written back, which keeps the other text
    // settings.
    TextStyle style = content->Style();
    style.lineSpacing = RoDurir::Build::IsChinaVer() ? kChinaLineSpacing : kLineSpacing;
    content->SetStyle(style);
    btnMask->onClick = {this, [] { App_Panel::CloseWindow(WindowID_RoleNotice); }};
}

void RoleNotice_Panel::SwitchLanguage() {
    title->SetText(CommonText(kTitleText));
    content->SetText(CommonText(kContentText));
    closeTip->SetText(CommonText(kCloseText));
}
