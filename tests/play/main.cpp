// The play bot: the real client against the local server, played through pointer events only.

#include <CLI/CLI.hpp>
#include <csignal>
#include <map>

#include "base/object_kinds.h"
#include "play/bot.h"
#include "play/player.h"
#include "support/logged_errors.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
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
    const std::map<std::string, int> dungeons{{"gold", 20001}, {"dust", 20002}, {"chief", 20003}};
    command
        .add_option("--mode", options.dungeon,
                    "Then play this reward dungeon, which the account is made ready for")
        ->transform(CLI::CheckedTransformer(dungeons))
        ->option_text("gold|dust|chief");
    command
        .add_option("--random-frames", options.randomFrames,
                    "Then tap and drag at random for N frames, half in the lobby, half in battle")
        ->check(CLI::Range(0, 10'000'000))
        ->option_text("N");
    command
        .add_option("--fault", options.fault,
                    "Play through this bad network, between the client and the server")
        ->check(CLI::IsMember(
            {"login", "room", "door", "revive", "settlement", "delay", "restart", "answers"}))
        ->option_text("NAME");
    command
        .add_option("--shots", options.shotsDir, "Save a picture of each kind of room and window")
        ->option_text("DIR");
    command
        .add_option("--kinds", options.kindsFile,
                    "After each battle, write the live objects counted by type to this file")
        ->option_text("FILE");
    try {
        command.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return command.exit(error);
    }
    RecordLoggedErrors();
    if (!options.kindsFile.empty()) TrackLiveObjectKinds();
    try {
        Bot bot(options);
        Player(bot).Play();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brightmoor-bot: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
