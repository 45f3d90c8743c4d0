/*
 * Groups the ids of non-stacking equipment by quality in `Reset`, which `GetQuality` depends on.
 * The other lookups keep nothing and search their table at each call, by set or by position and
 * level.
 */
#include "config/facades/equipment_tables.h"

using namespace cfg;

void CDT_Equip::Reset() {
    // Emptied first, or a second load would list the ids twice.
    mQualities.Clear();
    // Stacking pieces are materials, never handed out one by one.
    for (const auto& row : GetAllItems()) {
        if (row->iOverlying == 0) mQualities[row->iQuality].push_back(row->iID);
    }
}

RowList<TEquipAtlasAttribute> CDT_EquipAtlasAttribute::GetEquipAtlasAttributeByAtlasID(
    int atlasID) const {
    return GetAllItems().Where(&TEquipAtlasAttribute::iEquipAtlasID, atlasID);
}

Row<TEquipUpgrade> CDT_Equip_Upgrade::GetItemByPosAndLevel(int pos, int level) const {
    return GetAllItems().Find(
        [&](const TEquipUpgrade& row) { return row.iEquipPos == pos && row.iLvl == level; });
}

Row<TEquipBreak> CDT_Equip_Break::GetItemByPosAndLevel(int pos, int level) const {
    return GetAllItems().Find(
        [&](const TEquipBreak& row) { return row.iEquipPos == pos && row.iBreakLvl == level; });
}
