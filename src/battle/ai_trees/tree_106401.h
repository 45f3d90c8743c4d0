#pragma once

#include <string_view>

#include "battle/ai_trees/table_tree.h"

class AIBehavior_move10640103;
class BulletLaser;

/// Chapter 6's laser colossus. It cuts across the target with a laser from its right hand, burns
/// a line ahead with one from its chest, sweeps two hand lasers while it turns, and opens a vortex
/// that pulls the hero in. The lasers start where their bones are, every frame.
class AIBehaviorTree_106401 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Update(float deltaTime) override;

protected:
    void OnEntityEvent_BeDizzy(const EventArgs& args) override;
    void OnEntityEvent_WillDead(const EventArgs& args) override;

private:
    AINode LaserHand();
    AINode LaserChest();
    AINode LaserHands();
    AINode Suck();

    void HandLaser();
    void ChestLaser();
    void TwoHandLasers();
    /// The target lies within the cancelled band to either side.
    bool TargetNotToTheSide();
    /// Takes the sweeping lasers back.
    void StopSkills();
    Ref<SceneObject> Bone(std::string_view path) const;
    Ref<SceneObject> Fire(int bulletId, const Ref<SceneObject>& bone) const;

    const int _idBulletLaserHand = 10640103;
    Ref<BulletLaser> _bulletLaserHand;
    static constexpr std::string_view _boneNameHandR =
        "Dummy001/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 R Clavicle/"
        "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand";
    Ref<SceneObject> _boneHandR;
    const Vec3 _offsetHandR{0, 0, 0};
    const float _lengthHand = 12;
    const float _accelerationAniChest = 0.75f;
    const int _idBulletLaserChest = 10640101;
    Ref<BulletLaser> _bulletLaserChest;
    Ref<SceneObject> _bulletChest;
    static constexpr std::string_view _boneNameChest =
        "Dummy001/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck";
    Ref<SceneObject> _boneChest;
    const Vec3 _offsetChest{0, 0.5f, 1};
    const float _distNearChest = 1;
    const float _distBegin = 6;
    const float _lengthChest = 12;
    const int _idBulletLaserHands = 10640105;
    Ref<SceneObject> _objBulletL;
    Ref<SceneObject> _objBulletR;
    static constexpr std::string_view _boneNameHandL =
        "Dummy001/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 L Clavicle/"
        "Bip001 L UpperArm/Bip001 L Forearm/Bip001 L Hand";
    Ref<SceneObject> _boneHandL;
    const float _degree = 30;
    const float _timeHands = 3;
    const Vec2 _degreesCancel{30, 150};
    const int _idBulletSuck = 10640104;
};
