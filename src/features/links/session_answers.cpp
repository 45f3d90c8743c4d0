// The login's and the lobby modules' answers to what the battle session asks of them
// (battle/session/session_links.h).

#include "battle/session/session_links.h"
#include "features/main/limit_time_module.h"
#include "features/reliques/offline_award_module.h"
#include "features/social/achievement_module.h"
#include "features/social/guide/guide_manager.h"
#include "login/login_module.h"

namespace {

// Passes what the battle session asks or reports to the guide, login, atlas, achievement and
// limited-time code. The lambdas look up their module when they are called, not while they are
// registered, so this static initialiser needs none of those modules to exist yet. The chain stops
// at the first registration that returns false, which would leave the links after it without an
// answer.
const bool answered =
    session_links::IsInGuide.Answer([] { return GuideManager::Instance().isInGuide; }) &&
    session_links::EndGuide.Answer([] { GuideManager::Instance().isInGuide = false; }) &&
    session_links::NeedGuide.Answer([] { return GuideManager::Instance().GetNeedGuide(); }) &&
    session_links::GuideBattleNext.Answer([] { GuideManager::Instance().GuideBattleNext(); }) &&
    session_links::GuideDoorOpened.Answer([] { GuideManager::Instance().OnDoorOpened(); }) &&
    session_links::SendGuideDone.Answer(&GuideManager::SendGuideDone) &&
    session_links::SetMaxLevelWhileStartBattle.Answer([](int level) {
        Login_Module::GetModule().GetModuleData().SetMaxLevelWhileStartBattle(level);
    }) &&
    session_links::QueryAtlasProgress.Answer(&OfflineAwardModuleProxy::SendQueryAtlasProgressReq) &&
    session_links::OnGetAchievementInfoRsp.Answer([](const GameClient::TGetTaskInfoRsp& rsp) {
        Achievement_Module::GetModule().OnGetAchievementInfoRsp(rsp);
    }) &&
    session_links::LimitTimeInitDataByServer.Answer(
        [](const std::vector<GameClient::TRewardPlayData>& data) {
            // The whole list goes in here, while the two links below bring the replies to starting
            // a reward stage and to settling its award.
            LimitTime_Module::GetModule().InitDataByServer(data);
        }) &&
    session_links::LimitTimeUpdateData.Answer([](const GameClient::TStartRewardStageRsp& rsp) {
        LimitTime_Module::GetModule().UpdateData(rsp);
    }) &&
    session_links::LimitTimeUpdateDataByReward.Answer(
        [](const GameClient::TRewardStageCalcAwardRsp& rsp) {
            LimitTime_Module::GetModule().UpdateDataByReward(rsp);
        });

}  // namespace
