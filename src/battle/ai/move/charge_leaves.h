#pragma once

#include "battle/ai/move/move_base.h"

/// Charges straight along the body's facing with a bullet that carries the charge's hurt, as far
/// as the outer wall allows, kept a number of cells off the room's edge. It ends when it has
/// covered that, at its time limit or when a stun is noticed, and then takes its bullet back.
class AIBehavior_charge : public AIBehavior_move {
protected:
    struct Settings {
        float _rushPlanUnits;   // the longest charge
        float _speedRush;       // over the entity's own speed
        float _rushMaxSeconds;  // the longest that a charge lasts
        int _idBullet;
        int _distCorrect;  // cells kept from the room's edges
        bool walks;        // drives the walk itself, rather than watching the body move
        bool quietRun;     // the walk changes no clip
    };

    AIBehavior_charge(const Ref<CEntityBase>& entity, const Settings& settings)
        : AIBehavior_move(entity), settings(settings) {}

    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    /// Stops the walk and takes back the bullet, also when the charge is cut short.
    void EndRun() override;

    /// How the bullet is put on the body.
    virtual void PlaceBullet();
    /// Whether the charge is over before it has covered its length.
    virtual bool OutOfTime();
    /// Hears the stun of the entity: true as it begins, false as it ends.
    virtual void OnDizzy(bool isDizzy);

    /// Ends the charge; what it holds goes back as the run ends.
    EAIBehaviorState OnRushed() { return SUCCESS; }
    /// The charge's length, from the outer wall and the room's edges.
    float RushLength() const;
    /// Puts the bullet at the body with the body's turn.
    void AttachBullet();
    void StopWalk();

    const Settings settings;
    float _rushUnits = 0;
    Vec3 _posiStart;
    Ref<SceneObject> _bullet;
    bool _isDizzy = false;
    float _rushDeadlineSeconds = 0;
    bool _canStart = false;

private:
    bool subscribed = false;
};

/// A short charge with its bullet's collider switched on, at most 0.8 s.
class AIBehavior_move10710101 final : public AIBehavior_charge {
public:
    explicit AIBehavior_move10710101(const Ref<CEntityBase>& entity)
        : AIBehavior_charge(entity, {6, 0.6f, 0.8f, 10710101, 10, true, true}) {}

protected:
    void PlaceBullet() override;
};

/// A long fast charge to near the wall. Its bullet follows the body by itself. It ends when the
/// charge has covered its length, or has been stopped short, by a stone say, for its time limit:
/// the length counts only the outer wall, so a charge that only ended on covering it would leave
/// a monster that met a stone pressing against it for good.
class AIBehavior_move10540104 final : public AIBehavior_charge {
public:
    explicit AIBehavior_move10540104(const Ref<CEntityBase>& entity)
        : AIBehavior_charge(entity, {99, 7, 1.25f, 10540104, 2, true, false}) {}

protected:
    void Initialize() override;
    void PlaceBullet() override;
    bool OutOfTime() override;
    void OnDizzy(bool) override {}

private:
    float advancedUnits = 0;      // the farthest that the body has come in this run
    float advancedAtSeconds = 0;  // when it last came farther
};

/// A sword rush under the charging clip that the tree plays, for at most 1.25 s. No clip of
/// ours carries the body along, so the rush walks it, at twice its speed, without leaving that
/// clip: watching alone, the rush only ever timed out and struck where it stood.
class AIBehavior_chargeWatched : public AIBehavior_charge {
protected:
    AIBehavior_chargeWatched(const Ref<CEntityBase>& entity, int idBullet)
        : AIBehavior_charge(entity, {5, 2, 1.25f, idBullet, 0, true, true}) {}

    bool OutOfTime() override;
};

class AIBehavior_move10710301 final : public AIBehavior_chargeWatched {
public:
    explicit AIBehavior_move10710301(const Ref<CEntityBase>& entity)
        : AIBehavior_chargeWatched(entity, 10710301) {}
};

class AIBehavior_move10740301 final : public AIBehavior_chargeWatched {
public:
    explicit AIBehavior_move10740301(const Ref<CEntityBase>& entity)
        : AIBehavior_chargeWatched(entity, 10740301) {}
};
