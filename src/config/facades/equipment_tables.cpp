#include "config/facades/equipment_tables.h"

using namespace cfg;

std::vector<int> CDT_Equip::GetQuality(int quality) const {
    std::vector<int> ids;
    for (const auto& row : GetAllItems().Where(&TEquip::iQuality, quality)) {
        if (row->iOverlying == 0) ids.push_back(row->iID);
    }
    return ids;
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
