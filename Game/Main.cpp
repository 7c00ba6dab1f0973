#include "Game/Program/CommandLine.h"
#include "Game/Program/LevelRun.h"

#include <fmt/core.h>

int main(int argc, char** argv)
{
    using namespace ZEVO::Tolvane;
    const std::variant<CommandLine, ExitStatus> parsed = ParseCommandLine(argc, argv);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&parsed))
        return static_cast<int>(*status);
    try {
        return static_cast<int>(RunLevel(std::get<CommandLine>(parsed)));
    } catch (const std::exception& error) {
        // Not through the log, which may be switched off.
        fmt::print(stderr, "zevo: {}\n", error.what());
        return static_cast<int>(ExitStatus::Failed);
    }
}
