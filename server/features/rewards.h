#pragma once

// What a feature pays with and hands out: the profile's currencies, reported by push as totals,
// and the bag's items.

#include <vector>

#include "net/protocol/item.h"
#include "server/call.h"
#include "server/features/bag.h"

namespace server {

/// What a price is paid in, by the id of its base item.
enum class Currency { Gold = 1, Diamonds = 2, ReliqueCoins = 4 };

/// Refuses the request with the currency's shortage code when the player has too little.
void Pay(Call& call, Currency currency, int amount);
/// Takes items out of the bag, or refuses the request when it holds fewer.
void PayItem(Call& call, int itemId, int count);
/// Items of the base kind raise a profile value, bag items their count; packs give what they
/// hold; equipment adds that many new pieces; a kind that a feature keeps goes to that feature.
/// Other kinds are refused, since nothing here keeps them.
void Give(Call& call, const std::vector<GameClient::TItemInfo>& items);
/// Lets the feature that keeps a kind of reward (`E_SERVER_ITEM_TYPE`), such as heroes, hand it
/// out through `Give`: `give` gets the id and the count. Returns true, to register beside it.
bool GiveKind(int itemType, void (*give)(Call& call, int id, int count));
/// Adds new pieces of an equipment row, not yet evaluated, and tells of each by push.
void GiveEquipment(Call& call, int equipId, int count);
/// Puts the account's first piece of gear on a hero that has no weapon yet: the plainest weapon
/// that the hero fits from level 1, appraised with the first modifier of each column. Nothing
/// when the tables have none.
void WearFirstWeapon(Call& call, int heroId);
/// Adds experience and climbs the player levels that it fills, telling both by push. Each level
/// reached pays the rewards of its own row in the level table; the last row is never left.
void GiveExperience(Call& call, int amount);
/// Rewards as the tables write them: "type;id;count", several joined by '|'.
std::vector<GameClient::TItemInfo> ParseRewards(std::string_view cell);

}  // namespace server
