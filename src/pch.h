// The precompiled header: the standard library, base and the scene.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "base/boot.h"
#include "base/delegate.h"
#include "base/log.h"
#include "base/ptr.h"
#include "base/registry.h"
#include "engine/loop/random.h"
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"
