#pragma once

/// The weapon that an entity carries in its `WeaponObj` slot: the bridge between an attack (the
/// end of a wind-up, or a tree step that fires) and the bullets. Its id is the key of its weapon
/// row and the id of the bullet its standard volley fires. Kinds are made by id
/// (`CommonFunction::CreateWeapon`, registered beside each kind) and change only the four hooks.
///
///     const Ptr<WpObj_Base> weapon = CommonFunction::CreateWeapon(id);
///     weapon->Initialize(entity, id);   // binds and loads
///     weapon->SetTargEnt(target);
///     weapon->Attack();                 // the kind's OnAttack
///     weapon->UnLoad();

#include <vector>

#include "base/delegate.h"
#include "base/ptr.h"
#include "config/row.h"
#include "core/events/event_args.h"
#include "core/timing/c_action.h"
#include "core/timing/sequence_pool.h"
#include "engine/math/vector.h"

class CBulletObjBase;
class CEntityBase;
class SceneObject;
class WpObj_Base;
struct AttackStoreData;
namespace QELGameDataConfig {
struct TWeapon_weapon;
}

/// The fight events that the attack states raise, and the attack manager's end.
struct CWeaponEventActionData {
    explicit CWeaponEventActionData(Object* owner)
        : Act_FightEndStart(owner),
          Act_FightEndEnd(owner),
          Act_FightStart(owner),
          Act_FightStartEnd(owner),
          Act_FightEnd(owner),
          Act_FightInterrupt(owner) {}

    Event<> Act_FightEndStart;   // "AttackEnd" begins
    Event<> Act_FightEndEnd;     // "AttackEnd" ends, or "Run" begins
    Event<> Act_FightStart;      // "AttackPrev" begins
    Event<> Act_FightStartEnd;   // "AttackPrev" ends, right after the shot
    Event<> Act_FightEnd;        // after `Act_FightEndEnd`, when the attack's end condition holds
    Event<> Act_FightInterrupt;  // "Run" begins, before `Act_FightEndEnd`
};

/// The weapon's row, its flags and its events.
class CWeaponDataMgr {
public:
    explicit CWeaponDataMgr(WpObj_Base* wp);

    void Init(int wpID);
    /// The data's share of loading and unloading.
    void OnInit();
    void DeInit();
    bool IsBelongToHero() const;

    bool IsInit = false;
    int CurvSize = 1;  // handed to each bullet of the standard volley with the target
    bool IsClear = false;
    bool BDizzyRemove = true;  // a stun change unloads the weapon; never for a hero's
    bool BShowCreateBulletEff = true;
    Row<QELGameDataConfig::TWeapon_weapon> WeapCfg;
    int BulletID = 0;
    CWeaponEventActionData _ActionData;

private:
    float AttackSpeed() const;

    WpObj_Base* mWp;         // the weapon that this is part of
    float mLoadedSpeed = 1;  // the factor multiplied into the attack states at load
};

/// Runs an attack's volleys and raises the end of the fight.
class CWeaponAtkMgr {
public:
    static constexpr int FXID_BULLET_GLOW = 5000007;
    static constexpr int FXID_COMBO_SHOOT = 5000006;

    void Init(WpObj_Base* wp) { mWp = wp; }
    /// The first volley now, the holder's further ones 0.1 s apart on the action chain.
    void OnAtkBase();
    void OnAtkEnd();
    void TrigFightEnd();
    bool BAtkEnd() const { return _BAtkEnd; }
    void SetBAtkEnd(bool value);
    void CreateComboShootEffect();
    void CreateShootGlowEffect();

private:
    bool _BAtkAniEnd = false;  // set once the follow-through has ended; never cleared
    bool _BAtkEnd = true;
    WpObj_Base* mWp = nullptr;  // the weapon that this is part of
};

/// Lays out each volley and places its bullets.
class CWeaponBulletCreater {
public:
    void Init(WpObj_Base* wp) { mWp = wp; }

    /// One full volley: forward, charged extras, backward, diagonal, sideways. `store` is the
    /// hero's charge store for a charged continuous volley, else null.
    void CreateBullets(const AttackStoreData* store);
    void BatchCreateBullets(int64_t count, float rotaoffset, float factor, bool canDrag);
    void TryCreateAttackStoreBullets();
    void CreateSideBullets(int64_t count);
    void CreateLRBullets(int64_t count);

    /// Placed and initialised, without attack data or target. `x`, `y`, `z` are in the frame of
    /// the holder's creation node, x across it; `rota` is degrees added to the holder's yaw.
    Ref<SceneObject> CreateBulletOne(float x, float y, float z, float rota, bool bPlaySound);
    Ref<SceneObject> CreateBulletOne(float x, float y, float z, bool bPlaySound) {
        return CreateBulletOne(x, y, z, 0, bPlaySound);
    }
    /// With its own spread, plain attack data and the weapon's target at curve size 1.
    Ref<CBulletObjBase> CreateBulletOneInternal(float x, float y, float z, float rota,
                                                bool bPlaySound);
    Ref<CBulletObjBase> CreateBulletOneInternal(Vec3 offset, float rota, bool bPlaySound) {
        return CreateBulletOneInternal(offset.x, offset.y, offset.z, rota, bPlaySound);
    }
    Ref<CBulletObjBase> CreateBulletOneInternal(bool bPlaySound) {
        return CreateBulletOneInternal(0, 0, 0, 0, bPlaySound);
    }

    /// A uniform draw in [-a, a] of the row's random angle.
    float Spread() const;

private:
    /// Attack data, multiplied by `factor`, and the weapon's target at its curve size.
    void Arm(const Ref<CBulletObjBase>& bullet, float factor) const;

    WpObj_Base* mWp = nullptr;  // the weapon that this is part of
};

/// The plain weapon, which fires the standard volley.
class WpObj_Base : public Object {
public:
    WpObj_Base();
    ~WpObj_Base() override;

    void Initialize(const Ref<CEntityBase>& entity, int wpID);
    void Load();
    void Attack(const EventArgs& args = {}) { OnAttack(args); }
    /// Fires at the holder's current target. A weapon just taken up has none of its own, and a
    /// step that fires it at once aims as an attack does.
    void AttackHoldersTarget(const EventArgs& args = {});
    void UnLoad();
    void SetTargEnt(const Ref<CEntityBase>& ent) { EntTarget = ent; }
    void OnDizzy(bool value);
    /// The body's draw order changed; no weapon cares.
    void SetOrder(int /*order*/) {}

    CWeaponDataMgr& DataMgr() { return _DataMgr; }
    const CWeaponDataMgr& DataMgr() const { return _DataMgr; }
    CWeaponEventActionData& ActionData() { return _DataMgr._ActionData; }
    CWeaponAtkMgr& AtkMgr() { return _AtkMgr; }
    CWeaponBulletCreater& BulletCreater() { return _BulletCreater; }
    CAction& ActionRoot() { return _ActionRoot; }
    Ko::Util::SequencePool& SeqPool() { return _SeqPool; }
    int BulletID() const { return _DataMgr.BulletID; }

    Ref<CEntityBase> EntSelf;
    Ref<CEntityBase> EntTarget;  // handed to every bullet of a volley

protected:
    virtual void OnInitialize() {}
    virtual void OnLoad() {}
    virtual void OnAttack(const EventArgs& /*args*/) { _AtkMgr.OnAtkBase(); }
    virtual void OnUnLoad() {}

private:
    CAction _ActionRoot{this};  // timed steps; runs from load to unload
    Ko::Util::SequencePool _SeqPool;
    CWeaponBulletCreater _BulletCreater;
    CWeaponAtkMgr _AtkMgr;
    CWeaponDataMgr _DataMgr{this};
};
