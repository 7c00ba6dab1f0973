/*
 * Records games with the local proxy, plays the files back through the replay proxy, and checks
 * that the same calls, hashes and logged values come out. Most tests build one rig to record, turn
 * its file into a player with PlayerOf, and give that to a second rig; others write the record as
 * JSON to reach states that a recording would not give. The log is cleared when a player is made,
 * so the errors checked afterwards come from loading no file but from playback. The remaining
 * tests cover how a replay file is validated, read and written.
 */
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/Wire.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Platform/Net/Archive.h"
#include "Tests/Engine/Simulation/Input/InputRig.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <glm/vec3.hpp>
#include <gmock/gmock.h>

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

class Replay : public ::testing::Test {
protected:
    // A replay makes a folder where it runs.
    void SetUp() override { std::filesystem::current_path(folder.Root()); }
    // The old working folder was stored when the fixture was built, before SetUp changed it. Going
    // back here comes before the temporary folder is destroyed, so that folder is no longer the
    // current one when it is removed.
    void TearDown() override { std::filesystem::current_path(m_workingFolder); }

    std::unique_ptr<InputProxy> Recorder() const
    {
        return std::make_unique<LocalInputProxy>(
            LocalInputOptions{.Recording = true, .MapData = ReplayMapData(), .Folder = {folder.Root()}});
    }

    // Finishing the recorder comes first, as its file is loaded right after. The first file in the
    // folder is taken, so a test should record one game; at and value throw if there is no file or
    // its record can't be read.
    std::unique_ptr<InputProxy> PlayerOf(InputRig& recorded)
    {
        EXPECT_TRUE(recorded.Input.Proxy().Finish().IsDone());
        return PlayerOf(ReplayFile::Load(Platform::ListFiles(folder / "Replays").at(0)).value());
    }

    std::unique_ptr<InputProxy> PlayerOf(ReplayFile file)
    {
        log.Clear();
        auto proxy = std::make_unique<ReplayInputProxy>(std::move(file), [this] { ++debugBreaks; });
        // The raw pointer gives tests access to the proxy after a rig has taken ownership. It is
        // valid as long as that owner lives, and points to the latest player made.
        player = proxy.get();
        return proxy;
    }

    static ReplayFile FromJson(std::string_view json)
    {
        ReplayFile file;
        Proto::ReadJson(json, file.Record);
        return file;
    }

    Testing::LogCapture log;
    Testing::TempDirectory folder;
    ReplayInputProxy* player = nullptr;
    int debugBreaks = 0;

private:
    Platform::Path m_workingFolder = std::filesystem::current_path();
};

// Commands sent between ticks belong to the next frame. One tick comes before the first batch, so
// it lands in frame 2; three more ticks put the second batch in frame 5, and one more puts the
// last in frame 6. The expected calls start with these numbers.
void SendEveryKind(InputRig& game, Entity other)
{
    PlayerCommands& send = game.Input.Commands();
    const FVector at{1, 2, 3};
    const MappedKeyEvent keys[] = {{"jump", KeyEventType::Down}, {"run", KeyEventType::Up}};
    game.Tick();
    send.EnqueueSelectUnitAction(game.Unit);
    send.EnqueueDeselectUnitAction(other);
    send.EnqueueStartAbilityCmd(4, game.Unit, other);
    send.EnqueueStartAbilityCmd(5, other, at);
    send.EnqueueCommandMoveToLocationAction(game.Unit, at);
    send.EnqueueActivateAbilityEvent(game.Unit, 6);
    send.EnqueueDeactivateAbilityEvent(game.Unit, 7);
    game.Tick(3);
    send.EnqueueMouseButtonDownEvent(2, other, at, 1);
    send.EnqueueMouseButtonUpEvent(0, {}, at, 1);
    send.EnqueueTouchDownEvent(other, at, 1);
    send.EnqueueTouchUpEvent({}, at, 1);
    send.EnqueueSwipeTouchDownEvent(8, 9, 1);
    send.EnqueueSwipeTouchUpEvent(9, 8, 1);
    // The ray starts at height 10 and goes straight down, so the tracked point is where it meets
    // height 0: (2, 0, 4).
    send.TryEnqueueMouseTrackingEvent({2, 10, 4}, {0, -3, 0});
    game.Tick();
    send.EnqueueJoystickButtonDownEvent(3, 1);
    send.EnqueueJoystickButtonUpEvent(4, 1);
    send.EnqueueJoystickEvent(2, 0.5f, -1, 1);
    send.EnqueueJoystickSwipeEvent(3, 0.25f, 1, 1);
    send.EnqueueJoystickReleaseEvent(4, 1);
    send.EnqueueJoystickTapEvent(5, 1);
    send.EnqueueKeyMappedEvent(keys, 1);
    // The byte E9 alone is not valid UTF-8. The recorded game must already see the replacement
    // character, or it would act on a text other than the one its replay gets.
    send.EnqueueTextCommand("caf\xE9", 1);
    send.EnqueueSimulationCommandEvent(1, "go");
    send.EnqueueStartWaves();
    send.EnqueueUiAction(11);
    // An absent value, false and 0 must remain three different things after recording, although
    // false and 0 are the defaults of their types.
    for (const auto& data : std::vector<TriggerCallbackData>{{}, false, 0, TableJson{"{}"}, std::string("yes")})
        send.EnqueueRunTriggerCallback(12, data);
    game.Tick();
}

TEST_F(Replay, EveryKindOfInputReachesTheQueueInTheSameFrame)
{
    InputRig game(Recorder(), {.SimulationFrameRate = 32, .EnabledMouseTracking = true});
    SendEveryKind(game, game.AddUnit());
    const std::vector<std::string> expected = {
        "2 select Entity(1:1)",
        "2 deselect Entity(2:1)",
        "2 cast 4 Entity(1:1) Entity(2:1) true",
        "2 cast 5 Entity(2:1) (1.0, 2.0, 3.0) true",
        "2 move Entity(1:1) (1.0, 2.0, 3.0)",
        "2 activate Entity(1:1) 6",
        "2 deactivate Entity(1:1) 7",
        "5 mouse-down 2 Entity(2:1) (1.0, 2.0, 3.0) 1",
        "5 mouse-up 0 Entity.Null (1.0, 2.0, 3.0) 1",
        "5 touch-down Entity(2:1) (1.0, 2.0, 3.0) 1",
        "5 touch-up Entity.Null (1.0, 2.0, 3.0) 1",
        "5 swipe-down (8.0, 9.0, 0.0) 1",
        "5 swipe-up (9.0, 8.0, 0.0) 1",
        "5 track 1 (2.0, 0.0, 4.0)",
        "6 button-down 3 1",
        "6 button-up 4 1",
        "6 stick 0.5 -1 2 1",
        "6 stick-swipe 0.25 1 3 1",
        "6 stick-release 4 1",
        "6 stick-tap 5 1",
        "6 keys +jump-run 1",
        "6 text caf\uFFFD 1",
        "6 command 1 go",
        "6 waves",
        "6 ui 11",
        "6 callback 12 nothing",
        "6 callback 12 false",
        "6 callback 12 0",
        "6 callback 12 table{}",
        "6 callback 12 yes",
    };
    EXPECT_EQ(game.Calls, expected);

    InputRig replay(PlayerOf(game));
    // The recorded game had a second unit, so the replay needs one too for Entity(2:1) to name a
    // unit here.
    replay.AddUnit();
    // Live commands are ignored during a replay: this text must not show up among the calls.
    replay.Input.Commands().EnqueueTextCommand("dropped", 1);
    while (!player->IsAtEnd())
        replay.Tick();
    EXPECT_EQ(replay.Calls, expected);
    EXPECT_EQ(replay.Input.Clock().GameTime, game.Input.Clock().GameTime);
    EXPECT_FALSE(player->HasDiverged());

    // The record ends with the frame that was being collected.
    EXPECT_TRUE(replay.Tick());
    // A script call after the recorded ones throws, but at the end of the record it does not count
    // as divergence.
    EXPECT_THROW(player->RecordOrCheckTriggerFunctionCall("Late", {}), std::runtime_error);
    EXPECT_FALSE(player->HasDiverged());
    EXPECT_FALSE(replay.Tick());
    EXPECT_EQ(replay.Input.FixedDeltaTime(), 0.01f);
}

TEST_F(Replay, PlaysTheFrameInWhichTheRecordedGameFailedAndNoFrameAfter)
{
    // Three whole frames, then one that fails before its check point: it has its commands but no hash.
    InputRig game(Recorder());
    game.Tick(3);
    // Updating the input without the check point leaves a frame half done: its commands are
    // recorded and its hash is not.
    game.Input.SetHostFrame(100, 0);
    game.Input.Update();

    InputRig replay(PlayerOf(game));
    // Frames count from 0, so the three finished ones are 0 to 2 and the failed one is 3.
    EXPECT_EQ(player->UnfinishedFrame(), 3);
    replay.Tick(3);
    EXPECT_FALSE(player->IsAtEnd()) << "the failed frame is still to come";
    replay.Input.SetHostFrame(100, 0);
    replay.Input.Update();
    EXPECT_TRUE(player->IsAtEnd());
    EXPECT_FALSE(player->HasDiverged());
    // A replay that gets through it is not the recorded game.
    replay.CheckPoint.Update();
    EXPECT_THAT(log.Errors, ElementsAre("The recorded game failed in frame 3, which the replay finished."));
    EXPECT_TRUE(player->HasDiverged());

    // A match's record, which alone has no context data, may hold frames that its client had been given and had not
    // yet played: they tell of no failure.
    for (const auto& [context, unfinished] :
         {std::pair<std::string_view, std::optional<int>>{"", std::nullopt}, {R"("contextData": {},)", 2}}) {
        // Two hashes cover frames 0 and 1. With context data the record tells of a failure in
        // frame 2, the first without a hash, even though the event names frame 3; after two ticks
        // that frame is still to come. Without context data the replay is at its end by then.
        InputRig other(
            PlayerOf(FromJson(fmt::format(R"({{"mapData": {{}}, {} "inputs": [{{"events": [{{"frame": 3}}]}}],
            "checkPoints": {{"EndGameCheckPointSystem": {{"frameHashes": [1, 2]}}}}}})",
                                          context))));
        EXPECT_EQ(player->UnfinishedFrame(), unfinished) << context;
        other.Tick(2);
        EXPECT_EQ(player->IsAtEnd(), !unfinished) << context;
    }
}

TEST_F(Replay, NamesTheFrameAndTheFieldOfOneRawUnitOfHealth)
{
    // Both rigs keep snapshots, because a hash can show that a frame differs but not which field
    // does.
    InputRig game(Recorder(), {.SaveSnapshotInReplayFile = true});
    game.Tick(6);

    InputRig replay(PlayerOf(game), {.SaveSnapshotInReplayFile = true});
    replay.Tick(3);
    log.Clear();
    // The smallest step of the fixed-point type, 1/2^32 or about 2.328306E-10. Three frames have
    // been played, so the change first shows in frame 3.
    replay.World.Get<UnitHealthComponent>(replay.Unit).CurHealth = FP::FromRaw(1);
    replay.Tick(3);

    EXPECT_THAT(log.Errors,
                ElementsAre(StartsWith("Desync has happened at frame 3 in EndGameCheckPointSystem. Replay file hash "),
                            HasSubstr("CurHealth: 0:0000000000000000 vs. 2.328306E-10:0000000000000001 <---"),
                            "UnitHealthComponent: found differences."));
    EXPECT_EQ(log.Infos.size(), 33u);
    // Three frames are played after the change, yet the desync is reported and the debug break
    // called just once.
    EXPECT_EQ(debugBreaks, 1);
    EXPECT_TRUE(player->HasDiverged());
}

TEST_F(Replay, AnEmptiedSnapshotIsLoggedAndTheFrameGoesOn)
{
    // A match empties the snapshots of confirmed frames, so an entry without chunks can occur in a
    // real record. Comparing it must log an error and let the frame finish.
    InputRig replay(PlayerOf(FromJson(R"({"mapData": {}, "inputs": [{"events": [{"frame": 1}]}],
        "checkPoints": {"EndGameCheckPointSystem": {"frameHashes": [1], "frameSnapshots": [{}]}}})")),
                    {.SaveSnapshotInReplayFile = true});
    EXPECT_TRUE(replay.Tick(2));
    EXPECT_THAT(log.Errors, Contains("Snapshot has an unexpected number of chunks."));
}

TEST_F(Replay, HandsOutLoggedValuesUntilTheFirstMismatch)
{
    InputRig game(Recorder());
    InputProxy& recorder = game.Input.Proxy();
    // While recording there is no value to hand out, so the caller gets nothing, works out the
    // value itself and enqueues it for the replay.
    EXPECT_EQ(recorder.DequeueTriggerData<bool>("IsOnline"), std::nullopt);
    recorder.EnqueueTriggerData("IsOnline", true);
    recorder.EnqueueTriggerData("GetUserId", "");
    recorder.EnqueueTriggerData("Camera", FVector2(1, -2));
    recorder.EnqueueTriggerData("Pitch", 0.5f);

    // The returned pointer is kept since it owns the proxy that player points to.
    auto source = PlayerOf(game);
    EXPECT_EQ(player->DequeueTriggerData<bool>("IsOnline"), true);
    EXPECT_EQ(player->DequeueTriggerData<std::string>("GetUserId"), "");
    EXPECT_EQ(player->DequeueTriggerData<FVector2>("Camera"), FVector2(1, -2));
    EXPECT_FALSE(player->HasDiverged());
    EXPECT_EQ(player->DequeueTriggerData<float>("Yaw"), std::nullopt);
    // Pitch is the key that was due, but after the mismatch on Yaw no more values are handed out,
    // and no second error is logged.
    EXPECT_EQ(player->DequeueTriggerData<float>("Pitch"), std::nullopt);
    EXPECT_THAT(log.Errors,
                ElementsAre("Deterministic issue: unexpected trigger API call with key Yaw (expected Pitch)."));
    EXPECT_TRUE(player->HasDiverged());

    // The base64 text holds a single byte, too few for an int, so the read gives nothing instead
    // of a value made of missing bytes.
    source =
        PlayerOf(FromJson(R"({"mapData": {}, "contextData": {"triggerData": {"keys": ["A"], "values": ["AQ=="]}}})"));
    EXPECT_EQ(player->DequeueTriggerData<int>("A"), std::nullopt);
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("has 1 bytes instead of 4")));

    // A key without a value makes the two lists differ in length. That is logged once as
    // corruption, and the read then finds no value left.
    source = PlayerOf(FromJson(R"({"mapData": {}, "contextData": {"triggerData": {"keys": ["A"]}}})"));
    EXPECT_EQ(player->DequeueTriggerData<int>("A"), std::nullopt);
    EXPECT_THAT(log.Errors, ElementsAre("Replay file contains corrupted trigger data.", HasSubstr("more times")));
}

TEST_F(Replay, ComparesEachScriptCallWithTheNextRecordedOne)
{
    InputRig game(Recorder());
    game.Input.Proxy().RecordOrCheckTriggerFunctionCall("Wait", {});
    game.Input.Proxy().RecordOrCheckTriggerFunctionCall("Random", "4");
    game.Input.Proxy().RecordOrCheckTriggerFunctionCall("Print", "\xFF");

    const auto source = PlayerOf(game);
    player->RecordOrCheckTriggerFunctionCall("Wait", "");
    // The failed comparison still uses up the recorded call, which is why Print matches next.
    EXPECT_THAT([&] { player->RecordOrCheckTriggerFunctionCall("Random", "5"); },
                ThrowsMessage<std::runtime_error>("Deterministic issue: trigger API Random is called with return value "
                                                  "5 but expected is Random with return value 4."));
    player->RecordOrCheckTriggerFunctionCall("Print", "\xFF");
    // Three calls were recorded, so a fourth has nothing to be compared with and throws as well.
    EXPECT_THAT([&] { player->RecordOrCheckTriggerFunctionCall("Print", {}); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Print is called but it's not expected.")));
    EXPECT_TRUE(player->HasDiverged());
}

TEST_F(Replay, SkipsMalformedInputsAndAppliesTheRestByPlayer)
{
    // The first list belongs to player 1 and the second to player 2. Frame 0 has two events, the
    // later one empty, and the startWaves of the earlier one is not among the calls. In frame 2,
    // six of player 1's inputs are each skipped with an error of their own: 3e9, for one, is
    // beyond the fixed-point limit of 2^31, about 2.15e9. An unknown entity is no error and
    // arrives as Entity.Null.
    InputRig replay(PlayerOf(FromJson(R"({"mapData": {}, "inputs": [
        {"events": [{"frame": 0, "inputs": [{"startWaves": {}}]}, {"frame": 0}, {"frame": 2, "inputs": [
            {},
            {"commandMoveToLocation": {"entity": 1}},
            {"touchUp": {"position": {"y": "NaN"}, "player": 1}},
            {"joystickEvent": {"vertical": 3e9, "player": 1}},
            {"keyMappedEvent": {"keyEventNames": ["a"], "player": 1}},
            {"textCommand": {"command": "cheat", "player": 2}},
            {"deselectUnit": {"entity": 77777}}]}]},
        {"events": [{"frame": 2, "inputs": [{"textCommand": {"command": "hi", "player": 2}}]}]}]})")));
    replay.Tick(2);
    log.Clear();
    replay.Tick();

    EXPECT_THAT(replay.Calls, ElementsAre("3 deselect Entity.Null", "3 text hi 2"));
    EXPECT_THAT(log.Errors,
                ElementsAre(HasSubstr("Unhandled input type: None"), HasSubstr("missing"), HasSubstr("out of range"),
                            HasSubstr("out of range"), HasSubstr("differ in length"), HasSubstr("from player 2")));
    // The map data gives no frame rate, so the default of 16 frames per second applies.
    EXPECT_EQ(replay.Input.Clock().TargetFrameTime, FP::One / 16);
}

TEST_F(Replay, APlayerOrdersOnlyItsOwnUnits)
{
    // Unit 1 is player 1's, unit 2 player 2's, and index 3 holds no unit.
    InputRig replay(PlayerOf(FromJson(R"({"mapData": {}, "inputs": [
        {"events": [{"frame": 0, "inputs": [
            {"selectUnit": {"Entity": 2}},
            {"deselectUnit": {"entity": 2}},
            {"commandMoveToLocation": {"entity": 2, "location": {}}},
            {"startAbilityWithLocation": {"abilityId": 4, "source": 2, "location": {}}},
            {"startAbilityWithEntity": {"abilityId": 5, "source": 2, "target": 1}},
            {"activateAbility": {"entity": 2, "abilityId": 6}},
            {"deactivateAbility": {"entity": 2, "abilityId": 6}},
            {"startAbilityWithEntity": {"abilityId": 7, "source": 1, "target": 2}},
            {"selectUnit": {"Entity": 3}}]}]},
        {"events": [{"frame": 0, "inputs": [{"commandMoveToLocation": {"entity": 2, "location": {}}}]}]}]})")));
    replay.AddUnit(2);
    replay.Tick();

    // Ownership is checked for the unit that acts, not for the target: unit 1 may cast at unit 2.
    // Player 2 may move unit 2, and the index without a unit becomes Entity.Null.
    EXPECT_THAT(replay.Calls, ElementsAre("1 cast 7 Entity(1:1) Entity(2:1) true", "1 select Entity.Null",
                                          "1 move Entity(2:1) (0.0, 0.0, 0.0)"));
    // One error for each of player 1's first seven inputs, all of which command unit 2.
    EXPECT_EQ(std::ranges::count(log.Errors, "Skipped an input of player 1. It commands unit 2 of player 2."), 7);
}

TEST_F(Replay, RefusesWhatNoGameCouldHaveWritten)
{
    const Platform::Path path = folder / "bad.replay";
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "no map data"},
        {R"({"mapData": {"frameRate": -16}})", "frame rate is -16"},
        {R"({"mapData": {"frameRate": 1000000}})", "frame rate is 1000000"},
        {R"({"mapData": {}, "inputs": [{"events": [{"frame": -1}]}]})", "frame number is -1"},
        {R"({"mapData": {}, "inputs": [{"events": [{"frame": 2147483647}]}]})", "frame number is 2147483647"},
    };
    for (const auto& [json, reason] : cases) {
        FromJson(json).Save(path);
        // Loading accepts these records; it is Validate that throws, with the offending value in
        // its message.
        EXPECT_THAT([&] { ReplayFile::Load(path)->Validate(); }, ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
    }
    // A file that is no archive throws, unlike an archive whose record can't be decoded, which
    // gives an empty result and one logged error.
    EXPECT_THROW(ReplayFile::Load(folder.Write("text.replay", "not an archive")), std::runtime_error);

    // The record is read from every entry of its name, one after another, and from none at all.
    const auto recordOf = [](std::string_view json) { return Proto::Encode(FromJson(json).Record); };
    const Platform::Bytes seed = recordOf(R"({"mapData": {"randomSeed": 3}})");
    const Platform::Bytes rate = recordOf(R"({"mapData": {"frameRate": 32}})");
    const Platform::ArchiveEntry parts[] = {
        {"record.bytes", seed},
        {"record.json", Platform::AsBytes("{")},
        {"record.byteZ", rate},
    };
    // Archives from elsewhere may repeat a name, which this one refuses to write.
    std::string twice(Platform::AsText(Platform::WriteZip(parts)));
    // The name is changed in the finished bytes, and to one of the same length, so that no offset
    // in the archive moves. A zip holds it both at the entry and in the directory at the end,
    // hence the loop; index 11 is the last of its 12 characters.
    for (std::size_t at; (at = twice.find("record.byteZ")) != std::string::npos;)
        twice[at + 11] = 's';
    folder.Write("bad.replay", twice);
    const ReplayMapData merged = ReplayFile::Load(path).value().Record.map_data();
    // Encoded messages placed one after another merge when decoded: the seed comes from the first
    // entry and the frame rate from the second.
    EXPECT_EQ(std::pair(merged.random_seed(), merged.frame_rate()), std::pair(3, 32));
    // With the JSON entry alone, itself broken, the result is an empty record and not a failure,
    // so the readable copy is not used for loading.
    Platform::WriteFile(path, Platform::WriteZip(std::span(parts + 1, 1)));
    EXPECT_FALSE(ReplayFile::Load(path).value().Record.has_map_data());

    const Platform::ArchiveEntry garbage[] = {{"record.bytes", Platform::AsBytes("\xFF")}};
    Platform::WriteFile(path, Platform::WriteZip(garbage));
    EXPECT_FALSE(ReplayFile::Load(path));
    EXPECT_EQ(log.Errors.size(), 1u);
}

TEST_F(Replay, CarriesAReadableCopyOfTheRecord)
{
    const Platform::Bytes archive = FromJson(R"({"mapData": {"randomSeed": 0}})").ToBytes();
    // The copy begins with the UTF-8 byte order mark. A seed of 0 is written because it was set,
    // though 0 is also the default.
    EXPECT_EQ(Platform::AsText(Platform::ExtractFromZip(archive, "record.json", 100)),
              "\xEF\xBB\xBF{ \"mapData\": { \"randomSeed\": 0 } }");
}

} // namespace
} // namespace ZEVO::Engine::Simulation
