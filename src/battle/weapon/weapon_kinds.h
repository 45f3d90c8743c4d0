#pragma once

/// The weapon kinds that others derive from.

#include "battle/weapon/weapon_base.h"

/// Dashes its holder forward during the wind-up: `distance` along the facing at the start of the
/// wind-up, spread evenly over `updatetime` seconds and beginning `delaytime` seconds into it.
/// The shot is the standard volley.
class WpObj_SprintBase : public WpObj_Base {
public:
    float distance = 2;
    float delaytime = 0.4f;
    float updatetime = 0.1f;

protected:
    void OnLoad() override;
    void OnUnLoad() override;
    /// Told the length of each frame's step.
    virtual void OnUpdateMove(float /*currentdis*/) {}

    void OnAttackStartStart();
    void OnAttackStartEnd() { bStart = false; }
    void OnUpdate(float delta);

    bool bStart = false;  // a dash is pending or running
    float starttime = 0;
    float percentbefore = 0;
    Vec3 startpos;
    Vec3 endpos;
};
