// The camp's walk: the first chapter's big boss caught in its room, its jail, the bestiary, the
// chapter's atlas, an hour of production claimed once, and all of it kept across a new start of
// the server and the game.

#include <algorithm>

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/schema/all_game_cfg.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "features/main/main_panel.h"
#include "features/reliques/offline_award_module.h"
#include "net/protocol/player.h"
#include "play/bot.h"
#include "play/player.h"
#include "play/shots.h"
#include "server/call.h"
#include "server/features/soldiers.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kBigBoss = 101401;  // of the first chapter's room 5
constexpr int kAtlas = 101;
/// The first chapter's other bosses, in camp before the walk.
constexpr int kCaughtBefore[] = {101402, 101403, 101404, 101405, 101406, 101407};
/// The level that opens the camp.
constexpr int kCampLevel = 5;
/// Battles of the first chapter in which the big boss may be caught, as the dice allow.
constexpr int kCatchBattles = 4;
constexpr float kReadingSeconds = 0.8f;
const std::string kFactory = "ScrollView/Viewport/Content/Factory";
constexpr const char* kJail = "Jails/SoldierJail(Clone)/";

/// Whether any active text in the scene holds it.
bool ShowsAnywhere(std::string_view fragment) {
    bool shown = false;
    Scene::Instance().Broadcast([&](Component& component) {
        const auto* text = dynamic_cast<const Text*>(&component);
        shown |= text && text->GetText().find(fragment) != std::string::npos;
    });
    return shown;
}

/// The big boss's name as the tables give it in the player's language.
std::string BigBossName() {
    const auto row = OfflineAwardModuleProxy::GetSoldierBean(kBigBoss);
    if (!row || row->sName.empty()) throw BotFailure("the big boss has no name");
    return row->sName;
}

bool Shows(PanelType id, std::string_view path, std::string_view text) {
    const Ref<SceneObject> shown = Bot::Find(id, path);
    const Ref<Text> label = shown ? shown->GetComponent<Text>() : nullptr;
    return label && label->GetText().find(text) != std::string::npos;
}

}  // namespace

bool Player::CaughtAndOut() const {
    const auto& room = CGameBattleMgr::Instance().CreateRoomInst();
    return OfflineAwardModuleProxy::IsSoldierCatched(kBigBoss) && room && room->IsDoorOpen();
}

void Player::TendTheCamp() {
    // The camp is open, the chapter's other bosses are in it, its production was just claimed,
    // and the hero is strong enough to fell the big one within its time: all the server's, which
    // the client hears of at the next login.
    bot.Restart(0, [&] {
        Strengthen();
        bot.Server().AsPlayer(uin, [](server::Call& call) {
            GameClient::TBasic& basic = call.State<GameClient::TBasic>();
            basic.nLevel = std::max(basic.nLevel, kCampLevel);
            auto& soldiers = call.State<server::TSoldierRecords>();
            for (const int id : kCaughtBefore)
                soldiers.reptSoldier.push_back({.iID = id, .lCatchTM = call.Now() - 86400});
            soldiers.lLastDrawAwardTM = call.Now();
        });
    });
    LogIn();
    for (int battle = 1; !OfflineAwardModuleProxy::IsSoldierCatched(kBigBoss); ++battle) {
        if (battle > kCatchBattles)
            throw BotFailure(fmt::format("the big boss was not caught in {} battles", battle - 1));
        // A battle won, when the dice let the boss go, opens the next chapter, which the lobby
        // then offers.
        if (CGameBattleMgr::Instance().BattleData().ChapterStage() != 1) ChooseChapter(1);
        StartBattle(Plan::CatchAndLeave);
        PlayBattle(battle, Plan::CatchAndLeave);
    }
    const auto held = [&] {
        server::TSoldierRecords records;
        bot.Server().AsPlayer(
            uin, [&](server::Call& call) { records = call.State<server::TSoldierRecords>(); });
        return records;
    };
    const auto gold = [&] {
        int64_t coins = 0;
        bot.Server().AsPlayer(
            uin, [&](server::Call& call) { coins = call.State<GameClient::TBasic>().nCoins; });
        return coins;
    };
    if (std::ranges::count(held().reptSoldier, kBigBoss, &GameClient::TSlaveSoldierItem::iID) != 1)
        throw BotFailure("the server does not hold the big boss caught");

    // Its jail: the chapter's seven in camp, and its atlas activated through the jail's button.
    TurnToPage("TabbarDown/Toggle", MainPanel_Control::kSoldier);
    bot.Await("the first jail to hold its chapter's seven", [&] {
        bot.Frame();
        return ShowsAnywhere("7/7");
    });
    if (bot.Pictures()) bot.Pictures()->Take("camp_caught");
    const auto tapInJail = [&](std::string_view part, const std::string& what) {
        int drags = 0;
        bot.Await(what, [&] {
            if (bot.TryTap(WindowID_Main, std::string(kJail).append(part))) return true;
            // A short screen keeps the jails below the machine: the page is dragged up to them.
            if (drags++ % 30 == 29)
                bot.Finger().Drag(
                    Bot::Find(WindowID_Main, "CatchSoldierUIPanel(Clone)/" + kFactory), {0, 300});
            bot.Frame();
            return false;
        });
    };
    tapInJail("Statement/BtnActive", "the jail's atlas button");
    bot.Await("the atlas to be activated", [&] {
        bot.Frame();
        return std::ranges::count(held().reptAtlasActive, kAtlas) == 1;
    });
    tapInJail("PipeBackground", "the jail");
    bot.Await("the big boss in its cage", [&] {
        bot.Frame();
        return Bot::IsOpen(WindowID_SoldierCage) && ShowsAnywhere(BigBossName());
    });
    if (bot.Pictures()) bot.Pictures()->Take("camp_cage");
    bot.Await("the cage window's close button", [&] {
        if (!bot.TryTap(WindowID_SoldierCage, "Title/BtnClose")) bot.Frame();
        return !Bot::IsOpen(WindowID_SoldierCage);
    });

    // The bestiary, which no button of the camp opens, has it caught, with what it makes.
    App_Panel::ShowWindow(WindowID_OfflineAwardArchive);
    bot.Await("the bestiary to show the big boss caught", [&] {
        bot.Frame();
        const Ref<SceneObject> unlocked =
            Bot::Find(WindowID_OfflineAwardArchive, "Background/Detail/Unlock");
        return Shows(WindowID_OfflineAwardArchive, "Background/Detail/Name", BigBossName()) &&
               unlocked && unlocked->ActiveInHierarchy();
    });
    bot.Seconds(kReadingSeconds);
    if (bot.Pictures()) bot.Pictures()->Take("camp_bestiary");
    bot.Await("the bestiary's close button", [&] {
        if (!bot.TryTap(WindowID_OfflineAwardArchive, "Background/BtnClose")) bot.Frame();
        return !Bot::IsOpen(WindowID_OfflineAwardArchive);
    });

    // An hour on, the camp's hour is claimed once: what the server's production row of seven
    // gives an hour, and nothing more at the countdown's button.
    const float since = bot.Now();
    bot.LeaveOn("an hour of the camp's work", 2 * 3600, [&] {
        return bot.Now() - since >= 3600 && OfflineAwardModuleProxy::CanGetOfflineAward();
    });
    int hourly = 0;
    bot.Server().AsPlayer(uin, [&](server::Call& call) {
        for (const auto& row : call.Tables().reptSoldier_Award)
            if (row.iCnt == 7)
                hourly = parse::TryInt(text::Split(row.sEfficiency1, ';').back()).value_or(0);
    });
    const int64_t before = gold();
    bot.Await("the camp's claim button", [&] {
        if (!bot.TryTap(WindowID_Main, kFactory + "/btn_getAward")) bot.Frame();
        return Bot::IsOpen(WindowID_DrawOfflineAward);
    });
    bot.Await("the claim's gold", [&] {
        bot.Frame();
        return gold() != before;
    });
    if (gold() != before + hourly || hourly <= 0)
        throw BotFailure(fmt::format("the camp's hour paid {} gold, where its row says {}",
                                     gold() - before, hourly));
    bot.Seconds(kReadingSeconds);
    if (bot.Pictures()) bot.Pictures()->Take("camp_claimed");
    bot.Await("the claim window's button", [&] {
        if (!bot.TryTap(WindowID_DrawOfflineAward, "Background/BtnSure")) bot.Frame();
        return !Bot::IsOpen(WindowID_DrawOfflineAward);
    });
    bot.Await("the countdown to the next claim", [&] {
        if (!bot.TryTap(WindowID_Main, kFactory + "/btn_canNotGetAward")) {
            bot.Frame();
            return false;
        }
        return true;
    });
    bot.Seconds(2);
    if (gold() != before + hourly) throw BotFailure("the camp's hour was paid twice");

    // The server and the game start again: all of it is still there.
    bot.Restart(0, [&] {
        bot.StopServer();
        bot.StartServer();
    });
    LogIn();
    TurnToPage("TabbarDown/Toggle", MainPanel_Control::kSoldier);
    bot.Await("the camp after a new start", [&] {
        bot.Frame();
        const auto& atlas = OfflineAwardModuleProxy::GetModule().GetModuleData().soldierAtlasInfo;
        const bool active = std::ranges::any_of(
            atlas, [](const auto& info) { return info.iChapter == kAtlas && info.bActive; });
        const Ref<SceneObject> countdown =
            Bot::Find(WindowID_Main, kFactory + "/btn_canNotGetAward/Text");
        return OfflineAwardModuleProxy::IsSoldierCatched(kBigBoss) && active && countdown &&
               countdown->ActiveInHierarchy() &&
               !countdown->GetComponent<Text>()->GetText().empty();
    });
    if (OfflineAwardModuleProxy::CanGetOfflineAward() || gold() != before + hourly)
        throw BotFailure("after a new start the camp's hour can be claimed again");
    if (bot.Pictures()) bot.Pictures()->Take("camp_after_restart");
    fmt::print("camp: the big boss caught, its atlas activated, an hour of {} gold claimed once\n",
               hourly);
}
