#include "config/facades/dialog_tables.h"

using namespace cfg;

RowList<TBossDialog> CDT_BossDialog::GetDialogListByRoomID(int roomID) const {
    return GetAllItems().Where(&TBossDialog::iRoomID, roomID);
}

RowList<TBossDialog> CDT_BossDialog::GetDialogList(int roomID,
                                                   DialogAppearTimeEvent timeEvent) const {
    return GetAllItems().Where([&](const TBossDialog& line) {
        return line.iRoomID == roomID && line.iTimeEvent == static_cast<int>(timeEvent);
    });
}

bool CDT_BossDialog::CheckExistCfg(int roomID, DialogAppearTimeEvent timeEvent) const {
    return !GetDialogList(roomID, timeEvent).empty();
}

Row<TDialogLihui> CDT_DialogLihui::GetLihui(int heroID, int index) const {
    return GetAllItems().Find(
        [&](const TDialogLihui& row) { return row.iHeroID == heroID && row.iPicIndex == index; });
}
