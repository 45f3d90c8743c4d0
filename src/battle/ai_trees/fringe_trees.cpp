/*
 * Fires bullets from points around a battle room's edge, through two shooters driven by Update.
 * The wave shooter waits for the battle to start, then on each cooldown draws a bullet id and one
 * of three ways to fire, with settings read by wave index. The pattern shooter counts its cooldown
 * from the first Update and leaves the choice of pattern to an overridden Fire. Both spread shots
 * over time with delayed callbacks, so Terminate only sets isEnd and the callbacks test it before
 * they shoot. Each root is an empty callback node, since the firing is done in Update.
 */
#include "battle/ai_trees/fringe_trees.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/ai/nodes/simple_leaves.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/fringe_bullets.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "core/util/game_common_funs.h"
#include "engine/tween/tween.h"

namespace {

constexpr const char* kStraightLine =
    "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_20210205_RedLine.tpl";
constexpr const char* kBlastMark =
    "Assets/DynamicAssets/Resource/CreateBullet/CommonPrev_circle.tpl";

CMapManager& Map() {
    return CGameBattleMgr::Instance().MapMgr();
}

Ref<CEntityBase> Hero() {
    return CGameBattleMgr::Instance().EntSelf();
}

float YawOf(Vec3 v) {
    return Ko::Util::Utils::getAngle(v.x, v.z);
}

/// An instance of a template under the pool's node.
Ref<SceneObject> MakeAtPool(const char* path) {
    const Ptr<SceneObject> asset = ResourceManager::LoadAsset<SceneObject>(path);
    if (!asset) return nullptr;
    const Ref<SceneObject> made = asset->Instantiate();
    GameCommonFuns::SetParentNormal(made, CGameMgr::ObjNode().m_PoolParent());
    return made;
}

// The index is clamped, so a short list repeats its last value and an empty one gives zero: {0.1}
// at wave 3 is 0.1. The first wave can run without the length test in Update, and there a zero
// interval or delay means no volleys.
template <class T>
T Wave(const std::vector<T>& list, int index) {
    return list.empty() ? T{}
                        : list[static_cast<size_t>(
                              std::clamp<int>(index, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

// The wave shooter.

void AIBehaviorTree_NormalFire::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_entity::Initialize(entity);
    // Without bullet ids the fire list stays empty, and Fire relies on that to do nothing when the
    // delayed first wave arrives.
    if (BulletIDLst().empty()) return;
    isEnd = false;
    mapFringePos = Map().GetFringePos(2, 12, 15);
    fire = {&AIBehaviorTree_NormalFire::FringeRandomFire,
            &AIBehaviorTree_NormalFire::FringeClockwiseFire,
            &AIBehaviorTree_NormalFire::FringeCounterclockwiseFire};
    root = New<AIBehavior_callback>(Delegate<>{});
}

// The shortest of these lists bounds waveIndex, and one empty list gives 0, which makes Update
// return before it counts the cooldown. BulletIDLst is left out because its entries are
// alternatives to draw from, not waves.
int AIBehaviorTree_NormalFire::GetArrMinLen() const {
    const size_t lengths[] = {
        CD().size(),           NumBullets().size(),          TimeInterval().size(),
        FireDuration().size(), MinRandomNumBullets().size(), MaxRandomNumBullets().size(),
        TimeDelay().size()};
    return static_cast<int>(*std::ranges::min_element(lengths));
}

void AIBehaviorTree_NormalFire::Update(float delta) {
    if (!IsStart) {
        const auto& room = CGameBattleMgr::Instance().CreateRoomInst();
        if (room && room->GetBattleStartTime() > 0) {
            IsStart = true;
            // The first wave comes one second into the battle, outside the cooldown. With a CD of
            // 13, Fire runs at about 1 s and again just past 13 s, both times on wave 0, and only
            // then does waveIndex become 1.
            tween::Delay(1, {this, [this] {
                                 if (!isEnd) Fire();
                             }});
        }
        return;
    }
    if (isEnd || BulletIDLst().empty() || GetArrMinLen() == 0) return;
    AIBehaviorTree_entity::Update(delta);
    passTime += delta;
    if (passTime > Wave(CD(), waveIndex)) {
        passTime = 0;
        Fire();
        if (waveIndex < GetArrMinLen() - 1) ++waveIndex;
    }
}

void AIBehaviorTree_NormalFire::Fire() {
    if (fire.empty()) return;
    // The upper bound of an integer draw is left out, as its use as an index requires, so this
    // gives 0, 1 or 2.
    fireIdx = CGameMgr::Random(0, 3);
    RandomFireBulletID();
    (this->*fire[static_cast<size_t>(fireIdx)])();
}

void AIBehaviorTree_NormalFire::RandomFireBulletID() {
    const std::vector<int> ids = BulletIDLst();
    if (!ids.empty()) {
        currentFireBulletId =
            ids[static_cast<size_t>(CGameMgr::Random(0, static_cast<int>(ids.size())))];
    }
}

void AIBehaviorTree_NormalFire::ShootAt(Vec3 position, bool sound) {
    CBattleGame::CreateBullet(currentFireBulletId, position, Entity, Hero(),
                              GetBulletRandomAngle(position), sound);
}

void AIBehaviorTree_NormalFire::FringeRandomFire() {
    // Volley i goes off at i times the interval while i is below duration / interval: 10 s at 1.2
    // s gives 8.33, so i runs from 0 to 8 and the last volley comes at 9.6 s. The bullet count is
    // read later, when each volley runs.
    const float d = Wave(FireDuration(), waveIndex);
    const float interval = Wave(TimeInterval(), waveIndex);
    // Without an interval the wave has no volleys to space.
    if (interval <= 0) return;
    for (int i = 0; d / interval > static_cast<float>(i); ++i) {
        tween::Delay(interval * static_cast<float>(i),
                     {this, [this, i] {
                          if (!Live()) return;
                          // Each volley erases used points from its own copy of the ring, so no
                          // entry shoots twice in it and the volley ends early if the points run
                          // out.
                          std::vector<Vec3> points = mapFringePos;
                          const int count = Wave(NumBullets(), waveIndex);
                          for (int b = 0; b < count && !points.empty(); ++b) {
                              const int k = CGameMgr::Random(0, static_cast<int>(points.size()));
                              ShootAt(points[static_cast<size_t>(k)], i == 0);
                              points.erase(points.begin() + k);
                          }
                      }});
    }
}

void AIBehaviorTree_NormalFire::FringeClockwiseFire() {
    Sweep(true);
}

void AIBehaviorTree_NormalFire::FringeCounterclockwiseFire() {
    Sweep(false);
}

// Two sets of timers share one duration: the first moves an index round the ring, the second fires
// from wherever the index stands. With 20 points in 10 s the index moves every 0.5 s, so clockwise
// volleys at 0.35, 0.70 and 1.05 s fire from points 0, 1 and 2.
void AIBehaviorTree_NormalFire::Sweep(bool clockwise) {
    const int n = static_cast<int>(mapFringePos.size());
    if (n == 0) return;
    const float d = Wave(FireDuration(), waveIndex);
    // The index is shared because the callbacks run after this call has returned, and each sweep
    // has its own. It starts on the sweep's first point, so a volley at time 0 finds a valid one
    // whichever callback runs first.
    const auto current = std::make_shared<int>(clockwise ? 0 : n - 1);
    for (int k = 0; k < n; ++k) {
        const int point = clockwise ? k : n - 1 - k;
        tween::Delay(d / static_cast<float>(n) * static_cast<float>(k),
                     {this, [current, point] { *current = point; }});
    }
    for (const float at : GetFireHistory()) {
        tween::Delay(at, {this, [this, current] {
                              if (!Live()) return;
                              const int w = waveIndex;
                              const int count = CGameMgr::Random(Wave(MinRandomNumBullets(), w),
                                                                 Wave(MaxRandomNumBullets(), w));
                              const Vec3 source = mapFringePos[static_cast<size_t>(*current)];
                              for (int j = 0; j < count; ++j) {
                                  float dx = 0;
                                  float dz = 0;
                                  GetRandomPos(source, dx, dz);
                                  ShootAt({source.x + dx, source.y, source.z + dz}, j == 0);
                              }
                          }});
    }
}

std::vector<float> AIBehaviorTree_NormalFire::GetFireHistory() const {
    std::vector<float> times;
    const float t = Wave(TimeDelay(), waveIndex);
    if (t <= 0) return times;
    // The cut to a whole number drops a part volley: 10 s at 0.35 s is 28.57, so there are 28
    // volleys, the last at 9.45 s.
    const int volleys = static_cast<int>(Wave(FireDuration(), waveIndex) / t);
    for (int k = 0; k < volleys; ++k) times.push_back(t * static_cast<float>(k));
    return times;
}

void AIBehaviorTree_NormalFire::GetRandomPos(Vec3 source, float& dx, float& dz) const {
    const float low = MinRandomPosOffset();
    const auto high = static_cast<float>(MaxRandomPosOffset());
    dx = CGameMgr::Random(low, high);
    dz = CGameMgr::Random(low, high);
    // An offset that would push an outside point back toward the map is mirrored: at z = -2 a dz
    // of 3 becomes -3, and the shot starts at -5. Where the source lies within the map's range on
    // an axis, that offset stays as drawn.
    if (source.z < 0 && dz > 0) {
        dz = -dz;
    } else if (source.z > static_cast<float>(Map().MapHeight()) && dz < 0) {
        dz = std::abs(dz);
    }
    if (source.x < 0 && dx > 0) {
        dx = -dx;
    } else if (source.x > static_cast<float>(Map().MapWitdh()) && dx < 0) {
        dx = std::abs(dx);
    }
}

float AIBehaviorTree_NormalFire::GetBulletRandomAngle(Vec3 position) const {
    const Ref<CEntityBase> hero = Hero();
    if (!hero) return 0;
    const Vec2 spot = Map().RandomFly(hero, TargetOffset());
    return Ko::Util::Utils::getAngle(spot.x - position.x, spot.y - position.z);
}

// The pattern shooter.

void AIBehaviorTree_SpecialFire::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_entity::Initialize(entity);
    isEnd = false;
    cdIdx = 0;
    topSide.clear();
    bottomSide.clear();
    mapFringePos = Map().GetFringePos(2, 12, 1);
    for (const Vec3& p : Map().GetFringePos(2, 12, 4)) mapFringePos.push_back(p);
    const int w = Map().MapWitdh();
    const int h = Map().MapHeight();
    const int o = w / 2;
    // Each row reaches half a map width past both sides: a width of 12 gives columns -6 to 17, 24
    // entries. Both rows are filled in step, so one index means the same column in either, as
    // GetPosDir needs.
    for (int i = -o; i < w + o; ++i) {
        topSide.push_back(Map().GetWorldPosition(i, -1));
        bottomSide.push_back(Map().GetWorldPosition(i, h));
    }
    root = New<AIBehavior_callback>(Delegate<>{});
}

void AIBehaviorTree_SpecialFire::Update(float delta) {
    AIBehaviorTree_entity::Update(delta);
    const std::vector<float> cd = CD();
    if (cd.empty()) return;
    passTime += delta;
    // A CD of {15, 10, 10, 10, 7} fires at about 15, 25, 35, 45 and 52 s, then every 7 s, as the
    // index stays on the last entry. cdIdx is not clamped here, so CD must not return a shorter
    // list later on.
    if (passTime >= cd[static_cast<size_t>(cdIdx)]) {
        passTime = 0;
        Fire();
        if (cdIdx < static_cast<int>(cd.size()) - 1) ++cdIdx;
    }
}

Ref<SceneObject> AIBehaviorTree_SpecialFire::Shoot(int id, Vec3 at, float yaw, bool sound,
                                                   const Ref<CEntityBase>& target) {
    return CBattleGame::CreateBullet(id, at, Entity, target, yaw, sound);
}

Vec3 AIBehaviorTree_SpecialFire::GetRandomPos() const {
    if (mapFringePos.empty()) return Entity ? Entity->Position() : Vec3{};
    const int last = static_cast<int>(mapFringePos.size()) - 1;
    return mapFringePos[static_cast<size_t>(last > 0 ? CGameMgr::Random(0, last) : 0)];
}

Vec3 AIBehaviorTree_SpecialFire::GetPosDir(Vec3 position) const {
    if (topSide.size() != bottomSide.size()) {
        logging::Error("[MonsterAI_SpecialFire] 上下边元素个数不一样，注意是否会出错");
    }
    const int s = static_cast<int>(topSide.size());
    if (s == 0) return {};
    // With 24 entries the middle is index 12: a point with a smaller x draws 13 to 23, and any
    // other draws 0 to 12.
    const float middle = topSide[static_cast<size_t>(s / 2)].x;
    // The half across from the point: the right one without the middle, or the left with it.
    const int index =
        position.x < middle ? CGameMgr::Random(s / 2 + 1, s) : CGameMgr::Random(0, s / 2 + 1);
    const std::vector<Vec3>& row = position.z < 0 ? topSide : bottomSide;
    const Vec3 cell = Wave(row, index);
    const Vec3 d = cell - position;
    const float length = d.Length();
    // A point that sits on the drawn cell has no direction, so it gets the zero vector instead of
    // a division by almost nothing.
    return length <= 0.00001f ? Vec3{} : d / length;
}

void AIBehaviorTree_SpecialFire::CreateTrackingBullet() {
    if (isEnd) return;
    Shoot(trackingBulletId, GetRandomPos(), 0, true, Hero());
}

void AIBehaviorTree_SpecialFire::CreateSkillBullet() {
    const Vec3 p = GetRandomPos();
    Shoot(20210204, p, YawOf(GetPosDir(p)), true);
}

void AIBehaviorTree_SpecialFire::CreateRotateBullet() {
    if (isEnd) return;
    const Vec3 p = GetRandomPos();
    const Ref<SceneObject> main = Shoot(20210202, p, YawOf(GetPosDir(p)), true);
    if (!main) return;
    const Ref<Bullet20210202> centre = main->GetComponent<Bullet20210202>();
    for (int i = 0; i < numRotateBullets; ++i) {
        // Six satellites stand at headings 90, 150 and so on to 390, each facing away from the
        // centre. The step is a whole-number division, so a count that does not divide 360 leaves
        // one uneven gap.
        const auto a = static_cast<float>(360 / numRotateBullets * i);
        const Vec3 offset = Vec3::FromHeading(90 + a) * Bullet20210202::radius[0];
        const Vec3 at = main->Position() + offset;
        const Ref<SceneObject> satellite = Shoot(20210203, at, YawOf(offset), i == 0);
        if (!satellite) continue;
        if (const Ref<Bullet20210203> circling = satellite->GetComponent<Bullet20210203>()) {
            circling->MainBullet = centre;
        }
    }
}

namespace {

/// A warning line that grows to its full length in 3 s, then makes way for its shot.
class GrowingLine final : public Object {
public:
    GrowingLine(const Ref<SceneObject>& line, Vec3 at, Vec3 dir, float delay,
                const Delegate<bool()>& ended, const Delegate<void(Vec3, Vec3)>& shoot)
        : line(line), at(at), dir(dir), delay(delay), ended(ended), shoot(shoot) {
        // The ticks last until Stop, which the destructor also calls, so the owner must keep this
        // object until Done or the line stops growing and no shot follows.
        CGameUpdater::AddToUpdater({this, &GrowingLine::Tick});
    }
    ~GrowingLine() override { Stop(); }

    bool Done() const { return stopped; }

private:
    void Tick(float delta) {
        if (ended()) Stop();
        t = std::clamp(t + delta, 0.f, 3.f);
        if (line) {
            if (const auto ctrl =
                    line->GetComponentInChildren<CBulletWarningLineCtrl>(Search::IncludeInactive)) {
                // The length grows evenly with time: 1.5 s gives 35 and the full 3 s gives 70.
                ctrl->SetShowLine(false, t / 3 * 70);
            }
        }
        // A line whose tree ended first stays as it is.
        if (t < 3) return;
        Stop();
        // The delayed shot works on copies because Done is true once Stop has run, and the tree
        // may then drop this object before the delay is over.
        const Ref<SceneObject> shown = line;
        const Vec3 from = at;
        const Vec3 heading = dir;
        const Delegate<bool()> over = ended;
        const Delegate<void(Vec3, Vec3)> fire = shoot;
        tween::Delay(delay, Delegate<>::Unowned([shown, from, heading, over, fire] {
                         if (shown) shown->Destroy();
                         if (!over()) fire(from, heading);
                     }));
    }

    void Stop() {
        if (std::exchange(stopped, true)) return;
        CGameUpdater::RemoveFromUpdater({this, &GrowingLine::Tick});
    }

    Ref<SceneObject> line;
    Vec3 at;
    Vec3 dir;
    float delay;
    Delegate<bool()> ended;
    Delegate<void(Vec3, Vec3)> shoot;
    float t = 0;
    bool stopped = false;
};

}  // namespace

void AIBehaviorTree_SpecialFire::CreateStraightLineBullet() {
    if (isEnd || mapFringePos.empty()) return;
    for (int n = 0; n < numLines; ++n) {
        const Vec3 p = mapFringePos[static_cast<size_t>(
            CGameMgr::Random(0, static_cast<int>(mapFringePos.size())))];
        const Vec3 d = GetPosDir(p);
        const Ref<SceneObject> line = MakeAtPool(kStraightLine);
        if (line) {
            line->SetEulerAngles({0, YawOf(d), 0});
            line->SetPosition(p);
            if (const auto ctrl =
                    line->GetComponentInChildren<CBulletWarningLineCtrl>(Search::IncludeInactive)) {
                ctrl->SetShowLine(false, 0);
            }
        }
        // Finished lines are dropped here and not in Tick, so none is destroyed from inside its
        // own update. The cast holds because only GrowingLine objects are put in this list.
        std::erase_if(lines, [](const Ptr<Object>& grown) {
            return static_cast<const GrowingLine&>(*grown).Done();
        });
        // The shot gets the same point and direction as the warning, so both lie on one line. If
        // the template did not load, the shot still comes after 3 s, without a warning.
        lines.push_back(New<GrowingLine>(
            line, p, d, showStraihtLineDelay,
            Delegate<bool()>{this, &AIBehaviorTree_SpecialFire::Ended},
            Delegate<void(Vec3, Vec3)>{
                this, [this](Vec3 at, Vec3 dir) { Shoot(20210205, at, YawOf(dir), true); }}));
    }
}

void AIBehaviorTree_SpecialFire::CreateBlowupBullet() {
    if (isEnd) return;
    const int blasts = CGameMgr::Random(2, 3);
    for (int b = 0; b < blasts; ++b) Blast();
}

void AIBehaviorTree_SpecialFire::Blast() {
    const MapCell cell = Map().RandomRoomXY();
    const Vec3 q = Map().GetWorldPosition(cell.x, cell.y);
    const Ref<SceneObject> marker = MakeAtPool(kBlastMark);
    if (marker) marker->SetPosition(q);
    tween::Delay(
        blowupDelay,
        {this, [this, marker, q] {
             // The marker goes before the isEnd test, so a tree that ended during the delay leaves
             // no circle behind.
             if (marker) marker->Destroy();
             if (isEnd) return;
             Shoot(20210206, q, 0, true);
             // Four sub-bullets leave at 0, 90, 180 and 270 degrees, at a height of 1 whatever the
             // height of the cell.
             const int step = 360 / numBlowupSubBullets;
             for (int i = 0; i < numBlowupSubBullets; ++i) {
                 Shoot(blowupSubBulletId, {q.x, 1, q.z}, static_cast<float>(step * i), true);
             }
         }});
}

void AIBehaviorTree_SpecialFire::CreatePointFireBullet() {
    if (isEnd) return;
    const Vec3 p = GetRandomPos();
    const Ref<SceneObject> main = Shoot(mainBulletId(), p, YawOf(GetPosDir(p)), true);
    const Ref<CBulletObjBase> bullet = main ? main->GetComponent<CBulletObjBase>() : nullptr;
    if (!bullet) return;
    // The bullet may be out of use when a burst falls due, hence the GetInit test. Sub-bullets
    // start from where it is at that moment; a count of 6 gives steps of 60 degrees, and an
    // override must return at least 1 because 360 is divided by it.
    const Delegate<> burst{this, [this, bullet] {
                               if (isEnd || !bullet->GetInit()) return;
                               const int count = numSubBullets();
                               const int step = 360 / count;
                               for (int i = 0; i < count; ++i) {
                                   Shoot(subBulletId(), bullet->Node()->Position(),
                                         static_cast<float>(step * i), i == 0);
                               }
                           }};
    const float wait = shootSubBulletInterval();
    const Tween bursts = tween::Sequence().Interval(wait).Call(burst).Interval(wait).Call(burst);
    // When this hook runs it kills the bursts still pending, then clears itself so that it does
    // not stay on the bullet for a later use.
    bullet->DataMgr()._ActionData.ActOnCache = Delegate<>::Unowned([bursts, bullet] {
        bursts.Kill();
        bullet->DataMgr()._ActionData.ActOnCache = {};
    });
}

// The pattern shooter of its id.

void AIBehaviorTree_202102::GenerateFire(int count, float spacing,
                                         void (AIBehaviorTree_SpecialFire::*action)()) {
    // Each run tests Ended for itself, since the tree may end between two of them, and
    // CreateSkillBullet relies on this test. Two runs with a spacing of 3 start at 0 and 3 s.
    for (int k = 0; k < count; ++k) {
        tween::Delay(spacing * static_cast<float>(k), {this, [this, action] {
                                                           if (!Ended()) (this->*action)();
                                                       }});
    }
}

void AIBehaviorTree_202102::Fire() {
    // The draw gives 0 to 5: two of the six values lead to tracking bullets, one to each other
    // pattern here, and default takes only 5.
    const int a = CGameMgr::Random(0, 6);
    const int b = CGameMgr::Random(1, 2);
    switch (a) {
        case 0:
        case 1: GenerateFire(b, 1, &AIBehaviorTree_SpecialFire::CreateTrackingBullet); break;
        case 2: GenerateFire(b, 4, &AIBehaviorTree_SpecialFire::CreateRotateBullet); break;
        case 3: GenerateFire(b + 1, 1, &AIBehaviorTree_SpecialFire::CreateSkillBullet); break;
        case 4: GenerateFire(1, 0, &AIBehaviorTree_SpecialFire::CreateStraightLineBullet); break;
        default: GenerateFire(b + 1, 3, &AIBehaviorTree_SpecialFire::CreateBlowupBullet); break;
    }
}

namespace {

// Registration happens as this constant is initialized; the second Add is reached only when the
// first returns true.
const bool registered = AITreeRegistry::Add<AIBehaviorTree_202101>(202101) &&
                        AITreeRegistry::Add<AIBehaviorTree_202102>(202102);

}  // namespace
