#pragma once

#include "net/transport/ko_network.h"

namespace WGame::MsgEnDeCode {

/// The network service of this game: its frames are the protocol's, and its messages go to
/// `ProtoController`.
class NetBehaviour final : public RoDurir::KoNetwork {
private:
    std::shared_ptr<RoDurir::Decoder> CreateDecoder() override;
    void ExcuteMsg(const std::any& message) override;
};

}  // namespace WGame::MsgEnDeCode
