#pragma once

#include <string_view>
#include <vector>

#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/fire_passives.h"
#include "core/fsm/common_fsm.h"

class CBulletObjBase;
class Material;
class Renderer;
class CRoomInfo;

enum class EntityFireState { Idle, Attack, Overload, CannotAttack };

/// The flame-thrower hero. It holds a stream of fire instead of shooting, and pays for that from
/// a tank of oil that refills while it rests. Running dry with the overload learnt burns on from
/// a second gauge, at a cost in health.
class EntityHeroFire final : public CEntityHero {
public:
    static constexpr std::string_view MAT_PATH_BODYRED =
        "Images/effects/Materials/LoadDynamic/bianhong.mat";
    static constexpr int FXID_FIRE_WALK = 4000029;
    static constexpr int FXID_FIRE_HIT = 4000030;
    static constexpr int SOUND_ID_ATTACKLOOP = 3100055;
    static constexpr float kTargetRange = 8;  // no flame at an enemy further away

    bool IsFireRole() const override { return true; }
    void PlayAttack() override;
    bool CheckCanAttackStart() override { return CheckAttackOilEnough(); }

    /// Idle without a machine yet.
    EntityFireState GetFsmState() const { return static_cast<EntityFireState>(mFsm.GetCurState()); }
    void SetFsmState(EntityFireState state) { mFsm.SetState(static_cast<int>(state)); }

    float Oil() const { return mCurOil; }
    float MaxOil() const { return mMaxOil; }
    /// Clamped to the tank; the gauge hears the new share.
    void UpdateOil(float delta);
    /// A larger tank comes full; a smaller one spills what does not fit.
    void UpdateOilMax(float valueAdd);
    void UpdateOilProgUI();
    bool CheckAttackOilEnough() const { return mCurOil >= mOilCostInit; }
    bool CheckAttackingOilEnough() const { return mCurOil > 0; }
    bool CheckEnterOverload() const;

    /// Holds a flame at `offsetpos` from `parentNode`, turned `rota` degrees from the hero's
    /// facing.
    void AddFireBullet(const Ref<CBulletObjBase>& bullet, float rota,
                       const Ref<SceneObject>& parentNode, Vec3 offsetpos);
    std::vector<Ref<CBulletObjBase>> GetFireList() const;
    /// The flames die down and go back to their pool a second later.
    void HideAllFireBullets();
    /// Lets the flames go in a moment.
    void OnEndAttack();
    void SetBodyRed(bool red);

    /// How far the hot part of the flame reaches, and how far all of it.
    float HotColidDis() const { return mHotColidDis; }
    void SetHotColidDis(float distance);
    float ColidRange() const { return mColidRange; }
    void SetColidRange(float range);
    bool CheckColidHotArea(float dist) const { return dist <= mHotColidDis; }
    bool CheckTargetInRange();
    /// True for no target too.
    bool CheckTargetInDis(const Ref<CEntityBase>& target) const;

    float HurtFactor = 0.53f;
    float HotHurtFactor = 1.06f;
    float mOilRecoverInterval = 0.2f;
    float mOilRecoverOnceNum = 5;
    float mOilCostInit = 20;  // also the least oil that starts an attack
    float mOilCostInterval = 0.2f;
    float mOilCostPerSec = 5;   // for each interval, despite its name
    bool mWaitOilFull = false;  // no new attack until the tank is full, or the hero moves
    bool EnableOverloadCostHp = true;
    bool EnableOverloadEnterLimit = true;
    float AttackLastTime = 0;  // of the attack that led into an overload
    float LastSpeedBuffTrigTime = 0;
    bool HotColidMark = false;

    OverloadData mOverloadData;
    FireFieldData mFieldData;
    FrontSideData mFrontSideData;
    ShieldData mShieldData;

    Event<const Ref<CEntityBase>&> HotColidCb{this};
    Event<const Ref<CEntityBase>&, Vec3> FireHitCb{this};
    Event<float> EndAttackCb{this};  // with the attack's length in seconds

protected:
    void OnInitialize() override;
    void UpdateProcess(float delta) override;
    void OnMoveStart() override;
    void DeadCallBack() override;
    void OnDispose() override;

private:
    struct Flame {
        Ref<CBulletObjBase> bullet;
        float yaw;
        Vec3 offset;
    };

    void InitCfg();
    void OnFireHit(const Ref<CEntityBase>& entity, Vec3 point);
    void OnRoomPass(LayerRecoverCheckType type);
    void OnGotoNewRoom(const CRoomInfo& room);
    void OnAttackEnded(float /*length*/) { OnEndAttack(); }
    void CacheFlame(const Ref<CBulletObjBase>& bullet);

    CommonFsm mFsm{static_cast<int>(EntityFireState::Idle)};
    bool mFsmMade = false;
    float mCurOil = 0;
    float mMaxOil = 100;
    float mHotColidDis = 4;
    float mColidRange = 8;
    std::vector<Flame> mCurFires;
    Ref<SceneObject> mBulletParentNode;
    Ref<Renderer> mRender;
    Ptr<Material> mNormalMat;
    Ptr<Material> mRedMatInst;
    Ref<SceneObject> mWalkEffGo;
};
