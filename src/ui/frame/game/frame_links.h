#pragma once

#include <cstdint>
#include <string_view>

#include "base/seam.h"
#include "engine/scene/scene_object.h"

/// What the windows' own code asks of the game above it, which answers at start-up
/// (features/links/frame_answers.cpp), so that the window framework can be read and tested alone.
namespace frame_links {

struct MultReward {
    bool chapter = false;  // the battle is a chapter's
    bool shown = false;    // its settlement multiplies the reward
};
inline constinit Seam<MultReward()> BattleMultReward{"frame_links::BattleMultReward"};

/// Buys in the shop for gold or gems; the shop hears the reply.
inline constinit Seam<void(int saleId, int count)> BuySaleItem{"frame_links::BuySaleItem"};
inline constinit Seam<bool()> CanGetOfflineAward{"frame_links::CanGetOfflineAward"};
/// How much of a currency the player holds: gold and gems, else 0.
inline constinit Seam<int64_t(int wallet)> OwnedCurrency{"frame_links::OwnedCurrency"};

/// Draws an equipment level on a row of star images.
inline constinit Seam<void(const Ref<SceneObject>& row, int level)> ShowEquipStars{
    "frame_links::ShowEquipStars"};
/// Takes back the guide bubbles that pointed into a window's destroyed view. Only the lobby, the
/// hero window and the battle pass carry them.
inline constinit Seam<void(std::string_view controlName)> ClearGuideTips{
    "frame_links::ClearGuideTips"};
/// Plays the count of a rise of combat power on its widget.
inline constinit Seam<void(const Ref<SceneObject>& widget, int oldFighting, int newFighting)>
    PlayFightUp{"frame_links::PlayFightUp"};

}  // namespace frame_links
