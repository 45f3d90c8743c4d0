/*
 * Lists the connection states and their names, which keep the order of the enum.
 */
#pragma once

#include <array>

namespace RoDurir {

enum class EConnectState { ENotConnected, EToConnect, EConnecting, EConnected, ERROR, Exit };

constexpr auto EnumNames(EConnectState) {
    return std::array{"ENotConnected", "EToConnect", "EConnecting", "EConnected", "ERROR", "Exit"};
}

}  // namespace RoDurir
