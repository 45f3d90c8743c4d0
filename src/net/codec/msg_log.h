#pragma once

#include <string_view>

namespace WGame::MsgEnDeCode {

/// Records an envelope, as sent or as received, in the session log; one whose body holds a
/// password, a verification code or a token is recorded with an empty body.
void SaveEnvelope(std::string_view envelope, bool sent);

}  // namespace WGame::MsgEnDeCode
