/*
 * Sends gift codes and portrait changes to the server, and handles the replies, which arrive under
 * the same message ids as the requests. It also answers which portrait and frame the player wears,
 * from ids cached in the module's data after the first successful read of the account record.
 */
#include "features/social/profile/player_head_module.h"

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "features/main/player_module.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

REGISTER_MODULE(PlayerHead_Module);

namespace {

constexpr int kFirstEquipId = 100000;
constexpr int kItemAward = 1;
constexpr int kEquipAward = 3;
constexpr int kRewardTitle = 300010;
constexpr int kOk = 200001;

// The cached id, or else the record's, where 0 stands for the first one.
int CurrentId(int32_t& cached, int32_t TBasic::*field) {
    // -1 means not read yet. While the account record is absent, -1 is returned and stays cached,
    // so a later call tries again. Once read, a record of 0 is cached as 1 and a record of 7 as 7.
    if (cached != -1) return cached;
    const auto& account = Player_Module::GetModule().GetModuleData().AccountInfo;
    if (!account || !account->stBasic) return cached;
    const int id = (*account->stBasic).*field;
    cached = id == 0 ? 1 : id;
    return cached;
}

}  // namespace

void PlayerHead_Module::OnCreate() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_CHANGE_PORTRAIT,
                                     {this, &PlayerHead_Module::ChangePortraitRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_EXCHANGE_ACTIVE_CODE,
                                     {this, &PlayerHead_Module::ExchangeActiveCodeRsp});
}

void PlayerHead_Module::SendExchangeActiveCodeReq(const std::string& sCode) {
    // The code stays out of the log: it is as good as the rewards it brings.
    logging::Info("PlayerHead_Module SendExchangeActiveCodeReq: ");
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_EXCHANGE_ACTIVE_CODE, {.sCode = sCode});
}

void PlayerHead_Module::SendChangePortraitReq(int faceID, int frameID) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_CHANGE_PORTRAIT,
                             {.iFaceID = faceID, .iFrameID = frameID});
}

int PlayerHead_Module::getCurrentPlayerFaceID() {
    return CurrentId(GetModule()._moduleData.FaceID, &TBasic::iCurrFaceID);
}

int PlayerHead_Module::getCurrentPlayerFrameID() {
    return CurrentId(GetModule()._moduleData.FrameID, &TBasic::iCurrFrameID);
}

void PlayerHead_Module::ExchangeActiveCodeRsp(const TExchangeActiveCodeRsp& reply) {
    logging::Info("PlayerHead_Module ExchangeActiveCodeRsp iRet = {}", reply.iRet);
    // A refused code shows its error tip and ends here, with neither reward window nor
    // notification.
    if (reply.iRet != 0) {
        ProtoErrorTip::ShowTips(reply.iRet);
        return;
    }
    // A code accepted without rewards opens no window, yet the notification below still goes out.
    if (!reply.vecRewards.empty()) {
        std::vector<HarvestItem> items;
        for (const TItemInfo& reward : reply.vecRewards) {
            // The kind is told from the id alone: 99999 is an item, 100000 and above is equipment.
            const int type = reward.iItemId >= kFirstEquipId ? kEquipAward : kItemAward;
            // A reward for which no entry can be made is left out, and the others are still shown.
            if (auto item =
                    HarvestPanel_Module::CreateHarvestItem(type, reward.iItemId, reward.iItemCount))
                items.push_back(std::move(*item));
        }
        App_Panel::ShowHarvestWindowUI(CommonText(kRewardTitle), CommonText(kOk), std::move(items),
                                       {});
    }
    CUIFrame::SendNotification(NotifyStrings::PlayerHeadUI::ExchangeActiveCode);
}

void PlayerHead_Module::ChangePortraitRsp(const TChangePortraitRsp& reply) {
    ProtoErrorTip::Failed(reply.iRet);
}
