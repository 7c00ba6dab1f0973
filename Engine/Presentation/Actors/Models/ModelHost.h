#pragma once

#include "Engine/Components/Target.h"
#include "Engine/Presentation/Actors/Models/PendingActorTypes.h"

namespace ZEVO::Engine::Presentation {

/// What a model actor is placed on. Only the members of its kind are set; the others are zero.
struct ModelHost {
    enum class HostType : std::int32_t {
        /// A host site of another actor.
        Actor,
        /// A fixed point, facing the identity rotation.
        Position,
        /// A unit, through its interpolated twin.
        SimulationEntity,
        /// A presentation entity's interpolated pose.
        PresentationEntity,
        /// A site of a parent actor that carries an attached unit; it may turn with that unit.
        AttachUnit,
    };

    HostType Type{};
    Presentation::ActorHost ActorHost;
    FVector PositionHost;
    Entity SimulationEntityHost;
    Entity PresentationEntityHost;
    bool UseSourceFacing = false;

    static ModelHost FromActor(Entity actor, int siteIndex)
    {
        return {.Type = HostType::Actor, .ActorHost = {actor, siteIndex}};
    }
    static ModelHost FromAttachUnit(Entity parentActor, Entity childEntity, int siteIndex, bool useSourceFacing)
    {
        return {.Type = HostType::AttachUnit,
                .ActorHost = {parentActor, siteIndex},
                .SimulationEntityHost = childEntity,
                .UseSourceFacing = useSourceFacing};
    }
    static ModelHost FromPosition(const FVector& position)
    {
        return {.Type = HostType::Position, .PositionHost = position};
    }
    static ModelHost FromSimulationEntity(Entity unit)
    {
        return {.Type = HostType::SimulationEntity, .SimulationEntityHost = unit};
    }
    static ModelHost FromPresentationEntity(Entity entity)
    {
        return {.Type = HostType::PresentationEntity, .PresentationEntityHost = entity};
    }
    /// A unit target gives the unit, a location target the point.
    static ModelHost FromTarget(const Target& target)
    {
        return target.IsUnit() ? FromSimulationEntity(target.Entity) : FromPosition(target.Location);
    }
};

} // namespace ZEVO::Engine::Presentation
