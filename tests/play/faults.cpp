// The runs through a bad network: cuts, late replies, a server that restarts, and replies that
// refuse, say nothing or name what no table holds.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "base/parse.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "features/heroes/equip/equip_module.h"
#include "features/main/player_module.h"
#include "login/login_module.h"
#include "net/login_identity.h"
#include "play/bot.h"
#include "play/player.h"
#include "play/proxy.h"
#include "server/call.h"
#include "server/features/battle.h"
#include "server/features/equipment.h"
#include "server/features/rewards.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr float kReadingSeconds = 0.8f;
/// Before the login button is tapped again, while a lost or refused login leaves it up.
constexpr float kLoginRetrySeconds = 6;
constexpr uint32_t kDiamonds = 2000;
constexpr int kGoldId = 1;
constexpr int kExperienceId = 5;
constexpr int kBaseItemType = 1;
constexpr int kEquipmentItemType = 3;
constexpr int kPackItemType = 5;
/// Of the global table: the multiplier, in hundredths, of the day's first settlements.
constexpr int kMultRewardRateRow = 310;
/// Of the shared clock that the server stays down in the middle of a battle.
constexpr float kServerDownSeconds = 12;
/// A room's play after its connection is cut, before the battle goes on to its end.
constexpr float kCutRoomSeconds = 3;

constexpr const char* kLogin = "E_SVR_MSG_ID_PLAT_LOGIN";
constexpr const char* kEnter = "E_SVR_MSG_ENTER_GAME";
constexpr const char* kDoor = "E_SVR_MSG_ID_BATTLE_OVER";
constexpr const char* kRevive = "E_SVR_MSG_ID_BATTLE_REVIVE";
constexpr const char* kSettlement = "E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING";

/// The late replies of the delay run, each by its seconds.
const Fault kDelays[] = {
    {.request = "E_SVR_MSG_ID_BATTLE_START", .what = Trouble::Delay, .delaySeconds = 3},
    {.request = "E_SVR_MSG_ID_MONSTER_DIE", .what = Trouble::Delay, .delaySeconds = 2},
    {.request = kDoor, .what = Trouble::Delay, .delaySeconds = 5},
    {.request = "E_SVR_MSG_ID_HERO_DIE", .what = Trouble::Delay, .delaySeconds = 4},
    {.request = kSettlement, .what = Trouble::Delay, .delaySeconds = 6},
};

/// The requests of the main road, from the login through a battle to its settlement, which the
/// answers run answers badly in the order first seen.
constexpr std::string_view kMainRoad[] = {
    "E_SVR_MSG_ID_SYS_NOTICES",
    "E_SVR_MSG_ID_PLAT_LOGIN",
    "E_SVR_MSG_ID_QUERY_ZONE_LIST",
    kEnter,
    "E_SVR_MSG_ID_QUERY_USER_INFO",
    "E_SVR_MSG_ID_GET_BODY_LIST",
    "E_SVR_MSG_ID_GET_TASK_INFO",
    "E_SVR_MSG_ID_QUERY_REVIVE",
    "E_SVR_MSG_ID_SELECT_STAGE",
    "E_SVR_MSG_ID_BATTLE_START",
    "E_SVR_MSG_ID_MONSTER_DIE",
    kDoor,
    "E_SVR_MSG_ID_REQUEST_RANDOM_EVENT",
    "E_SVR_MSG_ID_CHOOSE_EVENT_OPTION",
    "E_SVR_MSG_ID_TOUCH_BODY",
    "E_SVR_MSG_ID_FINISH_TASK",
    "E_SVR_MSG_ID_HERO_DIE",
    kRevive,
    kSettlement,
};

constexpr Trouble kBadAnswers[] = {Trouble::Error, Trouble::Empty, Trouble::UnknownIds};

void ReportDeeds(Proxy& network) {
    for (const std::string& deed : network.TakeDeeds()) fmt::print("  network: {}\n", deed);
    std::fflush(stdout);
}

}  // namespace

void Player::PlayFaults() {
    const std::string& fault = bot.Options().fault;
    if (fault == "kill") return PlayUntilKilled();
    Proxy& network = *bot.Network();
    bot.Boot();
    if (fault == "login") {
        network.Arm({.request = kLogin, .what = Trouble::Cut});
        network.Arm({.request = kEnter, .what = Trouble::Cut});
    }
    LogInAgain();
    const size_t loginRequests = network.Requests().size();
    PlayBattle(0, Plan::Play);
    ReportDeeds(network);
    // The client hears of the diamonds that the server's records gave, and of the hero of the
    // options, at its next login.
    if (bot.Options().hero != 0) ChooseHero();
    bot.Restart();
    LogInAgain();

    if (fault == "login") {
        // Now the requests are lost before the server sees them.
        bot.Restart();
        network.Arm({.request = kLogin, .what = Trouble::Drop});
        network.Arm({.request = kEnter, .what = Trouble::Drop});
        LogInAgain();
        PlayFaultyBattle(1, Plan::Play);
    } else if (fault == "room") {
        PlayFaultyBattle(1, Plan::Play, [&] {
            network.CutAll();
            bot.Seconds(kCutRoomSeconds);
        });
    } else if (fault == "door") {
        network.Arm({.request = kDoor, .what = Trouble::Cut});
        network.Arm({.request = kDoor, .what = Trouble::Drop});
        PlayFaultyBattle(1, Plan::Play);
    } else if (fault == "revive") {
        network.Arm({.request = kRevive, .what = Trouble::Cut});
        PlayFaultyBattle(1, Plan::DieAndRevive);
        if (revives == 0) throw BotFailure("the hero was never revived after the lost reply");
    } else if (fault == "settlement") {
        network.Arm({.request = kSettlement, .what = Trouble::Cut});
        PlayFaultyBattle(1, Plan::Play);
        // Then the request is lost before the server sees it, and the client logs in again
        // while the server holds the battle as over and not yet paid. The resumed battle runs to
        // its last room through events, so an event task is finished with the lost request.
        network.Arm({.request = kSettlement, .what = Trouble::Drop});
        PlayFaultyBattle(2, Plan::QuitAndResume);
    } else if (fault == "delay") {
        for (const Fault& delay : kDelays) network.Arm(delay);
        // The hero falls once on purpose, since the first chapter is now fair enough that a
        // battle may pass without a death, and the death's reply is one of those made late.
        PlayFaultyBattle(1, Plan::DieAndRevive);
    } else if (fault == "restart") {
        PlayFaultyBattle(1, Plan::Play, [&] {
            bot.StopServer();
            bot.Seconds(kServerDownSeconds);
            bot.StartServer();
            fmt::print("  server: down for {:.0f} s in room {}\n", kServerDownSeconds,
                       CGameBattleMgr::Instance().GetCurrentRoomID());
        });
    } else if (fault == "answers") {
        int number = 1;
        // A bad reply may trip any handler, whose checked reads then throw and are caught: each
        // error lets the run go on, and only a crash or a player stuck for good fails.
        bot.Tolerate("");
        // Every request of the road that the login and two battles sent, answered badly once
        // each way. Each battle has a death with a revive, for the revive's requests.
        PlayFaultyBattle(number++, Plan::DieAndRevive);
        const std::vector<std::string> road = network.Requests();
        std::vector<std::string> stuck;
        for (size_t index = 0; index < road.size(); ++index) {
            const std::string& name = road[index];
            if (std::ranges::find(kMainRoad, name) == std::end(kMainRoad)) continue;
            for (const Trouble answer : kBadAnswers) {
                network.Arm({.request = name, .what = answer, .code = 1});
                try {
                    if (index < loginRequests) {
                        bot.Restart();
                        LogInAgain();
                    }
                    PlayFaultyBattle(number++, Plan::DieAndRevive, {}, index < loginRequests);
                } catch (const BotStuck& failure) {
                    // The player starts the game again, which must work.
                    fmt::print("  {}\n  the player starts the game again\n", failure.what());
                    stuck.push_back(fmt::format("{} with {}", name, TroubleName(answer)));
                    ReportDeeds(network);
                    bot.Restart();
                    LogInAgain();
                }
            }
        }
        for (const std::string& fault : stuck) fmt::print("stuck: {}\n", fault);
        if (!stuck.empty())
            throw BotFailure("the player was stuck for good after " + stuck.front());
    } else {
        throw BotFailure(fmt::format("no such fault: {}", fault));
    }
}

void Player::PlayUntilKilled() {
    // A battle killed before its first door has no room on record, which its resume reports
    // before it starts from the first room.
    bot.Tolerate("【恢复战斗数据】");
    bot.Boot();
    LogInAgain();
    // What the server confirmed before an earlier start was killed is still there: in this run
    // gold, experience, equipment and the best room only grow.
    const std::string confirmedFile = bot.Options().dataDir + "/confirmed";
    if (std::ifstream confirmed(confirmedFile); confirmed) {
        Account kept;
        confirmed >> kept.gold >> kept.experience >> kept.level >> kept.pieces >>
            kept.bestChapter >> kept.bestRoom;
        const Account held = ServerAccount();
        const auto progress = [](const Account& account) {
            return std::tuple(account.level, account.experience);
        };
        const auto best = [](const Account& account) {
            return std::tuple(account.bestChapter, account.bestRoom);
        };
        if (held.gold < kept.gold || progress(held) < progress(kept) || held.pieces < kept.pieces ||
            best(held) < best(kept))
            throw BotFailure(fmt::format(
                "after the start the server holds {} gold, {} experience at level {}, {} pieces "
                "of equipment and room {} of chapter {} as the best, where it had confirmed {}, "
                "{}, {}, {}, {} and {}",
                held.gold, held.experience, held.level, held.pieces, held.bestRoom,
                held.bestChapter, kept.gold, kept.experience, kept.level, kept.pieces,
                kept.bestRoom, kept.bestChapter));
    }
    if (!InBattle()) ExpectClientShows(ServerAccount(), "after the start ");
    for (int number = 0; number < bot.Options().battles; ++number) {
        // The tutorial, or a battle that the last start left, may begin at the login.
        if (InBattle()) {
            PlayBattle(number, Plan::Play);
        } else {
            PlayFaultyBattle(number, Plan::Play);
        }
        // Written whole or not at all, since the process may be killed at any moment.
        const Account held = ServerAccount();
        std::ofstream(confirmedFile + ".new")
            << fmt::format("{} {} {} {} {} {}\n", held.gold, held.experience, held.level,
                           held.pieces, held.bestChapter, held.bestRoom);
        std::filesystem::rename(confirmedFile + ".new", confirmedFile);
    }
}

void Player::PlayFaultyBattle(int number, Plan plan, const std::function<void()>& during,
                              bool badLogin) {
    Proxy& network = *bot.Network();
    // The faults are played in chapter 1, so a battle after a win, or after a settlement whose
    // answer named another chapter, goes back to it.
    if (!InBattle() && CGameBattleMgr::Instance().BattleData().ChapterStage() != 1)
        ChooseChapter(1);
    roomMischief = during;
    StartBattle(plan);
    // Taken once the battle runs: its start pays a battle that the last game left unpaid.
    const Account before = ServerAccount();
    PlayBattle(number, plan);
    ReportDeeds(network);
    if (const int chosen = bot.Options().hero; chosen != 0 && heroId != chosen)
        throw BotFailure(fmt::format("the battle was played with hero {}, not {}", heroId, chosen));
    // Each fault was played, the battle was paid once, and the client shows what was paid.
    const std::vector<std::string> unplayed = network.Disarm();
    if (!unplayed.empty() && bot.Options().fault != "answers")
        throw BotFailure(fmt::format("the fault on {} was never played", unplayed.front()));
    for (const std::string& name : unplayed) fmt::print("  not asked again: {}\n", name);
    const Account after = ServerAccount();
    const Settlement paid = ServerSettlement();
    if (!paid.paid) throw BotFailure("the battle was never settled");
    // Experience, gold and equipment come from the settlement alone, and the levels that its
    // experience climbs, each of which pays its row once, so a change beyond that shows an award
    // paid twice or lost. Experience is compared within a level, and gold without packs, whose
    // contents the list does not tell.
    const auto expect = [](std::string_view what, int64_t listed, int64_t from, int64_t to) {
        if (to - from != listed)
            throw BotFailure(
                fmt::format("the settlement paid {} {}, but the account went from {} to {}", listed,
                            what, from, to));
    };
    if (after.level == before.level)
        expect("experience", paid.experience, before.experience, after.experience);
    if (!paid.packs)
        expect("gold", paid.gold + LevelGold(before.level, after.level), before.gold, after.gold);
    expect("pieces of equipment", paid.pieces, before.pieces, after.pieces);
    // A login answered badly leaves the client with what that answer told, such as no pieces of
    // equipment for rows that no table holds, until the next start. That start's entry may refill
    // vitality, so the client is held to the account as the server has it after the entry.
    if (badLogin) {
        bot.Restart();
        LogInAgain();
        ExpectClientShows(ServerAccount(), "after a new start ");
        return;
    }
    ExpectClientShows(after, "");
}

void Player::ExpectClientShows(const Account& held, std::string_view when) {
    const Account shown = ClientAccount();
    if (shown == held) return;
    const auto told = [](const Account& account) {
        return fmt::format(
            "{} gold, {} diamonds, {} experience, level {}, {} vitality, {} pieces of equipment "
            "and room {} of chapter {} as the best",
            account.gold, account.diamonds, account.experience, account.level, account.vitality,
            account.pieces, account.bestRoom, account.bestChapter);
    };
    throw BotFailure(
        fmt::format("{}the client shows {}; the server holds {}", when, told(shown), told(held)));
}

Player::Account Player::ServerAccount() {
    Account account;
    bot.Server().AsPlayer(uin, [&](server::Call& call) {
        const auto& basic = call.State<GameClient::TBasic>();
        account = {.gold = basic.nCoins,
                   .diamonds = basic.nDiamonds,
                   .experience = basic.nExperince,
                   .level = basic.nLevel,
                   .vitality = basic.nVit,
                   .pieces = std::ssize(call.State<server::TEquipmentRecords>().reptPiece),
                   .bestChapter = basic.nMaxChapter % 100,
                   .bestRoom = basic.nMaxLayer};
    });
    return account;
}

int64_t Player::LevelGold(int from, int to) {
    int64_t gold = 0;
    bot.Server().AsPlayer(uin, [&](server::Call& call) {
        for (const auto& level : call.Tables().reptCharacter_Level) {
            if (level.iID <= from || level.iID > to) continue;
            for (const GameClient::TItemInfo& reward : server::ParseRewards(level.sRewards))
                if (reward.iItemType == kBaseItemType && reward.iItemId == kGoldId)
                    gold += reward.iItemCount;
        }
    });
    return gold;
}

Player::Settlement Player::ServerSettlement() {
    Settlement paid;
    bot.Server().AsPlayer(uin, [&](server::Call& call) {
        const auto& run = call.State<server::TBattleRun>();
        paid.paid = run.bSettled;
        if (!run.stSettlement) return;
        // The list gives the counts before the day's multiplier, which pays all but experience
        // and equipment several times over.
        int64_t times = 1;
        if (run.stSettlement->bMultReward) {
            const auto& globals = call.Tables().reptGlobal;
            const auto rate =
                std::ranges::find(globals, kMultRewardRateRow, &QELGameDataConfig::TGlobal::iID);
            if (rate != globals.end()) times = parse::TryInt(rate->sParam1).value_or(100) / 100;
        }
        for (const GameClient::TDropItem& item : run.stSettlement->reptShowAwardList) {
            if (item.iType == kBaseItemType && item.iID == kExperienceId)
                paid.experience += item.iCount;
            if (item.iType == kBaseItemType && item.iID == kGoldId)
                paid.gold += item.iCount * times;
            if (item.iType == kEquipmentItemType) paid.pieces += item.iCount;
            if (item.iType == kPackItemType) paid.packs = true;
        }
    });
    return paid;
}

Player::Account Player::ClientAccount() {
    const Player_Module& player = Player_Module::GetModule();
    const Login_Module::ModuleData& login = Login_Module::GetModule().GetModuleData();
    return {.gold = player.Gold(),
            .diamonds = player.Diamond(),
            .experience = player.nExp(),
            .level = player.nLevel(),
            .vitality = player.nVit(),
            .pieces = std::ssize(Equip_Module::GetModule().GetModuleData().Equips),
            .bestChapter = login.GetMaxStage(),
            .bestRoom = login.GetMaxLevel()};
}

void Player::LogInAgain() {
    float tapped = -kLoginRetrySeconds;
    bot.Await("the login to go through", [&] {
        if (!Bot::IsOpen(WindowID_Login) && (Bot::IsOpen(WindowID_Main) || InBattle())) return true;
        if (AnswerWindows(Plan::Play)) return false;
        // The notices' board, where an answer opened it, holds the login back.
        if (Bot::IsOpen(WindowID_Login) && OpenFor(WindowID_Login) >= kReadingSeconds &&
            Press(WindowID_Login, "AnnoucementPanel/bg/btn_Close", "login_announcement"))
            return false;
        // A game killed before it kept the new account on the device asks whether to go on
        // with the account that the server knows.
        if (Bot::IsOpen(WindowID_Login) &&
            Press(WindowID_Login, "btn_loggedIn_Continue", "login_known_account"))
            return false;
        if (Bot::IsOpen(WindowID_Login) && OpenFor(WindowID_Login) >= kReadingSeconds &&
            bot.Now() - tapped >= kLoginRetrySeconds &&
            Press(WindowID_Login, "btn_oneKeyRegInMain", "login")) {
            tapped = bot.Now();
        } else {
            bot.Frame();
        }
        return false;
    });
    if (uin != 0) return;
    uin = LoginIdentity::Instance().GetUin();
    if (uin == 0) throw BotFailure("logged in without an account");
    // A run that is killed compares what the client shows with what the server holds at each
    // start, and so gives nothing behind the client's back.
    if (bot.Options().fault == "kill") return;
    bot.Server().AsPlayer(
        uin, [](server::Call& call) { call.State<GameClient::TBasic>().nDiamonds = kDiamonds; });
}
