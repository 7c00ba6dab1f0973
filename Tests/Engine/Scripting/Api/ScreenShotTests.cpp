/*
 * Runs Lua screenshot calls in small scripted games and checks both the answers the scripts get
 * and the files that appear in a temporary folder. Each play builds its own scene, adds a
 * SnapshotsCapturer before the game is made, and lets frames run, because files are counted only
 * after later frames. The replay test feeds a recording from one play into the next. The limit
 * tests share a folder, either across several calls of one game or across several games.
 */
#include "Engine/Presentation/Video/SnapshotsCapturer.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Devices/GraphicsDevice.h"
#include "Platform/Graphics/Graphics.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;

// The first play records with the setting at 1, the second replays with it at 0, and both must
// answer "0 true false": shot 0 is taken, its first deletion succeeds and the second finds nothing
// left to delete.
TEST(ScreenShots, AReplayAnswersAsTheGameDidAndKeepsNone)
{
    using namespace Simulation;
    TempDirectory folder;
    // The player keeps shots only with the setting on; the replay's machine has it off.
    const auto play = [&](int spotLight, std::unique_ptr<InputProxy> source) {
        TestScene scene;
        scene.Scene.Service<Platform::Preferences>().SetInt("settings_spot_light", spotLight);
        const auto& capturer = scene.Scene.Create("Hud").Add<Presentation::SnapshotsCapturer>();
        scene.RunFrames();
        ScriptedGame game(TestLevel{}, {.Options = {.Scene = &scene.Scene}});
        game.Sim.Input->SetInputProxy(std::move(source));
        game.Play();
        const std::string answers = game.Run(R"(
            local kept = ZEVO.TakeScreenShotTolvane()
            local first, second = ZEVO.DeleteScreenShot(kept), ZEVO.DeleteScreenShot(kept)
            return ('%d %s %s'):format(kept, tostring(first), tostring(second)))")
                                        .ToString();
        game.Play(2);
        game.Sim.Input->Proxy().SaveReplay();
        // The recording play is empty here because the script deleted its only shot, the replay
        // because it never keeps one.
        EXPECT_TRUE(capturer.Screenshots.empty());
        return answers;
    };
    // This play must come first, since its SaveReplay writes the r.zip that the next one loads.
    EXPECT_EQ(play(1, std::make_unique<LocalInputProxy>(LocalInputOptions{
                          .Recording = true, .MapData = ReplayMapData(), .ReplayPath = folder / "r.zip"})),
              "0 true false");
    EXPECT_EQ(play(0, std::make_unique<ReplayInputProxy>(*ReplayFile::Load(folder / "r.zip"))), "0 true false");
}

TEST(ScreenShots, ALevelsFilesAreBoundedInNumberAndBytes)
{
    TempDirectory folder;
    TestScene scene;
    scene.Scene.AddService<Platform::Graphics>(std::make_unique<Platform::NullDevice>(), scene.Assets);
    auto& capturer = scene.Scene.Create("Hud").Add<Presentation::SnapshotsCapturer>();
    capturer.Folder = folder.Root();
    scene.RunFrames();
    ScriptedGame game(TestLevel{}, {.Options = {.ThrowTriggerErrorAsException = true, .Scene = &scene.Scene}});
    game.Play();
    // The function is a Lua global so that later Run calls can reach it. pcall turns a refused
    // shot into a value, and only the first error is kept, so one string reports both the number
    // of accepted shots and the first reason for refusal.
    game.Run(R"(
        function shoot(first, last)
            local written, failure = 0, nil
            for i = first, last do
                local done, error = pcall(ZEVO.TakeScreenShot, "shot" .. i)
                if done then written = written + 1 else failure = failure or error end
            end
            return written .. " " .. tostring(failure)
        end)");
    const auto files = [&] { return std::distance(std::filesystem::directory_iterator(folder.Root()), {}); };

    // Shots 1 to 16 are accepted; 17 to 20 each fail, and the message of 17 is returned.
    EXPECT_EQ(game.Run("return shoot(1, 20)").AsString(),
              "16 TakeScreenShot: A level may write no more than 16 screenshot files.");
    scene.RunFrames(2);
    EXPECT_EQ(files(), 16);

    // A picture of the one-pixel screen makes the same file each time.
    const std::uintmax_t size = std::filesystem::file_size(*std::filesystem::directory_iterator(folder.Root()));
    // The limit on number is lifted well out of reach so that only the limit on bytes can refuse a
    // file.
    capturer.MaxFiles = 100;
    // Sixteen files exist, so shots 21 and 22 bring the total to 18 * size, one byte under the
    // limit, and shot 23 would need 19 * size.
    capturer.MaxFileBytes = 18 * size + 1;
    // All three calls succeed, since the excess shows only when the files are written in the
    // frames that follow. Shot 23 is then reported in the log, and from there on a call fails at
    // once, as shot 24 does below.
    EXPECT_EQ(game.Run("return shoot(21, 23)").AsString(), "3 nil");
    LogCapture log;
    scene.RunFrames(2);
    EXPECT_EQ(files(), 18);
    EXPECT_TRUE(log.Errors.at(0).starts_with("TakeScreenShot: shot23_")) << log.Errors.at(0);
    EXPECT_EQ(
        game.Run("return shoot(24, 24)").AsString(),
        fmt::format("0 TakeScreenShot: A level's screenshot files may hold no more than {} bytes.", 18 * size + 1));
}

TEST(ScreenShots, TheFolderKeepsAsManyFilesAsOnePlayMayWriteAcrossPlays)
{
    TempDirectory folder;
    // The player's own files, some of them named nearly as a screenshot is.
    constexpr std::string_view Own[] = {"notes.txt", "holiday_Z_X1.png", "b_2026-01-01T00.00.00.0000000Z_X0.png",
                                        "c_2026-01-01T00.00.00.000000Z_X1.png", "d2026-01-01T00.00.00.0000000Z_X1.png"};
    for (const std::string_view name : Own)
        Platform::WriteFile(folder / name, Platform::ToBytes("the player's own"));
    const auto play = [&](std::string_view name, int shots) {
        TestScene scene;
        scene.Scene.AddService<Platform::Graphics>(std::make_unique<Platform::NullDevice>(), scene.Assets);
        scene.Scene.Create("Hud").Add<Presentation::SnapshotsCapturer>().Folder = folder.Root();
        scene.RunFrames();
        ScriptedGame game(TestLevel{}, {.Options = {.ThrowTriggerErrorAsException = true, .Scene = &scene.Scene}});
        game.Play();
        game.Run(fmt::format("for i = 1, {} do ZEVO.TakeScreenShot('{}' .. i) end", shots, name));
        scene.RunFrames(2);
    };
    const auto count = [&](std::string_view prefix) {
        return std::ranges::count_if(std::filesystem::directory_iterator(folder.Root()), [&](const auto& entry) {
            return entry.path().filename().string().starts_with(prefix);
        });
    };

    // The files of an earlier play are older, however coarse the file system's clock.
    const auto age = [&] {
        // Every entry moves back, the player's own files included, so those do not survive by
        // being newer than the screenshots.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
            std::filesystem::last_write_time(entry.path(), entry.last_write_time() - std::chrono::hours(1));
    };

    play("first", 16);
    ASSERT_EQ(count("first"), 16);
    age();
    play("second", 10);
    // Sixteen old files and ten new ones make 26; the ten oldest go, which leaves six of the first
    // play.
    EXPECT_EQ(count("second"), 10);
    EXPECT_EQ(count("first"), 6);
    EXPECT_EQ(count("notes.txt"), 1);
    age();
    play("third", 16);
    EXPECT_EQ(count("third"), 16);
    // Sixteen new files fill the whole allowance, so nothing of either earlier play remains.
    EXPECT_EQ(count("first") + count("second"), 0);
    for (const std::string_view name : Own)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

} // namespace
} // namespace ZEVO::Engine::Scripting
