#pragma once

// The store's side of a real-money sale. The server makes an order for the sale when the client
// asks, the store takes the money for it, and the store's word that it did completes the order:
// the sale is then handed out, once, and the client hears of it by push.

#include <cstdint>
#include <string_view>

#include "server/call.h"

namespace server {

class LocalServer;

/// The player whose order it is; 0 for an id that the server never made.
uint32_t OrderOwner(std::string_view orderId);
/// Completes the player's order that the store was paid for, and hands out its sale. False, and
/// nothing handed out, for an order that the player never had, or that was completed already.
bool CompleteStoreOrder(Call& call, std::string_view orderId);
/// The same, as the store tells it to a running server.
bool CompleteStoreOrder(LocalServer& server, std::string_view orderId);

}  // namespace server
