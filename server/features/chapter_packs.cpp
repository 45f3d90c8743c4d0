#include "server/features/chapter_packs.h"

#include <algorithm>

#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "server/features/calendar.h"
#include "server/features/chapter_pack_records.h"

namespace server {
namespace {

using namespace GameClient;

constexpr int kStageBase = 100000;    // a stage is 100000 + chapter * 1000 + room
constexpr int kChapterRowBase = 100;  // chapter 1 is row 101

/// The furthest stage that the player has reached: the highest room of the highest chapter.
int StageReached(Call& call) {
    const TBasic& basic = call.State<TBasic>();
    const int chapter = std::max(basic.nMaxChapter - kChapterRowBase, 1);
    return kStageBase + chapter * 1000 + std::max(basic.nMaxLayer, 0);
}

TChapterPack* FindRun(Call& call, int saleId) {
    auto& packs = call.State<TChapterPackRecords>().reptPack;
    const auto found = std::ranges::find(packs, saleId, &TChapterPack::iSaleId);
    return found == packs.end() ? nullptr : &*found;
}

TChapterPack& Run(Call& call, const QELGameDataConfig::TSaleItem& row) {
    if (TChapterPack* run = FindRun(call, row.iID)) return *run;
    // The run starts now; a pack without a length of its own runs for a day.
    const int64_t end = call.Now() + (row.iCountDown > 0 ? row.iCountDown : kDaySeconds);
    return call.State<TChapterPackRecords>().reptPack.emplace_back(
        TChapterPack{.iSaleId = row.iID, .lEndTime = end});
}

int LeftInRun(const QELGameDataConfig::TSaleItem& row, const TChapterPack* run) {
    return std::max(row.iLimitBuyNum - (run ? run->iBought : 0), 0);
}

}  // namespace

bool IsChapterPack(const QELGameDataConfig::TSaleItem& row) {
    return row.iSaleType == EN_SALE_TYPE_CHAPTER;
}

bool ChapterPackOnSale(Call& call, const QELGameDataConfig::TSaleItem& row) {
    const int reached = StageReached(call);
    if (reached < row.iStageLimit) return false;
    if (row.iStageUpLimit > 0 && reached > row.iStageUpLimit) return false;
    const TChapterPack* run = FindRun(call, row.iID);
    if (run && run->lEndTime <= call.Now()) return false;
    return row.iLimitBuyNum <= 0 || LeftInRun(row, run) > 0;
}

void DescribeChapterPack(Call& call, const QELGameDataConfig::TSaleItem& row, TSaleItem& offer) {
    const TChapterPack& run = Run(call, row);
    offer.lSaleEndTime = run.lEndTime;
    offer.iBuyNum = run.iBought;
    // The run is the limit's period.
    offer.iLimitBuyPeriod = row.iLimitBuyNum > 0 ? 1 : 0;
    offer.iLimitBuyNum = row.iLimitBuyNum > 0 ? LeftInRun(row, &run) : 0;
}

void CountChapterPack(Call& call, const QELGameDataConfig::TSaleItem& row, int pieces) {
    Run(call, row).iBought += pieces;
}

}  // namespace server
