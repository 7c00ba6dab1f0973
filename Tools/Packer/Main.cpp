#include "Tools/Packer/Packer.h"

#include <fmt/core.h>

#include <cstdio>
#include <exception>

namespace {

constexpr std::string_view Usage = R"(Usage: zevo-pack SOURCE OUT

Packs one level or module folder. SOURCE/Definitions/*.json, each a piece of a DataFile message, become
OUT/data.bytes. Pathfinding.bytes is baked from Terrain.json when SOURCE has none. Other files are copied.
)";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        fmt::print("{}", Usage);
        return 0;
    }
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-' || !argv[1][0] || !argv[2][0]) {
        fmt::print(stderr, "{}", Usage);
        return 2;
    }
    try {
        ZEVO::Tools::PackFolder(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zevo-pack: {}\n", error.what());
        return 1;
    }
}
