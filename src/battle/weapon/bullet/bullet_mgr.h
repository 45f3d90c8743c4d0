#pragma once

#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/delegate.h"
#include "battle/entity/entity_types.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

class BulletCallBase;
class BulletSlopeBase;
class CBulletMgr;
class CBulletObjBase;
class CEntityBase;
class SceneObject;

/// Trims the idle queues of ids that fell out of use, a step every few minutes.
class CBulletCalcHelper {
public:
    ~CBulletCalcHelper();

    void Init(CBulletMgr* mgr, int type);
    /// One trim pass, at most every 3 s.
    void OnTick();
    void SetKillSeq();
    float GetUseTimeNewest(int id);
    void SetUseTimeNewest(int id);

    int _DefaultMaxCnt = 5;
    float _TmCheck = 0;
    std::map<int, int> _CountsDic{{5092, 20}};
    std::map<int, float> _TimeDic;

private:
    Tween _SeqTick;
    CBulletMgr* mMgr = nullptr;  // the pool that this is part of
};

/// Hands out bullet objects by id, and takes them back.
class CBulletCreater {
public:
    void Init(CBulletMgr* mgr) { mMgr = mgr; }

    /// An active object of the id, in the pose of its last life until it is placed.
    Ref<SceneObject> Fetch(int bulletID);
    void CacheOneByID(int bulletID, const Ref<SceneObject>& o);
    /// Every bullet of the pool that is out caches itself.
    void CacheAllBullets();
    Ptr<SceneObject> GetCloneGo(int key);

    // Placed and ready to fly, from the shared pool, with clear attack data unless `clear` is off.
    static Ref<CBulletObjBase> GenerateBulletInner(const Ref<CEntityBase>& entity, int BulletID,
                                                   Vec3 pos, float rota, bool clear,
                                                   GameBattleElementEnum elemType);
    static Ref<CBulletObjBase> GenerateBullet(
        const Ref<CEntityBase>& entity, int BulletID, Vec3 pos, float rota,
        GameBattleElementEnum elemType = GameBattleElementEnum::eNone);
    static Ref<BulletSlopeBase> GenerateBulletSlope(const Ref<CEntityBase>& entity, int BulletID,
                                                    Vec3 startpos, Vec3 endpos);
    static Ref<BulletCallBase> GenerateBulletCall(const Ref<CEntityBase>& entity, int BulletID,
                                                  int callid, Vec3 startpos, Vec3 endpos);
    /// Only fetched and initialised: the caller places it and gives it attack data.
    static Ref<CBulletObjBase> GenerateBullet(const Ref<CEntityBase>& entity, int BulletID);

private:
    CBulletMgr* mMgr = nullptr;  // the pool that this is part of
};

/// The bullets that are out, in the order they went out, each by its `CallCache`. Hundreds can
/// come back in one frame, so each finds its own place at once, where a subscriber list would
/// search. It counts as such a list did: one freed while out still counts until the list would
/// next outgrow its room, which is when such a list dropped the freed.
class OutBullets {
public:
    void Add(const Delegate<>& cache);
    /// The latest place of this bullet, if it has one.
    void Remove(const Object* bullet);
    /// The places taken, among them those of bullets destroyed without coming back.
    size_t Count() const { return count; }
    /// The bullets out that still are.
    size_t Standing() const;
    /// Over the list as it stood when the call began; each bullet leaves it as it caches itself.
    void CacheAll();
    void Clear();

private:
    struct Entry {
        Delegate<> cache;
        const Object* bullet = nullptr;  // as it was added, also once it is freed
        bool out = false;
    };

    void Drop(size_t place);
    /// Before a change in the middle of `CacheAll`, the list that a subscriber list would copy.
    void Unshare();

    std::vector<Entry> order;
    std::unordered_multimap<const Object*, size_t> places;
    size_t count = 0;
    size_t room = 0;  // the capacity that the subscriber list would have
    bool shared = false;
};

/// One pool of bullets: kind 0 the shared pool, kind 1 the player's.
class CBulletMgr final : public Object {
public:
    static constexpr int kShared = 0;
    static constexpr int kPlayer = 1;
    static constexpr int kMaxIdle = 99;  // per id

    CBulletMgr(int type, const Ref<SceneObject>& parentObj);
    ~CBulletMgr() override;

    /// Caches every live bullet, then destroys every idle one.
    void Clear();
    void RemoveExtraBullets(std::deque<Ref<SceneObject>>& queue, int holdcount);
    void OnUpdate() { _CalcHelper.OnTick(); }

    const Ref<SceneObject>& TransRoot() const { return transRoot; }
    CBulletCreater& Creater() { return _Creater; }
    /// How many of the id wait idle.
    int IdleCount(int bulletID) const;
    /// How many are out.
    int LiveCount() const;

private:
    friend class CBulletCalcHelper;
    friend class CBulletCreater;

    void Subscribe(const Ref<SceneObject>& o, bool add);

    Ref<SceneObject> transRoot;
    std::map<int, std::deque<Ref<SceneObject>>> _BulletDic;
    std::map<int, Ptr<SceneObject>> _CloneDic;
    OutBullets Act_Cache;
    CBulletCalcHelper _CalcHelper;
    CBulletCreater _Creater;
};
