// Writes applications of effects to the script log; see EffectLog.h.

#include "Engine/Simulation/Effects/EffectLog.h"

#include "Engine/Common/Build.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Simulation/SimSystem.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Simulation {
namespace {

// Turns one application of an effect into a block of text that names the effect, its caster,
// source and target, with each end described as a unit or as a point. It reads the world and the
// unit data but changes neither. The names of results serve the interpreter's warning about failed
// effects.
std::string Describe(const SimContext& sim, Entity entity)
{
    constexpr std::string_view Kinds[] = {"Unit", "Missile", "Structure"};
    const auto* const unit = sim.World.TryGet<UnitComponent>(entity);
    if (!unit)
        return fmt::format("Entity: \"{}\" Unit not exists.", entity.ToString());
    const auto kind = static_cast<std::size_t>(unit->UnitType());
    // The names follow the order of the unit types: 1 prints as "Missile", while a value beyond
    // the table, such as 7, prints as its number.
    return fmt::format("Unit Name: \"{}\" Unit Type: \"{}\" Entity: \"{}\"",
                       sim.Data.UnitTypeData.Get(unit->TypeId())->Name,
                       kind < std::size(Kinds) ? std::string(Kinds[kind]) : std::to_string(kind), entity.ToString());
}

} // namespace

std::string_view NameOf(ApplyEffectResult result)
{
    constexpr std::string_view Names[] = {"Success",       "EffectFailure", "InvalidUnit",   "InvalidLocation",
                                          "InvalidCaster", "InvalidSource", "InvalidTarget", "InvalidParameter"};
    // Indexed by value without a range check, so the table must keep the order of the enumeration
    // and grow with it.
    return Names[static_cast<int>(result)];
}

void DebugLogContext(const EffectCall& call)
{
    // Leaves before any text is built, as the lookups and formatting below are of use only to the
    // log.
    if (!Build::OutputDebugLog)
        return;
    const auto unit = [&](Entity entity) { return "Type: \"Unit\" " + Describe(call.Sim, entity); };
    const auto place = [](const FVector& point) {
        return fmt::format("Type: \"Location\" Location: \"{}\"", point.ToString());
    };
    // The rotation is printed only for a place, since a unit has its own in the world.
    const std::string source = call.Source.IsUnit() ? unit(call.Source.Entity)
                                                    : fmt::format("{} Rotation: \"{}\"", place(call.Source.Location),
                                                                  call.Source.Rotation.ToString());
    // The caster is described as a unit in every case, and one that is gone gives the "not exists"
    // text.
    Platform::Log::Info(
        "{} Script: Effect triggered:\nEffect >> Name: \"{}\" Type: \"{}\"\nCaster >> {}\nSource >> {}\nTarget >> {}\n",
        ClockOf(call.Sim).FormatScaledGameTimeForLog(), call.Effect.Name, ToString(call.Effect.EffectType()),
        Describe(call.Sim, call.Caster.Entity), source,
        call.Target.IsUnit() ? unit(call.Target.Entity) : place(call.Target.Location));
}

} // namespace ZEVO::Engine::Simulation
