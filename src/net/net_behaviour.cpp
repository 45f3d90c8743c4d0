/*
 * Supplies the game's decoder and hands decoded messages to ProtoController; an empty one is
 * dropped, and a type other than MsgPackage throws.
 */
#include "net/net_behaviour.h"

#include "net/codec/msg_decoder.h"
#include "net/proto_controller.h"

namespace WGame::MsgEnDeCode {

std::shared_ptr<RoDurir::Decoder> NetBehaviour::CreateDecoder() {
    return std::make_shared<MsgDecoder>();
}

void NetBehaviour::ExcuteMsg(const std::any& message) {
    if (message.has_value()) ProtoController::recvMsg(std::any_cast<const MsgPackage&>(message));
}

}  // namespace WGame::MsgEnDeCode
