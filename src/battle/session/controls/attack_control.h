#pragma once

#include "base/ptr.h"

class CEntityBase;
struct JoyData;

/// Aims its entity: the heading it turns toward, at its rotation speed or at once.
class AttackControl : public Object {
public:
    /// A heading in degrees, taken modulo 360.
    void RotateHero(float angle);
    void RotateHero(const Ref<CEntityBase>& other);
    /// Turns the body at once.
    void SetRotate(float angle);
    /// Whether the body has come round to the heading.
    bool RotateOver() const;
    /// While standing, aims at a living target.
    void RotateUpdate(const Ref<CEntityBase>& target);
    /// Whether its entity is winding up or following through an attack.
    bool GetAttacking() const;
    /// The attack stick: pressing "AttackJoy" starts the wind-up, aimed at the sample's angle.
    void OnMoveStart(const JoyData& data);
    void OnMoving(const JoyData& data);
    void OnMoveEnd(const JoyData& data);

    float updateangley = 0;  // the present heading
    bool RotateDirect = false;
};
