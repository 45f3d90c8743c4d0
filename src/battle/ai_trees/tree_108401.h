#pragma once

#include <memory>
#include <vector>

#include "battle/ai/move/thunder_strikes.h"
#include "battle/ai_trees/table_tree.h"

/// Chapter 8's first boss, the flame lord. He calls a series of fire pillars over the room, sends
/// a wall of flame along the room's last rows with a gap or two in it, looses a quick run of
/// fire orbs, and makes the room's edges spit fire at his target in four waves.
class AIBehaviorTree_108401 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

    static constexpr int NumRows = 7;

    const std::shared_ptr<ActionThunder::ThunderPartDown>& Series() const { return receive; }
    /// Which of the wall's rows fired the last time.
    const std::vector<bool>& WallRows() const { return Rows; }
    const std::vector<Vec3>& FringePositions() const { return mapFringePos; }

protected:
    void OnEntityEvent_BeDizzy(const EventArgs& args) override;

private:
    AINode GetSkill1();
    AINode GetSkill2();
    AINode GetSkill3();
    AINode GetSkill4();

    void TargetShot();
    void Thunder();
    void BulletWall(int startRow, int endRow, float yaw);
    /// Adds the run's haste to both attack states, or takes it back; only once either way.
    void Hurry(bool on);
    void createWaves();

    std::shared_ptr<ActionThunder::ThunderPartDown> receive;  // the last series called
    int count = 15;
    float delay = 0.15f;  // seconds between pillars
    std::vector<bool> Rows;
    int NumSkill3Bullets = 5;
    float Skill3Interval = 0;  // seconds before each orb of the run
    std::vector<Vec3> mapFringePos;
    int NumSkill4Bullets = 4;
    int NumSkill4Waves = 4;
    float Skill4WaveInterval = 1;
    int TargetOffset = 1;  // cells round the target that the edges aim at
    bool hurried = false;
};
