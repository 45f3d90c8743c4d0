// The chapters between battles: choosing one, the boxes on the way through each, and the reward
// dungeons' attempts and the run under way.

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/battle.h"
#include "net/protocol/player.h"
#include "net/protocol/reward_stage.h"
#include "net/protocol/session.h"
#include "server/features/battle_records.h"
#include "server/features/calendar.h"
#include "server/features/chapters.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;
using QELGameDataConfig::TBox_ChapterBox;

constexpr int kChapterRowBase = 100;  // chapter 1 is row 101
constexpr int kBoxKeyBase = 100000;
constexpr int kFreeDungeonTries = 1;

int BoxKey(const TBox_ChapterBox& box) {
    return kBoxKeyBase + (box.iChapter - kChapterRowBase) * 1000 + box.iLayer;
}

bool Reached(const TBasic& basic, const TBox_ChapterBox& box) {
    const int best = std::max(basic.nMaxChapter, kChapterRowBase + 1);
    return box.iChapter < best || (box.iChapter == best && basic.nMaxLayer >= box.iLayer);
}

bool Claimed(const TChapterRecord& record, int key) {
    return std::ranges::count(record.reptClaimedBox, key) > 0;
}

/// The client counts chapters from 1; only one that has been reached can be chosen.
TSelectStageRsp SelectStage(Call& call, const TSelectStageReq& request) {
    Require(request.iStage >= 1 && request.iStage <= INT32_MAX - kChapterRowBase,
            E_SVR_RET_STAGE_NOT_FOUND);
    RequireRow(call.Tables().reptStage_Level_stagechapter, kChapterRowBase + request.iStage,
               E_SVR_RET_STAGE_NOT_FOUND);
    const TBasic& basic = call.State<TBasic>();
    Require(kChapterRowBase + request.iStage <= std::max(basic.nMaxChapter, kChapterRowBase + 1),
            E_SVR_RET_STAGE_CHAPTER_ERR);
    call.State<TChapterRecord>().iSelected = request.iStage;
    return {.iStage = request.iStage};
}

TBoxAwardRsp ClaimBox(Call& call, const TBoxAwardReq& request) {
    const auto& boxes = call.Tables().reptBox_ChapterBox;
    const auto box = std::ranges::find_if(
        boxes, [&](const TBox_ChapterBox& row) { return BoxKey(row) == request.iStageLevel; });
    Require(box != boxes.end(), E_SVR_RET_BOX_CONF_NOT_FOUND);
    Require(Reached(call.State<TBasic>(), *box), E_SVR_RET_BOX_NOT_FOUND);
    TChapterRecord& record = call.State<TChapterRecord>();
    Require(!Claimed(record, request.iStageLevel), E_SVR_RET_BOX_ALREADY_RECEIVE);
    record.reptClaimedBox.push_back(request.iStageLevel);
    const std::vector<TItemInfo> items = ParseRewards(box->sReward);
    Give(call, items);
    return {.reptItemInfo = items, .iStageLevel = request.iStageLevel};
}

/// The prices in gems of a dungeon's paid attempts, in the order they are bought.
std::vector<int> DungeonPrices(const Call& call, int type) {
    std::vector<int> prices;
    if (const auto* global = FindRow(call.Tables().reptGlobal, type)) {
        for (const std::string& price : text::Split(global->sParam1, '|', text::Empties::Drop))
            prices.push_back(parse::TryInt(price).value_or(0));
    }
    return prices;
}

/// Today's attempts of a dungeon, started afresh on a new day.
TDungeonTries& DungeonTries(Call& call, int activity) {
    auto& tries = call.State<TChapterRecord>().reptDungeon;
    auto found = std::ranges::find(tries, activity, &TDungeonTries::iActivityID);
    if (found == tries.end()) found = tries.insert(tries.end(), {.iActivityID = activity});
    if (found->lDay != Today(call)) *found = {.iActivityID = activity, .lDay = Today(call)};
    return *found;
}

TRewardPlayData PlayData(Call& call, const QELGameDataConfig::TStage_Multi_Mode& mode) {
    const TDungeonTries& used = DungeonTries(call, mode.iID);
    const int paid = static_cast<int>(DungeonPrices(call, mode.iType).size());
    const TDungeonRun* run = DungeonUnderWay(call);
    return {.iActivityID = mode.iID,
            .iLevel = run && run->iActivityID == mode.iID ? run->iLevel : 0,
            .iPayTimes = std::max(paid - used.iPaidUsed, 0),
            .iFreeTimes = std::max(kFreeDungeonTries - used.iFreeUsed, 0),
            .iType = mode.iType};
}

TQueryRewardStageInfoRsp RewardStages(Call& call, const TQueryRewardStageInfoReq&) {
    return {.stRewardGameData = RewardGameData(call)};
}

/// The weekday of the game's calendar, from 0 for Sunday, as the dungeons' open days count it: in
/// the game's zone, a morning before the new day's hour still counts as the day before.
int GameWeekday(const Call& call) {
    constexpr int64_t kZoneHours = 8;
    constexpr int64_t kNewDayHour = 5;
    constexpr int kThursday = 4;  // 1970-01-01
    const int64_t shifted = call.Now() + (kZoneHours - kNewDayHour) * 3600;
    const int64_t days = shifted / kDaySeconds - (shifted % kDaySeconds < 0 ? 1 : 0);
    return static_cast<int>(((days + kThursday) % 7 + 7) % 7);
}

/// A dungeon is open to the player from the level of the dungeons' function and of its own global
/// row, on the weekdays that the row lists; an unlock level of 0 keeps it shut.
void RequireDungeonOpen(Call& call, const QELGameDataConfig::TStage_Multi_Mode& mode) {
    constexpr int kDungeonsLock = 11;  // of the function locks
    const int level = call.State<TBasic>().nLevel;
    const auto* lock = FindRow(call.Tables().reptSystemLock, kDungeonsLock);
    Require(!lock || level >= lock->iLvl, E_SVR_RET_LEVEL_NOT_ENOUGH);
    const auto* global = FindRow(call.Tables().reptGlobal, mode.iType);
    const int unlock = global ? parse::TryInt(global->sParam3).value_or(0) : 0;
    Require(unlock > 0, E_SVR_RET_ACTIVITY_STAGE_NOT_BEGIN);
    Require(level >= unlock, E_SVR_RET_LEVEL_NOT_ENOUGH);
    const int today = GameWeekday(call);
    Require(std::ranges::any_of(
                text::Split(global->sParam2, '|'),
                [&](const std::string& day) { return parse::TryInt(day).value_or(0) == today; }),
            E_SVR_RET_ACTIVITY_ERR_DAY);
}

/// A free attempt when one is left, else the next paid one for its price in gems.
TStartRewardStageRsp StartRewardStage(Call& call, const TStartRewardStageReq& request) {
    const auto& modes = call.Tables().reptStage_Multi_Mode;
    const auto mode =
        std::ranges::find(modes, request.iActivityID, &QELGameDataConfig::TStage_Multi_Mode::iID);
    Require(mode != modes.end(), E_SVR_RET_STAGE_NOT_FOUND);
    RequireDungeonOpen(call, *mode);
    TDungeonTries& used = DungeonTries(call, mode->iID);
    const std::vector<int> prices = DungeonPrices(call, mode->iType);
    if (used.iFreeUsed < kFreeDungeonTries) {
        ++used.iFreeUsed;
    } else {
        Require(used.iPaidUsed < static_cast<int>(prices.size()), E_SVR_RET_MAX_TIMES_LIMIT);
        Pay(call, Currency::Diamonds, prices[used.iPaidUsed]);
        ++used.iPaidUsed;
    }
    const TRewardPlayData left = PlayData(call, *mode);
    // A new run starts in the first room, with nothing that the last battle carried.
    call.State<TChapterRecord>().stDungeonRun =
        TDungeonRun{.iActivityID = mode->iID, .lStarted = call.Now()};
    ClearHeroBattle(call);
    return {.lServerTime = call.Now(),
            .iActivityID = mode->iID,
            .iLevel = 1,  // every run starts in the first room, whichever the request names
            .iPayTimes = left.iPayTimes,
            .iFreeTimes = left.iFreeTimes};
}

/// An award's kind and id, as the dungeon tables name them.
using AwardKey = std::pair<int, int>;

void AddAwards(std::map<AwardKey, int64_t>& sum, std::string_view cell, int64_t times = 1) {
    for (const TItemInfo& item : ParseRewards(cell))
        if (item.iItemCount > 0)
            sum[{item.iItemType, item.iItemId}] += int64_t{item.iItemCount} * times;
}

constexpr AwardKey kCoins{1, 1};  // which every monster lets fall, whatever the dungeon

/// The coins that the gold dungeon brings at most at the player's level.
int64_t GoldDungeonMost(Call& call, int level) {
    std::map<AwardKey, int64_t> most;
    if (const auto* row = FindRow(call.Tables().reptMode_Reward_Gold, level))
        AddAwards(most, row->sMaxReward);
    return most[kCoins];
}

/// The dust's timed awards that a run can have had by now: one an interval since it began, up
/// to the dungeon's time.
int64_t DustIntervals(Call& call, const QELGameDataConfig::TStage_Multi_Mode& mode,
                      const TDungeonRun& run) {
    const auto& levels = call.Tables().reptStage_Multi_Mode_Level;
    const auto row = std::ranges::find(levels, mode.sStageLevel + "000",
                                       &QELGameDataConfig::TStage_Multi_Mode_Level::sRoomID);
    if (row == levels.end()) return 0;
    const std::vector<std::string> args = text::Split(row->sArgs, '|');
    const int interval = args.size() == 1 ? parse::TryInt(args[0]).value_or(0) : 0;
    if (interval <= 0) return 0;
    return std::clamp<int64_t>(call.Now() - run.lStarted, 0, mode.iTotalTime) / interval;
}

/// What a run of the dungeon may have brought by now, award by award, from its tables for the
/// player's level: the award on entry, the dust's award at each interval that the run has lasted,
/// and what its monsters let fall, the chief's awards and every dungeon's coins, of which nothing
/// tells the server how many fell. None passes the most that a run may bring, and coins, where the
/// dungeon names no most of its own, not the gold dungeon's.
std::map<AwardKey, int64_t> Allowance(Call& call, const QELGameDataConfig::TStage_Multi_Mode& mode,
                                      const TDungeonRun& run) {
    const int level = call.State<TBasic>().nLevel;
    const auto& t = call.Tables();
    std::map<AwardKey, int64_t> allowed, most;
    std::set<AwardKey> unbounded{kCoins};
    switch (mode.iType) {
        case EN_REWARD_STAGE_TYPE_COIN:
            if (const auto* row = FindRow(t.reptMode_Reward_Gold, level)) {
                AddAwards(allowed, row->sFixReward);
                AddAwards(most, row->sMaxReward);
            }
            break;
        case EN_REWARD_STAGE_TYPE_MATERIAL:
            if (const auto* row = FindRow(t.reptMode_Reward_Dust, level)) {
                AddAwards(allowed, row->sFixReward);
                AddAwards(allowed, row->sRewardInit);
                AddAwards(allowed, row->sRewardSpace, DustIntervals(call, mode, run));
                AddAwards(most, row->sMaxReward);
            }
            break;
        case EN_REWARD_STAGE_TYPE_ELIXIR:
            if (const auto* row = FindRow(t.reptMode_Reward_Chief, level)) {
                AddAwards(allowed, row->sFixReward);
                for (const TItemInfo& item : ParseRewards(row->sReward))
                    unbounded.insert({item.iItemType, item.iItemId});
                AddAwards(most, row->sMaxReward);
            }
            break;
        default: break;
    }
    if (!most.contains(kCoins)) most[kCoins] = GoldDungeonMost(call, level);
    for (const auto& [key, cap] : most)
        allowed[key] = unbounded.contains(key) ? cap : std::min(allowed[key], cap);
    return allowed;
}

/// The awards of a room's result that the run may have brought: each kind and id once, at its
/// count summed over the list, and never more than the allowance. What the client lists can only
/// lower that, never raise it.
std::vector<TDropItem> Checked(Call& call, const QELGameDataConfig::TStage_Multi_Mode& mode,
                               const TDungeonRun& run, const std::vector<TDropItem>& collected) {
    std::map<AwardKey, int64_t> left = Allowance(call, mode, run);
    std::vector<TDropItem> paid;
    for (const TDropItem& item : collected) {
        int64_t& room = left[{item.iType, item.iID}];
        const int count = static_cast<int>(std::clamp<int64_t>(item.iCount, 0, room));
        if (count <= 0) continue;
        room -= count;
        const auto same = std::ranges::find_if(paid, [&](const TDropItem& held) {
            return held.iType == item.iType && held.iID == item.iID;
        });
        if (same == paid.end()) {
            paid.push_back({.iType = item.iType, .iID = item.iID, .iCount = count});
        } else {
            same->iCount += count;
        }
    }
    return paid;
}

/// Pays what the run collected, as far as the run may have brought it, once; the answer is kept
/// for a repeated request.
const TRewardStageCalcAwardRsp& SettleDungeon(Call& call, TDungeonRun& run) {
    if (run.bSettled && run.stSettlement) return *run.stSettlement;
    const auto& mode =
        RequireRow(call.Tables().reptStage_Multi_Mode, run.iActivityID, E_SVR_RET_STAGE_NOT_FOUND);
    const std::vector<TDropItem> paid = Checked(call, mode, run, run.reptAwardList);
    std::vector<TItemInfo> items;
    for (const TDropItem& item : paid)
        items.push_back({.iItemId = item.iID, .iItemCount = item.iCount, .iItemType = item.iType});
    Give(call, items);
    // Settled, the run is no longer a battle under way; only its answer stays, for a repeat.
    run.bSettled = true;
    ClearHeroBattle(call);
    run.stSettlement = TRewardStageCalcAwardRsp{.iActivityID = run.iActivityID,
                                                .reptShowAwardList = paid,
                                                .stRewardGameData = RewardGameData(call)};
    return *run.stSettlement;
}

/// Each room's result moves the run on and keeps what was collected so far. The hero keeps its
/// state and carries the collected awards, so that a resumed run starts with them again and its
/// next result still reports them all.
TRewardStageCheckPointRsp RewardCheckPoint(Call& call, const TRewardStageCheckPointReq& request) {
    TChapterRecord& record = call.State<TChapterRecord>();
    Require(record.stDungeonRun && record.stDungeonRun->iActivityID == request.iActivityID &&
                !record.stDungeonRun->bSettled,
            E_SVR_RET_NOT_IN_BATTLE);
    TDungeonRun& run = *record.stDungeonRun;
    const auto& mode =
        RequireRow(call.Tables().reptStage_Multi_Mode, run.iActivityID, E_SVR_RET_STAGE_NOT_FOUND);
    // A room reports itself, or the one before it again when a resumed run plays it once more.
    Require(request.iLevel >= run.iLevel && request.iLevel <= run.iLevel + 1 &&
                request.iLevel <= std::max(mode.iMaxLayer, 1),
            E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    run.iLevel = request.iLevel;
    run.reptAwardList = Checked(call, mode, run, request.reptAwardList);
    if (THeroInfo* hero = KeepHeroBattle(call, request.stTmpAttr, request.sRoomId)) {
        hero->reptItemInfo.clear();
        for (const TDropItem& item : run.reptAwardList)
            hero->reptItemInfo.push_back(
                {.iItemId = item.iID, .iItemCount = item.iCount, .iItemType = item.iType});
    }
    // A lost run is over: it is settled at once, so that a game closed before the client's own
    // settlement neither offers it again nor loses what it collected. The settlement that the
    // client still sends is answered alike.
    if (request.eGameResult == E_GAME_RESULT_FAIL) SettleDungeon(call, run);
    return {.iActivityID = request.iActivityID, .iLevel = run.iLevel};
}

/// The first request pays; a repeat gets the same answer.
TRewardStageCalcAwardRsp RewardSettle(Call& call, const TRewardStageCalcAwardReq& request) {
    TChapterRecord& record = call.State<TChapterRecord>();
    Require(record.stDungeonRun && record.stDungeonRun->iActivityID == request.iActivityID,
            E_SVR_RET_NOT_IN_BATTLE);
    return SettleDungeon(call, *record.stDungeonRun);
}

}  // namespace

const TDungeonRun* DungeonUnderWay(Call& call) {
    const auto& run = call.State<TChapterRecord>().stDungeonRun;
    return run && run->iActivityID != 0 && !run->bSettled ? &*run : nullptr;
}

TRewardGameData RewardGameData(Call& call) {
    TRewardGameData data;
    if (const TDungeonRun* run = DungeonUnderWay(call)) data.iCurrentActivityID = run->iActivityID;
    for (const auto& mode : call.Tables().reptStage_Multi_Mode)
        data.reptRewardPlayData.push_back(PlayData(call, mode));
    return data;
}

namespace {

/// The boxes reached and not yet claimed.
void AddChapters(Call& call, TEnterGameRsp& reply) {
    const TBasic& basic = call.State<TBasic>();
    const TChapterRecord& record = call.State<TChapterRecord>();
    for (const auto& box : call.Tables().reptBox_ChapterBox) {
        if (Reached(basic, box) && !Claimed(record, BoxKey(box)))
            reply.reptAvailableBox.push_back(BoxKey(box));
    }
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_SELECT_STAGE, SelectStage),
    Serve(msg::E_SVR_MSG_ID_BOX_AWARD, ClaimBox),
    Serve(msg::E_SVR_MSG_ID_QUERY_REWARD_STAGE_INFO, RewardStages),
    Serve(msg::E_SVR_MSG_ID_REWARD_STAGE_START, StartRewardStage),
    Serve(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT, RewardCheckPoint),
    Serve(msg::E_SVR_MSG_ID_REWARD_STAGE_CALC_AWARD, RewardSettle),
    Extend(msg::E_SVR_MSG_ENTER_GAME, AddChapters),
};

}  // namespace
}  // namespace server
