/*
 * Binds a weapon to its holder and carries it through loading and unloading. Initialize stores the
 * holder, reads the row, lets the kind prepare itself and then loads. Loading hooks the holder's
 * stun event, multiplies the row's speed into two attack states and starts the action chain;
 * unloading unhooks the event, divides the speed back out and disposes of the chain. The IsInit
 * flag keeps a repeated load or unload from touching the holder twice.
 */
#include "battle/weapon/weapon_base.h"

#include "base/log.h"
#include "base/parse.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_hero.h"
#include "config/cdt_mgr.h"
#include "config/facades/weapon_tables.h"

// The data manager.

CWeaponDataMgr::CWeaponDataMgr(WpObj_Base* wp) : _ActionData(wp), mWp(wp) {}

void CWeaponDataMgr::Init(int wpID) {
    BulletID = wpID;
    WeapCfg = CDTMgr::Instance().DT_Weapon_Weapon.GetItemByID(wpID);
    // Without a row it fires at the normal speed, with no spread, from the default node.
    if (!WeapCfg) logging::Warning("[WeaponBase] no weapon row for {}", wpID);
    // The holder has to be bound before this runs, because the hero test reads EntSelf; with no
    // holder the flag would stay true.
    if (IsBelongToHero()) BDizzyRemove = false;
}

float CWeaponDataMgr::AttackSpeed() const {
    const float speed = WeapCfg ? parse::TryFloat(WeapCfg->sAttackSpeed).value_or(1) : 1;
    return speed > 0 ? speed : 1;  // a factor of 0 could never be divided back
}

void CWeaponDataMgr::OnInit() {
    IsInit = true;
    const Ref<CEntityBase>& holder = mWp->EntSelf;
    holder->Action_OnBeDizzy += {mWp, &WpObj_Base::OnDizzy};
    holder->WeaponHandUpdate();
    mLoadedSpeed = AttackSpeed();
    if (holder->AniFSMMachine) {
        for (const std::string_view name : {AniFSMName::s_AttackPrev, AniFSMName::s_AttackEnd}) {
            if (const Ref<AniFSMState_base> state = holder->AniFSMMachine->GetState(name))
                state->SpeedExtraMultiBy(mLoadedSpeed);
        }
    }
    _ActionData.Act_FightEndEnd += {mWp, [wp = mWp] { wp->AtkMgr().OnAtkEnd(); }};
    BShowCreateBulletEff = true;
}

void CWeaponDataMgr::DeInit() {
    IsInit = false;
    BShowCreateBulletEff = true;
    const Ref<CEntityBase>& holder = mWp->EntSelf;
    if (!holder) return;
    holder->Action_OnBeDizzy -= {mWp, &WpObj_Base::OnDizzy};
    // The attack states belong to the holder and outlive this weapon, so the factor remembered at
    // load is undone here: a load at 1.25 is followed by a multiplication by 0.8.
    if (holder->AniFSMMachine) {
        for (const std::string_view name : {AniFSMName::s_AttackPrev, AniFSMName::s_AttackEnd}) {
            if (const Ref<AniFSMState_base> state = holder->AniFSMMachine->GetState(name))
                state->SpeedExtraMultiBy(1 / mLoadedSpeed);
        }
    }
}

bool CWeaponDataMgr::IsBelongToHero() const {
    return mWp->EntSelf && mWp->EntSelf.As<CEntityHero>();
}

// The weapon.

WpObj_Base::WpObj_Base() {
    _BulletCreater.Init(this);
    _AtkMgr.Init(this);
}

WpObj_Base::~WpObj_Base() = default;

void WpObj_Base::Initialize(const Ref<CEntityBase>& entity, int wpID) {
    EntSelf = entity;
    _DataMgr.Init(wpID);
    OnInitialize();
    Load();
}

void WpObj_Base::AttackHoldersTarget(const EventArgs& args) {
    SetTargEnt(EntSelf ? EntSelf->AttackTarget() : nullptr);
    Attack(args);
}

void WpObj_Base::Load() {
    if (_DataMgr.IsInit) return;
    _DataMgr.OnInit();
    _ActionRoot.Initialize();
    OnLoad();
}

void WpObj_Base::UnLoad() {
    // Sequences are cleared even for a weapon that is not loaded. The kind's OnUnLoad comes last,
    // when IsInit is already false and the chain is disposed of.
    _SeqPool.Clear();
    if (!_DataMgr.IsInit) return;
    _DataMgr.DeInit();
    _ActionRoot.Dispose();
    OnUnLoad();
}

void WpObj_Base::OnDizzy(bool /*value*/) {
    if (_DataMgr.BDizzyRemove) UnLoad();
}
