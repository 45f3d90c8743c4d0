#pragma once

/// The funds, the chests and the advert wheel.

#include "base/ordered_map.h"
#include "config/schema/shop.h"
#include "config/table_facade.h"
#include "net/protocol/item.h"

using FundAwards = OrderedMap<int, std::vector<GameClient::TItemInfo>>;

class CDT_GrowFund final : public TableFacade<cfg::TActivity_GrowFund> {
public:
    CDT_GrowFund()
        : TableFacade("CDT_GrowFund", &DataTableMgr::GetAll_GrowFund,
                      &cfg::TActivity_GrowFund::iID) {}

    void Reset() override;

    RowList<cfg::TActivity_GrowFund> GetAllItemsByTab(int tab) const;
    Row<cfg::TActivity_GrowFund> GetItemByIndex(int index) const { return GetAllItems()[index]; }
    Row<cfg::TActivity_GrowFund> GetItemByIndex(int tab, int index) const;
    Row<cfg::TActivity_GrowFund> GetItemByLevel(int level) const;
    /// The tab of the last paid step that a player of this level has reached, or 1.
    int GetTabByLevel(int level) const;
    /// The levels of the steps reached, with a 0 for each free step.
    std::vector<int> GetAllAawrdList(int level) const;

    /// The paid steps' rewards by level.
    const FundAwards& fundAwardsDic() const { return paidAwards; }
    /// The free steps' rewards by tab.
    const FundAwards& freeAwardsDic() const { return freeAwards; }
    /// Each tab's highest level, despite the name.
    const OrderedMap<int, int>& Tab_MinLevel() const { return topLevels; }

private:
    FundAwards paidAwards;
    FundAwards freeAwards;
    OrderedMap<int, int> topLevels;
};

class CDT_DailyFund final : public TableFacade<cfg::TActivity_DailyFund> {
public:
    CDT_DailyFund()
        : TableFacade("CDT_DailyFund", &DataTableMgr::GetAllDailyFund,
                      &cfg::TActivity_DailyFund::iID) {}

    void Reset() override;

    Row<cfg::TActivity_DailyFund> GetItemByIndex(int index) const { return GetAllItems()[index]; }
    Row<cfg::TActivity_DailyFund> GetItemByDay(int day) const;
    /// The fund's days up to this one.
    std::vector<int> GetAllAawrdList(int day) const;

    /// The rewards by day.
    const FundAwards& fundAwardsDic() const { return awards; }

private:
    FundAwards awards;
};

class CDT_Advertising final : public TableFacade<cfg::TAdvertising_table> {
public:
    CDT_Advertising()
        : TableFacade("CDT_Advertising", &DataTableMgr::GetAdvertising_table,
                      &cfg::TAdvertising_table::iID) {}

    RowList<cfg::TAdvertising_table> GetAwardPoolByPoolId(int poolId) const;
};

class CDT_Box_SilverBox final : public TableFacade<cfg::TBox_SilverBox> {
public:
    CDT_Box_SilverBox()
        : TableFacade("TBox_SilverBox", &DataTableMgr::GetAllBox_SilverBox,
                      &cfg::TBox_SilverBox::iID) {}
};

class CDT_Box_SilverNormalBox final : public TableFacade<cfg::TBox_SilverNormalBox> {
public:
    CDT_Box_SilverNormalBox()
        : TableFacade("CDT_Box_SilverNormalBox", &DataTableMgr::GetAllBox_SilverNormalBox,
                      &cfg::TBox_SilverNormalBox::iID) {}
};
