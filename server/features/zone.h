#pragma once

/// The one zone, which is this server itself.
namespace server {

constexpr int kZoneId = 1;
constexpr const char* kZoneAddress = "127.0.0.1";

}  // namespace server
