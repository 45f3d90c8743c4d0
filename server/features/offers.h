#pragma once

// The special offers: sales of the encouragement list, each open for a while from the day a
// player first sees it and limited over that whole run rather than by the day.

#include "net/protocol/shop.h"
#include "server/call.h"

namespace QELGameDataConfig {
struct TSaleItem;
}

namespace server {

/// Whether the sale is a special offer.
bool IsSpecialOffer(const QELGameDataConfig::TSaleItem& row);
/// Gives the offer its end time, starting its run when the player first sees it, and its
/// purchases so far against its whole limit.
void DescribeSpecialOffer(Call& call, const QELGameDataConfig::TSaleItem& row,
                          GameClient::TSaleItem& offer);
/// Refuses a purchase of an offer that has ended or would pass its limit, else counts it.
void CountSpecialOffer(Call& call, const QELGameDataConfig::TSaleItem& row, int pieces);

}  // namespace server
