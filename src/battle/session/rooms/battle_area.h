#pragma once

#include "base/ptr.h"
#include "core/timing/game_obj_pause.h"
#include "engine/physics/contact_listener.h"

class CEntityBase;

/// What an area does to whoever stands in it. The map manager counts who is inside areas of one
/// kind, so that overlapping areas apply and lift it in step.
class IBattleAreaType : public Object {
public:
    /// `entity` owns the area, `entityTarget` stands in it.
    virtual void Effect(const Ref<CEntityBase>& entity, const Ref<CEntityBase>& entityTarget) = 0;
    virtual void CancelEffect(const Ref<CEntityBase>& entityTarget) = 0;
};

/// Does nothing.
class BattleAreaTypeBase : public IBattleAreaType {
public:
    void Effect(const Ref<CEntityBase>&, const Ref<CEntityBase>&) override {}
    void CancelEffect(const Ref<CEntityBase>&) override {}
};

/// Slows whoever stands inside.
class BattleAreaTypeSlowdown final : public BattleAreaTypeBase {
public:
    static constexpr int idBuff = 9417;

    void Effect(const Ref<CEntityBase>& entity, const Ref<CEntityBase>& entityTarget) override;
    void CancelEffect(const Ref<CEntityBase>& entityTarget) override;
};

/// A trigger volume of the room, made by a weapon, that acts on entities while they stand in it.
/// It lasts until its owner takes it back or the next room clears it.
///
/// Every area shares one kind: a plain one until a weapon's area class sets its own, which then
/// serves all areas of the battle.
class BattleAreaBase : public CGameObjPause, public ContactListener {
public:
    void OnCreated() final;
    void OnStarted() final;
    void OnEnabled() final { OnEnableInternal(); }
    void OnDisabled() final { OnDisableInternal(); }
    void OnTriggerEnter(const Ref<Collider>& other) final { OnTriggerEnterInternal(other); }
    void OnTriggerExit(const Ref<Collider>& other) final { OnTriggerExitInternal(other); }

    const Ref<CEntityBase>& entity() const { return owner; }
    void SetEntity(const Ref<CEntityBase>& value) { owner = value; }

    /// The kind that every area has from now on.
    static void SetAreaType(const Ptr<IBattleAreaType>& type);
    virtual Ptr<IBattleAreaType> GetBattleAreaType() const;

protected:
    virtual void OnEnableInternal() {}
    virtual void OnDisableInternal() {}
    virtual void AwakeInternal() {}
    virtual void OnTriggerEnterInternal(const Ref<Collider>&) {}
    virtual void OnTriggerExitInternal(const Ref<Collider>&) {}
    virtual void OnGotoNextRoomBefore() {}

private:
    Ref<CEntityBase> owner;
};

/// An area that acts on heroes.
class BattleArea2Hero : public BattleAreaBase {
protected:
    void OnTriggerEnterInternal(const Ref<Collider>& other) override;
    void OnTriggerExitInternal(const Ref<Collider>& other) override;

private:
    void Count(const Ref<Collider>& other, int delta);
};
