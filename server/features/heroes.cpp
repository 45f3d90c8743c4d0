// The heroes: which are owned, which one is played, and the skins.

#include "server/features/heroes.h"
#include "server/features/achievements.h"
#include "server/features/hero_roster.h"
#include "server/features/rewards.h"

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

// Keeps the player's heroes in THeroRecords: a new player gets the first one, the entry reply
// lists them all, and requests then look one up, choose the one to play or unlock another.
// UnlockHero and the hero shop both end in AddHero, which checks the table row and refuses a hero
// already owned. Before that, each reads the hero's rule through HeroRuleWay and
// MeetsHeroCondition, which compare it with the level and chapter progress in TBasic.
constexpr int kFirstHero = 1001;

/// The heroes that the player owns, which are all that the server knows of.
std::vector<THeroInfo> Owned(Call& call) {
    // Returned by value, so GetHero can erase from the list without touching the records.
    return call.State<THeroRecords>().reptHero;
}

void GiveFirstHero(Call& call) {
    THeroRecords& records = call.State<THeroRecords>();
    records.iCurHeroID = kFirstHero;
    // Pushed directly rather than through AddHero, so no row is looked up and no notice is sent.
    records.reptHero.push_back({.iRoleID = kFirstHero, .bLock = true});
    // Comes after the push, so that the new hero is already in the records.
    KeepTitleProperties(call);
    WearFirstWeapon(call, kFirstHero);
}

void AddHeroes(Call& call, TEnterGameRsp& reply) {
    // Records kept before heroes carried their title's bonuses get them here.
    KeepTitleProperties(call);
    reply.iCurHeroID = call.State<THeroRecords>().iCurHeroID;
    reply.reptHeroInfo = Owned(call);
}

// A hero that the table knows but the player doesn't own gives an empty list, not a refusal. The
// current hero in the reply is the one being played, whichever was asked for.
TGetRoleInfoRsp GetHero(Call& call, const TGetHeroInfoReq& request) {
    RequireHeroRow(call, request.iRoleID);
    std::vector<THeroInfo> heroes = Owned(call);
    std::erase_if(heroes, [&](const THeroInfo& hero) { return hero.iRoleID != request.iRoleID; });
    return {.iCurHeroID = call.State<THeroRecords>().iCurHeroID, .reptHeroInfo = heroes};
}

TSelectHeroRsp SelectHero(Call& call, const TSelectHeroReq& request) {
    THeroRecords& records = call.State<THeroRecords>();
    const auto owned = std::ranges::find(records.reptHero, request.iRoleID, &THeroInfo::iRoleID);
    Require(owned != records.reptHero.end(), E_SVR_RET_ROLE_LOCK);
    // Skin 0 means no choice and skips the ownership check; the skins' settling in hero_growth.cpp
    // then puts the hero's default skin in its place.
    if (request.iSkinID != 0) {
        Require(std::ranges::any_of(records.reptSkin,
                                    [&](const TSkinInfo& skin) {
                                        return skin.iSkinID == request.iSkinID &&
                                               skin.iHeroID == request.iRoleID;
                                    }),
                E_SVR_RET_SKIN_NOT_FOUND);
    }
    // Both checks come before the first write, so a refused request leaves the hero and the
    // selection as they were.
    owned->iSkinId = request.iSkinID;
    records.iCurHeroID = request.iRoleID;
    return {.iCurHeroID = records.iCurHeroID, .stHeroInfo = *owned};
}

}  // namespace

const QELGameDataConfig::TCharacter_Char& RequireHeroRow(Call& call, int heroId) {
    const auto& rows = call.Tables().reptCharacter_Char;
    // Rows of another iTypeID don't count, so an id found only among them is refused like an
    // unknown one.
    const auto row = std::ranges::find_if(
        rows, [&](const auto& hero) { return hero.iID == heroId && hero.iTypeID == 1; });
    Require(row != rows.end(), E_SVR_RET_ROLE_CONF_NOT_FOUND);
    return *row;
}

void AddHero(Call& call, int heroId) {
    RequireHeroRow(call, heroId);
    auto& owned = call.State<THeroRecords>().reptHero;
    // A hero is owned at most once. The shop calls this once for each copy bought, so a count of 2
    // is refused at the second.
    Require(std::ranges::find(owned, heroId, &THeroInfo::iRoleID) == owned.end(),
            E_SVR_RET_ROLE_EXIST);
    // The push may move the vector's elements, so a THeroInfo reference taken before this call
    // must not be used after it.
    owned.push_back({.iRoleID = heroId, .bLock = true});
    KeepTitleProperties(call);
    call.Notify(NotifyType_Hero, {.iItemID = heroId, .iItemCnt = 1});
}

// The 0 for an unreadable rule is read in two ways: UnlockHero refuses it, since it wants way 1,
// while the shop takes it as no condition.
int HeroRuleWay(const std::string& rule) {
    const std::vector<std::string> parts = text::Split(rule, '|');
    return parts.size() == 3 ? parse::TryInt(parts[0]).value_or(0) : 0;
}

bool MeetsHeroCondition(Call& call, const std::string& rule) {
    const std::vector<std::string> parts = text::Split(rule, '|');
    if (parts.size() != 3) return false;
    const auto value = parse::TryInt(parts[2]);
    if (!value) return false;
    const TBasic& basic = call.State<TBasic>();
    switch (parse::TryInt(parts[1]).value_or(-1)) {
        case 1: return basic.nLevel >= *value;
        case 2: {
            // For example 3005 asks for chapter 3, room 5. A player at nMaxChapter 103 has reached
            // chapter 3 and needs nMaxLayer of at least 5; at 104 any layer will do.
            const int chapter = *value % 10000 / 1000;
            const int room = *value % 100;
            const int reached = basic.nMaxChapter % 100;
            return reached > chapter || (reached == chapter && basic.nMaxLayer >= room);
        }
        default: return false;
    }
}

namespace {

TUnlockHeroRsp UnlockHero(Call& call, const TUnlockHeroReq& request) {
    const auto& row = RequireHeroRow(call, request.iRoleID);
    const auto& owned = call.State<THeroRecords>().reptHero;
    // AddHero checks this again, but checking here first answers an owned hero with ROLE_EXIST
    // even when its rule would give ROLE_LOCK.
    Require(std::ranges::find(owned, request.iRoleID, &THeroInfo::iRoleID) == owned.end(),
            E_SVR_RET_ROLE_EXIST);
    Require(HeroRuleWay(row.sCondi) == 1 && MeetsHeroCondition(call, row.sCondi),
            E_SVR_RET_ROLE_LOCK);
    AddHero(call, request.iRoleID);
    return {.iRoleID = request.iRoleID};
}

TQueryAllSkinLIstRsp GetSkins(Call& call, const TQueryAllSkinListReq&) {
    return {.reptSkinList = call.State<THeroRecords>().reptSkin};
}

const bool registered[] = {
    OnNewPlayer(GiveFirstHero),
    Extend(msg::E_SVR_MSG_ENTER_GAME, AddHeroes),
    Serve(msg::E_SVR_MSG_ID_GET_HERO_INFO, GetHero),
    Serve(msg::E_SVR_MSG_ID_SELECT_HERO, SelectHero),
    Serve(msg::E_SVR_MSG_ID_UNLOCK_HERO, UnlockHero),
    Serve(msg::E_SVR_MSG_ID_QUERY_ALL_SKIN, GetSkins),
};

}  // namespace
}  // namespace server
