#include "play/player.h"

#include <array>

#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "engine/render/screen.h"
#include "play/bot.h"
#include "play/shots.h"
#include "ui/frame/windows/app_panel.h"

namespace {

/// How the bot answers a window: the first of its buttons that it can tap, or else a tap beside
/// the board for a window that closes at any touch.
struct WindowRule {
    PanelType id;
    const char* kind;  // the picture's name
    std::array<const char*, 4> buttons;
    bool tapAnywhere = false;
};

constexpr WindowRule kRules[] = {
    {WindowID_BossDialog, "dialog", {"BtnDialog"}},
    {WindowID_ChooseSkill, "skill_choice", {"Reel1/Button", "Reel2/Button", "Reel3/Button"}},
    {WindowID_EventFire, "event_angel", {"Gift1/Choose", "Gift2/Choose"}},
    {WindowID_GameTurnTable, "event_wheel", {"Wheel/Start"}, true},
    {WindowID_EventTaskFinish, "event_task_finish", {}, true},
    {WindowID_LevelUp, "level_up", {"Tap/child/Button_Close"}},
    {WindowID_GameOver, "settlement", {"Tap/child/Button_Close", "Button_Close"}, true},
    {WindowID_FunctionUnLock, "function_unlock", {"btnEventClose"}},
    {WindowID_HarvestWindow, "harvest", {"btn_ok", "Button_Close"}},
    {WindowID_PopWindowOne, "pop_one", {"Button_Sure", "Button_Close"}},
    {WindowID_UnlockStage, "unlock_stage", {"Button_Close"}},
};

/// Open while a battle or the lobby runs, and answered by playing on.
constexpr PanelType kBackdrops[] = {WindowID_Main,
                                    WindowID_Battle,
                                    WindowID_Mask,
                                    WindowID_Loading,
                                    WindowID_BattleLoad,
                                    WindowID_Currency,
                                    WindowID_CurrencyBattleKey,
                                    WindowID_BattleNumFloat};

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

}  // namespace

void Player::Play() {
    bot.Boot();
    LogIn();
    const int total = bot.Options().battles;
    for (int number = 0; number <= total; ++number) {
        Plan plan = Plan::Play;
        // The planned mishaps come early, the rest of the run plays to win.
        if (number == 1 && total >= 3) plan = Plan::PauseAndLeave;
        if (number == 2 && total >= 3) plan = Plan::DieAndRevive;
        if (number == 3 && total >= 4) plan = Plan::QuitAndResume;
        if (number > 0) {
            bot.Await("the lobby's Play button", [&] {
                AnswerWindows(plan) || bot.TryTap(WindowID_Main, "Button_Start") ||
                    (bot.Frame(), false);
                return InBattle();
            });
        }
        PlayBattle(number, plan);
    }
}

void Player::LogIn() {
    bot.Await("the login window", [] { return Bot::IsOpen(WindowID_Login); });
    bot.Await("the device login button", [&] {
        if (bot.Find(WindowID_Login, "btn_oneKeyRegInMain") && bot.Pictures())
            bot.Pictures()->Take("login");
        return bot.TryTap(WindowID_Login, "btn_oneKeyRegInMain") || (bot.Frame(), false);
    });
    bot.Await("the tutorial", [&] { return InBattle(); });
}

bool Player::InBattle() const {
    return App_Panel::SceneState() == EGameSceneState::eBattle && Bot::IsOpen(WindowID_Battle);
}

void Player::PlayBattle(int number, Plan plan) {
    battleStart = bot.Now();
    deaths = revives = skills = events = maxRoom = 0;
    paused = restarted = false;
    std::string outcome = "settled";
    bot.WaitFor(fmt::format("battle {} to end", number));
    while (InBattle() || !Bot::IsOpen(WindowID_Main)) {
        if (AnswerWindows(plan)) continue;
        if (!InBattle()) {
            bot.Frame();
            continue;
        }
        const int room = Battle().GetCurrentRoomID();
        if (room > maxRoom) {
            maxRoom = room;
            bot.Progress();
            bot.WaitFor(fmt::format("room {} of battle {} to be cleared", room, number));
        }
        if (bot.Pictures() && Battle().IsRunning() && Battle().CreateRoomInst())
            bot.Pictures()->Take("room_" + Battle().CreateRoomInst()->GetCurrentRoomMapID());
        pilot.standStill = plan == Plan::DieAndRevive && deaths == 0;
        pilot.Step();
    }
    pilot.LetGo();
    Report(number, outcome);
}

bool Player::AnswerWindows(Plan plan) {
    for (const WindowRule& rule : kRules) {
        if (!Bot::IsOpen(rule.id)) continue;
        pilot.LetGo();
        if (bot.Pictures()) bot.Pictures()->Take(rule.kind);
        for (const char* button : rule.buttons) {
            if (!button || !bot.TryTap(rule.id, button)) continue;
            if (rule.id == WindowID_ChooseSkill) ++skills;
            if (rule.id == WindowID_EventFire || rule.id == WindowID_GameTurnTable) ++events;
            return true;
        }
        if (rule.tapAnywhere) {
            bot.Seconds(1);
            if (Bot::IsOpen(rule.id)) bot.Finger().TapAt({Screen::Width() / 2.f, 20});
            return true;
        }
        bot.Frame();
        return true;
    }
    (void)plan;
    return false;
}

void Player::Report(int number, const std::string& outcome) {
    fmt::print("battle {}: {}, {} rooms, {} skills, {} events, {} deaths, {} revives, {:.0f} s\n",
               number, outcome, maxRoom + 1, skills, events, deaths, revives,
               bot.Now() - battleStart);
    std::fflush(stdout);
}
