#pragma once

#include <cstdint>
#include <vector>

#include "base/seam.h"
#include "net/protocol/session.h"

/// What the login hands to the lobby's modules above it, and asks of them: the enter-game reply,
/// the queries of each login, the change of day, and forgetting the account at logout. The lobby
/// answers at start-up (features/links/login_answers.cpp). Each is called where the login's own
/// steps need it, so the order of the requests and of the modules' updates is the login's.
namespace login_links {

// The enter-game reply.

/// The server's weekday, Sunday 0, for the time-limited activities.
inline constinit Seam<void(int weekday)> SetServerDay{"login_links::SetServerDay"};
/// Server clock minus the device's.
inline constinit Seam<void(int64_t seconds)> SetServerDelay{"login_links::SetServerDelay"};
/// The player's profile, heroes, reliques and equipment, and when the offline award is due.
inline constinit Seam<void(const GameClient::TEnterGameRsp& reply)> EnterLobby{
    "login_links::EnterLobby"};
/// After a new entry that replaced a lost one: the purchases still to verify are sent again.
inline constinit Seam<void()> ResendPurchaseVerify{"login_links::ResendPurchaseVerify"};
/// The steps of the function guides that the server has as done.
inline constinit Seam<void(const std::vector<int>& steps)> EnterGuideSteps{
    "login_links::EnterGuideSteps"};
inline constinit Seam<void()> ResetFaultGuide{"login_links::ResetFaultGuide"};
/// Whether the first clear of a chapter still owes its award.
inline constinit Seam<void(bool firstClearAward)> SetFirstClearAward{
    "login_links::SetFirstClearAward"};

// Each login.

/// The player's profile and equipment slots, asked before the channel's adverts.
inline constinit Seam<void()> QueryPlayer{"login_links::QueryPlayer"};
/// The rest of the lobby's state, asked after them.
inline constinit Seam<void()> QueryLobby{"login_links::QueryLobby"};
/// The profile that the windows read takes the basic record of the reply.
inline constinit Seam<void(const GameClient::TQueryUserBaseInfoRsp& reply)> RenewPlayerBasic{
    "login_links::RenewPlayerBasic"};

// The change of day.

/// The time-limited activities' day and times.
inline constinit Seam<void(int weekday)> ChangeServerDay{"login_links::ChangeServerDay"};
/// Today's sign-in is not yet taken.
inline constinit Seam<void()> ResetSignInToday{"login_links::ResetSignInToday"};
/// The vitality bought today starts again with the day: its offers are asked anew.
inline constinit Seam<void()> QueryVitalityOffers{"login_links::QueryVitalityOffers"};

// The tutorial and the logout.

/// The first battle still owes the player its tutorial.
inline constinit Seam<bool()> NeedGuide{"login_links::NeedGuide"};
/// The tutorial begins.
inline constinit Seam<void()> StartGuide{"login_links::StartGuide"};
/// After a login: offers to resume an unfinished battle, and says whether there is one. The
/// application answers (app/app_events.cpp).
inline constinit Seam<bool()> OfferBattleResume{"login_links::OfferBattleResume"};
/// The guide and every module forget the account, so that the next one starts from nothing.
inline constinit Seam<void()> ForgetAccount{"login_links::ForgetAccount"};

}  // namespace login_links
