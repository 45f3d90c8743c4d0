#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/entity/battle_command.h"
#include "battle/entity/entity_types.h"
#include "battle/entity/satellites/body_data.h"
#include "config/row.h"
#include "core/events/event_mgr.h"
#include "engine/physics/contact_listener.h"
#include "engine/tween/tween.h"

class AniFSMMachine_entity;
class AttackControl;
class BloodSlipUI;
class CAction;
class CAttackedAnimate;
class CAttackedBase;
class CAttackedMgr;
class CBuffEffect;
class CBulletObjBase;
class CEntityBodyBase;
class CEntityData;
class CEntityRotateBall;
class CSkillAgent;
class CWalkCtrl;
class DragMarkComp;
class ModelMask;
class PlaneSquad;
class RigidBody;
class WpObj_Base;
struct CAttackedData;
enum class ERoomType;
namespace GameClient {
struct TSkill;
}
namespace QELGameDataConfig {
struct TCharacter_Char;
}

/// Anyone who takes part in a battle. It sits on the root of a template, and owns the parts that
/// do the work. The root never turns: facing is the model's, `Child()`.
///
/// Its creator sets the flags, calls `SetRoomType` and then `Initialize`. It ends by dying or by
/// `Dispose`; its data can be read for as long as a `Ref` to it is left.
class CEntityBase : public Component, public ContactListener {
public:
    CEntityBase();
    ~CEntityBase() override;

    static bool IsFireRoleID(int id);
    static bool IsEliteByCharID(int charID);

    // Life and death: entity_base.cpp.

    void Initialize(int id);
    /// Each of these three may be called again, and then does nothing.
    void Dispose();
    void DisposeLogic();
    /// An `effID` below 1 means the character's own death effect.
    void DisposeMesh(bool showeffect, int effID);

    /// Invalid is an error.
    EEntityType Type() const;
    void SetEntityType(EEntityType type);
    /// In a boss room, whoever was not summoned is a boss.
    void SetRoomType(ERoomType type);
    /// The same for a split copy, summoned or not.
    void SetEntityDivide(ERoomType type);
    /// Whether this is the player's own hero.
    bool IsSelf() const;
    bool IsEliteEntity() const;
    virtual bool IsFireRole() const { return false; }

    /// Damage is negative. Does nothing to the dead.
    void ChangeHP(const Ref<CEntityBase>& source, int64_t HP);
    void ChangeHPMust(const Ref<CEntityBase>& source, int64_t HP);
    bool GetIsDead() const;
    /// Starts the hit interval.
    void UpdateHittedTime();
    void DeadBefore() { OnDeadBefore(); }
    /// Lets the body slide on along its last knock-back.
    void StartDeadOffSet() { _isDead_Play = true; }

    // Events, commands, hits, targets and skills: entity_combat.cpp.

    void AddEvent(std::string_view key, const EventHandle& handle);
    void RemoveEvent(std::string_view key, const EventHandle& handle);
    void RemoveEvent(std::string_view key);
    void RemoveAllEvent();
    void DispatchEvent(std::string_view key, const EventArgs& args = {});

    void AddController(const Ptr<CAttackedBase>& controller);
    /// The first that is a `T`.
    template <class T>
    Ref<T> GetController() const;
    /// The last that is a `T`.
    template <class T>
    void RemoveController();
    /// Every controller sees every command, in the order they were added.
    void ExeCmd(GameBattleActType action, const CommandData& data);
    Ref<CBuffEffect> GetBuffByID(int buffID) const;
    std::vector<Ptr<CBuffEffect>> GetBuffListByID(int buffID) const;
    bool RemoveBuffByID(int buffID);

    /// False while it is invincible, and for its hit interval after damage.
    bool GetCanHitted() const;
    CAttackedData GetHittedData(bool bulletthrough, float bulletangle);
    CAttackedData GetHittedData(const CBulletObjBase& bullet);
    /// Takes the knock-back and shows the hit. False when super armour refuses it.
    virtual bool SetHitted(const CAttackedData& data);
    void SetAttackBackData(const CAttackedData& data, bool useCustomDir, float dirX, float dirZ);
    Vec3 GetHittedDirection() const { return Vec_Hitted_Dir.Normalized(); }
    /// Counted, as are `SetCollider`, `SetTrigger` and the `Show` calls: requests must balance.
    void SetSuperArmor(bool value) { _nSuperArmor += value ? 1 : -1; }
    bool GetSuperArmor() const { return _nSuperArmor > 0; }
    void SetCanHit(bool value) { _IsCanHit = value; }

    /// Looks for a new target when the old one is gone. A dead hero of the player stays the target.
    Ref<CEntityBase> AttackTarget();
    /// Only the player's hero can be given none, or a dead one.
    void SetAttackTarget(const Ref<CEntityBase>& target);
    void ReFindHatred();
    virtual bool CheckCanAttackStart() { return true; }

    void AddSkill(int skillId, const EventArgs& args = {});
    void RemoveSkill(int skillId);
    void AddSkillAttribute(int skillId, const EventArgs& args = {});
    void AddSkillOverLying(int skillId, const EventArgs& args = {});
    /// The learnt skills, as the server stores them.
    std::vector<GameClient::TSkill> GetTSkillList() const;
    std::vector<int> GetShowSkillList() const;
    void OnModelScaled();

    void AddDebuff(int debuffid) { DebuffList.push_back(debuffid); }
    void RemoveDebuff(int debuffid);
    const std::vector<int>& GetDebuffList() const { return DebuffList; }
    void BattleInGetGoods(int goodid);

    // What is seen and heard, the weapon, and companions: entity_presentation.cpp.

    /// At the node that the effect's row names, or else at `pos`. Empty without a row.
    Ref<SceneObject> PlayEffect(int fxId, Vec3 pos = {}, const Quat& rota = {},
                                bool forcePos = false);
    Ref<SceneObject> GetEffect(int fxId) { return PlayEffect(fxId); }
    void PlaySound(int soundid) const;
    void PlayHittedSound() const;
    /// By the numbers of the effect and weapon tables.
    Ref<SceneObject> GetKetNode(int index) const;
    Ref<SceneObject> GetBulletCreateNode(int index) const;
    const Ref<SceneObject>& Child() const { return _child; }

    /// The bar redraws its health and shield.
    void UpdateHPSlider();
    void ShowRelifeNum(int num);
    /// Passes one counted request on to the bar itself.
    void ShowHPSlider(bool show);
    void ShowHP(bool show);
    void ShowMesh(bool show);
    bool IsMeshShow() const { return _nShowCountMesh > 0; }
    /// The bar, the mesh and the colliders together.
    void ShowEntity(bool show);
    /// The same, but not counted.
    void ShowChallengeEntity(bool show);
    bool GetIsInCamera() const;

    void InitWeapon(int WeaponID);
    void ChangeWeapon(int WeaponID);
    virtual void PlayAttack();
    void WeaponHandUpdate();
    void WeaponHandShow(bool show);

    void AddNewRotateAttribute(const Ref<SceneObject>& o);
    void RemoveRotateAttribute(const Ref<SceneObject>& o);
    void ChangeRotateAttributeValue(float radius, float rotateSpeed);
    static Vec3 GetPetGroundPos(int index);
    /// Its drones: `AddPlane`, `RemovePlane`, `ResetPlanePos`, `IsPlaneClose`.
    PlaneSquad& Planes() const { return *planes; }
    /// Empty when it has as many of that id as it may. With a `time` of 0 it lasts for the room.
    Ref<CEntityBodyBase> CreatePartBody(int partbodyid, Vec3 pos, float time);

    /// Through its animation machine; a state that its rules refuse is not entered.
    void ChangeAnimation(std::string_view state);
    void ResumeAnimation();
    /// The end of the "Hitted" state: the body squashes, if it has the hit animation.
    void OnHittedAnimationEnd();

    // Moving and colliding: entity_movement.cpp.

    /// The last known one, once the object is gone.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    /// Slides along obstacles, or stops at them in a knock-back.
    void SetPositionBy(Vec3 move);
    /// The same, unless it is stunned.
    void SelfMoveBy(Vec3 move);
    void SetPositionByInternal(Vec3 move);
    Vec3 GetMoveDistance(Vec3 move) const;
    /// A note of the model's facing, kept by whoever turns it.
    Vec3 eulerAngles() const { return _eulerAngles; }
    void SetEulerAngles(Vec3 angles) { _eulerAngles = angles; }
    void MoveStart() { OnMoveStart(); }
    Ref<RigidBody> rigid() const;

    /// Pushes a new split copy to the cell at this offset, over five frames.
    void DivideAction(float x, float z);
    const std::string& DivideID() const { return _DivideID; }
    /// Joins a split group. Only the first id counts.
    void SetDivideID(const std::string& id);
    void SetCallID(int callid, Vec3 endpos);
    Vec3 CallEndPos() const { return _CallEndPos; }

    void StartBeDrag(Vec3 destPos, float dragFactor);
    void EndBeDrag();
    bool BeingDrag() const { return mBeingDrag; }
    Vec3 GetDraggingDir() const;

    void SetCollider(bool enable);
    bool GetColliderEnable() const;
    void SetTrigger(bool on);
    bool GetColliderTrigger() const;
    /// The radius of its capsule.
    float GetCollidersSize() const;
    void RemoveColliders();
    /// False lets it pass over stones and water, and true does not take that back.
    void SetObstacleCollider(bool value);
    void SetFlying(bool fly);
    void SetFlyWater(bool fly);
    void SetFlyStone(bool fly);
    void SetFlyOne(std::string_view layer, bool fly);
    bool GetFlying() const { return _IsFlyStone; }
    bool IsFlyWater() const { return _IsFlyWater; }
    void SetWaterColider(bool bEnable);
    void SetWallColider(bool bEnable, const Delegate<>& leaveWallCb);
    /// Multiplies the present scale of the body and the colliders.
    void SetBodyScale(float value);

    void OnFrame() final;
    void OnPhysicsStep() final;
    void OnTriggerEnter(const Ref<Collider>& other) final { OnTriggerEnterExtra(other); }
    void OnTriggerExit(const Ref<Collider>& other) final { OnTriggerExitExtra(other); }
    void OnCollisionEnter(const Collision& collision) final;
    void OnCollisionExit(const Collision& collision) final { CollisionExitExtra(collision); }

    int IDEntity = 0;
    Row<cfg::TCharacter_Char> Data_table;
    EEntityType EntityType = EEntityType::Invalid;
    EEntityState EntityState = EEntityState::Normal;
    bool bCall = false;    // it was summoned
    bool bDivide = false;  // it was split off
    int CallID = 0;
    bool CanBeHatred = true;       // others may take it as their target
    bool ForceHatredFlag = false;  // a decoy: enemies prefer it, and it has no target itself
    bool _IsCanHit = true;         // what the last line-of-sight test on it found
    float TimeAlive = 0;           // without the time spent stunned
    float LastHittedTime = 0;
    float Hitted_Dis = 0;     // the speed of a knock-back or a drag
    Vec3 Vec_Hitted_Dir;      // the last knock-back; its length is the hit's back ratio
    int HittedBackIndex = 0;  // knock-back steps left
    std::map<int, std::string> mTSkillModifyDic;  // attribute texts that are saved with skills

    Ptr<CEntityData> DataEntity;
    Ptr<AniFSMMachine_entity> AniFSMMachine;
    Ptr<CWalkCtrl> WalkCtrl;
    Ptr<AttackControl> AttackCtrl;
    Ptr<WpObj_Base> WeaponObj;  // may be empty, as may the four below
    Ref<CAttackedAnimate> HittedAnim;
    Ref<BloodSlipUI> HPSliderObj;
    Ref<SceneObject> m_WeaponHand;
    Ref<DragMarkComp> mDragMark;
    Ref<ModelMask> BodyObj;
    Ptr<CSkillAgent> SkillAgent;
    Ptr<CAttackedMgr> _AttackMgr;

    Event<> Action_OnAttack{this};
    Event<> Action_OnDispose{this};
    Event<LayerRecoverCheckType> Action_OnPassRoom{this};
    Event<bool> Action_OnBeDizzy{this};
    Event<const Ref<CEntityBase>&> Action_OnMirrorDead{this};
    Event<int, int> Action_OnAttackStoreUpdate{this};  // charges needed, charges stored
    Event<float> Action_OnEnergyProgUpdate{this};
    Event<float> Action_OnFireProgUpdate{this};
    Event<FireProgState> Action_OnFireProgStateUpdate{this};
    Event<const Collision&> Action_OnEventCollisionEnter{this};

protected:
    // In the order that `Initialize` calls them.
    virtual void OnInitializeBefore() {}
    virtual void OnCreateModel() {}
    virtual void OnInitialize() {}
    virtual void StartInit() {}

    virtual void UpdateProcess(float delta);
    virtual void UpdateFixed() {}
    /// One fixed step of a knock-back: moves by `push` while steps are left, and ends the hit
    /// state once they are spent.
    void StepKnockBack(float push);
    virtual void OnMoveStart() {}
    virtual void OnSetPositionBy(Vec3 /*move*/) {}
    virtual void OnTriggerEnterExtra(const Ref<Collider>& /*other*/) {}
    virtual void OnTriggerExitExtra(const Ref<Collider>& /*other*/) {}
    virtual void CollisionEnterExtra(const Collision&) {}
    virtual void CollisionExitExtra(const Collision&) {}

    /// May turn a hit that is about to land into a defended one.
    virtual void OnHittedData(CAttackedData&, bool /*bulletthrough*/, float /*bulletangle*/) {}
    virtual void OnBeforeChangeHP(float /*hpPer*/) {}
    virtual void OnChangeHP(const Ref<CEntityBase>& /*source*/, int64_t /*HP*/) {}
    /// Its share of the boss bar. Throws unless overridden.
    virtual int64_t GetBossHP() const;
    /// What catching it takes. Throws unless overridden.
    virtual int GetCatchCondition() const;
    /// False keeps `SetPositionBy` from moving it.
    virtual bool GetCanPositionBy() const { return true; }
    virtual void OnSetFlying(bool /*fly*/) {}

    virtual void OnDeadBefore();
    /// Stops its own ways of moving; the base has none.
    virtual void RemoveMove() {}
    virtual void DeadCallBack();
    virtual void OnDisposeLogic() {}
    virtual void OnDispose() {}

    /// Weakens a hit that meets a shield held in front. False for one from behind.
    bool DefendFront(CAttackedData& data, float bulletangle) const;
    /// How readily the character is knocked back; 0 for not at all.
    float BackRatio() const;
    void DisposeHPSlider();

    std::string HP_Name = "role_hpslide";
    Ptr<CAction> _ActionEntity;
    Tween mDeadSeq;

private:
    void UpdateName();
    void InitRigidBody();
    void CreateAniFSM();
    void CreateModel();
    void CreateHPSlider();
    void OnInitAfter();
    void InitBossHP();
    void MissBossHP();
    void UpdateDead();
    Routine DelayDispose();
    void ShowDieEff(bool showeffect, int effID);
    void FadeOutDecoy();
    void RemoveControllerAt(size_t index);
    /// The debugging switches may zero any change.
    int64_t AfterCheats(int64_t HP) const;
    void OnPartBodyRemove(int partbodyid);
    /// The count of that id, with its cap, made on first use.
    CBodyData& PartBodyData(int partbodyid);
    /// Whether a skill that builds on another may be added; warns `caller`'s name when not.
    bool HoldsMainSkillOf(int skillId, const char* caller) const;
    void RemoveControllers();
    void OnDivideUpdate(float delta);
    void RemoveDivideUpdate();
    void OnDragUpdate(float delta);

    EventMgr mEventMgr;
    std::vector<Ptr<CAttackedBase>> _AttackList;
    Ref<CEntityBase> _AttackTarget;
    std::vector<int> DebuffList;
    Ref<SceneObject> _child;
    Ptr<CEntityRotateBall> mRotateAttribute;
    Ptr<PlaneSquad> planes;
    std::map<int, CBodyData> mPartBodyList;  // by part-body id

    int _nSuperArmor = 0;
    int _nShowCountHP = 1;
    int _nShowCountMesh = 1;
    int collidercount = 1;
    bool _IsShowChallenge = true;
    bool _IsFlyWater = false;
    bool _IsFlyStone = false;

    Vec3 _position;
    Vec3 _eulerAngles;
    Vec3 _CallEndPos;
    std::string _DivideID;
    Vec3 _DivideVector;
    int divide_frame = 0;
    bool mBeingDrag = false;
    Vec3 mDragDestPos;
    float mDragPastTime = 0;

    bool _isDead_Play = false;
    int _nDead_CurrentCount = 0;
    bool dying = false;
    bool fadingOut = false;
    bool logicDisposed = false;
    bool meshDisposed = false;
    bool disposed = false;
};

template <class T>
Ref<T> CEntityBase::GetController() const {
    for (const Ptr<CAttackedBase>& controller : _AttackList) {
        if (Ptr<T> found = controller.As<T>()) return found;
    }
    return nullptr;
}

template <class T>
void CEntityBase::RemoveController() {
    for (size_t index = _AttackList.size(); index-- > 0;) {
        if (_AttackList[index].As<T>()) return RemoveControllerAt(index);
    }
}
