// The battle pass: the running season, its levels' claims, and buying levels.

#include "server/features/pass.h"

#include <algorithm>
#include <set>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "server/features/privilege_cards.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;
using LevelRow = QELGameDataConfig::TTask_Medal_Level;

constexpr int64_t kSeasonSeconds = 28 * 86400;

/// The seasons of the table take turns, each four weeks long.
int CurrentSeason(Call& call) {
    std::set<int> seasons;
    for (const LevelRow& row : call.Tables().reptTask_Medal_Level) {
        if (row.iSeason > 0) seasons.insert(row.iSeason);
    }
    Require(!seasons.empty(), E_SVR_RET_TASK_MEDAL_CFG_NOT_FOUND);
    auto season = seasons.begin();
    std::advance(season, (call.Now() / kSeasonSeconds) % static_cast<int64_t>(seasons.size()));
    return *season;
}

std::vector<const LevelRow*> SeasonRows(Call& call) {
    const int season = CurrentSeason(call);
    std::vector<const LevelRow*> rows;
    for (const LevelRow& row : call.Tables().reptTask_Medal_Level) {
        if (row.iSeason == season) rows.push_back(&row);
    }
    return rows;
}

/// The level that the experience reaches, as the client counts it.
int MedalLevel(Call& call) {
    const int exp = call.State<TBasic>().iMedalExp;
    const std::vector<const LevelRow*> rows = SeasonRows(call);
    int level = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        const bool last = k + 1 == rows.size();
        if (last ? exp >= rows[k]->iExp : rows[k]->iExp <= exp && exp < rows[k + 1]->iExp)
            level = rows[k]->iLevel;
    }
    return level;
}

const LevelRow& RequireLevel(Call& call, int level) {
    const LevelRow* found = nullptr;
    for (const LevelRow* row : SeasonRows(call)) {
        if (row->iLevel == level && !found) found = row;
    }
    Require(found != nullptr, E_SVR_RET_TASK_MEDAL_CFG_NOT_FOUND);
    return *found;
}

TMedalGetInfo& ClaimOf(Call& call, int level) {
    auto& claims = call.State<TPassRecords>().reptClaim;
    const auto found = std::ranges::find(claims, level, &TMedalGetInfo::iLevel);
    if (found != claims.end()) return *found;
    claims.push_back({.iLevel = level});
    return claims.back();
}

void SetPrivilege(Call& call, bool owned) {
    TBasic& basic = call.State<TBasic>();
    if (basic.bHasMedalPrivilege == owned) return;
    basic.bHasMedalPrivilege = owned;
    call.NotifyProfile(NotifySubType_Medal_Privilege, owned ? 1 : 0);
}

/// Resets the claims, the experience and the Gold Pass of the season before when a season begins
/// that the player has not seen: the levels of one season are claimed in that season only.
bool EnterSeason(Call& call) {
    TPassRecords& records = call.State<TPassRecords>();
    const int season = CurrentSeason(call);
    if (records.iSeenSeason == season) return false;
    const bool first = records.iSeenSeason == 0;
    records.iSeenSeason = season;
    records.reptClaim.clear();
    // A card bought, or experience earned, before the account first saw a season belongs to that
    // season.
    if (first) return true;
    SetPrivilege(call, false);
    TBasic& basic = call.State<TBasic>();
    if (basic.iMedalExp != 0) {
        basic.iMedalExp = 0;
        call.NotifyProfile(NotifySubType_Medal_EXP, 0);
    }
    return true;
}

TGetMedalPanelRsp Panel(Call& call, const TGetMedalPanelReq&) {
    const bool isNew = EnterSeason(call);
    return {.reptGetInfo = call.State<TPassRecords>().reptClaim,
            .bIsNewSeason = isNew,
            .iSeasonID = CurrentSeason(call),
            .iSeasonEndTime = kSeasonSeconds - call.Now() % kSeasonSeconds,
            .bHasMedalPrivilege = call.State<TBasic>().bHasMedalPrivilege};
}

/// Claims what the level still holds of one line; false when nothing was left.
bool ClaimLine(Call& call, int level, bool privileged) {
    TMedalGetInfo& claim = ClaimOf(call, level);
    bool& flag = privileged ? claim.bMedalFlag : claim.bFreeFlag;
    if (flag) return false;
    const LevelRow& row = RequireLevel(call, level);
    Give(call, ParseRewards(privileged ? row.sMedalRewards : row.sFreeRewards));
    flag = true;
    return true;
}

TGetMedalAwardRsp Claim(Call& call, const TGetMedalAwardReq& request) {
    EnterSeason(call);
    const int reached = MedalLevel(call);
    const bool privileged = call.State<TBasic>().bHasMedalPrivilege;
    if (request.bGetAll) {
        for (int level = 1; level <= reached; ++level) {
            ClaimLine(call, level, false);
            if (privileged) ClaimLine(call, level, true);
        }
    } else {
        Require(request.iGetLevel >= 1 && request.iGetLevel <= reached,
                E_SVR_RET_TASK_MEDAL_LEVEL_NOT_ENOUGH);
        Require(request.iGetFlag == 0 || request.iGetFlag == 1, E_SVR_RET_ERR_INVALIDPARAM);
        Require(request.iGetFlag == 0 || privileged, E_SVR_RET_TASK_NOT_MEDAL_PLAYER);
        Require(ClaimLine(call, request.iGetLevel, request.iGetFlag == 1),
                E_SVR_RET_TASK_MEDAL_ALREADY_GET);
    }
    return {.reptGetInfo = call.State<TPassRecords>().reptClaim};
}

/// Buys the levels up to `iDstLevel`, each at its row's price in diamonds.
TUpgradeMedalLevelRsp BuyLevels(Call& call, const TUpgradeMedalLevelReq& request) {
    // Levels bought count in the season under way, whose start clears those of the one before.
    EnterSeason(call);
    const int reached = MedalLevel(call);
    Require(request.iDstLevel > reached, E_SVR_RET_ERR_INVALIDPARAM);
    const LevelRow& target = RequireLevel(call, request.iDstLevel);
    for (int level = reached + 1; level <= request.iDstLevel; ++level) {
        const std::vector<std::string> cost =
            text::Split(RequireLevel(call, level).sUpgradeCosts, ';');
        Require(cost.size() == 3, E_SVR_RET_TASK_MEDAL_CFG_NOT_FOUND);
        Pay(call, Currency::Diamonds, parse::TryInt(cost[2]).value_or(0));
    }
    TBasic& basic = call.State<TBasic>();
    basic.iMedalExp = target.iExp;
    call.NotifyProfile(NotifySubType_Medal_EXP, basic.iMedalExp);
    return {.iDstLevel = request.iDstLevel};
}

TGetMedalExpRsp Exp(Call&, const TGetMedalExpReq&) {
    return {};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL, Panel),
    Serve(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD, Claim),
    Serve(msg::E_SVR_MSG_ID_UPGRADE_MEDAL_LEVEL, BuyLevels),
    Serve(msg::E_SVR_MSG_ID_GET_MEDAL_EXP, Exp),
};

}  // namespace

/// The Gold Pass, which a completed store order hands out: it opens the gold rewards of the
/// season under way.
void GivePassCard(Call& call, int, int count) {
    if (count < 1) return;
    EnterSeason(call);
    SetPrivilege(call, true);
}

}  // namespace server
