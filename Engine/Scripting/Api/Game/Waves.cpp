// Script functions that register spawn groups and patterns and add waves; `SpawnSystem` counts them under the waves'
// limits. A name already taken is refused in Engine/Data/Waves/SpawnPatterns.cpp (`ReportIfTaken`); an added wave
// is queued and started in Engine/Simulation/Waves/SpawnSystem.cpp (`SpawnSystem::AddDynamicSpawnWave`).
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Waves/SpawnPatterns.h"
#include "Engine/Data/Waves/Wave.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"

namespace ZEVO::Engine::Scripting {
namespace {

// Adds a script description to the engine's options and no data of its own. That matters because
// the elements are handed on as the base type: a field declared here would be lost on the way.
struct GroupUnit : SpawnGroupUnitOptions {
    // The strings are the keys that scripts write, so they are part of the script interface, while
    // the members behind them can be renamed freely.
    void Describe(Lua::Fields& fields) { fields.Of("SpawnGroupUnit")("unit", Unit)("delay", Delay)("offset", Offset); }
};

// Like GroupUnit, only a description over the engine's type. AddSpawnWave copies these into a list
// of the engine's own options, so new data belongs in the base.
struct Group : SpawnGroupOptions {
    void Describe(Lua::Fields& fields)
    {
        fields.Of("SpawnGroup")("name", Name)("route_name", RouteName)("hide_wave_indicator", HideWaveIndicator);
        fields("initial_delay", InitialDelay)("group_pattern", GroupPattern)("unit", Unit)("pattern", Pattern);
        fields("count", Count)("yield_group", YieldGroup);
    }
};

struct InitialBehavior : SpawnWaveInitialBehavior {
    void Describe(Lua::Fields& fields) { fields.Of("SpawnWaveInitialBehavior")("name", Name)("stack", Stack); }
};

// Stands alone instead of deriving from SpawnWaveOptions, because its lists hold the describable
// types above. AddSpawnWave has to convert it, so a field added here has to be added there as
// well.
struct WaveOptions {
    double total_gold = 0, bonus_gold = 0, start_delay = 0, call_wave_countdown = 0;
    std::vector<Group> groups;
    std::vector<InitialBehavior> behaviors;

    void Describe(Lua::Fields& fields)
    {
        fields.Of("SpawnWaveOptions")("total_gold", total_gold)("bonus_gold", bonus_gold)("start_delay", start_delay);
        fields("call_wave_countdown", call_wave_countdown)("groups", groups)("behaviors", behaviors);
    }
};

void RegisterSpawnGroup(ScriptingApi& side, std::string_view name, const std::vector<GroupUnit>& units)
{
    auto& groups = side.Sim.Data.SpawnGroupPatternData;
    // Add's outcome is judged by whether the number of patterns grew, so the count has to be taken
    // before the call.
    const int before = groups.Count();
    groups.Add(side.Sim.Data, name, {units.begin(), units.end()});
    // A name that is taken adds nothing, and counts for nothing.
    if (groups.Count() > before) {
        std::size_t text = name.size();
        for (const GroupUnit& unit : units)
            text += unit.Unit.size();
        // The charge is one for the group, one for each unit and a share for the text of the
        // names. A group "boss" with the units "orc" and "troll" has 4 + 3 + 5 = 12 characters, so
        // 1 + 2 + EntriesOfText(12) is counted.
        side.Sim.Spawn->CountScriptSpawnDefinitions(1 + units.size() + Simulation::EntriesOfText(text));
    }
}

// Works like RegisterSpawnGroup: it counts only if the table grew. The four numbers add nothing to
// the charge, which is one plus the share for the name. They are passed on as given, without a
// check here that a minimum lies below its maximum.
void RegisterSpawnPattern(ScriptingApi& side, std::string_view name, FP intervalMin, FP intervalMax, FP dispersalMin,
                          FP dispersalMax)
{
    auto& patterns = side.Sim.Data.UnitSpawnPatternData;
    const int before = patterns.Count();
    patterns.Add(name, intervalMin, intervalMax, dispersalMin, dispersalMax);
    if (patterns.Count() > before)
        side.Sim.Spawn->CountScriptSpawnDefinitions(1 + Simulation::EntriesOfText(name.size()));
}

void AddSpawnWave(ScriptingApi& side, const WaveOptions& wave)
{
    // The values are matched by position, and the first four are all doubles, so swapping two of
    // them would still compile and quietly mix up gold and times. The lists are rebuilt from
    // iterators because their element types differ.
    const SpawnWaveOptions options{wave.total_gold,
                                   wave.bonus_gold,
                                   wave.start_delay,
                                   wave.call_wave_countdown,
                                   {wave.groups.begin(), wave.groups.end()},
                                   {wave.behaviors.begin(), wave.behaviors.end()}};
    // The wave id comes from the context of the running callback, not from an argument, so the
    // same call can mean something different depending on which event it is made from.
    side.Sim.Spawn->AddDynamicSpawnWave(side.Context.TriggeringWaveId, options);
}

void AddDynamicSpawnWaves(ScriptingApi& side, int count, const Lua::Value& callback)
{
    // Stored before anything else so that the callback is in place when OnGenerateNextWave runs
    // below. There is one slot, so a second call replaces the callback of the first.
    side.Owner.Triggers.NextSpawnWave = MakeTrigger(callback);
    side.Sim.Spawn->AddDynamicSpawnWaves(count);
    // Without static waves the generation of wave 1 is requested right here. With static waves
    // this function requests nothing and only leaves the callback and the count behind.
    if (side.Sim.Spawn->StaticWaveCount() == 0)
        side.Owner.OnGenerateNextWave(1);
}

} // namespace

void DeclareWaves(Api api)
{
    constexpr TypeMarks Marks{.NeedCheck = true, .HideInWiki = true};
    api.AddType<GroupUnit>(Marks);
    api.AddType<Group>(Marks);
    api.AddType<InitialBehavior>(Marks);
    api.AddType<WaveOptions>(Marks);

    // Goes through the action queue, whereas the functions below work on the spawn system directly
    // within the call.
    api.Add("StartWaves", [](ScriptingApi& side) { EnqueueStartWaves(side.Sim); })
        .Editor("Tower Defense", "Start Wave", "Start Waves");
    // Sets a flag and doesn't count: two pauses are undone by a single resume.
    api.Add("PauseCallWaveTimer", [](ScriptingApi& side) { side.Sim.Spawn->TimerPaused = true; })
        .Editor("Tower Defense", "Pause Wave Timer", "Pause call wave timer");
    api.Add("ResumeCallWaveTimer", [](ScriptingApi& side) { side.Sim.Spawn->TimerPaused = false; })
        .Editor("Tower Defense", "Resume Wave Timer", "Resume call wave timer");
    api.Add("SetDisableWaveAutoStart",
            [](ScriptingApi& side, bool disable) { side.Sim.Spawn->DisableAutoSpawn = disable; }, {"disable"})
        .Editor("Tower Defense", "Disable Wave Auto Start", "Disable wave auto start = %1");
    api.Add("CallNextWave", [](ScriptingApi& side) { return side.Sim.Spawn->CallNextWave(); })
        .Editor("Tower Defense", "Call Next Wave", "Call next wave");
    api.Add("GetTotalWaveCount", [](ScriptingApi& side) { return side.Sim.Spawn->TotalWaveCount(); })
        .Editor("Tower Defense", "Get Total Wave Count", "Total wave count");
    api.Add("GetCurrentWaveId", [](ScriptingApi& side) { return side.Sim.Spawn->GetCurrentWaveId(); })
        .Editor("Tower Defense", "Get Current Wave Id", "Current wave id");
    // True only in the Spawning status itself; every other status, whatever it means, answers
    // false.
    api.Add("IsWaveSpawning", [](ScriptingApi& side) { return side.Sim.Spawn->Status() == SpawnStatus::Spawning; })
        .Editor("Tower Defense", "Is Wave Spawning", "Wave is spawning");

    api.Add("RegisterSpawnGroup", RegisterSpawnGroup, {"name", "units"}).Doc("Tower Defense");
    api.Add("RegisterSpawnPattern", RegisterSpawnPattern,
            {"name", "intervalMin", "intervalMax", "dispersalMin", "dispersalMax"})
        .Doc("Tower Defense");
    api.Add("AddSpawnWave", AddSpawnWave, {"options"}).Doc("Tower Defense");
    api.Add("AddDynamicSpawnWaves", AddDynamicSpawnWaves, {"count", "callback"}).Doc("Tower Defense");
}

} // namespace ZEVO::Engine::Scripting
