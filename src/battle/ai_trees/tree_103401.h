#pragma once

#include "battle/ai_trees/floor_trees.h"

class ParticleSystem;

/// The first boss of the marsh: it raises the drowned, drops coffins on the hero and about the
/// room, spits venom, hurls a whirling orb and burrows to another spot. Glows on its bones and
/// fingers light up with the venom, the raising and the coffins.
class AIBehaviorTree_103401 final : public AIBehaviorTree_floor {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    AINode GetSkillCall();
    AINode GetSkillCoffins();
    AINode GetSkillVenom();
    AINode GetSkillBurrow();
    AINode GetSkillRasengan();
    void FindGlows();
    void CastCoffin();
    void DropCoffins();
    static void Play(const Ref<ParticleSystem>& glow);

    int callid = 103303;
    Ref<ParticleSystem> _vfxCall;
    int _numCoffin = DrawCoffinCasts();
    float _intervalCoffin = 2;
    int _numCoffinTrace = 1;   // coffins on the target
    int _numCoffinRandom = 2;  // coffins anywhere in the room
    Ref<ParticleSystem> _vfxCoffin;
    Ref<ParticleSystem> _vfxVenom;
    int _rasenganBulletID = 10340104;

    /// 3, 4 or 5, drawn once for the boss's life.
    static int DrawCoffinCasts();
};
