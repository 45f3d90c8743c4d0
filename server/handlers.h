#pragma once

/// How a feature joins the server: one file in server/features/, and a .proto beside it for what
/// the feature stores. A worked example, a hero that the player unlocks with gold:
///
///     // server/features/heroes.proto
///     syntax = "proto2";
///     package server;
///     message THeroesRecord {
///       repeated int32 reptUnlocked = 1;
///     }
///
///     // server/features/heroes.cpp
///     #include "net/protocol/hero.h"
///     #include "server/features/heroes.h"  // made from the .proto at build time
///     #include "server/handlers.h"
///
///     namespace server {
///     namespace {
///
///     using namespace GameClient;
///     using namespace RouterClient;
///
///     TUnlockHeroRsp UnlockHero(Call& call, const TUnlockHeroReq& request) {
///         // A missing row refuses the request with the code of a missing configuration.
///         const auto& hero = RequireRow(call.Tables().reptHero, request.iRoleID);
///         THeroesRecord& heroes = call.State<THeroesRecord>();
///         Require(std::ranges::count(heroes.reptUnlocked, hero.iID) == 0, E_SVR_RET_ROLE_EXIST);
///
///         TBasic& basic = call.State<TBasic>();
///         basic.nCoins -= hero.iPrice;
///         // Refused after the cost was taken: nothing of this call is stored or pushed.
///         Require(basic.nCoins >= 0, E_SVR_RET_GOLD_NOT_ENOUGH);
///         heroes.reptUnlocked.push_back(hero.iID);
///
///         // Changes travel in one push ahead of the reply, as the real server sends them.
///         call.NotifyProfile(NotifySubType_Coin, basic.nCoins);
///         call.Notify(NotifyType_Hero, {.iItemID = hero.iID});
///         return {.iRoleID = hero.iID};
///     }
///
///     /// Each feature fills its own share of the enter-game reply.
///     void AddHeroes(Call& call, TEnterGameRsp& reply) {
///         for (const int id : call.State<THeroesRecord>().reptUnlocked)
///             reply.reptHeroInfo.push_back({.iRoleID = id});
///     }
///
///     void GiveFirstHero(Call& call) { call.State<THeroesRecord>().reptUnlocked = {1}; }
///
///     const bool registered[] = {
///         Serve(msg::E_SVR_MSG_ID_UNLOCK_HERO, UnlockHero),
///         Extend(msg::E_SVR_MSG_ENTER_GAME, AddHeroes),
///         OnNewPlayer(GiveFirstHero),
///     };
///
///     }  // namespace
///     }  // namespace server
///
/// The row and member names above only show the shape; use those of the real tables. A handler
/// returns its reply whole; one that it returns with a code in `iRet` keeps its changes, while
/// `Require` undoes them. `Access::Anyone` opens a handler to connections that have not entered
/// the game; by default they get `E_SVR_RET_NO_SESSION`. Test it with `ServerTest` (no client) and
/// with `NetworkTest` (the client's network layer over loopback).
///
/// Handlers run on the server's thread, one at a time, so they never use `Ptr`, `Ref` or `PerBoot`.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/call.h"

namespace server {

enum class Access { Players, Anyone };

/// Thrown for a request whose body is not of its contract. It closes the connection.
struct MalformedRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Handler {
    Access access;
    std::function<std::string(Call&, std::string_view request)> run;
};

bool AddHandler(const MsgId& id, Handler handler);
const Handler* FindHandler(int32_t id);

template <class Reply>
std::vector<void (*)(Call&, Reply&)>& Extensions() {
    static std::vector<void (*)(Call&, Reply&)> extensions;
    return extensions;
}

template <class Request>
Request DecodeRequest(std::string_view body) {
    try {
        return wire::Decode<Request>(body);
    } catch (const wire::Error& error) {
        throw MalformedRequest(error.what());
    }
}

/// Answers `id` with `handler`. A code that it returns in `iRet`, unlike a refusal, keeps its
/// changes.
template <class Request, class Reply>
bool Serve(const TypedMsgId<Request, Reply>& id, Reply (*handler)(Call&, const Request&),
           Access access = Access::Players) {
    auto run = [handler](Call& call, std::string_view body) {
        Reply reply = handler(call, DecodeRequest<Request>(body));
        for (const auto extend : Extensions<Reply>()) extend(call, reply);
        return wire::Encode(reply);
    };
    return AddHandler(id, {access, run});
}

/// Lets a feature fill its share of a reply that another serves. Extensions run after the handler,
/// in no order that they may rely on.
template <class Request, class Reply>
bool Extend(const TypedMsgId<Request, Reply>&, void (*extension)(Call&, Reply&)) {
    Extensions<Reply>().push_back(extension);
    return true;
}

/// Has `setUp` give a player a feature's starting state, at the first entry and before any
/// extension of that reply.
bool OnNewPlayer(void (*setUp)(Call&));
void SetUpNewPlayer(Call& call);

/// Has `turn` renew a feature's daily state for a player who is on as the day turns, after the
/// push that tells the client of the new day.
bool OnNewDay(void (*turn)(Call&));
void TurnDay(Call& call);

}  // namespace server
