// The captured soldiers, their collection steps and atlas, and what they produce offline.

#include "server/features/soldiers.h"

#include <algorithm>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "server/features/achievements.h"
#include "server/features/battle.h"
#include "server/features/battle_records.h"
#include "server/features/chapter_layers.h"
#include "server/features/heroes.h"
#include "server/features/properties.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

// This is a minimum wait between claims and not the length of a production cycle. Each entry of an
// award row carries its own interval, and DrawOfflineAward enforces this wait through NextDraw.
constexpr int64_t kProductionStep = 600;  // a claim waits at least this long after the last
// Atlas chapters are numbered from this base. AtlasOf and DrawAtlasAward must use it in the same
// formula, or a chapter that was listed could not be claimed.
constexpr int kAtlasChapterBase = 100;
constexpr int kCatchChance = 75;  // percent

// Returns a reference, so what the handlers push or assign through it changes the player's own
// record. The soldier list kept there drives production, collection steps and atlases alike.
TSoldierRecords& Records(Call& call) {
    return call.State<TSoldierRecords>();
}

bool IsCaught(Call& call, int id) {
    return std::ranges::find(Records(call).reptSoldier, id, &TSlaveSoldierItem::iID) !=
           Records(call).reptSoldier.end();
}

int64_t NextDraw(Call& call) {
    return Records(call).lLastDrawAwardTM + kProductionStep;
}

// These three are row ids in the global table, looked up through GlobalInt, not amounts.
constexpr int kCapRow = 93;              // seconds of production kept, without the privilege
constexpr int kPrivilegeCapRow = 403;    // and with it
constexpr int kPrivilegeBonusRow = 402;  // percent more with the privilege

// The fallback covers both a row that is absent and one whose text is not a number. Production
// passes 0, so without a usable cap nothing is made, and without a usable bonus nothing is added.
int GlobalInt(Call& call, int id, int fallback) {
    const auto* row = FindRow(call.Tables().reptGlobal, id);
    const auto value = row ? parse::TryInt(row->sParam1) : std::nullopt;
    return value ? *value : fallback;
}

/// What the camp has made since the last claim: the production row of the number caught, for
/// the time since then up to the cap, and more with the medal privilege.
std::vector<TItemInfo> Production(Call& call) {
    const TSoldierRecords& records = Records(call);
    const bool privileged = call.State<TBasic>().bHasMedalPrivilege;
    const int64_t cap = GlobalInt(call, privileged ? kPrivilegeCapRow : kCapRow, 0);
    // The lower bound turns a last claim that lies ahead of the clock into zero elapsed time
    // instead of a negative amount. The upper bound drops the time beyond the cap.
    const int64_t elapsed = std::clamp<int64_t>(call.Now() - records.lLastDrawAwardTM, 0, cap);
    const int bonus = privileged ? GlobalInt(call, kPrivilegeBonusRow, 0) : 0;
    const int caught = static_cast<int>(records.reptSoldier.size());
    const auto& rows = call.Tables().reptSoldier_Award;
    // The match is exact: a number caught that has no row of its own produces nothing, and does
    // not fall back to a lower row. The present number counts for the whole elapsed time.
    const auto row = std::ranges::find(rows, caught, &QELGameDataConfig::TSoldier_Award::iCnt);
    if (row == rows.end()) return {};
    std::vector<TItemInfo> items;
    for (const std::string& entry : text::Split(row->sEfficiency1, '|', text::Empties::Drop)) {
        // An entry reads "interval;item;count". A malformed one is skipped by itself and the rest
        // of the row still counts; refusing an interval of 0 also keeps the division below
        // defined.
        const std::vector<std::string> parts = text::Split(entry, ';');
        if (parts.size() != 3) continue;
        const auto interval = parse::TryInt(parts[0]);
        const auto id = parse::TryInt(parts[1]);
        const auto count = parse::TryInt(parts[2]);
        if (!interval || !id || !count || *interval <= 0 || *count <= 0) continue;
        // Only whole intervals count, and the bonus is applied last so that small amounts lose
        // less to rounding. With 1500 seconds, interval 600, count 3 and bonus 20: 1500 / 600 = 2,
        // times 3 is 6, times 120 is 720, over 100 gives 7. The 64-bit elapsed time keeps the
        // whole product in 64 bits.
        const int64_t made = elapsed / *interval * *count * (100 + bonus) / 100;
        if (made <= 0) continue;
        // Entries that name the same item are merged into one, and the sum stops at INT32_MAX
        // because the item count is an int.
        const auto same = std::ranges::find(items, *id, &TItemInfo::iItemId);
        const int64_t total =
            std::min<int64_t>(made + (same != items.end() ? same->iItemCount : 0), INT32_MAX);
        if (same != items.end()) {
            same->iItemCount = static_cast<int>(total);
        } else {
            items.push_back({.iItemId = *id,
                             .iItemCount = static_cast<int>(total),
                             .iItemType = E_SERVER_ITEM_TYPE_BASE_INFO});
        }
    }
    return items;
}

// Runs for a new player, so that production is measured from that moment.
void StartProduction(Call& call) {
    Records(call).lLastDrawAwardTM = call.Now();
}

void AddDrawTime(Call& call, TEnterGameRsp& reply) {
    reply.lNextDrawAwardTM = NextDraw(call);
}

TQueryAllSlaveSoldierRsp Soldiers(Call& call, const TQueryAllSlaveSoldierReq&) {
    return {.reptSlaveSoldierItemList = Records(call).reptSoldier};
}

/// Seconds within which the room's boss must fall to be caught; 0 for a room without a capture.
int CatchTime(Call& call, int chapter, int room) {
    // Rooms count from 1 while the layers are indexed from 0. A room below 1 or past the last
    // layer gives 0, which Catch refuses.
    return WithLayers(call, chapter, 0, [room](const auto& layers) {
        return room >= 1 && room <= static_cast<int>(layers.size()) ? layers[room - 1].iCatchTime
                                                                    : 0;
    });
}

/// A boss felled in time is caught, unless the dice say otherwise. It is one of the chapter's, in
/// the battle under way there, felled in the room being played or in the one just cleared, where
/// its fall was told of. Each fall is tried once: a catch asked for again, as after a lost reply,
/// is answered as the dice answered it.
TCatchSoldierRsp Catch(Call& call, const TCatchSoldierReq& request) {
    TCatchSoldierRsp reply{.iStage = request.iStage, .iLevel = request.iLevel};
    TBattleRun& run = call.State<TBattleRun>();
    constexpr int kWaiting = 0;  // of the run's phases: no battle
    Require(run.iState != kWaiting && !run.bSettled && run.iChapter == request.iStage,
            E_SVR_RET_NOT_IN_BATTLE);
    // With iRoom at 3, rooms 3 and 4 are accepted: the one just cleared and the one being played.
    Require(request.iLevel == run.iRoom || request.iLevel == run.iRoom + 1,
            E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    const auto& rows = call.Tables().reptSoldier_slave;
    // All ids are checked before anything is recorded, so one bad id refuses the whole request.
    for (auto id = request.reptSoldierID.begin(); id != request.reptSoldierID.end(); ++id) {
        const auto row = std::ranges::find(rows, *id, &QELGameDataConfig::TSoldier_slave::iID);
        Require(row != rows.end() && row->iLvl == request.iStage,
                E_SVR_RET_SLAVE_SOLDIER_CONF_NOT_FOUND);
        // The search covers only the ids before this one and ends at it when none is equal. In 7,
        // 9, 7 the third id finds the first 7 and is refused; otherwise one soldier would be
        // stored twice and raise the number caught.
        Require(!IsCaught(call, *id) && std::find(request.reptSoldierID.begin(), id, *id) == id,
                E_SVR_RET_SLAVE_SOLDIER_EXIST);
    }
    const int limit = CatchTime(call, request.iStage, request.iLevel);
    Require(limit > 0 && request.iUseTime <= limit, E_SVR_RET_SLAVE_TIME_OUT);
    const std::vector<RoomKill> felled = RoomFalls(call, request.iLevel);
    bool tried = false;
    bool late = false;
    for (const int id : request.reptSoldierID) {
        // The falls of this soldier in this room are matched by position with the tries already
        // recorded. With two falls and one try, falls[1] is the one now judged; with two tries,
        // none is left.
        std::vector<int64_t> falls;
        for (const RoomKill& fall : felled)
            if (fall.monster == id) falls.push_back(fall.second);
        const auto tries = std::ranges::count_if(run.reptCatchTries, [&](const TCatchTry& done) {
            return done.iRoom == request.iLevel && done.iSoldier == id;
        });
        Require(!falls.empty(), E_SVR_RET_FAILED);
        if (tries >= std::ssize(falls)) {
            tried = true;
        } else {
            // The time that counts is the server's own, from the room's start to the fall: the
            // client's figure can only say that it was too late.
            late |= falls[static_cast<size_t>(tries)] > limit;
        }
    }
    // A soldier whose earlier try succeeded was already refused above as caught, so a spent try
    // here means that the dice had failed. One such id answers for the whole request, without a
    // new draw.
    if (tried) {
        reply.iRet = E_SVR_RET_SLAVE_RANDOM_FAIL;
        return reply;
    }
    // Checked before the tries are recorded, so a late fall does not use one up.
    Require(!late, E_SVR_RET_SLAVE_TIME_OUT);
    // Recorded before the draw, so that a failed draw also spends the fall and asking again cannot
    // roll anew.
    for (const int id : request.reptSoldierID)
        run.reptCatchTries.push_back({.iRoom = request.iLevel, .iSoldier = id});
    // One draw decides for all the ids together: 74 catches every one, 75 none.
    if (call.Random(0, 100) >= kCatchChance) {
        reply.iRet = E_SVR_RET_SLAVE_RANDOM_FAIL;
        return reply;
    }
    for (const int id : request.reptSoldierID) {
        const TSlaveSoldierItem soldier{.iID = id, .lCatchTM = call.Now()};
        Records(call).reptSoldier.push_back(soldier);
        reply.reptSlaveSoldierItemList.push_back(soldier);
    }
    CountAchievementCatch(call, static_cast<int>(request.reptSoldierID.size()));
    return reply;
}

TQueryOfflineAwardRsp OfflineAward(Call& call, const TQueryOfflineAwardReq&) {
    return {.reptItemInfo = Production(call),
            .lNextDrawAwardTM = NextDraw(call),
            .lLastDrawAwardTM = Records(call).lLastDrawAwardTM};
}

TDrawOfflineAwardRsp DrawOfflineAward(Call& call, const TDrawOfflineAwardReq&) {
    Require(call.Now() >= NextDraw(call), E_SVR_RET_SLAVE_SOLDIER_DRAW_TIME_ERROR);
    // Must come before the time of the claim is moved, since Production measures from it;
    // afterwards the elapsed time would be zero.
    const std::vector<TItemInfo> items = Production(call);
    Give(call, items);
    Records(call).lLastDrawAwardTM = call.Now();
    // NextDraw reads the time just stored, so the reply already names the wait for the following
    // claim.
    return {
        .reptItemInfo = items, .lNextDrawAwardTM = NextDraw(call), .lLastDrawAwardTM = call.Now()};
}

/// 0 not reached, 1 to claim, 2 claimed.
int StepStatus(Call& call, const QELGameDataConfig::TSoldier_collect& row) {
    const auto& claimed = Records(call).reptCollectClaimed;
    // Claimed is tested first, so a step once claimed stays at 2 whatever the number caught.
    if (std::ranges::find(claimed, row.iProgress) != claimed.end()) return 2;
    return static_cast<int>(Records(call).reptSoldier.size()) >= row.iCnt ? 1 : 0;
}

TQueryCollectProgressRsp CollectProgress(Call& call, const TQueryCollectProgressReq&) {
    TQueryCollectProgressRsp reply;
    for (const auto& row : call.Tables().reptSoldier_collect)
        reply.reptCollectInfo.push_back(
            {.iProgress = row.iProgress, .iStatus = StepStatus(call, row)});
    return reply;
}

/// A step's award is "item;count" entries; the server gives only what its own row names.
std::vector<TItemInfo> StepAward(const QELGameDataConfig::TSoldier_collect& row) {
    std::vector<TItemInfo> items;
    for (const std::string& entry : text::Split(row.sAward, '|', text::Empties::Drop)) {
        const std::vector<std::string> parts = text::Split(entry, ';');
        // Malformed entries are skipped as in Production, but repeated items stay separate here.
        if (parts.size() != 2) continue;
        const auto id = parse::TryInt(parts[0]);
        const auto count = parse::TryInt(parts[1]);
        if (id && count && *count > 0)
            items.push_back(
                {.iItemId = *id, .iItemCount = *count, .iItemType = E_SERVER_ITEM_TYPE_BASE_INFO});
    }
    return items;
}

TDrawCollectAwardRsp DrawCollectAward(Call& call, const TDrawCollectAwardReq& request) {
    const auto& rows = call.Tables().reptSoldier_collect;
    const auto row =
        std::ranges::find(rows, request.iProgress, &QELGameDataConfig::TSoldier_collect::iProgress);
    Require(row != rows.end(), E_SVR_RET_SLAVE_SOLDIER_NO_COLLECT_AWARD);
    const int status = StepStatus(call, *row);
    Require(status != 2, E_SVR_RET_SLAVE_SOLDIER_COLLECT_ALREADY_RECEIVE);
    Require(status == 1, E_SVR_RET_SLAVE_SOLDIER_COLLECT_NOT_FINISH);
    const std::vector<TItemInfo> items = StepAward(*row);
    Give(call, items);
    // This entry is what makes StepStatus answer 2 from now on, and so refuses a second claim.
    Records(call).reptCollectClaimed.push_back(request.iProgress);
    return {.iProgress = request.iProgress, .reptItemInfo = items};
}

std::vector<int> AtlasSoldiers(const QELGameDataConfig::TSoldier_Atlas& row) {
    std::vector<int> ids;
    for (const std::string& id : text::Split(row.sSoldierList, '|', text::Empties::Drop)) {
        // Text that is not a number is left out, and so does not count towards the atlas total
        // either.
        if (const auto value = parse::TryInt(id)) ids.push_back(*value);
    }
    return ids;
}

TSoldierAtlasInfo AtlasOf(Call& call, const QELGameDataConfig::TSoldier_Atlas& row) {
    const std::vector<int> ids = AtlasSoldiers(row);
    // Only the last two digits of the row id matter: row 203 gives 100 + 3 = 103. The active list
    // holds these chapter numbers, not row ids.
    const int chapter = kAtlasChapterBase + row.iID % 100;
    const auto& active = Records(call).reptAtlasActive;
    return {.iChapter = chapter,
            .iSoldierCnt = static_cast<int>(
                std::ranges::count_if(ids, [&](int id) { return IsCaught(call, id); })),
            .iTotalCnt = static_cast<int>(ids.size()),
            .bActive = std::ranges::find(active, chapter) != active.end()};
}

TQueryAtlasProgressRsp AtlasProgress(Call& call, const TQueryAtlasProgressReq&) {
    TQueryAtlasProgressRsp reply;
    for (const auto& row : call.Tables().reptSoldier_Atlas)
        reply.reptSoldierAtlasInfo.push_back(AtlasOf(call, row));
    return reply;
}

TDrawAtlasAwardRsp DrawAtlasAward(Call& call, const TDrawAtlasAwardReq& request) {
    const auto& rows = call.Tables().reptSoldier_Atlas;
    const auto row = std::ranges::find_if(rows, [&](const auto& atlas) {
        return kAtlasChapterBase + atlas.iID % 100 == request.iChapter;
    });
    Require(row != rows.end(), E_SVR_RET_SLAVE_SOLDIER_CONF_NOT_FOUND);
    const TSoldierAtlasInfo atlas = AtlasOf(call, *row);
    Require(!atlas.bActive, E_SVR_RET_SLAVE_ATLAS_ALREADY_RECEIVE);
    Require(atlas.iSoldierCnt >= atlas.iTotalCnt, E_SVR_RET_SLAVE_ATLAS_NOT_FINISH);
    // Marking the chapter active blocks a second claim, which would append the same properties to
    // the heroes again.
    Records(call).reptAtlasActive.push_back(request.iChapter);

    const std::vector<TProperty> properties = ParseProperties(row->sAttributes);
    // The properties are added behind those of other atlases, not put in their place, and go to
    // the heroes held at the time of the claim.
    for (THeroInfo& hero : call.State<THeroRecords>().reptHero)
        hero.reptAtlasProperties.insert(hero.reptAtlasProperties.end(), properties.begin(),
                                        properties.end());
    return {.iChapter = request.iChapter, .reptProperties = properties};
}

TQueryCatchSoldierStageRsp CatchStages(Call& call, const TQueryCatchSoldierStageReq& request) {
    TQueryCatchSoldierStageRsp reply;
    for (const TSlaveSoldierItem& soldier : Records(call).reptSoldier) {
        for (const auto& row : call.Tables().reptSoldier_slave) {
            if (row.iID != soldier.iID || row.iLvl != request.iChapter) continue;
            // The stage is the two digits above the last three of the soldier's id: 1205003 / 1000
            // = 1205, and 1205 % 100 = 5. Several soldiers of one stage are listed once.
            const int stage = soldier.iID / 1000 % 100;
            if (std::ranges::find(reply.reptCatchSoldier, stage) == reply.reptCatchSoldier.end())
                reply.reptCatchSoldier.push_back(stage);
        }
    }
    return reply;
}

// Initialising this array runs the calls that tie the functions above to their messages; the
// array's values are not read here. A new handler needs its own entry.
const bool registered[] = {
    OnNewPlayer(StartProduction),
    Extend(msg::E_SVR_MSG_ENTER_GAME, AddDrawTime),
    Serve(msg::E_SVR_MSG_ID_QUERY_ALL_SLAVE_SOLDIER, Soldiers),
    Serve(msg::E_SVR_MSG_ID_CATCHE_SOLDIER, Catch),
    Serve(msg::E_SVR_MSG_ID_QUERY_OFFLINE_AWARD, OfflineAward),
    Serve(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD, DrawOfflineAward),
    Serve(msg::E_SVR_MSG_ID_QUERY_COLLECT_PROGRESS, CollectProgress),
    Serve(msg::E_SVR_MSG_ID_DRAW_COLLECT_AWARD, DrawCollectAward),
    Serve(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS, AtlasProgress),
    Serve(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, DrawAtlasAward),
    Serve(msg::E_SVR_MSG_ID_QUERY_CATCH_SOLDIER_STAGE, CatchStages),
};

}  // namespace
}  // namespace server
