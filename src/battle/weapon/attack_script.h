#pragma once

/// A monster's attack script: made by the attack leaf of its tree for each attack, it switches the
/// monster's weapon to the attack's id, aims, and sets the attack off by pressing the monster's
/// attack control as the hero's stick does. A few weapon ids have a scripted wind-up with red
/// aiming lines, then fire the weapon directly. The leaf polls `DataMgr().GetIsFinish()`.
///
///     const Ptr<CAttackBase> script = New<CAttack>();
///     script->DataMgr().SetIsRotate(true);
///     script->Initialize(monster, weaponId);
///     ...
///     script->UnLoad();   // by the next attack, or when the monster's logic goes

#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/ptr.h"
#include "battle/session/controls/joy_data.h"
#include "battle/weapon/bullet/red_lines.h"
#include "core/events/event_args.h"
#include "core/timing/c_action.h"

class CAttackBase;
class CEntityBase;
class SceneObject;

/// The script's aim and state.
class CAtkDataMgr {
public:
    void Init(CAttackBase* atk, int attackID);
    bool GetIsFinish() const { return IsFinish; }
    void SetIsFinish(bool value) { IsFinish = value; }
    void SetIsRotate(bool value) { IsRotate = value; }
    /// Aims the stick at the monster's target, when both are there.
    void RefreshAtkAng();

    JoyData DataAtk;        // the pressed attack stick, "AttackJoy"
    bool IsInited = false;  // on the update hub's list
    bool IsFinish = true;
    bool IsRotate = true;         // aim at the target rather than along the present facing
    bool IsActAddFinish = false;  // attached to the weapon's fight end
    int AtkID = 0;                // the weapon id of this attack

private:
    CAttackBase* mAtk = nullptr;  // the script that this is part of
};

/// What every script shares: its monster, its hub subscription and the weapon's fight-end hook.
class CAttackBase : public Object {
public:
    CAttackBase();
    ~CAttackBase() override;

    void Initialize(const Ref<CEntityBase>& entity, int AttackID);
    void UnLoad();
    /// Turns the monster's attack control toward its target.
    void UpdateEntityAngle();
    void OnAttackActionEnd();

    CAtkDataMgr& DataMgr() { return _DataMgr; }

    virtual void OnInitialize() = 0;
    virtual void Load() = 0;
    virtual void Dispose() = 0;
    virtual void SetData(const EventArgs& args) = 0;
    virtual void UpdateProcess(float /*delta*/) {}

    Ref<CEntityBase> EntSelf;
    Event<> Act_Load{this};  // run by `UnLoad`

protected:
    void UnregistAttackEnd();

private:
    void Tick(float delta) { UpdateProcess(delta); }

    CAtkDataMgr _DataMgr;
};

/// The script of every ordinary attack: the stick is pressed and released at once, and the
/// animation's wind-up fires the weapon.
class CAttack : public CAttackBase {
public:
    void OnInitialize() override;
    void Load() override {}
    void Dispose() override {}
    void SetData(const EventArgs& /*args*/) override {}
    virtual void OnHatredTarget() {}

protected:
    void AttackStart();

private:
    void UnLoads();

    bool bLoad = false;  // the stick counts as pressed
};

/// Red aiming lines for a while, then the weapon fires at once.
class CAttack10110801 : public CAttack {
public:
    CAttack10110801();

    void OnInitialize() override;
    void Load() override {}
    void Dispose() override { DisposeRedLine(); }
    void SetData(const EventArgs& /*args*/) override {}
    void UpdateProcess(float delta) override;

    virtual float linetimemin() const { return 1; }
    virtual float linetimemax() const { return 1; }
    virtual int count() const { return 1; }
    virtual float perangle() const { return 0; }
    virtual int ReboundCount() const { return 0; }
    virtual bool ThroughWall() const { return false; }
    virtual std::string sObjPath() const;

private:
    void AttackEnd();
    void OnLoads();
    void DisposeRedLine();

    CActionFight action{this};
    bool bLoad = false;
    float delaytime = 0.65f;  // seconds the lines stay at most
    std::optional<RedLines_Control> mRedLinesCtrl;
};

/// A plain attack that marks the ground under the target until the script goes.
class CAttack10840103 : public CAttack {
public:
    void OnInitialize() override;

private:
    void ReturnWarning();

    Ref<SceneObject> warning;
};

/// A plain attack, after which the script no longer aims.
class CAttack10220401 : public CAttack {
public:
    void OnInitialize() override;
};
