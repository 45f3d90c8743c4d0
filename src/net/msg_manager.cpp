/*
 * Passes a request body through the envelope encoder to NetWorkMgr; without an envelope nothing is
 * sent.
 */
#include "net/msg_manager.h"

#include "net/codec/msg_encoder.h"
#include "net/net_work_mgr.h"

void WGame::MsgManager::sendData(std::string_view idName, const std::string& body) {
    if (const auto envelope = MsgEnDeCode::MsgEncoder::encodeRequest(body, idName)) {
        NetWorkMgr::sendData(*envelope);
    }
}
