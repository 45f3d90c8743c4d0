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

class LineRenderer;

/// The cloud's fire beam: it stands where it was made and sweeps round, five degrees a frame, its
/// reach given by the cloud.
class Bullet10020010 final : public CBulletObjBase {
public:
    /// The reach, and the share of the shooter's base attack that each hit deals.
    void InitData(float range, float hitratio);
    /// Lays the beam out from the bullet along its heading.
    void CheckBulletLength();

protected:
    void OnInitialize() override;
    void OnTick() override;

private:
    static constexpr float textureLengthScale = 3.0f;  // beam units a texture repeat
    static constexpr float textureScrollSpeed = 8.0f;  // texture lengths a second

    Ref<SceneObject> mStartObj;
    Ref<SceneObject> mEndObj;
    Ref<LineRenderer> line;
    float range = 0;
    float hitratio = 0;
};
