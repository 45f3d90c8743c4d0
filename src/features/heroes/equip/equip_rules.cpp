// What the equipment windows ask of the pool without changing it: the cost of the next step of a
// slot, the colours of a quality, the best spare and weakest worn piece, and a piece's name.

#include <set>

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"

using namespace GameClient;
using Equip = Equip_Module::Equip;

namespace {

/// "{0} {1}": a piece's prefix word and its name.
constexpr int kPrefixedNameText = 800090;

/// An item id and a count, when the text holds exactly those two numbers.
std::optional<std::pair<int, int>> ItemAndCount(const std::vector<std::optional<int>>& parts) {
    if (parts.size() != 2 || !parts[0] || !parts[1]) return std::nullopt;
    return std::pair{*parts[0], *parts[1]};
}

// An empty need counts as not enough, so a missing row or a text that is not two numbers reads as
// "cannot pay". Holding exactly the count is enough.
bool BagHolds(const std::optional<std::pair<int, int>>& need) {
    return need && BagItem_Module::GetItemCount(need->first) >= need->second;
}

// Takes a null piece, and is false for a preview, which has no record. Where it has passed, the
// piece and its Data() can be dereferenced.
bool Evaluated(const Ptr<Equip>& equip) {
    return equip && equip->Data() && equip->Data()->bEvaluation;
}

}  // namespace

// The levels are those of the current hero. A slot due for a break is priced from the break table
// at its present break level, with 0 looked up as 10. Any other slot is priced from the upgrade
// table one level ahead: a slot at level 7 reads the row for 8. Without a row the text is empty,
// which IsMaterialEnough turns into false.
std::string Equip_Module::GetUpgradeCostMaterialNum(int slot) {
    const CDTMgr& tables = CDTMgr::Instance();
    if (IsPosBreak(slot)) {
        const int breakLevel = GetEquipGridBreakLevel(slot);
        const auto row =
            tables.DT_EquipBreak.GetItemByPosAndLevel(slot, breakLevel == 0 ? 10 : breakLevel);
        return row ? row->sUpMaterials : std::string{};
    }
    const auto row = tables.DT_EquipUpgrade.GetItemByPosAndLevel(slot, GetEquipGridLevel(slot) + 1);
    return row ? row->sUpMaterials : std::string{};
}

// The piece only supplies its slot, so two pieces of the same slot get the same answer. A part
// that is not a number stays in the list as an empty entry and makes the whole text fail:
// "1001;x;5" has three parts and is refused.
bool Equip_Module::IsMaterialEnough(const Ptr<Equip>& equip) {
    if (!equip || !equip->Bean()) return false;
    std::vector<std::optional<int>> parts;
    for (const std::string& part :
         text::Split(GetUpgradeCostMaterialNum(equip->Bean()->iPosition), ';'))
        parts.push_back(parse::TryInt(part));
    return BagHolds(ItemAndCount(parts));
}

bool Equip_Module::CanUpgrade(const Ptr<Equip>& equip) {
    // This must come first: it rules out null before the slot is read from the row.
    if (!Evaluated(equip) || !equip->Bean()) return false;
    // The slot has to be strictly below the player: at player level 30, a slot at 29 may go on and
    // one at 30 may not.
    if (GetEquipGridLevel(equip->Bean()->iPosition) >= Player_Module::GetModule().nLevel())
        return false;
    return IsMaterialEnough(equip) && IsGoldEnough(equip);
}

bool Equip_Module::IsGoldEnoughEvaluation(const Ptr<Equip>& equip) {
    if (!equip || !equip->Bean()) return false;
    return static_cast<int64_t>(Player_Module::GetModule().Gold()) >=
           equip->Bean()->iEvaluationCost;
}

bool Equip_Module::IsItemEnoughEvaluation(const Ptr<Equip>& equip) {
    if (!equip || !equip->Bean()) return false;
    std::vector<std::optional<int>> parts;
    for (const std::string& part : text::Split(equip->Bean()->sEvaluationMaterial, ';')) {
        // Unlike in IsMaterialEnough, parts that are not numbers are dropped before the count is
        // checked, so "1001;x;5" is read here as item 1001, count 5.
        if (const auto value = parse::TryInt(part)) parts.push_back(value);
    }
    return BagHolds(ItemAndCount(parts));
}

namespace {

struct QualityColours {
    Color plain, title;
};

// Qualities outside 1 to 6 get white for both. Quality 1 shares the white plain colour but has a
// title colour of its own.
QualityColours Colours(int quality) {
    switch (quality) {
        case 1: return {Color::White(), Color::Bytes(150, 162, 188)};
        case 2: return {Color::Bytes(29, 235, 116), Color::Bytes(130, 190, 194)};
        case 3: return {Color::Bytes(20, 203, 255), Color::Bytes(133, 225, 249)};
        case 4: return {Color::Bytes(247, 59, 228), Color::Bytes(227, 171, 249)};
        case 5: return {Color::Bytes(255, 247, 17), Color::Bytes(255, 229, 116)};
        case 6: return {Color::Bytes(255, 58, 62), Color::Bytes(250, 125, 101)};
        default: return {Color::White(), Color::White()};
    }
}

}  // namespace

Color Equip_Module::GetQualityColor(int quality) {
    return Colours(quality).plain;
}

Color Equip_Module::GetQualityTitleColor(int quality) {
    return Colours(quality).title;
}

// The text ids follow the quality, so quality 3 reads text 800103. There is no range check or
// fallback here, unlike in the colours.
std::string Equip_Module::GetQualityLetter(int quality) {
    return CommonText(800100 + quality);
}

Ptr<Equip> Equip_Module::GetBestEquip(int positionBean, bool exceptWear, int roleId) {
    // For a roleId without a role the exclusion is dropped, and worn pieces compete as well.
    const bool skipWorn = exceptWear && Role_Module::GetRole(roleId);
    const int level = Player_Module::GetModule().nLevel();
    Ptr<Equip> best;
    for (const Ptr<Equip>& equip : GetModule().moduleData.Equips) {
        if (!Evaluated(equip) || !equip->Bean()) continue;
        // The question is put for roleId alone, so this line does not ask about pieces on other
        // heroes.
        if (skipWorn && Role_Module::IsWearEquip(equip->Data()->sUniqueID, roleId)) continue;
        // Zero is the result that means a fit; any other value drops the piece. roleId is not
        // passed on.
        if (Role_Module::IsEquipFit(equip->Bean()->sProfession, 0) != 0) continue;
        if (level < equip->Bean()->iLevelLimit || equip->Bean()->iPosition != positionBean)
            continue;
        if (!best || equip->Attribute().EquipFighting() > best->Attribute().EquipFighting())
            best = equip;
    }
    return best;
}

Ptr<Equip> Equip_Module::GetWorstWear(int roleId, int positionBean) {
    if (!Role_Module::GetRole(roleId)) return {};
    Ptr<Equip> worst;
    // The worn records carry no fighting power, so each is traced to its pool piece by uid.
    // FindEquip is used because it logs nothing for a uid the pool lacks; such a piece is passed
    // over. The result is empty when nothing worn matches the slot.
    for (const TEquipmentItem* worn : Role_Module::GetWears(roleId)) {
        const Ptr<Equip> equip = FindEquip(worn->sUniqueID);
        if (!equip || !equip->Bean() || equip->Bean()->iPosition != positionBean) continue;
        if (!worst || equip->Attribute().EquipFighting() < worst->Attribute().EquipFighting())
            worst = equip;
    }
    return worst;
}

// Looks only at the current hero and matches by uid, not by pointer, so another Equip object with
// the same uid also counts as worn.
bool Equip_Module::isEquipWearing(const Ptr<Equip>& equip) {
    const Role_Module::Role* hero = Role_Module::CurRole();
    if (!equip || !equip->Data() || !hero || !hero->Data()) return false;
    return std::ranges::find(hero->Data()->reptEquipmentItem, equip->Data()->sUniqueID,
                             &TEquipmentItem::sUniqueID) != hero->Data()->reptEquipmentItem.end();
}

int Equip_Module::GetWearCount() {
    // The set counts a uid once however many heroes list it: a and b on one hero with b and c on
    // another make 3.
    std::set<std::string> worn;
    for (const auto& [id, hero] : Role_Module::GetModule().GetModuleData().roles) {
        if (!hero.Data()) continue;
        for (const TEquipmentItem& item : hero.Data()->reptEquipmentItem)
            worn.insert(item.sUniqueID);
    }
    return static_cast<int>(worn.size());
}

// Rows are found from the equipment id in the worn records, so the pool is not consulted. Pieces
// are counted, not kinds: two worn pieces with the same id add 2.
int Equip_Module::GetEquipAtlasCount(int atlasID) {
    const Role_Module::Role* hero = Role_Module::CurRole();
    if (!hero || !hero->Data()) return 0;
    int count = 0;
    for (const TEquipmentItem& item : hero->Data()->reptEquipmentItem) {
        const auto row = CDTMgr::Instance().DT_Equip.GetItemByID(static_cast<int>(item.nEquipID));
        if (row && row->iAtlasID == atlasID) ++count;
    }
    return count;
}

std::string Equip_Module::GetEquipName(const Ptr<Equip>& equip) {
    if (!equip || !equip->Bean()) return {};
    const std::string& name = equip->Bean()->sName;
    // Two properties still give the plain name; the third brings the prefix. A preview has no
    // record and stays plain.
    if (!equip->Data() || equip->Data()->reptProperties.size() <= 2) return name;
    const std::string& key = equip->Data()->sPrefixName;
    // A record without a prefix key uses the row filed under "*".
    const auto row = CDTMgr::Instance().DT_EquipPrefix.GetItemByID(key.empty() ? "*" : key);
    const std::string prefix = row ? text::Trim(row->sPrefixName) : std::string();
    // A missing row or a blank word ends here, as the format would otherwise leave a stray space
    // beside the name.
    if (prefix.empty()) return name;
    // Each language puts the word where its adjectives go: before the name in English, after it
    // in most others.
    return Format(CommonText(kPrefixedNameText), prefix, name);
}

// Appends to the list without clearing it, so what the caller has gathered stays in front.
void Equip_Module::GetAttributeSkill(const Ptr<Equip>& equip, std::vector<std::string>& list) {
    if (!equip || !equip->Bean() || equip->Bean()->sAdditionSkills.empty()) return;
    for (std::string& skill : text::Split(equip->Bean()->sAdditionSkills, '|'))
        list.push_back(std::move(skill));
}
