#pragma once

#include "Engine/Scripting/LevelScripting.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Lua/Support/LuaChecks.h"

namespace ZEVO::Testing {

struct ScriptedGameSetup {
    /// The presentation script.
    std::string Presentation;
    Engine::Scripting::ScriptingOptions Options;
    TestGameSetup Game;
    /// What the engines ask of the game; unless given, a host that keeps the settings in memory.
    Engine::Scripting::ScriptHost* Host = nullptr;
};

/// A test game that runs `level.Script` as module "Level", with script logging on. The scripts load in the first frame.
/// Both sides have `note(...)`, which joins its arguments into one of the lines that `Notes` gives.
class ScriptedGame : public TestGame {
public:
    using Side = Engine::Scripting::Side;

    explicit ScriptedGame(const TestLevel& level, const ScriptedGameSetup& setup = {});
    ~ScriptedGame();

    /// Simulation frames, each followed by a rendered frame of 1/16 second.
    void Play(int frames = 1);

    Engine::Scripting::ScriptingSystem& System(Side side = Side::Simulation) const;
    Platform::Lua::State& State(Side side = Side::Simulation) const { return System(side).Scripts().GetLuaEnv(); }
    /// Runs statements as the simulation side.
    Platform::Lua::Value Run(std::string_view code) const { return State().Run(code); }
    void Expect(std::initializer_list<LuaCase> cases) const { ExpectLua(State(), cases); }
    /// Spawns a unit, and gives it to the simulation side as the global `name`.
    Entity SpawnAs(const char* name, std::string_view unitType, FP x = 0, FP z = 0, int playerId = 1);
    /// Those since the last call.
    std::vector<std::string> Notes(Side side = Side::Simulation);

    Engine::Scripting::ScriptHost NullHost;
    Engine::Scripting::ScriptingEngineProvider Provider;
    /// Reset it to end the level.
    std::optional<Engine::Scripting::LevelScripting> Scripting;

private:
    bool m_wasLogging;
    std::vector<std::string> m_notes[2];
};

} // namespace ZEVO::Testing
