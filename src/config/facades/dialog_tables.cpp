/*
 * Groups the boss dialog lines by room in `Reset`, and the queries by room and moment read that
 * grouping, not the table. `GetLihui` keeps nothing and searches its table at each call.
 */
#include "config/facades/dialog_tables.h"

using namespace cfg;

void CDT_BossDialog::Reset() {
    mPoolDic.Clear();
    for (const auto& line : GetAllItems()) mPoolDic[line->iRoomID].push_back(line);
}

RowList<TBossDialog> CDT_BossDialog::GetDialogList(int roomID,
                                                   DialogAppearTimeEvent timeEvent) const {
    // A copy, so the erasing below leaves the room's stored lines whole.
    RowList<TBossDialog> lines = GetDialogListByRoomID(roomID);
    std::erase_if(
        lines, [&](const auto& line) { return line->iTimeEvent != static_cast<int>(timeEvent); });
    return lines;
}

bool CDT_BossDialog::CheckExistCfg(int roomID, DialogAppearTimeEvent timeEvent) const {
    return !GetDialogList(roomID, timeEvent).empty();
}

Row<TDialogLihui> CDT_DialogLihui::GetLihui(int heroID, int index) const {
    return GetAllItems().Find(
        [&](const TDialogLihui& row) { return row.iHeroID == heroID && row.iPicIndex == index; });
}
