#pragma once

/// A bullet: a pooled scene object that lives one shot at a time. A creator fetches it from a
/// pool, places it, calls `Initialize` and then `AttrSet` before its first frame, and may hand it a
/// target. It then moves, sweeps its path, hits and ends itself, going back to its pool.
///
///     const Ref<CBulletObjBase> bullet = pool.Fetch(id)->GetComponent<CBulletObjBase>();
///     bullet->Initialize(shooter, id, true);
///     bullet->AttrSet(New<CBulletAtkData>(shooter, id, false));
///     bullet->SetEntTarg(target, 1);
///
/// Kinds change it only through the virtual operations.

#include <memory>
#include <optional>
#include <vector>

#include "battle/entity/attack_data.h"
#include "battle/entity/entity_types.h"
#include "battle/weapon/bullet/bullet_parts.h"
#include "config/row.h"
#include "core/timing/action_condition.h"
#include "core/timing/c_action.h"
#include "core/timing/game_obj_pause.h"
#include "core/timing/sequence_pool.h"
#include "engine/animation/curve.h"

class CBulletAtkData;
class CBulletLine;
class CEntityBase;
class Collider;
namespace QELGameDataConfig {
struct TWeapon_weapon;
}

/// How a drag-mark bullet ended, as its hero hears it.
enum class BulletEndType { Body, Wall };

/// Callbacks that kinds, weapons and spells install on a bullet. All start empty.
struct CBulletEventActionData {
    Delegate<void(bool)> ActShowTrail;
    Delegate<void(Vec3)> ActColidCb;  // once, when z reaches `DestZ`; then cleared
    Delegate<void(float)> ActMeshAlpha;
    Delegate<> ActOnCache;
    Delegate<> ActHitSelf;  // an element bullet touching its own shooter
    Delegate<void(const Ref<Collider>&)> ActHitWall;
    Delegate<void(const Ref<Collider>&, const Ref<CBulletObjBase>&)> ActHitWallAdd;
};

/// A repeating action on a live bullet.
struct CBulletIntervalData {
    bool mEnable = false;
    float mCheckInterval = 0;  // seconds
    int mTickTimes = 0;
    int mTickMaxTimes = 0;
    float mPastTime = 0;
    Delegate<void(const Ref<CBulletObjBase>&)> mAction;
};

/// The settings of an element-bomb skill, shared with every bomb that it throws.
class ElemBombData : public Object {
public:
    /// Argument `idx` of the skill's row, by the order of the fields below; others are ignored.
    void InitArg(int idx, std::string_view argStr);
    void Reset();

    float mInterval = 0;  // seconds between throws
    int mNum = 0;         // bombs a throw
    float mSpeed = 0;
    float mBombRadius = 0;
    GameBattleElementEnum mElemType = GameBattleElementEnum::eNone;
    int mBuffID = 0;  // what the element's burst triggers
    int mBulletID = 0;
    float mAttackRatio = 1;
    Ref<CEntityBase> mSrc;
};

/// The run-time data of one life of a bullet.
class CBulletDataMgr {
public:
    void Init(CBulletObjBase* bullet) { mBullet = bullet; }
    void InitByID(int id);
    void InitAtkData(const Ptr<CBulletAtkData>& data, std::string_view attributes);
    /// Reads the bounce and rebound limits of the running attack data.
    void RefreshAttr();
    void DataDispose();
    void OnDataDispose();
    void DisposeInvervalData();

    void SetBombData(const Ptr<ElemBombData>& data) { _BombData = data; }
    void SetInit(bool value) { _BInit = value; }
    bool GetInit() const { return _BInit; }
    bool IsLight() const { return _BLight; }
    void SetShowEff(bool value) { mShowCreateEff = value; }
    void TrigActionOnCache();

    void CheckIntervalIfEnable();
    void CheckIntervalAction();
    void CheckIntervalActionOne(CBulletIntervalData& data);
    void AddIntervalActionData(const std::shared_ptr<CBulletIntervalData>& data);

    /// Bounces on to the next enemy; false when none is left or allowed.
    bool CalcArrowEject(const Ref<CEntityBase>& entity);
    void CalcReboundWall(const Ref<Collider>& wall);

    int GetBulletIDs() const { return _BulletIDs; }

    int _FrameCntNow = 0;
    int _BulletID = 0;
    std::string _TypeName;
    Ptr<CBulletAtkData> _RunningAtkData;
    float _HitRushRatio = 0.5f;
    int _HitRushIdx = 0;
    int _HitRushMaxIdx = 0;
    bool _BLight = false;
    float _HitRatioNow = 1;
    int _ArrowEjectCnt = 0;
    int _ArrowEjectCntMax = 0;
    int _ReboundWallCnt = 0;
    int _ReboundWallCntMax = 0;
    int _EntThroughCnt = 0;
    int _InitFrmCnt = 0;
    bool _BCanHit = false;
    CAttackData _TargHitData;
    Ptr<ElemBombData> _BombData;  // for a bomb, its skill's
    CBulletTriggerData _TrigData;
    CBulletEventActionData _ActionData;
    bool _BReboundWall = false;  // movement waits for the next frame
    bool _BGetTrackTarget = false;
    bool EnableInverval = false;
    std::vector<std::shared_ptr<CBulletIntervalData>> mIntervalDataList;
    bool mShowCreateEff = true;

private:
    friend class CBulletObjBase;

    CBulletObjBase* mBullet = nullptr;  // the bullet that this is part of
    bool _BInit = false;
    int _BulletIDs = 0;
};

/// The component of every bullet template.
class CBulletObjBase : public CGameObjPause {
public:
    CBulletObjBase();
    ~CBulletObjBase() override;

    void OnCreated() override;

    // A life.

    void Initialize(const Ref<CEntityBase>& entity, int BulletID, bool bPlaySound);
    bool GetInit() const { return _DataMgr.GetInit(); }
    /// Ends the life and returns the bullet to its pool.
    void Dispose();
    /// Inside `OnDispose`: true when the bullet ended itself, false when the pool's cache-all of a
    /// room change or of the battle's release took it back.
    bool EndedInPlay() const { return _BEndedInPlay; }
    /// `Dispose` after `ms` of game time, or at once.
    void DelayDead(float ms);

    /// Installs the attack snapshot of this life. Every bullet needs one before its first frame.
    virtual void AttrSet(const Ptr<CBulletAtkData>& data);
    /// Gives the move manager its target; `size` is the ring of free cells round it to aim at.
    virtual void SetEntTarg(const Ref<CEntityBase>& entity, int size);
    virtual void Cache();
    /// The end at the travel limit: sound, effect, then a stop with no entity.
    virtual void OverDis();

    void CallOverDis() { OverDis(); }
    void CallCache() { Cache(); }
    void CallTick() { OnTick(); }
    void CallMoreTrig(const Ref<Collider>& collider) { TrigMore(collider); }
    void CallOverPara() { CurveMoveOver(); }
    void CallMove() { OnMove(); }
    void CallHitHero(const Ref<CEntityBase>& entity) { OnHitHero(entity); }
    void CallEjectArrow(const Ref<CEntityBase>& next) { OnEjectArrow(next); }
    void CallReachWall() { OnReachWall(); }
    void CallColliderEnable(bool enable) { SetColliderEnable(enable); }
    void CallDispose() { OnDispose(); }
    void CallShowTrail(bool show) { OnShowTrail(show); }
    void CallSetEmissionEnable(bool enable) { _SetEmissionEnable(enable); }

    void SetParas(std::vector<float> args);
    const std::vector<float>& GetParas() const { return _ArgArr; }
    std::vector<float> GetBuffArgs() { return OnGetBuffArg(); }
    void SetLastBullet(const Ref<CBulletObjBase>& bullet);
    /// The heading in degrees; `RefreshDir` turns the bullet to it.
    void SetDir(float angle);
    void RefreshDir();
    void Launch();
    /// Without a duplicate check.
    void AddHitEnt(const Ref<CEntityBase>& entity);
    void ShowDeadEff();
    void ClearSeq() { _SeqPool.Clear(); }
    Ref<SceneObject> GetModel() const;
    void SetModel(const Ref<SceneObject>& model);
    void InitConditionTime();

    /// Its colliders, unless a kind does more.
    virtual void SetColliderEnable(bool enable);
    /// The transform that element trails hang on.
    virtual Ref<SceneObject> _GetTransSelf() { return _TransSelf; }
    /// True: it flies with colliders off and hits only where it lands.
    virtual bool IsCanFlyHit() const { return false; }
    /// It ends once |x| or |z| is beyond this.
    virtual float MaxCheckFar() const { return 30; }

    const Ref<CEntityBase>& GetEntity() const { return EntityBase; }
    const Row<cfg::TWeapon_weapon>& WeaponCfg() const { return _WeaponCfg; }
    const Ptr<CBulletAtkData>& RunningAtkData() const { return _DataMgr._RunningAtkData; }
    bool CanFlyHit() const { return IsCanFlyHit(); }
    CAction& ActionSelf() { return _ActionSelf; }
    Ko::Util::SequencePool& SeqPool() { return _SeqPool; }
    const Ref<SceneObject>& TransSelf() const { return _TransSelf; }

    CBulletDataMgr& DataMgr() { return _DataMgr; }
    CBulletMoveMgr& MoveMgr() { return _MoveMgr; }
    CBulletTrigTestMgr& TrigMgr() { return _TrigMgr; }
    CBulletColliderMgr& ColidMgr() { return _ColidMgr; }
    CBulletChildObjMgr& ChildMgr() { return _ChildMgr; }
    CBulletHitMgr& HitMgr() { return _HitMgr; }

    float DestZ = 0;
    float mCheckHitInterval = 1;  // seconds between hits on one target of a multi-hit bullet
    GameBattleElementEnum mElemType = GameBattleElementEnum::eNone;
    bool AffectByHero = true;  // its shooter's bounce and through bonuses apply
    Ref<CEntityBase> EntMark;  // what it stopped on, for drag marks
    bool IsDragMark = false;
    Ref<CBulletObjBase> _LastBullet;
    std::optional<ActionConditionTime> _Condition;

protected:
    friend class CBulletMoveMgr;
    friend class CBulletTrigTestMgr;
    friend class CBulletHitMgr;
    friend class CBulletDataMgr;
    friend class CBulletChildObjMgr;

    void OnFrameUpdate() override;

    virtual void OnAwaked() {}
    virtual void OnInitialize() {}
    /// First after it hits an entity, or ends (none).
    virtual void OnHitHero(const Ref<CEntityBase>& /*entity*/) {}
    virtual std::vector<float> OnGetBuffArg() { return {}; }
    virtual void OnEjectArrow(const Ref<CEntityBase>& /*next*/) {}
    virtual void OnShowTrail(bool /*show*/) {}
    /// The end of a lob.
    virtual void CurveMoveOver();
    /// One straight step of the frame's distance.
    virtual void OnMove();
    virtual void _SetEmissionEnable(bool enable);
    virtual void OnReachWall() {}
    /// The movement step of the row's path kind.
    virtual void OnTick();
    virtual void OnDispose();
    virtual void _OnSetPara() {}
    /// The hit test of one swept collider that is not a wall or shield.
    virtual void TrigMore(const Ref<Collider>& collider);
    virtual void OnAttrSet() {}
    virtual void _OnOverDis() {}

    Ref<SceneObject> _TransSelf;
    Ko::Util::SequencePool _SeqPool;
    CAction _ActionSelf{this};
    std::vector<float> _ArgArr;
    Row<cfg::TWeapon_weapon> _WeaponCfg;
    Ref<CEntityBase> EntityBase;

    CBulletTrigTestMgr _TrigMgr;
    CBulletColliderMgr _ColidMgr;
    CBulletMoveMgr _MoveMgr;
    CBulletChildObjMgr _ChildMgr;
    CBulletDataMgr _DataMgr;
    CBulletHitMgr _HitMgr;

private:
    void DealDragMark();

    bool _BEndedInPlay = false;
    /// The fading launch's step on the update hub.
    void LaunchStep(float delta);
};
