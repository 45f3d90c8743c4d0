#pragma once

#include "base/ptr.h"

struct JoyData;

/// Walks its entity by move samples: a start, a sample each tick, an end. Samples not named
/// "MoveJoy" are ignored.
class CWalkCtrl : public Object {
public:
    /// Ignored while walking. Plays the sample's action, and sends the move event.
    void AIMoveStart(const JoyData& data);
    /// Ignored unless walking. Turns to the sample's heading and sets the velocity from it.
    void AIMoving(const JoyData& data);
    /// Ignored unless walking. Back to "Idle", at rest.
    void AIMoveEnd(const JoyData& data);
    /// The same with the last sample it was given.
    void OnMoveEnd();
    /// Ends a walk without the event.
    void MoveEnd();

    bool bMoveing = false;
};
