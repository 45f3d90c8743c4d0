#pragma once

// The chapters' opening packs: sales of the chapter list, each offered from the stage that it
// names up to its last, for a while from when the player first sees it, and limited over that
// whole run rather than by the day.

#include "net/protocol/shop.h"
#include "server/call.h"

namespace QELGameDataConfig {
struct TSaleItem;
}

namespace server {

/// Whether the sale is a chapter's opening pack.
bool IsChapterPack(const QELGameDataConfig::TSaleItem& row);
/// Whether the player may see and buy the pack: the stage reached is within its stages, and its
/// run neither over nor sold out.
bool ChapterPackOnSale(Call& call, const QELGameDataConfig::TSaleItem& row);
/// Gives the pack its end time, starting its run when the player first sees it, and the
/// purchases left in the run.
void DescribeChapterPack(Call& call, const QELGameDataConfig::TSaleItem& row,
                         GameClient::TSaleItem& offer);
/// Counts a purchase against the pack's run.
void CountChapterPack(Call& call, const QELGameDataConfig::TSaleItem& row, int pieces);

}  // namespace server
