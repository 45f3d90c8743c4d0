#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class InputType : int32_t { PointerDown, Drag, PointerUp, BattleInSelectSkill };

/// One recorded input. It is stored as its six members in order, little-endian.
struct QelCommond {
    bool operator==(const QelCommond&) const = default;

    int32_t mFrameID = 0;
    InputType mInputType = InputType::PointerDown;
    int32_t mPointerId = 0;
    float mPosX = 0;
    float mPosY = 0;
    int32_t mSkillID = 0;
};

/// The inputs of one frame. It is stored as its id, the count of its commands, and the commands.
struct QelFrame {
    bool operator==(const QelFrame&) const = default;

    std::string Serialize() const;
    /// Reads from the start of `buff` and returns the bytes used. Throws when it is cut short.
    size_t Deserialize(std::string_view buff);

    int32_t mFrameID = 0;
    std::vector<QelCommond> mCommands;
};
