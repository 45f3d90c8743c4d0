#pragma once

#include <memory>
#include <string>

#include "battle/ai/move/thunder_strikes.h"
#include "battle/ai_trees/floor_trees.h"
#include "battle/ai_trees/table_tree.h"

/// What the trees of the Clockwork Keep share: the clips of their skills, the charge glowing in a
/// hand, the sword lights that the map's pool keeps, the thunder of the bosses' storms and their
/// lanes of slowing ground.
class AIBehaviorTree_keep : public AIBehaviorTree_table {
protected:
    /// "Skill" takes the clip; then it is entered, or entered again with `force`.
    void PlaySkillClip(std::string clip, bool force);
    AINode SkillClip(std::string clip, bool force = false);
    void ChangeState(std::string_view state);

    /// Closes in, aims a moment and draws a warning line ahead before a sword rush.
    AINode NearWaitAttack(float nearDistance, const char* line, float timeExtend, float distMax,
                          bool isThroughWall);

    /// The charge in its hand: under that extra point of the body when it has one, else at the
    /// effect's own point of the body.
    void HandCharge(size_t node);
    void ReturnHandCharge();
    /// Gives an effect back to the battle's pool and forgets it.
    static void ReturnEffect(Ref<SceneObject>& effect);

    /// The path of an effect row's look.
    static std::string FxPath(int fxRow);
    /// An effect from the map's pool, hung under the point, shown.
    static void ShowPooled(Ref<SceneObject>& slot, const std::string& path,
                           const Ref<SceneObject>& parent, Vec3 localPosition);
    static void HidePooled(Ref<SceneObject>& slot);

    /// Starts a storm over the room's quarters; the storm it replaces strikes to its end first.
    void Thunder(std::shared_ptr<ActionThunder::ThunderPartDown>& handle, int count, float delay);
    /// A lane of slowing ground that grows from the point along the rotation, owned by the boss.
    void SlowdownLane(Vec3 at, const Quat& rotation);

    Ref<SceneObject> _VFXHandXuli;  // the charge in its hand
    int _idVFXSlowdownArea = 4000073;
};

/// The keep's swordsman: closes in, warns with a line, then rushes through with its sword lit.
class AIBehaviorTree_107101 final : public AIBehaviorTree_keep {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

private:
    AINode GetSeparateBulletSkill1();
    void ShowSwordEff(bool show);

    static constexpr int AttackStartWaitTime = 150;
    static constexpr int AttackStartWaitTime2 = 150;
    static constexpr int AttackEndWaitTime = 1000;
    static constexpr float ReadLineMaxDis = 3;
    static constexpr int FXID_DAOGUANG = 4000071;
    static constexpr int _idVFXHandXuli = 4000083;

    std::string mFxBean;      // the sword light's look
    Ref<SceneObject> mEffGo;  // the sword light while it shows
};

/// The rolling gear: winds up, then rushes and rebounds off the walls with a bullet riding on it;
/// or it wanders. The boss 107402 builds its own tree over this rush.
class AIBehaviorTree_107102 : public AIBehaviorTree_keep {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

protected:
    AINode GetSkillRush();

    bool bChild = false;  // a derived tree builds the root

private:
    void WindUp(bool on);
    void RushBullet();
    void ReturnRushBullet();
    /// Gives back what a rush cut off by a stun still holds.
    void RushCutOff();

    float _acceAniRushPrev = -0.5f;
    int _idBulletRush = 10710201;
    float _speedRatio = 0.5f;
    int _numRebound = 0;
    float _timeRound = 10;
    int _idSound = 3100074;
    Ref<SceneObject> _bulletRush;
    bool _woundUp = false;  // the wind-up's slowing of "Skill" is on
};

/// The keep's guard: a sword rush through a line that walls do not stop.
class AIBehaviorTree_107103 final : public AIBehaviorTree_keep {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    static constexpr float ReadLineMaxDis = 5;
};

/// The brass engineer: its rushing gear, a lane of slowing ground, and a spray of bolts.
class AIBehaviorTree_107402 final : public AIBehaviorTree_107102 {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

private:
    AINode GetSkillSlowdown();
    AINode GetSkillBullets();
    void ReadyEffect(int fxId);
    void ThunderEffect();
    void SlowdownArea();
    void ReturnEffects();

    float _acceAniSkill2Begin = 0;
    float _timeSkill2Begin = 1.1f;
    float _timeSkill3Begin = 1;
    Vec3 _offsetVFXReady{-1.04f, 0, 0};
    float _offset = 3;
    Ref<SceneObject> _VFXReady;
    Ref<SceneObject> _VFXThunder;
};

/// The knight-captain: a long sword rush, and a whip of wind with its blade alight.
class AIBehaviorTree_107403 final : public AIBehaviorTree_keep {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

private:
    AINode GetSwordSkill();
    AINode GetWindBulletSkill();
    void ShowSwordEff(bool show);

    static constexpr int AttackEndWaitTime = 500;
    static constexpr float ReadLineMaxDis = 9;
    static constexpr int FXID_WHIP2 = 4000077;
    static constexpr int attackid = 10740302;

    std::string mFxBean2;      // the whip's look
    Ref<SceneObject> mEffGo2;  // the whip's light while it shows
};

/// The gunner-marshal: shots aimed and shots spread, and a short storm.
class AIBehaviorTree_107404 final : public AIBehaviorTree_keep {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

    const std::shared_ptr<ActionThunder::ThunderPartDown>& Series() const { return receive; }

private:
    AINode GetSeparateBulletSkill1();
    AINode GetSeparateBulletSkill2();
    AINode GetSeparateBulletSkill3();

    static constexpr int AttackStartWaitTime = 300;
    static constexpr int AttackEndWaitTime = 1500;
    static constexpr int attackid = 10740401;
    static constexpr int attackid2 = 10740403;

    float delay = 0.5f;                                       // between the storm's strikes
    std::shared_ptr<ActionThunder::ThunderPartDown> receive;  // the last storm started
};

/// The drill engine: it shoots, burrows under the floor to come up elsewhere, and calls turrets.
class AIBehaviorTree_107405 final : public AIBehaviorTree_floor {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    AINode GetSeparateBulletSkill(int weapon);
    AINode GetSkillCall();
    bool CanCall();

    static constexpr int attackid = 10740501;
    static constexpr int attackid2 = 10740502;

    int _numAlive = 3;
    int _numCallEvery = 1;
    int _callRadiusMin = 2;
    int _callRadiusMax = 2;
    int _callID = 107105;
};
