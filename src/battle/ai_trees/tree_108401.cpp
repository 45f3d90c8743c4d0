#include "battle/ai_trees/tree_108401.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/util/game_common_funs.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kPillar = 10840101;
constexpr int kWallFlame = 10840102;
constexpr int kRunOrb = 10840103;
constexpr int kEdgeFire = 10840104;
constexpr int kTargetShot = 10840105;
constexpr char kPillarMark[] = "Resource/BulletTpl/main8/108401_HuoZhu_Pre_EF";

const bool registered = AITreeRegistry::Add<AIBehaviorTree_108401>(108401);

/// Plays one of his clips at its own speed, from where it stood, uncut.
void Play(const Ref<CEntityBase>& boss, std::string clip) {
    if (boss && boss->AniFSMMachine)
        boss->AniFSMMachine->PlayAni(std::move(clip), 1, true, {}, {}, {}, false);
}

CMapManager& Map() {
    return CGameBattleMgr::Instance().MapMgr();
}

/// A yaw from the point toward a spot close by the target: a flyable cell within `offset` cells
/// of it.
float getBulletRandomAngle(Vec3 position, const Ref<CEntityBase>& target, int offset) {
    const Vec2 spot = Map().RandomFly(target, offset);
    return Ko::Util::Utils::getAngle(spot.x - position.x, spot.y - position.z);
}

/// A wave of fire from the room's edges: from `count` points drawn from the edge, each aimed at a
/// spot close by the target. A wave due after its boss has fallen, or has lost its target, is
/// not fired.
void createWave(const Ref<CEntityBase>& boss, std::vector<Vec3> points, int count, int offset) {
    if (!boss || boss->GetIsDead()) return;
    const Ref<CEntityBase> target = boss->AttackTarget();
    if (!target) return;
    for (int i = 0; i < count && !points.empty(); ++i) {
        const int drawn = CGameMgr::Random(0, static_cast<int>(points.size()));
        const Vec3 at = points[drawn];
        CBattleGame::CreateBullet(kEdgeFire, at, boss, target,
                                  getBulletRandomAngle(at, target, offset), i == 0);
        points.erase(points.begin() + drawn);
    }
}

}  // namespace

void AIBehaviorTree_108401::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root =
        Guarded({Alive()},
                Random({{4, GetSkill1()}, {4, GetSkill2()}, {4, GetSkill3()}, {4, GetSkill4()}}));
    mapFringePos = Map().GetFringePos(2, 12, 15);
}

AINode AIBehaviorTree_108401::GetSkill1() {
    if (receive) receive->DisposeAfterLastStrike();
    receive = nullptr;
    return Sequence(Do({this, [this] { Play(Entity, "Attack1"); }}), GetActionWait(500),
                    Do({this, &AIBehaviorTree_108401::TargetShot}), GetActionWait(1000),
                    Do({this, &AIBehaviorTree_108401::Thunder}), GetActionWait(4000));
}

void AIBehaviorTree_108401::TargetShot() {
    if (!Entity) return;
    if (const Ref<CEntityBase> target = Entity->AttackTarget())
        CBulletCreater::GenerateBullet(Entity, kTargetShot, target->Position(), 0);
}

void AIBehaviorTree_108401::Thunder() {
    // The series it replaces falls to its last pillar, and then gives its marks back.
    if (receive) receive->DisposeAfterLastStrike();
    receive = ActionThunder::GetThunderContinue({.entity = Entity,
                                                 .bulletid = kPillar,
                                                 .count = count,
                                                 .delay = delay,
                                                 .prev_scale = 0.7f,
                                                 .prev_effect = kPillarMark});
}

AINode AIBehaviorTree_108401::GetSkill2() {
    const int rows = Map().MapHeight();
    const int endRow = rows - 1;
    const int startRow = rows - NumRows;
    const float yaw = Ko::Util::Utils::getAngle(1.f, 0.f);
    return Sequence(
        Do({this, [this] { Play(Entity, "Attack1"); }}), GetActionWait(1000),
        Do({this, [this, startRow, endRow, yaw] { BulletWall(startRow, endRow, yaw); }}),
        GetActionWait(4000));
}

void AIBehaviorTree_108401::BulletWall(int startRow, int endRow, float yaw) {
    const int firing = CGameMgr::Random(NumRows - 3, NumRows - 1) + 1;
    Rows.assign(NumRows, false);
    std::fill_n(Rows.begin(), firing, true);
    GameCommonFuns::RandomSort(Rows);
    if (!Entity) return;
    for (int r = startRow; r <= endRow; ++r) {
        if (!Rows[r - startRow]) continue;
        CBulletCreater::GenerateBullet(Entity, kWallFlame, Map().GetWorldPosition(-3, r), yaw);
    }
}

AINode AIBehaviorTree_108401::GetSkill3() {
    const Ptr<AIBehavior_sequence> run = Sequence(Do({this, [this] { Hurry(true); }}));
    for (int i = 0; i < NumSkill3Bullets; ++i) {
        run->AddChild(WaitSeconds(Skill3Interval));
        run->AddChild(AttackSpecial(kRunOrb));
    }
    run->AddChild(Do({this, [this] { Hurry(false); }}));
    run->AddChild(GetActionWait(3000));
    // Cut off in the run, he would keep its haste for good, and add more each time.
    return UndoOnAbort(run, {this, [this] { Hurry(false); }});
}

void AIBehaviorTree_108401::OnEntityEvent_BeDizzy(const EventArgs& args) {
    AIBehaviorTree_table::OnEntityEvent_BeDizzy(args);
    // A stun cuts the run off wherever it is: its haste goes with it.
    if (args.Holds<int64_t>(0) && args.Get<bool>(0)) Hurry(false);
}

void AIBehaviorTree_108401::Hurry(bool on) {
    if (std::exchange(hurried, on) == on) return;
    const float haste = on ? 3.f : -3.f;
    AddStateSpeed(AniFSMName::s_AttackPrev, haste);
    AddStateSpeed(AniFSMName::s_AttackEnd, haste);
}

AINode AIBehaviorTree_108401::GetSkill4() {
    return Sequence(Do({this, [this] { Play(Entity, "Attack3"); }}), GetActionWait(1000),
                    Do({this, &AIBehaviorTree_108401::createWaves}), GetActionWait(5200));
}

void AIBehaviorTree_108401::createWaves() {
    for (int w = 0; w < NumSkill4Waves; ++w) {
        tween::Delay(
            Skill4WaveInterval * static_cast<float>(w),
            Delegate<>::Unowned([boss = Entity, points = mapFringePos, n = NumSkill4Bullets,
                                 offset = TargetOffset] { createWave(boss, points, n, offset); }));
    }
}

void AIBehaviorTree_108401::Terminate() {
    AIBehaviorTree_table::Terminate();
    // Its last series falls to its end, and then its marks go back.
    if (receive) receive->DisposeAfterLastStrike();
    receive = nullptr;
}
