#include "battle/session/recorder/frame_manager.h"

#include "base/log.h"
#include "core/game/helpers/frame_file_helper.h"
#include "ui/frame/mvc/ui_frame.h"

void FrameManager::ExecuteCmd(const QelCommond& com) {
    switch (com.mInputType) {
        case InputType::PointerDown:
        case InputType::Drag:
        case InputType::PointerUp:
            // The movement joystick under m_Joy: OnPointerDown, OnDrag or OnPointerUp at the
            // command's pointer and position.
            NOT_BUILT("battle/ui");
            return;
        case InputType::BattleInSelectSkill:
            NOT_BUILT("battle/entity");  // CEntityHero::LearnSkill(mSkillID)
            CUIFrame::SendNotification("BATTLE_CHOOSESKILL_SKILL_CHOOSE", com.mSkillID);
            return;
    }
}

void FrameManager::WriteFrames() {
    FrameFileHelper::WriteFrames(mFrames);
    FrameFileHelper::WriteRandoms(mRandomList);
    mRandomList.clear();
}

float FrameManager::GetCurRandom(bool& bSuc) {
    if (mCurRandIdx >= mRandomList.size()) {
        bSuc = false;
        return 0;
    }
    return mRandomList[mCurRandIdx++];
}
