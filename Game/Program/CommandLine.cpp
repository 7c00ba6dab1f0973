// Decides what the command line means and refuses what cannot be run, such as two outputs in one file or an output over
// the replay; see CommandLine.h.
#include "Game/Program/CommandLine.h"

#include "Platform/Core/Text.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace ZEVO::Tolvane {

namespace {

/// Each file that the run writes is its own, and none is the replay that it reads: two outputs in one file would leave
/// the one that is written last, and an output over the replay would destroy it. Gives what is wrong.
std::string OverlappingFiles(const CommandLine& line)
{
    const std::pair<const char*, const std::string*> files[] = {{"--replay", &line.Replay},
                                                                {"--record", &line.Record},
                                                                {"--hashes", &line.Hashes},
                                                                {"--screenshot", &line.Screenshot}};
    std::vector<std::pair<const char*, std::filesystem::path>> given;
    for (const auto& [option, path] : files) {
        if (path->empty())
            continue;
        std::error_code error;
        std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(*path), error);
        if (error)
            full = std::filesystem::absolute(*path).lexically_normal();
        for (const auto& [other, otherPath] : given) {
            if (otherPath == full)
                return fmt::format("{} and {} name the same file, {}", other, option, *path);
        }
        given.emplace_back(option, std::move(full));
    }
    return {};
}

/// A count is written in digits, perhaps after a sign: "1e3" or "5.0" is no count, rather than one out of range.
std::string WholeNumber(const std::string& text)
{
    const std::string_view digits = std::string_view(text).substr(text.starts_with('-') || text.starts_with('+'));
    if (!digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return fmt::format("{} is no whole number", text);
}

} // namespace

std::variant<CommandLine, ExitStatus> ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    CLI::App app("Plays the game from its launch scene, or a level or a replay alone.", "zevo");
    app.footer(
        "In a match, the pause menu's Restart plays the level again, and its Quit goes back to the home screen, or\n"
        "ends the game for a level or a replay played alone; closing the window, SIGINT (Control-C), SIGTERM or\n"
        "SIGHUP (the terminal closed) ends the game, and what it was asked to write is written, of the game played\n"
        "last; a device or a pipe named for --hashes has taken the lines of each game as they came. F1 shows the "
        "developer's switches, and F2 a level's Lua variables.\n"
        "Without a window, the level Sample waits for its first wave to be called, and so never ends without\n"
        "--frames; SampleAutoplay ends by itself.\n"
        "Exit status: 0 done, 1 failed, 2 bad usage, 3 a replay diverged.");
    // A usage error quotes what it was given, such as a launch address that a link passed on: the line that quotes it
    // is escaped, as every text that the program prints.
    app.failure_message([](const CLI::App* app, const CLI::Error& error) {
        const std::string message = CLI::FailureMessage::simple(app, error);
        const std::size_t quoting = std::strlen(error.what());
        return Platform::Escaped(std::string_view(message).substr(0, quoting)) + message.substr(quoting);
    });
    const auto addPath = [&](const char* name, std::string& path, const char* kind, const char* help) {
        const auto notEmpty = [](const std::string& text) { return text.empty() ? "the path is empty" : ""; };
        return app.add_option(name, path, help)->option_text(kind)->check(notEmpty);
    };

    auto* level = addPath("--level", line.Level, "DIR", "Play this packed level; its modules lie beside it");
    auto* replay = addPath("--replay", line.Replay, "FILE", "Play a replay")->excludes(level);
    auto* headless = app.add_flag("--headless", line.Headless,
                                  "With --level or --replay: no window or sound, and as fast as it goes");
    app.add_option("--frames", line.Frames,
                   "Stop after N simulation frames, if the game has not ended by then; while the game stands paused, "
                   "each frame's time counts as one")
        ->option_text("N")
        ->check(WholeNumber)
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_option("--seed", line.Seed, "The game's random seed; without it, each run draws its own")
        ->option_text("N")
        ->excludes(replay);
    addPath("--record", line.Record, "FILE", "With --level: save the game as a replay")->excludes(replay);
    addPath("--hashes", line.Hashes, "FILE",
            "With --level or --replay: write a line \"frame hash\" for every frame, into FILE.partial until the run "
            "is over; a device or a pipe takes each line as it comes, a game played again starting from frame 0, "
            "and a pipe whose reader leaves ends the run as failed");
    addPath("--screenshot", line.Screenshot, "FILE", "Save the last drawn frame as PNG")->excludes(headless);
    addPath("--data-dir", line.DataDirectory, "DIR", "Keep preferences and reports here, not in the XDG data folder");
    app.add_flag("--log", line.Log,
                 "Log the engine and the scripts to standard error, where the engine's errors go in any case, and "
                 "write each level's loading times to DATA_DIR/LEVEL/LoadingTime-PID.json");
    auto* address =
        app.add_option("address", line.LaunchAddresses, "Play the platform's project that a zevo:// address names")
            ->option_text("ADDRESS")
            ->check([](const std::string& text) { return text.starts_with("zevo://") ? "" : "not a zevo:// address"; })
            ->excludes(level)
            ->excludes(replay);
    // These two drive the program for tests: not for players, so not in the help.
    auto* playOnline =
        app.add_flag("--play-online", line.PlayOnline,
                     "Press \"Play online\" at once, play the match, save its replay in the data folder, and stop")
            ->excludes(level)
            ->excludes(replay)
            ->excludes(address)
            ->group("");
    addPath("--test-steps", line.TestSteps, "FILE", "Play the game by the steps of this file")
        ->excludes(level)
        ->excludes(replay)
        ->excludes(playOnline)
        ->group("");

    try {
        app.parse(argc, argv);
        if (const std::string overlap = OverlappingFiles(line); !overlap.empty())
            throw CLI::ValidationError(overlap);
        return line;
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? ExitStatus::Done : ExitStatus::BadUsage;
    }
}

} // namespace ZEVO::Tolvane
