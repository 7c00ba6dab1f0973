// A passive behaviour's stack count and its damage response; `PassiveBehaviorSystem::OnDeterministicUpdate` in
// Engine/Simulation/PassiveBehaviors/PassiveBehaviorSystem.cpp runs them. How many stacks a behaviour may take is
// decided by `CreatePassiveBehavior` and `StackOnto` in Engine/Simulation/PassiveBehaviors/PassiveBehaviors.cpp;
// `AddStackCount` only holds one addition to the most.

#include "Engine/Components/PassiveBehaviors.h"

#include "Platform/Entities/World.h"

#include <algorithm>

namespace ZEVO::Engine::Components {

int PassiveBehaviorBufferElement::AddStackCount(World& world, bool isStackIndependent, int addCount, int maxCount)
{
    const std::int64_t wanted = std::int64_t{StackCount} + addCount;
    const std::int64_t limit = maxCount != 0 ? maxCount : INT32_MAX;
    const auto added = static_cast<int>(std::min(wanted, limit) - StackCount);
    StackCount += added;
    if (isStackIndependent)
        world.Buffer<PassiveBehaviorStackProgressBufferElement>(StackBufferEntity).push_back({.StackCount = added});
    return added;
}

void PassiveBehaviorBufferElement::RemoveStackCount(World& world, bool isStackIndependent, int count)
{
    StackCount -= count;
    if (!isStackIndependent)
        return;
    auto& groups = world.Buffer<PassiveBehaviorStackProgressBufferElement>(StackBufferEntity);
    auto group = groups.begin();
    for (; count > 0 && group != groups.end() && group->StackCount <= count; ++group)
        count -= group->StackCount;
    if (count > 0 && group != groups.end())
        group->StackCount -= count;
    groups.erase(groups.begin(), group);
}

bool PassiveBehaviorBufferElement::UseDamageResponse()
{
    if (DamageResponseStatus.Cooldown <= 0)
        return false;
    DamageResponseStatus.RemainingCooldown = DamageResponseStatus.Cooldown;
    return true;
}

EffectCaster PassiveBehaviorBufferElement::GetCaster(Entity unit, World& world) const
{
    return RetainedCaster.HasValue ? RetainedCaster.Value : EffectCaster::OtherCaster(unit, world);
}

} // namespace ZEVO::Engine::Components
