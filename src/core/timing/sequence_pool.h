#pragma once

#include <vector>

#include "engine/tween/tween.h"

namespace Ko::Util {

/// Remembers an owner's tweens, so that it can end them all when it stops or is pooled.
class SequencePool {
public:
    /// A new sequence.
    Tween Get() { return Add(tween::Sequence()); }
    Tween Add(const Tween& sequence);
    /// Kills them where they are, with no further callback.
    void Clear();

private:
    std::vector<Tween> list;
};

}  // namespace Ko::Util
