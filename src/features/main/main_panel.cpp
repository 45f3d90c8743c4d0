#include "features/main/main_panel.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/task_tables.h"
#include "config/schema/task.h"
#include "core/game/game_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/sound/sound_manager.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/role_module.h"
#include "features/main/function_unlock.h"
#include "features/main/main_fight_section.h"
#include "features/main/player_module.h"
#include "features/main/wallet_eff.h"
#include "features/reliques/offline_award_module.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

REGISTER_MODULE(MainPanelModule);
REGISTER_CONTROL(MainPanel_Control);
REGISTER_COMPONENT(TabBarDown);

namespace {

struct PageRow {
    const char* tab;     // the tab's object in the bar
    const char* holder;  // the page's object under "Pages"
    int label;           // common text of the tab's label
    int lock;            // system-lock row, or 0
};

constexpr std::array<PageRow, MainPanel_Control::kPages> kPageRows{{
    {"ToggleEquip", "1_equip", 1200001, 0},
    {"Toggle", "4_soldier", 1200006, 2},
    {"ToggleBattle", "2_battle", 1200003, 0},
    {"ToggleRelique", "3_card", 1200004, 1},
    {"ToggleShopping", "0_shop", 1200005, 0},
}};

constexpr int kTabSound = 1000015;
constexpr int kSoldierLockTip = 1700189;
constexpr int kReliqueLockTip = 1700190;

int LockLevel(int row) {
    const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(row);
    return lock ? lock->iLvl : -1;
}

}  // namespace

TabBarDown::EquipRedPointType TabBarDown::_equipRedPointType = EquipRedPointType::eNone;
int TabBarDown::NumUpgrade = 0;

void TabBarDown::UpdateRedPointEquip() {
    const Ref<SceneObject> holder = Node()->Find("ToggleEquip/RedPoint/New");
    if (!holder) return;
    holder->SetActive(true);
    for (const Ptr<SceneObject>& child : holder->Children()) child->SetActive(false);
    _equipRedPointType = EquipRedPointType::eNone;
    const auto show = [&](EquipRedPointType type, const char* name) {
        _equipRedPointType = type;
        holder->Require(name)->SetActive(true);
    };
    using Equip = Equip_Module::Equip;
    const std::vector<Ptr<Equip>>& pool = Equip_Module::GetModule().GetModuleData().Equips;
    if (std::ranges::any_of(pool, [](const Ptr<Equip>& equip) { return equip->Data()->bNew; })) {
        return show(EquipRedPointType::eNew, "New");
    }
    // The other rules ask about the current hero, whom the server has not named yet.
    const int hero = Role_Module::GetModule().GetModuleData().curRoleId;
    if (hero == 0 || !Role_Module::GetRole(hero)) return;
    const int level = Player_Module::GetModule().nLevel();
    const bool wearable = std::ranges::any_of(pool, [&](const Ptr<Equip>& equip) {
        const auto& bean = equip->Bean();
        return bean && equip->Data()->bEvaluation && !Equip_Module::isEquipWearing(equip) &&
               Role_Module::IsEquipFit(bean->sProfession, hero) == 0 &&
               level >= bean->iLevelLimit && Role_Module::IsWearEmpty(bean->iPosition, hero);
    });
    if (wearable) return show(EquipRedPointType::eWear, "Wear");
    std::vector<Ptr<Equip>> worn;
    for (const GameClient::TEquipmentItem* record : Role_Module::GetWears(hero)) {
        if (const Ptr<Equip> equip = record ? Equip_Module::FindEquip(record->sUniqueID) : nullptr)
            worn.push_back(equip);
    }
    const int upgrades = static_cast<int>(std::ranges::count_if(worn, &Equip_Module::CanUpgrade));
    if (upgrades > 0) {
        NumUpgrade = upgrades;
        show(EquipRedPointType::eUpgrade, "Upgrade");
        holder->Require<Text>("Upgrade/Text")->SetText(std::to_string(upgrades));
        return;
    }
    NumUpgrade = 0;
    for (const Ptr<Equip>& equip : worn) {
        const int slot = equip->Bean()->iPosition;
        const Ptr<Equip> best = Equip_Module::GetBestEquip(slot, true, hero);
        const Ptr<Equip> weakest = Equip_Module::GetWorstWear(hero, slot);
        if (best && weakest && weakest->Data()->bEvaluation &&
            best->Attribute().EquipFighting() > weakest->Attribute().EquipFighting())
            return show(EquipRedPointType::eBest, "Best");
    }
}

void TabBarDown::Describe(Fields& fields) {
    TabScale::Describe(fields);
}

void TabBarDown::FindSubObjects(const Ref<SceneObject>& bar) {
    if (const Ref<SceneObject> point = bar->Find("ToggleShopping/RedPoint"))
        mTabShoppingRedPointCtrl = point->GetComponent<RedPointCtrl>();
}

TabScale::TabActions TabBarDown::FindTabSubObjects(const Ref<SceneObject>& tab) {
    const Ref<SceneObject> label = tab->Find("Label");
    if (label) label->SetActive(false);
    const std::string name = tab->Name();
    TabAction action{this, [this, label, name](bool on, const Tween&, float) {
                         if (label) label->SetActive(on);
                         if (on && MaindownCallback) MaindownCallback(name);
                     }};
    return {{tab->GetComponent<UiRect>(), std::move(action)}};
}

void TabBarDown::InteractableUI(bool isInteractable) {
    for (const Ptr<SceneObject>& tab : Node()->Children()) {
        if (const Ref<Toggle> toggle = tab->GetComponent<Toggle>())
            toggle->SetInteractable(isInteractable && toggle->Interactable());
    }
}

void TabBarDown::UpdateShoppingRedPoint(int count) {
    if (!mTabShoppingRedPointCtrl) return;
    mTabShoppingRedPointCtrl->UpdateRedPoint(
        count >= 1 ? RedPointCtrl::RedPointType::eNum : RedPointCtrl::RedPointType::eNone, count);
}

MainPanel_Control::MainPanel_Control()
    : CControlBase({"BattleType",
                    "DrawEquip",
                    "StrengthEquip",
                    "ExploreRelique",
                    "MainUI_GotoShop",
                    "MainUI_FreshToggleLockState",
                    "ShoppingShowRedPoint",
                    "ShoppingHideRedPoint",
                    "ChangeDownText",
                    "MainUI_LayerUpdate",
                    "MainUI_UpdateBtnStart",
                    "BATTLE_UI_UPDATE_AWARD",
                    "Mode_Player_UpdateData",
                    "Mode_Role_UpdateData",
                    "Mode_Role_ChangeRole",
                    "UpdateRedPoint",
                    "Mode_Equip_Upgrade",
                    "Mode_Equip_UpgradeWear",
                    "Mode_Equip_UpdateData",
                    "Mode_Equip_Wear_Equip_Rsp",
                    "Mode_Equip_UnwearEquip",
                    "Mode_Equip_ChooseWear",
                    "Mode_Equip_CancelChoose",
                    "Mode_Equip_Melt_Done",
                    "Mode_Equip_EvaluationDone",
                    "Mode_BagItem_UpdateData",
                    "MailShowRedPoint",
                    "Update_SignIn_RedPoint",
                    "OPEN_PANEL",
                    "NEXT_ROUND",
                    "MAINUI_AD_TURNTABLE_UPDATE_REDPOINT",
                    "Get_Body_Rsp",
                    "FirstFunGuide",
                    "ProduceGuideStep3",
                    "UnLockKailieStep1",
                    "SwitchLanguage",
                    "MainUI_GetGold",
                    "MainUI_GetDiamond",
                    "Update_FirstCharge_Btn",
                    "Mode_Role_UpdateSkinData",
                    "ShowGiftActivityUI",
                    "UpdateGiftActivityUI"}) {
    SetControlerName("MainPanel_Control");
}

Ptr<MainPanel_Control> MainPanel_Control::GetControl() {
    return App_Panel::ControlOf(WindowID_Main).As<MainPanel_Control>();
}

Ref<TabBarDown> MainPanel_Control::Down() const {
    return ViewObj()->Require<TabBarDown>("TabbarDown");
}

Ref<SceneObject> MainPanel_Control::PageObject(int index) const {
    return ViewObj()->Require(std::string("Pages/") + kPageRows.at(index).holder);
}

void MainPanel_Control::OnCreateOnce() {
    _dicMaindownIndex.clear();
    for (int index = 0; index < kPages; ++index) {
        _dicMaindownIndex[kPageRows[index].tab] = index;
        const Ref<SceneObject> tab =
            ViewObj()->Require(std::string("TabbarDown/") + kPageRows[index].tab);
        if (const Ref<SceneObject> lock = tab->Find("ImgLock")) {
            if (const Ref<CButtonQel> button = lock->GetComponent<CButtonQel>())
                button->onClick = {this, [this, index] { BtnClickLocked(index); }};
        }
    }
    Down()->MaindownCallback = {this, &MainPanel_Control::OnTab};
    for (int index = 0; index < kPages; ++index) {
        if (const Ref<CPanelBase> panel = PageObject(index)->GetComponent<CPanelBase>()) {
            panel->SetParams({});
            panel->Initialize();
        }
    }
    if (const Ref<SceneObject> pool = ViewObj()->Find("pool")) {
        FuncGuideTipItemManager::Instance().Init(pool, ViewObj()->Find("TabbarDown/Toggle"),
                                                 ViewObj()->Find("TabbarDown/ToggleRelique"),
                                                 ViewObj()->Find("TabbarDown/ToggleEquip"));
    }
    RefreshToggleFunctionUnLock();
}

void MainPanel_Control::OnCreateEvery() {
    CControlBase::OnCreateEvery();
    App_Panel::ShowCurrency(WindowID_Currency);
    CGameMgr::SetGameState(CGameMgr::EGameState::Main);
    Down()->RefreshUI(kBattle);
    SwitchTo(kBattle);
    Down()->UpdateRedPointEquip();
    RefreshToggleFunctionUnLock();
    changeDownText();
    if (!App_Panel::IsWindowOpened(WindowID_FunctionUnLock) &&
        FunctionUnLock_Module::GetModule().GetUnLockInfo())
        App_Panel::ShowWindow(WindowID_FunctionUnLock);
    ShowGuideTips();
}

void MainPanel_Control::ShowGuideTips() {
    if (App_Panel::IsWindowOpened(WindowID_FunctionUnLock)) return;
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    tips.FirstShowFuncGuideTipUI();
    tips.RefreshFuncGuideIipShow(currentPage);
}

void MainPanel_Control::OnTab(const std::string& tabName) {
    const auto found = _dicMaindownIndex.find(tabName);
    if (found == _dicMaindownIndex.end()) return;
    OnTabOn(found->second);
    if (found->second == currentPage) return;
    FloatTipsManager::Instance().Destroy();
    SwitchTo(found->second);
    SoundManager::Instance().PlayUI(kTabSound);
}

void MainPanel_Control::OnTabOn(int index) {
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    tips.RefreshFuncGuideIipShow(index);
    switch (index) {
        case kEquip: tips.ShowNextGuideStep(12001, Player_Module::StrengthHero); break;
        case kSoldier:
            tips.ShowNextGuideStep(2001, Player_Module::ProduceContent);
            OfflineAwardModuleProxy::SendQueryAwardReq();
            break;
        case kRelique: tips.ShowNextGuideStep(1001, Player_Module::ExploreRelique); break;
        default: break;
    }
}

void MainPanel_Control::SwitchTo(int index) {
    for (int page = 0; page < kPages; ++page) {
        const Ref<SceneObject> object = PageObject(page);
        object->SetActive(page == index);
        if (const Ref<CPanelBase> panel = object->GetComponent<CPanelBase>()) {
            if (page == index) panel->Open();
            if (page == currentPage && page != index) panel->Close();
        }
    }
    currentPage = index;
}

void MainPanel_Control::ShowPage(int index) {
    if (index < 0 || index >= kPages || IsPageLocked(index)) return;
    Down()->RefreshUI(index);
    OnTab(kPageRows[index].tab);
}

bool MainPanel_Control::IsPageLocked(int index) const {
    const int row = kPageRows.at(index).lock;
    if (row == 0) return false;
    const int level = LockLevel(row);
    return level >= 0 && Player_Module::GetModule().nLevel() < level;
}

void MainPanel_Control::RefreshToggleFunctionUnLock() {
    if (LockLevel(1) < 0 || LockLevel(2) < 0) return;
    for (int index = 0; index < kPages; ++index) {
        if (kPageRows[index].lock == 0) continue;
        const bool locked = IsPageLocked(index);
        const Ref<SceneObject> tab =
            ViewObj()->Require(std::string("TabbarDown/") + kPageRows[index].tab);
        tab->GetComponent<Toggle>()->SetInteractable(!locked);
        if (const Ref<SceneObject> lock = tab->Find("ImgLock")) lock->SetActive(locked);
        if (const Ref<SceneObject> icon = tab->Find("Icon")) icon->SetActive(!locked);
        if (const Ref<Image> image = tab->GetComponent<Image>())
            image->SetColor(locked ? Color{0.5f, 0.5f, 0.5f, 1} : Color::White());
    }
}

void MainPanel_Control::BtnClickLocked(int index) {
    const int level = LockLevel(kPageRows.at(index).lock);
    if (Player_Module::GetModule().nLevel() >= level) return;
    const int tip = index == kSoldier ? kSoldierLockTip : kReliqueLockTip;
    FloatTipsManager::Instance().Show(Format(CommonText(tip), level));
}

void MainPanel_Control::changeDownText() {
    for (const PageRow& row : kPageRows) {
        if (const Ref<SceneObject> label =
                ViewObj()->Find(std::string("TabbarDown/") + row.tab + "/Label"))
            label->GetComponent<Text>()->SetText(CommonText(row.label));
    }
}

void MainPanel_Control::PlayGetGold(const AnyValue& body) {
    const int* count = body.If<int>();
    if (!count || *count < 1) return;
    const int64_t before =
        std::max<int64_t>(0, int64_t{Player_Module::GetModule().Gold()} - *count);
    CUIFrame::SendNotification(NotifyStrings::CurrencyUI_StartAddGold, std::to_string(before));
    WalletEff_Panel::PlayGet(WalletEnum::Gold, *count, {}, {}, /*showMask=*/true);
}

void MainPanel_Control::PlayGetDiamond(const AnyValue& body) {
    const int* count = body.If<int>();
    if (!count || *count < 1) return;
    WalletEff_Panel::PlayGet(WalletEnum::Diamond, *count, {},
                             {this, [] { CUIFrame::SendNotification("Mode_Player_UpdateData"); }},
                             /*showMask=*/true);
}

void MainPanel_Control::SwitchLanguage() {
    CControlBase::SwitchLanguage();
    changeDownText();
}

void MainPanel_Control::OnControlNotify(const Notification& notification) {
    const std::string& name = notification.Name;
    if (name == "MainUI_GotoShop" || name == "DrawEquip")
        ShowPage(kShop);
    else if (name == "BattleType")
        ShowPage(kBattle);
    else if (name == "StrengthEquip")
        ShowPage(kEquip);
    else if (name == "ExploreRelique")
        ShowPage(kRelique);
    else if (name == "MainUI_FreshToggleLockState" || name == "Mode_Player_UpdateData")
        RefreshToggleFunctionUnLock();
    else if (name == "ShoppingShowRedPoint") {
        const int* count = notification.Body.If<int>();
        Down()->UpdateShoppingRedPoint(count ? *count : 0);
    } else if (name == "ShoppingHideRedPoint")
        Down()->UpdateShoppingRedPoint(0);
    else if (name == "ChangeDownText")
        changeDownText();
    else if (name == "MainUI_GetGold")
        PlayGetGold(notification.Body);
    else if (name == "MainUI_GetDiamond")
        PlayGetDiamond(notification.Body);
    else if (name == "FirstFunGuide")
        ShowGuideTips();
    else if (name == "ProduceGuideStep3")
        FuncGuideTipItemManager::Instance().ShowFuncGuideTipUI(
            2003, ViewObj()->Find("TabbarDown/ToggleBattle"));
    else if (name == "SwitchLanguage")
        FuncGuideTipItemManager::Instance().OnLanguageChange();
    if (name.starts_with("Mode_Equip_") || name == "Mode_Player_UpdateData" ||
        name == "Mode_BagItem_UpdateData")
        Down()->UpdateRedPointEquip();

    for (int page = 0; page < kPages; ++page) {
        if (const Ref<CPanelBase> panel = PageObject(page)->GetComponent<CPanelBase>())
            panel->OnControlNotify(notification);
    }
}
