/*
 * Feeds recorded commands to the joystick and the hero, writes the recording out, and hands the
 * recorded draws back in order. The draws are read through an index and not removed, so only
 * WriteFrames empties their list.
 */
#include "battle/session/recorder/frame_manager.h"

#include "base/log.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/recorder/frame_file_helper.h"
#include "battle/ui/joystick/scroll_ball.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

void FrameManager::ExecuteCmd(const QelCommond& com) {
    switch (com.mInputType) {
        case InputType::PointerDown:
        case InputType::Drag:
        case InputType::PointerUp: {
            const Ref<SceneObject> joy = CGameBattleMgr::Instance().GetMoveJoy();
            const Ref<ScrollBall> stick = joy ? joy->GetComponent<ScrollBall>() : nullptr;
            // A pointer command is dropped when there is no joystick to take it.
            if (!stick) return;
            const PointerEvent event{.id = com.mPointerId, .position = {com.mPosX, com.mPosY}};
            if (com.mInputType == InputType::PointerDown) {
                stick->OnPointerDown(event);
            } else if (com.mInputType == InputType::Drag) {
                stick->OnDrag(event);
            } else {
                stick->OnPointerUp(event);
            }
            return;
        }
        case InputType::BattleInSelectSkill:
            if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf())
                hero->LearnSkill(com.mSkillID);
            // Sent even without a hero, since only LearnSkill hangs on the check above.
            CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_SKILL_CHOOSE,
                                       com.mSkillID);
            return;
    }
}

void FrameManager::WriteFrames() {
    // A failed write throws before the clear below, so the draws are kept.
    FrameFileHelper::WriteFrames(mFrames);
    FrameFileHelper::WriteRandoms(mRandomList);
    mRandomList.clear();
}

float FrameManager::GetCurRandom(bool& bSuc) {
    if (mCurRandIdx >= mRandomList.size()) {
        // `bSuc` is written only here, so the caller must set it to true beforehand. With two
        // recorded draws, the third call ends here.
        bSuc = false;
        return 0;
    }
    return mRandomList[mCurRandIdx++];
}
