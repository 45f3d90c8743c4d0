// Equipment: the pieces a player owns, what each hero wears, the heroes' slot levels and the
// smelter. Costs and gains travel by push as totals, ahead of the reply.

#include "server/features/equipment.h"

#include <cmath>
#include <limits>
#include <map>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/equipment.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "server/features/achievements.h"
#include "server/features/heroes.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;
using QELGameDataConfig::TEquip;

// Keeps the account's pieces in a pool inside TEquipmentRecords, with a second copy of each worn
// piece inside the hero who wears it. A new piece starts unappraised; Evaluate rolls its
// attributes, and only then can Wear put it on or Upgrade and Break raise its slot. Levels belong
// to a hero's slot, kept in reptGrid, and not to the piece. Changes that a worn piece must show go
// through ChangePiece, which writes both copies. Melt takes only pieces that no hero wears and
// turns them into items and smelter experience. The handlers are tied to their messages by the
// table near the end.
constexpr int kSlots[] = {1, 2, 4, 8, 16, 32};
// Slots are single bits, so a row's iPosition can name several places at once: 48 allows both 16
// and 32.
constexpr int kWeaponSlot = kSlots[0];
constexpr int kFirstBreakRow = 10;   // also prices the break of a slot never broken
constexpr int kBreakEvery = 10;      // slot levels
constexpr int kGoldFactorRow = 300;  // and one row more for each slot after the weapon's

// Gives a reference, so writes through it change the account's stored records; a caller that wants
// to filter or trim must copy first.
TEquipmentRecords& Records(Call& call) {
    return call.State<TEquipmentRecords>();
}

/// A modifier as the tables write it, "key sign number"; the sign is folded into the value.
struct Modifier {
    std::string key;
    float value;
};

// Exactly three parts are needed: "key - 5" gives -5, while "key -5" has only two parts and gives
// nothing.
std::optional<Modifier> ParseModifier(std::string_view text) {
    const std::vector<std::string> parts = text::Split(text, ' ', text::Empties::Drop);
    if (parts.size() != 3 || (parts[1] != "+" && parts[1] != "-")) return std::nullopt;
    const std::optional<float> value = parse::TryFloat(parts[2]);
    if (!value) return std::nullopt;
    return Modifier{parts[0], parts[1] == "-" ? -*value : *value};
}

// Parts that do not parse are skipped, so an empty result means that the cell holds no usable
// modifier; Appraise passes over such a column.
std::vector<Modifier> ParseModifiers(std::string_view cell) {
    std::vector<Modifier> modifiers;
    for (const std::string& part : text::Split(cell, '|', text::Empties::Drop)) {
        if (auto modifier = ParseModifier(part)) modifiers.push_back(std::move(*modifier));
    }
    return modifiers;
}

// The message carries size and direction apart: -5 becomes 5 with the DEL operation, and zero
// counts as ADD.
TProperty Property(const Modifier& modifier) {
    return {.sPropName = modifier.key,
            .iPropValue = std::abs(modifier.value),
            .oper = modifier.value < 0 ? E_PROPERTIES_OPER_DEL : E_PROPERTIES_OPER_ADD};
}

/// "id;count", or nothing for a cell of another form.
std::optional<std::pair<int, int>> ParseMaterial(std::string_view cell) {
    std::vector<int> numbers;
    for (const std::string& part : text::Split(cell, ';')) {
        if (const auto number = parse::TryInt(part)) numbers.push_back(*number);
    }
    if (numbers.size() != 2) return std::nullopt;
    return std::pair{numbers[0], numbers[1]};
}

// A cell that gives no pair costs nothing, so a table row may ask for gold alone; "5;2" takes two
// of item 5.
void PayMaterial(Call& call, std::string_view cell) {
    if (const auto material = ParseMaterial(cell)) PayItem(call, material->first, material->second);
}

/// A piece of that row in the player's pool, unappraised and marked new, under the next of the
/// account's unique ids.
TEquipmentItem& NewPiece(Call& call, int equipId) {
    TEquipmentRecords& records = Records(call);
    // The counter is raised before use and is not lowered when a piece is melted, so an id does
    // not come back. With the counter at 2, account 7's next piece is "eq7-3".
    const std::string uid =
        "eq" + std::to_string(call.Uin()) + "-" + std::to_string(++records.iLastPiece);
    // The caller gets the piece inside the pool itself, so the reference should not be kept across
    // another addition or removal.
    return records.reptPiece.emplace_back(TEquipmentItem{
        .sUniqueID = uid, .nEquipID = static_cast<uint32_t>(equipId), .bNew = true, .nLevel = 1});
}

// Searches only this account's pool, so an id from elsewhere is refused just as an unknown or
// empty one is. The result is the pool's copy, not the one a hero holds.
TEquipmentItem& RequirePiece(Call& call, const std::string& uid) {
    auto& pieces = Records(call).reptPiece;
    const auto found = std::ranges::find(pieces, uid, &TEquipmentItem::sUniqueID);
    Require(!uid.empty() && found != pieces.end(), E_SVR_RET_EQUIPMENT_NOT_EXIST);
    return *found;
}

const TEquip& RowOf(Call& call, const TEquipmentItem& piece) {
    return RequireRow(call.Tables().reptEquip, static_cast<int>(piece.nEquipID),
                      E_SVR_RET_NO_EQUIPMENT_CONF);
}

// Only heroes the player owns are found; the reference points into the stored list, so edits to
// the hero persist.
THeroInfo& RequireHero(Call& call, int heroId) {
    auto& heroes = call.State<THeroRecords>().reptHero;
    const auto found = std::ranges::find(heroes, heroId, &THeroInfo::iRoleID);
    Require(found != heroes.end(), E_SVR_RET_EQUIPMENT_ROLE_ERR);
    return *found;
}

/// The hero who wears the piece, or 0.
int WornBy(Call& call, const std::string& uid) {
    // The heroes' own copies decide this, not the iPos in the pool; the 0 for nobody relies on no
    // hero having that id.
    for (const THeroInfo& hero : call.State<THeroRecords>().reptHero) {
        if (std::ranges::find(hero.reptEquipmentItem, uid, &TEquipmentItem::sUniqueID) !=
            hero.reptEquipmentItem.end())
            return hero.iRoleID;
    }
    return 0;
}

/// A hero's copy of a worn piece follows every change of the piece.
template <class Change>
void ChangePiece(Call& call, TEquipmentItem& piece, Change change) {
    // The change runs once for the pool's copy and again for a worn one, so it must give the same
    // result each time. Anything random has to be settled beforehand, as Appraise does.
    change(piece);
    for (THeroInfo& hero : call.State<THeroRecords>().reptHero) {
        for (TEquipmentItem& worn : hero.reptEquipmentItem) {
            if (worn.sUniqueID == piece.sUniqueID) change(worn);
        }
    }
}

/// Whether a piece's class rule lets the hero wear it: "0" for anyone, "1|class", "2|hero".
bool Fits(Call& call, const std::string& rule, int heroId) {
    const std::vector<std::string> parts = text::Split(rule, '|');
    std::vector<std::optional<int>> numbers;
    for (const std::string& part : parts) numbers.push_back(parse::TryInt(part));
    // A part that is not a number becomes an empty optional, which does not equal 0, so an
    // unreadable rule does not pass as "anyone".
    if (numbers.size() == 1 && numbers[0] == 0) return true;
    // A rule of another form fits no hero.
    if (numbers.size() != 2 || !numbers[0] || !numbers[1]) return false;
    if (*numbers[0] == 2) return heroId == *numbers[1];
    // "1|3" fits heroes whose profession is 3; a hero without a character row matches no class.
    // "2|7" was settled above by the hero's id alone.
    const auto* row = FindRow(call.Tables().reptCharacter_Char, heroId);
    return *numbers[0] == 1 && row && row->iProfession == *numbers[1];
}

TEquipmentGridInfo& Grid(Call& call, int heroId, int slot) {
    // Finds the slot's record or creates it, so a slot never raised needs no setup elsewhere. A
    // later addition to either list may move the record that the reference names.
    auto& grids = Records(call).reptGrid;
    auto hero = std::ranges::find(grids, heroId, &TRoleEquipmentGridInfo::iRoleId);
    if (hero == grids.end()) {
        grids.push_back({.iRoleId = heroId});
        // Growing the list can invalidate the old iterator, so it is taken afresh.
        hero = grids.end() - 1;
    }
    auto& slots = hero->reptEquipGridInfo;
    const auto found = std::ranges::find(slots, slot, &TEquipmentGridInfo::iPos);
    if (found != slots.end()) return *found;
    return slots.emplace_back(TEquipmentGridInfo{.iPos = slot});
}

// At level 10 with no break recorded, a break is due; Break then records 10, and the next falls
// due at 20. The test for a level above 0 is needed because 0 also divides by ten.
bool BreakDue(const TEquipmentGridInfo& grid) {
    return grid.nLevel > 0 && grid.nLevel % kBreakEvery == 0 && grid.nBreakLvl != grid.nLevel;
}

/// The gold of a slot's next step, as the client prices it, single precision throughout.
int StepGold(Call& call, int slot, int gridLevel) {
    // Slot 1 reads row 300, slot 4 row 302 and slot 32 row 305. A combined position such as 48 is
    // not in the list and shares row 300 with the weapon.
    const auto* factorSlot = std::ranges::find(kSlots, slot);
    const int row =
        kGoldFactorRow +
        (factorSlot == std::end(kSlots) ? 0 : static_cast<int>(factorSlot - std::begin(kSlots)));
    const auto* global = FindRow(call.Tables().reptGlobal, row);
    // A missing row or an unreadable parameter makes the factor 0, and with it the price.
    const float factor = global ? parse::TryFloat(global->sParam1).value_or(0) : 0;
    // The price is that of the level being reached. From level 0 with factor 1: 1.018 * 1024 is
    // about 1042.4, divided by 90 is about 11.58, cut to 11, and the result is 110 gold.
    const float next = static_cast<float>(gridLevel + 1);
    float cost = std::pow(1.018f, next);
    cost *= next * 224 + 800;
    cost *= factor;
    // Regrouping these divisions or widening to double can shift the rounding across a whole
    // number and change the price by 10.
    cost = cost / 9 / 10;
    const float whole = std::floor(cost);
    // The negated comparison also catches NaN. Values too large for an int after the final
    // multiplication return 0 here, before a cast that would be undefined.
    if (!(whole < static_cast<float>(std::numeric_limits<int>::max() / 10))) return 0;
    return static_cast<int>(whole) * 10;
}

/// The piece's upgrade attributes at its slot's level.
std::vector<TProperty> UpProperties(const TEquip& row, int gridLevel) {
    // Growth is linear in the slot's level: a modifier of 2.5 gives 10 at level 4.
    std::vector<TProperty> properties;
    for (const Modifier& modifier : ParseModifiers(row.sAttributesUp))
        properties.push_back(
            Property({modifier.key, modifier.value * static_cast<float>(gridLevel)}));
    return properties;
}

/// The bonuses of the sets that the hero wears enough pieces of; kept with the hero.
std::vector<TProperty> UpdateSetBonus(Call& call, THeroInfo& hero) {
    std::map<int, int> worn;  // pieces by set
    // Pieces are counted, not distinct rows, so two of the same row count as two. A piece without
    // a table row, or with set 0, adds to no set.
    for (const TEquipmentItem& piece : hero.reptEquipmentItem) {
        if (const TEquip* row = FindRow(call.Tables().reptEquip, static_cast<int>(piece.nEquipID));
            row && row->iAtlasID != 0)
            ++worn[row->iAtlasID];
    }
    std::vector<TProperty> bonus;
    for (const auto& row : call.Tables().reptEquipAtlasAttribute) {
        const auto found = worn.find(row.iEquipAtlasID);
        // Each row is a threshold of its own and the reached ones add up: with rows for 2 and 4
        // pieces, wearing 3 gives the first and wearing 4 gives both.
        if (found == worn.end() || found->second < row.iEquipCnt) continue;
        for (const Modifier& modifier : ParseModifiers(row.sAttributes))
            bonus.push_back(Property(modifier));
    }
    // The stored list is replaced whole, so this must run after the worn list has changed, or the
    // bonuses would describe the former outfit.
    hero.reptEquipAtlasProperties = bonus;
    return bonus;
}

void StartSmelter(Call& call) {
    Records(call).iSmeltLvl = 1;
}

void AddEquipment(Call& call, TEnterGameRsp& reply) {
    const TEquipmentRecords& records = Records(call);
    reply.reptEquipmentItem = records.reptPiece;
    reply.reptEquipGridInfo = records.reptGrid;
    // Records that still hold level 0 are shown as level 1; the stored value is left alone here
    // and raised by Smelt.
    reply.iSmeltLvl = std::max(records.iSmeltLvl, 1);
    reply.iSmeltExp = records.iSmeltExp;
}

TQueryEquipmentRsp QueryPieces(Call& call, const TQueryEquipmentReq&) {
    return {.reptEquipmentItem = Records(call).reptPiece};
}

TQueryEquipGridInfoRsp QuerySlotLevels(Call& call, const TQueryEquipGridInfoReq& request) {
    // A copy, so that the filter below trims the reply and not the stored levels.
    std::vector<TRoleEquipmentGridInfo> grids = Records(call).reptGrid;
    // Hero 0 asks for every hero's slots; a hero with no record yet gets an empty list.
    if (request.iRoleId != 0)
        std::erase_if(grids, [&](const auto& grid) { return grid.iRoleId != request.iRoleId; });
    return {.reptRoleEquipGridInfo = grids};
}

// The checks on the request all come before the first change, so a refused one leaves pool and
// hero as they were.
TSetEquipmentRsp Wear(Call& call, const TSetEquipmentReq& request) {
    THeroInfo& hero = RequireHero(call, request.iRoleID);
    TEquipmentItem& piece = RequirePiece(call, request.sUniqID);
    const TEquip& row = RowOf(call, piece);
    Require(piece.bEvaluation, E_SVR_RET_EQUIPMENT_NEED_EVALUATION);
    // The requested position must be one single slot and one that the row allows: a row with 48
    // accepts 16 or 32, but not 48 itself.
    Require(std::ranges::count(kSlots, request.iPos) == 1 && (row.iPosition & request.iPos) != 0,
            E_SVR_RET_EQUIPMENT_GRID_POS_ERR);
    Require(static_cast<int>(call.State<TBasic>().nLevel) >= row.iLevelLimit,
            E_SVR_RET_EQUIPMENT_REQUIRE_MORE_USERLEVEL);
    Require(Fits(call, row.sProfession, hero.iRoleID), E_SVR_RET_EQUIPMENT_PROFESSION_ERR);
    // A worn piece must be taken off first, even to move it to another slot of the same hero.
    Require(WornBy(call, piece.sUniqueID) == 0, E_SVR_RET_EQUIPMENT_SETUP);

    auto& worn = hero.reptEquipmentItem;
    // The pool's copies are freed while the hero's list still names them; after the erase below,
    // their ids would be lost.
    for (const TEquipmentItem& replaced : worn) {
        if (replaced.iPos == request.iPos) RequirePiece(call, replaced.sUniqueID).iPos = 0;
    }
    std::erase_if(worn, [&](const TEquipmentItem& w) { return w.iPos == request.iPos; });
    piece.iPos = request.iPos;
    piece.bNew = false;
    // The hero receives a copy, so position and new mark must be set before this line.
    worn.push_back(piece);
    return {.iEquipID = static_cast<int>(piece.nEquipID),
            .sUniqID = piece.sUniqueID,
            .iPos = piece.iPos,
            .iRoleID = hero.iRoleID,
            .nLevel = piece.nLevel,
            .reptEquipAtlasProperties = UpdateSetBonus(call, hero)};
}

TCancelEquipmentRsp TakeOff(Call& call, const TCancelEquipmentReq& request) {
    THeroInfo& hero = RequireHero(call, request.iRoleID);
    auto& worn = hero.reptEquipmentItem;
    const auto found = std::ranges::find(worn, request.iPos, &TEquipmentItem::iPos);
    // The client names the row it believes is worn there; if the slot is empty or holds a piece of
    // another row, nothing is taken off.
    Require(found != worn.end() && static_cast<int>(found->nEquipID) == request.iEquipID,
            E_SVR_RET_NO_EQUIPIN_GRID);
    // The pool is updated first because the erase ends the life of the found entry.
    RequirePiece(call, found->sUniqueID).iPos = 0;
    worn.erase(found);
    return {.iEquipID = request.iEquipID,
            .iPos = request.iPos,
            .iRoleID = hero.iRoleID,
            .reptEquipAtlasProperties = UpdateSetBonus(call, hero)};
}

/// The slot of a piece that the hero wears, for raising: the row's kind of slot, which is how
/// slot levels are kept.
struct RaisedSlot {
    // These references point into stored lists and tables, so the struct serves within one
    // request, while those lists keep their size.
    THeroInfo& hero;
    TEquipmentItem& piece;
    const TEquip& row;
    TEquipmentGridInfo& grid;
};

RaisedSlot RequireRaisedSlot(Call& call, int heroId, const std::string& uid, int slot) {
    THeroInfo& hero = RequireHero(call, heroId);
    TEquipmentItem& piece = RequirePiece(call, uid);
    const TEquip& row = RowOf(call, piece);
    Require(piece.bEvaluation, E_SVR_RET_EQUIPMENT_NEED_EVALUATION);
    // The piece must be on this very hero; one worn by another hero, or by nobody, cannot lend its
    // slot for raising.
    Require(WornBy(call, uid) == hero.iRoleID, E_SVR_RET_NO_EQUIPIN_GRID);
    // Here the slot must equal the row's whole position, unlike in Wear. A piece with 48 is raised
    // as slot 48 whether it sits in 16 or 32, so both places share one level.
    Require(slot == row.iPosition, E_SVR_RET_EQUIPMENT_GRID_POS_ERR);
    // Grid may add a record, so it is called only once the checks have passed.
    return {hero, piece, row, Grid(call, hero.iRoleID, slot)};
}

TUpgradeEquipmentRsp Upgrade(Call& call, const TUpgradeEquipmentReq& request) {
    Require(request.iUpgradeLvl >= 1, E_SVR_RET_ERR_INVALIDPARAM);
    const RaisedSlot slot = RequireRaisedSlot(call, request.iRoleID, request.sUniqID, request.iPos);
    const int playerLevel = static_cast<int>(call.State<TBasic>().nLevel);
    // iUpgradeLvl is a number of steps, not a target, and each step is checked and paid at its own
    // level. Asking for 5 steps from level 8 passes 9 and 10, then is refused because a break is
    // due.
    for (int step = 0; step < request.iUpgradeLvl; ++step) {
        TEquipmentGridInfo& grid = slot.grid;
        // A slot can reach the player's level but not pass it.
        Require(grid.nLevel < playerLevel, E_SVR_RET_UPGRADE_EQUIP_LVL_LIMIT);
        Require(!BreakDue(grid), E_SVR_RET_EQUIPMENT_NEED_BREAK);
        const auto& rows = call.Tables().reptEquipUpgrade;
        const auto next = std::ranges::find_if(rows, [&](const auto& row) {
            return row.iEquipPos == request.iPos && row.iLvl == grid.nLevel + 1;
        });
        Require(next != rows.end(), E_SVR_RET_EQUIPMENT_MAX_LEVEL);
        PayMaterial(call, next->sUpMaterials);
        // Paid before the level rises, since StepGold adds the one itself.
        Pay(call, Currency::Gold, StepGold(call, request.iPos, grid.nLevel));
        ++grid.nLevel;
    }
    // Worked out once from the final level; it replaces the piece's earlier upgrade attributes
    // rather than adding to them.
    const std::vector<TProperty> ups = UpProperties(slot.row, slot.grid.nLevel);
    ChangePiece(call, slot.piece, [&](TEquipmentItem& piece) { piece.reptUpProperties = ups; });
    return {.iRoleID = slot.hero.iRoleID, .stGridInfo = slot.grid, .stEquipmentItem = slot.piece};
}

TBreakEquipmentRsp Break(Call& call, const TBreakEquipmentReq& request) {
    const RaisedSlot slot = RequireRaisedSlot(call, request.iRoleID, request.sUniqID, request.iPos);
    TEquipmentGridInfo& grid = slot.grid;
    Require(BreakDue(grid), E_SVR_RET_EQUIPMENT_HAS_BREAKED);
    // Materials are priced by the last recorded break, not the current level: the breaks at 10 and
    // at 20 both use row 10, and the break at 30 uses row 20.
    const int priced = grid.nBreakLvl == 0 ? kFirstBreakRow : grid.nBreakLvl;
    const auto& rows = call.Tables().reptEquipBreak;
    const auto row = std::ranges::find_if(rows, [&](const auto& entry) {
        return entry.iEquipPos == request.iPos && entry.iBreakLvl == priced;
    });
    Require(row != rows.end(), E_SVR_RET_EQUIPMENT_UPGRADE_CONF_NOT_FOUND);
    PayMaterial(call, row->sUpMaterials);
    // The break costs as much gold as the next step from this level, and Upgrade charges that step
    // separately afterwards.
    Pay(call, Currency::Gold, StepGold(call, request.iPos, grid.nLevel));
    // Recording the current level is what makes BreakDue false and lets Upgrade go on; the level
    // itself does not rise.
    grid.nBreakLvl = grid.nLevel;
    return {.iRoleID = slot.hero.iRoleID, .stGridInfo = grid};
}

/// How an appraisal picks among a column's modifiers.
enum class Pick { Drawn, First };

/// One modifier of each filled random column; a piece of three or more takes the prefix of its
/// third one's key, when there is such a prefix.
void Appraise(Call& call, TEquipmentItem& piece, const TEquip& row, Pick pick) {
    std::vector<TProperty> rolled;
    for (const std::string* column :
         {&row.sRandomAttributes1, &row.sRandomAttributes2, &row.sRandomAttributes3,
          &row.sRandomAttributes4, &row.sRandomAttributes5}) {
        const std::vector<Modifier> choices = ParseModifiers(*column);
        // A column without modifiers keeps no place, so the third rolled attribute may come from a
        // later column than the third.
        if (choices.empty()) continue;
        // The index relies on Random leaving out its upper bound: three choices must give 0 to 2.
        const int chosen =
            pick == Pick::First ? 0 : call.Random(0, static_cast<int>(choices.size()));
        rolled.push_back(Property(choices[chosen]));
    }
    std::string prefix;
    if (rolled.size() >= 3) {
        const std::string& key = rolled[2].sPropName;
        const auto& prefixes = call.Tables().reptEquipPrefix;
        if (std::ranges::find(prefixes, key, &QELGameDataConfig::TEquipPrefix::sAttributeName) !=
            prefixes.end())
            prefix = key;
    }
    // The rolls are finished by now, so a worn copy would get the same attributes as the pool's.
    ChangePiece(call, piece, [&](TEquipmentItem& changed) {
        changed.bEvaluation = true;
        changed.reptProperties = rolled;
        changed.sPrefixName = prefix;
    });
}

TEvaluationEquipmentRsp Evaluate(Call& call, const TEvaluationEquipmentReq& request) {
    TEquipmentItem& piece = RequirePiece(call, request.sUniqID);
    const TEquip& row = RowOf(call, piece);
    // Checked before anything is paid, so asking again neither charges nor rerolls the piece.
    Require(!piece.bEvaluation, E_SVR_RET_EQUIPMENT_DUPLICATE_EVALUATION);
    PayMaterial(call, row.sEvaluationMaterial);
    if (row.iEvaluationCost > 0) Pay(call, Currency::Gold, row.iEvaluationCost);
    Appraise(call, piece, row, Pick::Drawn);
    return {.stEquipmentItem = piece};
}

TResetEquipmentStateRsp MarkSeen(Call& call, const TResetEquipmentStateReq& request) {
    auto& pieces = Records(call).reptPiece;
    TResetEquipmentStateRsp reply;
    for (const TEquipID& id : request.reptEquipID) {
        const auto found = std::ranges::find(pieces, id.sUniqID, &TEquipmentItem::sUniqueID);
        // Unknown ids are passed over instead of refused, and the reply lists only those that were
        // found.
        if (found == pieces.end()) continue;
        ChangePiece(call, *found, [](TEquipmentItem& piece) { piece.bNew = false; });
        reply.reptEquipID.push_back(id);
    }
    return reply;
}

/// The smelter keeps what its last level cannot hold no further than that level's need.
void Smelt(Call& call, int experience) {
    TEquipmentRecords& records = Records(call);
    const auto& rows = call.Tables().reptSmeltEquipment;
    records.iSmeltLvl = std::max(records.iSmeltLvl, 1);
    records.iSmeltExp += experience;
    // A row's iExp is what it takes to leave that level. If levels 1 and 2 need 100 and 200 and
    // level 3 exists, 250 gained from an empty level 1 leaves level 2 with 150.
    while (const auto* row = FindRow(rows, records.iSmeltLvl)) {
        // The last level is the one with no row after it; testing this before the level-up keeps
        // the smelter from climbing past the table.
        if (!FindRow(rows, records.iSmeltLvl + 1)) {
            records.iSmeltExp = std::min(records.iSmeltExp, row->iExp);
            break;
        }
        if (records.iSmeltExp < row->iExp) break;
        records.iSmeltExp -= row->iExp;
        ++records.iSmeltLvl;
    }
}

TSaleEquipmentBatchRsp Melt(Call& call, const TSaleEquipmentBatchReq& request) {
    Require(!request.reptEquipmentItemID.empty(), E_SVR_RET_ERR_INVALIDPARAM);
    std::map<int, int> gained;  // item id to count; 1 is gold
    int experience = 0;
    auto& pieces = Records(call).reptPiece;
    for (const TEquipmentItemID& id : request.reptEquipmentItemID) {
        const TEquipmentItem& piece = RequirePiece(call, id.sUniqueID);
        const TEquip& row = RowOf(call, piece);
        // Melting a worn piece would leave the hero holding a copy with nothing behind it in the
        // pool.
        Require(WornBy(call, piece.sUniqueID) == 0, E_SVR_RET_EQUIPMENT_SETUP);
        // Gold shares the map with the materials, so a material cell that also names item 1 adds
        // to the same sum.
        gained[1] += row.iSellCoin;
        for (const std::string& part : text::Split(row.sSellMaterials, '|', text::Empties::Drop)) {
            const std::vector<std::string> cells = text::Split(part, ';');
            const auto item = cells.size() == 2 ? parse::TryInt(cells[0]) : std::nullopt;
            const auto count = cells.size() == 2 ? parse::TryInt(cells[1]) : std::nullopt;
            if (item && count) gained[*item] += *count;
        }
        experience += row.iExp;
        // The notice reads the piece's fields, so it must come before the erase that ends the
        // reference.
        call.Notify(NotifyType_EquipmentDel,
                    {.iItemID = static_cast<int>(piece.nEquipID), .sUinqID = piece.sUniqueID});
        // A second mention of the same piece finds it gone and refuses the whole batch.
        pieces.erase(std::ranges::find(pieces, id.sUniqueID, &TEquipmentItem::sUniqueID));
    }
    std::vector<TItemInfo> items;
    for (const auto& [item, count] : gained) {
        // Sums of zero or less are left out, so a row without a sale price adds no empty gold
        // entry.
        if (count <= 0) continue;
        items.push_back(
            {.iItemId = item,
             .iItemCount = count,
             .iItemType = item == 1 ? E_SERVER_ITEM_TYPE_BASE_INFO : E_SERVER_ITEM_TYPE_BASE_ITEM});
    }
    // Gains are handed out after the loop, once every piece in the batch has passed its checks.
    Give(call, items);
    Smelt(call, experience);
    // The request's size equals the pieces melted, because a repeated id has already been refused.
    CountAchievementMelt(call, static_cast<int>(request.reptEquipmentItemID.size()));
    return {.reptItemInfo = items,
            .iSmeltLvl = Records(call).iSmeltLvl,
            .iSmeltExp = Records(call).iSmeltExp};
}

// Initialising this array is what performs the registrations; its values are not read here.
const bool registered[] = {
    OnNewPlayer(StartSmelter),
    Extend(msg::E_SVR_MSG_ENTER_GAME, AddEquipment),
    Serve(msg::E_SVR_MSG_ID_QUERY_EQUIPMENT, QueryPieces),
    Serve(msg::E_SVR_MSG_ID_QUERY_EQUIP_GRID_INFO, QuerySlotLevels),
    Serve(msg::E_SVR_MSG_ID_SET_EQUIPMENT, Wear),
    Serve(msg::E_SVR_MSG_ID_CANCEL_EQUIPMENT, TakeOff),
    Serve(msg::E_SVR_MSG_ID_UPGRADE_EQUIPMENT, Upgrade),
    Serve(msg::E_SVR_MSG_ID_BREAK_EQUIPMENT, Break),
    Serve(msg::E_SVR_MSG_ID_EVALUATION_EQUIPMENT, Evaluate),
    Serve(msg::E_SVR_MSG_ID_RESET_EQUIPMENT_STATE, MarkSeen),
    Serve(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH, Melt),
};

}  // namespace

void GiveEquipment(Call& call, int equipId, int count) {
    // The row is checked before any piece is made, even when the count is zero or less and the
    // loop adds nothing.
    RequireRow(call.Tables().reptEquip, equipId, E_SVR_RET_NO_EQUIPMENT_CONF);
    for (int i = 0; i < count; ++i) {
        // The id is copied out because the next NewPiece may move the pool. Each piece gets a
        // notice of its own, as each has its own id.
        const std::string uid = NewPiece(call, equipId).sUniqueID;
        call.Notify(NotifyType_EquipmentAdd, {.iItemID = equipId, .iItemCnt = 1, .sUinqID = uid});
    }
}

void WearFirstWeapon(Call& call, int heroId) {
    THeroInfo& hero = RequireHero(call, heroId);
    // A hero who already has a weapon keeps it, so a repeated call makes no second one.
    if (std::ranges::count(hero.reptEquipmentItem, kWeaponSlot, &TEquipmentItem::iPos) > 0) return;
    const TEquip* plainest = nullptr;
    for (const TEquip& row : call.Tables().reptEquip) {
        if (row.iPosition != kWeaponSlot || row.iLevelLimit > 1 ||
            !Fits(call, row.sProfession, heroId))
            continue;
        // The strict comparison keeps the earliest table row among those of equal lowest quality.
        if (!plainest || row.iQuality < plainest->iQuality) plainest = &row;
    }
    // With no weapon that fits, the hero stays without one and no error is raised.
    if (!plainest) return;
    TEquipmentItem& piece = NewPiece(call, plainest->iID);
    piece.bNew = false;
    // Every new player's first bow is the same, and draws nothing from the dice.
    Appraise(call, piece, *plainest, Pick::First);
    // The hero's copy is made last, so it carries both the appraisal and the position.
    piece.iPos = kWeaponSlot;
    hero.reptEquipmentItem.push_back(piece);
    UpdateSetBonus(call, hero);
}

}  // namespace server
