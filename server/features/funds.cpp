// The growth fund, paid by player level per tab, and the daily fund, paid per day of its round;
// and the privilege cards that buy them and the pass's gold line.

#include "server/features/funds.h"

#include <algorithm>

#include "config/schema/all_game_cfg.h"
#include "net/protocol/activity.h"
#include "net/protocol/player.h"
#include "server/features/calendar.h"
#include "server/features/privilege_cards.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

constexpr int kPassCard = 60001;
constexpr int kDailyCard = 60002;
constexpr int kGrowCard = 60003;
constexpr int kGrowCard2 = 60004;

bool OwnsGrowCard(const TFundRecords& records, int tab) {
    return std::ranges::find(records.reptGrowCardTab, tab) != records.reptGrowCardTab.end();
}

bool IsClaimed(const TFundRecords& records, int tab, int level) {
    return std::ranges::any_of(records.reptGrowClaim, [&](const TGrowFundClaim& claim) {
        return claim.iTabID == tab && claim.iLevel == level;
    });
}

std::vector<int> ClaimedLevels(const TFundRecords& records, int tab) {
    std::vector<int> levels;
    for (const TGrowFundClaim& claim : records.reptGrowClaim) {
        if (claim.iTabID == tab) levels.push_back(claim.iLevel);
    }
    return levels;
}

/// The day of the daily fund's round, from 1.
int CurrentDay(Call& call) {
    const TFundRecords& records = call.State<TFundRecords>();
    if (!records.bDailyCard) return 0;
    return static_cast<int>((call.Now() - records.lDailyStart) / kDaySeconds) + 1;
}

/// A card held is held once: a second one of the same kind changes nothing.
void GiveCard(Call& call, int id, int count) {
    Require(count >= 1, E_SVR_RET_BASIC_INVALID_VALUE);
    TFundRecords& records = call.State<TFundRecords>();
    switch (id) {
        case kPassCard: return GivePassCard(call, id, count);
        case kDailyCard:
            if (records.bDailyCard) return;
            records.bDailyCard = true;
            records.lDailyStart = Today(call) * kDaySeconds;
            // The free day 0 belongs to the round that the card starts, so one claimed before
            // buying stays claimed; nothing else is claimable without the card.
            std::erase_if(records.reptDailyGot, [](int day) { return day != 0; });
            break;
        case kGrowCard:
        case kGrowCard2: {
            const int tab = id == kGrowCard ? 1 : 2;
            if (OwnsGrowCard(records, tab)) return;
            records.reptGrowCardTab.push_back(tab);
            break;
        }
        default: Require(false, E_SVR_RET_GET_CFG_FAIL);
    }
    call.Notify(NotifyType_Privilege_Card, {.iItemID = id, .iItemCnt = 1, .iTotalCnt = 1});
}

const bool cards = GiveKind(E_SERVER_ITEM_TYPE_MEDAL_PRIVILEGE, GiveCard);

bool HoldsCard(const TFundRecords& records, int id) {
    switch (id) {
        case kDailyCard: return records.bDailyCard;
        case kGrowCard: return OwnsGrowCard(records, 1);
        case kGrowCard2: return OwnsGrowCard(records, 2);
        default: return false;
    }
}

/// Each entry tells of the fund cards held as a purchase does, once the client holds the
/// account: the client's first queries leave the growth fund's second round out, and only the
/// push of its card has it asked for.
void TellCardsAtEntry(Call& call, TEnterGameRsp&) {
    const TFundRecords& records = call.State<TFundRecords>();
    for (const int id : {kDailyCard, kGrowCard, kGrowCard2}) {
        if (HoldsCard(records, id))
            call.NotifyAfterReply(NotifyType_Privilege_Card,
                                  {.iItemID = id, .iItemCnt = 1, .iTotalCnt = 1});
    }
}

TGrowFundPanelRsp GrowFundPanel(Call& call, const TGrowFundPanelReq& request) {
    const TFundRecords& records = call.State<TFundRecords>();
    return {.reptGetList = ClaimedLevels(records, request.iTabID),
            .bPrivilege = OwnsGrowCard(records, request.iTabID),
            .iTabID = request.iTabID};
}

TGrowFundGetRsp GrowFundGet(Call& call, const TGrowFundGetReq& request) {
    TFundRecords& records = call.State<TFundRecords>();
    const int level = call.State<TBasic>().nLevel;
    Require(!request.reptLevel.empty(), E_SVR_RET_ERR_INVALIDPARAM);
    for (const int asked : request.reptLevel) {
        // The free row of level 0 needs no card; every other row does.
        Require(asked == 0 || OwnsGrowCard(records, request.iTabID), E_SVR_RET_FAILED);
        const auto& rows = call.Tables().reptActivity_GrowFund;
        const auto row = std::ranges::find_if(rows, [&](const auto& row) {
            return row.iTab == request.iTabID && row.iLevel == asked;
        });
        Require(row != rows.end(), E_SVR_RET_GET_CFG_FAIL);
        Require(asked <= level, E_SVR_RET_LEVEL_NOT_ENOUGH);
        Require(!IsClaimed(records, request.iTabID, asked), E_SVR_RET_FAILED);
        records.reptGrowClaim.push_back({.iTabID = request.iTabID, .iLevel = asked});
        Give(call, ParseRewards(row->sAward));
    }
    return {.iTabID = request.iTabID, .reptLevel = request.reptLevel};
}

TDailyFundPanelRsp DailyFundPanel(Call& call, const TDailyFundPanelReq&) {
    const TFundRecords& records = call.State<TFundRecords>();
    return {.reptGetList = records.reptDailyGot,
            .iCurrDay = CurrentDay(call),
            .bPrivilege = records.bDailyCard};
}

TDailyFundGetRsp DailyFundGet(Call& call, const TDailyFundGetReq& request) {
    const int today = CurrentDay(call);
    TFundRecords& records = call.State<TFundRecords>();
    Require(!request.reptDay.empty(), E_SVR_RET_ERR_INVALIDPARAM);
    const auto& rows = call.Tables().reptActivity_DailyFund;
    for (const int day : request.reptDay) {
        // The free row of day 0 needs no card; every other row does.
        Require(day == 0 || records.bDailyCard, E_SVR_RET_FAILED);
        const auto row =
            std::ranges::find(rows, day, &QELGameDataConfig::TActivity_DailyFund::iDay);
        Require(row != rows.end(), E_SVR_RET_GET_CFG_FAIL);
        Require(day <= today, E_SVR_RET_FAILED);
        Require(std::ranges::find(records.reptDailyGot, day) == records.reptDailyGot.end(),
                E_SVR_RET_FAILED);
        records.reptDailyGot.push_back(day);
        Give(call, ParseRewards(row->sAward));
    }
    // The round ends with its last day's claim: the card goes, and another may be bought. The
    // next round's free day may be claimed before its card.
    if (records.reptDailyGot.size() >= rows.size()) {
        records.bDailyCard = false;
        records.reptDailyGot.clear();
        call.Notify(NotifyType_Privilege_Card, {.iItemID = kDailyCard, .iItemCnt = 0});
    }
    return {.reptDay = request.reptDay};
}

const bool registered[] = {
    cards,
    Serve(msg::E_SVR_MSG_ID_GROW_FUND_PANEL, GrowFundPanel),
    Serve(msg::E_SVR_MSG_ID_GROW_FUND_GET, GrowFundGet),
    Serve(msg::E_SVR_MSG_ID_DAILY_FUND_PANEL, DailyFundPanel),
    Serve(msg::E_SVR_MSG_ID_DAILY_FUND_GET, DailyFundGet),
    Extend(msg::E_SVR_MSG_ENTER_GAME, TellCardsAtEntry),
};

}  // namespace

bool HoldsFundCard(Call& call, int id) {
    return HoldsCard(call.State<TFundRecords>(), id);
}

}  // namespace server
