#include "config/facades/item_tables.h"

#include "config/schema/shop.h"

using namespace cfg;

Row<TSaleItem> CDT_Item::GetSaleItemByID(int saleID) {
    return DataTableMgr::Instance().GetAllSaleItem().Find(&TSaleItem::iID, saleID);
}

RowList<TPktItem> CDT_PktItem::GetAllItemsByID(int id) const {
    return RequireTable("GetAllItemsByID", id).Where(&TPktItem::iPktId, id);
}
