#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

/// What the count of live objects is made of, so that a reading can be told apart: the content
/// loaded, which stays for the run; what the hidden copies of the pools and caches hold, which
/// follows the most that they have had to show; and the rest, which is the client's own.
struct Census {
    size_t total = 0;
    /// Made while loading content, and what the asset loader keeps of each load.
    size_t content = 0;
    /// What would be freed were the hidden pooled copies dropped: grid cells beyond those shown,
    /// parked bullets and effects, the room cache and the views of closed windows, with whatever
    /// only they still hold. Empty when it could not be told.
    std::optional<size_t> pooled;
    /// The same by type, while the objects are counted by type.
    std::map<std::string, size_t> pooledKinds;

    /// Untold with the pooled part.
    std::optional<size_t> Rest() const {
        if (!pooled) return std::nullopt;
        return total - content - *pooled;
    }
};

Census TakeCensus();
