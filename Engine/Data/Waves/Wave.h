#pragma once

// The waves of a level (`Wave`, `SpawnData`) and their sub-waves (`SubWave`, in SubWave.cpp).
// Engine/Simulation/Waves/SpawnSystem.h runs them.

#include "Engine/Common/FRandom.h"
#include "Engine/Data/Waves/SpawnPatterns.h"

namespace ZEVO::Engine::Data {

class Wave;
struct Waypoints;

/// What a sub-wave is made from.
struct SpawnGroupOptions {
    /// By which other sub-waves' yield groups name it.
    std::string Name;
    std::string RouteName;
    bool HideWaveIndicator = false;
    double InitialDelay = 0;
    /// If this is empty, each group is one `Unit`.
    std::string GroupPattern;
    std::string Unit;
    std::string Pattern;
    int Count = 0;
    /// The sub-waves that must finish first.
    std::vector<std::string> YieldGroup;
};

struct SpawnWaveInitialBehavior {
    std::string Name;
    int Stack = 0;
};

/// A wave as a script describes it.
struct SpawnWaveOptions {
    double TotalGold = 0;
    double BonusGold = 0;
    double StartDelay = 0;
    double CallWaveCountdown = 0;
    std::vector<SpawnGroupOptions> Groups;
    std::vector<SpawnWaveInitialBehavior> Behaviors;
};

/// Spawns groups of units one after another along one route. The spawn system drives its clock.
class SubWave {
public:
    SubWave(const Wave& parentWave, int id, std::string laneName, std::string name, const SpawnGroupOptions& options);

    /// Resolves the references, once, and gives a sub-wave of one unit type a group of its own. `totalHealth` becomes
    /// that of all the units it will spawn. Only the first fault is logged.
    bool Validate(SharedData& sharedData, FP& totalHealth);

    bool Alive() const { return LifeCount > 0; }
    /// One of the sub-waves that it waits for has finished.
    void Signal() { --m_lockCount; }
    /// Whether a group is due now, which is one call after its cooldown has run out. That spends a life and one draw.
    bool UpdateCooldown(FP deltaTime, FRandom& random);

    const Wave* ParentWave;
    /// Its index in the wave's `SubWaves`.
    int Id;
    std::string LaneName;
    std::string Name;
    Views::SpawnLane::Types::Affinity Affinity{};
    bool HideWaveIndicator;

    /// Set by validation: to the catalogue's all-zero pattern if none is named.
    const UnitSpawnPattern* Pattern = nullptr;
    StrongDataReference<UnitSpawnPattern> PatternRef;
    StrongDataReference<SpawnGroupPattern> GroupRef;
    StrongDataReference<UnitInfo> UnitTypeRef;
    StrongDataReference<Waypoints> WaypointsRef;

    /// Added to every pause, so that a group is out before the next starts.
    FP GroupInterval;
    /// Groups still to spawn.
    int LifeCount;
    /// The ids of the sub-waves that wait for this one.
    std::vector<int> DependentsList;

private:
    bool ValidateUnitType(SharedData& sharedData, FP& totalHealth);
    bool ValidateGroup(const SharedData& sharedData, FP& totalHealth);

    FP m_cooldown;
    int m_lockCount;
};

class Wave : public DataObject {
public:
    struct InitialBehavior {
        int BehaviorId = 0;
        int StackCount = 0;
    };

    static std::unique_ptr<Wave> NewWave(int id, std::string name, Views::SpawnWave proto);
    /// For scripts. The wave comes validated, and is not in the catalogue. Throws if a sub-wave is faulty.
    static std::unique_ptr<Wave> NewWave(SharedData& sharedData, int id, const SpawnWaveOptions& options);

    // Its sub-waves point back at it.
    Wave() = default;
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    bool Validate(SharedData& sharedData);

    /// Spread over its units by their hit points.
    FP TotalWaveGold;
    FP GoldPerHitPoint;
    FP BonusGold;
    /// In seconds.
    FP StartDelay;
    FP CallWaveCountdown;
    /// Lane after lane.
    std::vector<SubWave> SubWaves;
    /// Put on every unit. Only a script's wave has any.
    std::vector<InitialBehavior> InitialBehaviors;
    /// Null for a script's wave.
    Views::SpawnWave Proto;
};

/// The level's enabled waves. Unlike other ids, theirs follow the order of the data file.
class SpawnData : public GameData<Wave> {
public:
    SpawnData() : GameData("Wave") {}

    void Load(const Native::NativeDataFile& file);
    bool Validate(SharedData& sharedData);

    Wave* GetWave(int waveId) { return Get(waveId); }
    Wave* GetWave(std::string_view waveName) { return Get(waveName); }
    std::vector<std::string> GetAllWaveNames() const { return Names(); }
    int GetWaveAmount() const { return Count() - 1; }

    /// A script may add a wave without health in every frame: so many are logged.
    static constexpr int ReportedWavesWithoutHealth = 10;
    /// Counts those that `Wave::NewWave` logs, for the level.
    Platform::LogBudget WavesWithoutHealth{
        ReportedWavesWithoutHealth, Platform::LogLevel::Warning,
        fmt::format("More than {} new waves had no health; the others are not reported.", ReportedWavesWithoutHealth)};
};

} // namespace ZEVO::Engine::Data
