/*
 * Counts and lists the chapter boxes and reads their rewards. Box ids are walked upward until one
 * is missing, and both the open count and the list rest on the end of that walk. Rewards come from
 * a single cell of the box, split at '|', with the drop facade parsing the entries.
 */
#include "config/facades/reward_tables.h"

#include "base/log.h"
#include "base/text.h"

using namespace cfg;

// Looked for at each need rather than once for the run, so that boxes that a config-table update
// adds are listed and can be opened without a restart.
int CDT_Box_ChapterBox::MaxID() const {
    // Ids 1, 2, 3 and 5 give 3; box 0 is not looked for.
    int id = 0;
    while (GetNext(id)) ++id;
    return id;
}

int CDT_Box_ChapterBox::GetOpenCount(int currentlayer, int openedcount) const {
    // Dereferences the row untested, so it may be asked only for ids from 1 to `MaxID()`.
    const auto isReached = [&](int id) { return currentlayer >= GetItemByID(id)->iChapter; };
    const int last = MaxID();
    if (last == 0 || !isReached(1)) return 0;
    // Must come before the loop below: it ensures that an unreached box lies ahead, where the loop
    // ends before running past the last row. With thresholds 5, 10 and 15, layer 12 reaches 2
    // boxes, and with 1 opened the result is 1.
    if (isReached(last)) return last - openedcount;
    int reached = 1;
    while (isReached(reached + 1)) ++reached;
    return reached - openedcount;
}

RowList<TBox_ChapterBox> CDT_Box_ChapterBox::GetCurrentList() const {
    RowList<TBox_ChapterBox> boxes;
    for (int id = 0, last = MaxID(); id <= last; ++id) {
        if (const auto box = GetItemByID(id)) boxes.push_back(box);
    }
    return boxes;
}

std::vector<CDT_Box_ChapterBox::ChapterReward> CDT_Box_ChapterBox::GetRewards(int id) const {
    const auto box = GetItemByID(id);
    if (!box) return {};
    std::vector<ChapterReward> rewards;
    for (const std::string& entry : text::Split(box->sReward, '|', text::Empties::Drop)) {
        const auto drop = CDT_Drop_Drop::GetDropData(entry);
        rewards.push_back({static_cast<int>(drop.type), drop.id, drop.count});
    }
    return rewards;
}

CDT_Drop_Drop::Drops CDT_Box_ChapterBox::GetDrops(int id) const {
    const auto box = GetItemByID(id);
    if (!box) {
        logging::Error("CDT_Box_ChapterBox: GetDrops id[{}] is invalid.", id);
        return {};
    }
    return CDT_Drop_Drop::GetDropDatas(CDTMgr::SpliteStrToString(box->sReward, '|'));
}

int CDT_Box_ChapterBox::GetNextLevel(int id) const {
    const auto box = GetItemByID(id);
    return box ? box->iChapter : std::numeric_limits<int>::max();
}

int CDT_Box_ChapterBox::GetNextStage(int id) const {
    const auto next = GetNext(id);
    // The stage is the last two digits of the threshold: 203 gives 3.
    return next ? next->iChapter % 100 : 0;
}

int CDT_Box_ChapterBox::GetNextLayer(int id) const {
    const auto next = GetNext(id);
    return next ? next->iLayer : 0;
}
