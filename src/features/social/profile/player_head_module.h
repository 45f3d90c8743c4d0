#pragma once

#include <string>

#include "net/protocol/player.h"
#include "ui/frame/mvc/module.h"

/// Gift codes redeemed with the game server, and the player's portrait and its frame.
class PlayerHead_Module final : public FeatureModule<PlayerHead_Module> {
public:
    struct ModuleData {
        int32_t FaceID = -1;  // -1 until first read
        int32_t FrameID = -1;
    };

    ModuleData& GetModuleData() { return _moduleData; }

    static void SendExchangeActiveCodeReq(const std::string& sCode);
    static void SendChangePortraitReq(int faceID, int frameID);
    /// From the player's record, read once; -1 before the player's data has come.
    static int getCurrentPlayerFaceID();
    static int getCurrentPlayerFrameID();

    void ExchangeActiveCodeRsp(const GameClient::TExchangeActiveCodeRsp& reply);
    void ChangePortraitRsp(const GameClient::TChangePortraitRsp& reply);

private:
    void OnCreate() override;

    ModuleData _moduleData;
};
