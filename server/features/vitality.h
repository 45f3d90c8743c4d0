#pragma once

// The player's vitality: it comes back with time up to its ceiling, and a chapter battle spends it.

#include "server/call.h"

namespace server {

/// Pays the whole refill periods since the last one, up to the ceiling, and pushes the new total
/// and the time of the next refill when they changed; at the ceiling no refill is pending.
void RefillVitality(Call& call);
/// Takes `amount` of vitality, after what time has given back, or refuses the request when the
/// player has too little. The new total and the time of the next refill are pushed.
void PayVitality(Call& call, int amount);
/// Pushes the day's turn to a client left on over it, once a day, from its heartbeat: its day's
/// counts (vitality bought, advert refills, multiplied settlements) start again.
void TellNewDay(Call& call);

}  // namespace server
