/*
 * Files the event rows by chapter at each reset and answers searches from those lists, not from
 * the table.
 */
#include "config/facades/room_tables.h"

using namespace cfg;

void CDT_Event_Body::Reset() {
    // Without this a second reset would append to the old lists.
    mChapCfgList.clear();
    for (const auto& row : GetAllItems()) mChapCfgList[row->iChapter].push_back(row);
}

Row<TEvent_Body> CDT_Event_Body::GetCfgByLevelAndHeroID(int level, int heroID, int chapID) const {
    // The nearest chapter from 1 up to `chapID` that has events.
    const auto chapter = mChapCfgList.upper_bound(chapID);
    // With chapters 1 and 4 and a `chapID` of 3, the bound is 4 and the step back gives 1.
    if (chapter == mChapCfgList.begin() || std::prev(chapter)->first < 1) return nullptr;

    Row<TEvent_Body> highest;
    for (const auto& row : std::prev(chapter)->second) {
        if (row->iHeroID != heroID && row->iHeroID != 0) continue;
        if (row->iLevel == level) return row;
        // Of equal levels the first row stays.
        if (!highest || row->iLevel > highest->iLevel) highest = row;
    }
    return highest;
}
