// The heroes: which are owned, which one is played, and the skins.

#include "server/features/heroes.h"

#include "config/schema/all_game_cfg.h"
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

TQueryAllSkinLIstRsp GetSkins(Call& call, const TQueryAllSkinListReq&) {
    return {.reptSkinList = call.State<THeroRecords>().reptSkin};
}

const bool registered[] = {
    OnNewPlayer(GiveFirstHero),
    Extend(msg::E_SVR_MSG_ENTER_GAME, AddHeroes),
    Serve(msg::E_SVR_MSG_ID_GET_HERO_INFO, GetHero),
    Serve(msg::E_SVR_MSG_ID_SELECT_HERO, SelectHero),
    Serve(msg::E_SVR_MSG_ID_QUERY_ALL_SKIN, GetSkins),
};

}  // namespace
}  // namespace server
