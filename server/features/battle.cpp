// The battle's side of the server: the start, each room's result, deaths and revives, the room
// events, the bodies that heroes leave, and the settlement. The run is kept, so that a battle left
// unfinished resumes after the last room cleared.

#include "net/protocol/battle.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "net/protocol/task.h"
#include "server/features/achievements.h"
#include "server/features/battle.h"
#include "server/features/battle_records.h"
#include "server/features/calendar.h"
#include "server/features/chapter_layers.h"
#include "server/features/chapters.h"
#include "server/features/heroes.h"
#include "server/features/profile.h"
#include "server/features/properties.h"
#include "server/features/rewards.h"
#include "server/features/room_census.h"
#include "server/features/vitality.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;
using namespace QELGameDataConfig;

enum PhaseState { kWaiting = 0, kInBattle = 1, kReviving = 2, kOver = 3, kPassed = 4 };
enum GameMode { kChapterGame = 0, kRewardGame = 2 };  // of the battle under way

constexpr int kChapterRowBase = 100;   // chapter 1 is row 101
constexpr int kLastChapter = 8;        // the chapter list ends with it
constexpr int kBoxKeyBase = 100000;    // a box key: 100000 + chapter * 1000 + room
constexpr int kFirstRevivePrice = 11;  // global rows 11 to 18 price the revives in turn
constexpr int kLastRevivePrice = 18;
constexpr int kAdRevives = 1;
constexpr int kDefaultRevives = 1;
constexpr int kGoldId = 1;
constexpr int kExperienceId = 5;
constexpr int kBaseItemType = 1;
constexpr int kItemType = 2;
constexpr int kMultRewardsRow = 309;     // of the global table: multiplied settlements a day
constexpr int kMultRewardRateRow = 310;  // the multiplier in hundredths
constexpr int kMostRoomKills = 1000;     // of one room, by the kills' indexes
constexpr int kLastTutorialStep = 2;     // of the tutorial's guide, entry 0: past it, it is done

/// A request may name any number: one that no chapter has finds no row, and makes no sum overflow.
const TStage_Level_stagechapter* ChapterRow(Call& call, int chapter) {
    if (chapter < 1 || chapter > INT32_MAX - kChapterRowBase) return nullptr;
    return FindRow(call.Tables().reptStage_Level_stagechapter, chapter + kChapterRowBase);
}

/// Whether winning this chapter opens another: the one after it has its row, and this is not the
/// last chapter of the game's list. The rows of the chapters to come stand in the table already,
/// with no rooms to fight.
bool NextChapterOpens(Call& call, int chapter) {
    return chapter < kLastChapter && ChapterRow(call, chapter + 1);
}

/// What clearing rooms 1 to `rooms` of a chapter yields, from its own table of layers: each room
/// past `bestLayer` its first-clear values.
struct Yield {
    int layers = 0;  // the chapter's rooms
    int gold = 0;
    int experience = 0;
};

template <class Layer>
Yield YieldOf(const std::vector<Layer>& layers, int rooms, int bestLayer) {
    Yield yield{.layers = static_cast<int>(layers.size())};
    for (int room = 1; room <= std::min(rooms, yield.layers); ++room) {
        const Layer& layer = layers[static_cast<size_t>(room - 1)];
        const bool first = room > bestLayer;
        yield.gold += first ? layer.iFirstGoldAdd : layer.iGoldAdd;
        yield.experience += first ? layer.iFirstExpAdd : layer.iExpAdd;
    }
    return yield;
}

Yield ChapterYield(Call& call, int chapter, int rooms, int bestLayer = 0) {
    return WithLayers(call, chapter, Yield{}, [rooms, bestLayer](const auto& layers) {
        return YieldOf(layers, rooms, bestLayer);
    });
}

/// What a battle of the chapter pays on top of its rooms, whatever it reaches.
Yield ChapterBase(Call& call, int chapter) {
    const TStage_Level_stagechapter* row = ChapterRow(call, chapter);
    return row ? Yield{.gold = row->iGoldBase, .experience = row->iExpBase} : Yield{};
}

/// The drop text of a room, counted from 1: "chance in 100;drop row|...".
std::string RoomDropText(Call& call, int chapter, int room) {
    return WithLayers(call, chapter, std::string(), [room](const auto& layers) {
        return room >= 1 && room <= static_cast<int>(layers.size()) ? layers[room - 1].sOutPut
                                                                    : std::string();
    });
}

/// One entry of a drop row, by weight, from its cells "type;id;min;max;weight|...".
std::optional<TDropItem> DrawDropRow(Call& call, int id) {
    const auto& rows = call.Tables().reptDrop_Drop;
    const auto row = std::ranges::find(rows, id, &TDrop_Drop::iDropID);
    if (row == rows.end()) return std::nullopt;
    struct Entry {
        TDropItem item;
        int max = 0;
        int weight = 0;
    };
    std::vector<Entry> entries;
    int total = 0;
    for (const std::string& cell : text::Split(row->sRand1, '|')) {
        const std::vector<std::string> f = text::Split(cell, ';');
        if (f.size() != 5) continue;
        const int min = parse::TryInt(f[2]).value_or(0);
        Entry entry{.item = {.iType = parse::TryInt(f[0]).value_or(0),
                             .iID = parse::TryInt(f[1]).value_or(0),
                             .iCount = min},
                    .max = std::max(parse::TryInt(f[3]).value_or(min), min),
                    .weight = std::max(parse::TryInt(f[4]).value_or(0), 0)};
        total += entry.weight;
        entries.push_back(entry);
    }
    if (total <= 0) return std::nullopt;
    int roll = call.Random(0, total);
    for (Entry& entry : entries) {
        roll -= entry.weight;
        if (roll >= 0) continue;
        entry.item.iCount = call.Random(entry.item.iCount, entry.max + 1);
        return entry.item;
    }
    return std::nullopt;
}

/// What a kill in the room yields: each part of its drop text whose chance comes up draws one
/// entry of its drop row.
std::vector<TDropItem> RollRoomDrops(Call& call, int chapter, int room) {
    std::vector<TDropItem> drops;
    for (const std::string& part : text::Split(RoomDropText(call, chapter, room), '|')) {
        const std::vector<std::string> f = text::Split(part, ';');
        if (f.size() != 2) continue;
        const int chance = parse::TryInt(f[0]).value_or(0);
        const int id = parse::TryInt(f[1]).value_or(0);
        if (call.Random(0, 100) >= chance) continue;
        if (auto drop = DrawDropRow(call, id)) drops.push_back(*drop);
    }
    return drops;
}

THeroInfo* CurrentHero(Call& call) {
    THeroRecords& records = call.State<THeroRecords>();
    const auto found = std::ranges::find(records.reptHero, records.iCurHeroID, &THeroInfo::iRoleID);
    return found == records.reptHero.end() ? nullptr : &*found;
}

/// The coins that a resumed battle counts as picked up already: those of the rooms cleared, of
/// the fallen body's pack, which is not placed again, and of the task givers, who do not come
/// again once their task is taken.
void KeepCarriedGold(THeroInfo& hero, const TBattleRun& run) {
    hero.reptItemInfo.clear();
    const int gold = run.iKillGold + run.iBodyGold + run.iEventGold;
    if (gold > 0)
        hero.reptItemInfo.push_back(
            {.iItemId = kGoldId, .iItemCount = gold, .iItemType = kBaseItemType});
}

/// A run whose awards are still to be paid, by the settlement that ends it.
bool Unsettled(const TBattleRun& run) {
    return !run.bSettled && run.iState != kWaiting;
}

/// The tutorial is played while its guide has not passed its last step, as the client reads it.
bool TutorialNeeded(Call& call) {
    const std::vector<int>& steps = call.State<TProfileRecord>().reptFinishedStep;
    return steps.empty() || steps.front() <= kLastTutorialStep;
}

/// Of an award text, what the account keeps: its currencies and experience, the bag items and
/// the gear that the tables hold, gear one piece an entry. The battle's own values (its
/// experience, skill points, skills and buffs) are the client's to apply.
std::vector<TItemInfo> AccountAwards(Call& call, std::string_view text) {
    std::vector<TItemInfo> awards;
    for (TItemInfo award : ParseRewards(text)) {
        if (award.iItemCount <= 0) continue;
        bool kept = false;
        switch (award.iItemType) {
            case kBaseItemType:
                kept = award.iItemId >= kGoldId && award.iItemId <= kExperienceId;
                break;
            case kItemType: kept = FindRow(call.Tables().reptItem, award.iItemId) != nullptr; break;
            case E_SERVER_ITEM_TYPE_EQUIPMENT:
                kept = FindRow(call.Tables().reptEquip, award.iItemId) != nullptr;
                award.iItemCount = 1;
                break;
            default: break;
        }
        if (kept) awards.push_back(award);
    }
    return awards;
}

}  // namespace

void ClearHeroBattle(Call& call) {
    if (THeroInfo* hero = CurrentHero(call)) {
        hero->iExp = hero->iLvl = hero->iHP = 0;
        hero->reptLevelUpSkill2.clear();
        hero->reptLearnSkill.clear();
        hero->reptItemInfo.clear();
        hero->reptTmpEquipment.clear();
        hero->sRoomId.clear();
    }
}

THeroInfo* KeepHeroBattle(Call& call, const std::optional<THeroTempAttr>& attr,
                          const std::string& room) {
    THeroInfo* hero = CurrentHero(call);
    if (!hero || !attr) return hero;
    hero->iExp = attr->iExp;
    hero->iLvl = attr->nLvl;
    hero->iHP = attr->iHp;
    hero->reptLevelUpSkill2 = attr->reptLevelUpSkill2;
    hero->sRoomId = room;
    return hero;
}

namespace {

/// The furthest chapter, by number; the profile keeps its row id.
int BestChapter(const TBasic& basic) {
    return std::max(basic.nMaxChapter - kChapterRowBase, 1);
}

/// The coins that the kills of the run have let fall so far, those of the room being played too.
int KillGold(const TBattleRun& run) {
    int gold = run.iKillGold;
    for (const int coins : run.reptRoomKillGold) gold += coins;
    return gold;
}

/// A run that has ended, won or lost or waiting on a revival, and whose awards are not paid yet.
bool AwaitsSettlement(const TBattleRun& run) {
    return !run.bSettled &&
           (run.iState == kReviving || run.iState == kOver || run.iState == kPassed);
}

TGameOverAwardClearingRsp Settle(Call& call, const TGameOverAwardClearingReq&);

/// The vitality that a chapter battle costs; nothing without the config row.
int BattleVitality(Call& call) {
    constexpr int kBattleVitalityRow = 1003;  // of the config table
    const auto* row = FindRow(call.Tables().reptConfig_config, kBattleVitalityRow);
    return row ? std::max(parse::TryInt(row->sValue).value_or(0), 0) : 0;
}

/// A new run costs its vitality; a start resent for the run under way, as after a lost reply,
/// or a battle taken up again, costs none.
TStartBattleRsp StartBattle(Call& call, const TStartBattleReq& request) {
    const TStage_Level_stagechapter* chapter = ChapterRow(call, request.iStage);
    Require(chapter != nullptr, E_SVR_RET_GET_CFG_FAIL);
    const TBasic& basic = call.State<TBasic>();
    TBattleRun& run = call.State<TBattleRun>();
    const bool resumed = run.iState == kInBattle && run.iChapter == request.iStage;
    if (!resumed) {
        // Only a chapter that the account has reached can be played.
        Require(request.iStage <= BestChapter(basic), E_SVR_RET_STAGE_CHAPTER_ERR);
        PayVitality(call, BattleVitality(call));
        // A run not yet paid is paid here, once, before the new run replaces it: a won run that
        // the game closed on before its settlement, which the login does not settle, or a run
        // of another chapter still under way that has cleared a room or collected awards that
        // wait for its settlement.
        if (AwaitsSettlement(run) ||
            (run.iState == kInBattle &&
             (run.iRoom > 0 || run.iBodyGold > 0 || run.iEventGold > 0 || !run.reptDrops.empty())))
            Settle(call, {});
        run = {.iState = kInBattle,
               .iChapter = request.iStage,
               .iRoom = 0,
               .iRevivesLeft =
                   chapter->iMaxReviviTimes > 0 ? chapter->iMaxReviviTimes : kDefaultRevives,
               // The battle's counter holds the account's best room as the battle begins,
               // whichever chapter is played, and so does the pay.
               .iBestLayer = basic.nMaxLayer,
               .bTutorial = TutorialNeeded(call),
               .lRoomStart = call.Now(),
               .lRoomFirstStart = call.Now()};
        ClearHeroBattle(call);
    }
    return {.lServerTime = call.Now(),
            .iStageLevel = run.iRoom,
            .iStage = run.iChapter,
            .iBestStageChapter = BestChapter(basic),
            .iBestStageLevel = basic.nMaxLayer};
}

/// Raises the furthest room, and the chapter after a chapter's last room.
void RecordReach(Call& call, int chapter, int room, bool chapterDone) {
    TBasic& basic = call.State<TBasic>();
    const int best = BestChapter(basic);
    if (chapter < best) return;
    if (chapter > best) {
        basic.nMaxChapter = kChapterRowBase + chapter;
        basic.nMaxLayer = 0;
    }
    if (room > basic.nMaxLayer) {
        basic.nMaxLayer = room;
        call.NotifyProfile(NotifySubType_MaxLayer, basic.nMaxLayer);
    }
    if (chapterDone && NextChapterOpens(call, chapter)) {
        basic.nMaxChapter = kChapterRowBase + chapter + 1;
        basic.nMaxLayer = 0;
        call.NotifyProfile(NotifySubType_MaxChapter, basic.nMaxChapter);
    }
}

/// Forgets which of the room's monsters have been killed, so that its kills count afresh.
void ForgetRoomKills(TBattleRun& run) {
    run.reptRoomKills.clear();
    run.reptRoomKillMonsters.clear();
    run.reptRoomKillSeconds.clear();
    run.bRoomKillRefused = false;
}

/// When the room being played was first entered; a run kept before that was recorded has only the
/// start of its last entry.
int64_t RoomFirstStart(const TBattleRun& run) {
    return run.lRoomFirstStart != 0 ? run.lRoomFirstStart : run.lRoomStart;
}

/// A door opens on a room cleared as a fair fight clears it: the kills counted there reach the
/// fewest that any of its maps brings, its bosses among them, and no sooner than the pauses that
/// the room takes allow. The client's word that the room is won is not enough.
void RequireFairClearing(Call& call, const TBattleRun& run, int room) {
    std::vector<int> killed = run.reptRoomEarlierKills;
    killed.insert(killed.end(), run.reptRoomKillMonsters.begin(), run.reptRoomKillMonsters.end());
    const RoomClearing least = LeastClearing(call, run.iChapter, room, run.bRoomTakenUp);
    const int64_t seconds = std::max<int64_t>(call.Now() - RoomFirstStart(run), 0);
    // The clock tells whole seconds, and up to one less than have passed.
    const bool soon = (seconds + 1) * 1000 < least.milliseconds;
    const bool few = std::ssize(killed) < least.kills;
    if (!soon && !few && BossesFell(call, run.iChapter, room, killed)) return;
    logging::Warning(
        "Server: player {} reported room {} of chapter {} won after {} kills and {} s, where a "
        "fair fight there takes {} kills, its bosses among them, and {} ms: refused",
        call.Uin(), room, run.iChapter, killed.size(), seconds, least.kills, least.milliseconds);
    Require(false, E_SVR_RET_STAGE_LEVEL_ERR);
}

/// The room after a door starts afresh: no kills, and its own clock.
void EnterNextRoom(Call& call, TBattleRun& run) {
    ForgetRoomKills(run);
    run.reptRoomEarlierKills.clear();
    run.reptRoomEarlierSlots.clear();
    run.bRoomTakenUp = false;
    run.lRoomStart = run.lRoomFirstStart = call.Now();
}

/// A room that carries a chapter box tells the client the box's state, so that it can be
/// claimed without entering the game again.
void ReportBox(Call& call, const TBattleRun& run, TBattleOverRsp& reply) {
    const int key = kBoxKeyBase + run.iChapter * 1000 + run.iRoom;
    const auto& boxes = call.Tables().reptBox_ChapterBox;
    const bool hasBox = std::ranges::any_of(boxes, [&](const auto& box) {
        return box.iChapter == kChapterRowBase + run.iChapter && box.iLayer == run.iRoom;
    });
    if (!hasBox) return;
    const auto& claimed = call.State<TChapterRecord>().reptClaimedBox;
    reply.iBoxChapterId = key;
    reply.eAwardState =
        std::ranges::count(claimed, key) > 0 ? EN_AWARD_STATE_AWARD : EN_AWARD_STATE_FINISH;
}

TBattleOverRsp RoundOver(Call& call, const TBattleOverReq& request) {
    TBattleRun& run = call.State<TBattleRun>();
    Require(run.iState == kInBattle || run.iState == kReviving, E_SVR_RET_NOT_IN_BATTLE);
    Require(request.iStage == run.iChapter, E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    TBattleOverRsp reply{.iStageLevel = request.iStageLevel, .iStage = request.iStage};
    run.reptCfgMapNames = request.reptCfgMapNames;
    if (request.eGameResult == E_GAME_RESULT_WIN) {
        // A door reports the room that it leaves; only the next one may follow.
        Require(request.iStageLevel >= run.iRoom && request.iStageLevel <= run.iRoom + 1,
                E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
        const int layers = ChapterYield(call, run.iChapter, 0).layers;
        const bool done = layers > 0 && request.iStageLevel >= layers;
        if (request.iStageLevel > run.iRoom) RequireFairClearing(call, run, request.iStageLevel);
        if (request.iStageLevel > run.iRoom) {
            // A room's coins reach the hero as its door opens, or, in the chapter's last room,
            // where they lie as the chapter ends. A boss room's closing scene lets the last boss's
            // coins fall once more.
            if (IsBossRoom(call, run.iChapter, request.iStageLevel))
                run.iKillGold += run.iSceneGold;
            run.iKillGold = KillGold(run);
            run.reptRoomKillGold.clear();
            run.reptRoomKillDrops.clear();
            // Its bosses may still be caught, but no boss of a room before it, each as it fell in
            // the time from the room's first start.
            run.reptClearedRoomKills.clear();
            run.reptClearedRoomKillSeconds.clear();
            for (const RoomKill& fall : RoomFalls(call, request.iStageLevel)) {
                run.reptClearedRoomKills.push_back(fall.monster);
                run.reptClearedRoomKillSeconds.push_back(
                    static_cast<int32_t>(std::clamp<int64_t>(fall.second, 0, INT32_MAX)));
            }
            std::erase_if(run.reptCatchTries, [&](const TCatchTry& tried) {
                return tried.iRoom < request.iStageLevel;
            });
            EnterNextRoom(call, run);
            run.iSceneGold = 0;
        }
        run.iRoom = request.iStageLevel;
        if (THeroInfo* hero = KeepHeroBattle(call, request.stTmpAttr, request.sRoomId))
            KeepCarriedGold(*hero, run);
        RecordReach(call, run.iChapter, run.iRoom, done);
        ReportBox(call, run, reply);
        if (done) {
            run.iState = kPassed;
            run.bWin = true;
        }
        return reply;
    }
    run.iState = kOver;
    // The tutorial plays rooms of its own, each reported as the chapter's first, and carries no
    // pack: a hero that falls there leaves no body in the chapter.
    if (run.bTutorial) return reply;
    const TBodyInfo body{.iChapter = run.iChapter + kChapterRowBase,
                         .iHeroID = call.State<THeroRecords>().iCurHeroID,
                         .iLevel = call.State<TBasic>().nLevel,
                         .iDeathCnt = 1,
                         .iDeathPos = request.iStageLevel};
    auto& bodies = call.State<TBattleBodies>().reptBody;
    std::erase_if(bodies, [&](const TBodyInfo& held) {
        return held.iChapter == body.iChapter && held.iHeroID == body.iHeroID;
    });
    bodies.push_back(body);
    reply.stBodyInfo = body;
    return reply;
}

/// Every kill counts toward the tasks under way, whose new state is pushed; a task is done once
/// its kills reach the counts of all its goals.
void CountTaskKill(Call& call, TBattleRun& run) {
    TTaskNotify changed{.iTaskType = E_TASK_TYPE_EVENT};
    for (TTaskCommonData& task : run.reptEventTasks) {
        if (task.iTaskState != E_TASK_STATE_PROGRESS) continue;
        int needed = 0;
        for (const TTaskDesire& goal : call.Tables().reptTaskDesire)
            if (goal.iTaskID == task.ID) needed += goal.iFinishCount;
        ++task.iTargetProcess;
        for (TTaskDesireData& goal : task.reptDesireData) goal.iTimes = task.iTargetProcess;
        if (task.iTargetProcess >= needed) task.iTaskState = E_TASK_STATE_FINISHED;
        changed.reptTaskData.push_back(task);
    }
    if (!changed.reptTaskData.empty()) call.NotifyTasks(std::move(changed));
}

/// The kills of the room being played over the entries that took it up again, with `kill` told
/// now in the place of the earlier kill under `replaced`, each at its second from the room's first
/// start: those told since the last entry, and of those told before, each whose number has not
/// been told since.
std::vector<RoomKill> KillsOverEntries(Call& call, const TBattleRun& run, int replaced,
                                       RoomKill kill) {
    const std::set<int> told(run.reptRoomKills.begin(), run.reptRoomKills.end());
    std::vector<RoomKill> kills;
    for (const TRoomKillSlot& slot : run.reptRoomEarlierSlots)
        if (slot.iIndex != replaced && !told.contains(slot.iIndex))
            kills.push_back({.monster = slot.iMonster, .second = slot.iSecond});
    std::ranges::move(RoomFalls(call, run.iRoom + 1), std::back_inserter(kills));
    kills.push_back(kill);
    return kills;
}

/// The number of an earlier kill of `monster` in the room being played, other than `index`, that
/// has not been told since the last entry.
std::optional<int> EarlierKillOf(const TBattleRun& run, int index, int monster) {
    for (const TRoomKillSlot& slot : run.reptRoomEarlierSlots)
        if (slot.iMonster == monster && slot.iIndex != index &&
            std::ranges::count(run.reptRoomKills, slot.iIndex) == 0)
            return slot.iIndex;
    return std::nullopt;
}

/// Makes the earlier kills under `index` and `other` trade numbers, with their coins and drops.
void SwapEarlierKills(TBattleRun& run, int index, int other) {
    const auto swapped = [&](int32_t number) {
        return number == index ? other : number == other ? index : number;
    };
    for (TRoomKillSlot& slot : run.reptRoomEarlierSlots) slot.iIndex = swapped(slot.iIndex);
    for (TRoomKillDrops& drops : run.reptRoomKillDrops) drops.iIndex = swapped(drops.iIndex);
    auto& gold = run.reptRoomKillGold;
    gold.resize(std::max(gold.size(), static_cast<size_t>(std::max(index, other)) + 1));
    std::swap(gold[static_cast<size_t>(index)], gold[static_cast<size_t>(other)]);
}

/// Counts a kill of the room being played, once for its index there, and the coins that it lets
/// fall as its monster's row has them: a monster that no row holds lets none fall. A kill told of
/// in another room, or told again, does not count; false then. Nor does one that no map of the
/// room holds together with the kills counted there before it, which the log tells of once a room:
/// the room plays one of its maps, whichever it is.
bool CountKill(Call& call, TBattleRun& run, const TMonsterDieEventReq& request) {
    if (request.iLevel != run.iRoom + 1 || request.iIndex < 0 || request.iIndex >= kMostRoomKills ||
        std::ranges::count(run.reptRoomKills, request.iIndex) > 0)
        return false;
    const int64_t second = std::max<int64_t>(call.Now() - run.lRoomStart, 0);
    std::vector<RoomKill> counted;
    for (size_t k = 0; k < run.reptRoomKillMonsters.size(); ++k)
        counted.push_back(
            {.monster = run.reptRoomKillMonsters[k],
             .second = k < run.reptRoomKillSeconds.size() ? run.reptRoomKillSeconds[k] : second});
    counted.push_back({.monster = request.iMonsterID, .second = second});
    bool holds = RoomHolds(call, run.iChapter, request.iLevel, counted, second);
    if (holds && run.bRoomTakenUp) {
        // What the room pays over its entries must fit it too: the whole room told again under
        // new numbers after an entry is not a second room. A kill takes the place of the one told
        // before under its number; a room played again from its start fells its monsters in
        // another order than before, though, and a kill that the room cannot hold in that place
        // takes that of an earlier kill of its monster, whose number it trades for its own.
        const int64_t entered = std::max<int64_t>(run.lRoomStart - RoomFirstStart(run), 0);
        const RoomKill kill{.monster = request.iMonsterID, .second = entered + second};
        const auto holdsInPlaceOf = [&](int replaced) {
            counted = KillsOverEntries(call, run, replaced, kill);
            return RoomHolds(call, run.iChapter, request.iLevel, counted, entered + second);
        };
        holds = holdsInPlaceOf(request.iIndex);
        if (!holds) {
            const std::optional<int> other = EarlierKillOf(run, request.iIndex, request.iMonsterID);
            holds = other && holdsInPlaceOf(*other);
            if (holds) SwapEarlierKills(run, request.iIndex, *other);
        }
    }
    if (!holds) {
        if (!run.bRoomKillRefused) {
            logging::Warning(
                "Server: player {} told of a kill of monster {} in room {} of chapter {}, {} s "
                "into its fight, which no map of the room holds with the {} kills before it: it "
                "counts for nothing",
                call.Uin(), request.iMonsterID, request.iLevel, run.iChapter, second,
                counted.size() - 1);
            run.bRoomKillRefused = true;
        }
        return false;
    }
    const auto at = static_cast<int32_t>(std::min<int64_t>(second, INT32_MAX));
    run.reptRoomKillSeconds.resize(run.reptRoomKillMonsters.size(), at);
    run.reptRoomKillSeconds.push_back(at);
    run.reptRoomKills.push_back(request.iIndex);
    run.reptRoomKillMonsters.push_back(request.iMonsterID);
    const auto& soldiers = call.Tables().reptSoldier_soldier;
    const auto soldier =
        std::ranges::find(soldiers, request.iMonsterID, &TSoldier_soldier::iCharID);
    auto& kills = run.reptRoomKillGold;
    if (kills.size() <= static_cast<size_t>(request.iIndex))
        kills.resize(static_cast<size_t>(request.iIndex) + 1);
    // The coins of a kill told before under this number are replaced, by none for a monster that
    // no row holds.
    kills[static_cast<size_t>(request.iIndex)] = 0;
    if (soldier == soldiers.end()) return true;
    const int coins = std::max(soldier->iGold, 0);
    kills[static_cast<size_t>(request.iIndex)] = coins;
    // In a boss room every monster of the map fights as a boss, split copies too, whatever its
    // row's kind: the closing scene shows the one that falls last, and lets its coins fall again.
    run.iSceneGold = coins;
    return true;
}

/// What the counted kill of `index` in the room being played drops. The first kill of that index
/// there rolls the room's drop text and keeps what came up for the settlement. A battle taken up
/// again plays the room from its start, and its kill of an index rolled before drops the same
/// again, which the settlement keeps already: quitting in the middle of a room and coming back
/// rolls its drops no second time. `replayed` tells which of the two it was.
std::vector<TDropItem> RoomKillDrops(Call& call, TBattleRun& run, int room, int index,
                                     bool& replayed) {
    auto& rolled = run.reptRoomKillDrops;
    const auto kept = std::ranges::find(rolled, index, &TRoomKillDrops::iIndex);
    replayed = kept != rolled.end();
    if (replayed) return kept->reptDrops;
    TRoomKillDrops roll{.iIndex = index, .reptDrops = RollRoomDrops(call, run.iChapter, room)};
    for (const TDropItem& drop : roll.reptDrops) run.reptDrops.push_back(drop);
    rolled.push_back(roll);
    return roll.reptDrops;
}

/// The client scatters its own gold and orbs, whose coins the settlement pays as the monsters'
/// rows give them; the server adds what the room's drop text rolls, and pays it at the
/// settlement. A kill that does not count drops nothing, as the client reads such an answer.
/// A kill counts toward the tasks and the achievements once for its index in the room, so that
/// the room played again after an entry raises them no further than its first play did there.
TMonsterDieEventRsp MonsterDie(Call& call, const TMonsterDieEventReq& request) {
    TMonsterDieEventRsp reply{
        .ichapter = request.ichapter, .iLevel = request.iLevel, .iIndex = request.iIndex};
    TBattleRun& run = call.State<TBattleRun>();
    if (run.iState != kInBattle || request.ichapter != run.iChapter ||
        !CountKill(call, run, request))
        return reply;
    bool replayed = false;
    reply.reptDropInfo = RoomKillDrops(call, run, request.iLevel, request.iIndex, replayed);
    if (replayed) return reply;
    CountTaskKill(call, run);
    CountAchievementKill(call);
    return reply;
}

THeroDieEventRsp HeroDie(Call& call, const THeroDieEventReq&) {
    TBattleRun& run = call.State<TBattleRun>();
    if (run.iState == kInBattle) {
        run.iState = kReviving;
        run.stRevival.reset();
    }
    return {};
}

TQueryReviveStatusRsp ReviveState(Call& call, const TQueryReviveStatusReq&) {
    const TBattleRun& run = call.State<TBattleRun>();
    return {.iAdTimes = std::max(kAdRevives - run.iAdRevives, 0),
            .iRoundReviveTimes = run.iRevivesLeft,
            .iReviveCnt = run.iReviveCnt};
}

int RevivePrice(Call& call, int used) {
    const int id = kFirstRevivePrice + std::min(used, kLastRevivePrice - kFirstRevivePrice);
    const TGlobal* row = FindRow(call.Tables().reptGlobal, id);
    Require(row != nullptr, E_SVR_RET_GET_CFG_FAIL);
    return parse::TryInt(row->sParam1).value_or(0);
}

/// The client asks again when a reconnect lost the answer: a revival already paid for is told
/// again rather than refused, or the player would pay for a hero that stays dead.
TBattleReviveRsp Revive(Call& call, const TBattleReviveReq& request) {
    TBattleRun& run = call.State<TBattleRun>();
    if (run.iState == kInBattle && run.stRevival) return *run.stRevival;
    Require(run.iState == kReviving, E_SVR_RET_NOT_IN_BATTLE);
    Require(run.iRevivesLeft > 0, E_SVR_RET_ROLE_REVIVE_LIMIT);
    switch (request.eType) {
        case EN_REVIVE_TYPE_AD:
            Require(run.iAdRevives < kAdRevives, E_SVR_RET_NO_AD_REVIVE_FREE);
            ++run.iAdRevives;
            break;
        case EN_REVIVE_TYPE_DIAMON:
            Pay(call, Currency::Diamonds, RevivePrice(call, run.iReviveCnt));
            break;
        default: Require(false, E_SVR_RET_ROLE_REVIVE_FAIL);
    }
    --run.iRevivesLeft;
    ++run.iReviveCnt;
    run.iState = kInBattle;
    run.stRevival = TBattleReviveRsp{.iAdTimes = std::max(kAdRevives - run.iAdRevives, 0),
                                     .iRoundReviveTimes = run.iRevivesLeft,
                                     .iReviveCnt = run.iReviveCnt};
    return *run.stRevival;
}

/// Draws by weight from the rows of a pool.
template <class Row>
const Row* DrawWeighted(Call& call, const std::vector<Row>& rows) {
    int total = 0;
    for (const Row& row : rows) total += std::max(row.iWeight, 0);
    if (total <= 0) return rows.empty() ? nullptr : &rows.front();
    int roll = call.Random(0, total);
    for (const Row& row : rows) {
        roll -= std::max(row.iWeight, 0);
        if (roll < 0) return &row;
    }
    return &rows.back();
}

/// A room event is always answered: an empty pool answers event 0.
TRequestRandomEventRsp RandomEvent(Call& call, const TRequestRandomEventReq& request) {
    const auto& tables = call.Tables();
    TRequestRandomEventRsp reply;
    switch (request.eEventType) {
        case EN_EVENT_TYPE_ANGEL:
            if (const auto* row = DrawWeighted(call, tables.reptRoom_eventangelskill))
                reply.iEventID = row->iEventID;
            break;
        case EN_EVENT_TYPE_DEMON:
            if (const auto* row = DrawWeighted(call, tables.reptRoom_eventdemontext2skill))
                reply.iEventID = row->iEventID;
            break;
        case EN_EVENT_TYPE_TASK: {
            // The task givers have no pool of their own: any of them, alike.
            const auto& givers = tables.reptEvent_Custom_Task;
            if (!givers.empty())
                reply.iEventID =
                    givers[static_cast<size_t>(call.Random(0, static_cast<int>(givers.size())))]
                        .iEventID;
            break;
        }
        case EN_EVENT_TYPE_TURN: {
            const auto& wheel = tables.reptRoom_eventgameturn;
            if (!wheel.empty()) {
                const auto* row = DrawWeighted(call, wheel);
                reply.iEventID = row->iEventID;
                reply.iChooseOption = static_cast<int>(row - wheel.data());
            }
            break;
        }
        default: break;
    }
    TBattleRun& run = call.State<TBattleRun>();
    run.iEventType = request.eEventType;
    run.iEventID = reply.iEventID;
    return reply;
}

/// The Pedlar's bargain that the player took, of the Pedlar that the server rolled last: its
/// price in the hero's properties, which the hero pays only when the reply lists them, and the
/// skills and buffs that it gives. An effect is "type|argument", the cells' options one a cell.
TChooseEventOptionRsp ChooseBargain(Call& call, const TChooseEventOptionReq& request) {
    const auto& pedlars = call.Tables().reptEvent_Custom_Demon;
    const auto pedlar =
        std::ranges::find(pedlars, request.iEventId, &TEvent_Custom_Demon::iEventID);
    if (pedlar == pedlars.end() || request.iChooseOption < 0 || request.iChooseOption >= 4)
        return {};
    const std::array<const std::string*, 4> cells{&pedlar->sOpEffects1, &pedlar->sOpEffects2,
                                                  &pedlar->sOpEffects3, &pedlar->sOpEffects4};
    TChooseEventOptionRsp reply;
    for (const std::string& effect : text::Split(*cells[static_cast<size_t>(request.iChooseOption)],
                                                 ';', text::Empties::Drop)) {
        const std::vector<std::string> fields = text::Split(effect, '|');
        if (fields.size() < 2) continue;
        const int type = parse::TryInt(fields[0]).value_or(0);
        if (type == E_SERVER_ITEM_TYPE_PROP) {
            std::ranges::move(ParseProperties(fields[1]), std::back_inserter(reply.reptProperties));
        } else if (type == E_SERVER_ITEM_TYPE_SKILL || type == E_SERVER_ITEM_TYPE_BUFF) {
            if (const auto id = parse::TryInt(fields[1]))
                reply.reptDropInfo.push_back({.iType = type, .iID = *id, .iCount = 1});
        }
    }
    return reply;
}

/// A task giver's task, once taken, runs for the rest of the battle; taking it again changes
/// nothing. The giver, as the Pedlar, is the one that the server rolled last.
TChooseEventOptionRsp ChooseEventOption(Call& call, const TChooseEventOptionReq& request) {
    TBattleRun& run = call.State<TBattleRun>();
    if (run.iState != kInBattle || run.iEventType != request.eEventType ||
        run.iEventID != request.iEventId)
        return {};
    if (request.eEventType == EN_EVENT_TYPE_DEMON) return ChooseBargain(call, request);
    if (request.eEventType != EN_EVENT_TYPE_TASK) return {};
    const auto& givers = call.Tables().reptEvent_Custom_Task;
    const auto giver = std::ranges::find(givers, request.iEventId, &TEvent_Custom_Task::iEventID);
    if (giver == givers.end() ||
        std::ranges::find(run.reptEventTasks, giver->iTaskID, &TTaskCommonData::ID) !=
            run.reptEventTasks.end())
        return {};
    // The giver's gift for taking the task lands with the battle's gold, paid at the settlement.
    for (const TItemInfo& gift : ParseRewards(giver->sAcceptAwards))
        if (gift.iItemType == kBaseItemType && gift.iItemId == kGoldId)
            run.iEventGold += std::max(gift.iItemCount, 0);
    if (THeroInfo* hero = CurrentHero(call)) KeepCarriedGold(*hero, run);
    TTaskCommonData task{.ID = giver->iTaskID, .iTaskState = E_TASK_STATE_PROGRESS};
    for (const TTaskDesire& goal : call.Tables().reptTaskDesire)
        if (goal.iTaskID == giver->iTaskID) task.reptDesireData.push_back({.ID = goal.iID});
    run.reptEventTasks.push_back(std::move(task));
    return {};
}

TGetBodyListRsp BodyList(Call& call, const TGetBodyListReq&) {
    return {.reptBodyInfo = call.State<TBattleBodies>().reptBody};
}

/// The body event that a fallen body draws, as the body's window finds it: of the nearest
/// chapter up to the body's own that has any, for its hero or any hero, the one of the hero's
/// level at death, or else the one of the highest level.
const TEvent_Body* BodyEvent(Call& call, const TBodyInfo& body) {
    const auto& events = call.Tables().reptEvent_Body;
    int chapter = 0;
    for (const TEvent_Body& event : events)
        if (event.iChapter >= 1 && event.iChapter <= body.iChapter)
            chapter = std::max(chapter, event.iChapter);
    const TEvent_Body* highest = nullptr;
    for (const TEvent_Body& event : events) {
        if (event.iChapter != chapter || (event.iHeroID != body.iHeroID && event.iHeroID != 0))
            continue;
        if (event.iLevel == body.iLevel) return &event;
        if (!highest || event.iLevel > highest->iLevel) highest = &event;
    }
    return highest;
}

/// Keeps awards for the settlement of the run under way, which pays them with the battle's own
/// under the day's multiplier and lists them, the gold in `gold`; once the run is settled they
/// are paid at once.
void CollectForSettlement(Call& call, const std::vector<TItemInfo>& awards,
                          int32_t TBattleRun::*gold) {
    TBattleRun& run = call.State<TBattleRun>();
    if (!Unsettled(run)) {
        Give(call, awards);
        return;
    }
    for (const TItemInfo& award : awards) {
        if (award.iItemType == kBaseItemType && award.iItemId == kGoldId)
            run.*gold += award.iItemCount;
        else
            run.reptDrops.push_back(
                {.iType = award.iItemType, .iID = award.iItemId, .iCount = award.iItemCount});
    }
    if (THeroInfo* hero = CurrentHero(call)) KeepCarriedGold(*hero, run);
}

/// A pickup whose answer was lost is asked for again, and told again: the pack is the run's
/// already, and refusing it would leave the battle's counter without it. The request's room is
/// not read: the body is the one kept for the run's chapter and hero.
TTouchBodyRsp TouchBody(Call& call, const TTouchBodyReq& /*request*/) {
    TBattleRun& run = call.State<TBattleRun>();
    if (run.stTouchedBody) return {.stBodyInfo = run.stTouchedBody};
    const int chapterKey = run.iChapter + kChapterRowBase;
    const int hero = call.State<THeroRecords>().iCurHeroID;
    auto& bodies = call.State<TBattleBodies>().reptBody;
    const auto body = std::ranges::find_if(bodies, [&](const TBodyInfo& held) {
        return held.iChapter == chapterKey && held.iHeroID == hero;
    });
    Require(body != bodies.end(), E_SVR_RET_NOT_BODY_IN_CUSTOM);
    TBodyInfo touched = *body;
    bodies.erase(body);
    const TEvent_Body* event = BodyEvent(call, touched);
    CollectForSettlement(call,
                         event ? AccountAwards(call, event->sAwards) : std::vector<TItemInfo>{},
                         &TBattleRun::iBodyGold);
    run.stTouchedBody = touched;
    return {.stBodyInfo = touched};
}

}  // namespace

std::vector<RoomKill> RoomFalls(Call& call, int room) {
    const TBattleRun& run = call.State<TBattleRun>();
    std::vector<RoomKill> falls;
    if (room == run.iRoom + 1) {
        const int64_t entered = std::max<int64_t>(run.lRoomStart - RoomFirstStart(run), 0);
        for (size_t k = 0; k < run.reptRoomKillMonsters.size(); ++k)
            falls.push_back({.monster = run.reptRoomKillMonsters[k],
                             .second = entered + (k < run.reptRoomKillSeconds.size()
                                                      ? run.reptRoomKillSeconds[k]
                                                      : call.Now() - run.lRoomStart)});
    } else if (room == run.iRoom) {
        for (size_t k = 0; k < run.reptClearedRoomKills.size(); ++k)
            falls.push_back({.monster = run.reptClearedRoomKills[k],
                             .second = k < run.reptClearedRoomKillSeconds.size()
                                           ? run.reptClearedRoomKillSeconds[k]
                                           : int64_t{0}});
    }
    return falls;
}

void AwardInBattle(Call& call, std::string_view awards) {
    CollectForSettlement(call, AccountAwards(call, awards), &TBattleRun::iEventGold);
}

void TutorialStepped(Call& call) {
    // A hero that falls for good tells the guide only after the battle's end, which stays as the
    // counter had it then.
    TBattleRun& run = call.State<TBattleRun>();
    if (run.iState == kInBattle && !TutorialNeeded(call)) run.bTutorial = false;
}

namespace {

int GlobalInt(Call& call, int id) {
    const TGlobal* row = FindRow(call.Tables().reptGlobal, id);
    return row ? parse::TryInt(row->sParam1).value_or(0) : 0;
}

/// The multiplied settlements used today.
int& MultRewardsUsed(Call& call) {
    TMultRewards& uses = call.State<TMultRewards>();
    if (uses.lDay != Today(call)) uses = {.lDay = Today(call)};
    return uses.iUsed;
}

/// The first settlements of a day pay their currencies and items several times over; the award
/// list keeps the counts before that, and the flag tells the client to show the multiplier.
/// Experience and equipment are paid once.
bool MultiplyAwards(Call& call, std::vector<TItemInfo>& awards) {
    int& used = MultRewardsUsed(call);
    const int times = GlobalInt(call, kMultRewardRateRow) / 100;
    if (used >= GlobalInt(call, kMultRewardsRow) || times <= 1) return false;
    ++used;
    for (TItemInfo& award : awards)
        if (award.iItemType != E_SERVER_ITEM_TYPE_EQUIPMENT) award.iItemCount *= times;
    return true;
}

/// The first request pays; the client repeats it until it hears back, and each repeat gets the
/// same answer.
TGameOverAwardClearingRsp Settle(Call& call, const TGameOverAwardClearingReq&) {
    TBattleRun& run = call.State<TBattleRun>();
    if (run.bSettled || run.iState == kWaiting) {
        return run.stSettlement ? *run.stSettlement : TGameOverAwardClearingRsp{};
    }
    const Yield rooms = ChapterYield(call, run.iChapter, run.iRoom, run.iBestLayer);
    const Yield base = ChapterBase(call, run.iChapter);
    const int chapterGold = run.bTutorial ? 0 : base.gold + rooms.gold;
    // A room's coins are swept up to the hero when its door opens. The room where the hero fell
    // for good, or that the battle was left in, pays the coins of every kill told of there too:
    // nothing says which of them the hero walked over, and paying only the cleared rooms would
    // pay less than the battle's counter showed. Those still on its floor are paid with the rest.
    const int gold = chapterGold + KillGold(run) + run.iEventGold + run.iBodyGold;
    const int experience = base.experience + rooms.experience;
    std::vector<TItemInfo> awards;
    if (gold > 0)
        awards.push_back({.iItemId = kGoldId, .iItemCount = gold, .iItemType = kBaseItemType});
    for (const TDropItem& drop : run.reptDrops)
        awards.push_back({.iItemId = drop.iID, .iItemCount = drop.iCount, .iItemType = drop.iType});
    std::vector<TItemInfo> paid = awards;
    TGameOverAwardClearingRsp reply{.bFirstClearAward = run.bWin,
                                    .bMultReward = MultiplyAwards(call, paid),
                                    .iMultRewardCnt = MultRewardsUsed(call)};
    Give(call, paid);
    GiveExperience(call, experience);

    for (const TItemInfo& award : awards)
        reply.reptShowAwardList.push_back(
            {.iType = award.iItemType, .iID = award.iItemId, .iCount = award.iItemCount});
    if (experience > 0)
        reply.reptShowAwardList.push_back(
            {.iType = kBaseItemType, .iID = kExperienceId, .iCount = experience});
    if (run.bWin && NextChapterOpens(call, run.iChapter)) reply.iNewChapterId = run.iChapter + 1;
    run.bSettled = true;
    run.iState = kWaiting;
    run.stSettlement = reply;
    ClearHeroBattle(call);
    return reply;
}

/// Keeps the kills counted in the room being played since the last entry among its earlier kills,
/// each in the place of the one told before under its index.
void KeepEarlierSlots(Call& call, TBattleRun& run) {
    const std::vector<RoomKill> falls = RoomFalls(call, run.iRoom + 1);
    auto& slots = run.reptRoomEarlierSlots;
    for (size_t k = 0; k < falls.size() && k < run.reptRoomKills.size(); ++k) {
        const TRoomKillSlot slot{
            .iIndex = run.reptRoomKills[k],
            .iMonster = falls[k].monster,
            .iSecond = static_cast<int32_t>(std::clamp<int64_t>(falls[k].second, 0, INT32_MAX))};
        const auto held = std::ranges::find(slots, slot.iIndex, &TRoomKillSlot::iIndex);
        if (held == slots.end())
            slots.push_back(slot);
        else
            *held = slot;
    }
}

/// A run that is still going tells the client where to resume. A reward dungeon under way is
/// told as the battle, in the room that it reached; a chapter's run waits behind it.
void AddRun(Call& call, TEnterGameRsp& reply) {
    TBattleRun& run = call.State<TBattleRun>();
    // A battle taken up again plays the room that it reached from the start, all its monsters
    // back and their kills numbered from the first again, so the kills told of there before count
    // no more against what the room holds. Their coins stay for a battle settled instead, until
    // the kills of the room played again replace them, and so do their drops, which those kills
    // drop again. Its fight starts afresh too.
    if (run.iState == kInBattle || run.iState == kReviving) {
        // A game that logs in again after a cut plays on where it stood, and does not tell its
        // room's kills again: the door counts them still.
        auto& earlier = run.reptRoomEarlierKills;
        for (const int monster : run.reptRoomKillMonsters)
            if (std::ssize(earlier) < kMostRoomKills) earlier.push_back(monster);
        KeepEarlierSlots(call, run);
        ForgetRoomKills(run);
        run.bRoomTakenUp = true;
        run.lRoomStart = call.Now();
    }
    const TDungeonRun* dungeon = DungeonUnderWay(call);
    reply.iPlayerState = dungeon ? kInBattle : run.iState;
    reply.iReviveCnt = run.iReviveCnt;
    reply.iStageLevel = (dungeon ? dungeon->iLevel : run.iRoom) % 100;
    // Without a run still to play or to pay, the chapter is the one chosen, which the entry tells
    // already: a battle settled long ago names no chapter.
    if (run.iChapter != 0 && Unsettled(run)) reply.iStageChapter = run.iChapter % 100;
    reply.iMultRewardCnt = MultRewardsUsed(call);
}

/// The profile query tells of an unfinished battle, and of one still to settle.
void AddRunToProfile(Call& call, TQueryUserInfoRsp& reply) {
    const TBattleRun& run = call.State<TBattleRun>();
    const TBasic& basic = call.State<TBasic>();
    const bool inDungeon = DungeonUnderWay(call) != nullptr;
    reply.iGameMode = inDungeon ? kRewardGame : kChapterGame;
    reply.iPlayerState = inDungeon ? kInBattle : run.iState;
    reply.iClearAwardState = AwaitsSettlement(run) ? 1 : 0;
    reply.stRewardGameData = RewardGameData(call);
    reply.reptCfgMapNames = run.reptCfgMapNames;
    // A battle taken up again counts its rooms against the best room as it stood when the battle
    // began, as its settlement pays them, and not against the best that its own rooms have raised.
    const bool underWay = run.iState == kInBattle || run.iState == kReviving;
    reply.stNormalGameData =
        TNormalGameData{.iReviveCnt = run.iReviveCnt,
                        .iStageLevel = run.iRoom,
                        .iStageChapter = run.iChapter,
                        .nRoundReviveTimes = run.iRevivesLeft,
                        .iBestStageChapter = BestChapter(basic),
                        .iBestStageLevel = underWay ? run.iBestLayer : basic.nMaxLayer};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_BATTLE_START, StartBattle),
    Serve(msg::E_SVR_MSG_ID_BATTLE_OVER, RoundOver),
    Serve(msg::E_SVR_MSG_ID_MONSTER_DIE, MonsterDie),
    Serve(msg::E_SVR_MSG_ID_HERO_DIE, HeroDie),
    Serve(msg::E_SVR_MSG_ID_QUERY_REVIVE, ReviveState),
    Serve(msg::E_SVR_MSG_ID_BATTLE_REVIVE, Revive),
    Serve(msg::E_SVR_MSG_ID_REQUEST_RANDOM_EVENT, RandomEvent),
    Serve(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION, ChooseEventOption),
    Serve(msg::E_SVR_MSG_ID_GET_BODY_LIST, BodyList),
    Serve(msg::E_SVR_MSG_ID_TOUCH_BODY, TouchBody),
    Serve(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING, Settle),
    Extend(msg::E_SVR_MSG_ENTER_GAME, AddRun),
    Extend(msg::E_SVR_MSG_ID_QUERY_USER_INFO, AddRunToProfile),
};

}  // namespace
}  // namespace server
