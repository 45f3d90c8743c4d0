/*
 * Shows the reward dungeons of LimitTime_Module as a list of items and starts the selected one.
 * InitUI builds the items once; after that UpdateUI redraws them from the module, and
 * UpdateStartBtnUI redraws the start button, the price and the selection frames. A click on an
 * item only changes the module's selection or shows why the dungeon is closed. The start button
 * sends the request at once for a free attempt and asks first for a paid one, and the server's
 * reply opens the battle window.
 */
#include "features/main/limit_time_panel.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/data_table_mgr.h"
#include "config/schema/tuning.h"
#include "core/game/game_sprite_mgr.h"
#include "core/game/wallet_enum.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text.h"
#include "features/main/main_fight_section.h"
#include "features/main/main_panel.h"
#include "features/main/main_srect_inside.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(LimitTime_Item);
REGISTER_COMPONENT(LimitTime_Panel);

namespace {

constexpr const char* kItemTemplate = "uipanel/MainPanel/LimitTime_Item";
constexpr Color kNameSelected{255 / 255.f, 211 / 255.f, 80 / 255.f, 1};
constexpr Color kNameUnselected{173 / 255.f, 235 / 255.f, 246 / 255.f, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kToastSeconds = 1.5f;

constexpr int kWeekdayNames = 1700219;  // + the weekday, Sunday 0
constexpr int kOpenDays = 1700236;
constexpr int kLevelTooLow = 1700243;  // {0} the level, {1} the dungeon
constexpr int kClosedToday = 1700213;
constexpr int kSwitchedOff = 1700237;
constexpr int kFreeTries = 1700226;
constexpr int kPaidTries = 1700227;
constexpr int kNoTries = 1700215;
constexpr int kBuyTitle = 1700216;
constexpr int kBuyContent = 1700217;
constexpr int kHeroLineText = 700001;

bool IsDungeon(int type) {
    return type >= 20001 && type <= 20003;
}

const char* BackgroundOf(int type) {
    switch (type) {
        case 20001: return "main_bg_fuben_01";
        case 20002: return "main_bg_fuben_02";
        case 20003: return "main_bg_fuben_03";
        default: return nullptr;
    }
}

LimitTime_Module& Module() {
    return LimitTime_Module::GetModule();
}

/// The selected dungeon and its play record, or null.
const LimitTimeVo* Selected() {
    // Looked up anew on each call, because the module may rebuild its list and leave an older
    // pointer dangling. Callers may read serverData without a test.
    const LimitTimeVo* vo = Module().GetLimitTimeVoSingle(Module().GetCurrentBattleType());
    return vo && vo->serverData ? vo : nullptr;
}

}  // namespace

void LimitTime_Item::Describe(Fields& fields) {
    fields("imgSelect", imgSelect)("txtName", txtName)("txtOpenTip", txtOpenTip);
    fields("imgIcon", imgIcon)("btnBg", btnBg);
}

void LimitTime_Item::SetSelected(bool selected) {
    imgSelect->SetActive(selected);
    txtName->SetColor(selected ? kNameSelected : kNameUnselected);
}

void LimitTime_Item::UpdateUI(int id) {
    const bool selected = id == Module().GetCurrentBattleType();
    // The frame is set before the lookup, so it is right even if the dungeon has left the module's
    // list; the other parts then keep their last look.
    imgSelect->SetActive(selected);
    const LimitTimeVo* vo = Module().GetLimitTimeVoSingle(id);
    if (!vo) return;
    // A copy, so that a click does not depend on the module's list. BtnClickBg judges by the state
    // of the last UpdateUI, which therefore has to run after the module's data changes.
    curVo = *vo;
    txtName->SetText(vo->GetName());
    txtName->SetColor(selected ? kNameSelected : kNameUnselected);

    std::string days;
    // Joins the weekday names with slashes and marks today in yellow. For days 1, 3 and 5 on
    // weekday 3 the second name is yellow and the others white; day 3 takes text 1700219 + 3 =
    // 1700222.
    for (const int day : vo->validDay) {
        if (!days.empty()) days += "/";
        days += day == Module().GetCurDay() ? "<color=yellow>" : "<color=white>";
        days += CommonText(kWeekdayNames + day) + "</color>";
    }
    txtOpenTip->SetText(Format(CommonText(kOpenDays), days));

    const Ref<Image> background = btnBg->Node()->GetComponent<Image>();
    if (const char* sprite = BackgroundOf(id))
        background->SetSprite(CGameSpriteMgr::GetMain(sprite));
    // Digit 0 hides the lock and any other digit picks its sprite, so 2 shows main_lock_02.
    const auto lock = [&](int digit, const Color& color) {
        imgIcon->Node()->SetActive(digit != 0);
        if (digit != 0)
            imgIcon->SetSprite(CGameSpriteMgr::GetMain("main_lock_0" + std::to_string(digit)));
        background->SetColor(color);
    };
    switch (vo->state) {
        case LimitTimeState::OpenState: lock(0, Color::White()); break;
        case LimitTimeState::NoLeftBattleNum:
            // Without free attempts the lock is left out as long as a paid attempt remains, since
            // the dungeon can still be started.
            lock(vo->serverData && vo->serverData->iPayTimes >= 1 ? 0 : 1, Color::White());
            break;
        case LimitTimeState::LevelNoAchieve:
        case LimitTimeState::TimeNoOpen:
        // The enum's value is the digit in the sprite's name: LevelNoAchieve, 2, shows
        // main_lock_02. Renumbering LimitTimeState would show the wrong locks.
        case LimitTimeState::LockState: lock(static_cast<int>(vo->state), kGrey); break;
    }
}

void LimitTime_Item::BtnClickBg() {
    if (!curVo) return;
    const int selected = Module().GetCurrentBattleType();
    const auto toast = [](const std::string& text) {
        FloatTipsManager::Instance().ShowImmediately(text, {}, kToastSeconds);
    };
    switch (curVo->state) {
        case LimitTimeState::OpenState:
        case LimitTimeState::NoLeftBattleNum:
            // With none chosen, the module chooses an open dungeon by itself.
            if (selected != 0 && selected != curVo->id) Module().SetCurrentBattleType(curVo->id);
            break;
        case LimitTimeState::LevelNoAchieve:
            // A dungeon that is already selected gives no message; the same holds for the other
            // closed states below.
            if (selected == curVo->id) break;
            if (IsDungeon(curVo->id))
                toast(Format(CommonText(kLevelTooLow), curVo->UnlockLevel, curVo->GetName()));
            break;
        case LimitTimeState::TimeNoOpen:
            if (selected != curVo->id) toast(CommonText(kClosedToday));
            break;
        case LimitTimeState::LockState:
            if (selected != curVo->id) toast(CommonText(kSwitchedOff));
            break;
    }
}

void LimitTime_Panel::Describe(Fields& fields) {
    fields("btnStart", btnStart)("txtStart", txtStart)("txtLeftNum", txtLeftNum);
    fields("DiamondText", DiamondText)("imgMoney", imgMoney)("txtMoney", txtMoney);
    fields("Button_Play", Button_Play)("curRole", curRole)("txtCurRole", txtCurRole);
    fields("btnCurRole", btnCurRole)("_suitItemsParent", _suitItemsParent);
    fields("scrollInside", scrollInside)("imgBg1", imgBg1)("imgBg2", imgBg2)("imgBg3", imgBg3);
}

void LimitTime_Panel::LoadResources() {
    if (!_prefabLimitItem) _prefabLimitItem = ResourceManager::Load<SceneObject>(kItemTemplate);
    // InitUI comes here only until the list has been built, so _mainUIScrollView has to be set
    // before that call.
    if (scrollInside) scrollInside->anotherScrollRect = _mainUIScrollView;
}

void LimitTime_Panel::InitUI() {
    // The list is built only once. While the module has no dungeons the map stays empty, and a
    // later call tries again.
    if (!dicLimitTimeItem.empty()) return;
    LoadResources();
    for (const LimitTimeVo& vo : Module().GetLimitTimeVoList()) AddItem(vo.id);
    // Runs after the items exist, because it also marks the selected one.
    UpdateStartBtnUI();
    btnCurRole->onClick = {this, &LimitTime_Panel::BtnClickCurRole};
    btnStart->onClick = {this, &LimitTime_Panel::BtnClickStart};
}

Ref<LimitTime_Item> LimitTime_Panel::AddItem(int id) {
    const Ref<SceneObject> object = _prefabLimitItem->Instantiate(_suitItemsParent);
    object->SetActive(true);
    object->SetLocalScale(Vec3::One());
    const Ref<LimitTime_Item> item = object->GetComponent<LimitTime_Item>();
    item->btnBg->onClick = {item, &LimitTime_Item::BtnClickBg};
    item->UpdateUI(id);
    // emplace would keep an older item of the same id; the module's list has no duplicates, so
    // each item gets its own entry.
    dicLimitTimeItem.emplace(id, item);
    return item;
}

void LimitTime_Panel::UpdateUI() {
    for (const auto& [id, item] : dicLimitTimeItem) item->UpdateUI(id);
    UpdateStartBtnUI();
}

void LimitTime_Panel::UpdateBgShow(int id) {
    // With any other id the background shown last stays, rather than all of them being hidden.
    if (!IsDungeon(id)) return;
    imgBg1->SetActive(id == 20001);
    imgBg2->SetActive(id == 20002);
    imgBg3->SetActive(id == 20003);
}

// The price rises as the paid attempts left go down. With prices 20|40|60, 3 left gives index 0
// and costs 20, and 1 left gives index 2 and costs 60. More attempts than prices use the first
// price, and none left uses the last. The entry must hold a play record.
int LimitTime_Panel::NextPrice(const LimitTimeVo& vo) {
    const auto row = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, vo.id);
    if (!row) return 0;
    const std::vector<std::string> prices = text::Split(row->sParam1, '|');
    const int count = static_cast<int>(prices.size());
    int index = count - vo.serverData->iPayTimes;
    if (index >= count) index = count - 1;
    if (index < 0) index = 0;
    return parse::TryInt(prices[index]).value_or(0);
}

void LimitTime_Panel::UpdateStartBtnUI() {
    const LimitTimeVo* vo = Selected();
    if (!vo) {
        btnStart->Node()->SetActive(false);
        return;
    }
    UpdateBgShow(vo->id);
    btnStart->Node()->SetActive(true);
    const auto& play = *vo->serverData;
    // The price shows only when the free attempts are used up and paid ones remain. With 2 free
    // the label gives the free count; with 0 free and 0 paid it gives the paid count, 0; with 0
    // free and 2 paid the price takes its place.
    const bool price = play.iFreeTimes < 1 && play.iPayTimes != 0;
    txtLeftNum->Node()->SetActive(!price);
    DiamondText->SetActive(price);
    if (play.iFreeTimes >= 1)
        txtLeftNum->SetText(Format(CommonText(kFreeTries), play.iFreeTimes));
    else if (!price)
        txtLeftNum->SetText(Format(CommonText(kPaidTries), play.iPayTimes));
    else
        txtMoney->SetText(Times(NextPrice(*vo)) + "  " +
                          Format(CommonText(kPaidTries), play.iPayTimes));
    // The selection can move without a click on an item, for example when a dungeon has used its
    // last free attempt, so every frame is set again.
    for (const auto& [id, item] : dicLimitTimeItem) item->SetSelected(id == vo->id);
}

// The request is the same for a free and a paid attempt. The entry must hold a play record, which
// Selected ensures for the callers here.
void LimitTime_Panel::SendStart(const LimitTimeVo& vo) {
    GameBattle_Module::GetModule().Send_BattleStart_Reward_req(
        vo.serverData->iActivityID, 1, {this, &LimitTime_Panel::OnReciveStartGame});
}

void LimitTime_Panel::BtnClickStart() {
    const LimitTimeVo* vo = Selected();
    if (!vo) return;
    const auto& play = *vo->serverData;
    // Free attempts are used first and need no confirmation.
    if (play.iFreeTimes >= 1) return SendStart(*vo);
    if (play.iPayTimes < 1) {
        FloatTipsManager::Instance().Show(CommonText(kNoTries));
        return;
    }
    App_Panel::ShowPopWindowOneUI(
        CommonText(kBuyTitle), CommonText(kBuyContent), Times(NextPrice(*vo)),
        /*closebuttonshow=*/true, {this, &LimitTime_Panel::OnClickSureCallBack},
        /*btnWithIcon=*/true, CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Diamond));
}

// The selection is read again, since it or the module's list may have changed while the window was
// open. If nothing is selected any more, no request goes out.
void LimitTime_Panel::OnClickSureCallBack() {
    // Whether the player has the gems is the server's to say.
    if (const LimitTimeVo* vo = Selected()) SendStart(*vo);
}

void LimitTime_Panel::OnReciveStartGame(const GameClient::TStartRewardStageRsp& reply) {
    // The mode id is stored before the battle window opens, so that the window can already find
    // it.
    CGameBattleMgr::Instance().BattleData().SetMultiModeID(reply.iActivityID);
    App_Panel::ShowWindow(WindowID_Battle);
}

void LimitTime_Panel::UpdateRole() {
    if (!txtCurRole) return;
    txtCurRole->SetText(MainFightSection_Penal::HeroLine(kHeroLineText));
    // The new text may have another width, so the parent's layout is rebuilt at once.
    layout::RebuildNow(*txtCurRole->Node()->Parent());
}

void LimitTime_Panel::BtnClickCurRole() {
    if (const Ref<MainFightSection_Penal> page = MainPanelModule::GetModule().MainUIPageBattleCtrl)
        page->BtnClickCurRole();
}
