/*
 * Puts a recording proxy in place of the controller's sender, and decodes the recorded bodies on
 * request. The proxy is shared by the whole program and the destructor clears it, so two of these
 * must not overlap.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/wire/wire.h"
#include "net/proto_controller.h"

/// Keeps what the client sends instead of sending it, while it exists.
class SentRequests {
public:
    SentRequests() {
        ProtoController::sendProxy() = ProtoController::SendProxy::Unowned(
            [list = requests](const std::string& name, const std::string& body) {
                list->push_back({name, body});
            });
    }
    ~SentRequests() { ProtoController::sendProxy() = {}; }

    template <class Request, class Reply>
    std::vector<Request> Of(const TypedMsgId<Request, Reply>& id) const {
        std::vector<Request> found;
        for (const auto& request : *requests) {
            // Matches by message name, keeps the order of sending and leaves the record intact.
            if (request.idName == id.name) found.push_back(wire::Decode<Request>(request.body));
        }
        return found;
    }

private:
    std::shared_ptr<std::vector<ProtoController::Request>> requests =
        std::make_shared<std::vector<ProtoController::Request>>();
};
