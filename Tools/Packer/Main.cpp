// The `zevo-pack` program's command line and closing line.

#include "Platform/Core/Text.h"
#include "Tools/Packer/LevelFolders.h"
#include "Tools/Packer/Packer.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <new>

namespace {

constexpr std::string_view Usage = R"(Usage: zevo-pack SOURCE OUT
       zevo-pack --levels SOURCE OUT

Packs one level or module folder. SOURCE/Definitions/*.json, each a piece of a DataFile message, become
OUT/data.bytes, after the pieces named Unit.json, Actor.json and so on when SOURCE holds Settings.json and Unit.json.
Pathfinding.bytes is baked from Terrain.json when SOURCE has none. Other files are copied.

With --levels, packs every level folder below SOURCE, one whose Definitions hold Settings.json, into the same place
below OUT, a level inside another on its own only, and goes on past a level that fails. A folder that looks like a
level but is none (a Definitions folder without Settings.json, or a Trigger.lua.txt without Definitions) is named, and
fails the run as a level that fails does.
)";

bool IsOperand(const char* argument)
{
    return argument[0] && argument[0] != '-';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        fmt::print("{}", Usage);
        return 0;
    }
    const bool levels = argc == 4 && std::string_view(argv[1]) == "--levels";
    if ((argc != 3 && !levels) || !IsOperand(argv[argc - 2]) || !IsOperand(argv[argc - 1])) {
        fmt::print(stderr, "{}", Usage);
        return 2;
    }
    try {
        if (levels) {
            ZEVO::Tools::GenerateBytesFileRecursively(argv[2], argv[3], [](float share, std::string_view what) {
                fmt::print("{:3}% {}\n", static_cast<int>(std::lround(share * 100)), ZEVO::Platform::Escaped(what));
            });
        } else {
            ZEVO::Tools::PackFolder(argv[1], argv[2]);
        }
        return 0;
    } catch (const ZEVO::Tools::LevelsNotPacked& error) {
        // A line for each folder, each escaped where it is named.
        fmt::print(stderr, "zevo-pack: {}\n", ZEVO::Platform::EscapedLines(error.what()));
        return 1;
    } catch (const std::bad_alloc&) {
        // Where no one file is to blame, such as the definitions compiled together. What the packing held is given
        // back by now, and the line needs little.
        fmt::print(stderr, "zevo-pack: The machine has no memory left to pack {}.\n",
                   ZEVO::Platform::Escaped(argv[argc - 2]));
        return 1;
    } catch (const std::exception& error) {
        // A reason in one line, which may quote a name from a level.
        fmt::print(stderr, "zevo-pack: {}\n", ZEVO::Platform::Escaped(error.what()));
        return 1;
    }
}
