#pragma once

#include "base/log.h"

/// The body of a function of the shop whose part is still to be written. Warns once.
#define NOT_BUILT(folder)                                                             \
    do {                                                                              \
        [[maybe_unused]] static const bool warned =                                   \
            (::logging::Warning("{} is not built yet ({})", folder, __func__), true); \
    } while (false)
