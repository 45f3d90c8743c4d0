/*
 * Keeps the player's sign-in state in step with the server and tells the UI when it changes. A
 * panel request brings the whole state into moduleData, and its reply decides by notification
 * whether the sign-in button shows. A claim request first parks its callbacks in the module. Its
 * successful reply updates the day's progress, runs the parked tip and asks for the panel again,
 * so the notifications that follow a claim come from that second reply.
 */
#include "features/shop/sign_in_module.h"

#include "base/format.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "core/timing/time_util.h"
#include "features/heroes/role_module.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"

using namespace GameClient;
namespace SignIn = NotifyStrings::SignIn;

namespace {

constexpr int kNoSignIn = 3001;

// Gives an empty string for an unknown id or an unlisted type, so the caller can join the result
// without a check. Heroes are looked up among the role module's loaded roles, not in a config
// table.
std::string RewardName(int type, int id) {
    switch (type) {
        case E_SERVER_ITEM_TYPE_BASE_INFO:
        case E_SERVER_ITEM_TYPE_BASE_ITEM: {
            const auto row = CDTMgr::Instance().DT_Item.GetItemByID(id);
            return row ? row->sName : std::string();
        }
        case E_SERVER_ITEM_TYPE_EQUIPMENT: {
            const auto row = CDTMgr::Instance().DT_Equip.GetItemByID(id);
            return row ? row->sName : std::string();
        }
        case E_SERVER_ITEM_TYPE_HERO: {
            const Role_Module::Role* hero = Role_Module::GetModule().GetModuleData().roles.Find(id);
            return hero ? hero->Bean()->sName : std::string();
        }
        default: return {};
    }
}

}  // namespace

void SignIn_Module::OnCreate() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SIGN_ACT_PANEL,
                                     {this, &SignIn_Module::SignActPanelRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SIGN_ACT_GET,
                                     {this, &SignIn_Module::SignActGetRsp});
}

void SignIn_Module::SendSignActPanelReq() {
    logging::Info("----------发送签到界面数据请求");
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SIGN_ACT_PANEL);
}

void SignIn_Module::SendSignActGetReq(bool isAd,
                                      std::function<void(const Ref<SceneObject>&)> callback,
                                      const Ref<SceneObject>& toastPlace) {
    // Both callbacks are stored before sending so that the reply finds them. There is one slot for
    // each, so a second claim sent before the first reply replaces them.
    SignIn_Module& module = GetModule();
    module.signInActCB = std::move(callback);
    module.showTipCB = [isAd, toastPlace] { GetModule().ShowClaimTip(isAd, toastPlace); };
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SIGN_ACT_GET, {.bDouble = isAd});
}

// Does nothing while todayItemID is 0. With todayItemCount 5 and todayItemAdCount 10, an ad claim
// shows Times(10) and a plain claim Times(5).
void SignIn_Module::ShowClaimTip(bool isAd, const Ref<SceneObject>& place) const {
    if (moduleData.todayItemID == 0) return;
    const std::string name = RewardName(moduleData.todayItemType, moduleData.todayItemID);
    const std::string count =
        moduleData.todayItemAdCount < 1
            ? std::string()
            : " " + Times(isAd ? moduleData.todayItemAdCount : moduleData.todayItemCount);
    FloatTipsManager::Instance().Show(CommonText(400024) + name + count, {}, place);
}

void SignIn_Module::SignActPanelRsp(const TSignActPanelRsp& rsp) {
    // Must come before the general check below: 3001 is nonzero too, and would return there
    // without closing the button.
    if (rsp.iRet == kNoSignIn) {
        logging::Info("【签到】没有签到数据配置");
        CUIFrame::SendNotification(SignIn::Close_SignIn_Button);
        return;
    }
    // Any other failure keeps the last good moduleData and leaves bCorssDayReq as it was.
    if (rsp.iRet != 0) return;
    bCorssDayReq = false;
    moduleData.signDay = rsp.iSignDay;
    moduleData.signInItems = rsp.astAwardList;
    moduleData.startTime = rsp.lStartTime;
    moduleData.period = rsp.iPeriod;
    moduleData.bGotToday = rsp.bTodayGet;
    moduleData.nextDoubleTime = rsp.iNextDoubleTime;
    logging::Info("【七日签到】下次双倍领取时间= {}        秒数= {}secs",
                  TimeUtil::ConvertSecsToTimeString(rsp.iNextDoubleTime), rsp.iNextDoubleTime);
    moduleData.cfgID = rsp.iCfgID;
    logging::Info("---------------签到数据更新 ");
    if (moduleData.signInItems.empty()) {
        logging::Info("【签到】签到数据数组为空");
        CUIFrame::SendNotification(SignIn::Close_SignIn_Button);
        return;
    }
    // Sent after moduleData is filled, so a handler that reads it finds this reply's values.
    CUIFrame::SendNotification(SignIn::Show_SignIn_Button);
    CUIFrame::SendNotification(SignIn::Got_Sign_Award);
    CUIFrame::SendNotification(SignIn::Update_SignIn_RedPoint);
}

void SignIn_Module::SignActGetRsp(const TSignActGetRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    moduleData.signDay = rsp.iSignDay;
    moduleData.bGotToday = rsp.bTodayGet;
    moduleData.nextDoubleTime = rsp.iNextDoubleTime;
    // The exchange empties the slot before the call, so one claim's tip cannot run again on a
    // later reply.
    if (const auto tip = std::exchange(showTipCB, nullptr)) tip();
    SendSignActPanelReq();
}

REGISTER_MODULE(SignIn_Module);
