#pragma once

#include <vector>

#include "battle/ai/nodes/behavior_tree.h"

/// A shooter beyond the room's edge that neither moves nor attacks by itself: once the room's
/// battle has begun, it fires waves of bullets from points ringing the map toward random points
/// of it, at random, or sweeping round the ring either way. Its settings are per wave; a tree of
/// an id gives its own.
class AIBehaviorTree_NormalFire : public AIBehaviorTree_entity {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Update(float delta) override;
    void Terminate() override { isEnd = true; }

    void Fire();
    void RandomFireBulletID();
    void FringeRandomFire();
    void FringeClockwiseFire();
    void FringeCounterclockwiseFire();
    /// The times of a sweep's volleys from the wave's start.
    std::vector<float> GetFireHistory() const;
    /// A sweep's random offset of its firing point, kept outside the map.
    void GetRandomPos(Vec3 source, float& dx, float& dz) const;
    /// Toward a random flyable cell near the hero.
    float GetBulletRandomAngle(Vec3 position) const;
    /// The waves that every per-wave setting covers.
    int GetArrMinLen() const;

    int WaveIndex() const { return waveIndex; }
    const std::vector<Vec3>& MapFringePos() const { return mapFringePos; }

protected:
    virtual std::vector<float> CD() const { return {10}; }
    virtual std::vector<int> NumBullets() const { return {10}; }
    virtual std::vector<float> TimeInterval() const { return {0.1f}; }
    virtual std::vector<int> MinRandomNumBullets() const { return {0, 0}; }
    virtual std::vector<int> MaxRandomNumBullets() const { return {0, 0}; }
    virtual float MinRandomPosOffset() const { return 0; }
    virtual int MaxRandomPosOffset() const { return 1; }
    virtual int TargetOffset() const { return 2; }
    virtual std::vector<float> FireDuration() const { return {5}; }
    virtual std::vector<int> BulletIDLst() const { return {}; }
    virtual std::vector<float> TimeDelay() const { return {0.1f}; }

private:
    /// A sweep round the ring, forward or back.
    void Sweep(bool clockwise);
    void ShootAt(Vec3 position, bool sound);
    bool Live() const { return !isEnd && IsStart; }

    float passTime = 0;
    int waveIndex = 0;
    int currentFireBulletId = 0;
    std::vector<Vec3> mapFringePos;
    std::vector<void (AIBehaviorTree_NormalFire::*)()> fire;
    int fireIdx = 0;
    bool IsStart = false;
    bool isEnd = false;
};

/// A shooter beyond the room's top and bottom that fires, on a cooldown, one of several bullet
/// patterns: tracking bullets, a bullet that bursts, blasts behind warning circles, a bullet
/// circled by satellites, straight shots behind growing warning lines, and skill bullets. The
/// tree of an id picks the pattern.
class AIBehaviorTree_SpecialFire : public AIBehaviorTree_entity {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Update(float delta) override;
    void Terminate() override { isEnd = true; }

    void CreateTrackingBullet();
    void CreatePointFireBullet();
    void CreateBlowupBullet();
    void CreateRotateBullet();
    void CreateStraightLineBullet();
    void CreateSkillBullet();
    /// Any firing point but the last.
    Vec3 GetRandomPos() const;
    /// Toward a cell of the row opposite, in the half across from the point.
    Vec3 GetPosDir(Vec3 position) const;

    const std::vector<Vec3>& MapFringePos() const { return mapFringePos; }
    const std::vector<Vec3>& TopSide() const { return topSide; }
    const std::vector<Vec3>& BottomSide() const { return bottomSide; }
    int CdIndex() const { return cdIdx; }

protected:
    virtual std::vector<float> CD() const { return {15}; }
    virtual void Fire() {}
    virtual int numSubBullets() const { return 6; }
    virtual float shootSubBulletInterval() const { return 2; }
    virtual int mainBulletId() const { return 10440502; }
    virtual int subBulletId() const { return 10440502; }

    bool Ended() const { return isEnd; }

private:
    Ref<SceneObject> Shoot(int id, Vec3 at, float yaw, bool sound,
                           const Ref<CEntityBase>& target = nullptr);
    void Blast();

    std::vector<Vec3> mapFringePos;
    std::vector<Vec3> topSide;
    std::vector<Vec3> bottomSide;
    int cdIdx = 0;
    float passTime = 0;
    bool isEnd = false;
    int trackingBulletId = 20210201;
    int numBlowupSubBullets = 4;
    int blowupSubBulletId = 20210101;
    float blowupDelay = 1;
    int numRotateBullets = 6;
    float showStraihtLineDelay = 0;
    int numLines = 2;
    std::vector<Ptr<Object>> lines;  // the warning lines still growing
};

/// The fringe shooter of the later chapters: five waves, one bullet a sweep's volley.
class AIBehaviorTree_202101 final : public AIBehaviorTree_NormalFire {
protected:
    std::vector<float> CD() const override { return {13, 13, 12, 12, 12}; }
    std::vector<int> NumBullets() const override { return {3, 3, 3, 3, 3}; }
    std::vector<float> TimeInterval() const override { return {1.2f, 1.2f, 1.2f, 1.2f, 1.2f}; }
    std::vector<int> MinRandomNumBullets() const override { return {1, 1, 1, 1, 1}; }
    std::vector<int> MaxRandomNumBullets() const override { return {1, 2, 2, 2, 2}; }
    float MinRandomPosOffset() const override { return 0; }
    int MaxRandomPosOffset() const override { return 5; }
    int TargetOffset() const override { return 80; }
    std::vector<float> FireDuration() const override { return {10, 10, 10, 10, 12}; }
    std::vector<int> BulletIDLst() const override { return {20210101}; }
    std::vector<float> TimeDelay() const override { return {0.35f, 0.3f, 0.3f, 0.3f, 0.3f}; }
};

/// The pattern shooter: a random pattern on each tick of its cooldown.
class AIBehaviorTree_202102 final : public AIBehaviorTree_SpecialFire {
public:
    /// Runs the action `count` times, `spacing` seconds apart, while the tree lives on.
    void GenerateFire(int count, float spacing, void (AIBehaviorTree_SpecialFire::*action)());

protected:
    std::vector<float> CD() const override { return {15, 10, 10, 10, 7}; }
    void Fire() override;
};
