#include "features/main/buy_vit.h"

#include "base/format.h"
#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/schema/item.h"
#include "config/schema/tuning.h"
#include "core/game/wallet_enum.h"
#include "core/log/diagnostic.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "login/ads/ko_ad_manager.h"
#include "login/sdk/track_manager.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/golds_panel.h"

using namespace GameClient;

REGISTER_MODULE(BuyVit_Module);
REGISTER_PLAIN_CONTROL(BuyVit_Control, "BuyVit_Success", "BuyVitByAD_Success",
                       "Mode_BuyVit_UpdateData");
REGISTER_COMPONENT(BuyKit_Panel);

namespace {

constexpr int kVitSaleType = 8;
constexpr int kAdVitalityRow = 84;
constexpr int kLeftText = 400030;  // {0} how many are left
constexpr int kNoAdsLeft = 300038;
constexpr int kTitleText = 1700158;
constexpr int kAdLabel = 1700022;
constexpr int kAdGuideType = 8;

int FirstVitalityPrice() {
    const auto& lists = ShoppingProxy::GetModule().GetModuleData().AllSaleItemList();
    const auto* list = lists.Find(kVitSaleType);
    return list && !list->empty() ? list->front().iSaleMoney : 0;
}

}  // namespace

void BuyVit_Module::OnCreate() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_RESUME_VIT_BY_AD,
                                     {this, &BuyVit_Module::ResumeVitByAdRsp});
}

void BuyVit_Module::InitUpPrices(const std::vector<int>& prices, int left) {
    moduleData.upPrices = prices;
    if (left >= 0 && static_cast<int>(prices.size()) >= left)
        moduleData.numOfBuyTime = static_cast<int>(prices.size()) - left;
    moduleData.leftBuyNum = left;
}

int BuyVit_Module::CurrentPrice(int fallback) const {
    const int index = std::max(
        0, moduleData.leftBuyNum == 0 ? moduleData.numOfBuyTime - 1 : moduleData.numOfBuyTime);
    return index < static_cast<int>(moduleData.upPrices.size()) ? moduleData.upPrices[index]
                                                                : fallback;
}

void BuyVit_Module::SendResumeVitByAdReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_RESUME_VIT_BY_AD);
}

void BuyVit_Module::ResumeVitByAdRsp(const TResumeVitByADRsp& reply) {
    if (ProtoErrorTip::Failed(reply.iRet)) return;
    moduleData.leftADNum = reply.iLeftOverTimes;
    CUIFrame::SendNotification("BuyVitByAD_Success", reply);
}

void BuyKit_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Text_Title", Text_Title)("Text_KeyCount", Text_KeyCount)("Text_AdCount", Text_AdCount);
    fields("Text_AdLast", Text_AdLast)("Text_BuyLast", Text_BuyLast)("mDiamondCtrl", mDiamondCtrl);
    fields("Button_Buy", Button_Buy)("Button_Close", Button_Close)("Button_Shadow", Button_Shadow);
    fields("Button_Ad", Button_Ad);
}

void BuyKit_Panel::OnInitialize() {
    const Delegate<> close{this, [] { App_Panel::CloseWindow(WindowID_KeyBuy); }};
    Button_Close->onClick = close;
    Button_Shadow->onClick = close;
    Button_Buy->onClick = {this, &BuyKit_Panel::OnBuy};
    Button_Ad->onClick = {this, &BuyKit_Panel::OnAd};
    mDiamondCtrl->SetCurrencyType(WalletEnum::Diamond);
    const auto& account = Player_Module::GetModule().GetModuleData().AccountInfo;
    if (account && account->stBasic)
        BuyVit_Module::GetModule().GetModuleData().leftADNum =
            static_cast<int>(account->stBasic->nResumeVitNumByAD);
}

void BuyKit_Panel::OnOpen() {
    Button_Buy->SetGray(true);  // true is the normal look
    ShowOffer();
    SwitchLanguage();
}

void BuyKit_Panel::ShowOffer() {
    const BuyVit_Module::ModuleData& data = BuyVit_Module::GetModule().GetModuleData();
    const auto pack = CDTMgr::Instance().DT_PktItem.GetItemByID(data.vitItemID);
    Text_KeyCount->SetText(Format("{0}", pack ? pack->iItemNum : 0));
    const auto global =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kAdVitalityRow);
    Text_AdCount->SetText(Format("{0}", global ? parse::TryInt(global->sParam1).value_or(0) : 0));
    Refresh();
}

void BuyKit_Panel::Refresh() {
    const BuyVit_Module& module = BuyVit_Module::GetModule();
    const BuyVit_Module::ModuleData& data = module.GetModuleData();
    if (data.leftBuyNum >= 0) {
        const int price = module.CurrentPrice(FirstVitalityPrice());
        mDiamondCtrl->SetValue(price);
        if (Player_Module::GetModule().Diamond() < static_cast<uint32_t>(price))
            mDiamondCtrl->UseTextRed();
        Text_BuyLast->SetText(Format(CommonText(kLeftText), data.leftBuyNum));
    }
    Text_AdLast->SetText(Format(CommonText(kLeftText), std::max(data.leftADNum, 0)));
}

void BuyKit_Panel::OnBuy() {
    ShoppingProxy::SendBuySaleItemtReq(BuyVit_Module::GetModule().GetModuleData().vitSaleID, 1);
    App_Panel::CloseWindow(WindowID_KeyBuy);
}

void BuyKit_Panel::OnAd() {
    if (BuyVit_Module::GetModule().GetModuleData().leftADNum < 1) {
        FloatTipsManager::Instance().Show(CommonText(kNoAdsLeft));
        return;
    }
    if (Player_Module::GetModule().HasFreeAdPriviledge()) {
        BuyVit_Module::SendResumeVitByAdReq();
    } else {
        KoAdManager::ShowAd(
            Delegate<void(KoAdManager::AdPlayState)>::Unowned([](KoAdManager::AdPlayState state) {
                if (state == KoAdManager::AdPlayState::Suc) BuyVit_Module::SendResumeVitByAdReq();
            }));
    }
    if (!FuncGuideTip_Module::GetModule().GetCurSeverStepVo(kAdGuideType)) {
        TrackManager::TrackFirstTimeClickAds("8");
        Player_Module::SendGuideStepReq(1, kAdGuideType);
    }
}

void BuyKit_Panel::OnControlNotify(const Notification& notification) {
    // The offer can come after the window has opened on an empty one.
    if (notification.Name == "Mode_BuyVit_UpdateData") {
        ShowOffer();
        return;
    }
    if (notification.Name != "BuyVit_Success" && notification.Name != "BuyVitByAD_Success") return;
    Refresh();
    App_Panel::CloseWindow(WindowID_KeyBuy);
}

void BuyKit_Panel::SwitchLanguage() {
    Text_Title->SetText(CommonText(kTitleText));
    if (const Ref<SceneObject> label = Button_Ad->Node()->Find("fg/Text"))
        label->GetComponent<Text>()->SetText(CommonText(kAdLabel));
}
