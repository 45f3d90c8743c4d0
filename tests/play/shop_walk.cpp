// The shop's and the pass's walk: a chest opened for free and then ten times for gems, a gem pack
// bought for money and a gold pack for gems, the pass opened from the lobby, a level claimed, the
// Gold Pass bought at the store's sheet, the rest claimed at once and levels bought, each amount
// held to the server's.

#include <algorithm>

#include "base/format.h"
#include "engine/scene/scene_object.h"
#include "features/heroes/equip/equip_module.h"
#include "features/main/main_panel.h"
#include "features/main/player_module.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/battle_order_panel.h"
#include "login/sdk/desktop_store.h"
#include "net/protocol/player.h"
#include "play/bot.h"
#include "play/player.h"
#include "play/shots.h"
#include "server/call.h"
#include "server/features/store.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kGems = 3000;
constexpr const char* kChest = "boxes/ShoppingBox(Clone)/Bg/";
constexpr uint32_t kGemsInPack = 60;
constexpr uint32_t kGoldInPack = 1000;
constexpr const char* kFirstCell =
    "Window/MidPanel/ScrollView/Viewport/Content/child/Award(Clone)/FreeSide/Awards/"
    "AwardOne(Clone)";

}  // namespace

void Player::ShopAndPass() {
    bot.Restart(0, [&] {
        bot.Server().AsPlayer(uin, [](server::Call& call) {
            call.State<GameClient::TBasic>().nDiamonds = kGems;
            call.State<GameClient::TBasic>().iMedalExp = 250;
        });
    });
    DesktopStore::SetSettle([this](const std::string& order) {
        return server::CompleteStoreOrder(bot.Server(), order);
    });
    LogIn();
    const auto serverBasic = [&] {
        GameClient::TBasic basic;
        bot.Server().AsPlayer(
            uin, [&](server::Call& call) { basic = call.State<GameClient::TBasic>(); });
        return basic;
    };
    const auto pieces = [] { return Equip_Module::GetModule().GetModuleData().Equips.size(); };
    const auto tap = [&](PanelType id, const std::string& path, const std::string& what) {
        int drags = 0;
        bot.Await(what, [&] {
            if (bot.TryTap(id, path)) return true;
            // The page keeps the chests below the packs: it is scrolled to what is wanted.
            if (id == WindowID_Main && drags++ % 30 == 29) {
                if (const Ref<SceneObject> target = Bot::Find(id, path))
                    bot.Finger().ScrollTo(target);
            }
            bot.Frame();
            return false;
        });
    };

    // A chest for free: the reel runs and stops at the piece that the server gave.
    TurnToPage("TabbarDown/ToggleShopping", MainPanel_Control::kShop);
    const size_t before = pieces();
    tap(WindowID_Main, std::string(kChest) + "BtnOpen", "the wooden chest's open button");
    bot.Await("the reel", [&] {
        bot.Frame();
        return App_Panel::IsWindowOpened(WindowID_Main) &&
               Bot::Find(WindowID_Main, "VisibleArea/Strip");
    });
    bot.Seconds(1);
    if (bot.Pictures()) bot.Pictures()->Take("shop_chest_reel");
    bot.Await("the piece won", [&] {
        bot.Frame();
        return static_cast<bool>(Bot::Find(WindowID_Main, "BoxOpenPanel/WinningItem"));
    });
    if (pieces() != before + 1) throw BotFailure("the chest gave the client no piece");
    if (bot.Pictures()) bot.Pictures()->Take("shop_chest_won");
    tap(WindowID_Main, "BoxOpenPanel/Btns/BtnOk", "the opening's OK");

    // Ten for gems, at the price that the chest shows.
    tap(WindowID_Main, std::string(kChest) + "BtnTenOpens", "the ten-open button");
    bot.Await("ten pieces", [&] {
        bot.Frame();
        return pieces() == before + 11;
    });
    bot.Seconds(4);
    if (bot.Pictures()) bot.Pictures()->Take("shop_chest_ten");
    if (serverBasic().nDiamonds != Player_Module::GetModule().Diamond())
        throw BotFailure("the client's gems are not the server's after ten openings");
    tap(WindowID_Main, "BoxOpenPanel/Btns/BtnOk", "the ten openings' OK");

    // A gem pack for money at the store's sheet, then a gold pack for gems after the page's
    // confirmation.
    const auto firstOffer = [&](const char* list) {
        const Ref<SceneObject> offers = Bot::Find(WindowID_Main, list);
        if (!offers || offers->ChildCount() == 0)
            throw BotFailure(fmt::format("no {} offer ({})", list,
                                         offers ? offers->Path() : std::string("no list")));
        bot.Finger().ScrollTo(offers->Child(0));
        return offers->Child(0);
    };
    const uint32_t gems = Player_Module::GetModule().Diamond();
    bot.Tap(firstOffer("diamonds"));
    tap(WindowID_StoreSheet, "Buy", "the store's Buy");
    bot.Await("the gems bought", [&] {
        bot.Frame();
        return Player_Module::GetModule().Diamond() == gems + kGemsInPack;
    });
    const uint32_t gold = Player_Module::GetModule().Gold();
    bot.Tap(firstOffer("golds"));
    bot.Seconds(1);
    if (bot.Pictures()) bot.Pictures()->Take("shop_gold_confirm");
    tap(WindowID_Main, "BuyConfirmPanel/Panel/BtnBuy", "the gold's confirmation");
    bot.Await("the gold bought", [&] {
        bot.Frame();
        return Player_Module::GetModule().Gold() == gold + kGoldInPack;
    });
    bot.Seconds(1);
    if (serverBasic().nDiamonds != Player_Module::GetModule().Diamond() ||
        serverBasic().nCoins != Player_Module::GetModule().Gold())
        throw BotFailure("the client's gold and gems are not the server's after the packs");

    // The pass, from the battle page's button.
    TurnToPage("TabbarDown/ToggleBattle", MainPanel_Control::kBattle);
    tap(WindowID_Main, "btnWarOrder", "the Pass button");
    bot.Await("the pass", [&] {
        bot.Frame();
        return Bot::IsOpen(WindowID_BattleOrder);
    });
    // A season that the account has not seen yet is announced first.
    bot.Seconds(8);
    bot.Await("the pass without a season's notice", [&] {
        if (!Bot::Find(WindowID_BattleOrder, "Window/NewSeaonPanel")) return true;
        if (!bot.TryTap(WindowID_BattleOrder, "Window/NewSeaonPanel/Panel")) bot.Frame();
        return false;
    });
    if (bot.Pictures()) bot.Pictures()->Take("pass");
    // The list stands at the first level with something to claim.
    bot.Await("a free reward to claim", [&] {
        const Ref<SceneObject> rows =
            Bot::Find(WindowID_BattleOrder, "Window/MidPanel/ScrollView/Viewport/Content/child");
        for (const Ptr<SceneObject>& row :
             rows ? rows->Children() : std::vector<Ptr<SceneObject>>{}) {
            const auto panel = row->GetComponent<BO_ItemOne_Panel>();
            if (!row->ActiveSelf() || !panel ||
                panel->Level != Player_Module::GetModule().nMedalLvl())
                continue;
            const Ref<SceneObject> cells = row->Require("FreeSide/Awards");
            if (cells->Children().empty()) continue;
            bot.Tap(Ref<SceneObject>(cells->Children()[0]));
            return true;
        }
        bot.Frame();
        return false;
    });
    bot.Await("the reward window", [&] {
        bot.Frame();
        return Bot::IsOpen(WindowID_HarvestWindow);
    });
    const auto& records = BattleOrder_Module::GetModule().GetModuleData().medalGetInfos;
    if (std::ranges::none_of(records, [](const GameClient::TMedalGetInfo& record) {
            return record.iLevel == Player_Module::GetModule().nMedalLvl() && record.bFreeFlag;
        }))
        throw BotFailure("the level's free reward is not claimed");
    App_Panel::CloseWindow(WindowID_HarvestWindow);

    // The Gold Pass at the store's sheet, then all that is left at once.
    tap(WindowID_BattleOrder, "Window/DownPanel/BtnBuy", "the Gold Pass's button");
    tap(WindowID_StoreSheet, "Buy", "the store's Buy");
    bot.Await("the Gold Pass", [&] {
        bot.Frame();
        return Player_Module::GetModule().bHasMedalPrivilege() && serverBasic().bHasMedalPrivilege;
    });
    tap(WindowID_BattleOrder, "Window/DownPanel/BtnGetAll", "claim all");
    bot.Await("the rewards of all", [&] {
        bot.Frame();
        return Bot::IsOpen(WindowID_HarvestWindow);
    });
    if (bot.Pictures()) bot.Pictures()->Take("pass_claimed_all");
    App_Panel::CloseWindow(WindowID_HarvestWindow);

    // Ten levels for gems.
    const int level = Player_Module::GetModule().nMedalLvl();
    tap(WindowID_BattleOrder, "Window/TopPanel/Level/btnBuyLvl", "the level button");
    bot.Seconds(1);
    if (bot.Pictures()) bot.Pictures()->Take("pass_buy_levels");
    tap(WindowID_BattleOrder, "Window/BuyLvlPanel/Panel/btnBuy", "the levels' buy button");
    bot.Await("the levels bought", [&] {
        bot.Frame();
        return Player_Module::GetModule().nMedalLvl() > level;
    });
    bot.Seconds(1);
    const GameClient::TBasic held = serverBasic();
    if (held.nDiamonds != Player_Module::GetModule().Diamond() ||
        held.nCoins != Player_Module::GetModule().Gold())
        throw BotFailure("the client's gold and gems are not the server's after the pass");
    fmt::print(
        "shop: a chest opened once and ten times, the pass claimed, bought and raised to {}\n",
        Player_Module::GetModule().nMedalLvl());
}
