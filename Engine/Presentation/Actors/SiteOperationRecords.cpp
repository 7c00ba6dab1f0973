// Holds the records of a placement chain in fixed slots that are reused; Models/SiteOperationChains.cpp runs a chain.

#include "Engine/Presentation/Actors/SiteOperationRecords.h"

#include <stdexcept>

namespace ZEVO::Engine::Presentation {

// Copies placement rules out of definitions, links them into chains, and builds the host records
// that say what a model is placed on. A chain is a doubly linked list whose links are slot
// indices, so it survives growth of the buffer and can share it with other chains. `AddLast` takes
// a slot from `Allocate` and ties it to the tail; `RemoveFirst` unties the head and frees its
// slot. Random offsets are drawn on appending, and `CopyTo` carries them over as drawn.
SiteOperation SiteOperation::FromDefinition(const Data::SiteOperationDefinition& definition)
{
    return {.Type = definition.Type,
            .Orientation = definition.Orientation,
            .Offset = definition.Offset,
            .X = definition.X,
            .Y = definition.Y,
            .Z = definition.Z,
            .Dx = definition.Dx,
            .Dy = definition.Dy,
            .Dz = definition.Dz,
            .OrbitRadius = definition.OrbitRadius,
            .OrbitSpeed = definition.OrbitSpeed};
}

// Adds to the offset in place, so a second call would spread it again. The spread goes one way
// only: an `Offset.x` of 2 with a `Dx` of 3 ends between 2 and 5.
void SiteOperation::Init(FRandom& random)
{
    const auto spread = [&](FP& coordinate, FP range) {
        // A range of 0 or less draws nothing, so the number of draws taken from `random` depends
        // on the definition.
        if (range > FP(0))
            coordinate += random.Next(FP(0), range);
    };
    switch (Type) {
    case SiteOperationType::Offset:
    case SiteOperationType::AbsoluteOffset:
        spread(Offset.x, Dx);
        spread(Offset.y, Dy);
        spread(Offset.z, Dz);
        break;
    case SiteOperationType::AbsoluteX:
        spread(Offset.x, Dx);
        break;
    case SiteOperationType::AbsoluteY:
        spread(Offset.y, Dy);
        break;
    case SiteOperationType::AbsoluteZ:
        spread(Offset.z, Dz);
        break;
    default:
        break;
    }
}

// Follows the links rather than the buffer's size, since the buffer also holds free slots and
// other chains.
std::int32_t SiteOperationList::Count(const SiteOperationBuffer& buffer) const
{
    std::int32_t count = 0;
    for (auto at = FirstElement; at.HasValue(); at = buffer.at(static_cast<std::size_t>(at.Value())).NextElement)
        ++count;
    return count;
}

// Slot order says nothing about chain order. With slots 0 and 2 used and 1 free, the element goes
// into 1; with all three used, it becomes slot 3.
std::int32_t SiteOperationList::Allocate(SiteOperationBuffer& buffer, SiteOperationBufferElement element)
{
    element.HasValue = true;
    for (std::size_t slot = 0; slot < buffer.size(); ++slot) {
        if (!buffer[slot].HasValue) {
            buffer[slot] = element;
            return static_cast<std::int32_t>(slot);
        }
    }
    buffer.push_back(element);
    return static_cast<std::int32_t>(buffer.size() - 1);
}

// The slot is blanked, not erased: erasing would shift later slots and break the indices that
// chains hold. Neighbours' links are left as they are, so the caller must mend them.
void SiteOperationList::Deallocate(SiteOperationBuffer& buffer, std::int32_t index)
{
    buffer.at(static_cast<std::size_t>(index)) = {};
}

// `Init` works on the by-value copy, so the caller's element keeps its unspread offset.
void SiteOperationList::AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element, FRandom& random)
{
    element.SiteOperation.Init(random);
    AddLast(buffer, element);
}

void SiteOperationList::AddLast(SiteOperationBuffer& buffer, SiteOperationBufferElement element)
{
    // An element copied from another chain still carries that chain's links, which mean nothing
    // here.
    element.NextElement.Reset();
    if (IsEmpty()) {
        element.PreviousElement.Reset();
        const std::int32_t slot = Allocate(buffer, element);
        FirstElement = slot;
        LastElement = slot;
        return;
    }
    element.PreviousElement = LastElement;
    const std::int32_t slot = Allocate(buffer, element);
    // The old tail is reached by index after `Allocate`, which may have grown the buffer.
    buffer.at(static_cast<std::size_t>(LastElement.Value())).NextElement = slot;
    LastElement = slot;
}

void SiteOperationList::RemoveFirst(SiteOperationBuffer& buffer)
{
    if (IsEmpty())
        return;
    const std::int32_t first = FirstElement.Value();
    if (first == LastElement.Value()) {
        Deallocate(buffer, first);
        *this = {};
        return;
    }
    // Read before the slot is freed, as `Deallocate` wipes the link. For a chain 2, 0, 1 this
    // gives 0, which loses its back link and becomes the head.
    const auto second = buffer.at(static_cast<std::size_t>(first)).NextElement;
    buffer.at(static_cast<std::size_t>(second.Value())).PreviousElement.Reset();
    Deallocate(buffer, first);
    FirstElement = second;
}

// `output` must not be this list, since it is emptied before the walk begins. Slots already used
// in `target` are left alone.
void SiteOperationList::CopyTo(const SiteOperationBuffer& source, SiteOperationBuffer& target,
                               SiteOperationList& output) const
{
    output = {};
    for (auto at = FirstElement; at.HasValue(); at = source.at(static_cast<std::size_t>(at.Value())).NextElement)
        output.AddLast(target, source.at(static_cast<std::size_t>(at.Value())));
}

ModelHost ModelHost::FromActor(Entity actor, std::int32_t siteIndex)
{
    return {.Type = ModelHostType::Actor, .ActorHost = {actor, siteIndex}};
}

// Fills two hosts: the parent's site, and the child as simulation entity.
ModelHost ModelHost::FromAttachUnit(Entity parentActor, Entity childEntity, std::int32_t siteIndex,
                                    bool useSourceFacing)
{
    return {.Type = ModelHostType::AttachUnit,
            .ActorHost = {parentActor, siteIndex},
            .SimulationEntityHost = childEntity,
            .UseSourceFacing = useSourceFacing};
}

ModelHost ModelHost::FromPresentationEntity(Entity entity)
{
    return {.Type = ModelHostType::PresentationEntity, .PresentationEntityHost = entity};
}

ModelHost ModelHost::FromActorScopeSource(const ActorScopeSource& source)
{
    switch (source.Type) {
    case ActorScopeSourceType::Unit:
        return {.Type = ModelHostType::SimulationEntity, .SimulationEntityHost = source.Entity};
    case ActorScopeSourceType::Location:
        return {.Type = ModelHostType::Position, .PositionHost = source.Location};
    case ActorScopeSourceType::PresentationEntity:
        return FromPresentationEntity(source.Entity);
    }
    // Reached only by a value outside the enum's named kinds, as each case returns.
    throw std::invalid_argument("Unknown ActorScopeSource type: " + std::string(ToString(source.Type)));
}

ModelHost ModelHost::FromTarget(const Target& target)
{
    if (target.IsUnit())
        return {.Type = ModelHostType::SimulationEntity, .SimulationEntityHost = target.Entity};
    return {.Type = ModelHostType::Position, .PositionHost = target.Location};
}

} // namespace ZEVO::Engine::Presentation
