/*
 * Runs a level's simulation and presentation scripts inside a test game and keeps what each side
 * passes to `note` in a list of its own. `Play` moves both on, and `Notes` empties one list. The
 * debug log flag is global: the constructor sets it and the destructor puts the old value back, so
 * games that overlap must end in reverse order.
 */
#include "Tests/Engine/Scripting/Support/ScriptedGame.h"

#include "Engine/Common/Build.h"

namespace ZEVO::Testing {
namespace {

// `table.pack` keeps the count in `n`, so nil arguments stay: `note(nil, 2)` gives "nil 2".
constexpr std::string_view DefineNote = R"(
    local add = ...
    function note(...)
        local words = table.pack(...)
        for i = 1, words.n do words[i] = tostring(words[i]) end
        add(table.concat(words, " "))
    end)";

} // namespace

ScriptedGame::ScriptedGame(const TestLevel& level, const ScriptedGameSetup& setup)
    : TestGame(level, setup.Game), Provider(setup.Host ? *setup.Host : NullHost),
      m_wasLogging(std::exchange(Engine::Build::OutputDebugLog, true))
{
    Sim.Data.ScriptData = {{"Level", level.Script}};
    Sim.Data.AdditionalScriptData.Set("Level", {{"Presentation", setup.Presentation}});
    Scripting.emplace(Worlds, Provider, setup.Options);
    // The level's scripts load in the first frame, so their top-level code can already call
    // `note`.
    for (const Side side : {Side::Simulation, Side::Presentation}) {
        const auto add = [this, side](std::string line) { m_notes[static_cast<int>(side)].push_back(std::move(line)); };
        State(side).Load(DefineNote, "test").Call({Platform::Lua::Function(add)});
    }
}

ScriptedGame::~ScriptedGame()
{
    // The Lua states hold functions that write to `m_notes`, which would otherwise be destroyed
    // before them.
    Scripting.reset();
    Engine::Build::OutputDebugLog = m_wasLogging;
}

void ScriptedGame::Play(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        Scripting->OnRenderedFrame(1.0f / 16);
    }
}

Engine::Scripting::ScriptingSystem& ScriptedGame::System(Side side) const
{
    return side == Side::Simulation ? Scripting->SimulationSide() : *Scripting->PresentationSide();
}

Entity ScriptedGame::SpawnAs(const char* name, std::string_view unitType, FP x, FP z, int playerId)
{
    const Entity unit = Spawn(unitType, x, z, playerId);
    State().Globals().Set(name, Engine::Scripting::Unit{unit});
    return unit;
}

std::vector<std::string> ScriptedGame::Notes(Side side)
{
    return std::exchange(m_notes[static_cast<int>(side)], {});
}

} // namespace ZEVO::Testing
