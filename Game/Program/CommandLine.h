#pragma once

// The program's options and exit statuses (`CommandLine`, `ParseCommandLine` in CommandLine.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ZEVO::Tolvane {

enum class ExitStatus { Done = 0, Failed = 1, BadUsage = 2, ReplayDiverged = 3 };

/// A path that was not given is empty.
struct CommandLine {
    std::string Level;
    std::string Replay;
    bool Headless = false;
    std::optional<int> Frames;
    std::optional<std::int32_t> Seed;
    std::string Record;
    std::string Hashes;
    std::string Screenshot;
    std::string DataDirectory;
    bool Log = false;
    /// Look for a rival at once, play the match, save its replay, and stop.
    bool PlayOnline = false;
    /// Launch addresses "zevo://...?id=N&name=...&token=..." that the desktop hands over: play that project.
    std::vector<std::string> LaunchAddresses;
    /// For tests of the whole program: a file of steps that play it from its launch scene (see TestSteps.h).
    std::string TestSteps;
};

/// Gives a status instead, once it has printed the help or what is wrong.
std::variant<CommandLine, ExitStatus> ParseCommandLine(int argc, const char* const* argv);

} // namespace ZEVO::Tolvane
