/*
 * Keeps a pool of skills that a hero may be offered and draws choices from it. One of the two
 * InitSkillList methods has to fill the pool first; after that, learning or excluding skills edits
 * the list and WeightAll together, since the weighted draw takes its range from that total.
 * GetSkill9 removes entries while it draws and puts them back at the end, so a draw leaves the
 * pool's contents as they were. GetFirstSkill9 works from a table of its own and doesn't touch the
 * pool.
 */
#include "battle/entity/hero/hero_skill_random.h"

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/skill_agent.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/drop_tables.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/skill_tables.h"
#include "config/game/game_state.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"

namespace {

constexpr int kNewbieLevelRow = 213;
constexpr int kExcludedEquip = 0;  // the equipment row whose type names a skill to leave out

// A missing row and a parameter that isn't a number both give 0.
int GlobalInt(int id) {
    const Row<cfg::TGlobal> row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, id);
    return row ? parse::TryInt(row->sParam1).value_or(0) : 0;
}

/// The skill that a weapon of a type gives already, so the pool leaves it out.
int ExcludedSkill() {
    const auto equip = CDTMgr::Instance().DT_Equip.GetItemByID(kExcludedEquip);
    if (!equip) return 0;
    switch (equip->iType) {
        case 101: return 1000036;
        case 102: return 1000033;
        case 103: return 1000032;
        case 104: return 1000031;
        default: return 0;
    }
}

}  // namespace

// Only the levels are read here; the pool stays empty until it is filled.
CHeroSkillRandom::CHeroSkillRandom(Ref<CEntityHero> hero)
    : _EntityHero(std::move(hero)),
      mCurPlayerLev(GameState::Current().PlayerLevel()),
      mNewbiePlayerLev(GlobalInt(kNewbieLevelRow)) {}

int CHeroSkillRandom::GetNewbieWeight(const CSkillRandomData& entry) const {
    return IsNewbie() ? entry.NewGuideWeight : entry.Weight;
}

// A row with character 0 is open to all heroes. Without a hero, only such rows pass.
bool CHeroSkillRandom::CheckPassCharID(const cfg::TSkill_slotin& row) const {
    return row.iCharID == 0 || (_EntityHero && row.iCharID == _EntityHero->IDEntity);
}

bool CHeroSkillRandom::CheckPassStage(const cfg::TSkill_slotin& row) {
    // Only the last two digits of the best chapter count: 1205 gives 5, which passes a row that
    // unlocks at 5 but not one at 6.
    return GameState::Current().BestChapter() % 100 >= row.iUnlockStage;
}

// A previous skill of 0 means there is no prerequisite. A row that has one fails while the hero or
// its skill agent is absent.
bool CHeroSkillRandom::CheckPassPrevSkill(int prevSkillID) const {
    return prevSkillID == 0 ||
           (_EntityHero && _EntityHero->SkillAgent && _EntityHero->SkillAgent->Holds(prevSkillID));
}

int CHeroSkillRandom::StartWeight(const cfg::TSkill_slotin& row) const {
    int weight = row.iWeight;
    const int level = _EntityHero && _EntityHero->DataEntity ? _EntityHero->DataEntity->Level : 0;
    // The text is a list of level|weight pairs split by colons. With "5|200:10|50", a hero at
    // level 10 gets 50, and one at level 7 keeps the row's own weight. The first pair for the
    // level wins, and a weight that can't be parsed leaves the row's weight in place.
    for (const std::string& entry : text::Split(row.sSpecialWeight, ':', text::Empties::Drop)) {
        const std::vector<std::string> parts = text::Split(entry, '|');
        if (parts.size() < 2 || parse::TryInt(parts[0]) != level) continue;
        weight = parse::TryInt(parts[1]).value_or(weight);
        logging::Info("[EntityHero] InitSkillList 检测特殊等级权重通过, lev => {} / skillID => {}",
                      level, row.iSkillID);
        break;
    }
    // Comes last, so the newbie weight overrides a special one as well.
    if (mNewbiePlayerLev >= mCurPlayerLev) weight = row.iNewbieWeight;
    return weight;
}

void CHeroSkillRandom::InitSkillList() {
    const int excluded = ExcludedSkill();
    _SkillRandomList.clear();
    WeightAll = 0;
    for (const Row<cfg::TSkill_slotin>& row : CDTMgr::Instance().DT_Skill_Slotin.GetAllItems()) {
        if (row->iSkillID == excluded && excluded != 0) continue;
        if (!CheckPassCharID(*row) || !CheckPassStage(*row) ||
            !CheckPassPrevSkill(row->iPrevSkillID))
            continue;
        const int weight = StartWeight(*row);
        // A weight below 1 keeps the row out of the pool altogether.
        if (weight < 1) continue;
        // The entry keeps the table's weight; only the total counts a special one.
        _SkillRandomList.push_back({row->iSkillID, row->iWeight, row->iNewbieWeight});
        WeightAll += weight;
    }
}

// Fills the pool from the drop table for this hero, or for hero 0 when there is none. Stage,
// character and weapon exclusion aren't checked here, only the prerequisite and the weight.
void CHeroSkillRandom::InitSkillList_RewardMode() {
    _SkillRandomList.clear();
    WeightAll = 0;
    const int hero = _EntityHero ? _EntityHero->IDEntity : 0;
    for (const auto& row : CDTMgr::Instance().DT_Multi_Mode_DropSkill.GetPoolByHeroId(hero)) {
        if (!CheckPassPrevSkill(row->iPrevSkillID) || row->iWeight < 1) continue;
        _SkillRandomList.push_back({row->iSkillID, row->iWeight, 0});
        WeightAll += row->iWeight;
    }
}

void CHeroSkillRandom::Exclude(int skillid) {
    const auto found =
        std::find_if(_SkillRandomList.begin(), _SkillRandomList.end(),
                     [skillid](const auto& entry) { return entry.SkillID == skillid; });
    if (found == _SkillRandomList.end()) return;
    // The weight is taken off before the erase, which invalidates the iterator.
    WeightAll -= GetNewbieWeight(*found);
    _SkillRandomList.erase(found);
}

void CHeroSkillRandom::AddNewUnlockSkills(int learnedSkillID) {
    std::vector<CSkillRandomData> unlocked;
    for (const Row<cfg::TSkill_slotin>& row : CDTMgr::Instance().DT_Skill_Slotin.GetAllItems()) {
        // Matching the learned skill stands in for the prerequisite check, so the skill agent
        // isn't asked here.
        if (row->iPrevSkillID != learnedSkillID) continue;
        const bool inPool = std::any_of(_SkillRandomList.begin(), _SkillRandomList.end(),
                                        [&](const auto& e) { return e.SkillID == row->iSkillID; });
        if (inPool || !CheckPassCharID(*row) || !CheckPassStage(*row)) continue;
        unlocked.push_back({row->iSkillID, row->iWeight, row->iNewbieWeight});
    }
    for (const CSkillRandomData& entry : unlocked) {
        _SkillRandomList.push_back(entry);
        WeightAll += GetNewbieWeight(entry);
    }
}

std::vector<int> CHeroSkillRandom::GetSkill9() {
    std::vector<int> drawn;
    std::vector<CSkillRandomData> side;
    // A local copy shrinks with the draws; WeightAll stays, because the drawn entries return to
    // the pool.
    int total = WeightAll;
    for (int round = 0; round < kChoiceSize && !_SkillRandomList.empty(); ++round) {
        int r = total > 0 ? CGameMgr::Random(0, total) : 0;
        size_t at = 0;
        // Walks the entries, taking each weight off r until r falls inside one. With weights 10,
        // 30 and 60 and r at 35, the first leaves 25, which is below 30, so the second is picked.
        // The walk stops at the last entry at the latest, so the index stays in range.
        while (r >= GetNewbieWeight(_SkillRandomList[at]) && at + 1 < _SkillRandomList.size()) {
            r -= GetNewbieWeight(_SkillRandomList[at]);
            ++at;
        }
        const CSkillRandomData entry = _SkillRandomList[at];
        total -= GetNewbieWeight(entry);
        // If r is still not below the weight at the last entry, the round adds nothing, so the
        // result can hold fewer than kChoiceSize skills.
        if (r < GetNewbieWeight(entry)) {
            drawn.push_back(entry.SkillID);
            side.push_back(entry);
            _SkillRandomList.erase(_SkillRandomList.begin() + static_cast<ptrdiff_t>(at));
        }
    }
    // The first three drawn stand at 0, 4 and 8.
    if (drawn.size() < static_cast<size_t>(kChoiceSize)) {
        logging::Info("[EntityHero] ReorderSkillList skillList cnt < 9");
    } else {
        std::swap(drawn[1], drawn[4]);
        std::swap(drawn[2], drawn[8]);
    }
    // The drawn entries go back at the end, so the pool's order changes but not its contents.
    _SkillRandomList.insert(_SkillRandomList.end(), side.begin(), side.end());
    return drawn;
}

std::vector<int> CHeroSkillRandom::GetFirstSkill9(int heroID) {
    RowList<cfg::TSkill_slotfirst> candidates;
    int total = 0;
    for (const Row<cfg::TSkill_slotfirst>& row :
         CDTMgr::Instance().DT_Skill_Slotfirst.GetAllItems()) {
        if (row->iCharID != heroID) continue;
        candidates.push_back(row);
        total += row->iWeight;
    }
    std::vector<int> drawn;
    // The count is fixed beforehand because candidates shrinks as rows are drawn.
    const size_t rounds = candidates.size();
    for (size_t round = 0; round < rounds; ++round) {
        // When what is left just fills the choice, take it all.
        const bool takeRest = candidates.size() + drawn.size() == static_cast<size_t>(kChoiceSize);
        int r = takeRest || total <= 0 ? 0 : CGameMgr::Random(0, total);
        // Walks from the back, testing the index before lowering it so that the unsigned value
        // stops at 0. With weights 10, 20 and 30 and r at 35, the last row leaves 5, and the
        // middle one is drawn.
        for (size_t at = candidates.size(); at-- > 0;) {
            const int weight = candidates[at]->iWeight;
            if (r < weight) {
                // Once the choice is full, the remaining rounds end here without a draw.
                if (drawn.size() >= static_cast<size_t>(kChoiceSize)) break;
                drawn.push_back(candidates[at]->iSkillID);
                total -= weight;
                candidates.erase(candidates.begin() + static_cast<ptrdiff_t>(at));
                break;
            }
            r = takeRest ? 0 : r - weight;
        }
    }
    // A wrong count is only logged; the caller still gets the list as drawn.
    if (drawn.size() != static_cast<size_t>(kChoiceSize))
        logging::Error("GetFirstSkill9 随机技能错误：{}", drawn.size());
    return drawn;
}

// Each entry is equally likely here, as weights play no part. An empty pool gives 0.
int CHeroSkillRandom::GetRandomSkill() const {
    if (_SkillRandomList.empty()) return 0;
    const int at = CGameMgr::Random(0, static_cast<int>(_SkillRandomList.size()));
    return _SkillRandomList[static_cast<size_t>(at)].SkillID;
}

int CHeroSkillRandom::GetDropSkill() {
    const int skill = GetRandomSkill();
    // A skill that was dropped before gives 0 instead of a second draw, so callers have to expect
    // 0 even while the pool has entries.
    if (skill == 0 || !_dropSkills.insert(skill).second) return 0;
    return skill;
}
