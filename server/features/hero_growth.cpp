// The heroes' growth: training levels and their breaks, the reset that gives the materials back,
// and the skins, which are bought, worn and levelled with spare copies.

#include <algorithm>
#include <map>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "server/features/hero_growth.h"
#include "server/features/heroes.h"
#include "server/features/properties.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;
using Tables = QELGameDataConfig::TAllGameCfg;

constexpr int kTrainingLockRow = 12;  // of the system locks: the player level that opens training
constexpr int kStarMarginRow = 311;   // of the global rows: how far training may pass that level
constexpr int kRefundRow = 24;        // percent of the materials that a reset gives back
constexpr int kResetPrice = 100;      // diamonds, for a reset before the free one is due
constexpr int64_t kFreeResetCooldown = 3 * 24 * 3600;
constexpr int kFreeNow = -1;  // seconds left that tell the client a reset is free

THeroInfo& RequireOwned(Call& call, int heroId) {
    auto& heroes = call.State<THeroRecords>().reptHero;
    const auto found = std::ranges::find(heroes, heroId, &THeroInfo::iRoleID);
    Require(found != heroes.end(), E_SVR_RET_ROLE_LOCK);
    return *found;
}

template <class Row, class Key>
const Row* Find(const std::vector<Row>& rows, Key match) {
    const auto found = std::ranges::find_if(rows, match);
    return found == rows.end() ? nullptr : &*found;
}

const QELGameDataConfig::THero_Strengthen* StarRow(const Tables& tables, int level) {
    return Find(tables.reptHero_Strengthen, [&](const auto& row) { return row.iLvl == level; });
}

const QELGameDataConfig::THero_Break* BreakRow(const Tables& tables, int heroId, int level) {
    return Find(tables.reptHero_Break,
                [&](const auto& row) { return row.iHeroId == heroId && row.iBreakLvl == level; });
}

const QELGameDataConfig::TCharacter_Skin* SkinRow(const Tables& tables, int skinId) {
    return Find(tables.reptCharacter_Skin, [&](const auto& row) { return row.iID == skinId; });
}

const QELGameDataConfig::TSkin_Lvl* SkinLevelRow(const Tables& tables, int skinId, int level) {
    return Find(tables.reptSkin_Lvl,
                [&](const auto& row) { return row.iSkinId == skinId && row.iLvl == level; });
}

int GlobalInt(const Tables& tables, int id) {
    const auto* row = Find(tables.reptGlobal, [&](const auto& global) { return global.iID == id; });
    return row ? parse::TryInt(row->sParam1).value_or(0) : 0;
}

int DefaultSkin(const Tables& tables, int heroId) {
    const auto* row =
        Find(tables.reptHero_Info, [&](const auto& info) { return info.iID == heroId; });
    return row ? row->iDefaultSkin : 0;
}

/// "id;count", or nothing.
std::optional<std::pair<int, int>> Material(std::string_view cell) {
    const std::vector<std::string> parts = text::Split(cell, ';');
    if (parts.size() != 2) return std::nullopt;
    const auto id = parse::TryInt(parts[0]);
    const auto count = parse::TryInt(parts[1]);
    if (!id || !count) return std::nullopt;
    return std::pair{*id, *count};
}

/// What the step from `level` - 1 to `level` paid: a break's crests after a break level, else the
/// hero's training item.
std::optional<std::pair<int, int>> StepCost(const Tables& tables, int heroId, int level) {
    const auto* before = StarRow(tables, level - 1);
    if (before && before->iBreak == 1) {
        const auto* row = BreakRow(tables, heroId, level - 1);
        return row ? Material(row->sCost) : std::nullopt;
    }
    const auto* row = StarRow(tables, level);
    const auto* info = Find(tables.reptHero_Info, [&](const auto& i) { return i.iID == heroId; });
    const auto count = row ? parse::TryInt(row->sCost) : std::nullopt;
    if (!info || !count) return std::nullopt;
    return std::pair{info->iStrengthenItem, *count};
}

/// Everything that the hero's levels up to `star` give, each step's own in order.
std::vector<TProperty> StarProperties(const Tables& tables, int heroId, int star) {
    std::vector<TProperty> all;
    for (int level = 2; level <= star; ++level) {
        const auto* before = StarRow(tables, level - 1);
        std::string cell;
        if (before && before->iBreak == 1) {
            if (const auto* row = BreakRow(tables, heroId, level - 1)) cell = row->sAward;
        } else if (const auto* row = StarRow(tables, level)) {
            cell = row->sAward;
        }
        for (TProperty& property : ParseProperties(cell)) all.push_back(std::move(property));
    }
    return all;
}

/// Training opens at a player level, and stays within a margin of it.
void RequireTrainable(Call& call, const THeroInfo& hero) {
    const int level = call.State<TBasic>().nLevel;
    const auto* lock = Find(call.Tables().reptSystemLock,
                            [](const auto& row) { return row.iID == kTrainingLockRow; });
    Require(!lock || level >= lock->iLvl, E_SVR_RET_LEVEL_NOT_ENOUGH);
    Require(hero.iStarLvl < level + GlobalInt(call.Tables(), kStarMarginRow),
            E_SVR_RET_NEED_UPGRADE_HERO_LVL);
}

void RaiseStar(Call& call, THeroInfo& hero, int level) {
    hero.iStarLvl = level;
    hero.reptStarProperties = StarProperties(call.Tables(), hero.iRoleID, level);
}

/// Charges the step from `level` to the next star, whether an upgrade or a break, and takes it.
void BuyNextStar(Call& call, THeroInfo& hero, int level) {
    const auto cost = StepCost(call.Tables(), hero.iRoleID, level + 1);
    Require(cost.has_value(), E_SVR_RET_GET_CFG_FAIL);
    PayItem(call, cost->first, cost->second);
    RaiseStar(call, hero, level + 1);
}

/// A hero about to rise a star, by an upgrade or a break: its star, at least 1, and that star's
/// row.
struct StarStep {
    THeroInfo& hero;
    int level;
    const QELGameDataConfig::THero_Strengthen* current;
    bool top;  // no star above it
};

/// The hero must be owned and trainable; each kind of step then checks the star in its own order.
StarStep OpenStarStep(Call& call, int heroId) {
    THeroInfo& hero = RequireOwned(call, heroId);
    RequireTrainable(call, hero);
    const int level = std::max(hero.iStarLvl, 1);
    return {.hero = hero,
            .level = level,
            .current = StarRow(call.Tables(), level),
            .top = StarRow(call.Tables(), level + 1) == nullptr};
}

TUpgradeHeroStarRsp UpgradeStar(Call& call, const TUpgradeHeroStarReq& request) {
    const StarStep step = OpenStarStep(call, request.iHeroID);
    Require(!step.top, E_SVR_RET_UP_MAX_STAR_LVL);
    Require(!step.current || step.current->iBreak != 1, E_SVR_RET_STAR_LVL_NEED_BREAK);
    BuyNextStar(call, step.hero, step.level);
    return {.iHeroID = step.hero.iRoleID, .iStarLvl = step.hero.iStarLvl};
}

TBreakHeroStarRsp BreakStar(Call& call, const TBreakHeroStarReq& request) {
    const StarStep step = OpenStarStep(call, request.iHeroID);
    Require(step.current && step.current->iBreak == 1, E_SVR_RET_STAR_LVL_NO_NEED_BREAK);
    Require(!step.top, E_SVR_RET_UP_MAX_STAR_LVL);
    BuyNextStar(call, step.hero, step.level);
    step.hero.iBreakLvl = step.level;
    return {.iHeroID = step.hero.iRoleID, .iCurStarLvl = step.hero.iStarLvl};
}

THeroReset& ResetOf(Call& call, int heroId) {
    auto& resets = call.State<THeroGrowthRecords>().reptReset;
    const auto found = std::ranges::find(resets, heroId, &THeroReset::iHeroID);
    if (found != resets.end()) return *found;
    return resets.emplace_back(THeroReset{.iHeroID = heroId});
}

int FreeResetLeft(Call& call, int heroId) {
    const int64_t left = ResetOf(call, heroId).nFreeAt - call.Now();
    return left > 0 ? static_cast<int>(left) : kFreeNow;
}

TResetHeroStarRsp ResetStar(Call& call, const TResetHeroStarReq& request) {
    THeroInfo& hero = RequireOwned(call, request.iHeroID);
    Require(hero.iStarLvl > 1, E_SVR_RET_BASIC_INVALID_VALUE);
    const Tables& tables = call.Tables();
    THeroReset& reset = ResetOf(call, hero.iRoleID);
    const bool free = call.Now() >= reset.nFreeAt;
    if (free)
        reset.nFreeAt = call.Now() + kFreeResetCooldown;
    else
        Pay(call, Currency::Diamonds, kResetPrice);

    std::map<int, int64_t> paid;  // by item, in the order of the ids
    for (int level = 2; level <= hero.iStarLvl; ++level) {
        if (const auto cost = StepCost(tables, hero.iRoleID, level))
            paid[cost->first] += cost->second;
    }
    const int percent = std::clamp(GlobalInt(tables, kRefundRow), 0, 100);
    std::vector<TItemInfo> refund;
    for (const auto& [item, count] : paid) {
        const int back = static_cast<int>(count * percent / 100);
        if (back > 0)
            refund.push_back(
                {.iItemId = item, .iItemCount = back, .iItemType = E_SERVER_ITEM_TYPE_BASE_ITEM});
    }
    Give(call, refund);
    hero.iBreakLvl = 0;
    RaiseStar(call, hero, 1);
    return {.iHeroID = hero.iRoleID,
            .iStarLvl = hero.iStarLvl,
            .iBreakLvl = hero.iBreakLvl,
            .iNextResetPrice = kResetPrice,
            .iFreeLeftTime = FreeResetLeft(call, hero.iRoleID)};
}

// ---- Skins ----

std::vector<TSkinInfo>& Skins(Call& call) {
    return call.State<THeroRecords>().reptSkin;
}

TSkinInfo* FindSkin(Call& call, int skinId) {
    auto& skins = Skins(call);
    const auto found = std::ranges::find(skins, skinId, &TSkinInfo::iSkinID);
    return found == skins.end() ? nullptr : &*found;
}

/// Fills what the skin gives at its level, and to every hero for being owned.
void SetSkinProperties(const Tables& tables, TSkinInfo& skin) {
    const auto* level = SkinLevelRow(tables, skin.iSkinID, skin.iLvl);
    skin.reptWearProperties = ParseProperties(level ? level->sWearAttribute : std::string());
    const auto* row = SkinRow(tables, skin.iSkinID);
    skin.reptCollectProperties = ParseProperties(row ? row->sCollectAttribute : std::string());
}

/// Makes each owned hero own its default skin, wear one and start training at level 1, and gives
/// every hero the skins' properties and its reset's timing. With `tell`, pushes the skins it adds;
/// the entry does not, since the client asks for the skins once it is in.
void Settle(Call& call, bool tell = true) {
    const Tables& tables = call.Tables();
    THeroRecords& records = call.State<THeroRecords>();
    for (THeroInfo& hero : records.reptHero) {
        const int skin = DefaultSkin(tables, hero.iRoleID);
        if (skin != 0 && !FindSkin(call, skin)) {
            TSkinInfo owned{.iSkinID = skin, .iHeroID = hero.iRoleID, .iLvl = 1, .iCount = 1};
            SetSkinProperties(tables, owned);
            records.reptSkin.push_back(std::move(owned));
            if (tell) call.Notify(NotifyType_Skin, {.iItemID = skin, .iItemCnt = 1});
        }
        if (hero.iSkinId == 0) hero.iSkinId = skin;
        hero.iStarLvl = std::max(hero.iStarLvl, 1);
    }
    std::vector<TProperty> collected;
    for (const TSkinInfo& skin : records.reptSkin)
        collected.insert(collected.end(), skin.reptCollectProperties.begin(),
                         skin.reptCollectProperties.end());
    for (THeroInfo& hero : records.reptHero) {
        const TSkinInfo* worn = FindSkin(call, hero.iSkinId);
        hero.reptWearProperties = worn ? worn->reptWearProperties : std::vector<TProperty>{};
        hero.reptCollectProperties = collected;
        hero.iResetPrice = kResetPrice;
        hero.iFreeResetLeftTime = FreeResetLeft(call, hero.iRoleID);
    }
}

/// The settled record of each hero that a reply lists.
void Refresh(Call& call, std::vector<THeroInfo>& listed, bool tell) {
    Settle(call, tell);
    for (THeroInfo& hero : listed) hero = RequireOwned(call, hero.iRoleID);
}

void SettleEntry(Call& call, TEnterGameRsp& reply) {
    Refresh(call, reply.reptHeroInfo, false);
}

void SettleHeroes(Call& call, TGetRoleInfoRsp& reply) {
    Refresh(call, reply.reptHeroInfo, true);
}

void SettleSelected(Call& call, TSelectHeroRsp& reply) {
    Settle(call);
    if (reply.stHeroInfo) reply.stHeroInfo = RequireOwned(call, reply.stHeroInfo->iRoleID);
}

void SettleSkins(Call& call, TQueryAllSkinLIstRsp& reply) {
    Settle(call);
    reply.reptSkinList = Skins(call);
}

TWearSkinRsp WearSkin(Call& call, const TWearSkinReq& request) {
    THeroInfo& hero = RequireOwned(call, request.iRoleID);
    const TSkinInfo* skin = FindSkin(call, request.iSkinID);
    Require(skin && skin->iHeroID == hero.iRoleID, E_SVR_RET_SKIN_NOT_FOUND);
    hero.iSkinId = request.iSkinID;
    Settle(call);
    return {.iCurHeroID = call.State<THeroRecords>().iCurHeroID, .stHeroInfo = hero};
}

TUpgradeSkinRsp UpgradeSkin(Call& call, const TUpgradeSkinReq& request) {
    TSkinInfo* skin = FindSkin(call, request.iSkinID);
    Require(skin != nullptr, E_SVR_RET_SKIN_NOT_FOUND);
    const Tables& tables = call.Tables();
    const auto* current = SkinLevelRow(tables, skin->iSkinID, skin->iLvl);
    Require(SkinLevelRow(tables, skin->iSkinID, skin->iLvl + 1) != nullptr, E_SVR_RET_MAX_LEVEL);
    // The cost is "type;item;count", of which only the count of spare copies is taken.
    const std::vector<std::string> parts =
        text::Split(current ? current->sCost : std::string(), ';');
    const int cost = parts.size() == 3 ? parse::TryInt(parts[2]).value_or(0) : 0;
    Require(skin->iCount - 1 >= cost, E_SVR_RET_BAG_ITEM_NOT_ENOUGH);
    skin->iCount -= cost;
    ++skin->iLvl;
    SetSkinProperties(tables, *skin);
    const TSkinInfo levelled = *skin;
    Settle(call);
    return {.stSkinInfo = levelled};
}

/// Adds copies of a skin, or the skin at its first level, and tells of it.
void GiveSkin(Call& call, int skinId, int count) {
    const auto* row = SkinRow(call.Tables(), skinId);
    Require(row != nullptr, E_SVR_RET_SKIN_CONF_NOT_FOUND);
    if (TSkinInfo* owned = FindSkin(call, skinId)) {
        owned->iCount += count;
    } else {
        TSkinInfo skin{.iSkinID = skinId, .iHeroID = row->iHeroId, .iLvl = 1, .iCount = count};
        SetSkinProperties(call.Tables(), skin);
        Skins(call).push_back(std::move(skin));
    }
    call.Notify(NotifyType_Skin, {.iItemID = skinId, .iItemCnt = count});
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_UPGRADE_HERO_STAR, UpgradeStar),
    Serve(msg::E_SVR_MSG_ID_BREAK_HERO_STAR, BreakStar),
    Serve(msg::E_SVR_MSG_ID_RESET_HERO_STAR, ResetStar),
    Serve(msg::E_SVR_MSG_ID_WEAR_SKIN, WearSkin),
    Serve(msg::E_SVR_MSG_ID_UPGRADE_SKIN, UpgradeSkin),
    Extend(msg::E_SVR_MSG_ENTER_GAME, SettleEntry),
    Extend(msg::E_SVR_MSG_ID_GET_HERO_INFO, SettleHeroes),
    Extend(msg::E_SVR_MSG_ID_SELECT_HERO, SettleSelected),
    Extend(msg::E_SVR_MSG_ID_QUERY_ALL_SKIN, SettleSkins),
    GiveKind(E_SERVER_ITEM_TYPE_SKIN, GiveSkin),
};

}  // namespace
}  // namespace server
