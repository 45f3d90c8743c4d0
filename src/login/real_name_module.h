#pragma once

#include <optional>
#include <string>

#include "net/protocol/account.h"
#include "ui/frame/mvc/module.h"

/// The mainland's rules for minors, as the server enforces them: its play-time notices, shown and
/// counted down, and the identity that the player submits to the channel's SDK.
class RealName_Module final : public FeatureModule<RealName_Module> {
public:
    struct ModuleData {
        std::optional<GameClient::TNotifyMsgAnti> NotifyMsgAnti;    // the last notice
        std::optional<GameClient::THuaWeiYouKeRsp> HuaWeiGuestRsp;  // nothing fills it here
    };

    // What a notice's tips id says beyond its text.
    static constexpr int kResubmitTips[] = {10000, 10001};
    static constexpr int kPlainTips[] = {10002, 10003};
    static bool IsResubmit(int tips);
    /// A notice that offers no verification.
    static bool IsPlain(int tips);

    ModuleData& GetModuleData() { return moduleData; }

    /// The name and the number never reach the log.
    static void SendVerifyReq(const std::string& name, const std::string& num,
                              const std::string& sCardType);
    static void SendAntiAuthenticationReq();

    void NotifyMsgAnti(const GameClient::TNotifyMsgAnti& notice);
    void ParseAntiAuthenticationRsp(const GameClient::TAntiAuthenticationRsp& rsp);

protected:
    void OnCreate() override;

private:
    ModuleData moduleData;
};
