#pragma once

/// Warms the battle's pools behind the loading screen, so that nothing is made in mid-fight.
namespace CBattlePreLoad {

/// Does what the preload table's row for that room asks, if it has one.
void PreLoad(int roomId);

}  // namespace CBattlePreLoad
