#pragma once

/// The movement steps that the bullets of single ids share.

class CBulletObjBase;
class CEntityBase;
template <class T>
class Ref;

namespace bullet_steps {

/// A map tile is this deep along z for each unit along x.
constexpr float kTileDepth = 1.23f;

/// The straight step of one frame, with the z part scaled by `k`; ends at the travel limit.
void StraightStep(CBulletObjBase& bullet, float k);
/// The smallest turn between two headings, in degrees.
float TurnBetween(float from, float to);
/// From `current` toward `desired` by at most `step` degrees, the shorter way round.
float TurnToward(float current, float desired, float step);
/// Turns the heading from the bullet's yaw toward `target` by at most `step` degrees.
void TurnTo(CBulletObjBase& bullet, const Ref<CEntityBase>& target, float step);
/// Turns the heading from the bullet's yaw toward `target` by the share `rate` a second of what
/// is left.
void TurnProportional(CBulletObjBase& bullet, const Ref<CEntityBase>& target, float rate);

}  // namespace bullet_steps
