#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Simulation/CheckPoints/CheckPointSystem.h"
#include "Engine/Simulation/GameWorld.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Simulation/SimContext.h"
#include "Game/Online/Multiplayer/MultiplayerManager.h"
#include "Tests/Engine/Player/Support/PlayerStage.h"
#include "Tests/Servers/MatchServers.h"

#include <gmock/gmock.h>

#include <thread>

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using namespace Tolvane;
using Engine::Components::EndStatus;
using Engine::Player::PlayerServices;

constexpr std::string_view Level = "SampleDuel";

/// One player's program: a level player, its multiplayer manager and its own data folder.
struct Seat {
    Seat(const MatchServers& servers)
    {
        PlayerServices::Of(Stage.Scene).DataDirectory = Stage.Folder.Root();
        PlayerServices::Of(Stage.Scene).OverridingLevelSource = PlayerStage::Sample(std::string(Level));
        Manager = &Stage.Scene.Create("Multiplayer").Add<MultiplayerManager>();
        Manager->Address = {"localhost", servers.GameServerPort(), servers.ReplayPort(), TcpConnection::Security::Tls};
    }

    Engine::Simulation::SimContext* Sim() const
    {
        return Stage.Player && Stage.Player->World() ? &Stage.Player->World()->Sim() : nullptr;
    }

    /// Notes the hash of each frame that has passed since the last call, and the frame in which the game ended.
    void NoteHashes()
    {
        const auto* sim = Sim();
        if (!sim)
            return;
        const int frame = sim->Input->Clock().FrameCount;
        if (frame > static_cast<int>(Hashes.size()) + 1)
            throw std::logic_error("A simulation frame went unseen.");
        if (frame > static_cast<int>(Hashes.size()))
            Hashes.push_back(sim->CheckPoint->LastHash());
        if (sim->EndGame->GameEnded() && !EndFrame)
            EndFrame = sim->Input->Clock().FrameCount;
    }

    PlayerStage Stage;
    MultiplayerManager* Manager = nullptr;
    std::vector<std::int32_t> Hashes;
    std::optional<int> EndFrame;
};

/// Runs frames of every seat until `done`, at the pace of the relay. A rendered frame is short enough to hold at most
/// one simulation frame even while a slow machine catches up ten times as fast, so that each frame's hash is seen.
void Until(std::span<std::unique_ptr<Seat>> seats, const std::function<bool()>& done, std::string_view what)
{
    for (int frames = 0; !done(); ++frames) {
        if (frames == 200'000)
            throw std::runtime_error(fmt::format("This did not happen: {}.", what));
        for (auto& seat : seats) {
            seat->Stage.RunFrames(1, seat->Stage.Scene.Time().FixedStep / 16);
            seat->NoteHashes();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

/// Two seats that have found each other through the servers, each with the duel's player for the match.
std::vector<std::unique_ptr<Seat>> StartDuel(const MatchServers& servers)
{
    std::vector<std::unique_ptr<Seat>> seats;
    for (int player = 0; player < 2; ++player)
        seats.push_back(std::make_unique<Seat>(servers));
    std::vector<std::string> matched;
    for (auto& seat : seats)
        seat->Manager->StartRoutine(seat->Manager->Matchmake({}, [&](bool connected, const std::string& reason) {
            matched.push_back(connected ? "connected" : reason);
        }));
    Until(
        seats, [&] { return matched.size() == 2; }, "both matched");
    EXPECT_THAT(matched, testing::ElementsAre("connected", "connected"));
    for (auto& seat : seats)
        seat->Stage.NewPlayer(PlayerStage::Sample(std::string(Level))).Match = seat->Manager->Match();
    return seats;
}

TEST(LevelMatch, TwoPlayersPlayTheDuelToItsEndAndItsReplayAgrees)
{
    TempDirectory folder;
    const CertificateAuthority authority(folder.Root());
    const CertificateAuthority::Trust trust(authority);
    MatchServers servers(&authority, {.Drop = 0.2, .Delay = 0.2, .Seed = 11, .MaxLead = 32});
    std::vector<std::unique_ptr<Seat>> seats = StartDuel(servers);
    // The first player asks for a stomp, which comes only once the rival is near; the second charges at the first. The
    // commands of a lost datagram are not sent again, so each player asks
    // again every half second, as a player would who saw nothing happen.
    std::array<int, 2> commanded{-100, -100};
    Until(
        seats,
        [&] {
            for (std::size_t index = 0; index < seats.size(); ++index) {
                auto* sim = seats[index]->Sim();
                const int frame = sim ? sim->Input->Clock().FrameCount : 0;
                if (!sim || frame < 8 || frame - commanded[index] < 16)
                    continue;
                const int player = seats[index]->Manager->GameMetadata().PlayerPosition;
                sim->Input->Commands().EnqueueSimulationCommandEvent(player, player == 1 ? "stomp" : "charge");
                commanded[index] = frame;
            }
            return std::ranges::all_of(seats, [](const auto& seat) {
                return seat->Sim() && seat->Sim()->EndGame->GameEnded() && seat->Manager->GameResult();
            });
        },
        "both games ended");
    const int endFrame = seats[0]->EndFrame.value();
    EXPECT_EQ(seats[1]->EndFrame, endFrame);
    Until(
        seats, [&] { return servers.LastSyncedFrame() >= endFrame - 2; }, "the last hashes compared");
    EXPECT_EQ(servers.DesyncFrame(), -1);
    const std::vector<std::int32_t> hashes(seats[0]->Hashes.begin(), seats[0]->Hashes.begin() + endFrame);
    EXPECT_EQ(std::vector(seats[1]->Hashes.begin(), seats[1]->Hashes.begin() + endFrame), hashes);

    // Which captain falls first turns on when the re-sent commands get through the relay, which keeps the clock's
    // time, so it may differ on a loaded machine; what must hold is that one falls and every seat saw the same one.
    const auto& first = *seats[0]->Manager->GameResult();
    ASSERT_EQ(first.size(), 2U);
    const int loser = first.at(1).Status == EndStatus::Defeat ? 1 : 2;
    const int winner = 3 - loser;
    for (auto& seat : seats) {
        const auto& results = *seat->Manager->GameResult();
        ASSERT_EQ(results.size(), 2U);
        EXPECT_EQ(results.at(loser).Status, EndStatus::Defeat);
        EXPECT_EQ(results.at(winner).Status, EndStatus::Victory);
        for (const auto& [player, result] : results)
            EXPECT_EQ(result.Data, fmt::format("The captain of player {} fell.", loser)) << player;
    }

    seats[0]->Sim()->Input->Proxy().SaveReplay();
    const std::vector<Path> replays = ListFiles(seats[0]->Stage.Folder / "Replays" / "Multiplayer");
    ASSERT_EQ(replays.size(), 1U);
    std::vector<std::unique_ptr<Seat>> viewer;
    viewer.push_back(std::make_unique<Seat>(servers));
    viewer[0]->Stage.NewPlayer(PlayerStage::Sample(std::string(Level))).ReplayFilePath = replays[0].string();
    const auto* replay = [&]() -> const Engine::Simulation::ReplayInputProxy* {
        Until(
            viewer, [&] { return viewer[0]->Sim() != nullptr; }, "the replay loaded");
        return dynamic_cast<const Engine::Simulation::ReplayInputProxy*>(&viewer[0]->Sim()->Input->Proxy());
    }();
    ASSERT_NE(replay, nullptr);
    Until(
        viewer, [&] { return replay->IsAtEnd() && viewer[0]->Sim()->EndGame->GameEnded(); }, "the replay ended");
    EXPECT_FALSE(replay->HasDiverged());
    // The replay ends the game as the match did, in the same frame, and every frame on the way has the match's hash.
    const auto* viewed = viewer[0]->Sim();
    EXPECT_EQ(viewed->EndGame->PlayerEndResults().at(winner).Status, EndStatus::Victory);
    EXPECT_EQ(viewed->EndGame->PlayerEndResults().at(loser).Status, EndStatus::Defeat);
    EXPECT_EQ(viewer[0]->EndFrame, endFrame);
    EXPECT_EQ(std::vector(viewer[0]->Hashes.begin(), viewer[0]->Hashes.begin() + endFrame), hashes);
}

TEST(LevelMatch, WhenTheServersVanishTheMatchWaitsForFramesAndCanStillBeQuit)
{
    TempDirectory folder;
    const CertificateAuthority authority(folder.Root());
    const CertificateAuthority::Trust trust(authority);
    MatchServers servers(&authority);
    std::vector<std::unique_ptr<Seat>> seats = StartDuel(servers);
    const auto frame = [](const Seat& seat) { return seat.Sim() ? seat.Sim()->Input->Clock().FrameCount : 0; };
    // The relay makes frames by the clock and a slow build plays them later, so the servers go once the relay has made
    // 40, whatever the seats have played: the frames still to come are then far fewer than the duel lasts.
    Until(
        seats, [&] { return servers.FrameCount() >= 40 && frame(*seats[0]) > 0 && frame(*seats[1]) > 0; },
        "the match under way");

    servers.Vanish();
    // What had come before is played; then the game stands, and the program goes on drawing. Counted in drawn frames,
    // not in time, so that a machine too busy to draw does not pass for a game that stands.
    const auto runFrames = [&](int count) {
        for (int drawn = 0; drawn < count; ++drawn) {
            seats[0]->Stage.RunFrames(1, 1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    // The frames that had come are played at the game's pace: wait until it stands.
    int stood = -1;
    for (int tries = 0; tries < 100 && frame(*seats[0]) != stood; ++tries) {
        stood = frame(*seats[0]);
        runFrames(120);
    }
    runFrames(300);
    EXPECT_EQ(frame(*seats[0]), stood);
    EXPECT_FALSE(seats[0]->Sim()->EndGame->GameEnded());

    // The player leaves: the match counts as quit, and the next level is played alone.
    seats[0]->Sim()->Input->Proxy().Quit();
    EXPECT_TRUE(seats[0]->Manager->PlayerQuit());
    EXPECT_TRUE(seats[0]->Manager->Finished());
    // Its "stop" reaches nobody, and is not waited for.
    int steps = 0;
    for (Platform::Routine finish = seats[0]->Sim()->Input->Proxy().Finish(); finish.Step() && steps < 10; ++steps)
        seats[0]->Stage.RunFrames(1);
    EXPECT_LT(steps, 10);
    auto& next = seats[0]->Stage.NewPlayer(PlayerStage::Sample(std::string(Level)));
    next.Match = seats[0]->Manager->Match();
    ASSERT_EQ(seats[0]->Stage.FinishLoading(), "");
    EXPECT_TRUE(next.IsSinglePlayerGame());
    seats[0]->Stage.Tick(10);
    EXPECT_GT(frame(*seats[0]), 0);
}

} // namespace
} // namespace ZEVO::Testing
