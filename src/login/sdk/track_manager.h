#pragma once

#include <map>
#include <string>

#include "net/protocol/session.h"

/// The attribution events of the game, one operation for each occasion. Most go out only on the
/// global channel with analytics on; the rest are hooks that send nothing.
namespace TrackManager {

void SendAppsFlyerEvent(const std::string& evtName, const std::string& evtKey,
                        const std::string& evtValue);
void SendAppsFlyerEvent(const std::string& evtName,
                        const std::map<std::string, std::string>& eventValues);

void TrackRegistrationGuest();
void TrackRegistrationFacebook();
void TrackRegistrationGoogle();
void TrackRegistUserName(const std::string& userName);
void TrackLogin(const std::string& uid);
void TrackLevelUp(int level);
void TrackTutorialComplete();
void PassedLevelMax(int chapt, int level);
void TrackPurchase(const std::string& type, int num, const std::string& price);
void TrackRevive(int playerLevel, int roomId);
void TrackOpenChest(int boxType, int maxChapter);

// Hooks that send nothing.
inline void TrackEnterGame(const GameClient::TEnterGameRsp&) {}
inline void TrackTutorialBegin() {}
inline void TrackClickBtn(const std::string&) {}
inline void TrackFirstTimeClickAds(const std::string& /*adPlacementId*/) {}
inline void TrackEarnGold(int /*count*/, int /*totalGold*/) {}
inline void TrackEarnDiamond(int /*count*/, int /*total*/) {}
inline void TrackSelectBag(int /*saleId*/) {}
inline void TrackSelectChest(int /*itemId*/) {}
inline void TrackSelectFirstBag(int /*itemId*/) {}

}  // namespace TrackManager
