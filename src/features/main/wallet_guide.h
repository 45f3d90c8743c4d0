#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "ui/frame/windows/control_base.h"

/// Leads a player who lacks gold or gems to a way of getting them: short of gold, an offer to
/// change gems for the missing gold; short of gems, the gem offers of the shop. It is also the
/// control of the currency guide window, which lists those offers.
class WalletGuide_Control final : public CControlBase {
public:
    WalletGuide_Control();

    /// The gold offer for what `needed` lacks, when the player has less.
    static void PopWindowGoldAtLeast(uint32_t needed);
    /// The offer to change gems for `missing` gold, at the gold a gem buys, rounded up.
    static void PopWindowOneToBuyGold(uint32_t missing);
    /// The gold offer for what the sale `saleId` costs beyond the player's gold.
    static void PopWindowOneToBuyGoldForSale(int saleId);
    /// The gem offers: the shop page when it shows, else the currency guide; and a toast.
    static void PopWindowOneToBuyDiamond();
    /// A one-button dialog that asks to top up, with the caller's actions.
    static void PopWindowOneToBuyDiamond(const Delegate<>& confirm, const Delegate<>& close);
    /// The gems a change of `missing` gold costs; 0 without a positive rate.
    static int DiamondPrice(uint32_t missing);
    /// The currency bar's plus buttons: the shop page or the guide, with `guide` as its page.
    static void OpenGuide(const char* guide);
};
