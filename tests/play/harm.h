#pragma once

#include <memory>
#include <string>

#include "base/ptr.h"

class CEntityBase;

/// Keeps what last took health from the hero of the running battle: the monster, the shot of
/// it that landed, and the room, so that a death can be told by its cause.
class HarmWatch {
public:
    HarmWatch();

    /// Follows the battle's hero, a new one at each battle; once a frame.
    void Watch();
    /// The last harm, as "room 9 (Level_E_4_0901) by monster 103402, shot 10340201"; empty
    /// when nothing has hurt the hero yet.
    std::string LastHarm() const;

    /// The hero's hit events in the order the game sends them, shared with the handlers that
    /// the hero holds.
    struct Record;

private:
    std::shared_ptr<Record> record;
    Ref<CEntityBase> hero;
};
