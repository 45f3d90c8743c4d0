#pragma once

#include <cstdint>

#include "base/boot.h"

/// Through whom the build is published, which decides how the player logs in.
enum class Channel : int32_t { eDefault, Global, China };

/// How the current account logged in.
enum class SubChannel : int32_t {
    eUnknown,
    eGuest,
    eUserName,
    eGoogle,
    eFacebook,
    eGooglePlay,
    eQuick,
};

/// The channel values of `SDKManager`. They stand apart from it since every envelope reads them.
struct ChannelState : Singleton<ChannelState> {
    Channel s_channel = Channel::eDefault;           // set once, when the SDK facade is made
    SubChannel s_subChannel = SubChannel::eUnknown;  // a logout does not reset it
};
