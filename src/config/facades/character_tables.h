#pragma once

/// Heroes, monsters and companions as a battle sees them.

#include "base/ordered_map.h"
#include "config/schema/character.h"
#include "config/table_facade.h"

class CDT_Character_Char final : public TableFacade<cfg::TCharacter_Char> {
public:
    CDT_Character_Char()
        : TableFacade("CDT_Character_Char", &DataTableMgr::GetAllCharacter_Char,
                      &cfg::TCharacter_Char::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;
};

class CDT_Character_Baby final : public TableFacade<cfg::TCharacter_Baby, std::string> {
public:
    CDT_Character_Baby()
        : TableFacade("CDT_Character_Baby", &DataTableMgr::GetAllCharacter_Baby,
                      &cfg::TCharacter_Baby::sBabyID) {}
};

class CDT_Character_Fighting final : public TableFacade<cfg::TCharacter_Fighting> {
public:
    CDT_Character_Fighting()
        : TableFacade("CDT_Character_Fighting", &DataTableMgr::GetAllCharacter_Fighting,
                      &cfg::TCharacter_Fighting::iID) {}

    void Reset() override;

    /// What a point of each attribute adds to the fighting power, in table order.
    const OrderedMap<std::string, float>& DicFightingWeight() const { return weights; }

private:
    OrderedMap<std::string, float> weights;
};
