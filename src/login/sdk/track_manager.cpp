/*
 * Sends the game's attribution events through one exit, the map overload of SendAppsFlyerEvent,
 * which passes the name and values to the current ChannelPlugin. The named operations only choose
 * the event, its keys and its gate. GlobalAndOn guards those meant for the global channel,
 * TrackLogin asks for analytics alone, and TrackRegistUserName and the two SendAppsFlyerEvent
 * overloads ask for nothing, so their callers decide.
 */
#include "login/sdk/track_manager.h"

#include "core/env/build.h"
#include "core/env/channel.h"
#include "engine/device/channel_plugin.h"
#include "net/protocol/shop.h"

namespace TrackManager {
namespace {

constexpr char kRegistration[] = "af_registration_method";

/// The events that only the global channel reports, and only with analytics on.
bool GlobalAndOn() {
    return ChannelState::Instance().s_channel == Channel::Global &&
           RoDurir::Build::ActiveFirebase();
}

std::string BoxTypeName(int boxType) {
    switch (boxType) {
        case GameClient::EN_BOX_TYPE_SILVER: return "EN_BOX_TYPE_SILVER";
        case GameClient::EN_BOX_TYPE_GOLD: return "EN_BOX_TYPE_GOLD";
        case GameClient::EN_BOX_TYPE_PURPLE: return "EN_BOX_TYPE_PURPLE";
        // An unlisted box type goes out as its decimal number, so it can still be told from the
        // others.
        default: return std::to_string(boxType);
    }
}

}  // namespace

void SendAppsFlyerEvent(const std::string& evtName, const std::string& evtKey,
                        const std::string& evtValue) {
    // The braces build a map with one entry, which selects the two-argument overload, so this does
    // not call itself.
    SendAppsFlyerEvent(evtName, {{evtKey, evtValue}});
}

void SendAppsFlyerEvent(const std::string& evtName,
                        const std::map<std::string, std::string>& eventValues) {
    ChannelPlugin::Current().TrackEvent(evtName, eventValues);
}

void TrackRegistrationGuest() {
    if (GlobalAndOn()) SendAppsFlyerEvent(kRegistration, "method", "GUEST FIRST");
}

void TrackRegistrationFacebook() {
    if (GlobalAndOn()) SendAppsFlyerEvent(kRegistration, "method", "FACEBOOK FIRST");
}

void TrackRegistrationGoogle() {
    if (GlobalAndOn()) SendAppsFlyerEvent(kRegistration, "method", "GOOGLE FIRST");
}

void TrackRegistUserName(const std::string& userName) {
    SendAppsFlyerEvent(kRegistration, "method", userName);
}

void TrackLogin(const std::string& uid) {
    if (RoDurir::Build::ActiveFirebase()) SendAppsFlyerEvent("af_login", "login_type", uid);
}

void TrackLevelUp(int level) {
    if (GlobalAndOn()) SendAppsFlyerEvent("af_level", "levelUp", std::to_string(level));
}

void TrackTutorialComplete() {
    if (GlobalAndOn()) SendAppsFlyerEvent("af_tutorial_completion", "", "");
}

void PassedLevelMax(int chapt, int level) {
    if (!GlobalAndOn()) return;
    SendAppsFlyerEvent("af_purchase", {{"max_chapter", std::to_string(chapt)},
                                       {"max_layer", std::to_string(level)}});
}

// The type fills both the item name and the currency name, and the count is not sent.
void TrackPurchase(const std::string& type, int /*num*/, const std::string& price) {
    if (!GlobalAndOn()) return;
    SendAppsFlyerEvent("af_purchase",
                       {{"item_name", type}, {"virtual_currency_name", type}, {"price", price}});
}

void TrackRevive(int playerLevel, int roomId) {
    if (GlobalAndOn()) {
        // The key is data too: level 12 in room 5 goes out as "12" with the value "5".
        // TrackOpenChest pairs the box type and the chapter in the same way.
        SendAppsFlyerEvent("Relive", std::to_string(playerLevel), std::to_string(roomId));
    }
}

void TrackOpenChest(int boxType, int maxChapter) {
    if (GlobalAndOn()) {
        SendAppsFlyerEvent("SendOpenChest", BoxTypeName(boxType), std::to_string(maxChapter));
    }
}

}  // namespace TrackManager
