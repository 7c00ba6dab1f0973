#include "Platform/Core/Directories.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Text.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace ZEVO::Testing {
namespace {

using namespace Platform;

/// Every build, on every machine, must give the hashes that Tools/check-determinism recorded from the default build,
/// which plays each level with seed 7 until it ends. A change to what a frame computes is recorded anew with
/// `Tools/check-determinism --record default`.
TEST(Determinism, TheDefaultBuildGivesTheRecordedHashes)
{
    const Path recorded = ContentDirectory().parent_path() / "tests/Determinism";
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(recorded)) {
        const std::string level = entry.path().stem();
        TempDirectory folder;
        const std::string command = fmt::format(
            "'{}' --headless --level '{}' --seed 7 --frames 20000 --data-dir '{}' --hashes '{}' >/dev/null",
            (ContentDirectory().parent_path() / "bin/zevo").string(), (ContentDirectory() / "Levels" / level).string(),
            (folder / "data").string(), (folder / "hashes").string());
        ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << level;

        const std::string expectedText = ReadTextFile(entry.path()), playedText = ReadTextFile(folder / "hashes");
        const std::vector<std::string_view> expected = Split(expectedText, '\n'), played = Split(playedText, '\n');
        const auto [wanted, got] = std::mismatch(expected.begin(), expected.end(), played.begin(), played.end());
        EXPECT_TRUE(wanted == expected.end() && got == played.end())
            << level << " differs first at frame " << (wanted - expected.begin()) << ": recorded \""
            << (wanted == expected.end() ? "the end" : std::string(*wanted)) << "\", played \""
            << (got == played.end() ? "the end" : std::string(*got)) << "\"";
        ++levels;
    }
    EXPECT_EQ(levels, 2);
}

} // namespace
} // namespace ZEVO::Testing
