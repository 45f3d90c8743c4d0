#pragma once

#include "battle/weapon/bullet/bullet_obj_base.h"

/// The hot arrow of a skill: it leaves nearly backwards and curves onto where its target stood.
class Bullet10020006 final : public CBulletObjBase {
public:
    /// Keeps the end point, and allows |offsetAngle| + 60 degrees of turning on the way.
    void SetEndPos(Vec3 end, float offsetAngle);

protected:
    void OnInitialize() override;
    void OnTick() override;

private:
    static constexpr float kTurnDone = 2147483648.0f;  // stops the turning for good

    float perangle = 0;  // the turn allowed this frame, a degree more each frame
    float currentrotateangle = 0;
    float maxangle = 0;
    Vec3 endpos;
};
