// The feats' and the first purchase's walk: a reached feat claimed from its goals, its new level's
// window closed, and a limited offer bought from the Starter window before it ends, once its
// confirmation is answered, with the gold and gems that the lobby shows the server's after each
// step.

#include "base/format.h"
#include "features/shop/time_limit_welfare_module.h"
#include "features/shop/time_limit_welfare_panel.h"
#include "features/social/achievement/achievement_details.h"
#include "features/social/achievement/achievement_panel.h"
#include "features/social/achievement_module.h"
#include "net/protocol/player.h"
#include "play/bot.h"
#include "play/player.h"
#include "play/shots.h"
#include "server/call.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kFaithfulTask = 10002;  // the day of play counts at the first entry

}  // namespace

void Player::OpenFromLobby(PanelType id, std::string_view button) {
    bot.Await("the lobby", [&] {
        if (!AnswerWindows(Plan::Play)) bot.Frame();
        return Bot::IsOpen(WindowID_Main) && !InBattle() && OpenFor(WindowID_Main) >= 2;
    });
    bot.Await(fmt::format("the window of {}", button), [&] {
        if (Bot::IsOpen(id) && OpenFor(id) >= 1) return true;
        if (!Bot::IsOpen(id)) bot.TryTap(WindowID_Main, button);
        bot.Frame();
        return false;
    });
    bot.Seconds(1);
}

void Player::WalkTheFeats() {
    Achievement_Module& feats = Achievement_Module::GetModule();
    OpenFromLobby(WindowID_Achievement, "btnAchieve");
    if (bot.Pictures()) bot.Pictures()->Take("feats_list");
    const int level = feats.GetModuleData().CurrentAchievementLevel;

    // The row of the days of play opens its goals; the first, reached at the first entry, is
    // claimed by its button, and the new level's window shows.
    feats.GetModuleData().CurrentClickedTaskID = 0;
    const auto list =
        Bot::Find(WindowID_Achievement, "Window")->Parent()->GetComponent<Achievement_Panel>();
    if (!list || list->Items().size() < 2) throw BotFailure("the feats list no days of play");
    bot.Await("the goals of the days of play", [&] {
        if (Bot::IsOpen(WindowID_AchievementDetails)) return true;
        bot.Tap(list->Items()[1]->Node());
        bot.Frame();
        return false;
    });
    if (feats.GetModuleData().CurrentClickedTaskID != kFaithfulTask)
        throw BotFailure("the second feat's row opened another task's goals");
    bot.Seconds(1);
    if (bot.Pictures()) bot.Pictures()->Take("feats_goals");
    bot.Await("the feat's new level", [&] {
        if (Bot::IsOpen(WindowID_AchievementLevelUp)) return true;
        const auto goals = Bot::Find(WindowID_AchievementDetails, "BG")
                               ->Parent()
                               ->GetComponent<AchievementDetails_Panel>();
        if (goals && !goals->Items().empty())
            bot.Tap(goals->Items()[0]->Node()->Require("UIParent/state/Tips_CanGet"));
        bot.Frame();
        return false;
    });
    if (feats.GetModuleData().CurrentAchievementLevel <= level)
        throw BotFailure("the feat's level did not rise with its claim");
    bot.Seconds(1);
    if (bot.Pictures()) bot.Pictures()->Take("feats_level_up");
    bot.Await("the new level's window to close", [&] {
        if (!Bot::IsOpen(WindowID_AchievementLevelUp)) return true;
        bot.TryTap(WindowID_AchievementLevelUp, "Window");
        bot.Frame();
        return false;
    });
    RequireServersPurse("the feat claimed");
    uint32_t points = 0;
    bot.Server().AsPlayer(
        uin, [&](server::Call& call) { points = call.State<GameClient::TBasic>().iAchiExp; });
    if (points == 0) throw BotFailure("the feat's claim paid no feat points");
    App_Panel::CloseWindow(WindowID_AchievementDetails);
    App_Panel::CloseWindow(WindowID_Achievement);

    // The Starter window's offers: the first bought while it runs.
    OpenFromLobby(WindowID_TimeLimitWelfare, "btnFirstCharge");
    if (bot.Pictures()) bot.Pictures()->Take("starter_first_purchase");
    Ref<SpecialOffer_Panel> offers;
    bot.Await("the limited offers", [&] {
        bot.TryTap(WindowID_TimeLimitWelfare, "TabBtns/Viewport/Content/btnSpecialOffer");
        bot.Frame();
        const Ref<SceneObject> page =
            Bot::Find(WindowID_TimeLimitWelfare, "Panel/SpecialOfferPanel");
        offers = page ? page->GetComponent<SpecialOffer_Panel>() : nullptr;
        return offers && !offers->Items().empty();
    });
    bot.Seconds(1);
    if (bot.Pictures()) bot.Pictures()->Take("starter_offers");
    const auto bought = [] {
        const auto& reply =
            TimeLimitWelfare_Module::GetModule().GetModuleData().EncourageSaleItemListRsp;
        if (!reply) return 0;
        int count = 0;
        for (const auto& list : reply->reptSaleItemList)
            for (const auto& offer : list.reptSaleItemList) count += offer.iBuyNum;
        return count;
    };
    const int before = bought();
    // An offer priced in gems asks before it spends them; once the player has said yes, the bot
    // only waits for the purchase, so that it never buys twice.
    bool confirmed = false;
    bot.Await("a limited offer bought", [&] {
        if (bought() > before) return true;
        if (!confirmed) {
            if (Bot::Find(WindowID_TimeLimitWelfare, "Panel/BuyConfirmPanel")) {
                if (bot.Pictures()) bot.Pictures()->Take("starter_offer_confirm");
                confirmed =
                    bot.TryTap(WindowID_TimeLimitWelfare, "Panel/BuyConfirmPanel/Panel/BtnBuy");
            } else {
                bot.Tap(offers->Items().front()->CurrentType());
            }
        }
        bot.Frame();
        return false;
    });
    RequireServersPurse("the limited offer bought");
    App_Panel::CloseWindow(WindowID_TimeLimitWelfare);
}
