// Reads and checks the spawn patterns and spawn groups: the timing and spread of a sub-wave's groups.

#include "Engine/Data/Waves/SpawnPatterns.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

template <typename View>
Common::FRangeInterval RangeOf(View range)
{
    return {FP::FromDouble(range.Min()), FP::FromDouble(range.Max())};
}

// The name is tested before the budget is asked, so only taken names use it up. The budget limits
// the logging and not the refusal: once it is spent, a taken name still gives true, and the caller
// still adds nothing.
bool ReportIfTaken(const GameDataBase& catalogue, std::string_view name, Platform::LogBudget& reports)
{
    if (catalogue.Exists(name) && reports.Take())
        Log::Error("SpawnGroup {} already exists.", Log::Name(name));
    return catalogue.Exists(name);
}

std::shared_ptr<SpawnGroupPattern> NewGroup(std::vector<SpawnGroupUnit> units)
{
    auto group = std::make_shared<SpawnGroupPattern>();
    // For delays of 0, 1.5 and 0.5 this stores 1.5. An empty list has no largest element to read,
    // so it is skipped. The step has to come before the move below, which takes the members away.
    // Nothing here updates the value later, so code that changes Units must keep it in step.
    if (!units.empty())
        group->LongestDelay = std::ranges::max_element(units, {}, &SpawnGroupUnit::Delay)->Delay;
    group->Units = std::move(units);
    return group;
}

} // namespace

UnitSpawnPatternData::UnitSpawnPatternData() : GameData("UnitSpawnPattern", std::make_shared<UnitSpawnPattern>()) {}

void UnitSpawnPatternData::Load(const Native::NativeDataFile& file)
{
    LoadInNameOrder(file.SpawnPatterns(), nullptr, [this](const std::string& name, Views::SpawnPattern proto) {
        UnitSpawnPattern& pattern = GameData::Add(name);
        pattern.SpawnInterval = RangeOf(proto.Interval());
        pattern.Dispersal = RangeOf(proto.Dispersal());
        pattern.Proto = proto;
    });
}

bool UnitSpawnPatternData::Validate() const
{
    return CheckIds("Spawn Pattern Data Validation Failed: Id <{0}> doesn't match with list index <{1}>");
}

void UnitSpawnPatternData::Add(std::string_view name, FP intervalMin, FP intervalMax, FP dispersalMin, FP dispersalMax)
{
    if (ReportIfTaken(*this, name, m_takenNames))
        return;
    // The qualified name is needed because this class's own Add hides the one of the base, which
    // makes the item. Proto is left unset, as there is no definition in the data file to point to.
    UnitSpawnPattern& pattern = GameData::Add(name);
    pattern.SpawnInterval = {intervalMin, intervalMax};
    pattern.Dispersal = {dispersalMin, dispersalMax};
}

const UnitSpawnPattern* UnitSpawnPatternData::GetPattern(std::string_view patternName) const
{
    return Get(GetPatternId(patternName));
}

int UnitSpawnPatternData::GetPatternId(std::string_view patternName) const
{
    return IdOrLog(patternName, "Unit Spawn Pattern Data Error: Invalid name <", "> to get pattern.");
}

SpawnGroupPatternData::SpawnGroupPatternData() : GameData("SpawnGroupPattern", NewGroup({})) {}

void SpawnGroupPatternData::Load(const Native::NativeDataFile& file)
{
    LoadInNameOrder(file.SpawnPatternGroups(), nullptr, [this](const std::string& name, Views::SpawnGroup proto) {
        std::vector<SpawnGroupUnit> units;
        for (const Views::SpawnGroupPatternUnit member : proto.SpawnGroupPattern()) {
            // The unit is kept as a reference by name, which Validate resolves later against
            // UnitTypeData. The constructor also copies the delay into Countdown.
            units.emplace_back(ReferenceTo<UnitInfo>(member.Unit()), FP::FromDouble(member.Delay()),
                               FP::FromDouble(member.Offset()));
        }
        GameData::Add(name, NewGroup(std::move(units))).Proto = proto;
    });
}

bool SpawnGroupPatternData::Validate(const SharedData& sharedData)
{
    return ValidateEach([&](SpawnGroupPattern& group) {
        bool valid = true;
        // Goes on after a failure, so that one pass logs each unknown unit of the group and not
        // just the first.
        for (SpawnGroupUnit& member : group.Units) {
            if (!member.UnitRef.Resolve(sharedData.UnitTypeData)) {
                Log::Error("Data Validation Failed: Spawn Group has invalid Unit reference."
                           "Group name: <{}> and unit name is <{}>",
                           Log::Name(group.Name), Log::Name(member.UnitRef.Name()));
                valid = false;
            }
        }
        return valid;
    });
}

const SpawnGroupPattern& SpawnGroupPatternData::Add(const StrongDataReference<UnitInfo>& unitRef)
{
    // The last argument keeps the group out of the lookup by name, so GetAllPatterns, which goes
    // through the names, does not list it. The prefix only marks its name. With a single member at
    // delay 0, LongestDelay is 0 too.
    return GameData::Add("[__Internal__] " + unitRef.Name(), NewGroup({SpawnGroupUnit(unitRef, 0, 0)}), false);
}

void SpawnGroupPatternData::Add(const SharedData& sharedData, std::string_view name,
                                const std::vector<SpawnGroupUnitOptions>& units)
{
    // The name is checked before the units, so a call with a taken name returns without throwing
    // even if one of its units does not exist.
    if (ReportIfTaken(*this, name, m_takenNames))
        return;
    // Members gather in a local list, and the catalogue is touched only after the last one is
    // found. If the third of three units is unknown, the exception discards the first two and the
    // name stays free.
    std::vector<SpawnGroupUnit> members;
    for (const SpawnGroupUnitOptions& member : units) {
        const UnitInfo* unit = sharedData.UnitTypeData.TryGet(member.Unit);
        if (!unit)
            throw std::runtime_error(fmt::format("Unit {} doesn't exist.", Log::Name(member.Unit)));
        members.emplace_back(StrongDataReference<UnitInfo>(*unit), FP::FromDouble(member.Delay),
                             FP::FromDouble(member.Offset));
    }
    GameData::Add(name, NewGroup(std::move(members)));
}

std::vector<const SpawnGroupPattern*> SpawnGroupPatternData::GetAllPatterns() const
{
    // The pointers lead to the catalogue's own items, so the caller must not delete them or keep
    // them longer than the catalogue.
    std::vector<const SpawnGroupPattern*> groups;
    for (const std::string& name : Names())
        groups.push_back(Get(name));
    return groups;
}

} // namespace ZEVO::Engine::Data
