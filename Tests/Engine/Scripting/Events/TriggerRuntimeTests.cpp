/*
 * Runs whole levels frame by frame and checks when script callbacks fire: waits, timers, host
 * answers, UI clicks, updates and destruction, on the simulation side and the presentation side.
 * Simulation work that comes from outside is queued and heard only after a later Play, whereas the
 * presentation also moves on with OnRenderedFrame. Other tests check what must be repeatable:
 * random draws, the order of pairs and the values given back by a replay. Frames last 1/16 second,
 * so the expected numbers follow from seconds times 16.
 */
#include "Engine/Scripting/Api/LoggedValues.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"
#include "Tests/Support/AllocationWatch.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace testing;
using Engine::Scripting::MakeTrigger;
using Engine::Scripting::Side;

constexpr const char* Definitions = R"({"units": {"Soldier": {}}})";

/// `at(text)` makes a callback that notes the text with the frame's number.
const std::string At = R"(
    function at(text) return function() note(text, math.floor(ZEVO.GetGameTime() * 16)) end end
)";

TEST(TriggerRuntime, WaitsAndTimersCountFramesAndAreReleased)
{
    // The three timers cover a limited count, a count of zero, which must not fire at all, and a
    // timer without end.
    ScriptedGame game({.Definitions = Definitions, .Script = At + R"(
        ZEVO.OnMapStart(function()
            at("start")() ZEVO.Wait(0.25) at("waited")() ZEVO.Wait(0) at("again")()
        end)
        ZEVO.TriggerAddTimerEventPeriodic(at("twice"), 0.45, 2, false, true)
        ZEVO.TriggerAddTimerEventPeriodic(at("never"), 0.1, 0)
        ZEVO.TriggerAddTimerEventPeriodicIndefinite(at("always"), 0.625))"});
    game.Play(21);
    // Waiting 0.25 seconds takes 4 frames, from 2 to 6, and Wait(0) still gives up one frame. An
    // interval of 0.45 seconds is 7.2 frames and is rounded up to 8, giving 9 and 17. An interval
    // of 0.625 seconds is exactly 10, giving 11 and 21.
    EXPECT_THAT(game.Notes(),
                ElementsAre("start 2", "waited 6", "again 7", "twice 9", "always 11", "twice 17", "always 21"));
    // Only the endless timer is left; the finished ones have released their entities.
    EXPECT_EQ(game.System().Triggers.RegisteredEntities(), 1);
}

TEST(TriggerRuntime, APresentationScriptWaitsAndDrawsWithoutTouchingTheGame)
{
    // Both games share a seed and differ only in the presentation script, so any difference
    // between them later must come from that script.
    ScriptedGame plain({.Definitions = Definitions, .RandomSeed = 5});
    ScriptedGame shown({.Definitions = Definitions, .RandomSeed = 5}, {.Presentation = At + R"(
        ZEVO.OnMapStart(function()
            at("start")() ZEVO.Wait(0.25) ZEVO.Random(0, 1) at("waited")() ZEVO.Wait(10, true) at("real")()
        end)
        ZEVO.TriggerAddTimerEventPeriodic(at("twice"), 0.125, 2))"});
    plain.Play(8);
    shown.Play(8);
    EXPECT_THAT(shown.Notes(Side::Presentation), ElementsAre("start 1", "twice 3", "twice 5", "waited 5"));
    // Wait(10, true) counts rendered time: it ends after 10 rendered seconds although the game is
    // still at frame 8.
    shown.Scripting->OnRenderedFrame(10);
    EXPECT_THAT(shown.Notes(Side::Presentation), ElementsAre("real 8"));

    // Equal entities and equal random numbers show that the presentation's timers, waits and its
    // own draw used up nothing of the game's world or random sequence.
    EXPECT_EQ(shown.Spawn("Soldier"), plain.Spawn("Soldier"));
    EXPECT_EQ(shown.Run("return ZEVO.Random(0, 1000)").AsNumber(), plain.Sim.Random.Next(0.0f, 1000.0f).AsFloat());
}

TEST(TriggerRuntime, RandomStaysWithinWideBounds)
{
    ScriptedGame game({.Definitions = Definitions});
    game.Play();
    // This is a copy, so drawing from it foretells the script's number without advancing the
    // game's own generator.
    Engine::FRandom same = game.Sim.Random;
    EXPECT_EQ(game.Run("return ZEVO.Random(-1500000, 1500000)").AsNumber(),
              same.Next(-1500000.0f, 1500000.0f).AsFloat());
    // Returning the first number out of bounds puts it into the failure message.
    game.Expect({{R"((function()
                      for i = 1, 2000 do
                          local x = ZEVO.Random(-1500000, 1500000)
                          if x < -1500000 or x > 1500000 then return x end
                      end
                      return 'within'
                  end)())",
                  "within"}});
}

TEST(TriggerRuntime, PairsHasOneOrderInSeparateProcesses)
{
    ScriptedGame game({.Definitions = Definitions});
    // Since 101 is prime and doesn't divide 7919, the 50 keys are distinct: key41, key82, key22
    // and so on. Their order in the result is simply what pairs gives.
    const std::string order = game.Run(R"(
        local set, keys = {}, {}
        for i = 1, 50 do set["key" .. i * 7919 % 101] = true end
        for key in pairs(set) do keys[#keys + 1] = key end
        return table.concat(keys, " "))")
                                  .AsString();
    // This style starts the program anew instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process runs the test from the start and prints the order it found itself; the
    // parent then looks for its own order in that output. The keys hold only letters and digits,
    // so they are plain text when read as a pattern.
    EXPECT_EXIT((std::fputs(order.c_str(), stderr), std::_Exit(0)), ExitedWithCode(0), order);
}

TEST(TriggerRuntime, HostAnswersReachTheirOwnSideLater)
{
    ScriptedGame game({.Definitions = Definitions});
    game.Play();
    // Each side has its own callback manager, so the numbering begins at 0 again and the limit on
    // reports hasn't been used up by the other side.
    for (const Side side : {Side::Simulation, Side::Presentation}) {
        auto& callbacks = game.System(side).Callbacks;
        const auto callback = game.State(side).Run("return function(v) note(type(v) == 'table' and v.gems or v) end");
        const int once = callbacks.RegisterOnce(callback), always = callbacks.RegisterPersistent(callback);
        EXPECT_EQ(once, 0);

        LogCapture log;
        // The first answer uses up the callback that is good for one call, so the second finds
        // nothing under number 0 and is logged. An answer without a value arrives as nil. The
        // broken JSON causes the other logged error and reaches no callback.
        callbacks.Answer(once, true);
        callbacks.Answer(once, false);
        callbacks.Answer(always);
        callbacks.Answer(always, std::string("text"));
        callbacks.Answer(always, TableJson{"{broken"});
        EXPECT_THAT(game.Notes(side), IsEmpty());
        game.Play();
        EXPECT_THAT(game.Notes(side), ElementsAre("true", "nil", "text"));
        EXPECT_THAT(log.Errors, ElementsAre("Trigger called with id 0 cannot be found.", _));

        // Number 1 is the persistent callback, registered second. Simulated answers are held back:
        // nothing is heard for 15 frames, and both have arrived 2 frames later. A string holding a
        // JSON object arrives as a table, from which the callback notes gems.
        game.State(side).Run(R"(ZEVO.EnqueueSimulatedTriggerCallback(1, 7)
                                ZEVO.EnqueueSimulatedTriggerCallback(1, '{"gems": 3}'))");
        game.Play(15);
        EXPECT_THAT(game.Notes(side), IsEmpty());
        game.Play(2);
        EXPECT_THAT(game.Notes(side), ElementsAre("7", "3"));

        // A script may answer a number that has no callback at every call: the log tells of the first few (one of them
        // above), then once that there are more.
        LogCapture flood;
        for (int i = 0; i < 1000; ++i)
            callbacks.RunTrigger(once, {});
        // The rest of the first few, and the line that says the others are not logged.
        EXPECT_EQ(flood.Errors.size(), std::size_t{Engine::Scripting::TriggerCallbackManager::MaxReportedMissing});
        EXPECT_THAT(flood.Errors.back(), HasSubstr("they are not logged"));
    }
}

TEST(TriggerRuntime, UiCallbacksGoThroughTheInputQueueAndDieWithTheirHandlers)
{
    ScriptedGame game({.Definitions = Definitions});
    game.Play();
    bool blocked = false;
    // The second function tells whether clicks are blocked. It reads the local variable by
    // reference, so the test can change the answer after the handler is made.
    const auto handler = [&](Side side) {
        return game.System(side).Ui.NewUiCallback(game.State(side).Run("return function() note('click') end"),
                                                  [&] { return blocked; });
    };
    // On the presentation side a click runs at once, without passing through the queue.
    handler(Side::Presentation)();
    EXPECT_THAT(game.Notes(Side::Presentation), ElementsAre("click"));

    std::function<void()> click = handler(Side::Simulation);
    click();
    EXPECT_THAT(game.Notes(), IsEmpty());
    game.Play();
    blocked = true;
    click();
    game.Play();
    // This is the first click, which was queued while nothing was blocked; the second was made and
    // played while blocked and left no note.
    EXPECT_THAT(game.Notes(), ElementsAre("click"));

    blocked = false;
    click();
    // Dropping the handler destroys the callback while its click is still in the queue. The click
    // is then reported in the log instead of calling a function that is gone.
    click = nullptr;
    LogCapture log;
    game.Play();
    EXPECT_THAT(log.Errors, ElementsAre("Callback is called on already destroyed UI."));
    EXPECT_EQ(game.System().Ui.Count(), 0);
}

TEST(TriggerRuntime, UpdatesRunCommandsFirstAndDestroyCallbacksRunAtTheEnd)
{
    ScriptedGame game({.Definitions = Definitions});
    game.Play();
    auto& shown = game.System(Side::Presentation);
    // No trigger listens yet, so this command is lost and isn't kept for the trigger set next.
    shown.EnqueuePresentationCommand("unheard");
    shown.Triggers.PresentationCommand = MakeTrigger(game.State(Side::Presentation).Run("return note"));
    // One trigger serves both purposes, so the order of the notes shows that commands run before
    // updates within a rendered frame.
    shown.Triggers.Update.push_back(*shown.Triggers.PresentationCommand);
    shown.EnqueuePresentationCommand("flash");
    game.Scripting->OnRenderedFrame(0.5f);
    EXPECT_THAT(game.Notes(Side::Presentation), ElementsAre("flash", "0.5"));

    game.System().Triggers.Update.push_back(MakeTrigger(game.Run("return note")));
    game.System().Triggers.OnDestroy.push_back(MakeTrigger(game.Run("return function() note(ZEVO.GetGameTime()) end")));
    game.Play();
    // Destroying the scripting runs the OnDestroy callbacks, which can still read the game time:
    // 0.125 is the second frame. The next Step shows that the simulation runs on without
    // scripting.
    game.Scripting.reset();
    game.Step();
    EXPECT_THAT(game.Notes(), ElementsAre("0.0625", "0.125"));
    EXPECT_THAT(game.Provider.GetScriptingEngineList(), IsEmpty());
}

TEST(TriggerRuntime, ADestroyCallbackThatFindsNoMemoryIsSaidAndTheOthersStillRun)
{
    // The machine refuses one allocation of the game's, at each moment in turn from a script's ask to the last
    // callback's end: inside a script's call or outside it, the destructor goes on, says why once, and the callbacks
    // after the one that failed still run.
    static int countdown = 0;
    bool outsideAScript = false;
    // The loop has no fixed end: it stops once teardown makes fewer than nth allocations after the
    // countdown starts.
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        ScriptedGame game({.Definitions = Definitions});
        game.Play();
        game.State().Globals().Set("exhaust", Platform::Lua::Function([nth] { countdown = nth; }));
        for (const char* callback : {"exhaust()", "note('b')", "note('c')"})
            game.System().Triggers.OnDestroy.push_back(
                MakeTrigger(game.Run(fmt::format("return function() {} end", callback))));
        LogCapture log;
        {
            // Zero means no limit. With nth 3, two allocations pass and the third brings the
            // countdown to 0 and is refused; later ones pass again, so there is one refusal per
            // round. The block ends right after the reset, leaving the checks below unaffected.
            const WatchingAllocations watch([](std::size_t) { return countdown <= 0 || --countdown != 0; });
            game.Scripting.reset();
        }
        // A countdown still above zero means that the refusal was never reached, so every earlier
        // moment has been tried. The exchange also clears it for whatever runs next.
        if (std::exchange(countdown, 0) > 0)
            break;
        ASSERT_THAT(log.Errors, ElementsAre(MatchesRegex("A destroy callback of the level failed: ([^ ]+: )?The "
                                                         "machine has no memory left for (the game|what the scripts "
                                                         "asked)\\.")));
        outsideAScript = outsideAScript || log.Errors[0].ends_with("for the game.");
        const std::vector<std::string> notes = game.Notes();
        // Both notes remain if the first callback failed, and one is missing if its own callback
        // was the one that failed.
        EXPECT_THAT(notes, AnyOf(ElementsAre("b", "c"), ElementsAre("b"), ElementsAre("c")));
    }
    EXPECT_TRUE(outsideAScript) << "a refusal outside a script's call was met";
}

TEST(TriggerRuntime, AReplayGivesLoggedValuesBackAndNoticesOtherCalls)
{
    const TempDirectory folder;
    const Platform::Path path = folder / "game.replay";
    // live is what the script would compute for the logged value, and bound is an argument of its
    // Random call, so a replay can differ from the recording in either.
    const auto level = [](const std::string& live, const std::string& bound) {
        return TestLevel{.Definitions = Definitions,
                         .Script = "note(ZEVO.GetLoggedTriggerValue('Name', function() return " + live +
                                   " end)) pcall(ZEVO.Random, 0, " + bound + ")"};
    };
    const ScriptedGameSetup setup{
        .Presentation = "note(ZEVO.GetLoggedTriggerValue('Own', function() end) == '')",
        .Game = {.Prepare = [](Engine::SharedData& data) { data.SaveSnapshotInReplayFile = true; }}};
    {
        ScriptedGame game(level("'Ada'", "1"), setup);
        game.Sim.Input->SetInputProxy(std::make_unique<LocalInputProxy>(
            LocalInputOptions{.Recording = true, .MapData = ReplayMapData(), .ReplayPath = path}));
        game.Play(3);
        game.Sim.Input->Proxy().SaveReplay();
    }
    for (const bool same : {true, false}) {
        // Here the function behind the logged value raises an error, so "Ada" can only come from
        // the replay file. The bound of 2 differs from the recorded call and must be noticed as a
        // divergence.
        ScriptedGame game(level("error('asked')", same ? "1" : "2"), setup);
        auto source = std::make_unique<ReplayInputProxy>(ReplayFile::Load(path).value());
        // Taken before the pointer is moved. The move hands over ownership but leaves the proxy
        // where it is, so the reference holds for as long as the game keeps that proxy.
        const ReplayInputProxy& replay = *source;
        game.Sim.Input->SetInputProxy(std::move(source));
        game.Play(3);
        EXPECT_THAT(game.Notes(), ElementsAre("Ada"));
        EXPECT_THAT(game.Notes(Side::Presentation), ElementsAre("true"));
        EXPECT_EQ(replay.HasDiverged(), !same);

        // In a multiplayer game the presentation side may not ask for a logged value, and the call
        // throws.
        game.Sim.Data.IsMultiplayer = true;
        EXPECT_THROW(GetLoggedTriggerValue(game.System(Side::Presentation).GetScriptingApi(), "Own", [] { return 1; }),
                     std::runtime_error);
    }
}

} // namespace
} // namespace ZEVO::Testing
