#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/boot.h"

namespace RoDurir {

struct IpPort {
    bool IsNone() const { return ip.empty() || port == 0; }
    bool operator==(const IpPort&) const = default;

    std::string ip;
    int port = 0;
};

/// Which endpoint the next attempt goes to: the configured host first, and then in turn the
/// addresses that have worked. The last good one is also cached, in memory. Main thread only.
class IpPollManager : public Singleton<IpPollManager> {
public:
    void Init(IpPort configuredHost, std::vector<IpPort> ipPortList, bool needSaveCache);

    const IpPort& GetHost() const { return host; }
    bool HasPollList() const { return !vecPollIpPortList.empty(); }
    /// "None" while the poll list is empty.
    IpPort GetNextIpPort();
    void reset() { curIpPortIndex = 0; }
    /// Its place in the poll list, or -1.
    int SearchIpPortIndex(const IpPort& endpoint) const;

    /// The endpoint that the last connection reached.
    const IpPort& GetConnSuccess() const { return connSucIpPort; }
    void SetCurrConnectIpPort(const IpPort& endpoint);
    /// Points the rotation at the endpoint, or adds it to the poll list when it is new.
    void SetIpPortConnectSuccess(const IpPort& endpoint);

    void SaveIpPortToCache(const IpPort& endpoint);
    /// "None" unless an endpoint was cached within the last day.
    IpPort GetCacheMatchIpPort() const;

private:
    struct Cached {
        IpPort endpoint;
        int64_t saveTime = 0;
    };

    IpPort host;
    std::vector<IpPort> vecPollIpPortList;
    size_t curIpPortIndex = 0;
    IpPort connSucIpPort;
    bool beNeedSaveInCache = false;
    std::optional<Cached> cached;
};

}  // namespace RoDurir
