/*
 * Keeps the configured host, a rotating list of endpoints and the last endpoint that worked. A
 * successful connection moves the rotation to its endpoint, and can also put it in a cache that
 * expires.
 */
#include "net/transport/ip_poll_manager.h"

#include <algorithm>

#include "base/log.h"
#include "engine/loop/time.h"

namespace RoDurir {
namespace {

constexpr int64_t CACHE_EXPIRE_TIME = 86'400;

}  // namespace

void IpPollManager::Init(IpPort configuredHost, std::vector<IpPort> ipPortList,
                         bool needSaveCache) {
    host = std::move(configuredHost);
    vecPollIpPortList = std::move(ipPortList);
    beNeedSaveInCache = needSaveCache;
}

IpPort IpPollManager::GetNextIpPort() {
    // Also keeps the modulo below from dividing by zero on an empty list.
    if (curIpPortIndex >= vecPollIpPortList.size()) return {};
    const IpPort& next = vecPollIpPortList[curIpPortIndex];
    // With three entries the index runs 0, 1, 2, 0.
    curIpPortIndex = (curIpPortIndex + 1) % vecPollIpPortList.size();
    return next;
}

int IpPollManager::SearchIpPortIndex(const IpPort& endpoint) const {
    const auto found = std::ranges::find(vecPollIpPortList, endpoint);
    return found == vecPollIpPortList.end() ? -1
                                            : static_cast<int>(found - vecPollIpPortList.begin());
}

void IpPollManager::SetCurrConnectIpPort(const IpPort& endpoint) {
    if (!endpoint.ip.empty()) connSucIpPort = endpoint;
}

void IpPollManager::SetIpPortConnectSuccess(const IpPort& endpoint) {
    reset();
    if (endpoint.ip.empty()) return;
    connSucIpPort = endpoint;
    if (const int index = SearchIpPortIndex(endpoint); index >= 0) {
        // The rotation resumes at the good endpoint itself, not after it: found at 2, entry 2 is
        // the next one handed out.
        curIpPortIndex = static_cast<size_t>(index);
    } else {
        vecPollIpPortList.push_back(endpoint);
    }
}

void IpPollManager::SaveIpPortToCache(const IpPort& endpoint) {
    // An endpoint that is still fresh is not saved again, so its age counts from the first save.
    if (!beNeedSaveInCache || GetCacheMatchIpPort() == endpoint) return;
    if (!cached) logging::Info("SaveIpPort networkType={}, vecsize={}", "UNKNOWN", 1);
    cached = Cached{endpoint, Time::UnixSeconds()};
}

IpPort IpPollManager::GetCacheMatchIpPort() const {
    // Saved at second 1000, an entry is fresh up to 87,399 and stale from 87,400 on.
    const bool fresh = cached && Time::UnixSeconds() - cached->saveTime < CACHE_EXPIRE_TIME;
    return beNeedSaveInCache && fresh ? cached->endpoint : IpPort{};
}

}  // namespace RoDurir
