#pragma once

/// The weapon kinds that others derive from.

#include <string>

#include "battle/weapon/weapon_base.h"

/// Turns a living holder to its attack target, when it has one.
void TurnHolderToTarget(const Ref<CEntityBase>& holder);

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

class Collider;

/// Fires a fan whose bullets each split into a ring of children at their first wall.
class WpObj_HitWallSeparate : public WpObj_Base {
protected:
    void OnAttack(const EventArgs& args) override;

    virtual int BulletNum() const { return 4; }       // children of each wall hit
    virtual float OffsetAngel() const { return 45; }  // the world yaw of the first child
    virtual int ChildBulletID() const { return 10740402; }
    virtual int ParentBulletNum() const { return 3; }   // bullets of each shot
    virtual float ParentOffset() const { return 60; }   // the width of the shot's fan, degrees
    virtual float ParentInterval() const { return 0; }  // seconds between the shot's bullets
    virtual float OffsetX() const { return 0; }
    virtual float OffsetZ() const { return 0; }
    virtual float OffsetY() const { return 0; }
    virtual Vec3 GetBulletStartOffset() const { return {OffsetX(), OffsetY(), OffsetZ()}; }
    virtual void OnHitWallSeparate(Vec3 pos);

private:
    void FireOne(int i);
    void OnHitWall(const Ref<Collider>& collider, const Ref<CBulletObjBase>& bullet);

    float mAngelUnit = 0;
};

/// Fires one bullet that flies to where its holder was summoned to.
class WpObj_CallBase : public WpObj_Base {
protected:
    void OnAttack(const EventArgs& args) override;
};

/// Fires bullets that, a while into their flight, turn toward the target, change their look and
/// speed up.
class WpObj_ChangeDir : public WpObj_Base {
public:
    static constexpr int bulletFxNormalID = 4000088;
    static constexpr int bulletFxSpeedID = 4000089;
    static constexpr int bulletFxChangeDirID = 4000090;

protected:
    void OnInitialize() override;
    void OnAttack(const EventArgs& args) override;

    virtual int BulletNum() const { return 1; }
    virtual float ChangeDirInterval() const { return 1.5f; }  // seconds
    virtual int MaxDirChangeTimes() const { return 1; }
    virtual float mSpeedFactor() const { return 1.5f; }
    virtual float ParentOffset() const { return 0; }    // degrees
    virtual float ParentInterval() const { return 0; }  // seconds
    virtual Vec3 GetBulletStartOffset() const { return {}; }
    virtual void OnChangeDirTick(const Ref<CBulletObjBase>& bullet);

private:
    void AttackOnce(int idx);

    float mAngelUnit = 0;
    std::string mNormalPath;
    std::string mSpeedPath;
    std::string mChangeStatePath;
    std::string mFindSpeedStr;  // the name a loaded speed model has under its bullet
};

/// Shows an effect in the holder's right hand from load until the end of the wind-up; the base of
/// the warning-line weapons.
class WpObj_10210800 : public WpObj_Base {
protected:
    void OnLoad() override;
    void OnUnLoad() override;
    void CreateEffect();
    void RemoveEffect();
    void AttackStartEnd() { RemoveEffect(); }

    std::string AttackEffect;  // the name of the hand effect's template
    Ref<SceneObject> effectparent;
    Ref<SceneObject> effect;
    bool UserEffect = true;
};
