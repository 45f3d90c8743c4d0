#pragma once

// The first charge, which the store tells of each completed real-money purchase.

#include "server/call.h"

namespace server {

/// Starts the run of daily gifts at the first real-money purchase; later ones change nothing.
void CountCharge(Call& call);

}  // namespace server
