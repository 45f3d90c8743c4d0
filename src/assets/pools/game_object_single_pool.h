#pragma once

#include <map>

#include "core/util/singletons.h"

/// The pools that last for the whole run, each of copies of one template. Parked objects hang under
/// this component's object.
class GameObjectSinglePool final : public Ko::SingletonComp<GameObjectSinglePool> {
public:
    static bool HasPool(const std::string& path);
    /// For the template at `path`. Both do nothing when the key has a pool.
    static void CreatePool(const std::string& path);
    static void CreatePool(const std::string& poolKey, const Ref<SceneObject>& origin);

    /// `Get`, after creating the pool of that path if need be.
    static Ref<SceneObject> Instantiate(const std::string& resPath);
    /// The object parked last, or a new copy: active, with no parent. Empty without such a pool.
    static Ref<SceneObject> Get(const std::string& poolKey);
    /// False without such a pool.
    static bool Release(const std::string& poolKey, const Ref<SceneObject>& object);
    using Object::Release;

    /// Objects that are handed out stay.
    static void DeletePool(const std::string& path);
    static void Clear();
};
