#pragma once

/// Turns the drop tables into rewards. The order of the random draws is part of the behaviour.

#include "config/schema/drop.h"
#include "config/table_facade.h"
#include "core/math/weight_random.h"

enum class PropType { eCurrency = 1, eItem, eEquip, eSkill, eBuff };

/// The ids of rewards of the type `eCurrency`.
namespace currency {
constexpr int kGold = 1;
constexpr int kDiamond = 2;
constexpr int kKey = 3;
constexpr int kDiamondBoxNormal = 21;
constexpr int kDiamondBoxLarge = 22;
constexpr int kExp = 1001;
constexpr int kScaledGold = 2001;  // multiplied by the room's gold factor when drawn
}  // namespace currency

class CDT_Drop_Drop final : public TableFacade<cfg::TDrop_Drop> {
public:
    /// One reward.
    struct DropData {
        PropType type{};
        int id = 0;
        int count = 0;

        bool is_base_currency() const;
        bool can_fly() const;
        bool is_equipexp() const;
        /// The same thing, in whatever amount.
        bool Equals(const DropData& other) const { return type == other.type && id == other.id; }
        std::string ToString() const;
        bool operator==(const DropData&) const = default;
    };
    using Drops = std::vector<DropData>;

    /// One entry of a drop cell.
    struct DropSaveOneData {
        int type = 0;
        int id = 0;
        int min = 0;
        int max = 0;
        int weight = 0;

        /// Always draws, and scales `currency::kScaledGold`.
        int RandomCount() const;
        /// A fixed amount as it is written; otherwise `RandomCount`.
        int count() const { return min == max ? min : RandomCount(); }
    };

    CDT_Drop_Drop()
        : TableFacade("CDT_Drop_Drop", &DataTableMgr::GetAllDrop_Drop, &cfg::TDrop_Drop::iDropID) {}

    /// Draws the rewards of a drop; none for an id without a row.
    Drops GetDropList(int dropid) const;

    /// Reads "type;id;count" or "type;id;min;max;weight"; any other shape is all zeros.
    static DropSaveOneData GetDropOne(std::string_view text);
    /// Reads "type;id;count". A piece that is missing or no number is 0.
    static DropData GetDropData(std::string_view text);
    static Drops GetDropDatas(const std::vector<std::string>& texts);

    /// The gold factor of the furthest room since `ClearGoldDrop`; 1 outside a battle.
    float GetGoldDropPercent();
    void ClearGoldDrop() { golddroproom = -1; }

    static int GetDropGold(const Drops& list) { return Sum(list, currency::kGold); }
    static int GetDropDiamond(const Drops& list) { return Sum(list, currency::kDiamond); }
    static int GetDropKey(const Drops& list) { return Sum(list, currency::kKey); }
    static int GetDropExp(const Drops& list) { return Sum(list, currency::kExp); }
    static int GetDropDiamondBoxNormal(const Drops& list) {
        return Sum(list, currency::kDiamondBoxNormal);
    }
    static int GetDropDiamondBoxLarge(const Drops& list) {
        return Sum(list, currency::kDiamondBoxLarge);
    }
    static Drops GetDropEquips(const Drops& list);

    /// Adds the gifts to the list, merging those that it already has.
    static void GetDiamondBox_ExcuteHave(Drops& list, const Drops& giftlist);
    /// Orders for display: the equipment shuffled, then the rest in reverse.
    static void RandomList(Drops& list);

private:
    static int Sum(const Drops& list, int currencyId);

    int golddroproom = -1;  // the room that the factor was taken from
    float golddroppercent = 1;
};

class CDT_Drop_Gold final : public TableFacade<cfg::TDrop_Gold> {
public:
    /// One pile.
    struct DropGold {
        int Gold = 0;
    };

    CDT_Drop_Gold()
        : TableFacade("CDT_Drop_Gold", &DataTableMgr::GetAllDrop_Gold, &cfg::TDrop_Gold::iID) {}

    void Reset() override;

    /// Draws the piles that a monster leaves; none for an id without a row. Throws for a bad cell.
    std::vector<DropGold> GetDropList(int dropid);

private:
    struct DropWeightOne {
        int Count;
        int Min;
        int Max;
    };
    struct DropWeight {
        std::vector<DropWeightOne> mList;
        Ko::Util::WeightRandom mRandom;  // over the positions in `mList`
    };

    DropWeight& GetDropWeight(const cfg::TDrop_Gold& row);

    std::unordered_map<int, DropWeight> mList;
};

class CDT_Multi_Mode_DropSkill final : public TableFacade<cfg::TMulti_Mode_DropSkill> {
public:
    CDT_Multi_Mode_DropSkill()
        : TableFacade("CDT_Multi_Mode_DropSkill", &DataTableMgr::GetAllMulti_Mode_DropSkill,
                      &cfg::TMulti_Mode_DropSkill::iID) {}

    void Reset() override;

    /// Draws one of the hero's pools, numbered from 1. A hero without any is logged, and gets no
    /// rows.
    RowList<cfg::TMulti_Mode_DropSkill> GetPoolByHeroId(int heroId) const;

private:
    std::unordered_map<int, int> _hero_RandomPoolMax;  // each hero's last pool, as of `Reset`
};
