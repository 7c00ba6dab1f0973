// Reads and checks the waves, links the sub-waves that wait for each other, and spreads a wave's gold over its units.
// Engine/Simulation/Waves/SpawnSystem.cpp runs them. A wave a script adds is named "DynamicWave_<id>", each group its
// own lane "L00", "L01", ... with the sub-wave "L00.G1"; two groups of one name throw, a sub-wave that fails its
// check throws "Failed to add new dynamic wave." (a check that throws gives its own error), and no circle is looked
// for. Two sub-waves that wait for each other are logged once from each side (longer cycles are not found) and the
// check still passes.

#include "Engine/Data/Waves/Wave.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;
using IdsByName = Platform::OrderedMap<std::string, int>;

/// Its sub-waves are still to be added.
std::unique_ptr<Wave> StartWave(int id, std::string name, const SpawnWaveOptions& options)
{
    auto wave = std::make_unique<Wave>();
    wave->Id = id;
    wave->Name = std::move(name);
    wave->TotalWaveGold = FP::FromDouble(options.TotalGold);
    wave->BonusGold = FP::FromDouble(options.BonusGold);
    wave->StartDelay = FP::FromDouble(options.StartDelay);
    wave->CallWaveCountdown = FP::FromDouble(options.CallWaveCountdown);
    return wave;
}

SpawnGroupOptions OptionsOf(Views::SpawnLane lane, Views::SubWave subWave)
{
    return {.Name = subWave.Name().ToString(),
            .RouteName = lane.RouteName().ToString(),
            .HideWaveIndicator = lane.HideWaveIndicator(),
            .InitialDelay = subWave.InitialDelay(),
            .GroupPattern = subWave.GroupPattern().ToString(),
            .Unit = subWave.UnitType().ToString(),
            .Pattern = subWave.PatternName().ToString(),
            .Count = subWave.Count(),
            .YieldGroup = ToVector(subWave.YieldGroup())};
}

/// Tells each sub-wave who waits for it. One that waits for an unknown name is never released.
template <typename OnUnknown>
void LinkDependents(Wave& wave, const std::vector<SpawnGroupOptions>& groups, const IdsByName& ids, OnUnknown onUnknown)
{
    for (const SubWave& waiting : wave.SubWaves) {
        for (const std::string& name : groups[waiting.Id].YieldGroup) {
            if (const int* awaited = ids.Find(name))
                wave.SubWaves[*awaited].DependentsList.push_back(waiting.Id);
            else
                onUnknown(name, waiting);
        }
    }
}

/// Finds only pairs that wait for each other, not longer cycles.
void ReportMutualWaits(const Wave& wave, const SubWave& subWave)
{
    for (const int dependentId : subWave.DependentsList) {
        const SubWave& dependent = wave.SubWaves[dependentId];
        for (const int id : dependent.DependentsList) {
            if (id == subWave.Id) {
                Log::Error("Spawn Data Error: Circular dependency has been detected, Sub Waves are <{}> and <{}>. "
                           "in lane <{}> of wave <{}>",
                           Log::Name(dependent.Name), Log::Name(subWave.Name), Log::Name(subWave.LaneName),
                           Log::Name(wave.Name));
            }
        }
    }
}

/// The surplus makes up for the rounding of the division, so that the bounties do not fall short of the wave's gold.
FP GoldPerHitPointOf(const Wave& wave, FP totalHealth)
{
    return wave.TotalWaveGold / totalHealth + FP::EN8;
}

void AddInitialBehaviors(Wave& wave, const std::vector<SpawnWaveInitialBehavior>& behaviors, const BehaviorData& data)
{
    for (const SpawnWaveInitialBehavior& behavior : behaviors) {
        if (const int id = data.IdOf(behavior.Name))
            wave.InitialBehaviors.push_back({id, behavior.Stack});
        else
            Log::Error("Invalid initial behavior name: {}", Log::Name(behavior.Name));
    }
}

} // namespace

std::unique_ptr<Wave> Wave::NewWave(int id, std::string name, Views::SpawnWave proto)
{
    auto wave = StartWave(id, std::move(name),
                          {.TotalGold = static_cast<double>(proto.TotalGold()),
                           .BonusGold = static_cast<double>(proto.BonusGold()),
                           .StartDelay = proto.StartDelay(),
                           .CallWaveCountdown = proto.CallWaveCountdown()});
    wave->Proto = proto;

    std::vector<SpawnGroupOptions> groups;
    IdsByName ids;
    for (const Views::SpawnLane lane : proto.SpawnLanes()) {
        for (const Views::SubWave definition : lane.SubWaves()) {
            const int index = static_cast<int>(groups.size());
            const SpawnGroupOptions& group = groups.emplace_back(OptionsOf(lane, definition));
            wave->SubWaves.emplace_back(*wave, index, lane.Name().ToString(), group.Name, group).Affinity =
                lane.Affinity();
            if (!ids.Add(group.Name, index)) {
                Log::Error(
                    "Spawn Data Error: Sub wave name <{}> is repeated in wave <{}>. Yield groups mean the first.",
                    Log::Name(group.Name), Log::Name(wave->Name));
            }
        }
    }
    LinkDependents(*wave, groups, ids, [&](std::string_view unknown, const SubWave& waiting) {
        Log::Error("Unit Sub Wave Skipped: Yield group with name <{}> is not a valid name in sub wave <{}>"
                   " in lane <{}> in wave <{}>.",
                   Log::Name(unknown), Log::Name(waiting.Name), Log::Name(waiting.LaneName), Log::Name(wave->Name));
    });
    return wave;
}

std::unique_ptr<Wave> Wave::NewWave(SharedData& sharedData, int id, const SpawnWaveOptions& options)
{
    auto wave = StartWave(id, fmt::format("DynamicWave_{}", id), options);
    IdsByName ids;
    for (const SpawnGroupOptions& group : options.Groups) {
        const int index = static_cast<int>(wave->SubWaves.size());
        if (!group.Name.empty() && !ids.Add(group.Name, index))
            throw std::invalid_argument(fmt::format("The wave has two groups named \"{}\".", Log::Name(group.Name)));
        wave->SubWaves.emplace_back(*wave, index, fmt::format("L{:02}", index), fmt::format("L{:02}.G1", index), group);
    }
    LinkDependents(*wave, options.Groups, ids, [](std::string_view unknown, const SubWave&) {
        Log::Error("Yield group {} is not found.", Log::Name(unknown));
    });

    FP totalHealth;
    for (SubWave& subWave : wave->SubWaves) {
        FP health;
        if (!subWave.Validate(sharedData, health))
            throw std::runtime_error("Failed to add new dynamic wave.");
        totalHealth += health;
    }
    if (totalHealth > 0)
        wave->GoldPerHitPoint = GoldPerHitPointOf(*wave, totalHealth);
    else if (sharedData.SpawnWaveData.WavesWithoutHealth.Take())
        Log::Error("Invalid total health of new wave: {}", totalHealth.ToString());
    AddInitialBehaviors(*wave, options.Behaviors, sharedData.BehaviorData);
    return wave;
}

bool Wave::Validate(SharedData& sharedData)
{
    bool valid = true;
    FP totalHealth;
    for (SubWave& subWave : SubWaves) {
        try {
            if (FP health; subWave.Validate(sharedData, health)) {
                totalHealth += health;
                ReportMutualWaits(*this, subWave);
                continue;
            }
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            Log::Info("{}", error.what());
            Log::Error("Spawn Data Validation Failed: Invalid Reference.Wave: <{}> Lane: <{}> SubWave: <{}>", Name,
                       subWave.LaneName, subWave.Id);
        }
        valid = false;
    }
    GoldPerHitPoint = GoldPerHitPointOf(*this, totalHealth);
    return valid;
}

void SpawnData::Load(const Native::NativeDataFile& file)
{
    for (const auto& [name, proto] : file.SpawnWaves()) {
        if (proto.Disabled())
            Log::Warning("Unit Spawn Wave Skipped: Wave name <{}> is disabled. Are you sure this is expected?",
                         Log::Name(name));
        else
            Add(name, Wave::NewWave(Count(), name, proto));
    }
}

bool SpawnData::Validate(SharedData& sharedData)
{
    return ValidateEach([&](Wave& wave) { return wave.Validate(sharedData); });
}

} // namespace ZEVO::Engine::Data
