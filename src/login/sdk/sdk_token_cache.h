#pragma once

#include <string>

#include "base/boot.h"

/// The last login through the channel's SDK, kept so that a later start could skip the SDK's
/// window, and the mainland channel's decision how to log in quietly. Caching logins is off, so
/// nothing stores one yet. The entry lives in the stored preferences, whose names are hashed and
/// whose values are enciphered, so the token is never on disk in the clear.
class SDKTokenCache : public Singleton<SDKTokenCache> {
public:
    static constexpr bool EnableCacheLogin = false;
    static constexpr char TokenCacheKey[] = "TokenCache";
    static constexpr char STR_CUT[] = "SDKCUT";

    void SetData(std::string userId, std::string sdkToken, std::string channelId);
    std::string GetStr() const;
    /// The key under which the current adapter's login is kept.
    static std::string GetKey();
    void Save() const;
    /// False, and the properties as they were, for a missing or malformed entry.
    bool Load();
    void ClearCache() const;
    static void TryQuickLogin();

    std::string UserId, SdkToken, ChannelId;
};
