#pragma once

// The spawn patterns and spawn groups (`UnitSpawnPatternData`, `SpawnGroupPatternData`).

#include "Engine/Common/Jcast.h"
#include "Engine/Data/Catalogue/DataReference.h"
#include "Engine/Definitions/spawn.view.h"
#include "Platform/Core/LogBudget.h"

namespace ZEVO::Engine::Data {

struct UnitInfo;

/// How many of the names that a script takes again each catalogue logs: a script may repeat its call in every frame.
inline constexpr int ReportedTakenNames = 10;

/// The timing and spread of a sub-wave's groups.
struct UnitSpawnPattern : DataObject {
    /// Of the random pause between two groups, in seconds.
    Common::FRangeInterval SpawnInterval;
    /// Of a group's random place across the road, from its left edge at 0 to its right at 1.
    Common::FRangeInterval Dispersal;
    /// Null for one that a script added.
    Views::SpawnPattern Proto;
};

/// Id 0 is a pattern whose ranges are all 0.
class UnitSpawnPatternData : public GameData<UnitSpawnPattern> {
public:
    UnitSpawnPatternData();

    void Load(const Native::NativeDataFile& file);
    bool Validate() const;

    /// For scripts. A name that is taken is logged, the first `ReportedTakenNames` times, and ignored.
    void Add(std::string_view name, FP intervalMin, FP intervalMax, FP dispersalMin, FP dispersalMax);

    // By id these throw for one out of range; by name they log an unknown one and give null or 0.
    const UnitSpawnPattern& GetPattern(int patternId) const { return *At(patternId); }
    const UnitSpawnPattern* GetPattern(std::string_view patternName) const;
    const std::string& GetPatternName(int patternId) const { return At(patternId)->Name; }
    int GetPatternId(std::string_view patternName) const;

private:
    Platform::LogBudget m_takenNames{
        ReportedTakenNames, Platform::LogLevel::Warning,
        fmt::format("More than {} spawn patterns were added under a taken name; the others are not reported.",
                    ReportedTakenNames)};
};

struct SpawnGroupUnit {
    SpawnGroupUnit(StrongDataReference<UnitInfo> unitRef, FP delay, FP offset)
        : UnitRef(std::move(unitRef)), Delay(delay), Countdown(delay), Offset(offset)
    {}

    StrongDataReference<UnitInfo> UnitRef;
    /// Seconds after the group starts.
    FP Delay;
    /// Runs down in the spawn system's copies only.
    FP Countdown;
    /// Across the route, in world units.
    FP Offset;
};

/// The units that one spawn releases together.
struct SpawnGroupPattern : DataObject {
    std::vector<SpawnGroupUnit> Units;
    FP LongestDelay;
    /// Null for one that does not come from the data file.
    Views::SpawnGroup Proto;
};

/// A member of a group that a script adds.
struct SpawnGroupUnitOptions {
    std::string Unit;
    double Delay = 0;
    double Offset = 0;
};

/// Id 0 is a group without members.
class SpawnGroupPatternData : public GameData<SpawnGroupPattern> {
public:
    SpawnGroupPatternData();

    void Load(const Native::NativeDataFile& file);
    bool Validate(const SharedData& sharedData);

    /// A new group of one unit, which is found by its id alone.
    const SpawnGroupPattern& Add(const StrongDataReference<UnitInfo>& unitRef);
    /// For scripts. A name that is taken is logged, the first `ReportedTakenNames` times, and ignored. Throws, adding
    /// nothing, for a unit type that the level does not use.
    void Add(const SharedData& sharedData, std::string_view name, const std::vector<SpawnGroupUnitOptions>& units);

    /// Throws for an id out of range.
    const SpawnGroupPattern& GetGroup(int id) const { return *At(id); }
    const SpawnGroupPattern* GetGroup(std::string_view name) const { return TryGet(name); }
    /// Those that have a name.
    std::vector<const SpawnGroupPattern*> GetAllPatterns() const;

private:
    Platform::LogBudget m_takenNames{
        ReportedTakenNames, Platform::LogLevel::Warning,
        fmt::format("More than {} spawn groups were added under a taken name; the others are not reported.",
                    ReportedTakenNames)};
};

} // namespace ZEVO::Engine::Data
