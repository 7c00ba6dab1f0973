// The entry of the benchmark programs. The benchmark library echoes what it was given as it stands, the values of its
// own flags included ("expected to be a double, but actually has value ...", a filter that matches nothing, an output
// file that cannot be opened, a context's value, the program's own name), so every argument is held to the program's
// escaping rule before the library sees it, and what the library does not take is named by that rule too.
#include "Platform/Core/Text.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <filesystem>
#include <string>

namespace {

constexpr int BadUsage = 2;

} // namespace

int main(int argc, char** argv)
{
    using ZEVO::Platform::Escaped;
    const std::string program = argc > 0 ? Escaped(std::filesystem::path(argv[0]).filename().string()) : "zevo-bench";
    for (int i = 0; i < argc; ++i) {
        if (const std::string escaped = Escaped(argv[i]); escaped != argv[i]) {
            fmt::print(stderr, "{}: an argument holds a control or format character: {}\n", program, escaped);
            return BadUsage;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            fmt::print(stderr, "{}: not a flag of the benchmarks, or not a value that it takes: {}\n", program,
                       Escaped(argv[i]));
        return BadUsage;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
