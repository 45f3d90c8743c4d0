// The play bot: the real client against the local server, played through pointer events only.

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "base/object_kinds.h"
#include "play/bot.h"
#include "play/player.h"
#include "support/logged_errors.h"

namespace {

// Plays one whole session and turns its outcome into an exit status. Both a plain run and each
// process forked by PlayKilled go through here, so a failure thrown as a std::exception anywhere
// in the play ends as one line on stderr and EXIT_FAILURE.
int PlayOnce(const BotOptions& options) {
    try {
        // The bot is built inside the try, so a failure while it starts is reported like one
        // during play. It outlives the Player that refers to it, and both are destroyed before the
        // handler below prints.
        Bot bot(options);
        Player(bot).Play();
        // Wrong texts fail the run only here, once the play is through, so one run can count many
        // of them. Texts() may be null, in which case nothing is judged.
        if (const TextCheck* texts = bot.Texts(); texts && texts->Faults() > 0)
            throw BotFailure(fmt::format("{} texts were shown wrong", texts->Faults()));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brightmoor-bot: %s\n", error.what());
        return EXIT_FAILURE;
    }
}

/// Starts the game again and again on the same data, each time in a process of its own that is
/// killed at a moment drawn from the seed, as a player's phone may kill it; then once more
/// through a battle. Called before any thread starts, so that forking is safe.
int PlayKilled(BotOptions options, int kills) {
    // mkdtemp needs the six trailing X's and overwrites them in place with a unique suffix, hence
    // the mutable string rather than a literal.
    std::string folder = std::filesystem::temp_directory_path() / "brightmoor-kills-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a data folder");
    // Every start shares this one folder, so each finds whatever the killed one before it left on
    // disk. The options are a copy, so the caller's stay as they were.
    options.dataDir = folder;
    options.fault = "kill";
    std::mt19937_64 dice(options.seed);
    // Stays a failure unless the last start is reached and exits by itself.
    int status = EXIT_FAILURE;
    // Runs kills + 1 times: with kills = 3, starts 0, 1 and 2 are to be killed and start 3 is the
    // last, whose result counts.
    for (int run = 0; run <= kills; ++run) {
        const bool last = run == kills;
        // A start that is to be killed gets far more battles than fit in its few seconds, so that
        // it is still playing when the kill comes.
        options.battles = last ? 1 : 1000;
        // Text still in the buffer would be copied into the child by the fork and could then be
        // printed twice.
        std::fflush(stdout);
        const pid_t child = fork();
        // The child leaves by _exit, so it never returns into this loop and does not run the exit
        // handlers and static destructors copied from the parent.
        if (child == 0) _exit(PlayOnce(options));
        if (last) {
            int ended = 0;
            waitpid(child, &ended, 0);
            // A child ended by a signal, as in a crash, has no exit status of its own and counts
            // as a failure.
            status = WIFEXITED(ended) ? WEXITSTATUS(ended) : EXIT_FAILURE;
            break;
        }
        constexpr int kShortest = 300;
        constexpr int kLongest =
            4000;  // ms of real time: the first start, with its tutorial, takes about 2 s
        // The wait is 300 to 3999 ms: a draw of 5000 gives 5000 % 3700 = 1300, so 1600 ms. The
        // same seed gives the same waits, though what the game has reached by then depends on real
        // time.
        const int after = kShortest + static_cast<int>(dice() % (kLongest - kShortest));
        std::this_thread::sleep_for(std::chrono::milliseconds(after));
        int ended = 0;
        // With WNOHANG, waitpid returns 0 at once while the child still runs, and its pid if it
        // has ended. An early end stops the whole run with the status still a failure, even if the
        // child itself exited with success.
        if (waitpid(child, &ended, WNOHANG) == child) {
            fmt::print(stderr, "brightmoor-bot: start {} ended before it was killed\n", run + 1);
            break;
        }
        kill(child, SIGKILL);
        // Waits until the killed process is really gone, so that it leaves no zombie and the next
        // start does not share the folder with it.
        waitpid(child, &ended, 0);
        fmt::print("start {}: killed after {} ms\n", run + 1, after);
    }
    std::filesystem::remove_all(folder);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a connection that the other end has closed then returns an error instead of
    // ending the process. Forked children inherit this.
    std::signal(SIGPIPE, SIG_IGN);
    // Set before SDL starts, since it reads these then. A driver already named in the environment
    // is kept, so a run can still be shown on a real screen.
    setenv("SDL_VIDEODRIVER", "offscreen", /*replace=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*replace=*/0);
    BotOptions options;
    CLI::App command("Plays the game against a local server, as a player would.", "brightmoor-bot");
    command.add_option("--seed", options.seed, "Seed of the client, the server and the bot")
        ->required()
        ->option_text("N");
    command.add_option("--battles", options.battles, "Battles to play after the tutorial")
        ->check(CLI::Range(0, 1000))
        ->option_text("N");
    command.add_option("--hero", options.hero, "Play with this hero, which the account is given")
        ->check(CLI::Range(1001, 1003))
        ->option_text("ID");
    command
        .add_option("--chapter", options.chapter,
                    "Play chapter N until it is won, within the battles and with no mishap "
                    "planned, on an account that has "
                    "won the chapters before it. The server's own handlers make that account: "
                    "each chapter before is started, its rooms cleared, its win settled and its "
                    "boxes claimed; its gear is appraised and worn where it fits. What kills let "
                    "fall by chance is left out.")
        ->check(CLI::Range(1, 10))
        ->option_text("N");
    command
        .add_option("--climb", options.climb,
                    "Then play each chapter after that of --chapter, or after the first, up to "
                    "chapter N, in turn, as a player climbs the list: each until it is won, "
                    "within the battles of each, in the one process and with no new start once "
                    "the climb has begun. The hero is given the strength to win, as for the reward "
                    "dungeons: the climb is for what a long run holds, not for the tuning")
        ->check(CLI::Range(1, 10))
        ->option_text("N");
    // The transformer below swaps the name for its number before it is stored: "gold" becomes
    // 20001. A word outside the map is refused.
    const std::map<std::string, int> dungeons{{"gold", 20001}, {"dust", 20002}, {"chief", 20003}};
    command
        .add_option("--mode", options.dungeon,
                    "Then play this reward dungeon, which the account is made ready for")
        ->transform(CLI::CheckedTransformer(dungeons))
        ->option_text("gold|dust|chief");
    command.add_flag("--camp", options.camp,
                     "Then catch the first chapter's big boss in its room, with the chapter's "
                     "other bosses in camp and a hero given the strength for it; find it in its "
                     "jail and the bestiary, activate the chapter's atlas, leave the game on for "
                     "an hour and claim the camp's work once, and find it all again after a new "
                     "start of the server and the game");
    command.add_flag("--shop", options.shop,
                     "Then open a chest for free and ten times for gems, buy a gem pack at the "
                     "store's sheet and a gold pack for gems, and open the pass from the lobby, "
                     "claim a level, buy the Gold Pass at the store's sheet, claim the rest at "
                     "once and buy levels");
    command.add_flag("--welfare", options.welfare,
                     "Then open the welfare window from the lobby, buy both funds through the "
                     "store's sheet and claim them, sign in on three days, once doubled, and spin "
                     "the prize wheel until the day's spins are spent");
    command.add_flag("--feats", options.feats,
                     "Then claim a reached feat from the lobby's Feats window and close its new "
                     "level's window, and buy a limited offer from the Starter window");
    command.add_flag("--reliques", options.reliques,
                     "Then draw once in each relique pool and once with the draw of all, seeing "
                     "each relique revealed, activate a suit that the draws complete through its "
                     "window, check that the next battle's hero has the attack and health that "
                     "the server's reliques give, and find them all again after a new start of "
                     "the server and the game");
    command
        .add_option("--random-frames", options.randomFrames,
                    "Then tap and drag at random for N frames, half in the lobby, half in battle")
        ->check(CLI::Range(0, 10'000'000))
        ->option_text("N");
    // The "kill" fault is not among the choices here: PlayKilled sets it itself.
    command
        .add_option("--fault", options.fault,
                    "Play through this bad network, between the client and the server")
        ->check(CLI::IsMember(
            {"login", "room", "door", "revive", "settlement", "delay", "restart", "answers"}))
        ->option_text("NAME");
    int kills = 0;
    command
        .add_option("--kills", kills,
                    "Kill the game at random moments this many times, then play a battle")
        ->check(CLI::Range(0, 100))
        ->option_text("N");
    command
        .add_option("--shots", options.shotsDir, "Save a picture of each kind of room and window")
        ->option_text("DIR");
    std::string window;
    command
        .add_option("--window", window, "Play on a screen of this size, as a phone of that shape")
        ->check(CLI::Validator(
            [](const std::string& value) {
                // An empty result accepts the value and any other text is the error. "1080x1920"
                // reads as two numbers and passes; "1080" reads as one and "0x600" has no width,
                // so both are refused.
                int width = 0, height = 0;
                return std::sscanf(value.c_str(), "%dx%d", &width, &height) == 2 && width > 0 &&
                               height > 0
                           ? std::string()
                           : "WIDTHxHEIGHT";
            },
            "WIDTHxHEIGHT"))
        ->option_text("WIDTHxHEIGHT");
    command.add_flag("--keep-equipment", options.keepEquipment,
                     "Keep the equipment won, where the player melts what no hero wears");
    command.add_flag("--stand-still", options.standStill,
                     "After the tutorial, never move the hero while monsters live: it dodges "
                     "nothing and its weapon fires as the game makes it. It walks only through "
                     "an open door. A battle won so fails the run; a stalemate ends it");
    command
        .add_option("--language", options.language,
                    "Play on a device set to this language, and log as an error every "
                    "text shown in English for want of a translation, every id shown in place "
                    "of a text, every text too long for its box and every character that no "
                    "face draws; after the battles, go through every page of the lobby and the "
                    "windows that its buttons open")
        ->check(CLI::IsMember({"EN", "ID", "PT_BR", "ES_ES"}))
        ->option_text("CODE");
    command
        .add_option("--kinds", options.kindsFile,
                    "After each battle, write the live objects counted by type to this file")
        ->option_text("FILE");
    try {
        command.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives here as a ParseError; exit prints the fitting text and
        // returns 0 for help, nonzero for a real mistake.
        return command.exit(error);
    }
    // The validator has already accepted the text, so both numbers are read. Without --window the
    // sizes in the options keep their defaults.
    if (!window.empty()) std::sscanf(window.c_str(), "%dx%d", &options.width, &options.height);
    RecordLoggedErrors();
    if (!options.kindsFile.empty()) TrackLiveObjectKinds();
    // With --kills, the values given to --battles and --fault are replaced by PlayKilled's own.
    if (kills > 0) return PlayKilled(options, kills);
    return PlayOnce(options);
}
