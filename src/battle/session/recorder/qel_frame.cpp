/*
 * Packs a frame into bytes and unpacks it again. Both methods must go through the members in the
 * same order and widths, since the bytes carry no tags to tell them apart.
 */
#include "battle/session/recorder/qel_frame.h"

#include "core/storage/little_endian.h"

using little_endian::Append;
using little_endian::Take;

std::string QelFrame::Serialize() const {
    std::string bytes;
    Append(bytes, mFrameID);
    Append(bytes, static_cast<int32_t>(mCommands.size()));
    for (const QelCommond& command : mCommands) {
        Append(bytes, command.mFrameID);
        Append(bytes, static_cast<int32_t>(command.mInputType));
        Append(bytes, command.mPointerId);
        Append(bytes, command.mPosX);
        Append(bytes, command.mPosY);
        Append(bytes, command.mSkillID);
    }
    return bytes;
}

size_t QelFrame::Deserialize(std::string_view buff) {
    std::string_view unread = buff;
    mCommands.clear();
    mFrameID = Take<int32_t>(unread);
    for (auto left = Take<int32_t>(unread); left > 0; --left) {
        // Braces evaluate their initialisers from left to right, so the reads follow the stored
        // order; the arguments of a function call would give no such guarantee.
        mCommands.push_back({.mFrameID = Take<int32_t>(unread),
                             .mInputType = static_cast<InputType>(Take<int32_t>(unread)),
                             .mPointerId = Take<int32_t>(unread),
                             .mPosX = Take<float>(unread),
                             .mPosY = Take<float>(unread),
                             .mSkillID = Take<int32_t>(unread)});
    }
    // For a frame with one command this is 8 + 24 = 32.
    return buff.size() - unread.size();
}
