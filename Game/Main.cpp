// The program's entry: the command line decides whether a level or a replay plays alone (Program/LevelRun.cpp) or the
// game starts from its launch scene (Program/ShellRun.cpp), and what the run exits with.
#include "Game/Program/CommandLine.h"
#include "Game/Program/LevelRun.h"
#include "Game/Program/ShellRun.h"
#include "Game/Program/StopSignals.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Text.h"

#include <fmt/core.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>

int main(int argc, char** argv)
{
    using namespace ZEVO::Tolvane;
    StopSignals::Install();
    // A pipe whose reader has left, such as the standard output into `head`, fails the write that meets it, and the
    // run ends as any write that fails does, with its reason and its other outputs written, rather than at once.
    std::signal(SIGPIPE, SIG_IGN);
    // A library that ends the program on its own, as the display's does when the display is lost, ends it by `exit`:
    // what was still being written goes with it.
    std::atexit([] { ZEVO::Platform::RemoveUnfinishedFiles(); });
    const std::variant<CommandLine, ExitStatus> parsed = ParseCommandLine(argc, argv);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&parsed))
        return static_cast<int>(*status);
    try {
        const CommandLine& line = std::get<CommandLine>(parsed);
        // A level or a replay plays alone; otherwise the game starts from its launch scene.
        const bool alone = !line.Level.empty() || !line.Replay.empty();
        const ExitStatus status = alone ? RunLevel(line) : RunShell(line);
        if (const std::optional<int> signal = StopSignals::Received())
            StopSignals::EndBy(*signal);
        return static_cast<int>(status);
    } catch (const std::bad_alloc&) {
        // Formatting might need memory too.
        std::fputs("zevo: The machine has no memory left for the game.\n", stderr);
        return static_cast<int>(ExitStatus::Failed);
    } catch (const std::exception& error) {
        // Not through the log, which may be switched off, but by its rule: the reason quotes names from a level, a
        // replay or an address, and is one line.
        fmt::print(stderr, "zevo: {}\n", ZEVO::Platform::Escaped(error.what()));
        return static_cast<int>(ExitStatus::Failed);
    }
}
