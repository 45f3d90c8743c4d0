#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

/// What the windows' own code asks of the game above it. Only frame_links.cpp includes the game,
/// so that the rest of the window framework can be read and tested alone.
namespace frame_links {

struct MultReward {
    bool chapter = false;  // the battle is a chapter's
    bool shown = false;    // its settlement multiplies the reward
};
MultReward BattleMultReward();

/// Buys in the shop for gold or gems; the shop hears the reply.
void BuySaleItem(int saleId, int count);
bool CanGetOfflineAward();
/// How much of a currency the player holds: gold and gems, else 0.
int64_t OwnedCurrency(int wallet);

/// Draws an equipment level on a row of star images.
void ShowEquipStars(const Ref<SceneObject>& row, int level);
/// Takes back the guide bubbles that pointed into a window's destroyed view. Only the lobby, the
/// hero window and the battle pass carry them.
void ClearGuideTips(std::string_view controlName);
/// Plays the count of a rise of combat power on its widget.
void PlayFightUp(const Ref<SceneObject>& widget, int oldFighting, int newFighting);

}  // namespace frame_links
