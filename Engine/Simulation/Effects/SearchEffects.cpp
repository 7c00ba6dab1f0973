// What the search effects do with the units that they find.

#include "Engine/Simulation/Effects/SearchEffects.h"

#include "Engine/Common/Tracing.h"
#include "Engine/Components/Mover.h"
#include "Engine/Components/Transform.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Engine/Simulation/Effects/AreaSearch.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Rules/TimerSystem.h"
#include "Engine/Simulation/ScratchList.h"
#include "Engine/Simulation/Units/TagSystem.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Simulation {
namespace {

// Each names a stretch of the trace that lasts as long as the slice from Auto is in scope, hence
// the extra blocks around the searches.
const Perfetto::PerfettoSimulationMarker AreaSearchMarker("AreaSearch");
const Perfetto::PerfettoSimulationMarker SimpleAreaSearchMarker("SimpleAreaSearch");
const Perfetto::PerfettoSimulationMarker ApplyFinalEffectMarker("Apply Final Effect");
const Perfetto::PerfettoSimulationMarker ApplyMissingEffectMarker("Apply Missing Effect");

void ApplyFinalEffectToAreaSearchTarget(const EffectCall& call, int effectId, Entity unit)
{
    SimContext& sim = call.Sim;
    const auto& search = call.Effect.As<EffectAreaSearch>();
    // Without a tag system, a cooldown, a tag name or an existing unit there is nothing to keep
    // track of, and the effect applies every time.
    const bool coolsDown = sim.Tags && search.RepeatedTargetCooldown > 0 && !search.AreaSearchEffectTag.empty() &&
                           UnitExists(sim.World, unit);
    // The tag is looked up under the effect tree, so the cooldown holds within one tree: another
    // tree may hit the same unit in the meantime.
    if (coolsDown && sim.Tags->GetLocalTagCount(unit, call.Caster.EffectTreeId, search.AreaSearchEffectTag) != 0)
        return;
    call.Apply(effectId, Target::FromEntity(unit));
    if (coolsDown)
        sim.Tags->AddTag(unit, call.Caster.EffectTreeId, search.AreaSearchEffectTag, search.RepeatedTargetCooldown, 1);
}

/// Notes the unit on the missile, and tells whether it was noted already.
bool WasFoundBefore(World& world, Entity missile, Entity unit)
{
    // A missile without this buffer notes nothing, so each unit counts as new every time.
    auto* const found = world.TryBuffer<SearchedUnits>(missile);
    if (found && std::ranges::count(*found, unit, &SearchedUnits::Value) > 0)
        return true;
    if (found)
        found->push_back({unit});
    return false;
}

void ApplyRepeatedly(const EffectCall& call, int effectId, const Target& target, int times)
{
    // Id 0 stands for no effect, and a count of zero or less applies nothing.
    for (int i = 0; effectId != 0 && i < times; ++i)
        call.Apply(effectId, target);
}

void GoOnLater(const EffectCall& call, const EffectSource& source, const Target& target, int stepCount)
{
    // The timer carries the steps still to be done, together with the source and target for them.
    CreateTimer(call.Sim.World, {call.Effect.Id, call.Caster, source, target, stepCount},
                call.Effect.As<EffectEnumerateUnitList>().StepDelay, 1);
}

void HitInTurn(const EffectCall& call, std::vector<Entity>& units, int stepCount)
{
    const auto& effect = call.Effect.As<EffectEnumerateUnitList>();
    const World& world = call.Sim.World;
    const bool movesOn = effect.IterationMode == Views::EffectEnumerateUnitList::Types::IterationModes::FallThrough;
    // Counting the misses keeps a repeated list from going round for ever once none of its units
    // is left.
    for (std::size_t place = 0, misses = 0; stepCount >= 1 && misses < units.size();) {
        // At the end of the list a single pass is over, while a repeated one wraps around: with
        // three units, place 3 becomes 0.
        if (place == units.size() && !effect.RepeatList)
            return;
        place %= units.size();
        const Entity unit = units[place];
        const ExpressionContext context{call.Caster, call.Source, Target::FromEntity(unit)};
        if (!UnitExists(world, unit)) {
            ++misses;
            ++place;
        } else if (!MakeManagedEvaluator(call.Sim).Validate(effect.ValidatorRef.Id(), context)) {
            // A refused unit is struck out, so a further round counts it as a miss and does not
            // validate it again.
            units[place++] = Entity::Null;
        } else {
            call.Apply(effect.ImpactEffect ? effect.ImpactEffect->Id : 0, context.EffectTarget);
            --stepCount;
            // With a delay each call makes one hit and leaves the rest to a timer: of 3 steps, one
            // is done here and 2 are passed on.
            if (effect.StepDelay > 0) {
                const Target there{
                    .Type = TargetType::Location, .Entity = unit, .Location = world.Get<PositionComponent>(unit).Value};
                // Falling through moves the target of the next step to where this unit was hit;
                // otherwise the original target stays. The source moves only if the effect asks
                // for it.
                return GoOnLater(call, effect.UpdateSource ? EffectSource::UnitEffectSource(unit, world) : call.Source,
                                 movesOn ? there : call.Target, stepCount);
            }
            // Adds 1 or 0. With units A and B, a repeated list and 3 steps, falling through hits
            // A, B, A; otherwise A is hit three times, as long as it exists and passes the
            // validator.
            place += movesOn;
        }
    }
}

} // namespace

int ApplyEffectAreaSearch(SimContext& sim, const EffectCall& call, const SearchOptions& options)
{
    const auto& search = call.Effect.As<EffectAreaSearch>();
    ScratchList units(sim);
    {
        const auto slice = AreaSearchMarker.Auto();
        AreaSearch(call, options.DynamicLength, units);
    }

    int count = static_cast<int>(units.size());
    if (const EffectBase* const final = search.FinalEffect; final && count > 0) {
        const auto slice = ApplyFinalEffectMarker.Auto();
        // Goes from the back of the list to the front. The order decides which unit is affected
        // first, and so what the later ones meet.
        for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
            // A unit noted earlier no longer counts as found, which raises the number of missing
            // ones below. With a maximum of 5, three units found and one of them noted before,
            // count is 2 and the missing effect applies 3 times. A unit passed over for its
            // cooldown still counts.
            if (options.UniqueTargetsOnly && WasFoundBefore(sim.World, call.Source.Entity, *unit))
                --count;
            else
                ApplyFinalEffectToAreaSearchTarget(call, final->Id, *unit);
        }
    }
    if (const int maxCount = call.Proto().AreaSearch().MaxUnitCount(); search.MissingEffect && count < maxCount) {
        const auto slice = ApplyMissingEffectMarker.Auto();
        ApplyRepeatedly(call, search.MissingEffect->Id, call.Target, maxCount - count);
    }
    return count;
}

int ApplyEffectSimpleAreaSearch(SimContext& sim, const EffectCall& call, std::optional<FP> dynamicLength)
{
    const Views::EffectSimpleAreaSearch search = call.Proto().SimpleAreaSearch();
    ScratchList units(sim);
    {
        const auto slice = SimpleAreaSearchMarker.Auto();
        SimpleAreaSearch(call, dynamicLength, units);
    }

    const int effectId = search.EffectId();
    const int missingId = search.MissingEffectId();
    const int count = static_cast<int>(units.size());
    // Taking the larger number keeps this from going negative: a maximum of 5 with 3 found gives
    // 2, and a maximum of 2 with 5 found gives 0.
    const int missing = std::max(search.MaxUnitCount(), count) - count;
    for (auto unit = units.rbegin(); effectId != 0 && unit != units.rend(); ++unit)
        call.Apply(effectId, Target::FromEntity(*unit));
    ApplyRepeatedly(call, missingId, call.Target, missing);
    return count;
}

ApplyEffectResult ApplyEffectEnumerateUnitList(SimContext& sim, const EffectCall& given, int stepCount)
{
    const auto& effect = given.Effect.As<EffectEnumerateUnitList>();
    // Both are needed further on, where the search effect is dereferenced without another check.
    if (!effect.SearchEffect || !effect.ImpactEffect) {
        Platform::Log::Error("The effect <{}> cannot enumerate units: it lacks its search or its impact effect.",
                             effect.Name);
        return ApplyEffectResult::InvalidParameter;
    }

    // The place is kept for a later step, which may find the unit gone.
    EffectCall call = given;
    if (const Entity unit = call.Target.Entity; UnitExists(sim.World, unit))
        call.Target = {.Entity = unit, .Location = sim.World.Get<PositionComponent>(unit).Value};
    ScratchList units(sim);
    // Searches by the definition of the search effect, but with this call's caster, source and
    // target.
    AreaSearch({sim, *effect.SearchEffect, call.Caster, call.Source, call.Target}, {}, units);
    if (!units.empty()) {
        call.Show(call.Target.Entity);
        HitInTurn(call, units, stepCount);
        // Success means that the search found units, even if the validator then refused them.
        return ApplyEffectResult::Success;
    }

    if (!effect.MissingEffect)
        return ApplyEffectResult::EffectFailure;
    // With a delay the missing effect takes one step at a time, like a hit: of 3 steps, one
    // applies now and the timer carries 2. Without a delay all 3 apply at once. Its target is the
    // caster, not the place searched.
    const bool delayed = stepCount >= 1 && effect.StepDelay > 0;
    ApplyRepeatedly(call, effect.MissingEffect->Id, Target::FromEntity(call.Caster.Entity), delayed ? 1 : stepCount);
    if (delayed)
        GoOnLater(call, call.Source, call.Target, stepCount - 1);
    call.Show(call.Target.Entity);
    return ApplyEffectResult::Success;
}

} // namespace ZEVO::Engine::Simulation
