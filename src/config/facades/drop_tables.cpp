/*
 * Turns the text cells of the drop tables into drawn rewards. A drop row holds either groups, each
 * with its own chance and one weighted pick, or a fixed list whose entries are all given; its
 * amounts are drawn through `RandomCount`, which scales one kind of gold by the room's factor.
 * Gold piles come from cells that are parsed once and cached, and skill pools from a highest pool
 * number kept per hero. Both of these follow newly loaded tables only after `Reset`.
 */
#include "config/facades/drop_tables.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/facades/stage_tables.h"
#include "config/game/game_state.h"
#include "config/reward_cells.h"
#include "core/util/game_common_funs.h"
#include "engine/loop/random.h"

using namespace cfg;

namespace {

using DropData = CDT_Drop_Drop::DropData;
using Entry = CDT_Drop_Drop::DropSaveOneData;

constexpr int kRandomGroups = 1;
constexpr int kFixedList = 2;
// A chance of this size always succeeds, because the draw compared with it stays below it.
constexpr int kCertain = 10000;

constexpr std::array kGroupCells = {&TDrop_Drop::sRand1, &TDrop_Drop::sRand2, &TDrop_Drop::sRand3,
                                    &TDrop_Drop::sRand4, &TDrop_Drop::sRand5};

int DrawInclusive(int min, int max) {
    // The upper bound of `Random::Int` is not drawn itself, hence the 1. With `max` at the largest
    // int the sum wraps around instead of being undefined.
    return Random::Int(min, num::WrapAdd(max, 1));
}

std::vector<Entry> ParseEntries(std::string_view cell) {
    std::vector<Entry> entries;
    // An empty cell gives no entries, but a malformed part stays in the list as an entry of zeros.
    for (const std::string& part : CDTMgr::SpliteStrToString(cell, '|')) {
        entries.push_back(CDT_Drop_Drop::GetDropOne(part));
    }
    return entries;
}

/// In ten-thousandths, even when it is written with a "%".
int ParseChance(std::string_view part) {
    // The sign is taken to be the last character and does not change the scale: "2500%" and "2500"
    // both mean a quarter.
    if (text::Contains(part, "%")) part.remove_suffix(1);
    return parse::TryInt(part).value_or(0);
}

DropData Draw(const Entry& entry) {
    return {static_cast<PropType>(entry.type), entry.id, entry.RandomCount()};
}

/// Nothing when no entry has any weight.
std::optional<DropData> DrawOneOf(const std::vector<Entry>& entries) {
    int total = 0;
    for (const Entry& entry : entries) total = num::WrapAdd(total, entry.weight);
    // Weights 20, 30 and 50 make a total of 100. A pick of 45 is not below 20, so it becomes 25,
    // which is below 30: the second entry wins. An entry of weight 0 can never win.
    int pick = Random::Int(0, total);
    for (const Entry& entry : entries) {
        if (entry.weight > pick) return Draw(entry);
        pick = num::WrapSub(pick, entry.weight);
    }
    return std::nullopt;
}

CDT_Drop_Drop::Drops DrawGroups(const TDrop_Drop& row) {
    CDT_Drop_Drop::Drops drops;
    const std::vector<std::string> chances = CDTMgr::SpliteStrToString(row.sProb, '|');
    // Chances beyond the fifth have no cell and are ignored; groups without a chance are not
    // tried.
    for (size_t group = 0; group < std::min(chances.size(), kGroupCells.size()); ++group) {
        // A group that fails draws neither an entry nor an amount, so the number of random draws
        // varies with the outcome.
        if (Random::Int(0, kCertain) >= ParseChance(chances[group])) continue;
        if (const auto drop = DrawOneOf(ParseEntries(row.*kGroupCells[group]))) {
            drops.push_back(*drop);
        }
    }
    return drops;
}

bool IsEquipment(const DropData& drop) {
    return drop.type == PropType::eEquip;
}

}  // namespace

bool DropData::is_base_currency() const {
    // Ids 1 to 4 count as plain; the two boxes lie outside that range and are tested by
    // themselves.
    constexpr int kLastPlainCurrency = 4;
    const bool isBox = id == currency::kDiamondBoxNormal || id == currency::kDiamondBoxLarge;
    return type == PropType::eCurrency &&
           (isBox || (id >= currency::kGold && id <= kLastPlainCurrency));
}

bool DropData::can_fly() const {
    return type == PropType::eCurrency && id >= currency::kGold && id <= currency::kKey;
}

bool DropData::is_equipexp() const {
    constexpr int kFirstScroll = 30101;
    constexpr int kLastScroll = 30104;
    return type == PropType::eEquip && id >= kFirstScroll && id <= kLastScroll;
}

std::string DropData::ToString() const {
    return Format("{0}:{1}!", id, count);
}

int Entry::RandomCount() const {
    // The type is checked too, because an id has its currency meaning only within `eCurrency`.
    if (type != static_cast<int>(PropType::eCurrency) || id != currency::kScaledGold) {
        return DrawInclusive(min, max);
    }
    const float factor = CDTMgr::Instance().DT_Drop_Drop.GetGoldDropPercent();
    // Both bounds are scaled before the draw: with a factor of 1.5, 10 to 20 becomes 15 to 30.
    return DrawInclusive(num::ToInt(factor * static_cast<float>(min)),
                         num::ToInt(factor * static_cast<float>(max)));
}

CDT_Drop_Drop::Drops CDT_Drop_Drop::GetDropList(int dropid) const {
    const auto row = GetItemByID(dropid);
    if (!row) return {};
    if (row->iDropType == kRandomGroups) return DrawGroups(*row);

    Drops drops;
    if (row->iDropType == kFixedList) {
        for (const Entry& entry : ParseEntries(row->sFixed)) drops.push_back(Draw(entry));
    } else {
        logging::Error("Drop_DropModel_Extra: DropOneIDData.GetRandomDrop DropType:{} is invalid!",
                       row->iDropType);
    }
    return drops;
}

Entry CDT_Drop_Drop::GetDropOne(std::string_view text) {
    const std::vector<int> numbers = reward_cells::Numbers(text);
    // The short form is a fixed amount with weight 0: "1;2;50" gives 50 in a fixed list, but is
    // never picked in a random group.
    if (numbers.size() == 3) return {numbers[0], numbers[1], numbers[2], numbers[2], 0};
    if (numbers.size() == 5) return {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
    return {};
}

DropData CDT_Drop_Drop::GetDropData(std::string_view text) {
    std::vector<int> numbers = reward_cells::Numbers(text);
    // Fills up with zeros or cuts off the surplus, so the three reads below stay in bounds.
    numbers.resize(3);
    return {static_cast<PropType>(numbers[0]), numbers[1], numbers[2]};
}

CDT_Drop_Drop::Drops CDT_Drop_Drop::GetDropDatas(const std::vector<std::string>& texts) {
    Drops drops;
    std::ranges::transform(texts, std::back_inserter(drops), GetDropData);
    return drops;
}

float CDT_Drop_Drop::GetGoldDropPercent() {
    const std::optional<int> room = GameState::Current().Room();
    if (!room) {
        golddroppercent = 1;
    } else if (*room > golddroproom) {
        golddroproom = *room;
        golddroppercent = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetGoldDropPercent(*room);
    }
    return golddroppercent;
}

int CDT_Drop_Drop::Sum(const Drops& list, int currencyId) {
    int sum = 0;
    for (const DropData& drop : list) {
        if (drop.Equals({PropType::eCurrency, currencyId})) sum = num::WrapAdd(sum, drop.count);
    }
    return sum;
}

CDT_Drop_Drop::Drops CDT_Drop_Drop::GetDropEquips(const Drops& list) {
    Drops equipment;
    std::ranges::copy_if(list, std::back_inserter(equipment), IsEquipment);
    return equipment;
}

void CDT_Drop_Drop::GetDiamondBox_ExcuteHave(Drops& list, const Drops& giftlist) {
    for (const DropData& gift : giftlist) {
        // Searches the gifts added so far as well, so 10 and then 5 of a new thing end up as one
        // entry of 15.
        const auto same =
            std::ranges::find_if(list, [&](const auto& own) { return own.Equals(gift); });
        if (same == list.end()) {
            list.push_back(gift);
        } else {
            same->count = num::WrapAdd(same->count, gift.count);
        }
    }
}

void CDT_Drop_Drop::RandomList(Drops& list) {
    Drops ordered = GetDropEquips(list);
    GameCommonFuns::RandomSort(ordered);
    // Walking backwards reverses the rest: gold, sword, key becomes sword, key, gold.
    std::remove_copy_if(list.rbegin(), list.rend(), std::back_inserter(ordered), IsEquipment);
    list = std::move(ordered);
}

// The gold cells are parsed once per id, but anew after the tables are loaded again: kept over a
// config-table update, they would go on dropping the piles of the old tables for the whole run.
void CDT_Drop_Gold::Reset() {
    mList.clear();
}

// The reference points into the cache and stays valid until `Reset` clears it.
CDT_Drop_Gold::DropWeight& CDT_Drop_Gold::GetDropWeight(const TDrop_Gold& row) {
    if (const auto known = mList.find(row.iID); known != mList.end()) return known->second;

    DropWeight parsed;
    for (const std::string& entry : CDTMgr::SpliteStrToString(row.sGoldDropLevel, '|')) {
        const std::vector<int> numbers = CDTMgr::SpliteStrToInt(entry, ';');
        // An entry reads "count;weight;min;max". The weight is added before the entry itself,
        // while the size of the list is still the entry's position.
        parsed.mRandom.Add(CountOf(parsed.mList), At(numbers, 1));
        parsed.mList.push_back({.Count = numbers[0], .Min = At(numbers, 2), .Max = At(numbers, 3)});
    }
    // Stored only when the whole cell is parsed, so an exception leaves no partial entry behind.
    return mList[row.iID] = std::move(parsed);
}

std::vector<CDT_Drop_Gold::DropGold> CDT_Drop_Gold::GetDropList(int dropid) {
    const auto row = GetItemByID(dropid);
    if (!row) return {};
    DropWeight& choices = GetDropWeight(*row);
    const DropWeightOne& chosen = At(choices.mList, choices.mRandom.GetRandom());
    std::vector<DropGold> piles;
    // Each pile gets its own draw, so the piles of one drop can differ in size.
    for (int i = 0; i < chosen.Count; ++i) piles.push_back({DrawInclusive(chosen.Min, chosen.Max)});
    return piles;
}

void CDT_Multi_Mode_DropSkill::Reset() {
    _hero_RandomPoolMax.clear();
    for (const auto& row : GetAllItems()) {
        const auto [last, isNew] = _hero_RandomPoolMax.try_emplace(row->iCharID, row->iRandomPool);
        // Rows may come in any order: pools 1, 3, 2 leave 3.
        if (!isNew) last->second = std::max(last->second, row->iRandomPool);
    }
}

RowList<TMulti_Mode_DropSkill> CDT_Multi_Mode_DropSkill::GetPoolByHeroId(int heroId) const {
    const auto found = _hero_RandomPoolMax.find(heroId);
    const int lastPool = found == _hero_RandomPoolMax.end() ? 0 : found->second;
    // Covers both a hero without rows and one whose pool numbers are all below 1.
    if (lastPool <= 0) {
        logging::Error("GetPoolByHeroId CDT_Multi_Mode_DropSkill error!");
        return {};
    }
    // Assumes that the pools are numbered without gaps; drawing an unused number gives an empty
    // list.
    const int pool = DrawInclusive(1, lastPool);
    return GetAllItems().Where([&](const TMulti_Mode_DropSkill& row) {
        return row.iCharID == heroId && row.iRandomPool == pool;
    });
}
