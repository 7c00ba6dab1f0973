/*
 * Runs the built game as a separate process through the shell and judges it by what it leaves
 * behind: exit status, output, error text, frame hashes, recordings and screenshots. A fixture
 * gives each test a folder with its own copy of the levels, so that scripts can be rewritten and
 * files damaged before a run. Both output streams land in files that the next run overwrites, so a
 * test that compares runs keeps the earlier text in a string first. Many tests then replay a
 * recording and expect the same text again. Further helpers start a process that can be signalled,
 * hold a mute server and install a whole spoilable copy of the program.
 */
#include "Engine/Proto/Entries.h"
#include "Engine/Simulation/Input/InputProxy.h"
#include "Engine/Simulation/Input/ReplayFile.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Files/Image.h"
#include "Platform/Net/Archive.h"
#include "Tests/Game/Support/ChildProcess.h"
#include "Tests/Platform/Core/Support/Sanitizers.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

/// Runs the real program, in a folder that holds a copy of the sample levels.
class Program : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so what one test does to its levels does not
    // reach the next. Within a test nothing is reset: the cases of a loop see the files that the
    // cases before them wrote, unless the loop restores them itself.
    Program()
    {
        std::filesystem::copy(ContentDirectory() / "Levels", m_folder / "Levels",
                              std::filesystem::copy_options::recursive);
    }

    int Run(std::string_view arguments, std::string_view environment = {},
            const Path& program = ContentDirectory().parent_path() / "bin/zevo")
    {
        const std::string command = fmt::format("cd '{}' && {} '{}' --data-dir data {} >out 2>errors",
                                                m_folder.Root().string(), environment, program.string(), arguments);
        // std::system gives a wait status, not the exit code: a program that exits with 3 yields
        // 768 on Linux, and WEXITSTATUS takes the 3 back out. A run that "timeout" had to stop
        // yields 124, and so fails a comparison with 0 or 1.
        return WEXITSTATUS(std::system(command.c_str()));
    }

    // No seed is set here. Tests that compare two separate games must pass --seed themselves; a
    // game and its own replay can be compared without one.
    int Autoplay(std::string_view arguments)
    {
        return Run(fmt::format("--level Levels/SampleAutoplay --headless {}", arguments));
    }
    std::string Read(const char* file) const { return ReadTextFile(m_folder / file); }

    // The runs have this as their working folder, so relative names in their arguments, such as
    // game.replay or Levels/Sample, mean files in here. As a member it exists before the
    // constructor's body copies the levels into it.
    TempDirectory m_folder;
};

TEST_F(Program, TheSampleIsWonByItsScriptWithoutErrors)
{
    // ASSERT rather than EXPECT, since the checks below read what this run wrote and would only
    // add noise after a failed one. The error text is streamed along because it is gone once the
    // folder is.
    ASSERT_EQ(Autoplay("--seed 1 --log --frames 5000"), 0) << Read("errors");
    // MatchesRegex must match the whole text, so the output may hold this one line and nothing
    // more. With --log the level's messages go to the error stream, which is why the wave is
    // looked for there, and why that stream may hold text though the run went well.
    EXPECT_THAT(Read("out"), MatchesRegex("frames=[0-9]+ result=victory\n"));
    EXPECT_THAT(Read("errors"), HasSubstr("Wave 5 of 5"));
    EXPECT_THAT(ToLower(Read("errors")), Not(HasSubstr("error")));
    EXPECT_FALSE(FileExists(m_folder / "data/preferences.json")) << "--log stores nothing";
}

TEST_F(Program, TheSampleIsLostWithoutTowers)
{
    // This replaces the whole script, so whatever the sample did to defend itself is gone, while
    // the timer still starts the waves without a player. A lost game is a played game: the status
    // stays 0 and only the result tells the difference.
    m_folder.Write("Levels/SampleAutoplay/Trigger.lua.txt",
                   "ZEVO.TriggerAddTimerEventPeriodicIndefinite(ZEVO.StartWaves, 1)");
    ASSERT_EQ(Autoplay("--seed 1 --frames 5000"), 0) << Read("errors");
    EXPECT_THAT(Read("out"), HasSubstr("result=defeat"));
}

TEST_F(Program, TheSeedAloneDecidesTheGame)
{
    ASSERT_EQ(Autoplay("--seed 1 --frames 600 --hashes first"), 0);
    ASSERT_EQ(Autoplay("--seed 1 --frames 600 --hashes second"), 0);
    // The third game shows that the hashes can differ at all. Without it, hashes that took no
    // notice of the game's state would pass the comparison of the first two.
    ASSERT_EQ(Autoplay("--seed 2 --frames 600 --hashes other"), 0);
    EXPECT_EQ(Read("out"), "frames=600 result=none\n");
    // A hashes file has a line for each frame, its number and its hash, counted from 0. 600 frames
    // thus give 0 to 599: "\n599 " must be there and "\n600 " must not. The line break in front
    // ties the number to the start of a line, so that digits within a hash cannot match.
    EXPECT_THAT(Read("first"),
                testing::AllOf(testing::StartsWith("0 "), HasSubstr("\n599 "), Not(HasSubstr("\n600 "))));
    EXPECT_EQ(Read("first"), Read("second"));
    EXPECT_NE(Read("first"), Read("other"));
}

TEST_F(Program, TheDataFoldersSwitchesLeaveTheGameAsItWas)
{
    ASSERT_EQ(Autoplay("--seed 1 --frames 300 --hashes plain"), 0) << Read("errors");
    for (const char* flag : {"pause", "disable_terrain", "disable_prop", "disable_actors", "lua", "log"}) {
        SCOPED_TRACE(flag);
        // Removing the folder first leaves one switch on at a time, so a difference is the doing
        // of the flag named in the trace. It also clears what the run before stored there.
        std::filesystem::remove_all(m_folder / "data");
        m_folder.Write(fmt::format("data/enable_{}.txt", flag), "");
        // The developer's pause holds loads until its overlay clears it, which a run without a window has not.
        ASSERT_EQ(
            Run("--level Levels/SampleAutoplay --headless --seed 1 --frames 300 --hashes switched", "timeout 120"), 0)
            << Read("errors");
        // The plain run above was made with the same seed and the same number of frames, so the
        // files must agree to the last byte. A switch that changed so much as one frame's state
        // would show here.
        EXPECT_EQ(Read("switched"), Read("plain"));
    }
}

TEST_F(Program, AReplayNeedsNoLevelAndNoticesADifference)
{
    ASSERT_EQ(Autoplay("--record game.replay --hashes played"), 0) << Read("errors");
    EXPECT_EQ(Read("errors"), "") << "a sound game prints nothing but its result";
    // Kept in a string because the replay below writes its own closing line into the same file.
    const std::string result = Read("out");
    // With the levels gone, the replay can take the level from nowhere but the recording. A replay
    // that still read a level's folder would fail at the next run.
    std::filesystem::remove_all(m_folder / "Levels");

    ASSERT_EQ(Run("--replay game.replay --headless --hashes replayed"), 0) << Read("errors");
    EXPECT_EQ(Read("errors"), "");
    EXPECT_EQ(Read("out"), result);
    EXPECT_EQ(Read("replayed"), Read("played"));

    using namespace Engine::Simulation;
    // ReplayFile::Load gives a result that may be empty; value() throws then, which fails the test
    // here instead of further down.
    ReplayFile replay = ReplayFile::Load(m_folder / "game.replay").value();
    auto& hashes = Engine::Proto::EntryFor(*replay.Record.mutable_check_points(), EndGameCheckPointName);
    // Turning all bits around gives a value that is sure to differ from the recorded one. The
    // entry is held by reference, so the change is in the record that Save writes. The replay is
    // given 200 frames, enough to reach frame 123, and reports that very frame.
    hashes.set_frame_hashes(123, ~hashes.frame_hashes(123));
    replay.Save(m_folder / "altered.replay");
    // Status 3 is kept apart from 1, a run that failed, and 2, bad usage: here the game itself
    // ran, but not as it was recorded.
    EXPECT_EQ(Run("--replay altered.replay --headless --frames 200"), 3);
    EXPECT_THAT(Read("errors"), HasSubstr("frame 123"));
    EXPECT_EQ(Read("out"), "") << "no ending is claimed for a game that was not the recorded one";
}

TEST_F(Program, AGameThatFailsReplaysToTheSameFailureInTheSameFrame)
{
    // An empty Frames leaves the run without a limit, so such a case has to end by its failure. A
    // null Failure marks the case that is expected to end well, and chooses the branch of checks
    // below.
    struct Case {
        const char* Name;
        const char* Script;
        const char* Frames;
        /// Of the closing line; none for a game that ended whole.
        const char* Failure;
    };
    // The loop stands on the second line of the script, which is the place that the closing line
    // must name. The timer first fires after a second, so some frames are played and hashed before
    // the failure.
    const char* const runaway = "ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()\n  while true do end\nend, 1)";
    // One call asks for 1e6 units and so passes the limit by itself. Stopped after 10 frames, the
    // same script has not had its timer fire yet, and the run ends with result=none and status 0.
    const char* const flood = "ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()\n"
                              "  for i = 1, 1e6 do ZEVO.CreateUnit(-1, -1, \"Goblin\", 20, 17, 0, 1) end\nend, 1)";
    for (const Case c : {
             Case{"a runaway script", runaway, "", "Trigger.lua.txt:2: The script ran past its budget"},
             Case{"a level past the unit limit", flood, "", "Trigger.lua.txt:2: The level would hold more than "},
             Case{"the same level stopped before it", flood, "--frames 10", nullptr},
         }) {
        m_folder.Write("Levels/SampleAutoplay/Trigger.lua.txt", c.Script);
        const int status = Autoplay(fmt::format("--seed 1 {} --record game.replay --hashes played", c.Frames));
        // All three texts are taken before the replay runs, since it writes to the same out and
        // errors.
        const std::string errors = Read("errors");
        const std::string out = Read("out");
        const std::string played = Read("played");
        if (c.Failure) {
            EXPECT_EQ(status, 1) << c.Name;
            EXPECT_THAT(errors, HasSubstr(c.Failure)) << c.Name;
            EXPECT_EQ(out, "") << c.Name << ": a failed game claims no ending";
            EXPECT_THAT(played, HasSubstr("\n1 ")) << c.Name << ": the game ran until its timer";
        } else {
            EXPECT_EQ(status, 0) << c.Name << errors;
            EXPECT_EQ(out, "frames=10 result=none\n") << c.Name;
        }

        // The replay plays the frame in which the game failed, but no further than the game came.
        EXPECT_EQ(Run("--replay game.replay --headless --hashes replayed"), status) << c.Name;
        // The error text is compared whole, so the replay has to fail with the same words and at
        // the same place in the script. No --frames is passed to it: the recording alone says how
        // far to play, and the case of 10 frames must again close with "frames=10 result=none".
        EXPECT_EQ(Read("errors"), errors) << c.Name;
        EXPECT_EQ(Read("out"), out) << c.Name;
        EXPECT_EQ(Read("replayed"), played) << c.Name;
    }
}

/// A level that failed at the entity limit still runs its destroy callbacks as it ends; one that waits would make one
/// entity more for its timer. The run ends as a failed one does, with its closing line, and never aborts.
TEST_F(Program, ADestroyCallbackPastTheEntityLimitLeavesTheClosingLine)
{
    // The destroy callback's Wait stands on the script's second line and the loop that uses up the
    // entities on its fifth; the expected text below names both places. Changing the line breaks
    // in this script means changing those numbers too.
    m_folder.Write("Levels/SampleAutoplay/Trigger.lua.txt",
                   "ZEVO.Game.RegisterOnDestroyCallback(function()\n  ZEVO.Wait(1)\nend)\n"
                   "ZEVO.TriggerAddTimerEventElapsed(function()\n  while true do ZEVO.CreateRegion(0, 0, 1, 1) end\n"
                   "end, 0.5)");
    const std::string limit = "The level would hold more than 100000 entities of the game (units, regions, timers, "
                              "effects), the most that a level may hold.\n";
    EXPECT_EQ(Autoplay("--seed 1 --frames 100"), 1);
    // The comparison is exact and so fixes the order as well: first the callback's error, met
    // while the level is taken down, then the closing line with the failure that came first.
    // Printing the closing line before the level has ended would turn the two around.
    EXPECT_EQ(Read("errors"), "error: A destroy callback of the level failed: SampleAutoplay/Trigger.lua.txt:2: " +
                                  limit + "zevo: SampleAutoplay/Trigger.lua.txt:5: " + limit);
    EXPECT_EQ(Read("out"), "");
}

TEST_F(Program, AScriptThatRunsAwayInsideLibraryFunctionsFailsTheGame)
{
    // The time in these scripts goes into string.rep and gsub rather than into the script's own
    // steps, so the budget has to count the work done inside the library. In the third, pcall
    // swallows each refused allocation of 1 << 40 bytes, so nothing but the budget ends the loop.
    // The last asks for 1 << 30 bytes at once, four times the 268435456 that the scripts may hold,
    // and fails at its first line.
    struct Case {
        const char* Script;
        const char* Reason;
    };
    const std::string place = "SampleAutoplay/Trigger.lua.txt:";
    for (const Case c : {
             Case{"for i = 1, 1e7 do string.rep('x', 1e8) end", "1: The script ran past its budget"},
             Case{"ZEVO.OnMapStart(function()\n  local s = ('a'):rep(1e5)\n  s:gsub('.-.-.-b', '')\nend)",
                  "3: The script ran past its budget"},
             Case{"ZEVO.OnMapStart(function()\n  while true do pcall(string.rep, 'x', 1 << 40) end\nend)",
                  "2: The script ran past its budget"},
             Case{"local s = string.rep('x', 1 << 30)", "1: not enough memory"},
         }) {
        m_folder.Write("Levels/SampleAutoplay/Trigger.lua.txt", c.Script);
        EXPECT_EQ(Autoplay("--seed 1 --frames 1000"), 1) << c.Script;
        EXPECT_THAT(Read("errors"), HasSubstr("zevo: " + place + c.Reason)) << c.Script;
        EXPECT_EQ(Read("out"), "") << c.Script;
    }
}

TEST_F(Program, UnderACapOfMemoryARunEndsWithItsClosingLine)
{
    // AddressSanitizer reserves a vast range of addresses for its shadow memory, so a cap on
    // virtual memory would stop such a build before the game began.
    if (Testing::UnderAddressSanitizer)
        GTEST_SKIP() << Testing::NoCapUnderAddressSanitizer;
    // The first script holds ever more, the second makes units without end, each well within its own limit when the
    // cap is low: the machine runs out first, in a script call or around it, and the program goes down in order
    // wherever that is.
    const char* const scripts[] = {
        "local held = {}\n"
        "ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()\n"
        "  for i = 1, 2000 do held[#held + 1] = string.rep('x', 1000) .. #held end\n"
        "end, 0.1)",
        "ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()\n"
        "  for i = 1, 2000 do ZEVO.CreateUnit(-1, -1, \"Goblin\", 20, 17, 0, 1) end\n"
        "end, 0.0625)",
    };
    for (const char* script : scripts) {
        m_folder.Write("Levels/SampleAutoplay/Trigger.lua.txt", script);
        // Several caps, because each moves the point at which memory runs out: close to the start
        // with the lowest, deep in the game with the highest. The run must end in the same orderly
        // way at all of them.
        for (const int megabytes : {264, 288, 400, 500}) {
            // "ulimit -v" counts in units of 1024 bytes, hence the shift: 264 MB become 270336. It
            // applies to the shell that std::system starts and to the program within, and ends
            // with that shell, so the test process itself is not capped.
            const int status = Run("--level Levels/SampleAutoplay --headless --seed 1 --frames 5000",
                                   fmt::format("ulimit -v {} &&", megabytes << 10));
            const std::string errors = Read("errors");
            EXPECT_EQ(status, 1) << megabytes << " MB: " << errors << script;
            // The pattern covers the whole text and lets no line break into the middle, so exactly
            // one line may be printed. Two wordings are accepted because under a higher cap one of
            // the game's own limits may be met before the machine's.
            EXPECT_THAT(errors, MatchesRegex("zevo: [^\n]*(memory|would hold more)[^\n]*\n")) << megabytes << " MB";
            EXPECT_EQ(Read("out"), "") << megabytes << " MB";
        }
    }
}

TEST_F(Program, KeepsTheRecordingWhenAnotherFileCannotBeWritten)
{
    // "taken" is a plain file, so nothing can be made below it and the system answers "Not a
    // directory". The name in the message ends in .partial because hashes are first written beside
    // their final name. The failure of one output must not cost the other, so the recording is
    // still expected.
    m_folder.Write("taken", "");
    EXPECT_EQ(Autoplay("--frames 5 --record game.replay --hashes taken/hashes"), 1);
    EXPECT_TRUE(FileExists(m_folder / "game.replay"));
    EXPECT_EQ(Read("errors"), "zevo: Cannot write taken/hashes.partial: Not a directory\n") << "with the reason";
}

TEST_F(Program, APipeNamedForAnOutputIsWrittenIntoNeverReplaced)
{
    const Path pipe = m_folder / "pipe";
    // A FIFO opened for writing without a reader would block, or fail when opened without
    // blocking. The program has to find this out before it plays, as the checks on its message and
    // on the absent recording show.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Nothing reads the pipe: whichever output names it, the run ends before the game starts, saying so. Headless, the
    // level waits for good for its first wave to be called, so a run that played would go on until the time limit.
    for (const std::string output : {"--record pipe", "--hashes pipe --record game.replay"}) {
        EXPECT_EQ(Run("--level Levels/Sample --headless --frames 2000000000 " + output, "timeout 300"), 1) << output;
        EXPECT_EQ(Read("errors"), "zevo: Cannot write pipe: nothing reads it\n") << output;
        EXPECT_EQ(Read("out"), "") << output;
        EXPECT_FALSE(FileExists(m_folder / "game.replay")) << output;
        // Putting a finished file in the place of the name, as is right for a plain file, would
        // destroy the pipe. So the name must still be a FIFO after the refused run, and again
        // after the one that wrote into it.
        EXPECT_TRUE(std::filesystem::is_fifo(pipe)) << output;
    }

    // A reader takes the hashes as the game goes.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    // With O_NONBLOCK the open returns at once though there is no writer. Without it the test
    // would stop here for good, since the writer is started by the next line of this same thread.
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Autoplay("--frames 5 --hashes pipe"), 0) << Read("errors");
    std::string hashes(4096, '\0');
    // The run is over by now, but a few short lines fit into the pipe's buffer and stay there
    // while the reader is open. read gives -1 on an error; without the max, the cast would turn
    // that into a huge length for resize instead of an empty text.
    hashes.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(reader, hashes.data(), hashes.size()))));
    ::close(reader);
    EXPECT_THAT(hashes, testing::AllOf(testing::StartsWith("0 "), HasSubstr("\n4 ")));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_FALSE(FileExists(m_folder / "pipe.partial"));
}

TEST_F(Program, APipeWhoseReaderLeavesEndsTheRunWithItsReasonAndTheRecording)
{
    // Headless, the level waits for good for its first wave to be called: the run goes on until its reader has left,
    // whenever that is, and far past it without an end of its own. The hashes go through the link that names the
    // standard output, into the pipe. (The time limit only ends a run that would go on for good.)
    const std::string command = fmt::format(
        "cd '{}' && {{ timeout 300 '{}' --data-dir data --level Levels/Sample --headless --seed 7 --frames 2000000000 "
        "--record game.replay --hashes /dev/fd/1 2>errors; echo $? >status; }} | head -n 3 >out",
        m_folder.Root().string(), (ContentDirectory().parent_path() / "bin/zevo").string());
    // The status of a pipeline is that of its last command, here head, so the program's own is
    // written to a file by "echo $?" inside the braces. The doubled braces are fmt's way to write
    // one. After three lines head leaves, and a later write meets the closed pipe.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Read("status"), "1\n");
    EXPECT_EQ(Read("errors"), "zevo: Cannot write /dev/fd/1: Broken pipe\n");
    const std::string taken = Read("out");
    EXPECT_THAT(taken, MatchesRegex("0 [0-9]+\n1 [0-9]+\n2 [0-9]+\n"));

    // The recording holds the frames that were played, the three that were read among them.
    EXPECT_EQ(Run("--replay game.replay --headless --hashes replayed"), 0) << Read("errors");
    // The game went on for some frames after the third, until a write failed, so the replay is
    // longer than what was taken. Comparing its beginning is enough to show that it is the same
    // game.
    EXPECT_EQ(Read("replayed").substr(0, taken.size()), taken);
}

TEST_F(Program, ADataFolderThatCannotBeWrittenIsTheOnlyReasonGiven)
{
    // A file where the folder should be: the loading times that --log keeps there cannot be written, and the level
    // fails before it is played.
    m_folder.Write("data", "");
    EXPECT_EQ(Autoplay("--frames 5 --log --hashes hashes"), 1);
    const std::string errors = Read("errors");
    // The pattern is tied to the end of the text by "$" and to the start of a line by the break in
    // front: log lines may come before, but this must be the last. The digits in the file's name
    // are left open.
    EXPECT_THAT(errors, testing::ContainsRegex("\nzevo: Cannot write data/SampleAutoplay/LoadingTime-[0-9]+\\.json: "
                                               "Not a directory\n$"));
    // When the first and the last place of a text are the same, it occurs once.
    EXPECT_EQ(errors.find("\nzevo: "), errors.rfind("\nzevo: ")) << "one closing line";
    EXPECT_FALSE(FileExists(m_folder / "hashes"));
}

TEST_F(Program, AFailedRunLeavesTheFilesOfAnEarlierRunWhole)
{
    // The old contents are short texts that no run would write, so a comparison tells whether
    // either file was touched. Sample needs the module Base, whose image is cut to 30 bytes, and
    // so the level fails while it is loading. Opening the outputs for writing before that point
    // would already have emptied them.
    m_folder.Write("game.replay", "old game");
    m_folder.Write("hashes", "old hashes");
    const Path file = m_folder / "Levels/Base/data.bytes";
    const Bytes image = ReadFile(file);
    WriteFile(file, std::span(image).first(30));
    EXPECT_EQ(Run("--level Levels/Sample --headless --record game.replay --hashes hashes"), 1);
    EXPECT_EQ(Read("game.replay"), "old game");
    EXPECT_EQ(Read("hashes"), "old hashes");
    EXPECT_FALSE(FileExists(m_folder / "hashes.partial"));
}

TEST_F(Program, SaysWhyALevelCannotBePlayed)
{
    // Leaves the run's error text in its file, so a caller can look at it more closely right after
    // the call. One headless frame is the limit, so that a case which wrongly succeeds ends at
    // once and shows as status 0.
    const auto expectFailure = [&](std::string_view arguments, const char* reason) {
        EXPECT_EQ(Run(fmt::format("--headless --frames 1 {}", arguments)), 1) << reason;
        EXPECT_THAT(Read("errors"), HasSubstr(reason));
    };
    expectFailure("--level Levels/Nowhere", "There is no level folder Levels/Nowhere.");
    expectFailure("--level /", "The folder / is no level: a level is a folder inside another.");
    expectFailure("--replay nothing.replay", "nothing.replay");
    // A file that is no replay is named once, in plain words; a record that cannot be decoded is named the same
    // way, after the reader's own line.
    for (const auto& [file, content] :
         {std::pair<const char*, std::string_view>{"empty.replay", ""}, {"text.replay", "not a replay"}}) {
        m_folder.Write(file, std::string(content));
        const std::string reason = fmt::format("zevo: The replay {} is damaged.\n", file);
        expectFailure(fmt::format("--replay {}", file), reason.c_str());
        // The helper finds the reason anywhere in the text; the exact comparison adds that nothing
        // else was printed.
        EXPECT_EQ(Read("errors"), reason);
    }
    // A device reads as an empty file does; a folder is no file to read, and says so in its own words.
    expectFailure("--replay /dev/null", "zevo: The replay /dev/null is damaged.\n");
    EXPECT_EQ(Read("errors"), "zevo: The replay /dev/null is damaged.\n");
    expectFailure("--replay Levels", "Levels");
    EXPECT_THAT(Read("errors"), Not(HasSubstr("damaged")));
    const Bytes noise(64, 0xFF);
    // The archive is sound and has the entry that a replay needs, but 64 bytes of 0xFF are no
    // protobuf message. So the fault is met in decoding the record, a later step than for the two
    // texts above.
    const ArchiveEntry entries[] = {{"record.bytes", noise}};
    WriteFile(m_folder / "noise.replay", WriteZip(entries));
    expectFailure("--replay noise.replay", "zevo: The replay noise.replay is damaged.\n");
    expectFailure("zevo://nothing", "zevo://nothing names no project");
    // The address is quoted in the message with the token's value masked, while its other parts
    // stay readable. The single quotes keep the shell from taking "&" as the end of the command.
    expectFailure("'zevo://open?name=x&token=secret'", "zevo://open?name=x&token=*** names no project");

    // A damaged image is named by its level and its place in the level, once, in plain words; what the reader met, and
    // where the file lies on this machine, are in the log.
    const Path file = m_folder / "Levels/Base/data.bytes";
    Bytes image = ReadFile(file);
    WriteFile(file, std::span(image).first(image.size() / 2));
    const char* damaged = "zevo: The file Base/data.bytes of the level Sample is damaged.\n";
    expectFailure("--level Levels/Sample/", damaged);
    EXPECT_EQ(Read("errors"), damaged);
    // This time the file has its full length and its first 8 bytes, with 64 bytes behind them
    // overwritten. A check of the size or of the very beginning would let it pass, yet the player
    // must be told the same as for the half file.
    std::fill_n(image.begin() + 8, 64, 0x7F);
    WriteFile(file, image);
    expectFailure("--level Levels/Sample", damaged);
    EXPECT_EQ(Read("errors"), damaged);
    // The folder is given by its full path and the log is on. The log may then say where the file
    // lies, but the closing line still names it by level and place.
    expectFailure(fmt::format("--log --level '{}'", (m_folder / "Levels/Sample").string()), damaged);
    EXPECT_THAT(Read("errors"), HasSubstr(file.string() + ": Damaged data image"));
    const std::string logged = Read("errors");
    EXPECT_EQ(logged.find("data.bytes of the level"), logged.rfind("data.bytes of the level")) << "once";
    // Comes last, since it takes the whole module away. A missing folder has a reason of its own,
    // other than that of a damaged file.
    std::filesystem::remove_all(file.parent_path());
    expectFailure("--level Levels/Sample", "Failed to load module Base: the folder ");
    EXPECT_THAT(Read("errors"), HasSubstr("Levels/Base has no file data.bytes"));
}

TEST_F(Program, TheClosingLineOfAFailedRunQuotesWhatCameFromOutsideEscaped)
{
    // Line breaks, a window title, a colour, a bell, DEL, a control of Unicode's second set, a line separator, marks
    // that turn a line around and an invisible space.
    const std::string hostile = "M\x1B]0;owned\x07\nerror: forged\r\x1B[31m\x7F\u009B\u2028\u202E\u200F\u2066\u200B";
    const std::string escaped =
        R"(M\x1B]0;owned\x07\nerror: forged\r\x1B[31m\x7F\u{9B}\u{2028}\u{202E}\u{200F}\u{2066}\u{200B})";
    const auto json = [](std::string_view text) {
        std::string quoted = "\"";
        for (const char c : text)
            quoted += c >= 0 && (c < 0x20 || c == 0x7F) ? fmt::format("\\u{:04x}", c) : std::string(1, c);
        return quoted + "\"";
    };
    const std::string script = Read("Levels/SampleAutoplay/Trigger.lua.txt");
    // Each way in for a name: a launch address, a level's project settings and the module that it depends on, and a
    // replay's script.
    struct Case {
        // Fail writes its hostile input and runs the program, and returns the exit status. It is
        // called in the loop, not while the table is built, so the files of one case are made just
        // before its own run.
        const char* Source;
        std::function<int()> Fail;
        std::string Reason;
    };
    for (const Case& c : {
             Case{"a launch address",
                  [&] {
                      m_folder.Write("address", "zevo://" + hostile);
                      return Run("--headless \"$(cat address)\"");
                  },
                  "zevo: zevo://" + escaped + " names no project"},
             Case{"an unknown key of the project settings",
                  [&] {
                      m_folder.Write("Levels/SampleAutoplay/ProjectSettings.json", "{" + json(hostile) + ": 1}");
                      return Autoplay("--frames 5");
                  },
                  "Unknown field: " + escaped},
             Case{"a module's name",
                  [&] {
                      // Takes away the settings that the case before wrote into this same level.
                      // The last case plays the level again and would otherwise fail on them, not
                      // on its own script.
                      std::filesystem::remove(m_folder / "Levels/SampleAutoplay/ProjectSettings.json");
                      m_folder.Write("Source/Definitions/Settings.json",
                                     "{\"settings\": {\"dependencies\": [\"Base\", " + json(hostile) + "]}}");
                      m_folder.Write("Source/Trigger.lua.txt", "");
                      m_folder.Write("Source/UI.xml", "<UI />");
                      // The packer's output is thrown away, so that a hostile name it might print
                      // does not reach the test's own output. Its status is checked apart from the
                      // game's.
                      const std::string pack =
                          fmt::format("cd '{}' && '{}' Source Levels/Hostile >/dev/null 2>&1", m_folder.Root().string(),
                                      (ContentDirectory().parent_path() / "bin/zevo-pack").string());
                      EXPECT_EQ(std::system(pack.c_str()), 0);
                      return Run("--level Levels/Hostile --headless --frames 5");
                  },
                  "zevo: Failed to load module " + escaped + ": the folder "},
             Case{"a replay's script",
                  [&] {
                      EXPECT_EQ(Autoplay("--frames 5 --record game.replay"), 0) << Read("errors");
                      auto replay = Engine::Simulation::ReplayFile::Load(m_folder / "game.replay").value();
                      // The recording was made from a sound game, then its scripts are renamed and
                      // given a loop without end. The name thus comes to the program through the
                      // replay alone, and the loop makes it appear in an error.
                      auto& scripts = *replay.Record.mutable_map_data()->mutable_scripts();
                      EXPECT_FALSE(scripts.empty());
                      for (auto& recorded : scripts) {
                          recorded.set_name(hostile);
                          recorded.set_content("while true do end");
                      }
                      replay.Save(m_folder / "hostile.replay");
                      return Run("--replay hostile.replay --headless");
                  },
                  // The interpreter keeps the end of a long chunk name.
                  escaped.substr(escaped.find("forged")) + "/Trigger.lua.txt:1: The script ran past its budget"},
         }) {
        SCOPED_TRACE(c.Source);
        EXPECT_EQ(c.Fail(), 1);
        const std::string errors = Read("errors");
        ASSERT_TRUE(errors.ends_with('\n')) << errors;
        // The text ends in a break at size - 1, so the search backwards starts before it, at size
        // - 2. In "a\nb\n" it finds the break at 1 and takes the text from 2 on, "b\n". With a
        // single line nothing is found, and npos + 1 is 0, the start of the text.
        const std::string_view closing = std::string_view(errors).substr(errors.rfind('\n', errors.size() - 2) + 1);
        EXPECT_THAT(std::string(closing), testing::AllOf(testing::StartsWith("zevo: "), HasSubstr(c.Reason)));
        // Every line is the program's own, and holds nothing that the rule would escape.
        for (const std::string_view line : Split(std::string_view(errors).substr(0, errors.size() - 1), '\n')) {
            EXPECT_THAT(std::string(line), MatchesRegex("(zevo|error|warning): .*|\t.*"));
            // A text that the escaping leaves as it is holds nothing left to escape. starts_with
            // gives 0 or 1, which serves as the index that skips the tab of an indented line, so
            // that the tab itself is not put to this test.
            EXPECT_EQ(Escaped(line.substr(line.starts_with('\t'))), line.substr(line.starts_with('\t')));
        }
    }

    // A usage error quotes what it was given by the same rule.
    m_folder.Write("frames", hostile);
    // Passing the text through a file spares it the shell's quoting: the result of "$(cat frames)"
    // in double quotes is not split or expanded again.
    EXPECT_EQ(Run("--frames \"$(cat frames)\""), 2);
    EXPECT_EQ(Read("errors"), "--frames: " + escaped + " is no whole number\nRun with --help for more information.\n");
}

TEST(Benchmarks, NameWhatTheyDoNotTakeByTheEscapingRule)
{
    // The benchmarks need no level, so this is a plain test with a bare folder instead of the
    // fixture and its copy of the samples.
    const TempDirectory folder;
    for (const std::string argument :
         {"--unknown", "--unknown\x1B]0;owned\x07\nzevo: forged\u202E", "--benchmark_min_time=x\ny",
          "--benchmark_min_time=x", "--benchmark_filter=\x1B[2J"}) {
        SCOPED_TRACE(Escaped(argument));
        folder.Write("argument", argument);
        const std::string command =
            fmt::format("cd '{}' && '{}' \"$(cat argument)\" >out 2>errors", folder.Root().string(),
                        (ContentDirectory().parent_path() / "bin/zevo-bench").string());
        // Status 2 means bad usage here as it does for the game, and the empty output shows that
        // the argument was refused before a benchmark began.
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
        EXPECT_EQ(ReadTextFile(folder / "out"), "") << "no benchmark ran";
        const std::string errors = ReadTextFile(folder / "errors");
        EXPECT_THAT(errors, testing::EndsWith(": " + Escaped(argument) + "\n"));
        ASSERT_TRUE(errors.ends_with('\n'));
        for (const std::string_view line : Split(std::string_view(errors).substr(0, errors.size() - 1), '\n'))
            EXPECT_EQ(Escaped(line), line);
        EXPECT_THAT(errors, testing::StartsWith(argument == "--benchmark_min_time=x" ? "The value of" : "zevo-bench: "))
            << "a value that the library cannot read is its to name, and holds nothing that the rule would change";
    }
}

/// The program, started beside the test so that the test can signal it. It dies with the test.
class Started : public ChildProcess {
public:
    // "exec" makes env take the shell's place, and env in turn becomes the program, so the process
    // that a signal reaches is the game and not a shell around it.
    Started(const Path& folder, const std::string& arguments, const char* environment)
        : ChildProcess(fmt::format("cd '{}' && exec env {} '{}' --data-dir data {} >out 2>errors", folder.string(),
                                   environment, (ContentDirectory().parent_path() / "bin/zevo").string(), arguments),
                       SIGKILL)
    {}
};

// The frozen script doubles a string 26 times, to 67108864 bytes, and compares it with an equal
// copy. Lua does not share long strings, so each comparison walks through the bytes while it
// counts as a single step. The game must still end when it is told to. Its message before the loop
// tells the test when the freeze begins, and needs --log to be seen.
TEST_F(Program, SigintAndSigtermEndTheGameFrozenOrNot)
{
    // Comparing two long strings is one instruction however long they are, so no count of the script's steps can
    // end this.
    const std::string frozen = R"(
ZEVO.OnMapStart(function()
    local s = "x"
    for i = 1, 26 do s = s .. s end
    local t = s:sub(1)
    ZEVO.LogMessage("freezing now")
    while s == t do end
end))";
    struct Case {
        bool frozen, headless;
        int signal;
        /// Sent a second time, which ends the game where it stands, without the grace.
        bool twice = false;
    };
    const std::string sample = Read("Levels/Sample/Trigger.lua.txt");
    for (const Case c : {Case{false, true, SIGINT}, Case{false, false, SIGTERM}, Case{true, false, SIGTERM},
                         Case{true, true, SIGINT}, Case{true, true, SIGTERM, true}, Case{false, true, SIGHUP}}) {
        SCOPED_TRACE(
            fmt::format("frozen {}, headless {}, signal {}, twice {}", c.frozen, c.headless, c.signal, c.twice));
        m_folder.Write("Levels/Sample/Trigger.lua.txt", c.frozen ? sample + frozen : sample);
        // A recording left by the case before would satisfy the check for one, or break the check
        // that a frozen game leaves none.
        std::filesystem::remove(m_folder / "game.replay");
        Started program(m_folder.Root(),
                        fmt::format("--level Levels/Sample --log --record game.replay --hashes hashes {}",
                                    c.headless ? "--headless" : ""),
                        "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
        // The sample plays until a wave is called: it ends only when it is told to.
        const auto started = [&] {
            if (c.frozen)
                return ReadTextFile(m_folder / "errors").find("freezing now") != std::string::npos;
            // The hashes grow under the .partial name while the game runs. Thirty lines are the
            // frames 0 to 29, which is why the finished file is later asked for "\n29 ".
            const Path partial = m_folder / "hashes.partial";
            return FileExists(partial) && std::ranges::count(ReadTextFile(partial), '\n') >= 30;
        };
        // The loop also ends when the program has died, so a failed start is reported with its
        // error text instead of being waited for.
        while (program.IsRunning() && !started())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(program.IsRunning()) << ReadTextFile(m_folder / "errors");
        program.Signal(c.signal);
        if (c.twice) {
            // Signals of one kind do not queue: sent at once, the second could merge with the
            // first. The pause lets the first be taken, so the second arrives within the grace
            // that it is meant to cut short.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            program.Signal(c.signal);
        }
        // A program that went on would hold the test until its time limit.
        const int status = program.Wait();
        // The wait status must say that the signal ended the process. An exit with a code of 128
        // and more would fail here, though a shell reports both alike.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "ends by the signal, as programs do";
        if (!c.frozen) {
            // A game that still runs closes its files before it goes, and Load shows that the
            // recording is whole. A frozen one cannot come to that, so it must leave neither a
            // recording nor the unfinished hashes.
            ASSERT_TRUE(FileExists(m_folder / "game.replay")) << "the game is kept";
            EXPECT_TRUE(Engine::Simulation::ReplayFile::Load(m_folder / "game.replay"));
            EXPECT_THAT(Read("hashes"), HasSubstr("\n29 "));
        } else {
            EXPECT_FALSE(FileExists(m_folder / "game.replay"));
            EXPECT_FALSE(FileExists(m_folder / "hashes.partial")) << "nothing half written stays behind";
        }
    }
}

TEST_F(Program, ARecordingEndedByASignalReplaysTheFramesThatWerePlayed)
{
    // Each simulation frame is slow, so that the signal most often lands while one is being taken.
    m_folder.Write("Levels/Sample/Trigger.lua.txt", Read("Levels/Sample/Trigger.lua.txt") + R"(
ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()
    local x = 0
    for i = 1, 2000000 do x = x + i end
end, 0.01))");
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Started program(m_folder.Root(), "--level Levels/Sample --headless --record game.replay --hashes played",
                        "ASAN_OPTIONS=detect_leaks=0");
        const Path partial = m_folder / "played.partial";
        while (program.IsRunning() && !(FileExists(partial) && std::ranges::count(ReadTextFile(partial), '\n') >= 20))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(program.IsRunning()) << Read("errors");
        program.Signal(signal);
        // The files are read only after the process has gone, since it finishes them after the
        // signal arrives.
        program.Wait();

        ASSERT_EQ(Run("--replay game.replay --headless --hashes replayed"), 0) << Read("errors");
        // The files are compared whole, not just in their common part. If the run had recorded a
        // frame without its hash, or hashed one that the recording lacks, one of the two would be
        // longer.
        EXPECT_EQ(Read("replayed"), Read("played")) << "the replay ends where the run did";
    }
}

TEST_F(Program, ContentFaultsNameTheirFileWithoutTheLog)
{
    struct Case {
        const char* file;
        std::string text;
        const char* error;
    };
    const std::string script = Read("Levels/Sample/Trigger.lua.txt");
    for (const Case& c :
         {Case{"UI.xml", "<UI><Frame", "UI.xml of module Sample"},
          Case{"Trigger.lua.txt", script + "\nZEVO.OnMapStart(function( end)", "Sample/Trigger.lua.txt:"},
          Case{"Trigger.lua.txt", script + "\nZEVO.OnMapStart(function() error('no start') end)",
               "Sample/Trigger.lua.txt:"},
          Case{"GameEntityList.json", "{\"units\": ", "GameEntityList.json"}}) {
        SCOPED_TRACE(c.text);
        // A fresh copy for each case, so that it has one fault and not also those of the cases
        // before.
        std::filesystem::remove_all(m_folder / "Levels");
        std::filesystem::copy(ContentDirectory() / "Levels", m_folder / "Levels",
                              std::filesystem::copy_options::recursive);
        m_folder.Write(fmt::format("Levels/Sample/{}", c.file), c.text);
        // The status is 0: a fault in a level's content is reported and the game plays on without
        // that part, unlike a damaged data image, which ends the run.
        EXPECT_EQ(Run("--level Levels/Sample --headless --frames 30"), 0);
        EXPECT_THAT(Read("errors"), HasSubstr(c.error));
        EXPECT_THAT(Read("errors"), Not(HasSubstr("Loading time"))) << "only errors, without the log";
    }
}

TEST_F(Program, RefusesBadUsage)
{
    for (const char* arguments :
         {"--nonsense", "--frames 0", "--seed x", "--level a --replay b", "--level ''", "--headless --screenshot a.png",
          "--play-online --replay b", "--record same --hashes same", "--replay r --hashes ./r",
          "--level a --hashes h --screenshot ../${PWD##*/}/h", "--headless", "--headless --frames 100",
          "--headless 'zevo://play?id=5'", "--hashes h", "--record r --frames 5"})
        EXPECT_EQ(Run(arguments), 2) << arguments;
    // The error file holds the text of the last run alone, so this is the answer to the final
    // entry of the list, "--record r --frames 5".
    EXPECT_THAT(Read("errors"), HasSubstr("--record and --hashes write a level or a replay played alone"));
    EXPECT_EQ(Run("--headless"), 2);
    EXPECT_THAT(Read("errors"), HasSubstr("--headless plays a level or a replay alone"));
    EXPECT_EQ(Run("--help"), 0);
    EXPECT_THAT(Read("out"), HasSubstr("--hashes FILE"));
    // A count that is written otherwise than in digits is told as such, not as one out of range.
    struct Count {
        const char* Given;
        const char* Said;
    };
    // Two kinds of refusal: what is not written as a whole number is quoted back, and what is one
    // but falls outside 1 to 2147483647 is told the range. The shell turns '' into an empty
    // argument, and the quote of nothing leaves two spaces in the message.
    for (const Count c :
         {Count{"1e3", "--frames: 1e3 is no whole number"}, Count{"5.0", "--frames: 5.0 is no whole number"},
          Count{"''", "--frames:  is no whole number"}, Count{"x", "--frames: x is no whole number"},
          Count{"-3", "not in range 1 to 2147483647"}, Count{"99999999999", "not in range 1 to 2147483647"}}) {
        EXPECT_EQ(Run(fmt::format("--level Levels/Sample --headless --frames {}", c.Given)), 2) << c.Given;
        EXPECT_THAT(Read("errors"), HasSubstr(c.Said)) << c.Given;
    }
}

TEST_F(Program, DrawsTheSameGameInAWindow)
{
    // The graphics driver is unloaded with the window, after which a leak checker takes its globals for leaks.
    const char* environment = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
    ASSERT_EQ(
        Run("--level Levels/SampleAutoplay --seed 1 --frames 400 --hashes drawn --screenshot picture.png", environment),
        0)
        << Read("errors");
    ASSERT_EQ(Autoplay("--seed 1 --frames 400 --hashes unseen"), 0);
    // Both runs have the same seed and number of frames and differ in the window alone, so equal
    // hashes show that drawing does not act on the simulation.
    EXPECT_EQ(Read("drawn"), Read("unseen"));

    const Image picture = DecodeImage(ReadFile(m_folder / "picture.png"));
    // The points are taken relative to the picture's size: close to a corner for the sea, on the
    // middle column for the grass. Comparing two channels of one pixel, rather than with a fixed
    // colour, leaves room for differences in lighting and drivers.
    const Color sea = picture.At(picture.Width - 5, picture.Height - 5);
    const Color grass = picture.At(picture.Width / 2, picture.Height * 3 / 4);
    EXPECT_GT(sea.B, sea.G);
    EXPECT_GT(grass.G, grass.B);
}

TEST_F(Program, ARunOfSomeFramesEndsWhileTheGamePausesWithTheFramesItPlayed)
{
    // Each pauses the game half a second in, for good: no one is there to press a button or to resume. A drawn run
    // pauses as a headless one does; once is enough to show it.
    const char* const pauses[] = {
        "ZEVO.ShowMessageWithButtonText('Hold', 'Wait here.', 'Go on')",
        "ZEVO.ShowBigHeadMessage('Hold', 'Wait here.', '', {pause = true})",
        "ZEVO.DebugPause()",
    };
    const std::string sample = Read("Levels/Sample/Trigger.lua.txt");
    for (const char* const pause : pauses) {
        for (const bool headless : {true, false}) {
            // Compares pointers, which is enough because both come from this one array. It leaves
            // four runs: three without a window and one with.
            if (!headless && pause != pauses[0])
                continue;
            SCOPED_TRACE(fmt::format("{}, headless {}", pause, headless));
            // The pause is passed as an argument, so the braces of "{pause = true}" reach the
            // script as they are; in the format text itself they would be taken for a placeholder.
            // The sample's own script is put before it anew each time, so that the pauses do not
            // pile up.
            m_folder.Write(
                "Levels/Sample/Trigger.lua.txt",
                fmt::format("{}\nZEVO.TriggerAddTimerEventElapsed(function() {} end, 0.5)\n", sample, pause));
            // Before, the run stood at the paused frame, drawing, for ever.
            ASSERT_EQ(Run(fmt::format("--level Levels/Sample --seed 1 --frames 40 --record game.replay --hashes played "
                                      "{}",
                                      headless ? "--headless" : ""),
                          headless ? "" : "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0"),
                      0)
                << Read("errors");
            const std::string out = Read("out");
            // The closing line counts the frames that the game played, as the hashes and the recording do.
            EXPECT_THAT(out, MatchesRegex("frames=[0-9]+ result=none\n"));
            // From "frames=8 result=none" the text after the "=" is "8 result=none", and stoi
            // stops at the space and gives 8. Fewer than 40 shows that the pause took hold, and at
            // least 8 that the game ran before it.
            const int played = std::stoi(out.substr(out.find('=') + 1));
            EXPECT_GE(played, 8);
            EXPECT_LT(played, 40) << "the game stood paused";
            EXPECT_EQ(std::ranges::count(Read("played"), '\n'), played);

            // The replay is given no number of frames. It must stop at the paused frame by itself
            // and close with the same count.
            ASSERT_EQ(Run("--replay game.replay --headless --hashes replayed"), 0) << Read("errors");
            EXPECT_EQ(Read("out"), out);
            EXPECT_EQ(Read("replayed"), Read("played"));
        }
    }
}

TEST_F(Program, ADrawnGameCountsTheGraphicsMemoryInItsPerformanceFigures)
{
    m_folder.Write("Levels/SampleAutoplay/Trigger.lua.txt", Read("Levels/SampleAutoplay/Trigger.lua.txt") + R"(
ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()
    ZEVO.LogMessage(("graphics %d"):format(ZEVO.PerformanceTracking.CollectStats().GfxDriver))
end, 0.5))");
    // Reads the number from the last "graphics " message of the log; 9 is the length of that word
    // with its space. If there is none it returns -1, which fails both comparisons below: more
    // than 921600 bytes with a window, and exactly 0 without.
    const auto last = [&] {
        const std::string log = Read("errors");
        const auto at = log.rfind("graphics ");
        EXPECT_NE(at, std::string::npos) << log;
        return at == std::string::npos ? -1 : std::stoll(log.substr(at + 9));
    };
    ASSERT_EQ(Run("--level Levels/SampleAutoplay --seed 1 --frames 60 --log",
                  "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0"),
              0)
        << Read("errors");
    // At least the screen's colour, 4 bytes a pixel.
    EXPECT_GT(last(), 640 * 360 * 4);
    ASSERT_EQ(Autoplay("--seed 1 --frames 60 --log"), 0) << Read("errors");
    EXPECT_EQ(last(), 0) << "nothing is drawn without a window";
}

/// Takes connections on loopback and never answers them, as a server that has hung: the launcher then waits its full
/// second for the data patch, and the loading page stays long enough to be seen.
class SilentServer {
public:
    SilentServer() : m_socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        // Port 0 lets the system choose a free one, so tests that run side by side do not collide.
        // getsockname then tells which it was, in network byte order, hence the ntohs.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), size), 0);
        // The system completes connections for a listening socket by itself, up to the backlog. So
        // a client gets its connection and then waits for an answer, though accept is never
        // called.
        EXPECT_EQ(listen(m_socket, 8), 0);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    // Closing the socket ends the silence, so the server must live as long as the run that is to
    // wait for it.
    ~SilentServer() { close(m_socket); }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}", m_port); }

private:
    int m_socket;
    int m_port = 0;
};

bool IsGold(Color c)
{
    // Both comparisons between channels are strict, so greys and white fail: (0.9, 0.7, 0.3) is
    // gold, (0.8, 0.8, 0.8) is not. The first condition shuts out dark browns.
    return c.R > 0.6f && c.R > c.G && c.G > c.B;
}

/// A copy of the program and its content, whose levels the home screen lists.
Path Install(const Path& folder)
{
    // bin and content lie side by side as in the original, and the tests rely on the copied
    // program using the content next to it. The bin folder has to be made first: copying into a
    // name that does not exist would make a file called "bin".
    const Path installed = folder / "installed";
    std::filesystem::create_directories(installed / "bin");
    std::filesystem::copy(ContentDirectory().parent_path() / "bin/zevo", installed / "bin");
    std::filesystem::copy(ContentDirectory(), installed / "content", std::filesystem::copy_options::recursive);
    return installed;
}

/// A level whose simulation acts on a translation, and builds a translated template until the frames' limit, plays the
/// same frames to the same end in English and in French, a second language of the game made as a copy of English.
TEST_F(Program, ALevelPlaysTheSameGameInEveryLanguage)
{
    const Path installed = Install(m_folder.Root());
    const Path localization = installed / "content/Assets/Bundles/Data/Localization";
    const std::string english = ReadTextFile(localization / "Languages/English.asset");
    // Guards the replacement below. If the text were not found, nothing would be replaced, and the
    // second language would be one more English.
    ASSERT_THAT(english, HasSubstr(R"("Code": "en")"));
    WriteFile(localization / "Languages/French.asset",
              AsBytes(ReplaceAll(english, R"("Code": "en")", R"("Code": "fr")")));
    WriteFile(localization / "LanguageSource.prefab",
              AsBytes(std::string_view(R"({"name": "LanguageSource", "components": [{"type": "LanguageSource", )"
                                       R"("Languages": ["Assets/Bundles/Data/Localization/Languages/English.asset", )"
                                       R"("Assets/Bundles/Data/Localization/Languages/French.asset"]}]})")));

    // The level's text of "hint" is 25 bytes, and 1,100 in French.
    m_folder.Write("Source/Definitions/Settings.json", R"({"settings": {"dependencies": ["Sample"]}})");
    m_folder.Write("Source/Definitions/Texts.json",
                   fmt::format(R"({{"localizationEntries": {{"hint": {{"text": "{}", "translations": {{"fr": )"
                               R"({{"text": "{}"}}}}}}}}}})",
                               std::string(25, 'a'), std::string(1100, 'b')));
    m_folder.Write("Source/UI.xml", R"(<UI><Text name="T" translationKey="hint"/></UI>)");
    // The gold given depends on the length of the text, so a simulation that took it from the
    // chosen language would add 25 or 1100 and the hashes would part. Each call also makes at
    // least 100 frames, so the limit of 20000 is met by the 200th call at the latest, 12.5 seconds
    // in. Appending the count makes each text a new one.
    m_folder.Write("Source/Trigger.lua.txt", R"(local root = ZEVO.GetUiRootFrame()
calls = 0
ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()
    ZEVO.AddGold(1, #ZEVO.GetTranslationText('hint'))
    for k = 1, 50 do
        calls = calls + 1
        ZEVO.SetTextFrameText(ZEVO.CreateTextFrame(root), ZEVO.GetTranslationText('hint') .. calls)
        ZEVO.CreateFrameFromXml(root, 'T')
    end
end, 0.0625)
)");
    const std::string pack =
        fmt::format("cd '{}' && '{}' Source Levels/Lingo >/dev/null 2>&1", m_folder.Root().string(),
                    (ContentDirectory().parent_path() / "bin/zevo-pack").string());
    ASSERT_EQ(std::system(pack.c_str()), 0);
    // The source above holds only definitions, texts, a page and a script. The ground, paths and
    // units that a level needs as well are borrowed from the sample.
    for (const char* kept : {"GameEntityList.json", "Pathfinding.bytes", "Terrain.json", "Waypoints.json"})
        std::filesystem::copy_file(m_folder / "Levels/SampleAutoplay" / kept, m_folder / "Levels/Lingo" / kept);

    std::map<std::string, std::string> hashes, errors;
    for (const char* language : {"English", "French"}) {
        // The folder is emptied so that nothing the English run stored is there for the French
        // one; the preference file then chooses the language.
        std::filesystem::remove_all(m_folder / "data");
        m_folder.Write("data/preferences.json", fmt::format(R"({{"Localization.Language": "{}"}})", language));
        EXPECT_EQ(
            Run("--level Levels/Lingo --headless --seed 1 --frames 300 --hashes hashes", {}, installed / "bin/zevo"), 1)
            << language;
        hashes[language] = Read("hashes");
        errors[language] = Read("errors");
    }
    EXPECT_THAT(errors["English"], HasSubstr("zevo: Lingo/Trigger.lua.txt:"));
    EXPECT_THAT(errors["English"], HasSubstr(": The level's scripts would make more than 20000 UI frames"));
    EXPECT_EQ(errors["French"], errors["English"]);
    // Two empty files would be equal too. This makes sure that the comparison of the hashes covers
    // frames that were really played.
    EXPECT_GT(std::ranges::count(hashes["English"], '\n'), 3);
    EXPECT_EQ(hashes["French"], hashes["English"]);
}

TEST_F(Program, ClicksFromHomeIntoALevelWhoseEndLeadsHome)
{
    // An installation of its own, whose autoplaying sample is won after a few seconds: drawn in software, the whole
    // game would take minutes.
    const Path installed = Install(m_folder.Root());
    const Path trigger = installed / "content/Levels/SampleAutoplay/Trigger.lua.txt";
    // The victory is appended to the installed copy's script. The home screen lists the levels of
    // that copy, not those in the test's own folder.
    WriteFile(trigger,
              AsBytes(ReadTextFile(trigger) + "\nZEVO.OnMapStart(function() ZEVO.Wait(4) ZEVO.SetVictory() end)\n"));
    const SilentServer server;
    m_folder.Write("data/preferences.json", fmt::format(R"({{"NetworkManager.ServerAddress": "{}"}})", server.Url()));
    // The page fades in for a second, as long as the launcher waits for the silent server.
    m_folder.Write("steps", R"(scene Launch
seconds 0.7
screenshot loading.png
scene Home
shown Sample autoplay
frames 30
screenshot home.png
click Sample autoplay
scene Level
shown Ogres slain: 0
screenshot level.png
scene Home
shown Victory
frames 30
screenshot result.png
click Back
shown Won
screenshot won.png
quit
)");
    const char* environment = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
    ASSERT_EQ(Run("--test-steps steps", environment, installed / "bin/zevo"), 0) << Read("errors");

    // Kept beside the test programs, for people to look at.
    const Path kept = ContentDirectory().parent_path() / "tests/Screenshots";
    std::filesystem::create_directories(kept);
    for (const char* file : {"loading.png", "home.png", "level.png", "result.png", "won.png"})
        std::filesystem::copy_file(m_folder / file, kept / fmt::format("RoundTrip-{}", file),
                                   std::filesystem::copy_options::overwrite_existing);

    const auto picture = [&](const char* file) { return DecodeImage(ReadFile(m_folder / file)); };
    // The first level's button on the list, and the result's button below the level's name.
    const auto firstEntry = [](const Image& image) { return image.At(480, 284); };
    // Fixed points for the window's size and the layout of these pages. When either changes they
    // must be measured again, or the checks for an absent gold button would pass for the wrong
    // reason.
    const auto back = [](const Image& image) { return image.At(640, 458); };
    EXPECT_FALSE(IsGold(firstEntry(picture("loading.png")))) << "the loading page hides the home screen";
    EXPECT_TRUE(IsGold(firstEntry(picture("home.png"))));
    const Image level = picture("level.png");
    const Color ground = level.At(level.Width / 2, level.Height * 3 / 4);
    EXPECT_GT(ground.G, ground.B) << "the island, not the home screen's blue";
    EXPECT_FALSE(IsGold(firstEntry(picture("result.png")))) << "the result stands in the list's place";
    EXPECT_TRUE(IsGold(back(picture("result.png"))));
    EXPECT_TRUE(IsGold(firstEntry(picture("won.png"))));
}

TEST_F(Program, ALevelThatFailsToLoadFromHomeSaysWhyAndLeadsHome)
{
    const Path installed = Install(m_folder.Root());
    const Path data = installed / "content/Levels/Sample/data.bytes";
    const Bytes image = ReadFile(data);
    // The first 30 bytes are too few for an image, so the load fails after the level was chosen.
    // The steps then go through the page that says so and back to the list, and the run itself
    // counts as a success.
    WriteFile(data, std::span(image).first(30));
    m_folder.Write("steps", R"(scene Home
click Sample
shown Not played
seconds 3
screenshot failed.png
click Back
shown Sample autoplay
quit
)");
    ASSERT_EQ(
        Run("--test-steps steps", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", installed / "bin/zevo"), 0)
        << Read("errors");
    const std::string reason = "The file Sample/data.bytes of the level Sample is damaged.";
    EXPECT_THAT(Read("errors"), HasSubstr(reason)) << "without the log as well";
    EXPECT_EQ(Read("errors").find(reason), Read("errors").rfind(reason)) << "once";
    // Unlike with --log, what is printed here must name the file by its level alone.
    EXPECT_THAT(Read("errors"), Not(HasSubstr(installed.string()))) << "no path of this machine";
    const Path kept = ContentDirectory().parent_path() / "tests/Screenshots";
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(m_folder / "failed.png", kept / "FailedLoad.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(Program, AScrambledGameWhoseSceneCannotBeMadeEndsWithTheReason)
{
    // Nothing in such a scene could end the run: without the fault mended, a row holds the test until its guard. The
    // guard only tells a row that never ends; each ends within its first frames.
    const Path installed = Install(m_folder.Root());
    const Path program = installed / "bin/zevo";
    // Recorded while the installation is still whole, for the row that spoils it and then plays a
    // replay.
    ASSERT_EQ(Run("--level Levels/SampleAutoplay --headless --frames 5 --record game.replay", {}, program), 0)
        << Read("errors");
    const char* window = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
    const char* level = "--level Levels/SampleAutoplay --frames 30";
    const char* noHud = "zevo: The level cannot be played: There is no ObjectTemplate at Assets/Ui/Hud.prefab.\n";
    const auto removed = [](const std::string&) { return std::optional<std::string>(); };
    struct Case {
        const char* What;
        const char* File;
        // Gets the file's text and returns what to put in its place; an empty optional means that
        // the file is to be removed.
        std::function<std::optional<std::string>(const std::string& original)> Spoil;
        std::string Arguments;
        const char* Environment;
        std::string Reason;
    };
    for (const Case& c : {
             Case{"the HUD's template is missing", "installed/content/Assets/Ui/Hud.prefab", removed,
                  fmt::format("{} --headless", level), "", noHud},
             Case{"the same, in a window", "installed/content/Assets/Ui/Hud.prefab", removed, level, window, noHud},
             Case{"the same, for a replay", "installed/content/Assets/Ui/Hud.prefab", removed,
                  "--replay game.replay --headless", "", noHud},
             Case{"the HUD's template is broken", "installed/content/Assets/Ui/Hud.prefab",
                  [](const std::string& original) { return original.substr(0, original.size() / 2); },
                  fmt::format("{} --headless", level), "",
                  "zevo: The level cannot be played: Cannot load Assets/Ui/Hud.prefab: JSON parse error"},
             Case{"a template that the HUD names is missing", "installed/content/Assets/Ui/Hud/PauseMenu.prefab",
                  removed, fmt::format("{} --headless", level), "",
                  "zevo: The level cannot be played: Cannot load Assets/Ui/Hud.prefab: children: children: There is "
                  "no ObjectTemplate at Assets/Ui/Hud/PauseMenu.prefab.\n"},
             Case{"a tile set that the level's terrain names is missing", "Levels/SampleAutoplay/Terrain.json",
                  [](std::string terrain) {
                      const std::string_view tiles = "Assets/Bundles/Terrain/Configs/CliffSet_01.asset";
                      // The check after this find matters: a tile set that the terrain no longer
                      // names would leave nothing to replace, and the row would test an intact
                      // level.
                      const std::size_t at = terrain.find(tiles);
                      EXPECT_NE(at, std::string::npos);
                      return std::optional(terrain.replace(at, tiles.size(), "Assets/Nowhere.asset"));
                  },
                  fmt::format("{} --headless", level), "",
                  "zevo: Failed to load the terrain: Cannot load the tile set \"Assets/Nowhere.asset\"."},
             Case{"the game's launch page is missing", "installed/content/Assets/Ui/LoadingPage.prefab", removed,
                  "--frames 30", window,
                  "zevo: The scene Launch cannot be made: There is no ObjectTemplate at "
                  "Assets/Ui/LoadingPage.prefab.\n"},
         }) {
        SCOPED_TRACE(c.What);
        const Path file = m_folder / c.File;
        // The original is kept and written back at the end of the row, so that each row meets one
        // fault in an otherwise whole installation.
        const std::string original = ReadTextFile(file);
        if (const std::optional<std::string> spoilt = c.Spoil(original))
            WriteFile(file, AsBytes(*spoilt));
        else
            std::filesystem::remove(file);
        // Each row must end by itself with status 1. The guard's KILL would give another status,
        // so a run that hangs fails the comparison instead of passing as a failed game.
        EXPECT_EQ(Run(c.Arguments, fmt::format("{} timeout -s KILL 300", c.Environment), program), 1) << Read("errors");
        EXPECT_THAT(Read("errors"), HasSubstr(c.Reason));
        EXPECT_THAT(Read("errors"), Not(HasSubstr("(on the object"))) << "said once, as the run's end";
        WriteFile(file, AsBytes(original));
    }
}

TEST_F(Program, ALevelWhoseSceneCannotBeMadeFromHomeSaysWhyAndLeadsHome)
{
    const Path installed = Install(m_folder.Root());
    // The same fault as in the test above, with another outcome: started from the home screen, the
    // level's failure is shown on a page and the program lives on, so the run ends with 0 when the
    // steps say quit.
    std::filesystem::remove(installed / "content/Assets/Ui/Hud.prefab");
    m_folder.Write("steps", R"(scene Home
click Sample autoplay
shown Not played
shown There is no ObjectTemplate at Assets/Ui/Hud.prefab.
click Back
shown Sample autoplay
quit
)");
    ASSERT_EQ(
        Run("--test-steps steps", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", installed / "bin/zevo"), 0)
        << Read("errors");
    EXPECT_THAT(Read("errors"),
                HasSubstr("The level cannot be played: There is no ObjectTemplate at Assets/Ui/Hud.prefab."));
}

TEST_F(Program, AScriptThatRunsAwayInALevelPlayedFromHomeSaysWhyAndLeadsHome)
{
    // The level has started and is drawn when its script runs away, once past its instructions, once past its memory.
    struct Case {
        const char* Script;
        const char* Reason;
    };
    // The first loop makes nothing and so meets the limit on instructions; the second keeps a new
    // table each round, and memory runs out first. The wait of a second puts both after the start,
    // and the step "scene Level" confirms that the level was reached before "Not played" is shown.
    for (const Case c :
         {Case{"ZEVO.OnMapStart(function() ZEVO.Wait(1) while true do end end)",
               "SampleAutoplay/Trigger.lua.txt:1: The script ran past its budget of 100000000 instructions in one "
               "call."},
          Case{"local t = {} ZEVO.OnMapStart(function() ZEVO.Wait(1) while true do t[#t + 1] = {} end end)",
               "SampleAutoplay/Trigger.lua.txt:1: not enough memory: the scripts would hold more than their 268435456 "
               "bytes"}}) {
        const Path installed = Install(m_folder.Root());
        WriteFile(installed / "content/Levels/SampleAutoplay/Trigger.lua.txt", AsBytes(std::string(c.Script)));
        m_folder.Write("steps", R"(scene Home
click Sample autoplay
scene Level
shown Not played
click Back
shown Sample autoplay
quit
)");
        ASSERT_EQ(
            Run("--test-steps steps", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", installed / "bin/zevo"),
            0)
            << Read("errors");
        EXPECT_THAT(Read("errors"), HasSubstr(std::string("The level cannot be played: ") + c.Reason));
        // The next round installs anew into the same place, and copying without leave to overwrite
        // fails on files that are already there.
        std::filesystem::remove_all(installed);
    }
}

TEST_F(Program, TheHomeScreensListStaysInItsPanelForAnyNumberOfLevels)
{
    const Path installed = Install(m_folder.Root());
    // Twelve more levels than the content brings, one with a name too long for a button, so that
    // the list is tried in height and in width at once.
    for (const char* name : {"AVeryLongNameForALevelThatNoButtonCouldHold", "Second", "Third", "Fourth", "Fifth",
                             "Sixth", "Seventh", "Eighth", "Ninth", "Tenth", "Eleventh", "Twelfth"})
        std::filesystem::copy(installed / "content/Levels/Sample", installed / "content/Levels" / name,
                              std::filesystem::copy_options::recursive);
    m_folder.Write("steps", "scene Home\nshown Sample autoplay\nseconds 2\n"
                            "screenshot many.png\nquit\n");
    ASSERT_EQ(
        Run("--test-steps steps", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", installed / "bin/zevo"), 0)
        << Read("errors");
    const Path kept = ContentDirectory().parent_path() / "tests/Screenshots";
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(m_folder / "many.png", kept / "ManyLevels.png",
                               std::filesystem::copy_options::overwrite_existing);
    // Below the panel, between it and the online button, lies the home screen's ground, whatever the list holds.
    const Image picture = DecodeImage(ReadFile(m_folder / "many.png"));
    // Buttons are gold, so one that ran out of the panel at the bottom would show at this point.
    // Like the other fixed points, it belongs to the present layout.
    EXPECT_FALSE(IsGold(picture.At(640, 590)));
}

// The absence is asked for only after another level is shown and ten more frames are drawn. Asked
// at once, it would also hold for a list that has not been filled yet.
TEST_F(Program, TheHomeScreenOffersTheDuelOnlyThroughPlayOnline)
{
    // The levels are listed in order, the duel before the other levels, had it a place.
    m_folder.Write("steps",
                   "scene Home\nshown Crowded battle\nframes 10\nabsent Sample duel\nshown Play online\nquit\n");
    ASSERT_EQ(Run("--test-steps steps", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0",
                  Install(m_folder.Root()) / "bin/zevo"),
              0)
        << Read("errors");
}

TEST_F(Program, ALaunchAddressSaysWhyItsProjectWasNotPlayed)
{
    struct Case {
        const char* PlatformUrl;
        const char* Reason;
    };
    const Path installed = Install(m_folder.Root());
    for (const Case c :
         {Case{"", "No project platform is set: the preference \"PlatformUrl\" names none."},
          Case{"http://127.0.0.1:9", "This game plays its own levels only, not the projects of the platform."}}) {
        SCOPED_TRACE(c.PlatformUrl);
        m_folder.Write("data/preferences.json", fmt::format(R"({{"PlatformUrl": "{}"}})", c.PlatformUrl));
        m_folder.Write("steps", fmt::format("scene Home\nshown Not played\nshown Project 5: x\nshown {}\nclick Back\n"
                                            "shown Sample autoplay\nquit\n",
                                            c.Reason));
        // The address is in single quotes because the shell would otherwise end the command at
        // "&". The status is 0: a project that cannot be played is told on a page, and the steps
        // go on from there to the home screen.
        ASSERT_EQ(Run("'zevo://play?id=5&name=x' --test-steps steps",
                      "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", installed / "bin/zevo"),
                  0)
            << Read("errors");
        EXPECT_THAT(Read("errors"), HasSubstr(std::string("Project 5 was not played. ") + c.Reason))
            << "without the log";
    }
}

TEST_F(Program, FromHomeThePauseMenusRestartPlaysTheLevelAgainAndItsQuitGoesHome)
{
    // Drawn frames take simulation frames at the pace of a slow machine. Once the old level's scene has gone, the
    // ogres' count is the new level's.
    m_folder.Write("steps", R"(scene Home
click Sample
scene Level
pace 8
showing InGamePage/Top/btn_pause
frames 60
note before
click btn_pause
click Restart
frames 10
shown Ogres slain: 0
frames 10
note after
click btn_pause
click Quit
scene Home
shown Left
quit
)");
    ASSERT_EQ(Run("--test-steps steps", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0"), 0) << Read("errors");
    int before = -1, after = -1;
    // "%*d" reads the count of drawn frames and drops it. Both numbers start at -1 and keep that
    // when the text does not match, which then fails the checks below.
    std::sscanf(Read("out").c_str(), "before drawn=%*d simulated=%d\nafter drawn=%*d simulated=%d", &before, &after);
    EXPECT_GE(before, 20) << Read("out");
    EXPECT_GT(after, 0) << "the level plays again";
    // Only about 20 frames are drawn after the restart, against 60 and more before it. A count
    // that went on from the old level would be higher than the first, not lower.
    EXPECT_LT(after, before) << "from its start";
}

TEST_F(Program, RefusesTestStepsThatDoNotRead)
{
    m_folder.Write("steps", "scene Home\nwait 3\n");
    // Steps that cannot be read give status 1, with the file and the place of the fault in it. A
    // combination of options that makes no sense, as at the end, gives 2 before any steps matter.
    EXPECT_EQ(Run("--headless --test-steps steps"), 1);
    EXPECT_THAT(Read("errors"), HasSubstr("steps:2: \"wait\" is no step"));
    m_folder.Write("steps", "frames many\n");
    EXPECT_EQ(Run("--headless --test-steps steps"), 1);
    EXPECT_THAT(Read("errors"), HasSubstr("steps:1: frames needs a number"));
    EXPECT_EQ(Run("--level Levels/Sample --test-steps steps"), 2) << "a level alone has no home to play from";
}

} // namespace
} // namespace ZEVO::Testing
