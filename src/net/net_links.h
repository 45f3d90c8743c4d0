#pragma once

#include <string>

#include "base/delegate.h"
#include "base/seam.h"

/// What the connection shows the player through the windows above it: the dialog that offers to
/// try again, and the tips of refused requests; and whether a battle is on screen. The windows
/// answer at start-up (features/links/net_answers.cpp); the spinner is the game manager's
/// (core/game/game_links.h).
namespace net_links {

/// The dialog that asks whether to try again.
inline constinit Seam<void(const std::string& title, const std::string& content,
                           const Delegate<>& confirm, const Delegate<>& close)>
    ShowRetryDialog{"net_links::ShowRetryDialog"};
/// Closes that dialog if it is open, and lets go of the windows kept for reopening.
inline constinit Seam<void(bool dialogShown)> CloseRetryDialog{"net_links::CloseRetryDialog"};

/// A floating tip in the tips' own queue.
inline constinit Seam<void(const std::string& text)> ShowFloatTip{"net_links::ShowFloatTip"};
/// A floating tip of the overlay, in the middle of the screen.
inline constinit Seam<void(const std::string& text)> ShowMiddleTip{"net_links::ShowMiddleTip"};
/// A line of the overlay for the developers.
inline constinit Seam<void(const std::string& text)> ShowCommonTip{"net_links::ShowCommonTip"};

/// The battle's scene is up: from its window's opening until the lobby's, the settlement included.
inline constinit Seam<bool()> InBattleScene{"net_links::InBattleScene"};

}  // namespace net_links
