#pragma once

#include <deque>
#include <map>

#include "engine/scene/scene_object.h"

/// What the pools of scene objects share.
namespace parking {

/// The oldest first.
using Queue = std::deque<Ref<SceneObject>>;
/// By the objects' name, which is the key that they were made from.
using Queues = std::map<std::string, Queue, std::less<>>;

/// Where an object waits, out of sight, until its taker places it.
constexpr Vec3 kOffstage{10000, 0, 0};

/// What a battle's parked objects hang under.
Ref<SceneObject> Node();

/// Destroys the object instead when its name has a queue of `most` already.
void Park(Queues& queues, const Ref<SceneObject>& object, int most);
/// The oldest object that still exists, if any.
Ref<SceneObject> TakeOldest(Queue& queue);
Ref<SceneObject> TakeOldest(Queues& queues, std::string_view key);
/// Destroys the oldest until only `keep` are left.
void Trim(Queue& queue, int keep);
void DestroyAll(Queues& queues);

}  // namespace parking
