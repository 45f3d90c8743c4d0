// The welfare window's walk: both funds bought through the store's sheet and claimed, the sign-in
// taken on three days, once doubled, and the prize wheel spun until the day's spins are spent,
// with the gold and gems that the lobby shows the server's after each step.

#include "server/features/welfare.h"
#include "base/format.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/shop/ad_turn_table_module.h"
#include "features/shop/sign_in_module.h"
#include "features/shop/welfare/welfare_panel.h"
#include "login/sdk/desktop_store.h"
#include "net/protocol/player.h"
#include "play/bot.h"
#include "play/player.h"
#include "play/shots.h"
#include "server/call.h"
#include "server/features/store.h"
#include "ui/frame/windows/app_panel.h"

namespace {

/// The level at which the first growth fund has paid steps to claim.
constexpr int kWelfareLevel = 12;
constexpr double kDaySeconds = 86400;

}  // namespace

void Player::OpenWelfare() {
    bot.Await("the lobby", [&] {
        if (!AnswerWindows(Plan::Play)) bot.Frame();
        return Bot::IsOpen(WindowID_Main) && !InBattle() && OpenFor(WindowID_Main) >= 2;
    });
    bot.Await("the welfare window", [&] {
        const Ref<SceneObject> view = Bot::IsOpen(WindowID_Welfare)
                                          ? Bot::Find(WindowID_Welfare, "TitleBar")
                                          : Ref<SceneObject>{};
        if (view) {
            const auto panel = view->Parent()->GetComponent<Welfare_Panel>();
            if (panel && panel->InitFinished()) return true;
        } else if (!AnswerWindows(Plan::Play)) {
            bot.TryTap(WindowID_Main, "btnWelfare");
        }
        bot.Frame();
        return false;
    });
    bot.Seconds(1);
}

void Player::WelfareTap(std::string_view path) {
    bot.Await(fmt::format("the welfare window's {}", path), [&] {
        if (bot.TryTap(WindowID_Welfare, path)) return true;
        bot.Frame();
        return false;
    });
    bot.Seconds(0.5f);
}

void Player::TakeRewards(const std::string& what) {
    bot.Await(fmt::format("the rewards of {}", what), [&] {
        if (Bot::IsOpen(WindowID_HarvestWindow) && OpenFor(WindowID_HarvestWindow) >= 1 &&
            bot.TryTap(WindowID_HarvestWindow, "btn_ok"))
            return true;
        bot.Frame();
        return false;
    });
    bot.Await("the rewards to close", [&] {
        bot.Frame();
        return !Bot::IsOpen(WindowID_HarvestWindow);
    });
    RequireServersPurse(what);
}

void Player::RequireServersPurse(const std::string& after) {
    bot.Seconds(1);
    GameClient::TBasic basic;
    bot.Server().AsPlayer(uin,
                          [&](server::Call& call) { basic = call.State<GameClient::TBasic>(); });
    const Player_Module& shown = Player_Module::GetModule();
    if (shown.Gold() != basic.nCoins || shown.Diamond() != basic.nDiamonds)
        throw BotFailure(
            fmt::format("after {} the lobby shows {} gold and {} gems, the server {} "
                        "and {}",
                        after, shown.Gold(), shown.Diamond(), basic.nCoins, basic.nDiamonds));
}

void Player::BuyFund(std::string_view page, const std::function<bool()>& owned) {
    // The button names its price, however soon after the login the window was made.
    const Ref<SceneObject> price =
        Bot::Find(WindowID_Welfare, fmt::format("Body/{}/Top/BtnBuy/Text", page));
    if (!price || !price->GetComponent<Text>() || price->GetComponent<Text>()->GetText().empty())
        throw BotFailure(fmt::format("the buy button of {} shows no price", page));
    WelfareTap(fmt::format("Body/{}/Top/BtnBuy", page));
    bot.Await("the store's sheet", [&] {
        if (Bot::IsOpen(WindowID_StoreSheet) && OpenFor(WindowID_StoreSheet) >= 1 &&
            bot.TryTap(WindowID_StoreSheet, "Buy"))
            return true;
        bot.Frame();
        return false;
    });
    bot.Await(fmt::format("the card of {}", page), [&] {
        bot.Frame();
        return owned();
    });
    bot.Seconds(1);
    if (bot.Pictures()) bot.Pictures()->Take(fmt::format("welfare_{}_bought", page));
    WelfareTap(fmt::format("Body/{}/Top/BtnGetall", page));
    TakeRewards(fmt::format("the {} claimed", page));
}

void Player::WalkTheWelfare() {
    DesktopStore::SetSettle([this](const std::string& order) {
        return server::CompleteStoreOrder(bot.Server(), order);
    });
    bot.Restart(0, [&] {
        bot.Server().AsPlayer(uin, [](server::Call& call) {
            GameClient::TBasic& basic = call.State<GameClient::TBasic>();
            basic.nLevel = std::max<int>(basic.nLevel, kWelfareLevel);
        });
    });
    LogIn();
    // The store of this boot hands its payments to the server, as the game's own start makes it.
    DesktopStore::SetSettle([this](const std::string& order) {
        return server::CompleteStoreOrder(bot.Server(), order);
    });
    OpenWelfare();
    if (bot.Pictures()) {
        for (const char* tab : {"Wheel", "SignIn", "DailyFund", "GrowFund"}) {
            WelfareTap(fmt::format("Tabs/{}", tab));
            bot.Pictures()->Take(fmt::format("welfare_{}", tab));
        }
    }

    WelfareTap("Tabs/DailyFund");
    BuyFund("DailyFund", [] { return Player_Module::GetModule().bDailyFundCard; });
    WelfareTap("Tabs/GrowFund");
    BuyFund("GrowFund", [] { return Player_Module::GetModule().bGrowFundCard; });

    // The sign-in on three days: the first doubled, the next two plain, the third from the
    // advert group, which comes back on the second day after a doubled claim.
    const char* claims[] = {"Body/SignIn/BG/Buttons/Get_Ad/BtnGetAd",
                            "Body/SignIn/BG/Buttons/Get/BtnGet",
                            "Body/SignIn/BG/Buttons/Get_Ad/BtnGet"};
    for (int day = 0; day < 3; ++day) {
        if (day > 0) {
            bot.Restart(kDaySeconds);
            LogIn();
            OpenWelfare();
        }
        WelfareTap("Tabs/SignIn");
        bot.Await("today's sign-in", [&] {
            bot.Frame();
            return !SignIn_Module::GetModule().GetModuleData().bGotToday;
        });
        WelfareTap(claims[day]);
        bot.Await("the sign-in taken", [&] {
            bot.Frame();
            return SignIn_Module::GetModule().GetModuleData().bGotToday;
        });
        RequireServersPurse(fmt::format("the sign-in of day {}", day + 1));
        if (day == 0 && bot.Pictures()) bot.Pictures()->Take("welfare_sign_in_taken");
    }

    // The wheel until the day's spins are spent, each after the cooldown of the one before.
    WelfareTap("Tabs/Wheel");
    MainUIAdTurnTableProxy& wheel = MainUIAdTurnTableProxy::GetModule();
    for (int spin = 1; wheel.GetLeftDrawCount() > 0; ++spin) {
        WelfareTap("AdTurnTable/Wheel/Room/Board/Start");
        if (spin == 1 && bot.Pictures()) {
            bot.Seconds(2);
            bot.Pictures()->Take("welfare_wheel_spinning");
        }
        TakeRewards(fmt::format("spin {}", spin));
        // The page checks the cooldown once a second of the game's frames, which a game left
        // on runs few of.
        bot.LeaveOn("the wheel's cooldown", 4.0 * wheel.TotalCoolingTime,
                    [&] { return !wheel.IsCooling; });
    }
    int spent = 0;
    bot.Server().AsPlayer(
        uin, [&](server::Call& call) { spent = call.State<server::TWheelRecords>().iDrawCount; });
    if (spent == 0) throw BotFailure("the wheel was spun without the server counting it");
    DesktopStore::SetSettle({});
}
