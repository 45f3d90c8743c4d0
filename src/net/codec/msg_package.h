#pragma once

#include <any>
#include <string>

/// A received message.
struct MsgPackage {
    std::string eMsgID;    // the id's name
    std::string eMsgType;  // "E_MSG_TYPE_RESPONSE" or "E_MSG_TYPE_NOTIFY"
    std::any msgBody;      // the id's contract; empty where it has none
};
