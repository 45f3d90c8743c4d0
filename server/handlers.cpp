/*
 * Maps each message number to its one handler and keeps the steps that set up a new player or turn
 * a day.
 */
#include "server/handlers.h"

#include <map>
#include <stdexcept>

namespace server {
namespace {

// These are filled before main() and only read afterwards.

std::map<int32_t, Handler>& Handlers() {
    // Built at first use, so registrations from other files' static initializers find it ready,
    // whichever runs first.
    static std::map<int32_t, Handler> handlers;
    return handlers;
}

std::vector<void (*)(Call&)>& NewPlayerSteps() {
    static std::vector<void (*)(Call&)> steps;
    return steps;
}

std::vector<void (*)(Call&)>& NewDaySteps() {
    static std::vector<void (*)(Call&)> steps;
    return steps;
}

}  // namespace

bool AddHandler(const MsgId& id, Handler handler) {
    // A taken number keeps its first handler; the throw during static initialization ends the
    // program at start.
    if (!Handlers().emplace(id.number, std::move(handler)).second) {
        throw std::logic_error(std::string("Two handlers serve ") + id.name);
    }
    return true;
}

const Handler* FindHandler(int32_t id) {
    const auto found = Handlers().find(id);
    return found == Handlers().end() ? nullptr : &found->second;
}

bool OnNewPlayer(void (*setUp)(Call&)) {
    NewPlayerSteps().push_back(setUp);
    return true;
}

void SetUpNewPlayer(Call& call) {
    for (const auto setUp : NewPlayerSteps()) setUp(call);
}

bool OnNewDay(void (*turn)(Call&)) {
    NewDaySteps().push_back(turn);
    return true;
}

void TurnDay(Call& call) {
    // Steps from different files come in no dependable order.
    for (const auto turn : NewDaySteps()) turn(call);
}

}  // namespace server
