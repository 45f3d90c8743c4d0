#pragma once

#include <optional>

#include "battle/entity/entity_ai_base.h"
#include "core/timing/action_condition.h"

class CRoomInfo;

/// A part body: a helper spawned for another entity. It cannot be hit, and lasts for a set time or
/// until the next room.
class CEntityBodyBase : public CEntityAIBase {
public:
    void SetAliveTime(float time) { mCondition.emplace(time); }

    Delegate<void(int)> OnRemoveEvent;  // called once, with its id
    bool bGotoRoomRemove = false;       // it went with its room, and so shows no effect

protected:
    /// When the battle moves on to the next room; by default the body goes with the room.
    virtual void OnGotoNextRooms(const CRoomInfo& room);

private:
    void OnInitialize() override;
    void StartInit() override;
    void UpdateProcess(float delta) override;
    void UpdateFixed() override;
    void OnDisposeLogic() override;

    void OnGotoNextRoom(const CRoomInfo& room);

    std::optional<ActionConditionTime> mCondition;
};
