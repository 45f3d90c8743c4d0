#include <algorithm>

#include "config/schema/all_game_cfg.h"
#include "server/features/calendar.h"
#include "server/features/offers.h"
#include "server/features/special_offers.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

TSpecialOffer& Record(Call& call, const QELGameDataConfig::TSaleItem& row) {
    auto& offers = call.State<TSpecialOfferRecords>().reptOffer;
    const auto found = std::ranges::find(offers, row.iID, &TSpecialOffer::iSaleId);
    if (found != offers.end()) return *found;
    // The run starts now; an offer without a length of its own runs for a day.
    const int64_t end = call.Now() + (row.iCountDown > 0 ? row.iCountDown : kDaySeconds);
    return offers.emplace_back(TSpecialOffer{.iSaleId = row.iID, .lEndTime = end});
}

bool Ended(Call& call, const TSpecialOffer& record) {
    return record.lEndTime <= call.Now();
}

}  // namespace

bool IsSpecialOffer(const QELGameDataConfig::TSaleItem& row) {
    return row.iSaleType == EN_SALE_TYPE_ENCOURAGE;
}

void DescribeSpecialOffer(Call& call, const QELGameDataConfig::TSaleItem& row, TSaleItem& offer) {
    const TSpecialOffer& record = Record(call, row);
    offer.lSaleEndTime = record.lEndTime;
    offer.iBuyNum = record.iBought;
    // The limit holds over the run, not a period, and stays the row's, so that a sold-out offer
    // is still listed as such.
    offer.iLimitBuyPeriod = 0;
    offer.iLimitBuyNum = row.iLimitBuyNum;
}

void CountSpecialOffer(Call& call, const QELGameDataConfig::TSaleItem& row, int pieces) {
    TSpecialOffer& record = Record(call, row);
    Require(!Ended(call, record), E_SVR_RET_SALE_TIME_OVER);
    Require(row.iLimitBuyNum <= 0 || record.iBought + pieces <= row.iLimitBuyNum,
            E_SVR_RET_SALE_BUY_NUM_LIMIT);
    record.iBought += pieces;
}

}  // namespace server
