#pragma once

/// The objects that skills and monster jumps put into a room to hurt or hinder enemies on contact.
/// Each is an effect of the pool that carries one of these components:
///
/// - a trigger (`CPassiveSpellTrigGoodAttr` and its kinds) hits an enemy each time its body enters.
///   The objects that scripts place are kept in a table of the battle, so that a room change
///   clears or blinks them and the battle's end returns them to the pool;
/// - a skill area (`CPassiveCtrlTrigGoodBase`) keeps the enemies standing inside and renews its
///   debuffs on them every frame, until its time runs out.
///
/// "Enemy" is by team; an owner of none counts as the monsters'.

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/ptr.h"
#include "core/events/event_args.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CEntityBase;
class CPassiveSpell;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class CRoomInfo;

class CPassiveSpellTrigGoodAttr : public Component, public ContactListener {
public:
    /// One placed object and the triggers on it and its children.
    struct EffectClass {
        Ref<SceneObject> o;
        std::vector<Ref<CPassiveSpellTrigGoodAttr>> list;
        bool bGotoRoomDispose = false;  // it goes at the next room change
    };

    /// Puts `o` in the table and starts its triggers; none when `o` is none or already there.
    static std::vector<Ref<CPassiveSpellTrigGoodAttr>> Add(const Ref<CEntityBase>& entity,
                                                           const Ref<SceneObject>& o,
                                                           bool bGotoRoomDispose,
                                                           const std::vector<float>& args);
    /// Takes `o` out of the table and disposes its triggers; false when it is not there.
    static bool Remove(const Ref<SceneObject>& o);
    /// At the start of a battle.
    static void InitData();
    /// At its end: every object back to the pool.
    static void DisposeData();
    /// Objects that go with the room go back to the pool; the others blink and start again.
    static void OnGotoNextRoom(const CRoomInfo& room);

    void Init(const Ref<CEntityBase>& entity, const std::vector<float>& args);
    void Dispose();
    void KillSequence();
    /// Off for a moment, then on again with its particles cleared.
    void OntoNextRoom(const CRoomInfo& room);
    /// Hurts by the owner's attack times `hitratio`, with its weapon's flat attack or else 20.
    void Attack(const Ref<CEntityBase>& entity, float hitratio);
    /// `Attack` at the first argument, or 1.
    void AttackByArg(const Ref<CEntityBase>& entity);

    void OnTriggerEnter(const Ref<Collider>& other) override;

    const Ref<CEntityBase>& Owner() const { return m_Entity; }

protected:
    virtual void OnInit() {}
    virtual void OnDispose() {}
    virtual void TriggerEnter(const Ref<CEntityBase>& entity) { Attack(entity, 1); }
    /// 0 for one that was not given.
    float Arg(size_t index) const { return index < args.size() ? args[index] : 0; }

    Ref<CEntityBase> m_Entity;
    std::vector<float> args;
    std::vector<Ref<ParticleSystem>> particles;
    std::vector<Ref<MeshRenderer>> meshes;
    Tween seq;
};

/// A monster's landing: a body hit of the owner, through a sphere that is open for half a second
/// from each time the pooled object is used.
class CJmpSpell : public CPassiveSpellTrigGoodAttr {
public:
    static constexpr float kOpenTime = 0.5f;
    static constexpr int kHitSound = 9500004;

    void OnEnabled() override;
    void OnFrame() override;

protected:
    void TriggerEnter(const Ref<CEntityBase>& entity) override;

private:
    float mAliveTime = 0;
};

/// The same body hit, through a sphere that stays open.
class CPassiveCtrlSphereHitBody final : public CPassiveSpellTrigGoodAttr {
protected:
    void TriggerEnter(const Ref<CEntityBase>& entity) override;
};

/// A skill hit of the owner's base attack, rounded up.
class CPassiveCtrlSpellHit final : public CPassiveSpellTrigGoodAttr {
protected:
    void TriggerEnter(const Ref<CEntityBase>& entity) override;
};

/// A skill hit of the owner's attack, a buff of the owner's, and the target's hit sound.
class CPassiveCtrlTrigHitSkill1 : public CPassiveSpellTrigGoodAttr {
protected:
    void TriggerEnter(const Ref<CEntityBase>& entity) override;
};

/// The buff first, carrying the ratio, then a skill hit of the base attack.
class CPassiveCtrlTrigHitSkill4 final : public CPassiveCtrlTrigHitSkill1 {
protected:
    void TriggerEnter(const Ref<CEntityBase>& entity) override;
};

/// A skill's area: the enemies inside get its debuffs every frame, until its time is up.
class CPassiveCtrlTrigGoodBase : public Component, public ContactListener {
public:
    /// Its debuffs from the script's row, its time from its skill's second argument.
    void Init(const Ref<CEntityBase>& entity, const Ref<CPassiveSpell>& alone);
    /// Back to the pool.
    void Dispose();

    void OnFrame() override;
    void OnTriggerEnter(const Ref<Collider>& other) override;
    void OnTriggerExit(const Ref<Collider>& other) override;

    virtual void OnEntityScaled() {}

    Delegate<void(const Ref<CPassiveCtrlTrigGoodBase>&)> OnGoodDispose;

protected:
    virtual void OnFrameUpdate();
    virtual void OnInit() {}
    virtual bool CanHitEntity(const Ref<CEntityBase>& /*target*/) { return true; }

    Ref<CPassiveSpell> mSkillAlone;
    Ref<CEntityBase> m_Entity;
    float time = 0;                       // seconds
    float starttime = 0;                  // game time at `Init`
    std::vector<Ref<CEntityBase>> mList;  // in order of entry, once for each entry
    std::vector<int> debuffs;
};

/// An area that grows with its owner's body.
class CPassiveCtrlTrigEntScale final : public CPassiveCtrlTrigGoodBase {
public:
    /// Each call scales its round colliders again.
    void OnEntityScaled() override;
};

/// Drops areas behind its owner, one every so far walked.
class CPassiveCtrlMoveEntScale : public Object {
public:
    /// The spacing is the skill's first argument.
    void Init(const Ref<CEntityBase>& entity, const Ref<CPassiveSpell>& alone);
    void Dispose();
    void RemoveGoods();
    void OnEntityScaled();

private:
    void OnPositionBy(const EventArgs& args);
    void CreateOne();
    void OnAreaDisposed(const Ref<CPassiveCtrlTrigGoodBase>& area);

    Ref<CEntityBase> m_Entity;
    Ref<CPassiveSpell> mPassiveSpell;
    float createdis = 0;
    float currentdis = 0;
    std::vector<Ref<CPassiveCtrlTrigGoodBase>> mList;
    Ref<SceneObject> good;  // the last area made
};
