// The player's profile: its start, the full user query, the guide steps and vitality, which
// refills with time up to its ceiling and by advert a few times a day.

#include <algorithm>

#include "base/format.h"
#include "base/parse.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/advert.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "server/features/battle_records.h"
#include "server/features/calendar.h"
#include "server/features/profile.h"
#include "server/features/rewards.h"
#include "server/features/vitality.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

constexpr int kFirstChapter = 101;
constexpr int kVitalityCeiling = 20;
constexpr int kRefillSeconds = 600;  // one point of vitality
constexpr int kAdRefillsADay = 5;
constexpr int kAdVitalityRow = 84;
constexpr int kDefaultAdVitality = 5;
// The client reads up to the last function guide's type, and entry 0 above 2 ends the tutorial.
constexpr size_t kGuideTypes = 14;
constexpr int kNewbieTypes = 64;

// The gift codes that this server hands out, with their rewards as the tables write them.
struct GiftCode {
    std::string_view code;
    std::string_view rewards;
};
constexpr GiftCode kGiftCodes[] = {
    {"BRIGHTMOOR", "1;1;500|1;2;50"},
    {"MOORLIGHT", "1;3;10"},
};

void StartProfile(Call& call) {
    TBasic& basic = call.State<TBasic>();
    basic.nLevel = 1;
    basic.nMaxChapter = kFirstChapter;
    basic.nVit = kVitalityCeiling;
    basic.iUpVit = kVitalityCeiling;
    // Steps already stored, as a test stores them ahead of the first entry, are kept.
    std::vector<int>& steps = call.State<TProfileRecord>().reptFinishedStep;
    if (steps.size() < kGuideTypes) steps.resize(kGuideTypes, 0);
}

}  // namespace

void RefillVitality(Call& call) {
    TBasic& basic = call.State<TBasic>();
    const int before = basic.nVit;
    const int pending = basic.nResumeVitTime;
    if (basic.nVit >= basic.iUpVit) {
        basic.nResumeVitTime = 0;
    } else if (basic.nResumeVitTime == 0) {
        basic.nResumeVitTime = static_cast<int>(call.Now() + kRefillSeconds);
    } else if (call.Now() >= basic.nResumeVitTime) {
        const int64_t periods = 1 + (call.Now() - basic.nResumeVitTime) / kRefillSeconds;
        basic.nVit = static_cast<int>(std::min<int64_t>(basic.iUpVit, basic.nVit + periods));
        basic.nResumeVitTime =
            basic.nVit >= basic.iUpVit
                ? 0
                : static_cast<int>(basic.nResumeVitTime + periods * kRefillSeconds);
    }
    if (basic.nVit != before) call.NotifyProfile(NotifySubType_Vit, basic.nVit);
    // The client counts down to the time it was last told, and shows nothing once that is past.
    if (basic.nResumeVitTime != pending)
        call.NotifyProfile(NotifySubType_Vit_Resume_TIME, basic.nResumeVitTime);
}

void PayVitality(Call& call, int amount) {
    Require(amount >= 0, E_SVR_RET_BASIC_INVALID_VALUE);
    RefillVitality(call);
    TBasic& basic = call.State<TBasic>();
    Require(basic.nVit >= amount, E_SVR_RET_BASIC_DEC_OVER_HOLD_CNT);
    if (amount == 0) return;
    basic.nVit -= amount;
    call.NotifyProfile(NotifySubType_Vit, basic.nVit);
    RefillVitality(call);
}

namespace {

void NewAdDay(Call& call) {
    TProfileRecord& profile = call.State<TProfileRecord>();
    if (profile.lAdRefillDay == Today(call)) return;
    profile.lAdRefillDay = Today(call);
    call.State<TBasic>().nResumeVitNumByAD = kAdRefillsADay;
}

}  // namespace

void TellNewDay(Call& call) {
    TProfileRecord& profile = call.State<TProfileRecord>();
    if (profile.lDayTold == Today(call)) return;
    profile.lDayTold = Today(call);
    NewAdDay(call);
    call.Push(msg::E_SVR_MSG_ID_CHANGE_DAY_NOTIFY,
              {.lTimestamp = static_cast<uint64_t>(Today(call) * kDaySeconds)});
    TurnDay(call);
}

namespace {

std::vector<int> FinishedSteps(Call& call) {
    std::vector<int>& steps = call.State<TProfileRecord>().reptFinishedStep;
    if (steps.size() < kGuideTypes) steps.resize(kGuideTypes, 0);
    return steps;
}

void AddProfile(Call& call, TEnterGameRsp& reply) {
    // An account has no name until one is chosen, and none is offered yet: each client shows it
    // by its number in the player's own language. Earlier an English name was stored in its place.
    TBasic& basic = call.State<TBasic>();
    if (basic.sName == Format("Adventurer {0:D4}", call.Uin())) basic.sName.clear();
    RefillVitality(call);
    NewAdDay(call);
    // The entry tells the day's counts afresh.
    call.State<TProfileRecord>().lDayTold = Today(call);
    if (reply.stAccountInfo) reply.stAccountInfo->stBasic = call.State<TBasic>();
    reply.reptNewbieFinishedStep = FinishedSteps(call);
}

TQueryUserInfoRsp QueryUserInfo(Call& call, const TQueryUserInfoReq&) {
    RefillVitality(call);
    NewAdDay(call);
    return {.stAccountInfo = TAccountInfo{.uUin = call.Uin(), .stBasic = call.State<TBasic>()},
            .lLastLoginTM = call.Now(),
            .reptNewbieFinishedStep = FinishedSteps(call),
            .lNextCrossDayTime = NextDayStart(call)};
}

/// A step is only ever raised, so a repeated or late request cannot undo a guide.
TSetNewbieStepRsp SetNewbieStep(Call& call, const TSetNewbieStepReq& request) {
    Require(request.iNewBieType >= 0 && request.iNewBieType < kNewbieTypes,
            E_SVR_RET_ERR_INVALIDPARAM);
    Require(request.iStep >= 0, E_SVR_RET_ERR_INVALIDPARAM);
    FinishedSteps(call);
    std::vector<int>& steps = call.State<TProfileRecord>().reptFinishedStep;
    const auto type = static_cast<size_t>(request.iNewBieType);
    if (steps.size() <= type) steps.resize(type + 1, 0);
    steps[type] = std::max(steps[type], request.iStep);
    if (type == 0) TutorialStepped(call);
    return {.reptCurrFinishedStep = steps};
}

TResumeVitByADRsp ResumeVitByAd(Call& call, const TResumeVitByADReq&) {
    NewAdDay(call);
    TBasic& basic = call.State<TBasic>();
    Require(basic.nResumeVitNumByAD > 0, E_SVR_RET_AD_VIT_LIMIT);
    --basic.nResumeVitNumByAD;
    const auto* row = FindRow(call.Tables().reptGlobal, kAdVitalityRow);
    const int amount =
        row ? std::max(parse::TryInt(row->sParam1).value_or(0), 0) : kDefaultAdVitality;
    basic.nVit = static_cast<int>(std::min<int64_t>(INT32_MAX, int64_t{basic.nVit} + amount));
    call.NotifyProfile(NotifySubType_Vit, basic.nVit);
    RefillVitality(call);
    return {.iLeftOverTimes = static_cast<int>(basic.nResumeVitNumByAD)};
}

TExchangeActiveCodeRsp ExchangeActiveCode(Call& call, const TExchangeActiveCodeReq& request) {
    const auto* gift = std::ranges::find(kGiftCodes, request.sCode, &GiftCode::code);
    Require(gift != std::end(kGiftCodes), E_SVR_RET_ACTIVE_CODE_NOT_EXIST);
    std::vector<std::string>& redeemed = call.State<TProfileRecord>().reptRedeemedCode;
    Require(std::ranges::count(redeemed, request.sCode) == 0, E_SVR_RET_ACTIVE_CODE_DUPLICATE_USE);
    redeemed.push_back(request.sCode);
    std::vector<TItemInfo> rewards = ParseRewards(gift->rewards);
    Give(call, rewards);
    return {.vecRewards = std::move(rewards)};
}

// The portrait and its frame; 0 stands for the first of each.
TChangePortraitRsp ChangePortrait(Call& call, const TChangePortraitReq& request) {
    Require(request.iFaceID >= 0 && request.iFrameID >= 0, E_SVR_RET_ERR_INVALIDPARAM);
    TBasic& basic = call.State<TBasic>();
    basic.iCurrFaceID = request.iFaceID;
    basic.iCurrFrameID = request.iFrameID;
    return {.iFaceID = basic.iCurrFaceID, .iFrameID = basic.iCurrFrameID};
}

const bool registered[] = {
    OnNewPlayer(StartProfile),
    Extend(msg::E_SVR_MSG_ENTER_GAME, AddProfile),
    Serve(msg::E_SVR_MSG_ID_QUERY_USER_INFO, QueryUserInfo),
    Serve(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP, SetNewbieStep),
    Serve(msg::E_SVR_MSG_ID_RESUME_VIT_BY_AD, ResumeVitByAd),
    Serve(msg::E_SVR_MSG_ID_EXCHANGE_ACTIVE_CODE, ExchangeActiveCode),
    Serve(msg::E_SVR_MSG_ID_CHANGE_PORTRAIT, ChangePortrait),
};

}  // namespace
}  // namespace server
