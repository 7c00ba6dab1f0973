// Script functions of a script's own random generators, the upgrade levels and the game's time. The time scale's
// limits are decided in Engine/Simulation/Input/TimeScaleManager.cpp (`TimeScaleManager::SetUpdateFrequency`), the
// tower limits in Engine/Simulation/Rules/TowerBuildLimitSystem.cpp.
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Upgrades/UpgradeData.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Simulation/Effects/UpgradeSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/TowerBuildLimitSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Scripting {
namespace {

/// A script's own sequence of numbers, apart from the game's.
struct RandomGenerator final : Lua::Object {
    // The seed comes from the script alone; nothing is drawn from the game's own generator to
    // start this one.
    explicit RandomGenerator(int seed) : Random(seed) {}

    std::string TypeName() const override { return "FRandom"; }
    std::size_t HeldBytes() const override { return sizeof(Random); }

    // Changes with each draw. Script variables that hold the same generator share this one state,
    // so a draw through one moves the sequence on for the others.
    FRandom Random;
};

// The Lua value shares ownership of the generator, so it lasts as long as something still refers
// to it.
Lua::Value CreateRandomGenerator(int seed)
{
    return Lua::Value(std::make_shared<RandomGenerator>(seed));
}

// The lower bound passed is 1, which suits Lua lists, as they start at 1. The cast tells a
// script's generator from other objects; where it gives null, the error names the type that came
// instead.
int NextRandomInteger(const Lua::Value& generator, int max)
{
    if (const auto own = std::dynamic_pointer_cast<RandomGenerator>(generator.AsObject()))
        return own->Random.Next(1, max);
    throw std::invalid_argument("NextRandomInteger takes a generator from CreateRandomGenerator, not a " +
                                generator.TypeName() + " value.");
}

// Id 0 stands for an unknown name. That case is reported and not thrown, so the script goes on
// without the change. A known upgrade is changed through a queued command, so the new level need
// not be in force when the call returns.
void SetUpgradeLevelAsync(ScriptingApi& side, std::string_view name, int level)
{
    if (const int id = side.Sim.Data.UpgradeData.IdOf(name))
        side.Sim.Upgrades->EnqueueUpgradeCommand(id, level, false);
    else
        side.ReportError(fmt::format("Cannot find upgrade with name \"{}\".", Platform::Log::Name(name)));
}

// Short way to the one manager that all the time functions below share.
Simulation::TimeScaleManager& Time(ScriptingApi& side)
{
    return side.Sim.Input->Time();
}

} // namespace

void DeclareGameRules(Api api)
{
    api.Add("SetUpgradeLevelAsync", SetUpgradeLevelAsync, {"name", "level"})
        .Editor("Upgrade", "Upgrade", "Upgrade %1 to level %2");
    // Sets the flag at once, and no function declared here sets it back.
    api.Add("RemoveTowerBuildLimit", [](ScriptingApi& side) { side.Sim.TowerLimits->NoLimits = true; })
        .Doc("Tower Defense");
    api.Add("IncreaseTowerBuildLimit",
            [](ScriptingApi& side, int value) { side.Sim.TowerLimits->IncreaseTowerBuildLimit(value); }, {"value"})
        .Doc("Tower Defense");
    // The generator has no methods for Lua here, so the script hands it to NextRandomInteger as an
    // ordinary argument.
    api.Add("CreateRandomGenerator", CreateRandomGenerator, {"seed"}).Doc("Math");
    api.Add("NextRandomInteger", NextRandomInteger, {"generator", "max"}).Doc("Math");

    // Set, clear and get work on the same manager. The value goes to it unchecked here, because
    // the limits are the manager's to decide.
    api.Add("SetUpdateFrequency", [](ScriptingApi& side, float value) { Time(side).SetUpdateFrequency(value); },
            {"value"})
        .Editor("Game", "Set Game Update Frequency", "Set game update frequency to %1");
    api.Add("ClearUpdateFrequency", [](ScriptingApi& side) { Time(side).ClearUpdateFrequency(); })
        .Editor("Game", "Reset Game Update Frequency", "Clear game update frequency");
    api.Add("GetUpdateFrequency", [](ScriptingApi& side) { return Time(side).GetUpdateFrequency(); })
        .Editor("Game", "Get Game Update Frequency", "Game update frequency");
    // Kept apart from the update frequency: it has its own setter and getter, and
    // ClearUpdateFrequency is not called for it.
    api.Add("SetSpeedFactor", [](ScriptingApi& side, float value) { Time(side).SetSpeedFactor(value); }, {"value"})
        .Editor("Game", "Set Speed Factor", "Set speed factor to %1");
    api.Add("GetSpeedFactor", [](ScriptingApi& side) { return Time(side).GetSpeedFactor(); })
        .Editor("Game", "Get Game Update Frequency", "Speed factor");
}

} // namespace ZEVO::Engine::Scripting
