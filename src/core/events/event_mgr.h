#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "core/events/event_args.h"

using EventHandle = Delegate<void(const EventArgs&)>;

/// One owner's handlers, by key.
class EventMgr {
public:
    /// A handler that the key has already is refused, with a warning.
    void AddEvent(std::string_view key, const EventHandle& handle);
    void RemoveEvent(std::string_view key, const EventHandle& handle);
    void RemoveEvent(std::string_view key);
    void RemoveAllEvent() { handlers.clear(); }

    /// Unlike an `Event`, this walks the live list: a handler added meanwhile is called, and one
    /// that removes itself makes the next miss this dispatch. What a handler throws is logged.
    void DispatchEvent(std::string_view key, const EventArgs& args = {});

private:
    std::map<std::string, std::vector<EventHandle>, std::less<>> handlers;
};

/// The keys of a battle entity's events.
namespace EntityEvent {
constexpr std::string_view PosBy = "1";
constexpr std::string_view BodyHit = "2";
constexpr std::string_view CollisionEnter = "3";
constexpr std::string_view BulletEnd = "4";
constexpr std::string_view LightSpecial = "5";
constexpr std::string_view Miss = "6";
constexpr std::string_view BeDizzy = "7";
constexpr std::string_view FullHP = "8";
constexpr std::string_view Crit = "9";
constexpr std::string_view Hitted = "10";
constexpr std::string_view PassRoom = "11";
constexpr std::string_view InBossRoom = "12";
constexpr std::string_view MeetFire = "13";
constexpr std::string_view Move = "14";
constexpr std::string_view ShieldCount = "15";
constexpr std::string_view LevelUp = "16";
constexpr std::string_view MaxHpChange = "17";
constexpr std::string_view HPChange = "18";
constexpr std::string_view MirrorDead = "19";
constexpr std::string_view MonsterDead = "20";
constexpr std::string_view WillDead = "21";
constexpr std::string_view Kill = "22";
constexpr std::string_view SkillEnd = "23";
}  // namespace EntityEvent
