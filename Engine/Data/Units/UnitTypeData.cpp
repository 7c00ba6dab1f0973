// Reads and checks the unit types of the game data, their components and their AI. How a unit is made in play is
// decided in Engine/Simulation/Units/UnitCreation.cpp.

#include "Engine/Data/Units/UnitTypeData.h"

#include "Engine/Data/Catalogue/Conversions.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;

// The type of each argument picks its place in the tuple, so the order of the arguments does not
// matter. This needs each component type to occur just once in `DefaultComponents`; components
// that are not passed keep their value.
template <typename... Component>
void Store(UnitInfo& unit, const Component&... components)
{
    ((std::get<Component>(unit.DefaultComponents) = components), ...);
}

TdBehaviorComponent PlainTdBehavior(Views::UnitComponents sections)
{
    const auto type = sections.Behavior().BehaviorType();
    // Battle data in the definition enables the component, even if the type is `DoNothing`.
    if (!sections.UnitBattleDataIsDefault())
        return FromProto(type, sections.UnitBattleData());
    // Without battle data the type alone decides, and no search or engage radius is given.
    return {.Enabled = type != decltype(type)::DoNothing, .TdBehaviorType = static_cast<BehaviorType>(type)};
}

void LoadAi(UnitInfo& unit, Views::UnitComponents sections)
{
    using Case = Views::BehaviorComponent::OneofBehaviorTypeOneofCase;
    // Each case below fills one of the three AI components and returns, so a unit type never
    // starts with two of them enabled.
    const Views::BehaviorComponent behavior = sections.Behavior();
    switch (behavior.OneofBehaviorTypeCase()) {
    case Case::None:
    case Case::DoNothing:
        // These cases bring no settings of their own, so the type and the battle data are read
        // from the sections beside them. `TdTypes` carries both inside itself.
        return Store(unit, PlainTdBehavior(sections));
    case Case::GenericControllableUnit:
        return Store(unit, FromProto(behavior.GenericControllableUnit()));
    case Case::Wander:
        return Store(unit, FromProto(behavior.Wander()));
    case Case::TdTypes:
        return Store(unit, FromProto(behavior.TdTypes().BehaviorType(), behavior.TdTypes().UnitBattleData()));
    }
    // Only a case that the switch does not list gets here. The unit type is still loaded, with all
    // three AI components left as they were.
    Log::Error("Unhandled unit behavior type {} for unit '{}'", Native::EnumName(behavior.OneofBehaviorTypeCase()),
               unit.Name);
}

void LoadComponents(UnitInfo& unit)
{
    // Neither check below stops the load: a negative regeneration is stored as it is, and a
    // negative turning speed is stored as 0.
    const Views::UnitComponents sections = unit.Proto.Components();
    if (sections.Health().Regeneration() < 0)
        Log::Error("Unit <{}> has a negative health regeneration, which is not supported.", unit.Name);
    if (const double speed = sections.Turning().TurningSpeed(); speed < 0) {
        Log::Warning("Turning speed is <{}> for unit <{}>. Are you sure this is expected?",
                     Platform::FormatNumber(speed), unit.Name);
    }
    // These are the eight components that every unit type gets from its definition; `LoadAi` sees
    // to the remaining three.
    Store(unit, FromProto(sections.Health()), FromProto(sections.Mana()), FromProto(sections.Shield()),
          FromProto(sections.Movement()), FromProto(sections.Turning()), FromProto(sections.UnitStats()),
          FromProto(sections.RallyPoint()), FromProto(sections.UnitValue()));
    LoadAi(unit, sections);
}

void ReportBadReference(const UnitInfo& unit, std::string_view kind, std::string_view name)
{
    Log::Error("Unit Data Validation Failed. Invalid {} reference <{}>. Unit name <{}>. Id <{}>", kind, name, unit.Name,
               unit.Id);
}

bool ResolveLists(const UnitInfo& unit, const SharedData& sharedData, DynamicUnitInfo& lists)
{
    const UnitInfo::UnitReference& names = unit.Reference;
    for (const std::string& name : names.AbilityList) {
        // An id of 0 means that the name did not resolve. It is reported and left out, and the
        // walk goes on, so that one pass reports every bad name.
        if (const int id = sharedData.AbilityData.GetAbilityId(name))
            lists.AbilityList.push_back(id);
        else
            ReportBadReference(unit, "ability", name);
    }
    for (const std::string& name : names.WeaponList) {
        if (const int id = sharedData.WeaponData.GetWeaponId(name))
            lists.WeaponList.push_back(id);
        else
            ReportBadReference(unit, "weapon", name);
    }
    for (const std::string& name : names.BehaviorList) {
        if (const int id = sharedData.BehaviorData.IdOf(name))
            lists.BehaviorList.push_back(id);
        else
            Log::Error("Invalid behavior reference <{}>. Unit name <{}>.", name, unit.Name);
    }
    // Each name either adds one id or is reported, so equal sizes mean that all resolved: three
    // names with two ids give false. A name listed twice adds its id twice and still matches.
    return lists.AbilityList.size() == names.AbilityList.size() && lists.WeaponList.size() == names.WeaponList.size() &&
           lists.BehaviorList.size() == names.BehaviorList.size();
}

} // namespace

UnitComponent::TypeInfo UnitInfo::TypeInfo() const
{
    return {static_cast<UnitType>(Proto.Components().Unit().UnitCategory()), Id, Proto.CardId()};
}

void UnitTypeData::Load(const Native::NativeDataFile& file, const NameSet* used)
{
    LoadInNameOrder(file.Units(), used, [this](const std::string& name, Views::Unit proto) {
        UnitInfo& unit = Add(name);
        // `LoadComponents` reads the definition through `unit.Proto`, so this must be set before
        // the call.
        unit.Proto = proto;
        unit.BindAbilityUi = proto.BindAbilityUi();
        LoadComponents(unit);

        const Views::UnitReferences references = proto.References();
        // References stay names until `Validate`, which is given the other catalogues and can look
        // up their ids.
        unit.Reference = {ToVector(references.WeaponList()), ToVector(references.AbilityList()),
                          ToVector(references.BehaviorList())};
        unit.OnStartAbility = ReferenceTo<AbilityInfo>(references.OnStartAbility());
        for (const Views::Tag tag : references.TagList())
            UsedTags.Add(tag.Name().ToString());
    });
}

bool UnitTypeData::Validate(const SharedData& sharedData)
{
    return ValidateEach([&](UnitInfo& unit) {
        bool valid = unit.OnStartAbility.Resolve(sharedData.AbilityData);
        if (!valid)
            ReportBadReference(unit, "ability", unit.OnStartAbility.Name());
        DynamicUnitInfo lists;
        // `&=` calls `ResolveLists` even after a bad start ability. With `&&` the lists would stay
        // empty and their own bad names unreported.
        valid &= ResolveLists(unit, sharedData, lists);
        // The lists are stored even if some names failed, so that scripts can still find and
        // change the type. They replace what was there: validating again drops script changes and
        // puts the revision back to 0.
        DynamicData.Set(unit.Id, std::move(lists));
        return valid;
    });
}

void UnitTypeData::BuildBlobData(SharedData& sharedData)
{
    NativeData = BuildTable<Views::Unit>(sharedData);
}

const UnitInfo& UnitTypeData::Require(int unitId) const
{
    // This check lets the line below dereference the result of `Get`.
    if (!Exists(unitId))
        throw std::out_of_range(fmt::format("The level uses no unit type with the id {}.", unitId));
    return *Get(unitId);
}

const UnitInfo* UnitTypeData::FindForComponent(std::string_view unitName) const
{
    const int id = IdOrLog(unitName, "Unit Type Data Error: Invalid name <", "> to get unit component.");
    // An id of 0 has two causes. A name that the catalogue knows belongs to a type that the level
    // does not use, and throws; an unknown name goes on to `At` and ends as a zero component in
    // `GetUnitComponentData`.
    if (id == 0 && HasName(unitName))
        throw std::out_of_range(fmt::format("The level does not use the unit type \"{}\".", unitName));
    return At(id);
}

} // namespace ZEVO::Engine::Data
