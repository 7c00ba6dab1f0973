// Decides when a persistent effect applies its effects, and when it ends. Its system is `EffectSystem`, in
// PersistentEffects.h.

#include "Engine/Simulation/Effects/PersistentEffects.h"

#include "Engine/Common/Build.h"
#include "Engine/Components/Transform.h"
#include "Engine/Data/Effects/EffectTargets.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Actions/FrameContext.h"
#include "Engine/Simulation/Evaluation.h"
#include "Engine/Simulation/Ports/ActorEvents.h"
#include "Engine/Simulation/Units/Elements.h"
#include "Platform/Core/Log.h"

#include <numeric>

namespace ZEVO::Engine::Simulation {
namespace {

using Platform::DynamicBuffer;
using SelectMode = Views::EffectPersistent::Types::SelectMode;

// The effect's lists are copied to its entity: the definition it came from may have been an override.
struct PersistentEffectBufferElement {
    // A place in one value list, counted from that list's start. The three selectors share one
    // buffer: lengths 2, 3 and 1 give 0 1, 0 1 2, 0 before any shuffle, with heads 0, 2 and 5.
    std::int32_t Index = 0;
};

// Checked at the end of each period that has an effect; all must pass before that effect is
// queued.
struct PersistentEffectPeriodicValidator {
    std::int32_t ValidatorId = 0;
};

/// A duration, an effect id or an offset.
template <typename T>
struct PeriodicValue {
    T Value{};
};

using Indexes = DynamicBuffer<PersistentEffectBufferElement>;

/// Picks from one list, period by period, through a stretch of the entity's index buffer.
struct Selector {
    SelectMode Mode{};
    int Head = 0;
    // The length of the definition's list, which the copied values may fall short of.
    int Length = 0;
    // The place last picked, counted from Head. Starting at -1 makes the first step of a sequence
    // (-1 + 1) % Length, which is 0.
    int Current = -1;

    /// Appends its stretch, and gives the place from which it goes on after the first period.
    int Create(Indexes& indexes, FRandom& random)
    {
        Head = static_cast<int>(indexes.size());
        for (int i = 0; i < Length; ++i)
            indexes.push_back({i});
        switch (Mode) {
        case SelectMode::Random:
        case SelectMode::RandomNoRepeat:
            return random.Next(0, Length - 1);
        case SelectMode::RandomShuffle:
            // Shuffles from the back, with Head as the lower bound so that the stretches of the
            // other selectors stay untouched.
            for (int i = Head + Length - 1; i >= Head; --i)
                std::swap(indexes[i], indexes[random.Next(Head, i)]);
            return 0;
        case SelectMode::Sequence:
            return 0;
        }
        // Reached by a mode that is none of the four above.
        throw std::out_of_range("mode");
    }

    // Gives a place in the stretch, not the index stored there; Next looks that up. Length must be
    // above zero, for the draws and for the remainder at the end.
    int GetNextIndex(Indexes& indexes, XorShift& random) const
    {
        const auto draw = [&](int count) { return static_cast<int>(random.NextBelow(count)); };
        if (Mode == SelectMode::Random)
            return draw(Length);
        if (Mode == SelectMode::RandomNoRepeat) {
            // A list of one has no other place to offer, so it skips the loop and gets 0. The cap
            // bounds the draws; if all of them hit the current place, 0 is taken even if that
            // repeats it.
            for (int attempt = 0; Length >= 2 && attempt < 100; ++attempt) {
                if (const int next = draw(Length); next != Current)
                    return next;
            }
            return 0;
        }
        // Shuffles again once the last place has been used, just before the step below wraps to 0.
        // With Length 3 this happens when Current is 2, and not at 0 or 1. The new order may begin
        // with the value that ended the old one.
        for (int count = Length; Mode == SelectMode::RandomShuffle && Current == Length - 1 && count > 0; --count)
            std::swap(indexes[Head + draw(count)], indexes[Head + count - 1]);
        return (Current + 1) % Length;
    }

    /// An effect that did not resolve leaves the list shorter than its stretch; it reads as none.
    template <typename T>
    void Next(World& world, Entity entity, XorShift& random, T& value)
    {
        const auto& values = world.Buffer<PeriodicValue<T>>(entity);
        // With nothing to pick from, the value keeps what it held, and no random number is drawn.
        // This also keeps a length of 0 away from the remainder in GetNextIndex.
        if (values.empty() || Length == 0)
            return;
        Indexes& indexes = world.Get<Indexes>(entity);
        Current = GetNextIndex(indexes, random);
        const int index = indexes[Head + Current].Index;
        // With a length of 3 and two values copied, index 2 gives T(). For an effect that is id 0,
        // which EndPeriod takes as a period without an effect.
        value = index < std::ssize(values) ? values[index].Value : T();
    }
};

// Holds the settings taken at creation and, from Progress on, the state of the running period. The
// selectors advance with each period, and FollowAnchor rewrites the anchor and sometimes the
// source.
struct PersistentEffectComponent {
    std::int32_t EffectId = 0;
    EffectCaster Caster;
    EffectSource Source;
    /// The anchor.
    Target Location;
    /// The effect's rotation relative to its anchor unit.
    FQuaternion RotationOffset;
    // Offsets are then used as they are, without turning them by the facing.
    bool WorldFacing = false;
    // 0 if there is no final effect.
    std::int32_t FinalEffectId = 0;
    std::optional<FVector> FinalEffectOffset;
    bool TerminateOnPeriodicEffectSuccess = false;
    bool TerminateOnPeriodicEffectFailure = false;
    // Has no bearing on a channelled effect, which lasts as long as its weapon channels.
    std::int32_t PeriodicCount = 0;
    std::int32_t ChannelingWeaponId = -1;
    Selector Durations, Effects, Offsets;

    // Time spent in the current period. What exceeds the duration carries over to the next one.
    FP Progress;
    std::int64_t CompletedPeriods = 0;
    // The three values of the period now running, loaded by Next before it starts and used when it
    // ends.
    FP PeriodicDuration;
    std::int32_t PeriodicEffect = 0;
    FVector PeriodicOffset;

    bool Channeled() const { return ChannelingWeaponId >= 0; }

    /// Loads the next period; false when they are used up.
    bool Next(World& world, Entity entity, XorShift& random)
    {
        // Creation calls this with no period completed. With a count of 3, the calls after the
        // first and second period load another, and the one after the third finds 3 >= 3 and
        // stops.
        if (CompletedPeriods >= PeriodicCount && !Channeled())
            return false;
        // The three picks draw from one generator, so changing their order changes which numbers
        // each gets, and with that the outcome of the game.
        Durations.Next(world, entity, random, PeriodicDuration);
        Effects.Next(world, entity, random, PeriodicEffect);
        Offsets.Next(world, entity, random, PeriodicOffset);
        return true;
    }
};

/// Where an effect is, and how it lays out its offsets.
struct Placement {
    Target Anchor;
    FVector Position;
    FQuaternion Facing;
    bool WorldFacing = false;

    Target At(const std::optional<FVector>& offset) const
    {
        // Without an offset the target is the anchor itself, which may be a unit. With one, even a
        // zero one, it is a point and no longer refers to the unit.
        return offset ? Target::FromLocation(Position + (WorldFacing ? *offset : Facing * *offset)) : Anchor;
    }
};

std::optional<FVector> FinalOffsetOf(Views::EffectPersistent definition)
{
    // Keeps an absent offset apart from one of zero, since Placement::At treats them differently.
    return definition.HasFinalEffectOffset() ? std::optional(ToFVector(definition.FinalEffectOffset())) : std::nullopt;
}

FQuaternion FacingOf(const EffectCall& call, Views::EffectPersistent definition)
{
    // In order of preference: the direction between the definition's two offset places, then the
    // source's rotation, then the caster's. If none can be had, the identity rotation is used.
    for (const auto& facing : {call.Facing(definition.OffsetStart(), definition.OffsetEnd()), call.SourceRotation(),
                               call.CasterRotation()}) {
        if (facing)
            return *facing;
    }
    if (Build::OutputDebugLog)
        Platform::Log::Warning("Cannot determine rotation for persistent effect {}", call.Effect.Name);
    return FQuaternion::identity;
}

void CopyLists(World& world, Entity entity, const EffectCall& call)
{
    // The effects are taken from the resolved objects of the effect itself, the other lists from
    // the definition that the call gives. The lists need not be equally long, as each has its own
    // selector.
    const Views::EffectPersistent definition = call.Proto().Persistent();
    auto& durations = world.AddBuffer<PeriodicValue<FP>>(entity);
    for (const double duration : definition.PeriodicDurations())
        durations.push_back({FP::FromDouble(duration)});
    auto& effects = world.AddBuffer<PeriodicValue<std::int32_t>>(entity);
    for (const EffectBase* effect : call.Effect.As<EffectPersistent>().PeriodicEffects)
        effects.push_back({effect->Id});
    auto& offsets = world.AddBuffer<PeriodicValue<FVector>>(entity);
    for (const Views::EffectOffset offset : definition.PeriodicEffectOffsets())
        offsets.push_back({ToFVector(offset)});
    auto& validators = world.AddBuffer<PersistentEffectPeriodicValidator>(entity);
    for (const int validator : definition.PeriodicValidatorsIds())
        validators.push_back({validator});
}

Entity CreatePersistentEffect(const EffectCall& call, const Placement& place, const EffectSource& source,
                              int channelingWeaponId)
{
    SimContext& sim = call.Sim;
    const Views::EffectPersistent definition = call.Proto().Persistent();
    const EffectBase* const final = call.Effect.As<EffectPersistent>().FinalEffect;
    // The offset is the facing times the inverse of the anchor's rotation. FollowAnchor multiplies
    // it by the anchor's current rotation, which gives the same facing back until the anchor
    // turns. An anchor without a rotation gets the identity.
    const auto* const anchorRotation = sim.World.TryGet<RotationComponent>(place.Anchor.Entity);
    PersistentEffectComponent effect{
        .EffectId = call.Effect.Id,
        .Caster = call.Caster,
        .Source = channelingWeaponId >= 0 ? EffectSource::UnitEffectSource(call.Caster.Entity, sim.World) : source,
        .Location = place.Anchor,
        .RotationOffset =
            anchorRotation ? place.Facing * FQuaternion::Inverse(anchorRotation->Value()) : FQuaternion::identity,
        .WorldFacing = place.WorldFacing,
        .FinalEffectId = final ? final->Id : 0,
        .FinalEffectOffset = FinalOffsetOf(definition),
        .TerminateOnPeriodicEffectSuccess = definition.TerminateOnPeriodicEffectSuccess(),
        .TerminateOnPeriodicEffectFailure = definition.TerminateOnPeriodicEffectFailure(),
        .PeriodicCount = definition.PeriodicCount(),
        .ChannelingWeaponId = channelingWeaponId,
        .Durations = {definition.PeriodicDurationSelectMode(), 0, definition.PeriodicDurations().Count()},
        .Effects = {definition.PeriodicEffectSelectMode(), 0, definition.PeriodicEffects().Count()},
        .Offsets = {definition.PeriodicOffsetSelectMode(), 0, definition.PeriodicEffectOffsets().Count()}};

    Indexes indexes;
    // A braced list is evaluated from left to right, which fixes both the order of the stretches
    // in the buffer and the order of the random draws.
    const std::array places{effect.Durations.Create(indexes, sim.Random), effect.Effects.Create(indexes, sim.Random),
                            effect.Offsets.Create(indexes, sim.Random)};
    // The entity has to exist with its index buffer and lists before the first period can be
    // loaded, as Next reads them from the world.
    const Entity entity = sim.World.Create(PositionComponent(place.Position), RotationComponent(place.Facing),
                                           InterpolationInitializationData(), std::move(indexes));
    CopyLists(sim.World, entity, call);
    XorShift random = XorShift::SeededFrom(sim.Random);
    effect.Next(sim.World, entity, random);
    // Replaces the places that Next has just set by those from Create, from which the second
    // period goes on. For a sequence both are 0, so the second period takes place 1.
    effect.Durations.Current = places[0];
    effect.Effects.Current = places[1];
    effect.Offsets.Current = places[2];
    // Added only now, as the component is a copy and later changes to the local one would be lost.
    sim.World.Add(entity, effect);
    sim.Outbox.EnqueueActorEvent(PersistentEffectOnEvent(effect.EffectId, entity));
    return entity;
}

/// An effect whose unit is gone stays where that was last.
void FollowAnchor(const World& world, PersistentEffectComponent& effect, FVector& position, RotationComponent& rotation)
{
    if (!effect.Location.IsUnit())
        return;
    // An anchor without this component counts as gone.
    if (const Entity anchor = effect.Location.Entity; world.Has<UnitStatsComponent>(anchor)) {
        // The place is also stored in the target, so that the last known one remains when the unit
        // disappears.
        position = effect.Location.Location = world.Get<PositionComponent>(anchor).Value;
        rotation.SetValue(effect.RotationOffset * world.Get<RotationComponent>(anchor).Value());
        return;
    }
    effect.Location.Type = TargetType::Location;
    // The source becomes the last place and rotation, under the same player and team. A channelled
    // effect keeps its source, which is the caster and not the anchor.
    if (!effect.Channeled())
        effect.Source = EffectSource::LocationEffectSource(position, rotation.Value(), effect.Source.PlayerId,
                                                           effect.Source.TeamId);
}

/// Queues the period's effect, and tells whether the persistent effect ends with it.
bool EndPeriod(SimContext& sim, Entity entity, const PersistentEffectComponent& effect, const Placement& place,
               Evaluator& job)
{
    // A channel ends when the caster no longer has the weapon or the weapon has left its
    // channelling stage. This comes before the effect, so the period in which the channel broke
    // applies nothing.
    if (effect.Channeled()) {
        const auto* const weapon = GetWeaponById(sim.World, effect.Caster.Entity, effect.ChannelingWeaponId);
        if (!weapon || weapon->Stage != WeaponStage::Channeling)
            return true;
    }
    // A period without an effect just passes: it counts as neither success nor failure, and no
    // validator runs.
    if (effect.PeriodicEffect < 1)
        return false;
    // A negligible offset must give the anchor itself, since At would turn a unit into a point and
    // the effect would lose its target unit.
    const Target target = effect.PeriodicOffset.IsNearlyZero() ? place.Anchor : place.At(effect.PeriodicOffset);
    if (!job.ValidateAll(sim.World.Buffer<PersistentEffectPeriodicValidator>(entity),
                         {effect.Caster, effect.Source, target}))
        return effect.TerminateOnPeriodicEffectFailure;
    EnqueueEffect(sim, effect.PeriodicEffect, effect.Caster, effect.Source, target);
    // Success means that the validators passed and the effect was queued. Its own result is not
    // known yet.
    return effect.TerminateOnPeriodicEffectSuccess;
}

bool TakesNoTime(const World& world, Entity entity)
{
    // Adds up the whole list, so a single period of zero length among longer ones does not count.
    // An empty list gives zero and so takes no time.
    const auto& durations = world.Buffer<PeriodicValue<FP>>(entity);
    return std::accumulate(durations.begin(), durations.end(), FP::Zero,
                           [](FP sum, PeriodicValue<FP> duration) { return sum + duration.Value; }) <= 0;
}

} // namespace

ApplyEffectResult ApplyEffectPersistent(SimContext& sim, const EffectCall& call, int channelingWeaponId)
{
    const Views::EffectPersistent definition = call.Proto().Persistent();
    const bool channeled = channelingWeaponId >= 0;
    // A channel is anchored to the target unit, whatever place the definition names.
    const PlaceRole role = channeled ? PlaceRole::TargetUnit : definition.Location();
    const Resolved<Entity> unit = call.Unit(role);
    // A channel needs both its target unit and its caster. Other effects may go on without a unit,
    // anchored to the position resolved below.
    if (channeled && (!unit || !UnitExists(sim.World, call.Caster.Entity)))
        return unit ? ApplyEffectResult::EffectFailure : unit.Result;
    const Resolved<FVector> position = call.Position(role);
    if (!position)
        return position.Result;

    const Placement place{unit ? Target::FromEntity(*unit) : Target::FromLocation(*position), *position,
                          FacingOf(call, definition), definition.WorldFacing()};
    const EffectSource source = unit ? EffectSource::UnitEffectSource(*unit, sim.World)
                                     : EffectSource::LocationEffectSource(*position, place.Facing, 0, 0);
    // An effect that lasts gets an entity, which its actors follow.
    const Entity persistent = channeled || definition.PeriodicCount() >= 1
                                  ? CreatePersistentEffect(call, place, source, channelingWeaponId)
                                  : Entity();
    // Sent for an effect without an entity too, which then carries the null entity.
    sim.Outbox.EnqueueActorEvent(PersistentEvent(call.Effect.Id, persistent, call.Caster, call.Source.ToTarget(),
                                                 place.Anchor, place.Facing * FVector::forward,
                                                 sim.Frame->ArmedLaunchEffect));

    const auto& effect = call.Effect.As<EffectPersistent>();
    // What is applied from here has the anchor as its source, in place of the source of the
    // original call.
    const EffectCall anchored{sim, effect, call.Caster, source};
    // With no periods and no channel there is no entity that could apply the final effect later,
    // so it follows the start effect at once. Otherwise the update queues it when the last period
    // ends.
    const EffectBase* const final = !channeled && definition.PeriodicCount() == 0 ? effect.FinalEffect : nullptr;
    const Target finalTarget = place.At(FinalOffsetOf(definition));
    if (effect.StartEffect) {
        anchored.Apply(effect.StartEffect->Id, definition.HasStartEffectOffset()
                                                   ? place.At(ToFVector(definition.StartEffectOffset()))
                                                   : place.Anchor);
    }
    if (final)
        anchored.Apply(final->Id, finalTarget);
    return ApplyEffectResult::Success;
}

void EffectSystem::OnDeterministicUpdate()
{
    ValidateValidatorJob job = MakeValidatorJob(m_sim);
    // One generator serves all effects of this update, so the picks of one depend on how many
    // draws came before it.
    XorShift random = XorShift::SeededFrom(m_sim.Random);
    int periodsOfAll = 0;
    // Every effect ends its first period that is due, so that none waits for ever behind the others.
    const auto mayEndAnother = [&](int periods) {
        return periods < MaxPeriodsPerUpdate && (periods == 0 || periodsOfAll < MaxPeriodsOfAllPerUpdate);
    };
    m_world.Each([&](Entity entity, PersistentEffectComponent& effect, PositionComponent& position,
                     RotationComponent& rotation) {
        // Must come before the placement, which copies the anchor, position and rotation.
        FollowAnchor(m_world, effect, position.Value, rotation);
        const Placement place{effect.Location, position.Value, rotation.Value(), effect.WorldFacing};
        effect.Progress += m_clock.ScaledDeltaTime;
        // One update can end several periods: with a progress of 0.05 and periods of 0.02, two end
        // and 0.01 is kept. When the limit stops the loop, the whole remaining progress is kept.
        for (int periods = 0; effect.Progress >= effect.PeriodicDuration && mayEndAnother(periods); ++periods) {
            ++periodsOfAll;
            // Must come before Next, which replaces the effect and offset of the period that ends
            // here.
            const bool ends = EndPeriod(m_sim, entity, effect, place, job);
            // Also before Next, since that loads the following duration, and the time to take off
            // is that of the period just ended.
            effect.Progress -= effect.PeriodicDuration;
            ++effect.CompletedPeriods;
            // Next stands first so that it runs even if the effect ends here. Swapping the two
            // would skip its draws and shift the random numbers of the effects after it.
            if (!effect.Next(m_world, entity, random) || ends) {
                // Applies to every way of ending: the count used up, a terminating period or a
                // broken channel.
                if (effect.FinalEffectId != 0)
                    EnqueueEffect(m_sim, effect.FinalEffectId, effect.Caster, effect.Source,
                                  place.At(effect.FinalEffectOffset));
                // Goes through the barrier because the world's entities are still being visited.
                m_sim.EffectBarrier.Destroy(entity);
                m_sim.Outbox.EnqueueActorEvent(PersistentEffectOffEvent(effect.EffectId, entity));
                return;
            }
            // Such a channel would never catch up with the clock.
            if (effect.Channeled() && TakesNoTime(m_world, entity))
                return;
        }
    });
}

} // namespace ZEVO::Engine::Simulation
