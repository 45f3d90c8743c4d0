#include "config/facades/room_tables.h"

using namespace cfg;

Row<TEvent_Body> CDT_Event_Body::GetCfgByLevelAndHeroID(int level, int heroID, int chapID) const {
    int chapter = 0;
    for (const auto& row : GetAllItems()) {
        if (row->iChapter <= chapID) chapter = std::max(chapter, row->iChapter);
    }
    if (chapter == 0) return nullptr;

    Row<TEvent_Body> highest;
    for (const auto& row : GetAllItems().Where(&TEvent_Body::iChapter, chapter)) {
        if (row->iHeroID != heroID && row->iHeroID != 0) continue;
        if (row->iLevel == level) return row;
        if (!highest || row->iLevel > highest->iLevel) highest = row;
    }
    return highest;
}
