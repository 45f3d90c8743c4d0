#pragma once

#include <deque>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "base/ptr.h"

class SceneObject;

/// The battle's pool of map effects and towers by asset key. Every object that it hands out
/// bears its key as its name, and is either in use or parked, never both: each room change parks
/// what is still in use, and the battle's end destroys it all.
class CMapEffectMgr final : public Object {
public:
    static constexpr int perCount = 64;  // the most that one key keeps parked

    /// An active object of the key under `parent` (the pool's map node by default), for the
    /// caller to place; empty for a missing asset. With `checkUsing`, a parked object that is
    /// somehow active is passed over.
    Ref<SceneObject> Get(const std::string& key, bool checkUsing);
    Ref<SceneObject> Get(const std::string& key, const Ref<SceneObject>& parent, bool checkUsing);
    /// Parks the object, or destroys it when its key keeps enough. Twice is harmless.
    void Cache(const Ref<SceneObject>& o);
    void Cache(const Ref<SceneObject>& o, const Ref<SceneObject>& parent, bool useremove);
    /// Whether the object was handed out here and is still in use.
    bool check_is_map_effect(const Ref<SceneObject>& o) const;

    /// Parks everything still in use; at each room change.
    void MapCache();
    void Clear() { MapCache(); }
    /// Destroys every object of the pool and forgets the templates.
    void Release();

    /// The key's template, loaded once; empty when there is no such asset.
    Ptr<SceneObject> GetClone(const std::string& key);
    int ParkedCount(const std::string& key) const;
    int InUseCount(const std::string& key) const;

private:
    void UseSet(const std::string& key, const Ref<SceneObject>& o);
    void UseRemove(const Ref<SceneObject>& o);
    bool IsParked(const Ref<SceneObject>& o) const;

    /// The objects of one key that are out, in the order they went out. Hundreds can be out in
    /// a crowded fight, so each finds its own place at once where a list would be searched.
    struct InUse {
        std::list<Ref<SceneObject>> order;
        std::unordered_map<const Anchor*, std::list<Ref<SceneObject>>::iterator> places;
    };

    std::map<std::string, std::deque<Ref<SceneObject>>> mEffectList;  // parked, by key
    std::map<std::string, Ptr<SceneObject>> mCloneList;
    std::map<std::string, InUse> mUseList;  // handed out, by key
};
