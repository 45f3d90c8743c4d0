#pragma once

#include <functional>
#include <optional>
#include <string>

#include "login/sdk/sdk_base.h"

/// The desktop's stand-in for a phone's store. A phone's store takes the player through paying for
/// the order that the game's server made, then tells that server it is paid, and the goods come by
/// the server's pushes. This one shows the same sheet, takes no money, and tells the server through
/// `Settle`. A cancelled payment, as a store's, reaches the game only as a log line.
class DesktopStore {
public:
    /// How the store tells the game's server that an order is paid; true when the server took it.
    /// The boot fills it where the server runs beside the client; without it no order is paid.
    using Settle = std::function<bool(const std::string& orderId)>;
    static void SetSettle(Settle settle);

    /// Shows the sheet for the order; a newer order takes the place of one still on it.
    static void PrePay(const SDKBase::PrePayArgs& order);
    /// The order on the sheet, while it shows.
    static const std::optional<SDKBase::PrePayArgs>& Pending();
    /// The sheet's two answers; either takes the order off it and closes it.
    static void Buy();
    static void Cancel();

    /// The price as the store shows it, from the amount in cents: "$0.99".
    static std::string PriceText(int cents);
    /// The order's amount in cents. A sale priced in the store's tiers names its tiers, which
    /// the sheet shows as the dollars that the game's own price shows.
    static int Cents(const SDKBase::PrePayArgs& order);
};
