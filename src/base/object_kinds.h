#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class Object;
enum class Origin : unsigned char;

/// For finding leaks. From now on, keeps a list of the live objects for `CountLiveObjectsByKind`.
/// It costs a set insert per object made, so the game never turns it on.
void TrackLiveObjectKinds();
/// The live objects made since `TrackLiveObjectKinds`, counted by their type's name.
std::map<std::string, size_t> CountLiveObjectsByKind();
/// Those of them that were made for `origin`.
std::map<std::string, size_t> CountLiveObjectsByKind(Origin origin);
/// The live objects made since `TrackLiveObjectKinds`, in no order.
std::vector<const Object*> TrackedLiveObjects();
