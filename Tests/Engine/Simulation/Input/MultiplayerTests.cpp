/*
 * The fixture is itself the client that the multiplayer proxy asks for frames, so a match is
 * played here without a server. A test puts a frame into next, a tick takes it out through
 * NextFrame, and the hash that comes along with the request is kept for checking. Once the client
 * reports a desync, the proxy uploads a replay, which the fixture decodes so that tests can count
 * the snapshots left in it.
 */
#include "Engine/Proto/Entries.h"
#include "Engine/Proto/Wire.h"
#include "Engine/Simulation/Input/MultiplayerInputProxy.h"
#include "Platform/Net/Archive.h"
#include "Tests/Engine/Simulation/Input/InputRig.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <gmock/gmock.h>

namespace ZEVO::Engine::Simulation {
namespace {

using ::testing::ElementsAre;

class Match : public ::testing::Test, private LockstepClient {
protected:
    /// Plays frames without inputs, each with a check point of named values as well.
    void Play(int frames)
    {
        // The frame must be in place before the tick, which plays nothing without one. The named
        // check point is made after the tick, so a replay uploaded during a tick does not have
        // that frame's value yet.
        for (int i = 0; i < frames; ++i) {
            next.emplace();
            game.Tick();
            SnapshotCollector& collector = game.Input.CreateSnapshotCollector("RVOCalculated");
            collector.Add("AgentCount", 5);
            collector.Finish();
        }
    }

    std::vector<int> ChunkCounts(std::string_view series) const
    {
        std::vector<int> counts;
        // An emptied snapshot keeps its entry and counts as 0, so the position in the result is
        // still the frame number.
        for (const FrameSnapshot& snapshot : Proto::FindEntry(uploads.at(0).check_points(), series)->frame_snapshots())
            counts.push_back(snapshot.chunks_size());
        return counts;
    }

    Testing::LogCapture log;
    Testing::TempDirectory folder;
    std::optional<FrameInput> next;
    std::vector<std::string> hashes;
    std::vector<ReplayRecord> uploads;
    int lastSyncedFrame = -1;
    int desyncFrame = -1;
    // Declared after the other members because the proxy is given this object and the folder while
    // it is built, and destroyed before them for the same reason.
    InputRig game{std::unique_ptr<InputProxy>(new MultiplayerInputProxy(*this, "arena", {}, {folder.Root()})),
                  {.SaveSnapshotInReplayFile = true}};

private:
    bool NextFrame(std::string_view lastFrameHash, FrameInput& frame) override
    {
        if (!next)
            return false;
        hashes.emplace_back(lastFrameHash);
        // Taking the frame out of next hands it over once; the next tick waits until a test
        // supplies another.
        frame = *std::exchange(next, {});
        return true;
    }

    ReplayRecord CreateReplayRecord(const ReplayMapData& mapData) override
    {
        ReplayRecord record;
        *record.mutable_map_data() = mapData;
        return record;
    }

    void UploadReplayFile(std::string_view, Platform::ByteSpan file) override
    {
        uploads.push_back(Proto::Decode<ReplayRecord>(Platform::ExtractFromZip(file, "record.bytes", 1 << 20)));
    }

    int GetLastSyncedFrame() override { return lastSyncedFrame; }
    int GetDesyncFrame() override { return desyncFrame; }
    float FrameRateMultiplier() override { return 4; }
    void RecordInput(OneInput&&) override {}
    void EndGame(const PlayerEndResults&) override {}
    void Quit() override {}
    Platform::Routine Finish() override { return {}; }
};

TEST_F(Match, WaitsForTheServerAndSendsItEachFramesHash)
{
    // The refused tick adds no hash. The first frame is then requested with "start", having no
    // frame before it.
    EXPECT_FALSE(game.Tick());
    Play(2);
    EXPECT_THAT(hashes, ElementsAre("start", std::to_string(game.CheckPoint.LastHash())));
    EXPECT_EQ(game.Input.FixedDeltaTime(), 1.0f / 32 / 4);
    EXPECT_THAT([&] { game.Input.Proxy().DequeueTriggerData<bool>("IsOnline"); },
                ::testing::ThrowsMessage<std::runtime_error>("Not allowed in multi-player game."));
}

TEST_F(Match, CatchingUpShortensTheWaitButNotTheStepOfRealTimeTimers)
{
    Play(1);
    // At 32 frames per second and a multiplier of 4, the wait is 1/32/4 = 1/128 s, while real time
    // still moves by 1/32 s a frame.
    EXPECT_EQ(game.Input.Clock().NextDeltaTime, 1.0f / 128);
    EXPECT_EQ(game.Input.Clock().RealDeltaTime.AsDouble(), 1.0 / 32);
}

TEST_F(Match, AppliesPlayersInOrderUntilAStopFrame)
{
    FrameInput frame;
    // Filled in reverse on purpose: the calls must follow the player index, not the order of
    // filling.
    frame.PlayerInputs[1].emplace_back().mutable_ui_action()->set_id(2);
    frame.PlayerInputs[0].emplace_back().mutable_ui_action()->set_id(1);
    next = frame;
    game.Tick();
    // The second frame still carries both UI actions, but the expected calls show just the defeat
    // for it.
    frame.FinishedPlayers = {2};
    next = frame;
    game.Tick();
    EXPECT_THAT(game.Calls, ElementsAre("1 ui 1", "1 ui 2", "2 defeat"));
}

TEST_F(Match, ADesyncUploadsOneReplayWithTheSnapshotsOfUnconfirmedFrames)
{
    lastSyncedFrame = 0;
    Play(3);
    lastSyncedFrame = 2;
    Play(1);
    desyncFrame = 3;
    Play(2);

    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(log.Contains("Desync detected at frame 3"));
    EXPECT_EQ(Platform::ListFiles(folder / "Replays/Multiplayer").size(), 1u);
    EXPECT_EQ(uploads[0].map_data().frame_rate(), 32);
    // Frames 0 to 3 are in the record. With frame 2 confirmed, the snapshots of 0 and 1 are
    // emptied and those of 2 and 3 stay.
    EXPECT_THAT(ChunkCounts("EndGameCheckPointSystem"), ElementsAre(0, 0, 1, 1));
    // One trim counter serves all series: the series recorded after it in the frame finds it advanced.
    EXPECT_THAT(ChunkCounts("RVOCalculated"), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(ChunkCounts("GlobalVariables"), ElementsAre(1));

    const CheckPointData& named = *Proto::FindEntry(uploads[0].check_points(), "RVOCalculated");
    EXPECT_THAT(named.frame_hashes(), ElementsAre(5, 5, 5, 5));
    // The length is given because the text holds zero bytes, at which a plain literal would end: 4
    // + 4 + 10 for the name + 4 + 4 = 26.
    EXPECT_EQ(named.frame_snapshots(3).chunks(0).entities(),
              std::string("\5\0\0\0\12\0\0\0AgentCount\4\0\0\0\5\0\0\0", 26));
}

TEST_F(Match, AReplayThatCannotBeWrittenIsStillUploaded)
{
    // A file where the folder should go makes saving fail, which must stop neither the upload nor
    // the frame.
    folder.Write("Replays", "a file in the folder's way");
    desyncFrame = 0;
    Play(1);
    EXPECT_TRUE(log.Contains("Failed to save the replay"));
    EXPECT_EQ(uploads.size(), 1u);
    EXPECT_EQ(game.Input.Clock().FrameCount, 1);
}

} // namespace
} // namespace ZEVO::Engine::Simulation
