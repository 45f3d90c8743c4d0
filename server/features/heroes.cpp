// The heroes: which are owned, which one is played, and the skins.

#include "server/features/heroes.h"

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

constexpr int kFirstHero = 1001;

/// The heroes that the player owns, which are all that the server knows of.
std::vector<THeroInfo> Owned(Call& call) {
    return call.State<THeroRecords>().reptHero;
}

void GiveFirstHero(Call& call) {
    THeroRecords& records = call.State<THeroRecords>();
    records.iCurHeroID = kFirstHero;
    records.reptHero.push_back({.iRoleID = kFirstHero, .bLock = true});
}

void AddHeroes(Call& call, TEnterGameRsp& reply) {
    reply.iCurHeroID = call.State<THeroRecords>().iCurHeroID;
    reply.reptHeroInfo = Owned(call);
}

TGetRoleInfoRsp GetHero(Call& call, const TGetHeroInfoReq& request) {
    const auto& rows = call.Tables().reptCharacter_Char;
    Require(
        std::ranges::any_of(
            rows, [&](const auto& row) { return row.iID == request.iRoleID && row.iTypeID == 1; }),
        E_SVR_RET_ROLE_CONF_NOT_FOUND);
    std::vector<THeroInfo> heroes = Owned(call);
    std::erase_if(heroes, [&](const THeroInfo& hero) { return hero.iRoleID != request.iRoleID; });
    return {.iCurHeroID = call.State<THeroRecords>().iCurHeroID, .reptHeroInfo = heroes};
}

TSelectHeroRsp SelectHero(Call& call, const TSelectHeroReq& request) {
    THeroRecords& records = call.State<THeroRecords>();
    const auto owned = std::ranges::find(records.reptHero, request.iRoleID, &THeroInfo::iRoleID);
    Require(owned != records.reptHero.end(), E_SVR_RET_ROLE_LOCK);
    if (request.iSkinID != 0) {
        Require(std::ranges::any_of(records.reptSkin,
                                    [&](const TSkinInfo& skin) {
                                        return skin.iSkinID == request.iSkinID &&
                                               skin.iHeroID == request.iRoleID;
                                    }),
                E_SVR_RET_SKIN_NOT_FOUND);
    }
    owned->iSkinId = request.iSkinID;
    records.iCurHeroID = request.iRoleID;
    return {.iCurHeroID = records.iCurHeroID, .stHeroInfo = *owned};
}

/// Whether the player has met a hero's rule, "way|condition|parameter", whose way is to be
/// given it: condition 1 is a player level, 2 a chapter * 1000 + room reached.
bool MeetsRule(Call& call, const std::string& rule) {
    const std::vector<std::string> parts = text::Split(rule, '|');
    if (parts.size() != 3 || parse::TryInt(parts[0]) != 1) return false;
    const auto value = parse::TryInt(parts[2]);
    if (!value) return false;
    const TBasic& basic = call.State<TBasic>();
    switch (parse::TryInt(parts[1]).value_or(-1)) {
        case 1: return basic.nLevel >= *value;
        case 2: {
            const int chapter = *value % 10000 / 1000;
            const int room = *value % 100;
            const int reached = basic.nMaxChapter % 100;
            return reached > chapter || (reached == chapter && basic.nMaxLayer >= room);
        }
        default: return false;
    }
}

TUnlockHeroRsp UnlockHero(Call& call, const TUnlockHeroReq& request) {
    const auto& rows = call.Tables().reptCharacter_Char;
    const auto row = std::ranges::find_if(
        rows, [&](const auto& hero) { return hero.iID == request.iRoleID && hero.iTypeID == 1; });
    Require(row != rows.end(), E_SVR_RET_ROLE_CONF_NOT_FOUND);
    THeroRecords& records = call.State<THeroRecords>();
    Require(std::ranges::find(records.reptHero, request.iRoleID, &THeroInfo::iRoleID) ==
                records.reptHero.end(),
            E_SVR_RET_ROLE_EXIST);
    Require(MeetsRule(call, row->sCondi), E_SVR_RET_ROLE_LOCK);
    records.reptHero.push_back({.iRoleID = request.iRoleID, .bLock = true});
    call.Notify(NotifyType_Hero, {.iItemID = request.iRoleID, .iItemCnt = 1});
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
