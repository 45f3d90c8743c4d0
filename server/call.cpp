/*
 * Holds one request's working state and turns it into database rows and pushes. Handlers change
 * cached records, the call's own account and player numbers, and groups of notices. StoreChanges
 * writes the records that differ from what was loaded, and Publish then carries the rest to the
 * session. AfterReply encodes a separate set of notices.
 */
#include "server/call.h"

#include "server/game.h"

namespace server {

using namespace RouterClient;

void Require(bool condition, E_SVR_RET code) {
    if (!condition) throw Refusal(code);
}

// The parameter is moved from, so account and uin must read through `this->session`.
Call::Call(Game& game, std::shared_ptr<Session> session)
    : game(game),
      session(std::move(session)),
      now(game.options.clock->UnixSeconds() + game.clockShift),
      account(this->session->account),
      uin(this->session->player) {}

// The distribution includes both its bounds, hence `max - 1`: Random(0, 100) gives 0 to 99, and
// Random(5, 5) gives 5 without a draw.
int Call::Random(int min, int max) {
    return min < max ? std::uniform_int_distribution(min, max - 1)(game.random) : min;
}

const QELGameDataConfig::TAllGameCfg& Call::Tables() const {
    return *game.tables;
}

const Options& Call::ServerOptions() const {
    return game.options;
}

RoomMaps& Call::Maps() const {
    return game.maps;
}

const UpdateOffer& Call::Updates() const {
    return game.CurrentOffer();
}

bool Call::GmCommands() const {
    return game.options.gmCommands;
}

void Call::ShiftClock(int64_t shift) {
    game.clockShift = shift;
}

int64_t Call::ClockShift() const {
    return game.clockShift;
}

namespace {

TDataNotifyGroup& GroupFor(TDataNotify& notify, EN_NotifyType type) {
    // Only neighbours share a group, since the client applies the groups in order.
    std::vector<TDataNotifyGroup>& groups = notify.reptDataGroup;
    // Profile, Task, Profile thus makes three groups, not two.
    if (groups.empty() || groups.back().eNotifyType != type)
        groups.push_back({.eNotifyType = type});
    return groups.back();
}

}  // namespace

void Call::Notify(EN_NotifyType type, TDataNotifyItem item) {
    GroupFor(changes, type).reptDataItem.push_back(std::move(item));
}

void Call::NotifyAfterReply(EN_NotifyType type, TDataNotifyItem item) {
    GroupFor(afterReply, type).reptDataItem.push_back(std::move(item));
}

void Call::NotifyProfile(EN_NotifySubType value, int total) {
    Notify(NotifyType_Profile, {.iItemID = value, .iTotalCnt = total});
}

void Call::NotifyTasks(TTaskNotify tasks) {
    GroupFor(changes, NotifyType_Task).reptTaskNotify.push_back(std::move(tasks));
}

Accounts& Call::GetAccounts() {
    return game.accounts;
}

uint16_t Call::AdvertisedPort() const {
    return game.options.advertisedPort;
}

void Call::Enter(uint32_t playerUin) {
    // Stores first, because StoreChanges writes under the current `uin`. Clearing the records then
    // makes State load the new player's, and ends every reference that State gave out before.
    StoreChanges();
    records.clear();
    uin = playerUin;
}

void Call::Leave() {
    Enter(0);
}

std::string Call::Load(std::string_view type) const {
    Require(uin != 0, E_SVR_RET_NO_SESSION);
    const auto rows = game.database.Run("SELECT message FROM state WHERE uin = ? AND type = ?",
                                        {uin, std::string(type)});
    return rows.empty() ? "" : rows.front().Bytes(0);
}

void Call::StoreChanges() {
    for (const auto& [type, record] : records) {
        // State adds the map slot before it calls Load, so a Load that throws leaves a null record
        // behind.
        if (!record) continue;
        const std::string bytes = record->Encode();
        if (bytes == record->stored) continue;
        game.database.Run("REPLACE INTO state (uin, type, message) VALUES (?, ?, ?)",
                          {uin, std::string(type), bytes});
    }
}

void Call::Publish() {
    // LogIn and Enter change only the call's copies, so the session keeps its former account and
    // player unless the call gets here.
    session->account = account;
    if (session->player != uin) game.Seat(session, uin);
    if (!changes.reptDataGroup.empty()) {
        session->Push(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE.number, wire::Encode(changes));
    }
    for (const PendingPush& push : pushes) session->Push(push.id, push.body);
}

std::string Call::AfterReply() const {
    return afterReply.reptDataGroup.empty() ? std::string() : wire::Encode(afterReply);
}

}  // namespace server
