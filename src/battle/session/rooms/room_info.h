#pragma once

#include <string>

enum class ERoomType { eInvalid, eNormal, eEvent, eBoss };

/// One room of a battle's chain.
class CRoomInfo {
public:
    CRoomInfo() = default;
    /// Reads the rest from the map.
    CRoomInfo(int roomId, std::string mapId);

    bool IsBossRoom() const { return RoomType == ERoomType::eBoss; }
    bool IsNormalRoom() const { return RoomType == ERoomType::eNormal; }
    /// The z at which the hero enters.
    float playery() const { return -RoomHeight * 0.5f - 1; }

    int RoomID = 0;       // 0 is the start room
    int ResourcesID = 1;  // the variant of the room template
    int RoomHeight = 21;  // in rows
    std::string MapID;
    ERoomType RoomType = ERoomType::eNormal;
};
