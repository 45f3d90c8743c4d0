#pragma once

#include "battle/ai_trees/table_tree.h"

/// The tutorial's boss. While the tutorial guides, the level walks it along a scripted path and
/// it never fights; otherwise it picks among a volley, a jump attack and a charge, the last two
/// on cooldowns. A glow at its feet follows it and lights up in the charge.
class AIBehaviorTree_101407 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Update(float delta) override;
    void Terminate() override;

    /// Walks it to `destPos`, through the walls and the water, and calls back once on arrival.
    void GuideMove(Vec3 destPos, const Delegate<>& monsFinishCb);
    /// Halts the guided walk, or lets it go on.
    void SetForceStop(bool bStop);
    float MoveSpeed() const { return mMoveSpeed; }
    void SetMoveSpeed(float value) { mMoveSpeed = value; }

protected:
    void OnGuideUpdate(float dt) override;

private:
    AINode GetSkill1();
    AINode GetSkill2();
    AINode GetSkill3();
    AINode GetActionSeq3();
    void ShowRush(bool show);
    void UpdateRushEff();
    void OnLeaveWall();

    float CDSkill2 = 8;
    float CDSkill3 = 8;
    float mCDSkill2 = 0;
    float mCDSkill3 = 0;
    Vec3 mDestPos;
    bool mForceStop = false;
    Delegate<> mMonsFinishCb;
    float mMoveSpeed = 0.3f;
    Ref<SceneObject> mRushEff;
};
