/*
 * Runs the loading view: StartPlay sets up texts, position and timers and starts the animation,
 * then OnFrame steps the dots until the view is disabled or its time is up.
 */
#include "ui/frame/windows/loading_start.h"

#include "config/data_table_mgr.h"
#include "engine/ui/text/text.h"

REGISTER_COMPONENT(LoadingStart);

namespace {

constexpr int kEnteringText = 1200011;
constexpr int kLoggingInText = 2000009;
constexpr int kMostDots = 3;
constexpr float ANIM_INTERVAL = 1.5f;

}  // namespace

void LoadingStart::Describe(Fields& fields) {
    fields("TxtProg", TxtProg)("TxtDesc", TxtDesc)("Image_BG", Image_BG);
    fields("mPos1", mPos1)("mPos2", mPos2)("MaxExistTime", MaxExistTime);
}

void LoadingStart::OnCreated() {
    TxtDesc->SetText(CommonText(kEnteringText));
}

void LoadingStart::StartPlay(LoadingUIType uiType, bool bShowBg) {
    Image_BG->SetActive(bShowBg);
    mNeedCheckTime = !bShowBg;
    // The view can be played again, so time from an earlier run must not count.
    mExistTime = 0;

    const bool login = uiType == LoadingUIType::Login;
    TxtDesc->Node()->SetActive(login);
    TxtProg->Node()->SetActive(login);
    TxtDesc->SetText(CommonText(login ? kLoggingInText : kEnteringText));
    TxtProg->Node()->SetLocalPosition(login ? mPos2 : mPos1);
    mStart = true;
    ShowDots(kMostDots);
}

void LoadingStart::OnFrame() {
    if (!mStart) return;
    if (mNeedCheckTime && (mExistTime += Time::Delta()) >= MaxExistTime) {
        App_Panel::HideLoadingUI();
        return;
    }
    mPastTime += Time::Delta();
    // The count wraps from 3 to 1: 3 % 3 + 1 = 1, then 2, then 3, so no step leaves the text
    // empty.
    if (mPastTime > ANIM_INTERVAL) ShowDots(dots % kMostDots + 1);
}

void LoadingStart::ShowDots(int count) {
    dots = count;
    mPastTime = 0;
    TxtProg->SetText(std::string(count, '.'));
}
