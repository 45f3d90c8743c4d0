/*
 * Pools effect objects by key, so that one that has finished can be played again instead of being
 * made anew. Get takes a parked object or instantiates the cached template, and records it as in
 * use; Cache switches it off and puts it back in its queue. An object's name is its key, and ties
 * it to both lists. MapCache parks whatever is still in use, and Release also destroys the objects
 * and forgets the templates.
 */
#include "battle/session/rooms/map_effect_mgr.h"

#include <algorithm>

#include "assets/pools/parking.h"
#include "assets/resource_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"

namespace {

Ref<SceneObject> MapNode() {
    return CGameMgr::ObjNode().m_PoolMapParent();
}

}  // namespace

Ref<SceneObject> CMapEffectMgr::Get(const std::string& key, bool checkUsing) {
    return Get(key, MapNode(), checkUsing);
}

// The parent counts only for a new instance; a reused object stays under the node where it was
// parked.
Ref<SceneObject> CMapEffectMgr::Get(const std::string& key, const Ref<SceneObject>& parent,
                                    bool checkUsing) {
    if (const auto parked = mEffectList.find(key); parked != mEffectList.end()) {
        auto& queue = parked->second;
        while (!queue.empty()) {
            const Ref<SceneObject> o = queue.front();
            queue.pop_front();
            // Entries skipped here have already left the queue: those whose object is gone and,
            // with checkUsing, those that are still active.
            if (!o || (checkUsing && o->ActiveSelf())) continue;
            o->SetActive(true);
            UseSet(key, o);
            return o;
        }
    }
    const Ptr<SceneObject> source = GetClone(key);
    if (!source) return nullptr;
    const Ref<SceneObject> o = source->Instantiate(parking::kOffstage, Quat(), parent);
    // Cache, UseRemove and IsParked look the object up by this name, so it must not be renamed
    // while the pool handles it.
    o->SetName(key);
    o->SetActive(true);
    UseSet(key, o);
    return o;
}

void CMapEffectMgr::Cache(const Ref<SceneObject>& o) {
    if (!o) return;
    // One that played loose among the bullets waits there, as still as under the map's node, so
    // that its next play does not move it back.
    const Ref<SceneObject> loose = CGameMgr::ObjNode().m_PoolParent();
    Cache(o, o->Parent() == loose ? loose : MapNode(), true);
}

// MapCache passes false for useremove, because it has already emptied the use list.
void CMapEffectMgr::Cache(const Ref<SceneObject>& o, const Ref<SceneObject>& parent,
                          bool useremove) {
    if (!o) return;
    o->SetParent(parent);
    o->SetActive(false);
    if (useremove) UseRemove(o);
    // An object that is parked already stays parked once, so that it goes to one user only.
    if (IsParked(o)) return;
    auto& queue = mEffectList[o->Name()];
    // A key keeps at most perCount parked objects; one more is destroyed instead of queued.
    if (std::ssize(queue) >= perCount) {
        o->Destroy();
        return;
    }
    queue.push_back(o);
}

// True only for objects handed out and not yet returned; a parked one does not count.
bool CMapEffectMgr::check_is_map_effect(const Ref<SceneObject>& o) const {
    if (!o) return false;
    const auto used = mUseList.find(o->Name());
    return used != mUseList.end() && used->second.places.contains(o.GetAnchor());
}

void CMapEffectMgr::MapCache() {
    // Each is parked and no longer counts as in use, so a late return cannot park it twice.
    const auto used = std::exchange(mUseList, {});
    for (const auto& [key, objects] : used) {
        // Follows the order in which the objects were handed out, so the oldest is parked first
        // and, as Get takes from the front, reused first.
        for (const Ref<SceneObject>& o : objects.order) {
            if (o) Cache(o, MapNode(), false);
        }
    }
}

void CMapEffectMgr::Release() {
    // Moves the objects in use into the queues first, so that the loop below reaches them too.
    MapCache();
    for (auto& [key, queue] : mEffectList) {
        for (const Ref<SceneObject>& o : queue) {
            if (o) o->Destroy();
        }
    }
    for (const Ref<SceneObject>& node : {MapNode(), CGameMgr::ObjNode().m_PoolParent()}) {
        if (!node) continue;
        for (const Ptr<SceneObject>& child : node->Children()) child->Destroy();
    }
    mEffectList.clear();
    mCloneList.clear();
    mUseList.clear();
}

Ptr<SceneObject> CMapEffectMgr::GetClone(const std::string& key) {
    if (const auto found = mCloneList.find(key); found != mCloneList.end()) return found->second;
    const Ptr<SceneObject> source = ResourceManager::LoadAsset<SceneObject>(key);
    // A failed load is not remembered, so the next call tries again.
    if (!source) return nullptr;
    mCloneList.emplace(key, source);
    return source;
}

int CMapEffectMgr::ParkedCount(const std::string& key) const {
    const auto found = mEffectList.find(key);
    return found == mEffectList.end() ? 0 : static_cast<int>(found->second.size());
}

int CMapEffectMgr::InUseCount(const std::string& key) const {
    const auto found = mUseList.find(key);
    return found == mUseList.end() ? 0 : static_cast<int>(found->second.order.size());
}

void CMapEffectMgr::UseSet(const std::string& key, const Ref<SceneObject>& o) {
    InUse& used = mUseList[key];
    if (used.places.contains(o.GetAnchor())) return;
    // Keeps the object's place in the order list beside its anchor, so that UseRemove can take it
    // out without a search.
    used.places.emplace(o.GetAnchor(), used.order.insert(used.order.end(), o));
}

void CMapEffectMgr::UseRemove(const Ref<SceneObject>& o) {
    const auto used = mUseList.find(o->Name());
    if (used == mUseList.end()) return;
    const auto place = used->second.places.find(o.GetAnchor());
    if (place == used->second.places.end()) return;
    // The order entry goes first, since its position is read from the place entry erased next.
    used->second.order.erase(place->second);
    used->second.places.erase(place);
}

bool CMapEffectMgr::IsParked(const Ref<SceneObject>& o) const {
    const auto parked = mEffectList.find(o->Name());
    // Walks the whole queue, which Cache holds to perCount entries.
    return parked != mEffectList.end() && std::ranges::count(parked->second, o) > 0;
}

CMapEffectMgr& CGameBattleMgr::MapEffect() {
    // Made at its first use; its objects go with `Release`.
    return PerBoot<CMapEffectMgr>();
}
