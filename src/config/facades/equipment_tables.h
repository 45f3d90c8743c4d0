/*
 * Ties each equipment table to a facade by giving the base class a name, the getter of the table
 * and the column that serves as key. `CDT_Equip` alone keeps derived data here, which its `Reset`
 * has to rebuild after a load; the other facades add at most a lookup or a language hook.
 */
#pragma once

/// Equipment, its sets and what improving it costs.

#include "base/ordered_map.h"
#include "config/schema/equipment.h"
#include "config/table_facade.h"

class CDT_Equip final : public TableFacade<cfg::TEquip> {
public:
    CDT_Equip() : TableFacade("CDT_Equip", &DataTableMgr::GetAllEquip, &cfg::TEquip::iID) {}

    void Reset() override;
    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    /// The ids of a quality's pieces that do not stack, in table order; as of the last `Reset`.
    std::vector<int> GetQuality(int quality) const { return mQualities.ValueOr(quality); }

private:
    // From quality to ids. `GetQuality` hands out a copy, so callers cannot change this grouping.
    OrderedMap<int, std::vector<int>> mQualities;
};

class CDT_EquipAtlas final : public TableFacade<cfg::TEquipAtlas> {
public:
    CDT_EquipAtlas()
        : TableFacade("CDT_EquipAtlas", &DataTableMgr::GetAllEquipAtlas, &cfg::TEquipAtlas::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

// Keyed by the row's own id; the set that a row belongs to is a separate column, which several
// rows may share.
class CDT_EquipAtlasAttribute final : public TableFacade<cfg::TEquipAtlasAttribute> {
public:
    CDT_EquipAtlasAttribute()
        : TableFacade("CDT_EquipAtlasAttribute", &DataTableMgr::GetAllEquipAtlasAttribute,
                      &cfg::TEquipAtlasAttribute::iID) {}

    RowList<cfg::TEquipAtlasAttribute> GetEquipAtlasAttributeByAtlasID(int atlasID) const;
};

// The key is the attribute's name, hence the string as key type.
class CDT_EquipPrefix final : public TableFacade<cfg::TEquipPrefix, std::string> {
public:
    CDT_EquipPrefix()
        : TableFacade("CDT_EquipPrefix", &DataTableMgr::GetAllEquipPrefix,
                      &cfg::TEquipPrefix::sAttributeName) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Equip_Upgrade final : public TableFacade<cfg::TEquipUpgrade> {
public:
    CDT_Equip_Upgrade()
        : TableFacade("TEquipUpgrade", &DataTableMgr::GetAllEquipUpgrade,
                      &cfg::TEquipUpgrade::iID) {}

    // The key is the row's id, so a search by position and level needs this method; the result is
    // empty when no row has both.
    Row<cfg::TEquipUpgrade> GetItemByPosAndLevel(int pos, int level) const;
};

class CDT_Equip_Break final : public TableFacade<cfg::TEquipBreak> {
public:
    CDT_Equip_Break()
        : TableFacade("CDT_Equip_Break", &DataTableMgr::GetAllEquipBreak, &cfg::TEquipBreak::iID) {}

    // Like the upgrade lookup, but the level is compared with `iBreakLvl`.
    Row<cfg::TEquipBreak> GetItemByPosAndLevel(int pos, int level) const;
};

class CDT_SmeltEquip final : public TableFacade<cfg::TSmeltEquipment> {
public:
    CDT_SmeltEquip()
        : TableFacade("CDT_SmeltEquip", &DataTableMgr::GetAllSmeltEquip,
                      &cfg::TSmeltEquipment::iID) {}
};
