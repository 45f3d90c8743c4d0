#pragma once

// The shop's sales, for the features that sell through them.

#include <vector>

#include "net/protocol/item.h"
#include "server/call.h"

namespace QELGameDataConfig {
struct TSaleItem;
}

namespace server {

/// A sale that the shop offers; without one the request is refused.
const QELGameDataConfig::TSaleItem& RequireSale(Call& call, int saleId);
/// A sale for real money, whose price the store takes and the server never sees.
bool SoldForMoney(const QELGameDataConfig::TSaleItem& row);
/// Sells pieces of the sale within the day's limit, taking their prices in gems or gold, and
/// hands them out. Gives what was handed out.
std::vector<GameClient::TItemInfo> Sell(Call& call, const QELGameDataConfig::TSaleItem& row,
                                        int pieces);

}  // namespace server
