#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "play/harm.h"
#include "play/pilot.h"
#include "support/client/relique_strength.h"
#include "ui/frame/windows/panel_type.h"

class Bot;

/// Plays the run: logs in on a new account, plays the tutorial, then battles from the lobby, and
/// prints a line for each battle.
class Player {
public:
    explicit Player(Bot& bot);

    void Play();

private:
    /// How one battle is to go, beyond playing it as well as the bot can.
    /// `CatchAndLeave` goes home through the pause window once the first chapter's big boss is
    /// caught and its room's door stands open.
    enum class Plan { Play, DieAndRevive, PauseAndLeave, QuitAndResume, CatchAndLeave };

    /// Taps the lobby's Play button, answering what stands in the way, until a battle runs.
    void StartBattle(Plan plan);
    /// Short of vitality, the stamina window stands in the way: the player buys some when the
    /// shop still sells it and the diamonds pay for it. False when it closed the window instead.
    bool BuyVitality();
    /// With pictures, once: the lobby's battle page and its equipment page, reached by its tabs.
    void PictureTheLobby();
    /// Taps the lobby's tab until its page shows, and reads it once it has slid in.
    void TurnToPage(std::string_view tab, int page);
    /// Turns to every page of the lobby that is open and taps each of its buttons, reading each
    /// window that one opens and closing it again, so that every text of the lobby is read.
    void GoThroughTheLobby();
    /// Closes the windows opened over the lobby, by their close buttons where they have one.
    void CloseWindowsOverTheLobby();
    /// Back in the lobby after a battle: melts the spare equipment, unless the options keep it,
    /// and leaves the lobby standing until it is at rest, where the battle's line is read.
    void SettleInTheLobby();
    /// Through the equipment page's furnace, melts every piece that no hero wears.
    void MeltSpareEquipment();
    /// Stands in the lobby, answering what shows, until the game's own sweep has taken the view
    /// of every closed window.
    void StandUntilSwept();
    /// What the server holds of the account and what the client shows of it.
    struct Account {
        int64_t gold = 0;
        int64_t diamonds = 0;
        int64_t experience = 0;
        int level = 0;
        int vitality = 0;
        int64_t pieces = 0;  // of equipment, worn or not
        int bestChapter = 0;
        int bestRoom = 0;  // in the best chapter
        bool operator==(const Account&) const = default;
    };
    /// What the server paid for the last battle, as its settlement's answer lists it.
    struct Settlement {
        bool paid = false;
        int64_t experience = 0;
        int64_t gold = 0;  // with the day's multiplier, as the account was given it
        int64_t pieces = 0;
        bool packs = false;  // some awards were packs, whose contents the list does not tell
    };

    /// Plays from wherever the last start left off until the process is killed, or through the
    /// options' number of battles; each start first checks that the client shows what the server
    /// holds.
    void PlayUntilKilled();
    /// Plays the run of the options' fault: the tutorial on a sound network, then a battle or more
    /// through the fault, checking after each that no award was lost or paid twice.
    void PlayFaults();
    /// One battle from the lobby through the armed faults; `during` plays the mishaps of a room.
    /// After a login answered badly, the client is compared with the server at a new start.
    void PlayFaultyBattle(int number, Plan plan, const std::function<void()>& during = {},
                          bool badLogin = false);
    Account ServerAccount();
    Settlement ServerSettlement();
    /// The gold that the level table's rows pay for climbing from level `from` to `to`.
    int64_t LevelGold(int from, int to);
    static Account ClientAccount();
    /// Throws unless the client shows the gold, diamonds, experience and level that the server
    /// holds; `when` opens the complaint.
    static void ExpectClientShows(const Account& held, std::string_view when);
    /// Logs in like `LogIn`, tapping again while a refused or lost login leaves the window up.
    void LogInAgain();

    /// Logs in on the device's account; the first time it is new, and gets its diamonds.
    void LogIn();
    /// Gives the hero the strength to win, through the server's records.
    void Strengthen();
    /// Gives the account the hero of the options and makes it the one played, through the
    /// server's records, which the client hears of at its next login.
    void ChooseHero();
    /// From the first frame of a battle until the lobby is back.
    void PlayBattle(int number, Plan plan);
    /// Answers the windows that stand in the way; false when there was none.
    bool AnswerWindows(Plan plan);
    /// Taps a window's button if a player could, taking the window's picture first.
    bool Press(PanelType id, std::string_view button, const std::string& kind);
    /// Taps the likeliest button of a window that has no rule; false when it has none.
    bool TapSomeButton(PanelType id);
    /// Seconds since the window was first seen open, 0 when it is not.
    float OpenFor(PanelType id);
    /// Chooses the chapter in the lobby's chapter list, swiping the strip to its card.
    void ChooseChapter(int chapter);
    /// The chapter that the run plays now, after the tutorial.
    int Chapter() const;
    /// Whether the run plays its chapters until each is won; without a chapter or a climb among
    /// the options, it plays chapter 1 through the planned mishaps.
    bool ChapterRun() const;
    /// Readies the account for the dungeon of the options, comes back on a day it opens, and
    /// starts it from the battle page's dungeon list.
    void EnterDungeon();
    /// Logs in again after being away for that long, and waits for the lobby's dungeons.
    void ComeBack(double awaySeconds);
    /// After the battles, the camp's walk: the first chapter's big boss caught in its room by a
    /// hero strong enough, its jail, the bestiary, the chapter's atlas activated, an hour of the
    /// camp's work claimed once, and all of it kept across a new start of the server and the
    /// game. The chapter's other bosses are in camp before, through the server's records.
    void TendTheCamp();
    /// A chest opened once and ten times, and the pass claimed, bought and raised.
    void ShopAndPass();
    bool CaughtAndOut() const;
    /// After the battles, the welfare window's walk: both funds bought and claimed, the sign-in
    /// on three days, once doubled, and the wheel until its spins are spent.
    void WalkTheWelfare();
    void OpenWelfare();
    void WelfareTap(std::string_view path);
    void BuyFund(std::string_view page, const std::function<bool()>& owned);
    /// Closes the reward window, then holds the lobby's gold and gems to the server's.
    void TakeRewards(const std::string& what);
    void RequireServersPurse(const std::string& after);
    /// After the battles, the feats' walk: a reached feat claimed and its new level's window
    /// closed, then a limited offer bought from the Starter window.
    void WalkTheFeats();
    void OpenFromLobby(PanelType id, std::string_view button);
    /// After the battles, the reliques' walk: a draw in each pool and a draw of all, each relique
    /// seen revealed, a suit completed and activated, the next battle's hero checked against what
    /// the server's reliques give, and all of it kept across a new start of the server and the
    /// game.
    void DrawTheReliques();
    /// Taps a draw button of the relique page and watches each relique given revealed, answering
    /// the suit window that opens over it; then goes back to the page.
    void DrawReliques(const std::string& button);
    /// Starts a battle from the battle page, reads its hero and goes home through the pause window.
    HeroStrength HeroOfANewBattle();
    /// Taps and drags at random points of the screen for that many frames, whatever shows.
    void TapAtRandom(int frames);
    /// Half of the random frames in the lobby; then, from a new start, half in a battle.
    void PlayAtRandom();
    /// The planned mishaps, in the middle of a battle.
    void Mischief(Plan plan);
    /// The fault's mishap in the middle of a battle, once it has reached room 2.
    std::function<void()> roomMischief;
    bool InBattle() const;
    /// What keeps the bot from the buttons of the open windows, for a report.
    std::string Obstacles() const;
    void Report(int number, const std::string& outcome, float seconds);

    Bot& bot;
    Pilot pilot;
    HarmWatch harm;
    /// Where the hero last fell in this battle and what hit it last; empty while it has not.
    std::string lastFall;
    /// Battles after the tutorial won by a hero that stood still.
    int standingWins = 0;
    /// What the whole run came through.
    struct {
        bool left = false;
        bool revived = false;
        bool resumed = false;
        bool won = false;
    } run;
    uint32_t uin = 0;
    float battleStart = 0;
    float runningSince = 0;  // of the room
    int heroId = 0;          // of the last battle
    int deaths = 0;
    int revives = 0;
    int skills = 0;
    int events = 0;
    int maxRoom = 0;
    int64_t melted = 0;  // pieces of equipment, after the battle
    bool heroDead = false;
    bool heroStanding = false;  // at the last look, in the battle
    bool reviving = false;      // the revive button was tapped
    bool paused = false;
    bool won = false;
    bool lobbyPictured = false;
    int mode = 0;     // the battle type of the last battle
    int chapter = 0;  // of the last battle
    /// In a run of its own chapter, a battle after the tutorial won it.
    bool wonChapter = false;
    /// Of a climb, the chapter reached; else the chapter of the options.
    int climbed = 0;
    std::map<PanelType, float> openedAt;
    std::map<PanelType, float> readyAt;  // when a window's ready child showed
    bool restarted = false;
    int resumedIn = 0;
};
