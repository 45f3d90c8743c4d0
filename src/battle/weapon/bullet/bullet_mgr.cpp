/*
 * Pools bullets by id and keeps a list of those that are out. CBulletCreater fetches an idle
 * bullet or instantiates the id's template, enters it in the list, and the Generate methods then
 * place and initialize it; CacheOneByID switches it off, queues it under its id and takes it off
 * the list. OutBullets holds a callback for each bullet out, so that all can be called back at
 * once, by CacheAllBullets or before Clear destroys everything. CBulletCalcHelper records when an
 * id was last fetched and from a timer destroys surplus idle bullets of ids long unused.
 */
#include "battle/weapon/bullet/bullet_mgr.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "battle/session/battle_game.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"

namespace {

constexpr char kTemplate[] = "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_";
constexpr int kPlayerKept = 15;
constexpr float kTrimTick = 1.3f;
constexpr float kTrimGap = 3;      // seconds between two passes
constexpr float kIdleAfter = 180;  // seconds without a fetch before an id is trimmed
constexpr float kDwindleAfter = 540;
constexpr float kDwindleStep = 180;  // one fewer for each of these beyond `kDwindleAfter`
/// The empty places that the list of bullets out may hold beyond its count before closing up.
constexpr size_t kTidyAfter = 64;

Ref<CBulletObjBase> BulletOf(const Ref<SceneObject>& o) {
    return o ? o->GetComponent<CBulletObjBase>() : nullptr;
}

void Place(const Ref<SceneObject>& o, Vec3 pos, float yaw) {
    o->SetLocalEulerAngles({0, yaw, 0});
    o->SetParent(CGameMgr::ObjNode().m_PoolParent());
    // Position and scale are set after the parent, so that the change of parent cannot alter them.
    // The scale also wipes what an earlier flight left on a reused bullet.
    o->SetPosition(pos);
    o->SetLocalScale(Vec3::One());
}

}  // namespace

// ---- The bullets that are out ---------------------------------------------------------------

void OutBullets::Add(const Delegate<>& cache) {
    if (!cache) return;
    Unshare();
    // Entries whose delegate has gone empty are looked for only when the list is full. If that
    // frees nothing, room doubles, 1, 2, 4, 8, so the search stays rare as the list grows.
    if (count == room) {
        for (size_t place = 0; place < order.size(); ++place)
            if (order[place].out && !order[place].cache) Drop(place);
    }
    if (count == room) room = count + std::max<size_t>(count, 1);
    // Closed up once most places are empty, which keeps the walks short.
    if (order.size() >= 2 * count + kTidyAfter) {
        std::erase_if(order, [](const Entry& entry) { return !entry.out; });
        places.clear();
        for (size_t place = 0; place < order.size(); ++place)
            places.emplace(order[place].bullet, place);
    }
    // Entered before the push, while the size is still the index that the new entry will get.
    places.emplace(cache.Target(), order.size());
    order.push_back({.cache = cache, .bullet = cache.Target(), .out = true});
    ++count;
}

// One pointer may stand in several places, and the one added last goes: of places 2 and 7, it is
// 7. A bullet that is not listed changes nothing, so removing twice does no harm. An entry with an
// empty delegate is left for Add to drop.
void OutBullets::Remove(const Object* bullet) {
    const auto [first, last] = places.equal_range(bullet);
    auto latest = first;
    for (auto at = first; at != last; ++at)
        if (at->second > latest->second) latest = at;
    if (latest == last || !order[latest->second].cache) return;
    Unshare();
    Drop(latest->second);
}

// Blanks the place instead of erasing it, so the indices held for the other bullets stay right.
// The index entry has to go first, as it is found through the bullet pointer that the blanking
// clears.
void OutBullets::Drop(size_t place) {
    Entry& entry = order[place];
    const auto [first, last] = places.equal_range(entry.bullet);
    for (auto at = first; at != last; ++at) {
        if (at->second == place) {
            places.erase(at);
            break;
        }
    }
    entry = {};
    --count;
}

// The first change during CacheAll lowers room to the present count, so an Add at that point finds
// the list full and clears out empty delegates before it grows.
void OutBullets::Unshare() {
    if (std::exchange(shared, false)) room = count;
}

void OutBullets::CacheAll() {
    // The calls run over a copy, because a bullet coming back reaches Remove through CacheOneByID
    // and changes the list. A bullet added during the walk is not called.
    std::vector<Delegate<>> standing;
    for (const Entry& entry : order)
        if (entry.out) standing.push_back(entry.cache);
    shared = true;
    for (const Delegate<>& cache : standing) cache();
    shared = false;
}

// Walks all places, blank ones included, and can give less than count, which still holds entries
// that Add has not yet dropped.
size_t OutBullets::Standing() const {
    // A place keeps its bullet's delegate while the bullet's memory stays, which a `Ref` held
    // elsewhere prolongs past its destruction; only then may the bullet be asked about itself.
    return static_cast<size_t>(std::ranges::count_if(order, [](const Entry& entry) {
        // A bullet that ended without coming back waits switched off until the pool is
        // emptied; one out is in its flight or its ending.
        return entry.out && entry.cache && !entry.bullet->IsDestroyed() &&
               static_cast<const CBulletObjBase*>(entry.bullet)->GetInit();
    }));
}

void OutBullets::Clear() {
    order.clear();
    places.clear();
    count = room = 0;
    shared = false;
}

// ---- The pool -------------------------------------------------------------------------------

CBulletMgr::CBulletMgr(int type, const Ref<SceneObject>& parentObj) : transRoot(parentObj) {
    _CalcHelper.Init(this, type);
    _Creater.Init(this);
}

CBulletMgr::~CBulletMgr() = default;

void CBulletMgr::Subscribe(const Ref<SceneObject>& o, bool add) {
    const Ref<CBulletObjBase> bullet = BulletOf(o);
    if (!bullet) return;
    if (add) {
        Act_Cache.Add({bullet.Get(), &CBulletObjBase::CallCache});
    } else {
        Act_Cache.Remove(bullet.Get());
    }
}

void CBulletMgr::Clear() {
    // The timer stops first, so no trimming runs on the queues while they are emptied. The
    // callbacks come next, so bullets that return through them land in the queues and are
    // destroyed with the rest.
    _CalcHelper.SetKillSeq();
    Act_Cache.CacheAll();
    Act_Cache.Clear();
    // The queues need their own pass, since a bullet that slept where it flew is not a child of
    // transRoot.
    for (auto& [id, queue] : _BulletDic) {
        for (const Ref<SceneObject>& o : queue)
            if (o) o->Destroy();
    }
    if (transRoot) {
        // Iterates over a copy, because destroying a child changes the parent's list.
        for (const Ptr<SceneObject>& child : std::vector(transRoot->Children())) child->Destroy();
    }
    _CloneDic.clear();
    _BulletDic.clear();
}

// Takes from the front, where the longest idle stand: 20 idle with 15 to hold loses the first 5.
// Entries already destroyed count towards the size until they are popped. The hold count must not
// be negative, or the loop would read the front of an empty queue.
void CBulletMgr::RemoveExtraBullets(std::deque<Ref<SceneObject>>& queue, int holdcount) {
    while (static_cast<int>(queue.size()) > holdcount) {
        const Ref<SceneObject> o = queue.front();
        queue.pop_front();
        if (!o) continue;
        Subscribe(o, false);
        o->Destroy();
    }
}

int CBulletMgr::IdleCount(int bulletID) const {
    const auto found = _BulletDic.find(bulletID);
    return found == _BulletDic.end() ? 0 : static_cast<int>(found->second.size());
}

int CBulletMgr::LiveCount() const {
    return static_cast<int>(Act_Cache.Standing());
}

// ---- The factory ----------------------------------------------------------------------------

Ref<SceneObject> CBulletCreater::Fetch(int bulletID) {
    // Stamped before anything is found, so a fetch that ends without a template also counts as
    // use.
    mMgr->_CalcHelper.SetUseTimeNewest(bulletID);
    if (const auto found = mMgr->_BulletDic.find(bulletID); found != mMgr->_BulletDic.end()) {
        auto& queue = found->second;
        while (!queue.empty()) {
            const Ref<SceneObject> o = queue.front();
            queue.pop_front();
            if (!o) continue;  // destroyed meanwhile
            mMgr->Subscribe(o, true);
            o->SetActive(true);
            // One that slept among those in flight goes after them, so that they stay in the
            // order in which they went out.
            o->MoveToLast();
            return o;
        }
    }
    const Ptr<SceneObject> clone = GetCloneGo(bulletID);
    if (!clone) return nullptr;
    const Ref<SceneObject> o = clone->Instantiate(mMgr->transRoot);
    mMgr->Subscribe(o, true);
    return o;
}

void CBulletCreater::CacheOneByID(int bulletID, const Ref<SceneObject>& o) {
    if (!o) return;
    o->SetActive(false);
    // One that flew loose sleeps where it flew, so that coming back does not move it between two
    // long child lists, nor going out again back; one that something else held comes home.
    if (o->Parent() != CGameMgr::ObjNode().m_PoolParent()) o->SetParent(mMgr->transRoot);
    auto [found, isNew] = mMgr->_BulletDic.try_emplace(bulletID);
    auto& queue = found->second;
    if (!isNew) {
        // A bullet returned twice must stay in the queue once, or two fetches would hand out the
        // same object. It left the list of bullets out on its first return.
        if (std::find(queue.begin(), queue.end(), o) != queue.end()) return;
        if (static_cast<int>(queue.size()) >= CBulletMgr::kMaxIdle) {
            // The queue is full, so the newcomer is destroyed. It leaves the list first, while its
            // component can still be looked up.
            mMgr->Subscribe(o, false);
            o->Destroy();
            return;
        }
    }
    queue.push_back(o);
    mMgr->Subscribe(o, false);
}

// Unlike Clear, this keeps the queues and templates, so the bullets called back can be fetched
// again.
void CBulletCreater::CacheAllBullets() {
    if (mMgr->Act_Cache.Count() == 0) return;
    mMgr->Act_Cache.CacheAll();
}

// The result is the template and not a bullet; Fetch instantiates it. Clear empties this cache, so
// a missing template is tried once more after it.
Ptr<SceneObject> CBulletCreater::GetCloneGo(int key) {
    auto [found, isNew] = mMgr->_CloneDic.try_emplace(key);
    if (isNew) {
        // Kept even when missing, so that a missing template is looked for only once.
        found->second =
            ResourceManager::LoadAsset<SceneObject>(kTemplate + std::to_string(key) + ".prefab");
    }
    return found->second;
}

Ref<CBulletObjBase> CBulletCreater::GenerateBulletInner(const Ref<CEntityBase>& entity,
                                                        int BulletID, Vec3 pos, float rota,
                                                        bool clear,
                                                        GameBattleElementEnum elemType) {
    const Ref<CBulletObjBase> bullet = BulletOf(CBattleGame::BulletGet(BulletID));
    if (!bullet) return nullptr;
    // Place and element are set before Initialize, so the bullet's start code finds them; the
    // attack data follows only afterwards.
    Place(bullet->Node(), pos, rota);
    bullet->mElemType = elemType;
    bullet->Initialize(entity, BulletID, true);
    bullet->AttrSet(New<CBulletAtkData>(entity, BulletID, clear));
    return bullet;
}

Ref<CBulletObjBase> CBulletCreater::GenerateBullet(const Ref<CEntityBase>& entity, int BulletID,
                                                   Vec3 pos, float rota,
                                                   GameBattleElementEnum elemType) {
    return GenerateBulletInner(entity, BulletID, pos, rota, true, elemType);
}

Ref<BulletSlopeBase> CBulletCreater::GenerateBulletSlope(const Ref<CEntityBase>& entity,
                                                         int BulletID, Vec3 startpos, Vec3 endpos) {
    const Ref<BulletSlopeBase> slope =
        GenerateBulletInner(entity, BulletID, startpos, 0, true, GameBattleElementEnum::eNone)
            .As<BulletSlopeBase>();
    // The end point arrives after Initialize, so a slope bullet's OnInitialize cannot rely on it.
    if (slope) slope->SetEndPos(endpos);
    return slope;
}

Ref<BulletCallBase> CBulletCreater::GenerateBulletCall(const Ref<CEntityBase>& entity, int BulletID,
                                                       int, Vec3 startpos, Vec3 endpos) {
    const Ref<SceneObject> o = CBattleGame::BulletGet(BulletID);
    const Ref<BulletCallBase> bullet = o ? o->GetComponent<BulletCallBase>() : nullptr;
    if (!bullet) return nullptr;
    const Vec3 way = endpos - startpos;
    // The yaw comes from the ground plane alone: a way of (3, 5, 4) turns the bullet by the angle
    // of 3 and 4.
    Place(o, startpos, Utils::getAngle(way.x, way.z));
    bullet->Initialize(entity, BulletID, true);
    bullet->AttrSet(New<CBulletAtkData>(entity, BulletID, true));
    bullet->SetEntTarg(nullptr, 1);
    bullet->SetEndPos(endpos);
    return bullet;
}

// Neither places the bullet nor gives it attack data. A reused one keeps the pose and parent it
// slept with, so the caller has to set these.
Ref<CBulletObjBase> CBulletCreater::GenerateBullet(const Ref<CEntityBase>& entity, int BulletID) {
    const Ref<CBulletObjBase> bullet = BulletOf(CBattleGame::BulletGet(BulletID));
    if (bullet) bullet->Initialize(entity, BulletID, true);
    return bullet;
}

// ---- Trimming -------------------------------------------------------------------------------

CBulletCalcHelper::~CBulletCalcHelper() {
    // The timer's callback captures this helper, so it must not outlive it.
    _SeqTick.Kill();
}

void CBulletCalcHelper::Init(CBulletMgr* mgr, int type) {
    mMgr = mgr;
    if (type == CBulletMgr::kPlayer) _DefaultMaxCnt = kPlayerKept;
    _SeqTick.Kill();
    _SeqTick = tween::Every(kTrimTick, {mgr, [this] { OnTick(); }});
}

void CBulletCalcHelper::SetKillSeq() {
    _SeqTick.Kill();
}

float CBulletCalcHelper::GetUseTimeNewest(int id) {
    // Asking for an unknown id enters it with time 0, which reads as unused since the clock began.
    return _TimeDic[id];
}

void CBulletCalcHelper::SetUseTimeNewest(int id) {
    _TimeDic[id] = CGameUpdater::TimeAlive();
}

void CBulletCalcHelper::OnTick() {
    const float now = CGameUpdater::TimeAlive();
    // The timer fires every 1.3 s but a pass needs more than 3 s since the last, so ticks at 1.3
    // and 2.6 s are skipped and the one at 3.9 s works.
    if (now - _TmCheck <= kTrimGap) return;
    _TmCheck = now;
    for (auto& [id, queue] : mMgr->_BulletDic) {
        const auto counted = _CountsDic.find(id);
        const int kept = counted != _CountsDic.end() ? counted->second : _DefaultMaxCnt;
        const float idle = now - _TimeDic[id];  // never fetched: idle since the start
        if (idle > kIdleAfter) mMgr->RemoveExtraBullets(queue, kept);
        if (idle > kDwindleAfter) {
            // Whole steps only: 900 s idle gives (900 - 540) / 180 = 2, so 15 kept become 13, and
            // at 3240 s none are left. The floor of 0 keeps the hold count from going negative
            // after that.
            const int fewer = static_cast<int>((idle - kDwindleAfter) / kDwindleStep);
            mMgr->RemoveExtraBullets(queue, std::max(kept - fewer, 0));
        }
    }
}
