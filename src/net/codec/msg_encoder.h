#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace WGame::MsgEnDeCode::MsgEncoder {

/// The envelope around an encoded request, with the player's identity in it. For a name that the
/// message table lacks it logs a line and gives nothing.
std::optional<std::string> encodeRequest(const std::string& body, std::string_view idName);

}  // namespace WGame::MsgEnDeCode::MsgEncoder
