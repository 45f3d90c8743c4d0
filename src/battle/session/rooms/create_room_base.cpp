#include "battle/session/rooms/create_room_base.h"

#include "base/log.h"

// The room sequence is still to come; until then a chapter has no rooms to walk.

int CreateRoomBase::OnStartGame() {
    NOT_BUILT("battle/session/rooms");
    return 0;
}

void CreateRoomBase::OnAfterEnterMap() {
    NOT_BUILT("battle/session/rooms");
}

void CreateRoomBase::OnEnd() {
    NOT_BUILT("battle/session/rooms");
}

bool CreateRoomBase::IsRoomEmpty() {
    NOT_BUILT("battle/session/rooms");
    return true;
}
