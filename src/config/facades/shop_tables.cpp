/*
 * Gathers the funds' rewards at reset and answers queries on steps, days and advert pools. The
 * reward maps and top levels are as of the last `Reset`, while the other queries read the table at
 * each call, so a reset has to follow each load to keep the two in step.
 */
#include "config/facades/shop_tables.h"

#include "config/reward_cells.h"

using namespace cfg;

namespace {

constexpr int kFreeStep = 0;

// The column is a parameter so that both funds can share the scan. The limit is included, and
// table order and duplicates are kept: 0, 5, 10, 0, 20 with limit 10 gives 0, 5, 10, 0.
template <class T>
std::vector<int> ValuesUpTo(const Table<T>& table, int T::*column, int limit) {
    std::vector<int> values;
    for (const auto& row : table) {
        if ((*row).*column <= limit) values.push_back((*row).*column);
    }
    return values;
}

}  // namespace

void CDT_GrowFund::Reset() {
    paidAwards.Clear();
    freeAwards.Clear();
    topLevels.Clear();
    for (const auto& step : GetAllItems()) {
        // Free steps all have level 0, which cannot tell them apart, so they are filed by tab.
        if (step->iLevel == kFreeStep) {
            freeAwards.TryAdd(step->iTab, reward_cells::Items(step->sAward));
        } else {
            paidAwards.TryAdd(step->iLevel, reward_cells::Items(step->sAward));
        }
        // Free steps count here too, so a tab with no others has a top level of 0.
        if (int* topLevel = topLevels.Find(step->iTab)) {
            *topLevel = std::max(*topLevel, step->iLevel);
        } else {
            topLevels.TryAdd(step->iTab, step->iLevel);
        }
    }
}

RowList<TActivity_GrowFund> CDT_GrowFund::GetAllItemsByTab(int tab) const {
    return GetAllItems().Where(&TActivity_GrowFund::iTab, tab);
}

Row<TActivity_GrowFund> CDT_GrowFund::GetItemByIndex(int tab, int index) const {
    const auto steps = GetAllItemsByTab(tab);
    // The index counts within the tab's own rows, not the whole table.
    return HasIndex(steps, index) ? steps[index] : nullptr;
}

Row<TActivity_GrowFund> CDT_GrowFund::GetItemByLevel(int level) const {
    return RequireTable("GetItemByLevel", level).Find(&TActivity_GrowFund::iLevel, level);
}

int CDT_GrowFund::GetTabByLevel(int level) const {
    int tab = 1;
    for (const auto& step : GetAllItems()) {
        // The last match in table order wins. With levels 5, 10 and 20 in tabs 1, 2 and 3, level
        // 12 gives tab 2.
        if (step->iLevel != kFreeStep && step->iLevel <= level) tab = step->iTab;
    }
    return tab;
}

std::vector<int> CDT_GrowFund::GetAllAawrdList(int level) const {
    return ValuesUpTo(GetAllItems(), &TActivity_GrowFund::iLevel, level);
}

void CDT_DailyFund::Reset() {
    awards.Clear();
    for (const auto& day : GetAllItems())
        awards.TryAdd(day->iDay, reward_cells::Items(day->sAward));
}

Row<TActivity_DailyFund> CDT_DailyFund::GetItemByDay(int day) const {
    return RequireTable("GetItemByDay", day).Find(&TActivity_DailyFund::iDay, day);
}

std::vector<int> CDT_DailyFund::GetAllAawrdList(int day) const {
    return ValuesUpTo(GetAllItems(), &TActivity_DailyFund::iDay, day);
}

RowList<TAdvertising_table> CDT_Advertising::GetAwardPoolByPoolId(int poolId) const {
    return GetAllItems().Where(&TAdvertising_table::iPoolID, poolId);
}
