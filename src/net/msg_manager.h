#pragma once

#include <string>
#include <string_view>

namespace WGame::MsgManager {

/// Puts an encoded request in its envelope and queues it. Unlike `ProtoController::sendMsg`, it
/// starts no reconnect.
void sendData(std::string_view idName, const std::string& body);

}  // namespace WGame::MsgManager
