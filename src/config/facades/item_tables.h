#pragma once

/// Items and packs.

#include "config/schema/item.h"
#include "config/table_facade.h"

class CDT_Item final : public TableFacade<cfg::TItem> {
public:
    CDT_Item() : TableFacade("CDT_Item", &DataTableMgr::GetAllItem, &cfg::TItem::iID) {}

    void OnLangueChange(cfg::TAllGameCfg* allGameCfg) override;

    /// The row type is in config/schema/shop.h.
    static Row<cfg::TSaleItem> GetSaleItemByID(int saleID);
    /// The whole dollars that a price in the store's tiers stands for: a sixth of it, at most 99.
    static int TierDollars(float price);
};

/// A pack has a row for each of its items; `GetItemByID` gives the first.
class CDT_PktItem final : public TableFacade<cfg::TPktItem> {
public:
    CDT_PktItem()
        : TableFacade("CDT_PktItem", &DataTableMgr::GetAllPktItem, &cfg::TPktItem::iPktId) {}

    RowList<cfg::TPktItem> GetAllItemsByID(int id) const;
};
