/*
 * Runs the life cycle of a pooled bullet and hands the work of each frame to its parts for
 * movement, sweeping, children, hits and data. `Initialize` resets the parts and marks the bullet
 * live, `AttrSet` adds the attack data, and `OnFrameUpdate` drives it while that mark stands. An
 * ending in play goes through `Dispose` to `Cache`, which clears the life's data before the node
 * returns to a pool. Since the same object serves many lives, state that is not reset at one of
 * these two ends carries over into the next shot.
 */
#include "battle/weapon/bullet/bullet_obj_base.h"

#include "base/parse.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/weapon_tables.h"
#include "config/schema/weapon.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"

REGISTER_COMPONENT(CBulletObjBase);

// `_ColidMgr` is left for `OnCreated`, where the node is taken.
CBulletObjBase::CBulletObjBase() {
    _TrigMgr.Init(this);
    _ChildMgr.Init(this);
    _DataMgr.Init(this);
    _HitMgr.Init(this);
}

CBulletObjBase::~CBulletObjBase() = default;

void CBulletObjBase::OnCreated() {
    _TransSelf = Node();
    _ColidMgr.Init(this);
    OnAwaked();
}

// The bullet must already be placed, and the id must have a weapon row, which is read without a
// check. The order matters: `_MoveMgr.Init` reads the row and the yaw, `_UpdateMoveDir` needs the
// heading from it, and `OnInitialize` comes last so that a kind finds everything set up.
void CBulletObjBase::Initialize(const Ref<CEntityBase>& entity, int BulletID, bool bPlaySound) {
    EntityBase = entity;
    _DataMgr.InitByID(BulletID);
    _WeaponCfg = CDTMgr::Instance().DT_Weapon_Weapon.GetItemByID(BulletID);
    EntMark = nullptr;
    IsDragMark = false;
    if (!_WeaponCfg->sModelID.empty()) _ChildMgr.InitializeModel(_WeaponCfg->sModelID);
    _ChildMgr.InitializeTrail();
    _ChildMgr.SetTrailClear();
    InitConditionTime();
    _HitMgr.mHitList.clear();
    _ActionSelf.ClearActions();
    _ActionSelf.Initialize();
    _MoveMgr._Targ = nullptr;
    _ChildMgr.InitSetChildMesh(true);
    _MoveMgr.Init(this);
    _TrigMgr.InitLayer();
    // Kinds that hit only on landing start with colliders off, and `CurveMoveFinish` turns them
    // on.
    SetColliderEnable(!IsCanFlyHit());
    _ChildMgr.ShadowShow(true);
    _MoveMgr._UpdateMoveDir();
    _MoveMgr.InitAfter();
    _ChildMgr.InitAtkSnd(bPlaySound);
    _ChildMgr.CheckBulletEffCreate();
    OnInitialize();
}

void CBulletObjBase::InitConditionTime() {
    // Without a lifetime nothing is set here; the condition of an earlier life was already dropped
    // by `DataDispose`.
    if (_WeaponCfg->iAliveTime > 0 && CDT_Weapon_Weapon::bCache(_WeaponCfg)) {
        _Condition = ActionConditionTime::GetConditionTime(_WeaponCfg->iAliveTime);
    }
}

// The row's attributes have to be executed before `RefreshAttr`, which reads the limits that they
// may change. They are applied to the data object itself, so one object given to two bullets would
// receive them twice.
void CBulletObjBase::AttrSet(const Ptr<CBulletAtkData>& data) {
    _DataMgr.InitAtkData(data, _WeaponCfg ? std::string_view(_WeaponCfg->sAttributes) : "");
    _ChildMgr.SetShowTrail(true);
    _DataMgr.RefreshAttr();
    OnAttrSet();
}

void CBulletObjBase::SetEntTarg(const Ref<CEntityBase>& entity, int size) {
    _MoveMgr.SetTargetEntity(entity, size);
}

void CBulletObjBase::OnFrameUpdate() {
    // Keeps a pooled bullet still. If a later step ends the bullet, the base `OnDispose` has
    // switched the interval flag off, so the final call does nothing.
    if (!_DataMgr.GetInit()) return;
    _MoveMgr.FrameTickSpeedScale();
    _TrigMgr._TrigTestNormal();
    _ChildMgr.TickShadow();
    _MoveMgr.FrameRotCheckFar();
    _DataMgr.CheckIntervalIfEnable();
}

void CBulletObjBase::OnTick() {
    _MoveMgr.TickUpdate(_WeaponCfg->iBallistic);
}

void CBulletObjBase::OnMove() {
    _MoveMgr.TickMove(_MoveMgr._FrameDist());
}

void CBulletObjBase::CurveMoveOver() {
    _MoveMgr.CurveMoveFinish();
}

void CBulletObjBase::TrigMore(const Ref<Collider>& collider) {
    _TrigMgr._TrigAdditionalBase(collider);
}

void CBulletObjBase::SetColliderEnable(bool enable) {
    _ColidMgr.SetColliderEnable(enable);
}

void CBulletObjBase::_SetEmissionEnable(bool enable) {
    CommonFunction::SetEmissionEnable(Node(), enable);
}

void CBulletObjBase::OverDis() {
    if (_WeaponCfg->iDeadSoundID != 0) {
        SoundManager::Instance().PlayBulletDead(_WeaponCfg->iDeadSoundID);
    }
    // The kind's hook and the effect come before the stop, while the node still stands where the
    // flight ended.
    _OnOverDis();
    ShowDeadEff();
    _HitMgr.TrigHitHero(nullptr);
}

void CBulletObjBase::Dispose() {
    // The hero hears of the end first, while the bullet still has its shooter and mark.
    DealDragMark();
    _DataMgr.SetInit(false);
    _DataMgr.mShowCreateEff = true;
    // Raised just round `Cache`, because `OnDispose` runs inside it and reads the flag through
    // `EndedInPlay`.
    _BEndedInPlay = true;
    Cache();
    _BEndedInPlay = false;
}

void CBulletObjBase::DealDragMark() {
    if (!IsDragMark || !EntityBase || EntityBase->Type() != EEntityType::Hero) return;
    // A bullet that stopped on an entity reports `Body`; with no `EntMark` it reports `Wall`.
    EntityBase->DispatchEvent(
        EntityEvent::BulletEnd,
        {Ref<CBulletObjBase>(this), EntMark ? BulletEndType::Body : BulletEndType::Wall});
}

void CBulletObjBase::Cache() {
    if (IsDestroyed() || !Node()) return;
    // Also when the pool's cache-all returns it without `Dispose`, so that a pooled bullet never
    // reads as live.
    _DataMgr.SetInit(false);
    // Has to come before the hand-over, since the next fetch may start a new life on this same
    // object.
    _DataMgr.DataDispose();
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    // The player's own bullets go to the player's pool, and those of others or without a shooter
    // to the shared one.
    CBulletMgr& pool = EntityBase && EntityBase->IsSelf() ? battle.PlayerBullet() : battle.Bullet();
    pool.Creater().CacheOneByID(_WeaponCfg ? _WeaponCfg->iWeaponID : _DataMgr._BulletID, Node());
}

// An override should call this base version: it drops the delayed calls, which could otherwise
// reach the next life, and runs `ActOnCache`.
void CBulletObjBase::OnDispose() {
    ClearSeq();
    _DataMgr.OnDataDispose();
}

void CBulletObjBase::DelayDead(float ms) {
    _ChildMgr.DeadDelay(ms);
}

void CBulletObjBase::SetParas(std::vector<float> args) {
    // Stored first, so that the kind's hook finds the new values.
    _ArgArr = std::move(args);
    _OnSetPara();
}

void CBulletObjBase::SetLastBullet(const Ref<CBulletObjBase>& bullet) {
    _LastBullet = bullet;
    _ChildMgr.InitializeLine();
}

void CBulletObjBase::SetDir(float angle) {
    _MoveMgr._Angle = angle;
}

void CBulletObjBase::RefreshDir() {
    _MoveMgr._UpdateMoveDir();
}

void CBulletObjBase::Launch() {
    _MoveMgr.Launch();
}

void CBulletObjBase::LaunchStep(float delta) {
    _MoveMgr.OnLaunch(delta);
}

void CBulletObjBase::AddHitEnt(const Ref<CEntityBase>& entity) {
    _HitMgr.mHitList.push_back(entity);
}

void CBulletObjBase::ShowDeadEff() {
    if (_WeaponCfg->iDeadEffectID != 0) {
        _ChildMgr.EffPlay(_WeaponCfg->iDeadEffectID, Node()->Position(), Node()->Rotation());
    }
}

Ref<SceneObject> CBulletObjBase::GetModel() const {
    return _ChildMgr._Model;
}

void CBulletObjBase::SetModel(const Ref<SceneObject>& model) {
    _ChildMgr._Model = model;
}

// ---- The data of one life ----------------------------------------------------------------

void ElemBombData::InitArg(int idx, std::string_view argStr) {
    switch (idx) {
        case 0: mInterval = parse::Float(argStr); break;
        case 1: mNum = parse::Int(argStr); break;
        case 2: mSpeed = parse::Float(argStr); break;
        case 3: mBombRadius = parse::Float(argStr); break;
        case 4: mElemType = static_cast<GameBattleElementEnum>(parse::Int(argStr)); break;
        case 5: mBuffID = parse::Int(argStr); break;
        case 6: mBulletID = parse::Int(argStr); break;
        case 7: mAttackRatio = parse::Float(argStr); break;
        default: break;
    }
}

void ElemBombData::Reset() {
    mInterval = mSpeed = mBombRadius = 0;
    mNum = mBuffID = mBulletID = 0;
    mElemType = GameBattleElementEnum::eNone;
    // Back to 1, its initial value, unlike the other numbers, which go to 0.
    mAttackRatio = 1;
    mSrc = nullptr;
}

void CBulletDataMgr::InitByID(int id) {
    _BulletID = id;
    _RunningAtkData = nullptr;  // each life brings its own, or has none
    _BulletIDs = CBattleGame::GetBulletID();
    // Installed anew for each life, so a kind that wants its own wall handling must set it after
    // this, for example in `OnInitialize`.
    _ActionData.ActHitWall = {mBullet, [bullet = mBullet](const Ref<Collider>& wall) {
                                  bullet->_HitMgr.TrigHitWall(wall);
                              }};
    _TrigData._Frame = 0;
    _TrigData._TigList.clear();
    _EntThroughCnt = 0;
    _InitFrmCnt = 0;
    _BInit = true;
    _HitRatioNow = 1;
    _BGetTrackTarget = false;
}

void CBulletDataMgr::InitAtkData(const Ptr<CBulletAtkData>& data, std::string_view attributes) {
    _RunningAtkData = data;
    if (!data) return;
    for (const std::string& item : CDTMgr::SpliteStrToString(attributes, '|')) {
        data->attribute->Excute(item);
    }
}

// With no attack data both limits are 0. The counts restart here too, so a second `AttrSet` in one
// life grants the bounces again.
void CBulletDataMgr::RefreshAttr() {
    _ReboundWallCnt = 0;
    _ArrowEjectCnt = 0;
    const bool attack = _RunningAtkData && _RunningAtkData->attribute;
    _ReboundWallCntMax = attack ? _RunningAtkData->attribute->ReboundWall.Value() : 0;
    _ArrowEjectCntMax = attack ? _RunningAtkData->attribute->ArrowEject.Value() : 0;
}

void CBulletDataMgr::DataDispose() {
    CBulletObjBase& bullet = *mBullet;
    bullet._Condition.reset();
    bullet._LastBullet = nullptr;
    bullet._ChildMgr.RemoveLine();
    bullet._HitMgr.Dispose();
    // The kind's own clean-up comes before the switches below, so the bullet goes back with
    // colliders, movement and trail off even if that code turned them on.
    bullet.CallDispose();
    bullet._ActionSelf.Dispose();
    bullet.SetColliderEnable(false);
    bullet._MoveMgr._BMoveable = false;
    bullet._ChildMgr.SetShowTrail(false);
    bullet._ChildMgr.ShadowShow(false);
    // Otherwise the update hub would go on moving and shrinking a bullet that is back in its pool.
    bullet._MoveMgr.StopLaunch();
}

void CBulletDataMgr::OnDataDispose() {
    DisposeInvervalData();
    TrigActionOnCache();
    _ActionData.ActHitWallAdd = {};
}

void CBulletDataMgr::DisposeInvervalData() {
    EnableInverval = false;
    mIntervalDataList.clear();
}

void CBulletDataMgr::TrigActionOnCache() {
    if (_ActionData.ActOnCache) _ActionData.ActOnCache();
}

void CBulletDataMgr::CheckIntervalIfEnable() {
    if (EnableInverval) CheckIntervalAction();
}

void CBulletDataMgr::CheckIntervalAction() {
    // An action may also end the bullet, which clears the member list; the copied shared pointers
    // keep the entries alive until the loop is done.
    const auto list = mIntervalDataList;  // an action may add another
    for (const auto& data : list) {
        if (data->mEnable) CheckIntervalActionOne(*data);
    }
}

void CBulletDataMgr::CheckIntervalActionOne(CBulletIntervalData& data) {
    data.mPastTime += CGameUpdater::DeltaTime();
    if (data.mPastTime <= data.mCheckInterval) return;
    // The excess is dropped, not carried over: with an interval of 0.5 and frames of 0.2 s, it
    // fires every 0.6 s.
    data.mPastTime = 0;
    if (!data.mAction) return;
    data.mAction(Ref<CBulletObjBase>(mBullet));
    // Counted after the action, so a maximum of 0 still fires once. A finished entry stays in the
    // list, disabled, until the life ends.
    if (++data.mTickTimes >= data.mTickMaxTimes) data.mEnable = false;
}

// The caller sets `mEnable`; an entry added without it is skipped.
void CBulletDataMgr::AddIntervalActionData(const std::shared_ptr<CBulletIntervalData>& data) {
    EnableInverval = true;
    mIntervalDataList.push_back(data);
}
