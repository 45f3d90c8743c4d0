#include "features/main/lobby_windows.h"

#include "base/format.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/reward_tables.h"
#include "config/facades/stage_tables.h"
#include "config/schema/item.h"
#include "config/schema/stage.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/log/diagnostic.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/main/chapter_progress.h"
#include "features/main/player_module.h"
#include "features/main/wallet_eff.h"
#include "features/main/wallet_guide.h"
#include "login/login_module.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

// The three bars share one view: the lobby's, the equipment page's and the battle's energy bar.
#define WALLET_NOTIFICATIONS                                                                     \
    "Mode_Player_UpdateData", "Mode_Player_ChangeData", "PUB_UI_UPDATE_CURRENCY", "UseCurrency", \
        "GetCurrency", "CurrencyUI_StartAddGold", "CurrencyUI_EndAddGold"
REGISTER_PLAIN_CONTROL(Wallet_Control, WALLET_NOTIFICATIONS);
REGISTER_PLAIN_CONTROL(WalletEquip_Control, WALLET_NOTIFICATIONS);
REGISTER_PLAIN_CONTROL(WalletVit_Control, WALLET_NOTIFICATIONS);
#undef WALLET_NOTIFICATIONS
REGISTER_PLAIN_CONTROL(GameStage_Control, "MainUI_LayerUpdate");
REGISTER_COMPONENT(Wallet_Panel);

void Wallet_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("txtVit", txtVit)("txtGold", txtGold)("txtDiamond", txtDiamond);
    fields("btnVit", btnVit)("btnGold", btnGold)("btnDiamond", btnDiamond);
}

void Wallet_Panel::OnInitialize() {
    btnVit->onClick = {this, [] { App_Panel::ShowWindow(WindowID_KeyBuy); }};
    btnGold->onClick = {
        this, [] { WalletGuide_Control::OpenGuide("Mode_CurrencyGuide_Open_Gold_Guide"); }};
    btnDiamond->onClick = {
        this, [] { WalletGuide_Control::OpenGuide("Mode_CurrencyGuide_Open_Diamond_Guide"); }};
    Player_Module::GetModule().keyChangeCallback = [panel = Ref<Wallet_Panel>(this)] {
        if (panel) panel->Refresh();
    };
}

void Wallet_Panel::Refresh() {
    const Player_Module& player = Player_Module::GetModule();
    txtVit->SetText(Format("{0}/{1}", player.nVit(), player.nUpVit()));
    if (!isPlayingAddGoldAnimation) txtGold->SetText(std::to_string(player.Gold()));
    txtDiamond->SetText(std::to_string(player.Diamond()));
}

void Wallet_Panel::OnClose() {
    if (mFlyCtrl) mFlyCtrl->Dispose();
}

Wallet_Panel::~Wallet_Panel() = default;

Ref<SceneObject> Wallet_Panel::SlotIcon(WalletEnum type) const {
    const Ref<Text> amount = type == WalletEnum::Gold      ? txtGold
                             : type == WalletEnum::Diamond ? txtDiamond
                             : type == WalletEnum::Key     ? txtVit
                                                           : Ref<Text>();
    const Ref<SceneObject> icon = amount ? amount->Node()->Parent()->Find("Icon") : nullptr;
    if (!icon) {
        Diagnostic::Error("currencyui dont have CurrencyType.{0} in CurrencyUICtrl",
                          static_cast<int>(type));
    }
    return icon;
}

void Wallet_Panel::PlayCurrency(WalletEnum type, int64_t count, std::optional<Vec3> start,
                                std::optional<Vec3> end, const Delegate<>& callback) {
    static const std::map<WalletEnum, const char*> mCurrencyPathList{
        {WalletEnum::Gold, "AwardType_Gold"},
        {WalletEnum::Diamond, "AwardType_Diamond"},
        {WalletEnum::Key, "AwardType_Key"},
    };
    const Ref<SceneObject> slot = SlotIcon(type);
    if (!slot) return;
    if (!mFlyCtrl) mFlyCtrl = std::make_unique<WalletEff_Panel>();
    mFlyCtrl->UseAction(mCurrencyPathList.at(type), Node(), start.value_or(slot->Position()),
                        end.value_or(slot->Position()), count, callback);
}

void Wallet_Panel::OnControlNotify(const Notification& notification) {
    if (const auto* use = notification.Body.If<WalletEff_Panel::CurrencyUseStruct>();
        use && notification.Name == "UseCurrency") {
        PlayCurrency(use->type, use->count, std::nullopt, use->endpos, use->callback);
        return;
    }
    if (const auto* get = notification.Body.If<WalletEff_Panel::CurrencyGetStruct>();
        get && notification.Name == "GetCurrency") {
        PlayCurrency(get->type, get->count, get->startpos, std::nullopt, {});
        return;
    }
    if (notification.Name == "CurrencyUI_StartAddGold") {
        isPlayingAddGoldAnimation = true;
        if (const auto* before = notification.Body.If<std::string>()) txtGold->SetText(*before);
        return;
    }
    if (notification.Name == "CurrencyUI_EndAddGold") isPlayingAddGoldAnimation = false;
    Refresh();
}

AnyValue Wallet_Panel::OnGetEvent(std::string_view eventName) {
    const auto iconOf = [&](WalletEnum type) -> AnyValue {
        const Ref<SceneObject> icon = SlotIcon(type);
        return icon ? AnyValue(icon->Position()) : AnyValue();
    };
    if (eventName == "GetEvent_GetGoldPosition") return iconOf(WalletEnum::Gold);
    if (eventName == "GetEvent_GetDiamondPosition") return iconOf(WalletEnum::Diamond);
    if (eventName == "GetEvent_GetKeyPosition") return iconOf(WalletEnum::Key);
    return {};
}
