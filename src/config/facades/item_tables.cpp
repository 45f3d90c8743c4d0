/*
 * Finds sale items and the rows of a pack by id, and turns a tier price into whole dollars.
 */
#include "config/facades/item_tables.h"

#include <algorithm>
#include <cmath>

#include "config/schema/shop.h"

using namespace cfg;

Row<TSaleItem> CDT_Item::GetSaleItemByID(int saleID) {
    return DataTableMgr::Instance().GetAllSaleItem().Find(&TSaleItem::iID, saleID);
}

int CDT_Item::TierDollars(float price) {
    constexpr int kTiersADollar = 6, kMostDollars = 99;
    // A price of 20 gives 3.33, so 3; a price of 600 gives 100, cut to 99.
    return std::min(static_cast<int>(std::floor(price / kTiersADollar)), kMostDollars);
}

RowList<TPktItem> CDT_PktItem::GetAllItemsByID(int id) const {
    return RequireTable("GetAllItemsByID", id).Where(&TPktItem::iPktId, id);
}
