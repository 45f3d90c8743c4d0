#pragma once

namespace RoDurir {

enum class EConnectState { ENotConnected, EToConnect, EConnecting, EConnected, ERROR, Exit };

}  // namespace RoDurir
