/*
 * Drives the currency bar with its energy, gold and diamonds, and the player level shown with it.
 * Notifications arrive in OnControlNotify, which either plays an effect or ends in UpdateCurrency,
 * where the figures are read again from Player_Module. The energy countdown runs apart from them:
 * Player_Module's callback leads to OnKeyChange, which sets the end time and starts or pauses the
 * timer, and OnKeyTick writes the remaining time. The views share the scene object TimerObj, but
 * each has its own timer on it and must stop that timer itself.
 */
#include "features/main/lobby_windows.h"

#include <map>
#include <string>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/facades/hero_tables.h"
#include "config/facades/tuning_tables.h"
#include "core/game/wallet_enum.h"
#include "core/math/utils.h"
#include "core/timing/countdown_timer.h"
#include "core/timing/time_util.h"
#include "core/util/common_function.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/main/wallet_eff.h"
#include "features/main/wallet_guide.h"
#include "login/login_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/progress_event.h"

// The three bars share one view: the lobby's, the equipment page's and the battle's energy bar.
#define WALLET_NOTIFICATIONS                                                                       \
    NotifyStrings::PUB_UI_UPDATE_CURRENCY, NotifyStrings::UseCurrency, NotifyStrings::GetCurrency, \
        NotifyStrings::UseCurrencyKey, NotifyStrings::CurrencyKeyRotate,                           \
        NotifyStrings::CurrencyUI_StartAddGold, NotifyStrings::CurrencyUI_EndAddGold,              \
        NotifyStrings::Mode_Player::UpdateData
REGISTER_PLAIN_CONTROL(Wallet_Control, WALLET_NOTIFICATIONS);
REGISTER_PLAIN_CONTROL(WalletEquip_Control, WALLET_NOTIFICATIONS);
REGISTER_PLAIN_CONTROL(WalletVit_Control, WALLET_NOTIFICATIONS);
#undef WALLET_NOTIFICATIONS
REGISTER_PLAIN_CONTROL(GameStage_Control, NotifyStrings::MainUI::LayerUpdate);
REGISTER_COMPONENT(WalletLevel_Panel);
REGISTER_COMPONENT(Wallet_Panel);

namespace {

constexpr float kKeyTick = 1;        // seconds
constexpr int kKeyResync = 40;       // ticks between corrections of the countdown from the clock
constexpr float kUseKeyRise = -100;  // the cost's path, in its own space
constexpr float kUseKeySeconds = 1;
constexpr float kUseKeyAlpha = 0.8f;

}  // namespace

void WalletLevel_Panel::Describe(Fields& fields) {
    fields("Text_Level", Text_Level)("mProgressCtrl", mProgressCtrl);
}

void WalletLevel_Panel::Refresh() {
    const Player_Module& player = Player_Module::GetModule();
    Text_Level->SetText(std::to_string(player.nLevel()));
    const int need = CDTMgr::Instance().DT_Character_Level.GetExp(player.nLevel());
    // Both values are cast to float because an integer division would drop the fraction: 30 of 120
    // experience gives 0.25 instead of 0.
    mProgressCtrl->SetValue(static_cast<float>(player.nExp()) / static_cast<float>(need));
}

void Wallet_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("mLevelCtrl", mLevelCtrl)("txtVit", txtVit)("Text_Gold", Text_Gold);
    fields("Text_Diamond", Text_Diamond)("Text_Time", Text_Time)("Image_Key", Image_Key);
    fields("Image_Gold", Image_Gold)("Image_Diamond", Image_Diamond)("Button_Key", Button_Key);
    fields("Button_Gold", Button_Gold)("Button_Diamond", Button_Diamond)("mUseKey", mUseKey);
    fields("Text_UseKey", Text_UseKey)("keyrotate", keyrotate);
}

void Wallet_Panel::OnInitialize() {
    mUseKey->Node()->SetActive(false);
    Text_UseKey->SetText(Format("-{0}", CDT_Config_Config::GetModeLevelKey()));
    if (const Ref<UiRect> rect = UiRect::Of(Node())) rect->SetAnchoredPosition({0, 0});
    Button_Key->onClick = {this, [] { App_Panel::ShowWindow(WindowID_KeyBuy); }};
    Button_Gold->onClick = {
        this,
        [] { WalletGuide_Control::OpenGuide(NotifyStrings::Mode_CurrencyGuide::Open_Gold_Guide); }};
    Button_Diamond->onClick = {
        this, [] {
            WalletGuide_Control::OpenGuide(NotifyStrings::Mode_CurrencyGuide::Open_Diamond_Guide);
        }};
    // The module can hold this callback for longer than the panel exists, so the panel is tested
    // before each call.
    Player_Module::GetModule().keyChangeCallback = [panel = Ref<Wallet_Panel>(this)] {
        if (panel) panel->OnKeyChange();
    };
    // One countdown a view, on the shared timer object, so that it runs on while the bar hides.
    _timerObj = SceneObject::FindInScene("TimerObj");
    if (!_timerObj) _timerObj = SceneObject::Create("TimerObj");
    _keyTimer = RoDurir::Timer::StartTimer(_timerObj, {this, &Wallet_Panel::OnKeyTick}, kKeyTick,
                                           /*repeat=*/true);
    // The timer starts out paused, and OnKeyChange sets it going only if energy is due. It has to
    // be created before that call, which skips a missing timer.
    _keyTimer->PauseTimer();
    OnKeyChange();
}

void Wallet_Panel::UpdateCurrency() {
    const Player_Module& player = Player_Module::GetModule();
    mLevelCtrl->Refresh();
    // While the gold animation plays, its own figure stays on show; the other values are still
    // refreshed.
    if (!isPlayingAddGoldAnimation)
        Text_Gold->SetText(RoDurir::Utility::CommonFunction::GetUnitStr(player.Gold()));
    Text_Diamond->SetText(RoDurir::Utility::CommonFunction::GetUnitStr(player.Diamond()));
    txtVit->SetText(Format("{0}/{1}", player.nVit(), player.nUpVit()));
}

// Fractions are cut off, so 59.9 seconds count as 59. The result is negative once the end time has
// passed by a second or more.
int Wallet_Panel::SecondsToEnd() const {
    return static_cast<int>((KeyCountDownEndTime - DateTime::Now()).TotalSeconds());
}

// Full energy clears and pauses the countdown. Otherwise the end time is worked out again, and a
// paused timer is started; a running one is left alone and simply goes on from the new keyTime.
void Wallet_Panel::OnKeyChange() {
    const Player_Module& player = Player_Module::GetModule();
    if (player.nVit() >= player.nUpVit()) {
        if (_keyTimer && _keyTimer->IsTimerRunning()) Text_Time->SetText({});
        if (_keyTimer) _keyTimer->PauseTimer();
        return;
    }
    const auto& login = Login_Module::GetModule().GetModuleData();
    // Without the login reply there is no server delay to correct with, and a resume time of 0
    // gives nothing to count down to.
    if (!login.EnterGameRsp() || player.nVitResumeTime() == 0) return;
    const auto delay = static_cast<int64_t>(login.ServerDelay().TotalSeconds());
    // The resume time is in server time, while SecondsToEnd compares with the local clock.
    // Subtracting the delay converts it: with the server 5 seconds ahead, timestamp 1000 becomes
    // 995.
    KeyCountDownEndTime = TimeUtil::GetDataTimeByTimestamp(player.nVitResumeTime() - delay);
    logging::Info("KeyCountDownEndTime {}", KeyCountDownEndTime.ToString());
    keyTime = SecondsToEnd();
    if (keyTime < 1) return;
    if (_keyTimer && !_keyTimer->IsTimerRunning()) _keyTimer->StartTimer();
}

void Wallet_Panel::OnKeyTick() {
    // The timer is paused and not stopped, so that OnKeyChange can start it again for the next
    // countdown.
    if (keyTime < 1) {
        Text_Time->SetText({});
        _keyTimer->PauseTimer();
        return;
    }
    // Counting ticks drifts from the real time, so the value is read from the clock again at
    // multiples of 40. From 100 this happens at 80 and again at 40.
    if (keyTime >= 4 && keyTime % kKeyResync == 0) keyTime = SecondsToEnd();
    Text_Time->SetText(Ko::Util::Utils::GetSecond2String(keyTime));
    --keyTime;
}

void Wallet_Panel::PlayUseKey() {
    const Ref<SceneObject> group = mUseKey->Node();
    group->SetActive(true);
    // The previous run leaves the group at alpha 0.8 and moved along its path, so both are reset
    // before it plays again.
    mUseKey->SetAlpha(1);
    group->SetLocalPosition({});
    // Insert at 0 lets the move run alongside the fade instead of after it. The group is hidden
    // once both have ended, after one second.
    tween::Sequence()
        .Append(tween::Fade(mUseKey, kUseKeyAlpha, kUseKeySeconds))
        .Insert(0, tween::LocalMoveY(group, kUseKeyRise, kUseKeySeconds))
        .Call({this, [group] { group->SetActive(false); }})
        .Target(this);
}

void Wallet_Panel::OnClose() {
    // The effect object exists only after the first PlayCurrency, hence the test.
    if (mFlyCtrl) mFlyCtrl->Dispose();
}

void Wallet_Panel::OnDestroyed() {
    CPanelBase::OnDestroyed();
    // The timer sits on TimerObj and not on this panel's node, so it would go on calling OnKeyTick
    // if it were not stopped here.
    if (_keyTimer) _keyTimer->StopTimer();
}

// Defined here, where wallet_eff.h is included, because destroying mFlyCtrl needs the complete
// WalletEff_Panel type.
Wallet_Panel::~Wallet_Panel() = default;

// Types without a slot in the bar are logged and give an empty reference, which callers have to
// test for.
Ref<SceneObject> Wallet_Panel::SlotIcon(WalletEnum type) const {
    const Ref<SceneObject> icon = type == WalletEnum::Gold      ? Image_Gold
                                  : type == WalletEnum::Diamond ? Image_Diamond
                                  : type == WalletEnum::Key     ? Image_Key
                                                                : Ref<SceneObject>();
    if (!icon) {
        logging::Error("currencyui dont have CurrencyType.{} in CurrencyUICtrl",
                       WalletEnumName(type));
    }
    return icon;
}

void Wallet_Panel::PlayCurrency(WalletEnum type, int64_t count, std::optional<Vec3> start,
                                std::optional<Vec3> end, const Delegate<>& callback) {
    // Holds the same types as SlotIcon. A type added there needs an entry here too, since at()
    // throws for a missing key.
    static const std::map<WalletEnum, const char*> mCurrencyPathList{
        {WalletEnum::Gold, "AwardType_Gold"},
        {WalletEnum::Diamond, "AwardType_Diamond"},
        {WalletEnum::Key, "AwardType_Key"},
    };
    const Ref<SceneObject> slot = SlotIcon(type);
    if (!slot) return;
    if (!mFlyCtrl) mFlyCtrl = std::make_unique<WalletEff_Panel>();
    // A missing end point becomes the bar's own icon. Spending flies from the icon to the given
    // point, and a gain flies from its start point to the icon.
    mFlyCtrl->UseAction(mCurrencyPathList.at(type), Node(), start.value_or(slot->Position()),
                        end.value_or(slot->Position()), count, callback);
}

void Wallet_Panel::OnControlNotify(const Notification& notification) {
    // Both the body's type and the name must match. A UseCurrency with another body starts no
    // flight and falls through to the plain refresh at the end.
    if (const auto* use = notification.Body.If<WalletEff_Panel::CurrencyUseStruct>();
        use && notification.Name == NotifyStrings::UseCurrency) {
        PlayCurrency(use->type, use->count, std::nullopt, use->endpos, use->callback);
        return;
    }
    if (const auto* get = notification.Body.If<WalletEff_Panel::CurrencyGetStruct>();
        get && notification.Name == NotifyStrings::GetCurrency) {
        PlayCurrency(get->type, get->count, get->startpos, std::nullopt, {});
        return;
    }
    if (notification.Name == NotifyStrings::UseCurrencyKey) {
        PlayUseKey();
        return;
    }
    if (notification.Name == NotifyStrings::CurrencyKeyRotate) {
        if (keyrotate) keyrotate->Play("KeyRotate");
        return;
    }
    if (notification.Name == NotifyStrings::CurrencyUI_StartAddGold) {
        // From here UpdateCurrency leaves the gold text alone. The body carries the amount to show
        // meanwhile: with "500" the bar stays at 500 while the module may already hold 700.
        isPlayingAddGoldAnimation = true;
        if (const auto* before = notification.Body.If<std::string>()) {
            const int64_t gold = parse::TryLong(*before).value_or(0);
            Text_Gold->SetText(RoDurir::Utility::CommonFunction::GetUnitStr(gold));
        }
        return;
    }
    // There is no return here on purpose: the flag is cleared first, so the refresh below writes
    // the real gold total.
    if (notification.Name == NotifyStrings::CurrencyUI_EndAddGold)
        isPlayingAddGoldAnimation = false;
    // Notifications without a branch of their own, such as PUB_UI_UPDATE_CURRENCY, also end here.
    UpdateCurrency();
}

// Answers with the position of a currency's icon. An unknown event name or a missing icon gives an
// empty value, so the asker has to check the result.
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
