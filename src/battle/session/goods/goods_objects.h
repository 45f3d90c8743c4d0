#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/row.h"
#include "core/timing/c_action.h"
#include "core/timing/game_obj_pause.h"
#include "engine/math/vector.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics.h"

class Animated;
class BoxCollider;
class CEntityHero;
class CRoomInfo;
class SpriteRenderer;
class WorldText;
namespace QELGameDataConfig {
struct TGoods_Goods;
}

/// A fixture of a room that acts on the player's hero when it steps on it. The goods id of a
/// class is the last four characters of its name.
class CGameObjGoodsBase : public CGameObjPause, public ContactListener {
public:
    void OnCreated() override;
    void OnStarted() override { StartInit(); }
    void OnEnabled() override { Initialize(); }
    void OnDisabled() override { OnDispose(); }
    void OnTriggerEnter(const Ref<Collider>& other) override;
    void OnTriggerExit(const Ref<Collider>& other) override;

    int GoodsID() const { return _IDObject; }
    const Row<QELGameDataConfig::TGoods_Goods>& m_Data() const { return goodsRow; }

    virtual void TriggerEnterTo(const Ref<SceneObject>&) {}
    virtual void TriggetExitTo(const Ref<SceneObject>&) {}

protected:
    virtual std::string_view ClassTypeName() const { return "CGameObjGoodsBase"; }
    virtual void AwakeInit() {}
    virtual void StartInit() {}
    virtual void Initialize() {}
    virtual void OnDispose() {}

    /// The battle's hero when `object` is its own.
    static Ref<CEntityHero> HeroIf(const Ref<SceneObject>& object);

    std::string _NameObject;
    int _IDObject = 0;
    Ref<BoxCollider> m_Box;

private:
    Row<QELGameDataConfig::TGoods_Goods> goodsRow;
};

#define GOODS_CLASS_NAME(Class)                       \
    std::string_view ClassTypeName() const override { \
        return #Class;                                \
    }

/// A zone that keeps giving the hero buff 1020 while it stands inside on foot.
class CGameObjGoods1002 final : public CGameObjGoodsBase {
public:
    void TriggerEnterTo(const Ref<SceneObject>& object) override;
    void TriggetExitTo(const Ref<SceneObject>& object) override;

protected:
    GOODS_CLASS_NAME(CGameObjGoods1002)
    void OnFrameUpdate() override;

private:
    bool bStartTrap = false;
    float trapTime = -1;  // when it last gave the buff
};

/// A fire trap: it fires for 2 s out of every 4, and a hero who walks into it then takes 20.
class CGameObjGoods1003 final : public CGameObjGoodsBase {
public:
    void TriggerEnterTo(const Ref<SceneObject>& object) override;
    /// A hidden box lies 10000 units away, where nothing meets it.
    void DisplayBoxs(bool show);
    void CreateEffect();
    bool Firing() const { return bStartFire; }

protected:
    GOODS_CLASS_NAME(CGameObjGoods1003)
    void Initialize() override;
    void OnFrameUpdate() override;

private:
    static constexpr float delaytime = 4;  // the cycle, in seconds
    static constexpr float firetime = 2;   // of each cycle, firing
    float currenttime = 0;
    bool bStartFire = false;
    float firecurrenttime = 0;
    Ref<BoxCollider> box;
};

class CGameObjGoods1004;

/// Turns a box into an overlap test with the hero's layer, once in each frame that time moves.
/// Disabling it disarms what it serves.
class CGameObjTriggerBase final : public Component {
public:
    void OnCreated() override;
    void OnFrame() override;

    void SetGoods(const Ref<CGameObjGoodsBase>& goods) { _Goods = goods; }

private:
    Ref<CGameObjGoodsBase> _Goods;
    Ref<BoxCollider> _box;
    float _lasttime = -1;
    std::vector<CastHit> _Trigger_RaycastHits;
    Vec3 dir{0, 1, 0};
};

/// A spike trap that arms and disarms every 3 s. Armed, it hurts the hero standing on it by the
/// map's trap damage at most once a second.
class CGameObjGoods1004 : public CGameObjGoodsBase {
public:
    void TriggerEnterTo(const Ref<SceneObject>& object) override;
    void PlayEffect();
    bool Armed() const { return _bStartSunken; }

protected:
    GOODS_CLASS_NAME(CGameObjGoods1004)
    void Initialize() override;
    void OnFrameUpdate() override;

    bool _bStartSunken = true;  // armed

private:
    static constexpr float SwtichToTrapTime = 3;    // disarmed, in seconds
    static constexpr float SwitchToNoTrapTime = 3;  // armed
    float _switchTime = 0;
    Ref<CGameObjTriggerBase> _colliderBase;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<SceneObject> _gameObject_effet;
    float _fSunkenTime = 0;  // of the last hit
    int64_t framecount = 0;  // the engine's frame at its last unpaused step
};

/// The same spike trap in the opposite phase.
class CGameObjGoods1005 final : public CGameObjGoods1004 {
protected:
    GOODS_CLASS_NAME(CGameObjGoods1005)
    void Initialize() override;
};

/// A pressure button whose cap sinks while the hero stands on it.
class CGameObjGoods1101 final : public CGameObjGoodsBase {
public:
    void TriggerEnterTo(const Ref<SceneObject>& object) override;
    void TriggetExitTo(const Ref<SceneObject>& object) override;

protected:
    GOODS_CLASS_NAME(CGameObjGoods1101)
    void Initialize() override;

private:
    static constexpr float y_up = 0.128f;
    static constexpr float y_down = 0.07f;
    Ref<SceneObject> button;
};

/// A teleport door: stepping in sends the hero to the room's other door.
class CGameObjGoods1151 final : public CGameObjGoodsBase {
public:
    enum class DoorState { eNormal, eThrough };

    /// The doors of the room, and the steps of a teleport, one after another.
    class Door1151 final : public Object {
    public:
        Door1151();
        void AddDoor(const Ref<CGameObjGoods1151>& door);
        void GotoDoor(const Ref<CGameObjGoods1151>& door);
        /// The first door that is not this one.
        Ref<CGameObjGoods1151> GetOtherDoor(const Ref<CGameObjGoods1151>& door) const;
        void OnGotoNextRoom(const CRoomInfo& room);
        void Clear();
        void Dispose();
        size_t DoorCount() const { return Doors.size(); }

    private:
        std::vector<Ref<CGameObjGoods1151>> Doors;
        CAction action{this};
    };

    /// Made at the first door of a battle; the battle's release disposes of it and sets it empty.
    static Ptr<Door1151>& DoorData();
    void TriggerEnterTo(const Ref<SceneObject>& object) override;
    void TriggetExitTo(const Ref<SceneObject>& object) override;
    void SetState(DoorState value) { state = value; }
    DoorState State() const { return state; }

protected:
    GOODS_CLASS_NAME(CGameObjGoods1151)
    void StartInit() override;

private:
    DoorState state = DoorState::eNormal;
};

/// A trap that patrols between where it was placed and an end point at 3 units a second, turning
/// round at each end, and hurts the hero it runs into.
class CGameObjGoods2001 final : public CGameObjGoodsBase {
public:
    /// A local position, as the map places its end marker.
    void SetEndPosition(Vec3 end);
    void TriggerEnterTo(const Ref<SceneObject>& object) override;
    int State() const { return state; }

protected:
    GOODS_CLASS_NAME(CGameObjGoods2001)
    void Initialize() override;
    void OnFrameUpdate() override;

private:
    static constexpr float speed = 3;
    Vec3 startpos;
    Vec3 endpos;
    Vec3 dir;
    float dis = 0;
    int state = 0;  // 0 going out, 1 coming back
    Ref<SceneObject> child;
};

/// The "?" floating over a room event, "!" when near.
class CGameObjGoodsEvent final : public Component {
public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Near();
    void Far();

private:
    Ref<WorldText> _textMesh;
    Ref<Animated> _ani;
};
