#pragma once

// The privilege cards, one kind of reward: the Gold Pass (60001), which the pass keeps, and the
// cards of the daily fund and of the growth fund's two rounds (60002 to 60004), which the funds
// keep. The funds hand out the kind and pass the Gold Pass on.

namespace server {

class Call;

/// Opens the gold rewards of the season under way.
void GivePassCard(Call& call, int id, int count);
/// Whether the player holds that fund's card, which a second purchase would leave as it is.
bool HoldsFundCard(Call& call, int id);

}  // namespace server
