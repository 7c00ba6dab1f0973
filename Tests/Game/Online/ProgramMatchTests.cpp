/*
 * Starts the built program as child processes, lets two of them play a duel over match servers
 * that live in the test process, and compares what both report and save. TwoPrograms writes the
 * preferences that point each program at those servers and then starts it. WaitFor polls the
 * processes until they end, after which the tests read exit statuses, output files and replays.
 * Frame hashes and commands are turned into text, so that a difference between two replays shows
 * as a plain string mismatch.
 */
#include "Engine/Proto/Entries.h"
#include "Engine/Simulation/Input/InputProxy.h"
#include "Engine/Simulation/Input/ReplayFile.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Text.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Servers/MatchServers.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using Engine::Simulation::ReplayFile;
using Engine::Simulation::ReplayRecord;

const Path& Program()
{
    // Found relative to the content directory, so the test depends on the program lying in `bin`
    // beside it. The path is worked out once, on the first call.
    static const Path program = ContentDirectory().parent_path() / "bin/zevo";
    return program;
}

/// The real program in a process of its own, in `folder`, with its output in files there. It is killed if it is
/// still running when the object goes.
class Process {
public:
    // `folder` becomes the working directory, so relative paths among the arguments resolve there.
    // The given variables are placed before the inherited ones, and a lookup that takes the first
    // match sees the test's value.
    Process(const Path& folder, std::vector<std::string> arguments, std::vector<std::string> environment,
            std::string_view name)
        : m_out(folder / (std::string(name) + ".out")), m_errors(folder / (std::string(name) + ".errors"))
    {
        arguments.insert(arguments.begin(), Program().string());
        // These arrays point into the strings of the two vectors, so a vector must have all its
        // elements before its pointers are taken. They are built ahead of the fork because the
        // child must not allocate: another thread could hold the allocator's lock at that moment.
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        for (char** variable = environ; *variable; ++variable)
            environment.emplace_back(*variable);
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        // Read before the fork so that the child can tell whether its parent has already died. In
        // that case the death signal asked for below would not come, and the child gives up by
        // itself.
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            // Only calls that are safe between fork and exec. The program ends with the test however the test ends,
            // killed by the test runner's time limit too.
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
                _exit(127);
            if (chdir(folder.c_str()) != 0)
                _exit(127);
            // Output goes to files rather than pipes, so a program that writes a lot does not
            // block on a reader. A child that fails before the program starts ends with status
            // 127.
            const int out = open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errors = open(m_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || errors < 0 || dup2(out, 1) < 0 || dup2(errors, 2) < 0)
                _exit(127);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }

    ~Process()
    {
        // A stored status means that the process has been reaped and its number may belong to
        // another one by now, so it must not be signalled. The wait after the kill keeps a zombie
        // from staying behind.
        if (m_pid > 0 && !m_status) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    /// The exit status, once the program has ended.
    std::optional<int> Status()
    {
        // Does not block. An ended process can be waited for once, hence the stored result for
        // later calls. Death by a signal gives 128 plus its number: SIGKILL, which is 9, gives
        // 137.
        int status = 0;
        if (!m_status && waitpid(m_pid, &status, WNOHANG) == m_pid)
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_status;
    }

    // Reads the file anew on each call, so the text is complete only after the process has ended.
    std::string Out() const { return ReadTextFile(m_out); }
    std::string Errors() const { return ReadTextFile(m_errors); }

private:
    Path m_out, m_errors;
    pid_t m_pid = -1;
    // Empty until Status() has seen the process end.
    std::optional<int> m_status;
};

/// Waits for every process to end, or for one to fail, which leaves the others nobody to play with. Those that are
/// still running after `limit` are killed when they go.
void WaitFor(std::span<Process*> processes, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto ended = [](Process* process) { return process->Status().has_value(); };
    // A process that is still running counts as not failed. Nothing is returned from here, so
    // callers ask Status() afterwards, which is empty for a process that ran out of time.
    const auto failed = [](Process* process) { return process->Status().value_or(0) != 0; };
    while (std::chrono::steady_clock::now() < deadline && !std::ranges::all_of(processes, ended) &&
           !std::ranges::any_of(processes, failed))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The result refers into `record`, which has to outlive it.
const ReplayRecord::CheckPointData& Hashes(const ReplayRecord& record)
{
    const auto* hashes = Engine::Proto::FindEntry(record.check_points(), Engine::Simulation::EndGameCheckPointName);
    if (!hashes)
        throw std::runtime_error("The replay has no hashes.");
    return *hashes;
}

/// "frame hash" lines, as `--hashes` writes them, of the first `frames` frames.
std::string HashLines(const ReplayRecord& record, int frames)
{
    std::string lines;
    // A record with fewer hashes than `frames` gives fewer lines: three hashes and `frames` of 5
    // give the lines for 0, 1 and 2. Comparing with a full record then fails instead of reading
    // past the end.
    const auto& hashes = Hashes(record).frame_hashes();
    for (int frame = 0; frame < frames && frame < hashes.size(); ++frame)
        lines += fmt::format("{} {}\n", frame, hashes[frame]);
    return lines;
}

/// The simulation commands of each player, in frame order, of the first `frames` frames.
std::vector<std::vector<std::string>> CommandsOf(const ReplayRecord& record, int frames)
{
    std::vector<std::vector<std::string>> commands;
    for (const auto& player : record.inputs()) {
        // Each player gets a list even without any commands, so the outer size is the number of
        // players. An entry joins frame and command, as in "12:charge".
        auto& own = commands.emplace_back();
        for (const auto& event : player.events()) {
            for (const auto& input : event.inputs()) {
                if (event.frame() < frames && input.has_simulation_command())
                    own.push_back(fmt::format("{}:{}", event.frame(), input.simulation_command().command()));
            }
        }
    }
    return commands;
}

/// Both players' programs, playing online against the match servers.
struct TwoPrograms {
    explicit TwoPrograms(DatagramFaults faults) : Servers(&Authority, faults)
    {
        // The name serves three ends: the data directory, the place of the preferences, and the
        // stem of the output files. The preferences must be on disk before the process starts.
        for (const char* name : {"first", "second"}) {
            Folder.Write(fmt::format("{}/preferences.json", name),
                         Json(Json::Object{{"Online.GameServer", "localhost"},
                                           {"Online.GameServerPort", Servers.GameServerPort()},
                                           {"Online.ReplayUploadPort", Servers.ReplayPort()}})
                             .Dump());
            // The graphics driver is unloaded with the window, after which a leak checker takes its globals for leaks.
            Players.push_back(std::make_unique<Process>(
                Folder.Root(), std::vector<std::string>{"--data-dir", name, "--play-online"},
                std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0",
                                         "SSL_CERT_FILE=" + Authority.AuthorityFile().string()},
                name));
        }
    }

    // The pointers stay owned by `Players`, in the order first, second.
    std::array<Process*, 2> Both() { return {Players[0].get(), Players[1].get()}; }

    // The order of these members matters. The authority writes into the folder and the servers use
    // the authority, so each is built after what it needs. `Players` comes last and is destroyed
    // first, which ends the programs while their servers and folder still exist.
    TempDirectory Folder;
    CertificateAuthority Authority{Folder.Root()};
    MatchServers Servers;
    std::vector<std::unique_ptr<Process>> Players;
};

struct Network {
    const char* Name;
    DatagramFaults Faults;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Network& network, std::ostream* out)
{
    *out << network.Name;
}

class ProgramMatch : public testing::TestWithParam<Network> {};

INSTANTIATE_TEST_SUITE_P(Networks, ProgramMatch,
                         testing::Values(Network{"FirstConnectOfOnePlayerLost", {.LoseFirstConnectOf = 1}},
                                         Network{"AFifthOfAllDatagramsLostSomeTakenTwiceOrLate",
                                                 {.Drop = 0.2, .Repeat = 0.1, .Delay = 0.2, .Seed = 3}}),
                         [](const testing::TestParamInfo<Network>& network) {
                             // Becomes part of the test's name, so it has to be unique and without
                             // spaces or punctuation.
                             return std::string(network.param.Name);
                         });

TEST_P(ProgramMatch, TwoProgramsFindEachOtherAndPlayTheDuelToItsEnd)
{
    TwoPrograms programs(GetParam().Faults);
    const TempDirectory& folder = programs.Folder;
    const MatchServers& servers = programs.Servers;
    const std::vector<std::unique_ptr<Process>>& players = programs.Players;
    std::array<Process*, 2> both = programs.Both();
    WaitFor(both, std::chrono::seconds(100));
    for (Process* player : both)
        ASSERT_EQ(player->Status(), 0) << player->Errors();

    std::vector<Path> saved;
    std::vector<ReplayRecord> replays;
    std::map<int, std::string> results;
    int frames = 0;
    for (const char* name : {"first", "second"}) {
        // `replays` grows by one per pass, so its size is the index of the current player.
        const Process& player = *players[replays.size()];
        int played = 0, position = 0;
        char result[16] = {};
        // The width of 15 leaves room for the terminator in `result`. All three fields must be
        // read for the line to count.
        ASSERT_EQ(std::sscanf(player.Out().c_str(), "frames=%d result=%15s player=%d", &played, result, &position), 3)
            << player.Out();
        EXPECT_TRUE(frames == 0 || played == frames) << "the game ends in the same frame for both";
        frames = played;
        // Keyed by position: two programs that both claim position 1 would leave a single entry,
        // which the check for the pairs 1 and 2 catches.
        results[position] = result;
        const std::vector<Path> files = ListFiles(folder / name / "Replays" / "Multiplayer");
        ASSERT_EQ(files.size(), 1U) << name;
        saved.push_back(files[0]);
        replays.push_back(ReplayFile::Load(files[0]).value().Record);
    }
    EXPECT_THAT(results, testing::ElementsAre(testing::Pair(1, testing::_), testing::Pair(2, testing::_)));
    EXPECT_NE(results[1], results[2]) << "one wins";
    EXPECT_EQ(servers.DesyncFrame(), -1);
    EXPECT_TRUE(servers.Uploads().empty()) << "a replay goes up only after a desync";
    // The last synced frame may lie before the end of the game. With 900 frames, anything from 451
    // on passes.
    EXPECT_GT(servers.LastSyncedFrame(), frames / 2);

    // Every frame has the same hash in both programs, and both players' commands went through the relay.
    EXPECT_EQ(Hashes(replays[0]).frame_hashes_size(), frames);
    EXPECT_EQ(HashLines(replays[0], frames), HashLines(replays[1], frames));
    const auto commands = CommandsOf(replays[0], frames);
    EXPECT_EQ(CommandsOf(replays[1], frames), commands);
    // Has to stop the test on failure, as the next lines index both lists.
    ASSERT_EQ(commands.size(), 2U);
    EXPECT_THAT(commands[0], testing::Contains(testing::EndsWith(":charge")));
    EXPECT_THAT(commands[1], testing::Contains(testing::EndsWith(":charge")));

    // The replay, played alone, computes the same hashes and ends the same way for the first player.
    Process replay(folder.Root(), {"--replay", saved[0].string(), "--headless", "--hashes", "replayed"}, {}, "replay");
    std::array<Process*, 1> one{&replay};
    WaitFor(one, std::chrono::seconds(60));
    ASSERT_EQ(replay.Status(), 0) << replay.Errors();
    EXPECT_EQ(replay.Out(), fmt::format("frames={} result={}\n", frames, results[1]));
    EXPECT_EQ(ReadTextFile(folder / "replayed"), HashLines(replays[0], frames));
}

TEST(ProgramMatchWithoutRelay, EachProgramSaysThatTheRelayDidNotAnswerAndEnds)
{
    // With every datagram dropped, no program can reach the relay.
    TwoPrograms programs({.Drop = 1});
    for (Process* player : programs.Both()) {
        // Waited for one by one, because WaitFor returns as soon as any process in its span fails,
        // and here both are meant to end with status 1.
        std::array<Process*, 1> one{player};
        WaitFor(one, std::chrono::seconds(100));
        EXPECT_EQ(player->Status(), 1) << player->Errors();
        EXPECT_THAT(player->Errors(),
                    testing::HasSubstr("No match: The multiplayer server did not answer within 10 seconds."));
    }
    EXPECT_EQ(programs.Servers.FrameCount(), 0);
}

} // namespace
} // namespace ZEVO::Testing
