#pragma once

#include "assets/pools/parking.h"

/// A battle's pool of the objects of dead entities, by name.
class EntityPoolMgr final : public Object {
public:
    /// Destroys the object instead when `maxcount` of its name are parked; the first is always
    /// kept.
    void Cache(const Ref<SceneObject>& object, int maxcount);
    /// A parked object, active and offstage, or else a new copy of the template at that path.
    Ref<SceneObject> Get(const std::string& key);
    void ReleaseAll();

private:
    parking::Queues mEffectList;
};
