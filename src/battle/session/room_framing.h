#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class Camera;

/// Keeps the room on screen while the rig above follows the hero: a room that fits below the
/// HUD stands still in its middle, and a longer one is shown from further away until, in play, it
/// fits, so that nothing of the fight, such as monsters summoned at its far end, stands under the
/// HUD. While the view is narrower, as a battle opens, the room scrolls no further than its walls.
/// It slides the battle camera along the room's length, and widens its view, from wherever its
/// owners last placed and sized it. A room wider than the view's design is shown from further
/// away too, until its side walls are in view.
class RoomFraming final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrame() override;

    /// How far along z the camera must look from where it stands: `look` is the ground it looks at
    /// now, `rig` what the rig follows, `near` and `far` the room's ends with their walls,
    /// `halfDepth` half the ground that the screen shows, of which `hudShare` lies under the HUD.
    static float Shift(float look, float rig, float near, float far, float halfDepth,
                       float hudShare);
    /// Half the ground that the screen must show for the room from `near` to `far` to fit below
    /// the HUD: `halfDepth` where it fits already.
    static float FittingHalfDepth(float near, float far, float halfDepth, float hudShare);
    /// Half the width that the screen must show for the room from `left` to `right` of its
    /// middle line to fit: `halfWidth` where it fits already.
    static float FittingHalfWidth(float left, float right, float halfWidth);

    float hudTop = 190;        // design units at the top of the screen under the HUD
    float farMargin = 1.5;     // rows beyond the far row kept below the HUD: its wall and the gate
    float nearMargin = 1;      // rows before the near row: its wall
    float sideMargin = 0.95f;  // units beside the outer columns: the inner side of the walls
    // Design units at the foot of the screen where the movement stick rests: where the hero comes
    // in stands above them, on a short screen too, where the rows below the near row are fewer.
    float footBottom = 0;

private:
    Ref<Camera> camera;
    Vec3 base;              // where the camera's owners last put it
    Vec3 applied;           // where it was put here
    float baseSize = 0;     // the view's size as its owners last set it
    float appliedSize = 0;  // as it was set here
};
