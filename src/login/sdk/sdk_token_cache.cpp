/*
 * Joins one login into a single string for the stored preferences, splits it again, and starts the
 * quiet login. The fields go out through SetData, GetStr and Save, and come back when Load cuts
 * the stored string and passes the parts to SetData. Save, Load and ClearCache meet under the key
 * that GetKey builds from the current channel, so a change of channel between two of them leads to
 * another entry. TryQuickLogin reads none of these fields.
 */
#include "login/sdk/sdk_token_cache.h"

#include "base/log.h"
#include "base/text.h"
#include "core/storage/save_local_data.h"
#include "login/sdk/sdk_manager.h"

namespace {

/// Splits at every separator, whatever the letter case of either.
std::vector<std::string> SplitIgnoringCase(const std::string& source, std::string_view separator) {
    // Positions found in the lowered copy cut the original, so lowering must keep the byte length.
    const std::string lowered = text::ToLower(source);
    const std::string cut = text::ToLower(separator);
    std::vector<std::string> parts;
    size_t start = 0;
    // "aSDKCUTbsdkcutc" gives "a", "b" and "c", as start moves to 7 and then to 14. The separator
    // must not be empty, or start would never move on.
    for (size_t at = lowered.find(cut); at != std::string::npos; at = lowered.find(cut, start)) {
        parts.push_back(source.substr(start, at - start));
        start = at + cut.size();
    }
    parts.push_back(source.substr(start));
    return parts;
}

}  // namespace

void SDKTokenCache::SetData(std::string userId, std::string sdkToken, std::string channelId) {
    UserId = std::move(userId);
    SdkToken = std::move(sdkToken);
    ChannelId = std::move(channelId);
}

std::string SDKTokenCache::GetStr() const {
    return UserId + STR_CUT + SdkToken + STR_CUT + ChannelId;
}

std::string SDKTokenCache::GetKey() {
    std::string key = TokenCacheKey;
    if (SDKManager::Exists()) key += SDKManager::Instance().GetChannelId();
    return key;
}

void SDKTokenCache::Save() const {
    logging::Info("[SDKTokenCache] Save => ");
    SaveLocalData::SetString(GetKey(), GetStr());
    SaveLocalData::Save();
}

bool SDKTokenCache::Load() {
    logging::Info("[SDKTokenCache] Load=> ");
    const std::string stored = SaveLocalData::GetString(GetKey());
    if (stored.empty()) return false;
    const std::vector<std::string> parts = SplitIgnoringCase(stored, STR_CUT);
    logging::Info("[SDKTokenCache] Load Suc retStr => ");
    if (parts.size() < 3) return false;
    SetData(parts[0], parts[1], parts[2]);
    logging::Info("[SDKTokenCache] Load Suc => ");
    return true;
}

void SDKTokenCache::ClearCache() const {
    logging::Info("[SDKTokenCache] ClearCache=> ");
    SaveLocalData::SetString(GetKey(), "");
    SaveLocalData::Save();
}

void SDKTokenCache::TryQuickLogin() {
    SDKManager& sdk = SDKManager::Instance();
    if (sdk.IsHuaWei()) {
        const int type = sdk.GetCurrentUserType();
        logging::Info("[SDKTokenCache] TryQuickLogin HWuserType =>{}", type);
        if (type == static_cast<int>(HWCurUserType::Guest)) {
            sdk.LoginGuestHuawei();
            return;
        }
        // On this channel a user who is neither guest nor normal gets no login at all.
        if (type != static_cast<int>(HWCurUserType::Normal)) return;
    }
    if (const Ref<SDKBase> adapter = sdk.Adapter()) adapter->Login(SubChannel::eUnknown);
}
