#include "login/real_name_module.h"

#include <algorithm>

#include "base/log.h"
#include "core/env/channel.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

REGISTER_MODULE(RealName_Module);

using namespace GameClient;

bool RealName_Module::IsResubmit(int tips) {
    return std::ranges::count(kResubmitTips, tips) > 0;
}

bool RealName_Module::IsPlain(int tips) {
    return std::ranges::count(kPlainTips, tips) > 0;
}

void RealName_Module::OnCreate() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_PUSH_IDENT_AUTH,
                                     {this, &RealName_Module::NotifyMsgAnti});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_IDENT_AUTHENTICATION,
                                     {this, &RealName_Module::ParseAntiAuthenticationRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_ANTI_AUTHENTICATION2,
                                     {this, &RealName_Module::ParseAntiAuthenticationRsp});
}

void RealName_Module::SendVerifyReq(const std::string& name, const std::string& num,
                                    const std::string& sCardType) {
    logging::Info("[RealName_Module] SendVerifyReq {}", sCardType);
    const Login_Module::ModuleData& login = Login_Module::GetModule().GetModuleData();
    SDKManager::Instance().RealNameVerify(login.GetOpenId(), login.GetToken(), login.SdkId,
                                          login.TokenL, num, name, sCardType);
}

void RealName_Module::SendAntiAuthenticationReq() {
    const auto& identity = Login_Module::GetModule().GetModuleData().RealNameData;
    if (!identity) return;
    // Of the two names that the server answers under, this one also takes the request.
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_ANTI_AUTHENTICATION2,
                             {.sRealName = identity->RealName,
                              .sIdCard = identity->IdCard,
                              .sCardType = identity->CardType});
}

void RealName_Module::NotifyMsgAnti(const TNotifyMsgAnti& notice) {
    logging::Info("【实名认证】收到通知类型 = {}", notice.iType);
    if (ChannelState::Instance().s_channel != Channel::China) return;
    if (!Login_Module::Statics().EnableRealname) {
        logging::Info("[RealNameMod] NotifyMsgAnti EnableRealname = false");
        return;
    }
    const Login_Module::ModuleData& login = Login_Module::GetModule().GetModuleData();
    if (login.RealNameData && login.RealNamed) {
        if (IsResubmit(notice.iTips)) {
            SendAntiAuthenticationReq();
            return;
        }
        if (login.RealNameData->Status == "1") return;  // an adult
    }
    if (App_Panel::SceneState() == EGameSceneState::eBattle) {
        App_Panel::ShowWindow(WindowID_Pause);
    }
    moduleData.NotifyMsgAnti = notice;
    CUIFrame::SendNotification(NotifyStrings::RealNameVerify::NotifyMsgAnti);
    App_Panel::ShowWindow(WindowID_RealNameVerifyTips);
}

void RealName_Module::ParseAntiAuthenticationRsp(const TAntiAuthenticationRsp& rsp) {
    ProtoErrorTip::Failed(rsp.iRet);
}
