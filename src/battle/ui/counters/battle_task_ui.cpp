/*
 * Shows the first of the battle's event tasks as a panel that folds out to its description and in
 * to a short progress count. UpdateUI builds the progress string that ShowProgress and
 * SwitchLanguage later reuse. PlayShow switches the fold state; folding in shows the count only
 * after a delay, kept in foldIn so that folding out or enabling can cancel it.
 */
#include "battle/ui/counters/battle_task_ui.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/task_tables.h"
#include "config/schema/all_game_cfg.h"
#include "engine/animation/clip_player.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(BattleTaskUI);

namespace {

constexpr int kProgressText = 1900052;
constexpr float kFoldInDelay = 0.5f;
constexpr char kFoldIn[] = "TaskUIFoldIn";

}  // namespace

void BattleTaskUI::Describe(Fields& fields) {
    fields("mBgImg", mBgImg)("mTaskText", mTaskText)("mProgText1", mProgText1);
    fields("mProgText2", mProgText2)("mTaskIcon", mTaskIcon)("mRootProg", mRootProg);
    fields("mTaskBtn", mTaskBtn);
}

void BattleTaskUI::OnCreated() {
    if (mTaskBtn) mTaskBtn->onClick = {this, &BattleTaskUI::OnIconClick};
}

void BattleTaskUI::OnEnabled() {
    if (mFoldState != BattleTaskFoldState::In) return;
    // Enabled while folded in, the panel skips to the end state: the delay is dropped, the clip is
    // set to its last frame and the count is shown at once.
    foldIn.Kill();
    if (mBgImg && mBgImg->Play(kFoldIn)) mBgImg->State(kFoldIn).SetNormalizedTime(1);
    ShowProgress();
}

void BattleTaskUI::ShowProgress() {
    if (!mRootProg) return;
    mRootProg->SetActive(true);
    if (mProgText1) mProgText1->SetText(CommonText(kProgressText));
    // Read when the count appears, so an UpdateUI during the fold delay is included.
    if (mProgText2) mProgText2->SetText(mTaskProgStr);
}

void BattleTaskUI::SetTaskID(int id) {
    mTaskID = id;
    mTaskCfg = CDTMgr::Instance().DT_TaskInfo.GetItemByID(id);
}

void BattleTaskUI::Init() {
    // Only logs, since UpdateUI can still find the row by the task's own id.
    if (!mTaskCfg) logging::Info("[BattleTaskUI] Init mTaskCfg == null");
}

void BattleTaskUI::SetPosX(float x) {
    Vec3 at = Node()->LocalPosition();
    at.x = x;
    Node()->SetLocalPosition(at);
}

void BattleTaskUI::PlayShow(bool show) {
    // A repeated fold in would restart the clip and the delay; folding out has no such check.
    if (!show && mFoldState == BattleTaskFoldState::In) return;
    // A count still waiting from a fold in must not appear over the panel as it folds out.
    foldIn.Kill();
    const auto icon = [this](const char* path) {
        if (mTaskIcon)
            if (const Ptr<Sprite> sprite = ResourceManager::LoadAsset<Sprite>(path))
                mTaskIcon->SetSprite(sprite);
    };
    if (show) {
        if (mRootProg) mRootProg->SetActive(false);
        mFoldState = BattleTaskFoldState::Out;
        if (mBgImg) mBgImg->Play("TaskUIFoldOut");
        icon(IMG_PATH_IN);
        return;
    }
    foldIn = tween::Delay(kFoldInDelay, {this, &BattleTaskUI::ShowProgress});
    mFoldState = BattleTaskFoldState::In;
    if (mBgImg) mBgImg->Play(kFoldIn);
    icon(IMG_PATH_OUT);
}

void BattleTaskUI::UpdateUI() {
    const std::vector<RouterClient::TTaskCommonData>& tasks =
        GameBattle_Module::GetModule().EventTaskData;
    mTaskData = tasks.empty() ? std::nullopt : std::optional(tasks.front());
    logging::Info("[BattleTaskUI] UpdateUIInternal => ");
    if (!mTaskData) {
        logging::Info("[BattleTaskUI] UpdateUIInternal mTaskData == null");
        SetShow(false);
        return;
    }
    // A task with no reported counts stands at 0, so a needed total of 5 reads 0/5.
    const int done = mTaskData->reptDesireData.empty() ? 0 : mTaskData->reptDesireData[0].iTimes;
    int needed = 0;
    for (const auto& desire : CDTMgr::Instance().DT_TaskDesire.GetDesireListByTaskID(mTaskData->ID))
        needed += desire->iFinishCount;
    if (!mTaskCfg) SetTaskID(mTaskData->ID);
    mTaskProgStr = Format("{0}/{1}", done, needed);
    if (mTaskText && mTaskCfg)
        mTaskText->SetText(Format("{0}({1})", mTaskCfg->sTaskDesc, mTaskProgStr));
    if (mProgText2) mProgText2->SetText(mTaskProgStr);
}

void BattleTaskUI::SwitchLanguage() {
    if (mTaskCfg && mTaskText)
        mTaskText->SetText(Format("{0}({1})", mTaskCfg->sTaskDesc, mTaskProgStr));
}
