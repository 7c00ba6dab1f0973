#include "Engine/Simulation/Input/ReplayFile.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Files/Image.h"
#include "Tests/Engine/Presentation/Video/Support/MovieReader.h"
#include "Tests/Game/Support/ChildProcess.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using zevo::engine::proto::ReplayRecord;

/// The sample level played in a window of a virtual X server, driven by real pointer and key events. The hero
/// stands where the ray through the middle of the window meets its body.
class WindowInput : public testing::Test {
protected:
    static constexpr int Width = 1280, Height = 720;

    WindowInput()
    {
        std::filesystem::copy(ContentDirectory() / "Levels", m_folder / "Levels",
                              std::filesystem::copy_options::recursive);
        std::string entities = ReadTextFile(m_folder / "Levels/Sample/GameEntityList.json");
        const std::string hero = R"("UnitName": "Hero", "Player": 1, "Position": [36, 0, 15.5])";
        const auto at = entities.find(hero);
        EXPECT_NE(at, std::string::npos);
        entities.replace(at, hero.size(), R"("UnitName": "Hero", "Player": 1, "Position": [26, 0, 16.5])");
        m_folder.Write("Levels/Sample/GameEntityList.json", entities);
        // The server picks a free display and writes its number. Without -noreset it starts over whenever its last
        // client leaves, as when the program quits between two clicks, and refuses whoever connects meanwhile.
        m_server.emplace(fmt::format("cd '{}' && exec Xvfb -displayfd 3 -noreset -screen 0 {}x{}x24 -nolisten tcp "
                                     "3>display >xserver 2>&1",
                                     m_folder.Root().string(), Width, Height));
        while (Trim(Read("display")).empty() && m_server->IsRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(m_server->IsRunning()) << "the X server starts";
        m_display = ":" + std::string(Trim(Read("display")));
    }

    /// Starts the program in the window; `Finish` waits for it, and its exit status is then in the file "status".
    /// The test runner asks every other test for the offscreen driver, which opens no window that the X server could
    /// send events to. The shell that waits for the program ends it when the test ends.
    void Start(std::string_view arguments)
    {
        const Path program = ContentDirectory().parent_path() / "bin/zevo";
        m_program.emplace(
            fmt::format("cd '{}' && trap 'kill $! 2>/dev/null; wait $!; exit 143' TERM; DISPLAY={} SDL_VIDEODRIVER=x11 "
                        "ASAN_OPTIONS=detect_leaks=0 '{}' --data-dir data {} >out 2>errors & wait $!; echo $? >status",
                        m_folder.Root().string(), m_display, program.string(), arguments));
        WaitForWindow();
    }

    /// The search walks the server's windows, and one that goes while it is walked (the video library opens and
    /// closes windows as it starts) ends it with BadWindow; on a loaded machine that happens, so it is asked again
    /// for as long as the program and the server run.
    void WaitForWindow()
    {
        const std::string line = fmt::format("cd '{}' && DISPLAY={} xdotool search --sync --name ZEVO >/dev/null 2>&1",
                                             m_folder.Root().string(), m_display);
        while (WEXITSTATUS(std::system(line.c_str())) != 0) {
            ASSERT_TRUE(Trim(Read("status")).empty()) << "the program ended without a window: " << Read("errors");
            ASSERT_TRUE(m_server->IsRunning()) << "the X server ended, and logged:\n" << Read("xserver");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    /// The program's exit status, however long it takes on a loaded machine; a program that hangs holds the test
    /// until the test runner's time limit.
    int Finish()
    {
        m_program->Wait();
        const std::string status(Trim(Read("status")));
        return status.empty() ? -1 : std::stoi(status);
    }

    /// Waits until the game has taken `frames` simulation frames.
    void WaitForFrame(int frames)
    {
        while (Frames() < frames) {
            ASSERT_TRUE(Trim(Read("status")).empty()) << "the program ended early: " << Read("errors");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    int Frames() const
    {
        // The lines go to a file beside the one that they become once the program is done.
        const std::string hashes = Read("hashes.partial");
        return static_cast<int>(std::ranges::count(hashes, '\n'));
    }

    /// Real device events, through the X server.
    void Device(std::string_view actions)
    {
        const std::string line =
            fmt::format("cd '{}' && DISPLAY={} xdotool {}", m_folder.Root().string(), m_display, actions);
        ASSERT_EQ(WEXITSTATUS(std::system(line.c_str())), 0)
            << actions << "\nthe X server " << (m_server->IsRunning() ? "runs" : "has ended") << ", and logged:\n"
            << Read("xserver");
    }

    void Shell(const std::string& command) const
    {
        const std::string line = fmt::format("cd '{}' && {}", m_folder.Root().string(), command);
        ASSERT_EQ(WEXITSTATUS(std::system(line.c_str())), 0) << command;
    }

    std::string Read(const char* file) const
    {
        std::ifstream in(m_folder / file);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    /// What the level's script last logged of the camera's focal point, x and z.
    std::pair<float, float> FocalPoint() const
    {
        const std::string log = Read("errors");
        const auto at = log.rfind("camera ");
        EXPECT_NE(at, std::string::npos) << log;
        float x = 0, z = 0;
        std::sscanf(log.c_str() + at, "camera %f %f", &x, &z);
        return {x, z};
    }

    /// A middle-button drag across most of the window, from right to left.
    void DragLeft()
    {
        std::string moves = fmt::format("mousemove {} {} mousedown 2", Width - 80, Height / 2);
        for (int x = Width - 280; x >= 200; x -= 200)
            moves += fmt::format(" sleep 0.1 mousemove {} {}", x, Height / 2);
        Device(moves + " sleep 0.1 mouseup 2");
        // The view slides on for a moment.
        WaitForFrame(Frames() + 30);
    }

    /// Opens the pause menu with its button and presses the menu's button at (x, y), until `pressed` holds. The menu
    /// takes a few drawn frames to show, more on a loaded machine: a click that comes before it falls on the ground of
    /// a game that goes on, and both clicks are made again. While the menu shows, the pause button lies under it.
    void PressInPauseMenu(int x, int y, const std::function<bool()>& pressed)
    {
        const auto standing = [&] {
            // Once the count has stood for a second the game has most likely paused; if it has not, the next
            // round finds out.
            int frames = Frames();
            for (int still = 0; still < 10; ++still) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (pressed())
                    return true;
                if (Frames() != frames) {
                    frames = Frames();
                    still = -1;
                }
            }
            return false;
        };
        for (int round = 0; !pressed(); ++round) {
            ASSERT_LT(round, 30) << "the menu's button did nothing: " << Read("errors");
            ASSERT_TRUE(Trim(Read("status")).empty()) << "the program ended early: " << Read("errors");
            Device(fmt::format("mousemove {} {} click 1", Width - 54, 53));
            if (standing())
                return;
            Device(fmt::format("mousemove {} {} click 1", x, y));
            standing();
        }
    }

    /// Lets a drawn frame pass, in a run that records, or returns false when the program has ended. F5 saves the
    /// replay and logs so: each press that the program has taken lets a drawn frame pass, and more than a simulation
    /// frame's time, in which a game that runs takes a step; a slow machine only makes more time pass.
    bool DrawnFrameLater()
    {
        const auto saves = [&] {
            const std::string log = Read("errors");
            int count = 0;
            for (auto at = log.find("Replay file saved"); at != std::string::npos;
                 at = log.find("Replay file saved", at + 1))
                ++count;
            return count;
        };
        const int before = saves();
        Device("key F5");
        while (saves() == before) {
            if (!Trim(Read("status")).empty())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    /// The frame count once it has stood for a few drawn frames, or nothing when the program has ended. A pause reaches
    /// the game a few frames after its key.
    std::optional<int> StandingFrames()
    {
        int standing = Frames();
        for (int still = 0; still < 5; ++still) {
            if (!DrawnFrameLater())
                return std::nullopt;
            if (Frames() != standing) {
                standing = Frames();
                still = -1;
            }
        }
        return standing;
    }

    std::vector<ReplayRecord::PlayerInput> Inputs() const
    {
        const auto replay = Engine::Simulation::ReplayFile::Load(m_folder / "game.replay");
        return replay ? std::vector(replay->Record.inputs().begin(), replay->Record.inputs().end())
                      : std::vector<ReplayRecord::PlayerInput>();
    }

    TempDirectory m_folder;
    /// Both end with the test, the program first.
    std::optional<ChildProcess> m_server, m_program;
    std::string m_display;
};

TEST_F(WindowInput, TheMouseSelectsAndMovesTheHeroAndPReallyPauses)
{
    // The replay names units by entity alone; the level's script says which of them the click selected.
    m_folder.Write("Levels/Sample/Trigger.lua.txt", Read("Levels/Sample/Trigger.lua.txt") + R"(
ZEVO.OnMapStart(function()
    for _, unit in ipairs(ZEVO.FindUnitsByPlayerId(1)) do
        ZEVO.TriggerAddUnitSelectedEvent(unit, function()
            ZEVO.LogMessage("now selected: " .. ZEVO.GetUnitType(unit))
        end)
    end
end))");
    Start("--level Levels/Sample --seed 1 --frames 500 --record game.replay --hashes hashes --log");
    // The level runs and the camera's opening zoom is over.
    WaitForFrame(150);
    Device(fmt::format("mousemove {} {} mousedown 1 sleep 0.2 mouseup 1", Width / 2, Height / 2));
    WaitForFrame(Frames() + 10);
    Device(fmt::format("mousemove {} {} mousedown 3 sleep 0.2 mouseup 3", Width / 2 + 200, Height / 2 + 60));
    WaitForFrame(Frames() + 10);

    Device("key p");
    const std::optional<int> paused = StandingFrames();
    ASSERT_TRUE(paused) << "the game did not pause: " << Read("errors");
    for (int drawn = 0; drawn < 20; ++drawn)
        ASSERT_TRUE(DrawnFrameLater()) << "the game did not pause: " << Read("errors");
    EXPECT_EQ(Frames(), *paused);
    Device("key p");
    ASSERT_EQ(Finish(), 0) << Read("errors");

    int selected = -1, moved = -1;
    for (const ReplayRecord::PlayerInput& frame : Inputs()) {
        for (const auto& event : frame.events()) {
            for (const auto& input : event.inputs()) {
                if (input.has_select_unit())
                    selected = input.select_unit().entity();
                if (input.has_command_move_to_location() && selected >= 0)
                    moved = input.command_move_to_location().entity();
            }
        }
    }
    EXPECT_GE(selected, 0) << "the left click selected a unit";
    EXPECT_EQ(moved, selected) << "the right click moved what was selected";
    const std::string log = Read("errors");
    EXPECT_NE(log.find("now selected: Hero"), std::string::npos) << log;
    EXPECT_EQ(log.find("now selected: ", log.find("now selected: Hero") + 1), std::string::npos) << "the hero alone";

    // Played again without a window, the game is the same.
    const std::string played = Read("hashes");
    Shell(fmt::format("'{}' --data-dir data --replay game.replay --headless --hashes replayed >out 2>errors",
                      (ContentDirectory().parent_path() / "bin/zevo").string()));
    EXPECT_EQ(Read("replayed"), played);
}

TEST_F(WindowInput, ThePauseMenusRestartPlaysTheLevelAgainAndItsQuitEndsTheRun)
{
    m_folder.Write("Levels/Sample/Trigger.lua.txt", Read("Levels/Sample/Trigger.lua.txt") + R"(
ZEVO.OnMapStart(function()
    ZEVO.LogMessage("the level starts")
    ZEVO.Wait(0.5)
    local slot = ZEVO.FindUnits("TowerSlot")[1]
    ZEVO.CastAbilityAtUnit("BuildArcherTower", slot, slot)
end))");
    Start("--level Levels/Sample --seed 1 --frames 5000 --record game.replay --hashes hashes --log");
    // The tower is built and paid for, and the game goes on.
    WaitForFrame(60);
    const auto starts = [&] {
        const std::string log = Read("errors");
        int count = 0;
        for (auto at = log.find("the level starts"); at != std::string::npos; at = log.find("the level starts", at + 1))
            ++count;
        return count;
    };
    ASSERT_EQ(starts(), 1);
    // The restart is logged when it is asked for; the level takes a while to load again.
    PressInPauseMenu(Width / 2, 292, [&] { return Read("errors").find("restarted the level") != std::string::npos; });
    while (starts() < 2) {
        ASSERT_TRUE(Trim(Read("status")).empty()) << "the program ended early: " << Read("errors");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    WaitForFrame(30);
    PressInPauseMenu(Width / 2 - 183, 292, [&] { return !Trim(Read("status")).empty(); });
    ASSERT_EQ(Finish(), 0) << Read("errors");

    // The run's files are those of the game played again, which began as a new game of the same seed does: with the
    // level's gold, and no tower yet.
    const std::string played = Read("hashes");
    const int frames = static_cast<int>(std::ranges::count(played, '\n'));
    EXPECT_GE(frames, 30);
    EXPECT_EQ(Read("out"), fmt::format("frames={} result=none\n", frames));
    const std::string program = (ContentDirectory().parent_path() / "bin/zevo").string();
    Shell(fmt::format("'{}' --data-dir data --level Levels/Sample --seed 1 --frames 30 --headless --hashes fresh "
                      ">/dev/null 2>&1",
                      program));
    EXPECT_EQ(played.substr(0, Read("fresh").size()), Read("fresh"));
    Shell(
        fmt::format("'{}' --data-dir data --replay game.replay --headless --hashes replayed >/dev/null 2>&1", program));
    EXPECT_EQ(Read("replayed"), played);
}

TEST_F(WindowInput, AfterARestartAPipeHasHadEachGamesLinesAndTheRecordingIsOfTheLast)
{
    // What the pipe gives is kept where the frames are counted from, so that the game is driven as any other.
    const Path pipe = m_folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::atomic<bool> done{false};
    std::thread drain([&] {
        std::ofstream taken(m_folder / "hashes.partial");
        for (char block[4096];;) {
            const ssize_t count = ::read(reader, block, sizeof block);
            if (count > 0) {
                taken.write(block, count).flush();
                continue;
            }
            if (done)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const auto lines = [&] {
        std::vector<std::string> all;
        const std::string text = Read("hashes.partial");
        for (const std::string_view line : Split(text, '\n'))
            if (!line.empty())
                all.emplace_back(line);
        return all;
    };
    const auto games = [&] {
        return std::ranges::count_if(lines(), [](const std::string& line) { return line.starts_with("0 "); });
    };

    Start("--level Levels/Sample --seed 1 --frames 5000 --record game.replay --hashes pipe --log");
    WaitForFrame(40);
    PressInPauseMenu(Width / 2, 292, [&] { return Read("errors").find("restarted the level") != std::string::npos; });
    while (games() < 2) {
        ASSERT_TRUE(Trim(Read("status")).empty()) << "the program ended early: " << Read("errors");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    WaitForFrame(Frames() + 20);
    PressInPauseMenu(Width / 2 - 183, 292, [&] { return !Trim(Read("status")).empty(); });
    const int status = Finish();
    done = true;
    drain.join();
    ::close(reader);
    ASSERT_EQ(status, 0) << Read("errors");

    // Two games, each from its frame 0; the closing line and the recording are of the second.
    const std::vector<std::string> taken = lines();
    const auto second =
        std::find_if(taken.begin() + 1, taken.end(), [](const std::string& line) { return line.starts_with("0 "); });
    ASSERT_NE(second, taken.end());
    EXPECT_GE(second - taken.begin(), 40);
    EXPECT_EQ(Read("out"), fmt::format("frames={} result=none\n", taken.end() - second));
    Shell(fmt::format("'{}' --data-dir data --replay game.replay --headless --hashes replayed >/dev/null 2>&1",
                      (ContentDirectory().parent_path() / "bin/zevo").string()));
    std::string last;
    for (auto line = second; line != taken.end(); ++line)
        last += *line + "\n";
    EXPECT_EQ(Read("replayed"), last);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(WindowInput, ADisplayThatGoesAwayEndsTheRunAsFailedLeavingNothingHalfWritten)
{
    Start("--level Levels/Sample --seed 1 --record game.replay --hashes hashes");
    WaitForFrame(10);
    m_server->Signal(SIGKILL);
    m_server->Wait();
    // The display's library ends the program by `exit`, while the sound library's thread goes on: its own clean-up at
    // exit may then find its lock held and abort. Which of the two ends it is up to the threads; the run failed either
    // way, and the unfinished files went first.
    const int status = Finish();
    EXPECT_TRUE(status == 1 || status == 128 + SIGABRT) << status << Read("errors");
    EXPECT_EQ(Read("out"), "");
    EXPECT_FALSE(FileExists(m_folder / "hashes.partial"));
    EXPECT_FALSE(FileExists(m_folder / "hashes"));
}

TEST_F(WindowInput, F2ShowsTheLevelsLuaVariables)
{
    Start("--level Levels/Sample --seed 1 --frames 300 --hashes hashes --screenshot shown.png");
    WaitForFrame(100);
    Device("key F2");
    ASSERT_EQ(Finish(), 0) << Read("errors");
    // The inspector's window opens at its default place near the top left corner; its title bar is one colour
    // across, where the level alone shows the sea and the island.
    const Image picture = DecodeImage(ReadFile(m_folder / "shown.png"));
    ASSERT_EQ(picture.Width, Width);
    const Color title = picture.At(280, 70);
    int same = 0;
    for (int x = 70; x < 480; ++x)
        same += picture.At(x, 70) == title;
    EXPECT_GT(same, 300) << "the window of Lua variables is shown";
}

TEST_F(WindowInput, TheWheelZoomsInAndTheMiddleButtonPansToTheEdge)
{
    m_folder.Write("Levels/Sample/Trigger.lua.txt", Read("Levels/Sample/Trigger.lua.txt") + R"(
ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()
    local at = ZEVO.GetCameraCurrentFocalPoint()
    ZEVO.LogMessage(("camera %.2f %.2f"):format(at.x, at.y))
end, 0.25))");
    Start("--level Levels/Sample --seed 1 --frames 600 --hashes hashes --log");
    WaitForFrame(150);
    const auto [startX, startZ] = FocalPoint();

    // Zoomed out as far as it goes, the whole width of the pan area is in view.
    DragLeft();
    EXPECT_NEAR(FocalPoint().first, startX, 0.1);

    Device(fmt::format("mousemove {} {} click --repeat 5 4", Width / 2, Height / 2));
    WaitForFrame(Frames() + 30);
    DragLeft();
    const auto [panX, panZ] = FocalPoint();
    EXPECT_GT(panX, startX + 1) << "dragging to the left shows what lies to the right";
    EXPECT_NEAR(panZ, startZ, 0.1);
    DragLeft();
    EXPECT_NEAR(FocalPoint().first, panX, 0.01) << "the first drag went as far as the pan area's edge";
    ASSERT_EQ(Finish(), 0) << Read("errors");
}

TEST_F(WindowInput, TheWheelAndARightClickOverTheDevelopersPanelLeaveTheMapAlone)
{
    m_folder.Write("Levels/Sample/Trigger.lua.txt", Read("Levels/Sample/Trigger.lua.txt") + R"(
ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()
    local at = ZEVO.GetCameraCurrentFocalPoint()
    ZEVO.LogMessage(("camera %.2f %.2f"):format(at.x, at.y))
end, 0.25))");
    Start("--level Levels/Sample --seed 1 --frames 500 --record game.replay --hashes hashes --log");
    WaitForFrame(150);
    const float startX = FocalPoint().first;
    Device(fmt::format("mousemove {} {} mousedown 1 sleep 0.2 mouseup 1", Width / 2, Height / 2));
    WaitForFrame(Frames() + 10);

    // The panel stands in the top left corner, down to near the bottom. First the wheel turns and the right button
    // goes down in the frame that the pointer arrives over it, then the pointer rests on it for a few drawn frames
    // before the wheel turns. Zoomed out as far as it goes, the camera has no room to pan.
    Device("key F1");
    WaitForFrame(Frames() + 10);
    Device("mousemove 150 400 click --repeat 5 4");
    WaitForFrame(Frames() + 30);
    DragLeft();
    EXPECT_NEAR(FocalPoint().first, startX, 0.1) << "the wheel on arriving over the panel did not zoom the camera in";
    Device(fmt::format("mousemove {} {}", Width / 2, Height / 2));
    WaitForFrame(Frames() + 10);
    Device("mousemove 250 440 mousedown 3 sleep 0.2 mouseup 3");
    WaitForFrame(Frames() + 20);

    Device("mousemove 150 400");
    WaitForFrame(Frames() + 10);
    Device("click --repeat 5 4");
    WaitForFrame(Frames() + 30);
    DragLeft();
    EXPECT_NEAR(FocalPoint().first, startX, 0.1) << "the wheel over the panel did not zoom the camera in";

    Device(fmt::format("mousemove {} {}", Width / 2, Height / 2));
    WaitForFrame(Frames() + 10);
    Device("click --repeat 5 4");
    WaitForFrame(Frames() + 30);
    DragLeft();
    EXPECT_GT(FocalPoint().first, startX + 1) << "beside the panel the wheel zooms in, and the camera can pan";
    ASSERT_EQ(Finish(), 0) << Read("errors");

    bool selected = false, moved = false;
    for (const ReplayRecord::PlayerInput& frame : Inputs()) {
        for (const auto& event : frame.events()) {
            for (const auto& input : event.inputs()) {
                selected |= input.has_select_unit();
                moved |= input.has_command_move_to_location();
            }
        }
    }
    EXPECT_TRUE(selected) << "the hero was selected, so that a right click on the ground would move him";
    EXPECT_FALSE(moved) << "the right click on the panel gave no order";
}

TEST_F(WindowInput, EscapeOpensThePauseMenuAndClosesIt)
{
    Start("--level Levels/Sample --seed 1 --frames 400 --record game.replay --hashes hashes --log");
    WaitForFrame(100);
    Device("key Escape");
    std::optional<int> paused = StandingFrames();
    ASSERT_TRUE(paused) << "Escape did not pause the game: " << Read("errors");
    Device("key Escape");
    WaitForFrame(*paused + 20);

    // Open again, the menu is the pause menu: its Quit ends the run before the level's frames are done. The menu takes
    // a few drawn frames to show; a click that comes before it falls on the ground of the paused game.
    Device("key Escape");
    paused = StandingFrames();
    ASSERT_TRUE(paused) << "Escape did not pause the game again: " << Read("errors");
    for (int round = 0; Trim(Read("status")).empty(); ++round) {
        ASSERT_LT(round, 30) << "the menu's Quit did nothing: " << Read("errors");
        Device(fmt::format("mousemove {} {} click 1", Width / 2 - 183, 292));
        for (int drawn = 0; drawn < 3 && DrawnFrameLater(); ++drawn) {
        }
    }
    ASSERT_EQ(Finish(), 0) << Read("errors");
    EXPECT_EQ(Read("out"), fmt::format("frames={} result=none\n", *paused));
}

TEST_F(WindowInput, AWindowThatTakesAnotherShapeZoomsOutAsFarAsThatShapeNeeds)
{
    m_folder.Write("Levels/Sample/Trigger.lua.txt", Read("Levels/Sample/Trigger.lua.txt") + R"(
ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()
    ZEVO.LogMessage(("furthest %.3f"):format(ZEVO.GetCameraMaxDistance()))
end, 0.25))");
    const auto furthest = [this] {
        const std::string log = Read("errors");
        const auto at = log.rfind("furthest ");
        EXPECT_NE(at, std::string::npos) << log;
        return at == std::string::npos ? 0.0f : std::stof(log.substr(at + 9));
    };
    Start("--level Levels/Sample --seed 1 --frames 400 --hashes hashes --screenshot shape.png --log");
    WaitForFrame(150);
    const float opened = furthest();
    // Taller than it was wide: the depth of the pan area binds, and the camera goes further out to show it.
    Device("search --name ZEVO windowsize --sync %1 900 700");
    WaitForFrame(Frames() + 30);
    EXPECT_GT(furthest(), opened + 1);
    ASSERT_EQ(Finish(), 0) << Read("errors");
    // Width and height stand big-endian in the picture's header.
    const std::string picture = Read("shape.png");
    ASSERT_GT(picture.size(), 24u);
    const auto word = [&](std::size_t at) {
        return (std::uint8_t(picture[at]) << 24) | (std::uint8_t(picture[at + 1]) << 16) |
               (std::uint8_t(picture[at + 2]) << 8) | std::uint8_t(picture[at + 3]);
    };
    EXPECT_EQ(word(16), 900u);
    EXPECT_EQ(word(20), 700u);
    const Path kept = ContentDirectory().parent_path() / "tests/Screenshots";
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(m_folder / "shape.png", kept / "ResizedWindow.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(WindowInput, AMatchStartedFromHomeInATallWindowKeepsItsPauseButtonWhenTheWindowWidens)
{
    // The program's own steps wait for what it shows and say so on standard output; the pointer and the window's
    // shape are the X server's.
    m_folder.Write("steps", R"(scene Home
shown Sample
note home
scene Level
note level
shown Keep the creeps off the ship
showing Top/btn_pause
screenshot tall.png
note started
shown Restart
note paused
screenshot paused.png
quit
)");
    const auto waitFor = [&](std::string_view note, const std::function<void()>& act) {
        // Each round acts again; one that comes too early, before the window's new shape is drawn or while the HUD
        // fades in, is lost, and a later one lands. The bound is far beyond what a loaded machine takes.
        for (int round = 0; Read("out").find(note) == std::string::npos; ++round) {
            ASSERT_LT(round, 3000) << "no " << note << ": " << Read("errors");
            ASSERT_TRUE(Trim(Read("status")).empty()) << "the program ended early: " << Read("errors");
            if (act && round % 10 == 0)
                act();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };
    Start("--test-steps steps");
    waitFor("home", {});
    constexpr int TallWidth = 420, TallHeight = 720;
    Device(fmt::format("search --name ZEVO windowsize --sync %1 {} {}", TallWidth, TallHeight));
    // The button "Sample" of the home screen laid out for the tall window.
    waitFor("level", [&] { Device(fmt::format("mousemove {} {} click 1", TallWidth / 2, 343)); });
    waitFor("started", {});
    Device(fmt::format("search --name ZEVO windowsize --sync %1 {} {}", Width, Height));
    waitFor("paused", [&] { Device(fmt::format("mousemove {} {} click 1", Width - 54, 53)); });
    ASSERT_EQ(Finish(), 0) << Read("errors");

    const Image tall = DecodeImage(ReadFile(m_folder / "tall.png"));
    EXPECT_EQ(tall.Width, TallWidth) << "the match started in the tall window";
    EXPECT_EQ(DecodeImage(ReadFile(m_folder / "paused.png")).Width, Width);
    const Path kept = ContentDirectory().parent_path() / "tests/Screenshots";
    std::filesystem::create_directories(kept);
    for (const char* file : {"tall.png", "paused.png"})
        std::filesystem::copy_file(m_folder / file, kept / fmt::format("WidenedFromHome-{}", file),
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(WindowInput, AimingWithRandomRulesLeavesTheGameAsItIs)
{
    // The ship's spell gets a rule that draws a random number each time it is checked, which is every drawn frame
    // while the player aims; the script's gold shows at once when the game's generator has moved.
    const Path source = (ContentDirectory().parent_path() / __FILE__).parent_path().parent_path().parent_path();
    std::filesystem::copy(source / "Content/Levels/Base", m_folder / "BaseSource",
                          std::filesystem::copy_options::recursive);
    std::string ship = Read("BaseSource/Definitions/Ship.json");
    const std::string title = R"("title": "Broadside",)";
    ship.replace(ship.find(title), title.size(), title + R"( "Validators": ["Lucky"],)");
    ship.replace(ship.rfind('}'), 1, R"(, "validators": {"Lucky": {"expression": {"value": {"random":
                                          {"doubleValue": {"min": 0.5, "max": 1}}}}}}})");
    m_folder.Write("BaseSource/Definitions/Ship.json", ship);
    std::filesystem::remove_all(m_folder / "Levels/Base");
    Shell(fmt::format("'{}' BaseSource Levels/Base >/dev/null",
                      (ContentDirectory().parent_path() / "bin/zevo-pack").string()));
    m_folder.Write("Levels/Sample/Trigger.lua.txt", Read("Levels/Sample/Trigger.lua.txt") + R"(
ZEVO.OnMapStart(function()
    for _, unit in ipairs(ZEVO.FindUnitsByPlayerId(1)) do
        if ZEVO.GetUnitType(unit) == "Ship" then ZEVO.EnterTargetingMode(unit, "Broadside") end
    end
end)
ZEVO.TriggerAddTimerEventPeriodicIndefinite(function() ZEVO.AddGold(1, math.floor(ZEVO.Random(0, 100))) end, 0.5))");

    Start("--level Levels/Sample --seed 1 --frames 400 --record game.replay --hashes hashes");
    WaitForFrame(100);
    for (int x = 300; x <= 900; x += 50) {
        Device(fmt::format("mousemove {} {}", x, Height / 3 + x / 4));
        WaitForFrame(Frames() + 4);
    }
    Device("mousedown 1 sleep 0.2 mouseup 1");
    ASSERT_EQ(Finish(), 0) << Read("errors");

    bool cast = false;
    for (const ReplayRecord::PlayerInput& frame : Inputs()) {
        for (const auto& event : frame.events())
            for (const auto& input : event.inputs())
                cast = cast || input.has_start_ability_with_location();
    }
    EXPECT_TRUE(cast) << "the spell was aimed and cast with the mouse";

    const std::string played = Read("hashes");
    Shell(fmt::format("'{}' --data-dir data --replay game.replay --headless --hashes replayed >out 2>errors",
                      (ContentDirectory().parent_path() / "bin/zevo").string()));
    EXPECT_EQ(Read("replayed"), played);
}

TEST_F(WindowInput, AMovieOfTheLevelHoldsTheArchersBowAtEachShot)
{
    // An archer tower at the start of the road, the waves called at once, and a movie of the tower's shots, started
    // and stopped by the level's script. The game plays through the desktop's own sound, as a player's does. The
    // movie starts between two shots, once the tower's building has stopped roaring, and stops after the last bow.
    constexpr int Shots = 8;
    const std::string script = fmt::format(R"(
local shots = 0
ZEVO.OnMapStart(function()
    ZEVO.Wait(0.5)
    local slot = ZEVO.FindUnits("TowerSlot")[1]
    ZEVO.CastAbilityAtUnit("BuildArcherTower", slot, slot)
    while shots < 2 do ZEVO.Wait(0.05) end
    ZEVO.Wait(0.5)
    ZEVO.LogMessage("recording " .. tostring(ZEVO.Video.StartRecording("archers")))
    local first = shots
    while shots < first + {0} do ZEVO.Wait(0.05) end
    ZEVO.Wait(0.6)
    ZEVO.Video.StopRecording()
    ZEVO.LogMessage("stopped after " .. shots - first .. " shots")
end)
ZEVO.TriggerAddWaveStatusChangeEvent(function()
    if ZEVO.TriggeringWaveStatus == "CountDown" then ZEVO.StartWaves() end
end)
ZEVO.TriggerAddUseWeaponEvent(nil, function()
    if ZEVO.TriggeringWeaponName == "Bow" then shots = shots + 1 end
end))",
                                           Shots);
    m_folder.Write("Levels/Sample/Trigger.lua.txt", Read("Levels/Sample/Trigger.lua.txt") + script);
    Start("--level Levels/Sample --seed 1 --frames 250 --log");
    ASSERT_EQ(Finish(), 0) << Read("errors");
    const std::string log = Read("errors");
    ASSERT_NE(log.find("recording true"), std::string::npos) << log;
    ASSERT_NE(log.find(fmt::format("stopped after {} shots", Shots)), std::string::npos) << log;

    const MovieContent movie = ReadMovie(m_folder / "data/Recordings/archers.mp4", 60);
    ASSERT_EQ(movie.SampleRate, 44100) << "the movie has the game's sound";
    // The bow's own samples, as the content has them; the towers' actor plays them at a volume of 0.7, and nothing
    // else in the level sounds like them.
    const std::shared_ptr<AudioClip> bow = DecodeAudio(ReadFile(ContentDirectory() / "Assets/Sounds/Bow.wav"));
    const std::vector<ClipMatch> heard = FindClip(movie.Sound, movie.SampleRate, *bow, 0.4f);
    std::string found;
    for (const ClipMatch& match : heard)
        found += fmt::format(" {:.3f} ({:.3f}, gain {:.3f})", match.Seconds, match.Correlation, match.Gain);
    ASSERT_EQ(heard.size(), std::size_t{Shots}) << "the bow is heard once for each shot:" << found;
    // Another sound at the same moment moves a single figure; the middle one is the bow's own.
    std::vector<float> gains;
    for (const ClipMatch& match : heard)
        gains.push_back(match.Gain);
    std::ranges::nth_element(gains, gains.begin() + Shots / 2);
    EXPECT_NEAR(gains[Shots / 2], 0.7f, 0.05f) << found;
    // Both tracks are laid down in real time, whatever the pace of the game, and end together, to one picture.
    constexpr double OnePicture = 1.0 / 30;
    const double soundLength = static_cast<double>(movie.Sound.size()) / movie.SampleRate;
    EXPECT_NEAR(soundLength, movie.LastPictureAt + OnePicture, OnePicture) << "the sound keeps pace with the pictures";
    std::cerr << fmt::format("{:.2f} s of sound, {} pictures until {:.2f} s; bows heard at{}\n", soundLength,
                             movie.VideoFrames, movie.LastPictureAt, found);

    // The movie shows the level: its pictures are the window's, and they are not of one colour.
    EXPECT_EQ(movie.Width, Width);
    EXPECT_EQ(movie.Height, Height);
    ASSERT_EQ(movie.Picture.Width, Width);
    SavePicture(movie.Picture, "WindowMovie");
    std::set<std::array<std::uint8_t, 3>> colours;
    for (std::size_t at = 0; at + 4 <= movie.Picture.Rgba.size(); at += 4 * 97)
        colours.insert({movie.Picture.Rgba[at], movie.Picture.Rgba[at + 1], movie.Picture.Rgba[at + 2]});
    EXPECT_GT(colours.size(), 1000u);
}

} // namespace
} // namespace ZEVO::Testing
