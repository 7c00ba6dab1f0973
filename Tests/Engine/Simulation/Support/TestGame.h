#pragma once

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Simulation/GameWorld.h"
#include "Tests/Engine/Data/Support/TestLevel.h"
#include "Tests/Engine/Simulation/Support/RecordingPorts.h"
#include "Tests/Engine/Simulation/Support/RecordingScripts.h"

#include <iosfwd>

namespace ZEVO::Engine::Common {
/// Failed expectations show numbers instead of bytes.
void PrintTo(FP value, std::ostream* out);
void PrintTo(const FVector2& value, std::ostream* out);
void PrintTo(const FVector& value, std::ostream* out);
} // namespace ZEVO::Engine::Common

namespace ZEVO::Engine::Simulation {
class PlayerCommands;
}

namespace ZEVO::Testing {

struct TestGameSetup {
    SimOptions Options;
    WorldKind Kind = WorldKind::Full;
    /// Off for benchmarks: the game then runs with null ports.
    bool Record = true;
    /// Changes the loaded data before the worlds are made, for instance to set `PathFindingData`.
    std::function<void(Data::SharedData&)> Prepare;
};

/// A real game without Lua or graphics, played by player 1 at 16 frames a second unless the project says 32.
class TestGame {
public:
    explicit TestGame(const TestLevel& level, const TestGameSetup& setup = {});
    /// `definitions` is a `DataFile` in JSON.
    explicit TestGame(std::string_view definitions) : TestGame(TestLevel{.Definitions = std::string(definitions)}) {}

    // The ports come first: the worlds use them to the end.
    RecordingScripts Scripts;
    RecordingOutbox Outbox;
    RecordingHost Host;
    TestGeometry Geometry;

    GameWorld Worlds;
    SimContext& Sim = Worlds.Sim();

    void Step(int frames = 1);
    /// Steps until `done`, and returns how many frames that took. Throws if `maxFrames` are not enough.
    int StepUntil(const std::function<bool()>& done, int maxFrames = 2000);
    /// Frames played so far.
    int Frame() const;
    /// What a check point would record now.
    std::int32_t Hash() const;
    /// The local player's input. It applies in the next frame.
    PlayerCommands& Input();
    /// Forgets the recorded script calls and all that the outbox holds.
    void ClearRecords();

    /// Creates and initialises a unit at once. Its team is its player's number; the enemy is player -1.
    Entity Spawn(std::string_view unitType, FP x = 0, FP z = 0, int playerId = 1);

    template <typename T>
    T& Get(Entity entity)
    {
        return Sim.World.Get<T>(entity);
    }

    template <typename T>
    DynamicBuffer<T>& Buffer(Entity entity)
    {
        return Sim.World.Buffer<T>(entity);
    }

    bool Exists(Entity entity) const { return Sim.World.Exists(entity); }
    bool Alive(Entity unit) { return Exists(unit) && Get<UnitStatsComponent>(unit).Alive(); }
    FP Health(Entity unit) { return Get<UnitHealthComponent>(unit).CurHealth; }
    FVector Position(Entity entity) { return Get<PositionComponent>(entity).Value; }
    FP Gold(int playerId = 1) const;

    // Each throws for a name that the definitions lack.
    int UnitTypeId(std::string_view name) const;
    int EffectId(std::string_view name) const;
    int AbilityId(std::string_view name) const;
    int WeaponId(std::string_view name) const;
    int BehaviorId(std::string_view name) const;
    int RouteId(std::string_view name) const;

private:
    std::int64_t m_ticks = 0;
};

} // namespace ZEVO::Testing
