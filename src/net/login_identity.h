#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/boot.h"
#include "net/protocol/account.h"
#include "net/protocol/zone.h"

/// Who is logged in and where: the share of `Login_Module::ModuleData` that the network layer
/// reads. A logout clears none of it; each successful reply replaces the last.
class LoginIdentity : public Singleton<LoginIdentity> {
public:
    const wire::Optional<GameClient::TPlatLoginRsp>& LoginRsp() const { return _loginRsp; }
    void SetLoginRsp(GameClient::TPlatLoginRsp reply) { _loginRsp = std::move(reply); }

    const wire::Optional<GameClient::TGetZoneListRsp>& ZoneListRsp() const {
        return _ZoneListInfoRsp;
    }
    /// Also forgets a picked zone, and takes the endpoints of the first zone if there is one.
    void SetZoneListRsp(GameClient::TGetZoneListRsp reply);

    /// 0 or empty before login.
    uint32_t GetUin() const;
    std::string GetOpenId() const;
    std::string GetToken() const;

    /// The zone that the player picked; failing that the last one played in, or the newest.
    int GetZoneId() const;
    /// The player's pick, which holds until the next zone list.
    void SetZoneId(int zoneId);
    /// Preselects the newest zone for an account that has played in none.
    void SetZoneId();

    /// Replaces the endpoints of the game connection, and starts again from the first.
    void SetEnterGamePoints(std::vector<GameClient::TEndpoint> endpoints);
    /// Each endpoint in turn; without any, the login reply's server. Throws if that is absent too.
    GameClient::TEndpoint NextEnterGamePoint();

private:
    wire::Optional<GameClient::TPlatLoginRsp> _loginRsp;
    wire::Optional<GameClient::TGetZoneListRsp> _ZoneListInfoRsp;
    int _zoneID = 0;
    bool zonePicked = false;
    std::vector<GameClient::TEndpoint> enterGamePoints;
    size_t nextEnterGamePoint = 0;
};
