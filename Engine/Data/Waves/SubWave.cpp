// Checks a sub-wave, and decides when its next group is due (`SubWave::UpdateCooldown`).
// Engine/Simulation/Waves/SpawnSystem.cpp runs it. The `InitialDelay`, then each cooldown, counts down by the frame's
// step; the group is due on the call after it reaches 0, the time past 0 dropped; the next cooldown is the group's
// longest member delay (`GroupInterval`, 0 for one unit type) plus a draw in the pattern's `SpawnInterval`. A sub-wave
// is locked by one count per name of its `YieldGroup` (a name twice needs two signals, an unknown name never releases
// it). Its check takes the pattern, then the unit type or group, then the route, logging only the first failure; its
// health is the type's `MaxHealth` times `Count`, or each group member's times `Count`.

#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Data/Waves/Wave.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

template <typename T>
bool Find(StrongDataReference<T>& reference, const GameData<T>& data, std::string_view kind, const SubWave& subWave)
{
    if (reference.Resolve(data) && reference)
        return true;
    Log::Error("Spawn Data Error: {0} cannot be found, {0} name <{1}>. sub wave <{2}>. in lane <{3}> of wave <{4}>",
               kind, Log::Name(reference.Name()), Log::Name(subWave.Name), Log::Name(subWave.LaneName),
               Log::Name(subWave.ParentWave->Name));
    return false;
}

} // namespace

SubWave::SubWave(const Wave& parentWave, int id, std::string laneName, std::string name,
                 const SpawnGroupOptions& options)
    : ParentWave(&parentWave), Id(id), LaneName(std::move(laneName)), Name(std::move(name)),
      HideWaveIndicator(options.HideWaveIndicator), PatternRef(options.Pattern), GroupRef(options.GroupPattern),
      UnitTypeRef(options.GroupPattern.empty() ? options.Unit : ""), WaypointsRef(options.RouteName),
      LifeCount(options.Count), m_cooldown(FP::FromDouble(options.InitialDelay)),
      m_lockCount(static_cast<int>(options.YieldGroup.size()))
{}

bool SubWave::Validate(SharedData& sharedData, FP& totalHealth)
{
    totalHealth = 0;
    const bool patternResolved = PatternRef.Resolve(sharedData.UnitSpawnPatternData);
    Pattern = &sharedData.UnitSpawnPatternData.GetPattern(PatternRef.Id());
    if (!patternResolved) {
        Log::Error(R"(Wave "{}" sub wave "{}" lane "{}" has an invalid spawn pattern reference "{}".)",
                   Log::Name(ParentWave->Name), Log::Name(Name), Log::Name(LaneName), Log::Name(PatternRef.Name()));
        return false;
    }
    if (!(GroupRef.Name().empty() ? ValidateUnitType(sharedData, totalHealth) : ValidateGroup(sharedData, totalHealth)))
        return false;
    if (!WaypointsRef.Resolve(sharedData.WaypointsData) || !WaypointsRef) {
        Log::Error("Invalid way point name: {}", Log::Name(WaypointsRef.Name()));
        return false;
    }
    return true;
}

bool SubWave::ValidateUnitType(SharedData& sharedData, FP& totalHealth)
{
    if (!Find(UnitTypeRef, sharedData.UnitTypeData, "Unit", *this))
        return false;
    totalHealth += UnitTypeRef->GetComponent<UnitHealthComponent>().MaxHealth * LifeCount;
    GroupRef = StrongDataReference<SpawnGroupPattern>(sharedData.SpawnGroupPatternData.Add(UnitTypeRef));
    return true;
}

bool SubWave::ValidateGroup(const SharedData& sharedData, FP& totalHealth)
{
    if (!Find(GroupRef, sharedData.SpawnGroupPatternData, "Group", *this))
        return false;
    GroupInterval = GroupRef->LongestDelay;
    // By name, since the groups are validated after the waves.
    for (const SpawnGroupUnit& member : GroupRef->Units) {
        const auto health = sharedData.UnitTypeData.GetUnitComponentData<UnitHealthComponent>(member.UnitRef.Name());
        totalHealth += health.MaxHealth * LifeCount;
    }
    return true;
}

bool SubWave::UpdateCooldown(FP deltaTime, FRandom& random)
{
    if (m_lockCount > 0)
        return false;
    if (m_cooldown > 0) {
        m_cooldown -= deltaTime;
        return false;
    }
    --LifeCount;
    m_cooldown = GroupInterval + random.Next(Pattern->SpawnInterval.Min, Pattern->SpawnInterval.Max);
    return true;
}

} // namespace ZEVO::Engine::Data
