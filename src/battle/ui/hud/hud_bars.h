#pragma once

/// Design units at the top of the screen that the HUD's bars take (the gold, the room's number and
/// the level bar), which the HUD lays out at the screen's own height: what floats over the room
/// (damage numbers, health bars, loot labels) stays under them.
inline constexpr float kHudBarsHeight = 180;
