#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

constexpr const char* Definitions = R"({"units": {"Soldier": {}}})";

struct Failure {
    int Frame;
    std::string Message;
};

/// Plays at most `frames` frames, until a script runs past one of its limits or the level's.
Failure PlayUntilALimit(ScriptedGame& game, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        try {
            game.Play();
        } catch (const Platform::Lua::LimitError& error) {
            return {frame, error.what()};
        }
    }
    return {-1, "the scripts ran on"};
}

Failure PlayUntilAScriptRunsAway(const std::string& script)
{
    ScriptedGame game({.Definitions = Definitions, .Script = script});
    return PlayUntilALimit(game, 40);
}

/// The replay test below shows that the instruction budget ends a call at the same frame every time; the memory budget
/// is shown here, by playing its case twice.
TEST(ScriptLimits, ARunawayScriptFailsTheLevel)
{
    const std::string budget = ": The script ran past its budget of 100000000 instructions in one call.";
    const std::string memory = ": not enough memory: the scripts would hold more than their 268435456 bytes";
    struct Case {
        std::string Script;
        int Frame;
        std::string Message;
        int Runs = 1;
    };
    for (const Case& c : {
             Case{"ZEVO.OnMapStart(function()\n  while true do end\nend)", 1, "Level/Trigger.lua.txt:2" + budget},
             Case{"local n = 0\nwhile true do n = n + 1 end", 0, "Level/Trigger.lua.txt:2" + budget},
             Case{"ZEVO.OnMapStart(function()\n  ZEVO.Wait(0.5)\n  while true do pcall(function() while true do end "
                  "end) end\nend)",
                  9, "Level/Trigger.lua.txt:3" + budget},
             Case{"ZEVO.OnMapStart(function()\n  ZEVO.Wait(0.25)\n  local t, piece = {}, string.rep('x', 65536)\n"
                  "  while true do t[#t + 1] = piece .. #t end\nend)",
                  5, "Level/Trigger.lua.txt:4" + memory, 2},
             // Work done inside library functions counts as well.
             Case{"for i = 1, 1e7 do string.rep('x', 1e8) end", 0, "Level/Trigger.lua.txt:1" + budget},
             Case{"ZEVO.OnMapStart(function()\n  local s = ('x'):rep(1e6)\n  while true do local t = s .. s end\nend)",
                  1, "Level/Trigger.lua.txt:3" + budget},
             Case{"ZEVO.OnMapStart(function()\n  local s = ('a'):rep(1e5)\n  s:gsub('.-.-.-b', '')\nend)", 1,
                  "Level/Trigger.lua.txt:3" + budget},
             Case{"local t = table.move({}, 1, 1 << 62, 1, {})", 0, "Level/Trigger.lua.txt:1" + budget},
             Case{"while true do table.unpack({}, 1, 5e5) end", 0, "Level/Trigger.lua.txt:1" + budget},
             Case{"ZEVO.OnMapStart(function()\n  while true do pcall(string.rep, 'x', 1 << 30) end\nend)", 1,
                  "Level/Trigger.lua.txt:2" + budget},
             Case{"local s = string.rep('x', 1 << 30)", 0, "Level/Trigger.lua.txt:1" + memory},
             // A generator holds 2.5 KB of the engine's: kept, they fill the budget; let go, they are collected.
             Case{"local t = {}\nwhile true do t[#t + 1] = ZEVO.CreateRandomGenerator(1) end", 0,
                  "Level/Trigger.lua.txt:2" + memory},
             Case{"for i = 1, 120000 do ZEVO.CreateRandomGenerator(i) end", -1, "the scripts ran on"},
             // A unit filter holds its own copy of the name.
             Case{"local t, name = {}, string.rep('x', 65536)\n"
                  "while true do t[#t + 1] = ZEVO.CreateUnitFilter({name = name}) end",
                  0, "Level/Trigger.lua.txt:2" + memory},
         }) {
        for (int run = 0; run < c.Runs; ++run) {
            const Failure failure = PlayUntilAScriptRunsAway(c.Script);
            EXPECT_EQ(failure.Frame, c.Frame) << c.Script;
            EXPECT_EQ(failure.Message.substr(0, failure.Message.find('\n')), c.Message) << c.Script;
        }
    }
}

/// The real limits, and the real path to them: a script that makes things without end, with `pcall` around each call.
/// The level fails in the call that would go past the limit, and the game holds no more than the limit.
TEST(ScriptLimits, ALevelThatMakesUnitsOrEntitiesWithoutEndFailsAtTheLimit)
{
    using namespace Engine::Simulation;
    const auto units = [](const ScriptedGame& game) {
        return game.Sim.World.Count(Query().With<UnitComponent>()) +
               game.Sim.World.Count(Query().With<SimpleUnitMetaComponent>());
    };
    const std::string tooManyUnits =
        fmt::format("The level would hold more than {} units, the most that a level may hold.", MaxUnits);
    struct Case {
        std::string Script;
        std::string Message;
        int Units;
    };
    for (const Case& c : {
             Case{"ZEVO.OnMapStart(function()\n  while true do pcall(ZEVO.CreateUnit, 1, 1, 'Soldier', 0, 0) end\nend)",
                  "Level/Trigger.lua.txt:2: " + tooManyUnits, MaxUnits},
             // Both kinds of unit count together.
             Case{"ZEVO.OnMapStart(function()\n  for i = 1, 100 do ZEVO.CreateUnit(1, 1, 'Soldier', 0, 0) end\n"
                  "  while true do ZEVO.CreateSimpleUnit(1, {type_name = 'Soldier'}, {}, 0, 0) end\nend)",
                  "Level/Trigger.lua.txt:3: " + tooManyUnits, MaxUnits},
             Case{"ZEVO.OnMapStart(function()\n  while true do ZEVO.CreateRegion(0, 0, 1, 1) end\nend)",
                  fmt::format("Level/Trigger.lua.txt:2: The level would hold more than {} entities of the game (units, "
                              "regions, timers, effects), the most that a level may hold.",
                              MaxEntities),
                  0},
         }) {
        ScriptedGame game({.Definitions = Definitions, .Script = c.Script});
        const std::string failure = PlayUntilALimit(game, 3).Message;
        EXPECT_EQ(failure.substr(0, failure.find('\n')), c.Message) << c.Script;
        EXPECT_EQ(units(game), c.Units) << c.Script;
        EXPECT_LE(game.Sim.World.LivingCount(), MaxEntities) << c.Script;
    }
}

/// What scripts add to the waves stays for the whole level, so it is counted: waves, their parts (groups, the groups
/// that they wait for, behaviours), and spawn groups with their units and spawn patterns. One call with too many parts
/// fails before it adds anything.
TEST(ScriptLimits, ALevelThatAddsToTheWavesWithoutEndFailsAtTheLimit)
{
    using namespace Engine::Simulation;
    LogCapture log;
    struct Case {
        std::string Script;
        std::string Message;
    };
    const std::string definitions = fmt::format(
        "The level's scripts would register more than {} spawn groups, their units and spawn patterns (each "
        "KiB of their names counted as one more), the most that a level may register.",
        MaxScriptSpawnDefinitions);
    const std::string parts =
        fmt::format("The level's scripts would add waves of more than {} parts (groups, the groups that they wait for, "
                    "behaviours, each KiB of their names counted as one more), the most that a level may add.",
                    MaxScriptWaveParts);
    // A name of 100 KB counts as 97 more, so about a thousand calls reach each limit.
    const std::string big = "local big = ('n'):rep(100000)\n";
    for (const Case& c : {
             Case{
                 "ZEVO.OnMapStart(function()\n  while true do pcall(ZEVO.AddSpawnWave, {}) end\nend)",
                 fmt::format("Level/Trigger.lua.txt:2: The level's scripts would add more than {} waves, the most that "
                             "a level may add.",
                             MaxScriptWaves)},
             Case{fmt::format("ZEVO.OnMapStart(function()\n  local b = {{}}\n  for i = 1, {} do b[i] = {{name = 'x', "
                              "stack = 1}} end\n  ZEVO.AddSpawnWave({{behaviors = b}})\nend)",
                              MaxScriptWaveParts + 1),
                  "Level/Trigger.lua.txt:4: " + parts},
             Case{"ZEVO.OnMapStart(function()\n  local i = 0\n  while true do\n    i = i + 1\n"
                  "    ZEVO.RegisterSpawnPattern('p' .. i, 1, 2, 0, 1)\n  end\nend)",
                  "Level/Trigger.lua.txt:5: " + definitions},
             // A group's units count as well, and a name that is taken counts for nothing.
             Case{"ZEVO.OnMapStart(function()\n  local units = {}\n  for i = 1, 999 do units[i] = {unit = 'Soldier'} "
                  "end\n  for i = 1, 1000 do ZEVO.RegisterSpawnGroup('taken', units) end\n"
                  "  for i = 1, 1000 do ZEVO.RegisterSpawnGroup('g' .. i, units) end\nend)",
                  "Level/Trigger.lua.txt:5: " + definitions},
             // Long names count by their bytes.
             Case{"ZEVO.OnMapStart(function()\n  " + big +
                      "  for i = 1, 2000 do ZEVO.RegisterSpawnGroup(big .. i, {{unit = 'Soldier'}}) end\nend)",
                  "Level/Trigger.lua.txt:3: " + definitions},
             Case{"ZEVO.OnMapStart(function()\n  " + big +
                      "  for i = 1, 2000 do ZEVO.RegisterSpawnPattern(big .. i, 1, 2, 0, 1) end\nend)",
                  "Level/Trigger.lua.txt:3: " + definitions},
             Case{"ZEVO.OnMapStart(function()\n  " + big +
                      "  for i = 1, 2000 do\n    ZEVO.AddSpawnWave({groups = {{route_name = big, unit = 'Soldier', "
                      "count = 1}}})\n  end\nend)",
                  "Level/Trigger.lua.txt:4: " + parts},
         }) {
        ScriptedGame game(
            {.Definitions = Definitions,
             .Waypoints = fmt::format(R"({{"{}": {{"Route": [[[-1,0,-10], [1,0,-10]], [[-1,0,10], [1,0,10]]]}}}})",
                                      std::string(100000, 'n')),
             .Script = c.Script});
        const std::string failure = PlayUntilALimit(game, 3).Message;
        EXPECT_EQ(failure.substr(0, failure.find('\n')), c.Message) << c.Script;
    }
}

TEST(ScriptLimits, AReplayFailsAtTheFrameWhereTheGameDid)
{
    using namespace Engine::Simulation;
    struct Case {
        std::string Script;
        int Frame;
    };
    for (const Case& c : {
             Case{"ZEVO.TriggerAddTimerEventElapsed(function()\n  while true do end\nend, 0.5)", 8},
             // A quarter of the units in each frame: the fifth batch meets the limit.
             Case{fmt::format("ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()\n"
                              "  for i = 1, {} do ZEVO.CreateUnit(1, 1, 'Soldier', 0, 0) end\nend, 0.0625)",
                              MaxUnits / 4),
                  5},
         }) {
        TempDirectory folder;
        const auto play = [&](std::unique_ptr<InputProxy> source) {
            ScriptedGame game({.Definitions = Definitions, .Script = c.Script});
            game.Sim.Input->SetInputProxy(std::move(source));
            for (int frame = 0; frame < 40; ++frame) {
                try {
                    game.Play();
                } catch (const Platform::Lua::LimitError&) {
                    game.Sim.Input->Proxy().SaveReplay();
                    return frame;
                }
            }
            return -1;
        };
        EXPECT_EQ(play(std::make_unique<LocalInputProxy>(LocalInputOptions{
                      .Recording = true, .MapData = ReplayMapData(), .ReplayPath = folder / "r.zip"})),
                  c.Frame)
            << c.Script;
        EXPECT_EQ(play(std::make_unique<ReplayInputProxy>(*ReplayFile::Load(folder / "r.zip"))), c.Frame) << c.Script;
    }
}

std::string RegistrationsMessage()
{
    return fmt::format(
        "The level's scripts would register more than {} triggers and callbacks on one side (each KiB of "
        "the text that they keep counted as one more), the most that a level may register.",
        Engine::Simulation::MaxRegistrations);
}

/// Each way of registering a script function counts towards one limit of its side, `pcall` or not, and the call that
/// goes past it fails the level.
TEST(ScriptLimits, ALevelThatRegistersWithoutEndFailsAtTheLimit)
{
    using Engine::Simulation::MaxRegistrations;
    using Side = ScriptedGame::Side;
    const std::string message = RegistrationsMessage();
    struct Case {
        Side On;
        std::string Call;
    };
    for (const Case& c : {
             Case{Side::Simulation, "ZEVO.TriggerAddUnitDiedEvent(nil, f)"},
             Case{Side::Simulation, "ZEVO.TriggerAddUnitDiedEvent(ZEVO.FindUnitsByPlayerId(1)[1], f)"},
             Case{Side::Simulation, "ZEVO.TriggerAddEffectEvent('Blast', f)"},
             Case{Side::Simulation, "ZEVO.TriggerAddUpdateEvent(f)"},
             Case{Side::Simulation, "ZEVO.Game.RegisterOnDestroyCallback(f)"},
             Case{Side::Simulation, "ZEVO.GetServerTime(f)"},
             Case{Side::Presentation, "ZEVO.TriggerAddTimerEventElapsed(f, 1)"},
             Case{Side::Presentation, "ZEVO.TriggerAddUpdateEvent(f)"},
         }) {
        ScriptedGame game({.Definitions = R"({"units": {"Soldier": {}}, "effects": {"Blast": {"damage": {}}}})",
                           .Script = "ZEVO.OnMapStart(function() ZEVO.CreateUnit(1, 1, 'Soldier', 0, 0) end)"});
        game.Play();
        std::string failure = "the scripts ran on";
        try {
            game.State(c.On).Run("local f = function() end\nwhile true do pcall(function() " + c.Call + " end) end");
        } catch (const Platform::Lua::LimitError& error) {
            failure = error.what();
        }
        EXPECT_THAT(failure, testing::EndsWith(message)) << c.Call;
        EXPECT_EQ(game.System(c.On).Registrations(), MaxRegistrations + 1) << c.Call;
    }
}

/// The simulation's delayed calls count toward its registrations until they run, and they run in its own frames: how
/// many frames are rendered, if any, never decides whether a level meets the limit, nor where.
TEST(ScriptLimits, DelayedCallsOfTheSimulationCountInItsFramesAlone)
{
    // Each update delays calls by a second, 16 frames: the simulation holds those of 16 or 17 frames.
    for (const auto& [calls, failsAt] : {std::pair{5800, -1}, {6500, 15}}) {
        for (const int renderedEvery : {1, 2, 100}) {
            ScriptedGame game({.Definitions = Definitions,
                               .Script = fmt::format("local f = function() end\nZEVO.TriggerAddUpdateEvent(function()\n"
                                                     "  for i = 1, {} do ZEVO.RunDelayed(1, f) end\nend)",
                                                     calls)});
            Failure failure{-1, "the scripts ran on"};
            for (int frame = 0; frame < 40 && failure.Frame < 0; ++frame) {
                try {
                    game.Step();
                    if ((frame + 1) % renderedEvery == 0)
                        game.Scripting->OnRenderedFrame(1.0f / 16);
                } catch (const Platform::Lua::LimitError& error) {
                    failure = {frame, error.what()};
                }
            }
            EXPECT_EQ(failure.Frame, failsAt) << calls << " calls, a rendered frame each " << renderedEvery;
            if (failsAt >= 0) {
                EXPECT_EQ(failure.Message.substr(0, failure.Message.find('\n')),
                          "Level/Trigger.lua.txt:3: " + RegistrationsMessage());
            }
        }
    }
}

/// A trigger that waits registers the timer that resumes it, though no script function comes after the wait: each wait
/// counts as it begins, on either side, and the one past the limit fails the level at the line that waits.
TEST(ScriptLimits, TriggersThatWaitCountTowardTheRegistrations)
{
    using Engine::Simulation::MaxRegistrations;
    using Side = ScriptedGame::Side;
    const std::string script =
        "for i = 1, 60000 do\n  ZEVO.TriggerAddUpdateEvent(function()\n    ZEVO.Wait(100)\n  end)\nend";
    for (const auto& [side, place] : {std::pair{Side::Simulation, "Level/Trigger.lua.txt:3: "},
                                      {Side::Presentation, "Level/Assets/Scripts/Presentation.lua.txt:3: "}}) {
        const bool simulated = side == Side::Simulation;
        ScriptedGame game({.Definitions = Definitions, .Script = simulated ? script : ""},
                          {.Presentation = simulated ? "" : script});
        const Failure failure = PlayUntilALimit(game, 4);
        EXPECT_EQ(failure.Message.substr(0, failure.Message.find('\n')), place + RegistrationsMessage()) << place;
        EXPECT_EQ(game.System(side).Registrations(), MaxRegistrations + 1) << place;
    }
}

/// A registration that keeps a filter's names, or an answer's text, counts each KiB of it as one more registration; one
/// that is removed, or an answer that has been given, counts no more.
TEST(ScriptLimits, RegistrationsThatKeepTextCountItsBytes)
{
    using Engine::Simulation::MaxRegistrations;
    using Side = ScriptedGame::Side;
    LogCapture log;
    const std::string big = "big = ('n'):rep(100000)\nf = function() end\n";
    struct Case {
        Side On;
        /// Runs in each of 8 frames.
        std::string Frame;
        bool Fails;
    };
    for (const Case& c : {
             Case{Side::Simulation,
                  "for i = 1, 600 do ZEVO.TriggerAddUnitDiedEvent(ZEVO.CreateUnitFilter({name = big}), f) end", true},
             Case{Side::Simulation,
                  "for i = 1, 600 do ZEVO.TriggerAddUseAbilityEvent(nil, f, false, {family = big}) end", true},
             Case{Side::Presentation, "for i = 1, 600 do ZEVO.EnqueueSimulatedTriggerCallback(-1, big) end", true},
             // The unit's triggers go with it.
             Case{Side::Simulation,
                  "local u = ZEVO.CreateUnit(1, 1, 'Soldier', 0, 0)\n"
                  "for i = 1, 600 do ZEVO.TriggerAddBehaviorAddEvent(u, f, false, {name = big}) end\n"
                  "ZEVO.RemoveUnit(u)",
                  false},
         }) {
        ScriptedGame game({.Definitions = Definitions});
        game.Play();
        game.State(c.On).Run(big);
        std::string failure = "the scripts ran on";
        for (int frame = 0; frame < 8 && failure == "the scripts ran on"; ++frame) {
            try {
                game.State(c.On).Run(c.Frame);
            } catch (const Platform::Lua::LimitError& error) {
                failure = error.what();
            }
            game.Play();
        }
        EXPECT_THAT(failure, c.Fails ? testing::Matcher<std::string>(testing::EndsWith(RegistrationsMessage()))
                                     : testing::Matcher<std::string>(testing::Eq("the scripts ran on")))
            << c.Frame;
        EXPECT_LE(game.System(c.On).Registrations(), MaxRegistrations + 1 + 100000 / 1024) << c.Frame;
    }
}

/// An answer on the presentation side counts until it is delivered, not only while it is delayed: a timer that fails at
/// the limit in each frame runs before the answers that came due, which then wait, and the timer of the next frame must
/// not add as many again.
TEST(ScriptLimits, AnswersOnThePresentationSideCountUntilTheyAreDelivered)
{
    using Engine::Simulation::MaxRegistrations;
    using Side = ScriptedGame::Side;
    LogCapture log;
    ScriptedGame game({.Definitions = Definitions});
    game.Play();
    Engine::Scripting::ScriptingSystem& presentation = game.System(Side::Presentation);
    const int id = presentation.Callbacks.RegisterPersistent(
        game.State(Side::Presentation).Run("given = 0\nreturn function() given = given + 1 end"));
    game.State(Side::Presentation)
        .Run(fmt::format(
            "local big = '\"' .. ('a'):rep(100000) .. '\"'\naccepted = 0\n"
            "ZEVO.TriggerAddTimerEventPeriodicIndefinite(function()\n"
            "  for i = 1, 100 do ZEVO.EnqueueSimulatedTriggerCallback({}, big) accepted = accepted + 1 end\n"
            "end, 1/16)",
            id));
    const std::size_t entriesPerAnswer = 1 + 100000 / 1024;
    int failures = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        try {
            game.Play();
        } catch (const Platform::Lua::LimitError& error) {
            EXPECT_THAT(error.what(), testing::EndsWith(RegistrationsMessage()));
            ++failures;
        }
        const auto kept =
            static_cast<std::size_t>(game.State(Side::Presentation).Run("return accepted - given").AsInteger());
        EXPECT_LE(kept * entriesPerAnswer, presentation.Registrations()) << "frame " << frame;
        // Each failing call is kept, as the call past the limit is.
        EXPECT_LE(kept * entriesPerAnswer, MaxRegistrations + frame * entriesPerAnswer) << "frame " << frame;
    }
    EXPECT_GE(failures, 30);
}

/// The keys that the simulation shares with the presentation stay for the level; sharing under a key that is held
/// already only replaces the value.
TEST(ScriptLimits, ALevelThatSharesDataUnderNewKeysWithoutEndFailsAtTheLimit)
{
    using Engine::Simulation::MaxSharedData;
    const std::string message = fmt::format("The level's scripts would share more than {} keys with the presentation "
                                            "(each KiB of a key counted as one more), the most that a level may share.",
                                            MaxSharedData);
    struct Case {
        std::string Script;
        std::string Message;
    };
    for (const Case& c : {
             Case{"ZEVO.OnMapStart(function()\n  local i = 0\n  while true do\n    i = i + 1\n"
                  "    pcall(ZEVO.ShareDataWithPresentation, 'k' .. i, i)\n  end\nend)",
                  "Level/Trigger.lua.txt:5: " + message},
             Case{"ZEVO.OnMapStart(function()\n  local big = ('k'):rep(100000)\n"
                  "  for i = 1, 2000 do ZEVO.ShareDataWithPresentation(big .. i, i) end\nend)",
                  "Level/Trigger.lua.txt:3: " + message},
             Case{"ZEVO.OnMapStart(function()\n  local big = ('k'):rep(100000)\n"
                  "  for i = 1, 2000 do ZEVO.ShareDataWithPresentation(big, i) end\nend)",
                  "the scripts ran on"},
         }) {
        ScriptedGame game({.Definitions = Definitions, .Script = c.Script});
        const std::string failure = PlayUntilALimit(game, 3).Message;
        EXPECT_EQ(failure.substr(0, failure.find('\n')), c.Message) << c.Script;
    }
}

/// End figures, compiled actor actions and saved keys stay for the level, each counted with the KiB of its text: new
/// names fail at the limit, `pcall` or not, and a name that is held already is replaced, counted anew; a saved key set
/// to nil counts no more.
TEST(ScriptLimits, ALevelThatKeepsFiguresActionsOrSavedKeysWithoutEndFailsAtTheLimit)
{
    using namespace Engine::Simulation;
    const std::string figures = fmt::format("The level's scripts would record more than {} figures for the end of the "
                                            "level (each KiB of a name or text counted as one more), the most that a "
                                            "level may record.",
                                            MaxEndGameFigures);
    const std::string actions = fmt::format("The level's scripts would compile more than {} actor actions (each KiB of "
                                            "an action counted as one more), the most that a level may compile.",
                                            MaxCompiledActorActions);
    const std::string saved = fmt::format("The level's scripts would save more than {} keys (each KiB of a key or "
                                          "value counted as one more), the most that a level may save.",
                                          MaxSavedData);
    const std::string ranOn = "the scripts ran on";
    struct Case {
        /// Runs at the level's start, with `big` a 100 KB text, `u` a unit and `i` counting from 1 to `Times`.
        std::string Call;
        std::string Message;
        /// Enough to go well past the limit.
        int Times = 20'000;
    };
    for (const Case& c : {
             Case{"pcall(ZEVO.LogEndGameNumberValue, 'k' .. i, i)", figures},
             Case{"ZEVO.LogEndGameBooleanValue(big .. i, true)", figures},
             Case{"ZEVO.LogEndGameStringValue('k' .. i, big)", figures},
             Case{"ZEVO.LogEndGameUnitsTotalHp('k' .. i, {big})", figures},
             Case{"ZEVO.LogEndGameUnitHps('k' .. i, {'Soldier', big})", figures},
             // Each unit added to a group counts, under one name too.
             Case{"ZEVO.LogEndGameUnitHpPercentage('k', u)", figures},
             Case{"ZEVO.LogEndGameStringValue(big, big)", ranOn, 300},
             Case{"ZEVO.LogEndGameUnitsTotalHp('k', {big})", ranOn, 300},
             Case{"pcall(ZEVO.CompileActorAction, '{\"log\": {\"message\": \"' .. i .. '\"}}')", actions},
             Case{"ZEVO.CompileActorAction('{\"log\": {\"message\": \"' .. big .. i .. '\"}}')", actions},
             Case{"ZEVO.CompileActorAction('{\"log\": {\"message\": \"' .. big .. '\"}}')", ranOn, 300},
             Case{"pcall(ZEVO.Save.Set, 'k' .. i, i)", saved},
             Case{"ZEVO.Save.Set(big .. i, true)", saved},
             Case{"ZEVO.Save.Set('k' .. i, {big})", saved},
             Case{"ZEVO.Save.Set('k', big)", ranOn, 300},
             Case{"ZEVO.Save.Set('k' .. i, big) ZEVO.Save.Set('k' .. i, nil)", ranOn, 300},
         }) {
        ScriptedGame game({.Definitions = Definitions,
                           .Script = "ZEVO.OnMapStart(function()\n  local big, u = ('b'):rep(100000), "
                                     "ZEVO.CreateUnit(1, 1, 'Soldier', 0, 0)\n  local i = 0\n  while i < " +
                                     std::to_string(c.Times) + " do\n    i = i + 1;\n    (function() " + c.Call +
                                     " end)()\n  end\nend)"});
        const std::string failure = PlayUntilALimit(game, 3).Message;
        EXPECT_THAT(failure.substr(0, failure.find('\n')),
                    c.Message == ranOn
                        ? testing::Matcher<std::string>(testing::Eq(ranOn))
                        : testing::Matcher<std::string>(testing::Eq("Level/Trigger.lua.txt:6: " + c.Message)))
            << c.Call;
    }
}

/// The engine copies each command's text, so the bytes that a side queues in a frame are counted, `pcall` or not; the
/// next frame starts a new count.
TEST(ScriptLimits, ALevelThatQueuesCommandsWithoutEndFailsAtTheLimitOfAFrame)
{
    using Engine::Simulation::MaxQueuedCommandBytes;
    using Side = ScriptedGame::Side;
    const std::string message =
        fmt::format("The level's scripts would queue more than {} bytes of commands on one side in one frame, the most "
                    "that a level may queue.",
                    MaxQueuedCommandBytes);
    struct Case {
        Side On;
        std::string Send;
    };
    for (const Case& c : {
             Case{Side::Presentation, "ZEVO.SendSimulationCommand(s)"},
             Case{Side::Simulation, "ZEVO.SendPresentationCommand(1, s)"},
             // To another player's presentation, which this machine does not run: counted all the same.
             Case{Side::Simulation, "ZEVO.SendPresentationCommand(2, s)"},
             // The texts of a unit's views go to the HUD as commands.
             Case{Side::Simulation, "ZEVO.ShowSpeechBubble(hero, 100, s, '')"},
             Case{Side::Simulation, "ZEVO.ShowUnitLabel(hero, s)"},
         }) {
        ScriptedGame game({.Definitions = R"({"units": {"Soldier": {}}})",
                           .Script = "ZEVO.TriggerAddPresentationCommandEvent(function() end)"});
        game.SpawnAs("hero", "Soldier");
        game.Play();
        const std::string quarter = fmt::format("s = ('x'):rep({})\n", MaxQueuedCommandBytes / 4);
        // A full frame's worth, in each of two frames.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_NO_THROW(game.State(c.On).Run(quarter + "for i = 1, 4 do " + c.Send + " end")) << c.Send;
            game.Play();
        }
        std::string failure = "the scripts ran on";
        try {
            game.State(c.On).Run(quarter + "while true do pcall(function() " + c.Send + " end) end");
        } catch (const Platform::Lua::LimitError& error) {
            failure = error.what();
        }
        EXPECT_THAT(failure, testing::EndsWith(message)) << c.Send;
    }
}

/// A destroy callback runs as the level ends, where nothing may be thrown: one that runs away is logged, and the next
/// one runs all the same.
TEST(ScriptLimits, ADestroyCallbackThatRunsAwayIsLoggedAndTheOthersRun)
{
    LogCapture log;
    {
        ScriptedGame game({.Script = "ZEVO.Game.RegisterOnDestroyCallback(function() while true do end end)\n"
                                     "ZEVO.Game.RegisterOnDestroyCallback(function() ZEVO.LogMessage('last') end)"});
        game.Play();
    }
    EXPECT_THAT(log.Errors, testing::Contains(testing::HasSubstr(
                                "A destroy callback of the level failed: Level/Trigger.lua.txt:1: The script ran past "
                                "its budget of 100000000 instructions in one call.")));
    EXPECT_THAT(log.Infos, testing::Contains(testing::HasSubstr("last")));
}

/// A level that failed at the entity limit still runs its destroy callbacks as it ends. One that waits would make the
/// wait's timer, an entity past the limit: that ends the callback as the limit ends a call, and the level ends whole.
TEST(ScriptLimits, ADestroyCallbackThatWaitsPastTheEntityLimitIsLogged)
{
    LogCapture log;
    {
        ScriptedGame game({.Script =
                               "ZEVO.Game.RegisterOnDestroyCallback(function()\n  ZEVO.Wait(1)\nend)\n"
                               "ZEVO.Game.RegisterOnDestroyCallback(function() ZEVO.LogMessage('last') end)\n"
                               "ZEVO.OnMapStart(function() while true do ZEVO.CreateRegion(0, 0, 1, 1) end end)"});
        EXPECT_THAT(PlayUntilALimit(game, 3).Message, testing::HasSubstr("The level would hold more than"));
        EXPECT_NO_THROW(game.Scripting.reset());
    }
    EXPECT_THAT(log.Errors,
                testing::Contains(testing::HasSubstr(fmt::format(
                    "A destroy callback of the level failed: Level/Trigger.lua.txt:2: The level would hold more than "
                    "{} entities",
                    Engine::Simulation::MaxEntities))));
    EXPECT_THAT(log.Infos, testing::Contains(testing::HasSubstr("last")));
}

} // namespace
} // namespace ZEVO::Testing
