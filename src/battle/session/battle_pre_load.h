#pragma once

#include <string>

/// Warms the battle's pools behind the loading screen, so that nothing is made in mid-fight: for
/// each kind that the preload table's row of a room names, the objects are taken from their pool
/// and all handed back at once. The mark of the room done last lasts across battles.
namespace CBattlePreLoad {

/// Clears the mark, then does the room's row.
void PreLoad(int roomId);
/// Does the room's row, unless it has none or the mark is at or past the room.
void PreLoadAll(int id);
void ResetMark();
int Mark();

void PreLoadBullet(int bulletID, int count = 6);
void PreLoadPlayerBullet(int bulletID, int count);
void PreLoadEffect(const std::string& path, int count);
void PreLoadMapEffect(const std::string& path, int count);
void PreLoadGoods(const std::string& goodid, int count);
/// Plays it unheard, which loads its clip.
void PreloadSound(int soundid);

}  // namespace CBattlePreLoad
