/*
 * Sells vitality for gems or for watching an advert, and keeps the window in step with the
 * server's counts. The module holds the offer, the price list and what is left; the panel reads
 * them from there whenever it draws. A tap sends a request, and the reply reaches the panel as a
 * notification, which redraws it and, after a success, closes it. Bought icons then fly on a
 * canvas of their own and are put back in the window when they land.
 */
#include "features/main/buy_vit.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/schema/item.h"
#include "config/schema/tuning.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/game/wallet_enum.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "login/ads/ko_ad_manager.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/track_manager.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/golds_panel.h"

using namespace GameClient;

REGISTER_MODULE(BuyVit_Module);
// The third notification redraws an open window whose offer or refills changed under it: without
// it the window showed no offer until it was opened again, and after the day's turn it refused
// the advert refills that the server had given back, saying none were left.
REGISTER_PLAIN_CONTROL(BuyVit_Control, NotifyStrings::VitResume::BuyVit_Success,
                       NotifyStrings::VitResume::BuyVitByAD_Success,
                       NotifyStrings::VitResume::UpdateData);
REGISTER_COMPONENT(BuyKit_Panel);

namespace {

constexpr int kVitSaleType = 8;
constexpr int kAdVitalityRow = 84;
constexpr int kLeftText = 400030;  // {0} how many are left
constexpr int kNoAdsLeft = 300038;
constexpr int kTitleText = 1700158;
constexpr int kAdLabel = 1700022;
constexpr int kAdGuideType = 8;
constexpr float kButtonLock = 0.2f;  // seconds

// The flight of the bought energy, in world units and seconds.
constexpr float kDrop = 80;
constexpr float kDropTime = 0.3f;
constexpr Vec3 kBarSlot{215, 1210, 0};  // the energy's place on the currency bar
constexpr float kRiseTime = 0.4f;
constexpr float kLandedScale = 0.25f;
constexpr float kFadeTime = 0.05f;
constexpr float kCrowdDelay = 0.2f;  // before a flight of two icons or more
// In front of every window layer, so that the icons stay seen as the window closes.
constexpr int kFlightOrder = 200;

// The price to fall back on when the day's list has none: the first entry of the vitality sale
// list, or 0 when that list is missing or empty.
int FirstVitalityPrice() {
    const auto& lists = ShoppingProxy::GetModule().GetModuleData().AllSaleItemList();
    const auto* list = lists.Find(kVitSaleType);
    return list && !list->empty() ? list->front().iSaleMoney : 0;
}

}  // namespace

void BuyVit_Module::OnCreate() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_RESUME_VIT_BY_AD,
                                     {this, &BuyVit_Module::ResumeVitByAdRsp});
    // The profile reply is listened to as well because it carries the day's count of advert
    // refills.
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO,
                                     {this, &BuyVit_Module::BaseInfoRsp});
}

// The number of purchases made is not sent but worked out: five prices with three left means two
// bought.
void BuyVit_Module::InitUpPrices(const std::vector<int>& prices, int left) {
    moduleData.upPrices = prices;
    // With more left than there are prices the subtraction would go negative, so the earlier count
    // is kept.
    if (static_cast<int>(prices.size()) >= left)
        moduleData.numOfBuyTime = static_cast<int>(prices.size()) - left;
    moduleData.leftBuyNum = left;
}

int BuyVit_Module::CurrentPrice(int fallback) const {
    // The count of purchases made is also the index of the next price: after two, index 2 is the
    // third price. With none left there is no next one, so five out of five steps back to index 4
    // and the last price stays on show. The lower bound of 0 covers none left and none bought.
    const int index = std::max(
        0, moduleData.leftBuyNum == 0 ? moduleData.numOfBuyTime - 1 : moduleData.numOfBuyTime);
    // An empty list ends here too, as index 0 is already past its end.
    return index < static_cast<int>(moduleData.upPrices.size()) ? moduleData.upPrices[index]
                                                                : fallback;
}

void BuyVit_Module::SendResumeVitByAdReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_RESUME_VIT_BY_AD);
}

void BuyVit_Module::ResumeVitByAdRsp(const TResumeVitByADRsp& reply) {
    if (ProtoErrorTip::Failed(reply.iRet)) return;
    // The new count is stored before the notification goes out, since the panel redraws from the
    // module and not from the reply.
    moduleData.leftADNum = reply.iLeftOverTimes;
    CUIFrame::SendNotification(NotifyStrings::VitResume::BuyVitByAD_Success, reply);
}

void BuyVit_Module::BaseInfoRsp(const TQueryUserBaseInfoRsp& reply) {
    // The login's handler shows a refusal.
    if (reply.iRet != 0 || !reply.stBasicInfo) return;
    moduleData.leftADNum = static_cast<int>(reply.stBasicInfo->nResumeVitNumByAD);
    CUIFrame::SendNotification(NotifyStrings::VitResume::UpdateData);
}

void BuyKit_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Text_Title", Text_Title)("Text_KeyCount", Text_KeyCount)("Text_AdCount", Text_AdCount);
    fields("Text_AdLast", Text_AdLast)("Text_BuyLast", Text_BuyLast)("mDiamondCtrl", mDiamondCtrl);
    fields("Button_Buy", Button_Buy)("Button_Close", Button_Close)("Button_Shadow", Button_Shadow);
    fields("Button_Ad", Button_Ad)("keyIcons_diam", keyIcons_diam)("buy_diamond", buy_diamond);
    fields("btnEnable", btnEnable)("btnDisable", btnDisable);
}

void BuyKit_Panel::OnInitialize() {
    const Delegate<> close{this, [] { App_Panel::CloseWindow(WindowID_KeyBuy); }};
    Button_Close->onClick = close;
    Button_Shadow->onClick = close;
    Button_Buy->onClick = {this, &BuyKit_Panel::OnBuy};
    Button_Ad->onClick = {this, &BuyKit_Panel::OnAd};
    Button_Ad->SetDepondNet(true);
    mDiamondCtrl->SetCurrencyType(WalletEnum::Diamond);
    // Before the account has arrived, the count that the module already holds is kept.
    const auto& account = Player_Module::GetModule().GetModuleData().AccountInfo;
    if (account && account->stBasic)
        BuyVit_Module::GetModule().GetModuleData().leftADNum =
            static_cast<int>(account->stBasic->nResumeVitNumByAD);
}

void BuyKit_Panel::OnOpen() {
    // A lock from the last tap may have been cut short by the closing, so the button is enabled
    // afresh at each opening.
    Button_Buy->SetEnable(true);
    // On a channel without adverts only the picture beside the label is hidden; the button itself
    // stays and keeps its handler.
    if (!SDKManager::Instance().IsChannelHasAd())
        if (const Ref<SceneObject> image = Button_Ad->Node()->Find("fg/GoldText/Image"))
            image->SetActive(false);
    ShowOffer();
    // Refresh paints the plate of the buy button but not that of the advert button, so this has to
    // be done beside ShowOffer, here and on UpdateData.
    ShowUsable(Button_Ad, BuyVit_Module::GetModule().GetModuleData().leftADNum >= 1);
    SwitchLanguage();
}

void BuyKit_Panel::OnClose() {
    FloatTipsManager::Instance().Destroy();
}

void BuyKit_Panel::ShowUsable(const Ref<CButtonQel>& button, bool usable) const {
    // Only the sprite changes. The button stays clickable, and its handler must cope with a tap on
    // a grey plate.
    if (const Ref<Image> plate = button->Node()->Require<Image>("fg"))
        plate->SetSprite(CGameSpriteMgr::GetUICommon(usable ? btnEnable : btnDisable));
}

void BuyKit_Panel::LockBuyButton() {
    Button_Buy->SetEnable(false);
    // The lock ends with the window's view, which the sweep may take once the window has closed.
    tween::Delay(kButtonLock, {this, [this] { Button_Buy->SetEnable(true); }})
        .Unscaled()
        .Target(Ref<Object>(this));
}

void BuyKit_Panel::ShowOffer() {
    const BuyVit_Module::ModuleData& data = BuyVit_Module::GetModule().GetModuleData();
    // A pack id that the table does not know, such as the initial 0 before the offer arrives, may
    // find no row; the amount then reads 0.
    const auto pack = CDTMgr::Instance().DT_PktItem.GetItemByID(data.vitItemID);
    Text_KeyCount->SetText(Format("{0}", pack ? pack->iItemNum : 0));
    const auto global =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kAdVitalityRow);
    // A missing row and a parameter that is not a number both show as 0.
    Text_AdCount->SetText(Format("{0}", global ? parse::TryInt(global->sParam1).value_or(0) : 0));
    // The price turns red by itself whenever the player holds fewer gems.
    mDiamondCtrl->UseTextRed();
    Refresh();
}

void BuyKit_Panel::Refresh() {
    const BuyVit_Module& module = BuyVit_Module::GetModule();
    const BuyVit_Module::ModuleData& data = module.GetModuleData();
    // A negative count leaves the price, the text and the plate as they were last drawn.
    if (data.leftBuyNum >= 0) {
        const int price = module.CurrentPrice(FirstVitalityPrice());
        mDiamondCtrl->SetValue(price);
        Text_BuyLast->SetText(Format(CommonText(kLeftText), data.leftBuyNum));
        // It still clicks: the server has the last word on what is left.
        ShowUsable(Button_Buy, data.leftBuyNum >= 1);
    }
    // The advert count is held at 0 for display only; the module keeps the number it was given.
    Text_AdLast->SetText(Format(CommonText(kLeftText), std::max(data.leftADNum, 0)));
}

// Asks for one unit of the sale and closes at once, without waiting for the reply. The flight of
// the icons starts later, when BuyVit_Success arrives.
void BuyKit_Panel::OnBuy() {
    ShoppingProxy::SendBuySaleItemtReq(BuyVit_Module::GetModule().GetModuleData().vitSaleID, 1);
    LockBuyButton();
    App_Panel::CloseWindow(WindowID_KeyBuy);
}

void BuyKit_Panel::OnAd() {
    LockBuyButton();
    // The advert button can be tapped while grey, so the count is checked here and the tap
    // answered with a tip. Returning now also keeps such a tap from being reported as a guide step
    // below.
    if (BuyVit_Module::GetModule().GetModuleData().leftADNum < 1) {
        FloatTipsManager::Instance().Show(CommonText(kNoAdsLeft));
        return;
    }
    // A player with the privilege gets the refill request sent straight away, with no advert in
    // between.
    if (Player_Module::GetModule().HasFreeAdPriviledge()) {
        BuyVit_Module::SendResumeVitByAdReq();
    } else {
        // The refill is asked for only when the advert reports success. The callback captures
        // nothing of the panel and is not owned by it, so it can still run once the window has
        // gone.
        KoAdManager::ShowAd(
            Delegate<void(KoAdManager::AdPlayState)>::Unowned([](KoAdManager::AdPlayState state) {
                if (state == KoAdManager::AdPlayState::Suc) BuyVit_Module::SendResumeVitByAdReq();
            }));
    }
    // Reported while the server has no step stored for this guide type. It follows the tap itself,
    // whether or not the advert is watched to its end.
    if (!FuncGuideTip_Module::GetModule().GetCurSeverStepVo(kAdGuideType)) {
        TrackManager::TrackFirstTimeClickAds("8");
        Player_Module::SendGuideStepReq(1, kAdGuideType);
    }
}

void BuyKit_Panel::OnControlNotify(const Notification& notification) {
    // The offer can come after the window has opened on an empty one.
    if (notification.Name == NotifyStrings::VitResume::UpdateData) {
        ShowOffer();
        ShowUsable(Button_Ad, BuyVit_Module::GetModule().GetModuleData().leftADNum >= 1);
        return;
    }
    if (notification.Name != NotifyStrings::VitResume::BuyVit_Success &&
        notification.Name != NotifyStrings::VitResume::BuyVitByAD_Success)
        return;
    // Only a purchase with gems flies the icons; an advert refill goes straight to the redraw.
    if (notification.Name == NotifyStrings::VitResume::BuyVit_Success) FlyIcons();
    Refresh();
    // OnBuy has already asked for this close, but OnAd leaves the window open until its refill
    // succeeds.
    App_Panel::CloseWindow(WindowID_KeyBuy);
}

void BuyKit_Panel::FlyIcons() {
    // The resting places are read once, before the first flight moves anything. Reading them at a
    // later flight could record icons that are still on their way, and they would then land in the
    // wrong place for good.
    if (iconRests.empty()) {
        for (const Ref<SceneObject>& icon : keyIcons_diam)
            iconRests.push_back({icon->LocalPosition(), icon->LocalScale()});
    }
    // The canvas is made at the first flight and reused, merely hidden in between.
    if (!animObj) {
        animObj = SceneObject::Create("AnimObj");
        const Ref<Canvas> canvas = animObj->AddComponent<Canvas>();
        // The flight canvas borrows the camera of the windows' canvas, so icons handed over by
        // world pose are drawn through the same view.
        const Ref<Canvas> windows =
            CGameMgr::ObjNode().m_FrontTopMost()->GetComponentInParents<Canvas>();
        if (windows) canvas->SetCamera(windows->GetCamera());
        canvas->SetSorting({SortingLayer::UI, kFlightOrder});
        // Lying in front of the windows, the canvas would otherwise catch taps meant for the
        // buttons beneath it.
        canvas->takesHits = false;
    }
    animObj->SetActive(true);
    Tween flight = tween::Sequence().Unscaled();
    if (keyIcons_diam.size() >= 2) flight.Interval(kCrowdDelay);
    bool first = true;
    for (const Ref<SceneObject>& icon : keyIcons_diam) {
        // Keeping the world pose lets the icon change parents without a visible jump.
        icon->SetParent(animObj, Keep::WorldPose);
        // One icon's path: from a height of 500 it dips to 420 in 0.3 seconds, rises to the bar in
        // 0.4 while shrinking to a quarter, then fades in 0.05. That makes 0.75 seconds, or 0.95
        // with the delay for two icons or more.
        const Tween path =
            tween::Sequence()
                .Append(
                    tween::MoveY(icon, icon->Position().y - kDrop, kDropTime).Eased(Ease::OutExpo))
                .Append(tween::Move(icon, kBarSlot, kRiseTime))
                .Join(tween::Scale(icon, kLandedScale, kRiseTime))
                .Append(tween::Fade(icon->GetComponent<Image>(), 0, kFadeTime));
        // The first path is appended after the delay and the others join it, so the icons fly
        // together and not one after another.
        if (first)
            flight.Append(path);
        else
            flight.Join(path);
        first = false;
    }
    // Appended last, so the icons are put back only after their paths have ended.
    flight.Call({this, &BuyKit_Panel::OnIconsLanded});
}

void BuyKit_Panel::OnIconsLanded() {
    // Icons and resting places are matched by index, so keyIcons_diam must keep its order after
    // the first flight.
    for (size_t at = 0; at < keyIcons_diam.size() && at < iconRests.size(); ++at) {
        const Ref<SceneObject>& icon = keyIcons_diam[at];
        icon->SetParent(buy_diamond, Keep::LocalPose);
        icon->SetLocalPosition(iconRests[at].position);
        icon->SetLocalScale(iconRests[at].scale);
        // The flight ended with the picture faded to nothing; without this the icon would be back
        // in place but invisible.
        tween::Fade(icon->GetComponent<Image>(), 1, kFadeTime).Unscaled();
    }
    // The icons have left this object by now, so hiding it does not hide them.
    if (animObj) animObj->SetActive(false);
}

void BuyKit_Panel::OnDestroyed() {
    // The flight object was created apart from the window's own nodes, so it has to be destroyed
    // explicitly.
    if (animObj) animObj->Destroy();
    CPanelBase::OnDestroyed();
}

void BuyKit_Panel::SwitchLanguage() {
    Text_Title->SetText(CommonText(kTitleText));
    if (const Ref<SceneObject> label = Button_Ad->Node()->Find("fg/GoldText/Text"))
        label->GetComponent<Text>()->SetText(CommonText(kAdLabel));
}
