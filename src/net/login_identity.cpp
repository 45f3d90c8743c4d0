#include "net/login_identity.h"

using namespace GameClient;

void LoginIdentity::SetZoneListRsp(TGetZoneListRsp reply) {
    const std::vector<TServerGroupInfo>& groups = reply.reptGroupList;
    if (!groups.empty() && !groups.front().reptZoneInfo.empty()) {
        SetEnterGamePoints(groups.front().reptZoneInfo.front().reptEndpoint);
    }
    _ZoneListInfoRsp = std::move(reply);
    zonePicked = false;
}

uint32_t LoginIdentity::GetUin() const {
    return _loginRsp ? _loginRsp->uUin : 0;
}

std::string LoginIdentity::GetOpenId() const {
    return _loginRsp ? _loginRsp->sOpenID : "";
}

std::string LoginIdentity::GetToken() const {
    return _loginRsp && _loginRsp->stTokenInfo ? _loginRsp->stTokenInfo->strAccessToken : "";
}

int LoginIdentity::GetZoneId() const {
    // A zone that the player picked from the list wins over the list's own choice: the game
    // connection goes to the picked zone's endpoints, and each request must name the zone it
    // reaches.
    if (zonePicked || !_ZoneListInfoRsp) return _zoneID;
    const TGetZoneListRsp& zones = *_ZoneListInfoRsp;
    return zones.iLastZone >= 1 ? zones.iLastZone : zones.iNewestZone;
}

void LoginIdentity::SetZoneId(int zoneId) {
    _zoneID = zoneId;
    zonePicked = true;
}

void LoginIdentity::SetZoneId() {
    if (_ZoneListInfoRsp && _ZoneListInfoRsp->iLastZone < 1 && !zonePicked) {
        _zoneID = _ZoneListInfoRsp->iNewestZone;
    }
}

void LoginIdentity::SetEnterGamePoints(std::vector<TEndpoint> endpoints) {
    enterGamePoints = std::move(endpoints);
    nextEnterGamePoint = 0;
}

TEndpoint LoginIdentity::NextEnterGamePoint() {
    if (enterGamePoints.empty()) {
        const TServerInfo& server = *_loginRsp->stServerInfo;
        return {.sIP = server.sIP, .iPort = server.iPort};
    }
    return enterGamePoints[nextEnterGamePoint++ % enterGamePoints.size()];
}
