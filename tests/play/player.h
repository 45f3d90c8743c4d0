#pragma once

#include <string>

#include "play/pilot.h"
#include "ui/frame/windows/panel_type.h"

class Bot;

/// Plays the run: logs in on a new account, plays the tutorial, then battles from the lobby, and
/// prints a line for each battle.
class Player {
public:
    explicit Player(Bot& bot) : bot(bot), pilot(bot) {}

    void Play();

private:
    /// How one battle is to go, beyond playing it as well as the bot can.
    enum class Plan { Play, DieAndRevive, PauseAndLeave, QuitAndResume };

    void LogIn();
    /// From the first frame of a battle until the lobby is back.
    void PlayBattle(int number, Plan plan);
    /// Answers the windows that stand in the way; false when there was none.
    bool AnswerWindows(Plan plan);
    bool InBattle() const;
    void Report(int number, const std::string& outcome);

    Bot& bot;
    Pilot pilot;
    float battleStart = 0;
    int deaths = 0;
    int revives = 0;
    int skills = 0;
    int events = 0;
    int maxRoom = 0;
    bool paused = false;
    bool restarted = false;
};
