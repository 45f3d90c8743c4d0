#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/row.h"
#include "core/timing/game_obj_pause.h"
#include "engine/math/vector.h"
#include "engine/physics/contact_listener.h"
#include "ui/frame/mvc/notification.h"

class Animator;
class BoxCollider;
class CEntityBase;
class CEntityHero;
class Collider;
namespace QELGameDataConfig {
struct TEquip;
struct TGoods_Food;
}  // namespace QELGameDataConfig

/// Moves a pickup along its drop: a straight slide on the ground from where it fell to where it
/// lands, while the jump animation of its first child gives the height. Its collider stays off
/// until it has landed and the absorb delay of the settings has passed. Not pausable: it runs on
/// the scaled clock, which stands still while the game is paused.
class CGameObjGoodsDrop : public Component {
public:
    void OnCreated() override;
    void OnFrame() override;

    void SetDropEnd(std::function<void()> action) { _action_OnDropEnd = std::move(action); }
    /// Starts a drop. The heights of both points are ignored: it lands at y = 0.
    void DropInitLast(Vec3 start, Vec3 end);
    /// Gives the first child the standard jump when the template has none.
    void InitDropAni();

    bool Dropping() const { return _bDrop_Update; }
    bool Delaying() const { return _bDelay; }
    float JumpTime() const { return _fDrop_jumpTime; }

protected:
    virtual std::string_view _sJumpAnimationName() const { return "GoodsJump"; }
    virtual void OnInit() {}

    float _fDrop_jumpTime = 0.67f;  // seconds

private:
    Ref<BoxCollider> _BoxCollider;
    std::function<void()> _action_OnDropEnd;
    Ref<Animator> _ani_Drop;
    bool _bDrop_Update = false;
    float _fDrop_x = 0;  // the displacement along x, and along z
    float _fDrop_y = 0;
    float _fDrop_StartTime = 0;
    float _fDrop_start_x = 0;
    float _fDrop_start_y = 0;
    bool _bDelay = false;
    float _fDelay_Time = 0;
    bool _bDropEndAction = false;
};

/// Everything a monster leaves for the hero: it drops, lands, waits for one of the hero's absorb
/// colliders, then lifts, hovers and flies to the hero with growing steps, and is handed over
/// once within `maxdis`. The id of a food class is the last four characters of its name.
class CGameObjFoodBase : public CGameObjPause, public ContactListener {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override { StartInitialize(); }
    void OnDestroyed() override { OnDispose(); }
    void OnTriggerEnter(const Ref<Collider>& other) override { ChildTriggerEnter(other); }
    void OnTriggerExit(const Ref<Collider>& other) override;

    /// The payload: an `int` amount or skill id, a `BattleItem` or a `BattleEquip`.
    void Initialize(AnyValue payload);
    virtual void SetEndPosition(Vec3 start, Vec3 end);
    Vec3 GetEndPosition() const { return EndPosition; }
    const AnyValue& GetData() const { return data; }
    bool GetAbsorbImme() const { return bAbsorbImme; }
    bool GetAbsorbing() const { return bStartAbsorb; }
    const Row<QELGameDataConfig::TGoods_Food>& m_Data() const { return goodsRow; }
    int GetFoodID() const { return FoodID; }
    int GetClassID() const { return ClassID; }
    const Ref<CGameObjGoodsDrop>& GoodsDrop() const { return m_GoodsDrop; }

    /// Applies it to the entity; the hero calls it when the pickup arrives.
    void GetGoods(CEntityBase& entity) { OnGetGoods(entity); }
    /// Starts the lift and flight to the hero, unless one runs already.
    void BeAbsorb(const Ref<CEntityHero>& hero);
    /// Gives it to the hero at once, as its arrival does.
    void HandOver(const Ref<CEntityHero>& hero);
    /// Leaves the room with no taker, as the run that it lies in ends.
    void Withdraw();
    void RotateEnable(bool enable);
    void TrailShow(bool show);
    void SetTrailScaleZ(float z);
    void DropEnd() { OnDropEnd(); }

    static constexpr float maxspeed = 1.0f;  // the longest flight step, world units a frame
    static constexpr float maxdis = 0.7f;    // the distance at which the hero takes it

protected:
    /// The class's own name, whose last four characters are its id.
    virtual std::string_view ClassTypeName() const { return "CGameObjFoodBase"; }

    void OnFrameUpdate() override { Absorbing(); }
    virtual void OnAwakeInitialize();
    virtual void StartInitialize() {}
    virtual void OnInitialize() {}
    virtual void OnEnables() {}
    virtual void OnDispose() {}
    virtual void OnDropEnd() {}
    virtual void OnGetGoods(CEntityBase& entity);
    virtual void OnGetGoodsEnd() {}
    virtual void OnAbsorb() {}
    /// The absorb rule: an absorb collider of the hero's on the layer that this pickup answers to.
    virtual void ChildTriggerEnter(const Ref<Collider>& collider);
    virtual void ChildTriggetExit(const Ref<SceneObject>&) {}
    virtual void OnAbsorbStart() {}

public:
    void SetEquip(Row<QELGameDataConfig::TEquip> row) { m_Equip = std::move(row); }

protected:
    void InitTrail();
    void Absorbing();
    void AbsorbEnd();
    /// Puts each mesh on the "Hit" layer, ordered by the id.
    void SortMeshes();

    int FoodID = 0;  // from the template, for the base class only
    std::string ClassName;
    int ClassID = 0;
    AnyValue data;
    Ref<BoxCollider> m_Box;
    Row<QELGameDataConfig::TEquip> m_Equip;
    Ref<CGameObjGoodsDrop> m_GoodsDrop;
    Vec3 EndPosition;
    bool bAbsorbImme = false;  // only the hero's "PlayerAbsorbImme" collider takes it
    Ref<Animator> Ani_Rotate;
    Ref<SceneObject> trail;
    bool bTrailShow = false;
    float flyStartDelayTime = 0;  // seconds before the lift
    float flyTime = 0.12f;        // of the lift
    float flyDelayTime = 0.4f;    // from the absorb's start to the flight's
    float flySpeed = 2;
    bool bFlyRotate = true;  // faces the hero while flying

private:
    Row<QELGameDataConfig::TGoods_Food> goodsRow;
    bool bStartAbsorb = false;
    float mAbsorbStartTime = 0;  // on the scaled clock
    float mAbsoryUpdateTime = 0;
    Ref<CEntityHero> AbsorbEntity;
    float startscalez = 0;  // the trail's length so far
};

/// Declares a food class's name, from which it takes its id.
#define FOOD_CLASS_NAME(Class)                        \
    std::string_view ClassTypeName() const override { \
        return #Class;                                \
    }

/// A health orb, which only the hero's own small reach takes.
class CGameObjFood1001 : public CGameObjFoodBase {
protected:
    FOOD_CLASS_NAME(CGameObjFood1001)
    void OnEnables() override { bAbsorbImme = true; }
};

/// A gold coin; the hero counts its amount as gold.
class CGameObjFood2001 : public CGameObjFoodBase {
public:
    int Amount() const;

protected:
    FOOD_CLASS_NAME(CGameObjFood2001)
    void OnGetGoods(CEntityBase& entity) override;
};

/// A coin that spins on the ground, but not in the air.
class CGameObjFood2002 : public CGameObjFood2001 {
protected:
    FOOD_CLASS_NAME(CGameObjFood2002)
    void OnEnables() override { RotateEnable(true); }
    void OnDropEnd() override { RotateEnable(false); }
    void OnAbsorb() override { RotateEnable(true); }
};

class CGameObjFood2003 : public CGameObjFood2002 {
protected:
    FOOD_CLASS_NAME(CGameObjFood2003)
};

/// The largest coin: it keeps the spin that enabling gave it.
class CGameObjFood2004 : public CGameObjFood2001 {
protected:
    FOOD_CLASS_NAME(CGameObjFood2004)
};

class CGameObjFood3001 : public CGameObjFoodBase {
protected:
    FOOD_CLASS_NAME(CGameObjFood3001)
};

class CGameObjFood3002 : public CGameObjFood3001 {
protected:
    FOOD_CLASS_NAME(CGameObjFood3002)
};
