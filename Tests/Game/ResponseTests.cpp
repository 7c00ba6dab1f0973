#include "Platform/Core/Directories.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Text.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <map>

namespace ZEVO::Testing {
namespace {

using namespace Platform;

struct Count {
    int Drawn = 0;
    int Simulated = 0;
};

/// The lines "NAME drawn=D simulated=S" that the steps' notes write, by name.
std::map<std::string, Count> ReadNotes(const std::string& out)
{
    std::map<std::string, Count> notes;
    for (const std::string_view line : Split(out, '\n')) {
        char name[64] = {};
        Count count;
        if (std::sscanf(std::string(line).c_str(), "%63s drawn=%d simulated=%d", name, &count.Drawn,
                        &count.Simulated) == 3)
            notes[name] = count;
    }
    return notes;
}

// How soon the game answers the player, counted in drawn frames. Each frame counts for a fixed time, however long the
// machine takes to draw it, so that the counts are those of a machine that draws at that rate, on any machine and
// under the sanitizers.
TEST(Response, ClicksShowInTheFirstFramesThatTheirRoadAllowsAndDoubleSpeedIsHeldOnlyByTheDrawing)
{
    const TempDirectory folder;
    // 8 frames a second, as a loaded machine that draws in software shows the level: every frame then takes a
    // simulation frame. And 64, four frames to each simulation frame at the usual speed.
    folder.Write("steps", R"(scene Home
click Sample
scene Level
pace 8
showing InGamePage/Top/btn_speed
frames 24
note tap
tap TowerSlot
showing InGamePage/TowerMenu
note menu
click btn_speed
showing btn_speed/btn_on
note fast
frames 16
note slowDrawing
pace 64
frames 4
note doubleFrom
frames 64
note doubleTo
click btn_speed
frames 8
note singleFrom
frames 64
note singleTo
quit
)");
    const std::string command =
        fmt::format("cd '{}' && SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '{}' --data-dir data "
                    "--test-steps steps >out 2>errors",
                    folder.Root().string(), (ContentDirectory().parent_path() / "bin/zevo").string());
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << ReadTextFile(folder / "errors");
    std::map<std::string, Count> notes = ReadNotes(ReadTextFile(folder / "out"));
    ASSERT_EQ(notes.size(), 8u) << ReadTextFile(folder / "out");

    // The press is seen in the frame after the tap, P. The release comes in P + 1, when the press's pick is known; the
    // selection goes out in P + 2, after the release's pick; the simulation applies it in P + 3 and opens the menu,
    // which pops in from nothing and has a size in P + 4.
    EXPECT_EQ(notes["menu"].Drawn - notes["tap"].Drawn, 5) << "a building site's menu";
    // A button acts on its release.
    EXPECT_EQ(notes["fast"].Drawn - notes["menu"].Drawn, 2) << "the HUD's speed button";

    // Never more than one simulation frame to a drawn frame: at 8 frames a second double speed has nothing to add.
    EXPECT_EQ(notes["slowDrawing"].Simulated - notes["fast"].Simulated,
              notes["slowDrawing"].Drawn - notes["fast"].Drawn);
    // Where the drawing keeps up, double speed takes twice the simulation frames of the usual speed.
    const int doubled = notes["doubleTo"].Simulated - notes["doubleFrom"].Simulated;
    const int single = notes["singleTo"].Simulated - notes["singleFrom"].Simulated;
    EXPECT_NEAR(single, 64 / 4, 1);
    EXPECT_NEAR(doubled, 64 / 2, 1);
}

} // namespace
} // namespace ZEVO::Testing
