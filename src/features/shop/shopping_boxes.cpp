/*
 * Shows the shop's chests and sends the requests to open them. UpdateBoxState rebuilds the row
 * from the chest list in the shop data: the shown cells go back to a pool, are handed out again
 * and are filled with a chest, its key count and its free openings. That state picks the face of
 * the open button and the action behind it, which sends the request at once or only after an
 * advert has played. While no free opening waits, a cell counts down on a timer that it registers
 * by notification, and at the end it asks the server for the list again.
 */
#include "features/shop/shopping_boxes.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "core/env/build.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/util/game_common_funs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/bag_item_module.h"
#include "features/main/player_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "login/ads/ko_ad_manager.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/track_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

using namespace GameClient;
using namespace view_parts;
namespace Shop = NotifyStrings::Mode_Shopping;

namespace {

constexpr const char* kSectionView = "uipanel/Shopping/ShoppingBoxes";
constexpr const char* kBoxCell = "uipanel/Shopping/ShoppingBox";
constexpr int kTitleText = 400003, kFreeInText = 400023, kOpenText = 400031;
constexpr int kOpenFreeText = 400050, kTenOpensText = 400061;
constexpr int kAdGuideType = 4;  // the first advert's guide
constexpr float kButtonPause = 1;

/// The title's colour of the chest that each key opens.
struct KeyLook {
    int key;
    const char* color;
};
// Each entry holds the opening tag only; OnLanguageChange adds the closing one. A key that is not
// listed leaves the title without a colour tag.
constexpr KeyLook kKeyLooks[] = {
    {201, "<color=#BDE4EE>"}, {202, "<color=#ADD3FF>"}, {203, "<color=#DA84FF>"}};

std::string CountdownText(int64_t seconds) {
    return RoDurir::Build::IsChinaVer() ? TimeUtil::ConvertSecsToTimeStringCN(seconds)
                                        : TimeUtil::ConvertSecsToTimeString(seconds);
}

Ptr<Sprite> ItemIcon(int itemId) {
    const auto row = CDTMgr::Instance().DT_Item.GetItemByID(itemId);
    return row ? CGameSpriteMgr::GetItemUI(row->sIcon) : nullptr;
}

}  // namespace

// --- The section ---

ShoppingBoxes::ShoppingBoxes() {
    InitializeUI();
}

ShoppingBoxes::~ShoppingBoxes() = default;

void ShoppingBoxes::InitializeUI() {
    const Ptr<SceneObject> section = ResourceManager::Load<SceneObject>(kSectionView);
    _boxPrefab = ResourceManager::Load<SceneObject>(kBoxCell);
    if (!section) {
        logging::Error("The shop's section {} did not load", kSectionView);
        // An empty object takes the section's place, so that go is set and SetParent has something
        // to move. _boxes stays null, which makes UpdateBoxState return at once.
        go = SceneObject::Create(kSectionView);
        return;
    }
    go = section->Instantiate();
    go->SetActive(true);
    _boxes = go->Find("boxes");
    _pool = go->Find("pool");
    _txtTitle = PartOf<Text>(go, "Title/Text");
    _btnShowChance = PartOf<CButtonQel>(go, "Title/BtnChance");
    if (_btnShowChance)
        _btnShowChance->onClick = {go.Get(),
                                   [] { CUIFrame::SendNotification(Shop::Show_Box_Chance); }};
    // Comes last because it needs _boxes, _pool and the cell prefab.
    UpdateBoxState();
}

void ShoppingBoxes::SetParent(const Ref<SceneObject>& parent) {
    GameCommonFuns::SetParentNormal(go, parent);
}

void ShoppingBoxes::GetKeyCount(int keyid, int& keycount) {
    keycount = BagItem_Module::GetItemCount(keyid);
}

// The id is compared with the chest's own iItemId, not with the key in iCostItemId, and cells
// waiting in the pool are not searched.
ShoppingBoxes::ShoppingBox* ShoppingBoxes::GetBoxByKeyId(int keyid) {
    for (const auto& box : _boxesList) {
        if (box->itemID == keyid) return box.get();
    }
    return nullptr;
}

void ShoppingBoxes::UpdateBoxState() {
    if (!_boxes) return;
    // All shown cells are pooled before any is handed out, so a refresh makes new ones only when
    // there are more chests than cells. The queue is first in, first out: with an empty pool,
    // cells A, B and C go in and come out in that order, so each keeps its place in the row.
    for (std::unique_ptr<ShoppingBox>& box : _boxesList) {
        box->SetParent(_pool);
        _poolQueue.push_back(std::move(box));
    }
    _boxesList.clear();
    for (const auto& [type, chest] : ShoppingProxy::GetModule().GetModuleData().BoxItemList()) {
        int keys = 0;
        GetKeyCount(chest.iCostItemId, keys);
        std::unique_ptr<ShoppingBox> box;
        if (!_poolQueue.empty()) {
            box = std::move(_poolQueue.front());
            _poolQueue.pop_front();
        } else {
            box = std::make_unique<ShoppingBox>(_boxPrefab);
        }
        box->SetParent(_boxes);
        // InitializeUI has to come first: it stores the chest's data, from which UpdateState takes
        // the price and the keys needed, and OnLanguageChange the names and the title's colour.
        box->InitializeUI(chest);
        box->UpdateState(chest.iFreeTimes, keys, chest.iNextFreeTM);
        box->OnLanguageChange();
        _boxesList.push_back(std::move(box));
    }
}

void ShoppingBoxes::OnLanguageChange() {
    SetText(_txtTitle, CommonText(kTitleText));
    for (const auto& box : _boxesList) box->OnLanguageChange();
}

// --- A chest ---

ShoppingBoxes::ShoppingBox::ShoppingBox(const Ptr<SceneObject>& prefab) {
    // Without a prefab _go stays null, and the methods that fill the cell check for that before
    // they touch its parts.
    if (!prefab) {
        logging::Error("shoppingBox Prefab is NULL");
        return;
    }
    _go = prefab->Instantiate();
    _go->SetActive(true);
    _txtTitle = PartOf<Text>(_go, "Bg/Title");
    _txtDesc = PartOf<Text>(_go, "Bg/Desc/Text");
    _txtTime = PartOf<Text>(_go, "Bg/Time/Text");
    SetActive(_go->Find("Bg/Time"), false);
    _boxIcon = PartOf<Image>(_go, "Bg/Icon");
    _boxBgIcon = PartOf<Image>(_go, "Bg");
    _btnOpen = PartOf<CButtonQel>(_go, "Bg/BtnOpen");
    _btnTenOpen = PartOf<CButtonQel>(_go, "Bg/BtnTenOpens");
    _open_Ad = _go->Find("Bg/BtnOpen/Ad");
    _open_Key = _go->Find("Bg/BtnOpen/Key");
    _open_NoKey = _go->Find("Bg/BtnOpen/NoKey");
    mRedPointCtrl = PartOf<RedPointCtrl>(_go, "Bg/BtnOpen/RedPoint");
    _txtTenOpens = PartOf<Text>(_go, "Bg/BtnTenOpens/NoKey/BuyBox/txtBtn");
    _txtPriceTen = PartOf<Text>(_go, "Bg/BtnTenOpens/NoKey/BuyBox/Price");
    // These actions hold the cell's address. The cells live behind unique_ptr, so moving one
    // between the pool and the shown list does not change that address.
    if (_btnOpen) _btnOpen->onClick = {_go.Get(), [this] { OnOpenClick(); }};
    if (_btnTenOpen) _btnTenOpen->onClick = {_go.Get(), [this] { OnTenOpenClick(); }};
    _boxTimer = {_go.Get(), [this] { UpdateRemainTime(); }};
}

void ShoppingBoxes::ShoppingBox::SetParent(const Ref<SceneObject>& parent) {
    if (_go) GameCommonFuns::SetParentNormal(_go, parent);
}

void ShoppingBoxes::ShoppingBox::InitializeUI(const TBoxItem& box) {
    saleID = box.iSaleId;
    itemID = box.iItemId;
    data = box;
    _boxType = box.eBoxType;
    if (!_go) return;
    // The picture is not that of the chest's own item: KeyToBox gives the item whose icon belongs
    // to this key. An unknown key clears the picture.
    const auto chest = ShoppingProxy::KeyToBox.find(box.iCostItemId);
    if (_boxIcon)
        _boxIcon->SetSprite(chest == ShoppingProxy::KeyToBox.end() ? nullptr
                                                                   : ItemIcon(chest->second));
    if (const auto keyIcon = PartOf<Image>(_open_Key, "BuyBox/Icon"))
        keyIcon->SetSprite(ItemIcon(box.iCostItemId));
    // The background is numbered from the key's id: key 201 gives "bg_box_shop_1", key 203 gives
    // "bg_box_shop_3".
    if (_boxBgIcon)
        _boxBgIcon->SetSprite(
            CGameSpriteMgr::GetItemUI("bg_box_shop_" + std::to_string(box.iCostItemId - 200)));
    TrackManager::TrackSelectChest(itemID);
    if (!SDKManager::Instance().IsChannelHasAd())
        SetActive(_go->Find("Bg/BtnOpen/Ad/AdIcon"), false);
}

// Exactly one face of the open button is active. A free opening wins over keys, and keys win over
// gems: with 2 keys needed, 2 in the bag show the key face and 1 shows the price. nextFreeTM is
// used as the seconds left, not as a date.
void ShoppingBoxes::ShoppingBox::UpdateState(int freeDrawTime, int keycount, int64_t nextFreeTM) {
    if (!_go) return;
    const int need = data.iCostItemCnt;
    const bool free = freeDrawTime > 0;
    SetActive(_open_Ad, free);
    SetActive(_open_Key, !free && keycount >= need);
    SetActive(_open_NoKey, !free && keycount < need);
    SetText(PartOf<Text>(_open_Key, "BuyBox/txtBtn"), CommonText(kOpenText));
    SetText(PartOf<Text>(_open_NoKey, "BuyBox/txtBtn"), CommonText(kOpenText));
    if (!free) {
        SetActive(_btnTenOpen ? _btnTenOpen->Node() : Ref<SceneObject>{}, true);
        if (mRedPointCtrl) mRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eNone);
        // A refresh in the middle of a count must neither restart it nor register the timer again,
        // so the count begins only when none is running.
        if (!_bIsCountingDown) {
            InitBoxRemainTime(nextFreeTM);
            _bIsCountingDown = true;
        }
        if (keycount < need) {
            SetText(PartOf<Text>(_open_NoKey, "BuyBox/Price"), std::to_string(data.iRawSaleMoney));
        } else {
            SetText(PartOf<Text>(_open_Key, "BuyBox/Count"),
                    std::to_string(keycount) + "/" + std::to_string(data.iCostItemCnt));
        }
    } else {
        // Stops UpdateRemainTime from counting while a free opening waits, and lets the next
        // refresh without one start a new count.
        _bIsCountingDown = false;
        if (mRedPointCtrl) mRedPointCtrl->UpdateRedPoint(RedPointCtrl::RedPointType::eHint);
        SetActive(_btnTenOpen ? _btnTenOpen->Node() : Ref<SceneObject>{}, false);
    }
    // Ten openings cost ten times the single price, without a discount: 30 becomes 300.
    SetText(_txtPriceTen, std::to_string(data.iRawSaleMoney * 10));
    // Copied so that the actions below do not read the cell later. An advert that ends after the
    // cell was filled with another chest still opens the one that was tapped.
    const int type = _boxType;
    // The advert stands only before a free opening, and only where the channel has adverts and the
    // player lacks the privilege to skip them.
    const bool straight = !free || !SDKManager::Instance().IsChannelHasAd() ||
                          Player_Module::GetModule().HasFreeAdPriviledge();
    if (straight) {
        openBoxCallback = {_go.Get(), [type] { ShoppingProxy::SendOpenBoxReq(type, 0, 0); }};
    } else {
        openBoxCallback = {
            _go.Get(), [type] {
                logging::Info("【商城系统】可免费开箱：");
                KoAdManager::ShowAd(
                    KoAdManager::Callback::Unowned([type](KoAdManager::AdPlayState state) {
                        logging::Info("【商城系统】OnVideoAdFinished, playState => {}",
                                      state == KoAdManager::AdPlayState::Suc ? "Suc" : "Fail");
                        // An advert that did not play to success sends nothing, so the free
                        // opening is not requested.
                        if (state == KoAdManager::AdPlayState::Suc)
                            ShoppingProxy::SendOpenBoxReq(type, 0, 0);
                    }));
            }};
    }
    // Differs from a single opening in the last argument alone, which is 1 here and 0 there.
    tenOpenBoxCB = {_go.Get(), [type] { ShoppingProxy::SendOpenBoxReq(type, 0, 1); }};
}

void ShoppingBoxes::ShoppingBox::PauseButton(const Ref<CButtonQel>& button) {
    button->SetEnable(false);
    // The button comes back after one second whether or not a reply has arrived. It may be
    // destroyed in the meantime, hence the check inside the call.
    tween::Sequence().Interval(kButtonPause).Call({button.Get(), [button] {
                                                       if (button) button->SetEnable(true);
                                                   }});
}

void ShoppingBoxes::ShoppingBox::OnOpenClick() {
    PauseButton(_btnOpen);
    if (openBoxCallback) openBoxCallback();
    // Only a tap on the free face goes on to the advert guide. The step is reported until the
    // guide's current step has configID 1; after that, free taps end at the next check.
    if (!_open_Ad || !_open_Ad->ActiveSelf()) return;
    const auto* done = FuncGuideTip_Module::GetModule().GetCurSeverStepVo(kAdGuideType);
    if (done && done->configID == 1) return;
    TrackManager::TrackFirstTimeClickAds("4");
    Player_Module::SendGuideStepReq(1, kAdGuideType);
}

void ShoppingBoxes::ShoppingBox::OnTenOpenClick() {
    PauseButton(_btnTenOpen);
    if (tenOpenBoxCB) tenOpenBoxCB();
}

void ShoppingBoxes::ShoppingBox::InitBoxRemainTime(int64_t seconds) {
    // The count starts from the seconds given; the clock only corrects it later.
    _remainSecs.Start(seconds);
    // Has to follow Start, which sets the count from the clock. The moment between its two
    // readings of the clock can already cost a second, so that 60 would begin as 59.
    _remainSecs.SetRemain(seconds);
    CUIFrame::SendNotification(Shop::Add_Timer, _boxTimer);
}

// Shows the count before lowering it. From 2, the ticks show 2 and then 1, and the third finds 0,
// hides the time and removes the timer.
void ShoppingBoxes::ShoppingBox::UpdateRemainTime() {
    if (!_bIsCountingDown) return;
    const Ref<SceneObject> time = _go->Find("Bg/Time");
    if (_remainSecs.Remain() < 1) {
        _bIsCountingDown = false;
        CUIFrame::SendNotification(Shop::Remove_Timer, _boxTimer);
        SetActive(time, false);
        // The cell does not grant the free opening itself; it only asks for the chest list again.
        ShoppingProxy::SendQueryBoxItemListReq();
        return;
    }
    SetActive(time, true);
    SetText(_txtTime, Format(CommonText(kFreeInText), CountdownText(_remainSecs.Remain())));
    // The returned value is not needed, as the text above already used the count. Tick may also
    // set the count from the clock, for example when 101 drops to 100.
    _remainSecs.Tick();
}

// Works from the stored item id and data, so it can run at any time after InitializeUI. An item
// without a table row gives an empty title and description.
void ShoppingBoxes::ShoppingBox::OnLanguageChange() {
    if (!_go) return;
    const auto item = CDTMgr::Instance().DT_Item.GetItemByID(itemID);
    std::string title = item ? item->sName : "";
    SetText(_txtDesc, item ? item->sDec : "");
    SetText(PartOf<Text>(_open_NoKey, "BuyBox/txtBtn"), CommonText(kOpenText));
    SetText(PartOf<Text>(_open_Key, "BuyBox/txtBtn"), CommonText(kOpenText));
    SetText(PartOf<Text>(_open_Ad, "txtOpenBox"), CommonText(kOpenFreeText));
    SetText(_txtTenOpens, CommonText(kTenOpensText));
    for (const KeyLook& look : kKeyLooks) {
        // The tags go around the finished name: for key 202 the title becomes "<color=#ADD3FF>",
        // the name and "</color>".
        if (look.key == data.iCostItemId) title = look.color + title + "</color>";
    }
    SetText(_txtTitle, title);
}
