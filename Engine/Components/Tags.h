#pragma once

#include "Engine/Components/Basics.h"

// The named marks that effects and passive behaviours leave on units (`UnitTagBufferElement`): `TagSystem::AddTag` in
// Engine/Simulation/Units/TagSystem.cpp adds them and `TagSystem::OnDeterministicUpdate` runs their time out.
// `UnitTagComponent` numbers the unit's effect trees, for `EffectCaster::InNewTree` in EffectCaster.cpp.
namespace ZEVO::Engine::Components {

/// The effect tree of a tag that every tree sees, and of a caster outside any tree.
inline constexpr std::int32_t GlobalEffectTreeId = -1;
inline constexpr std::int32_t InvalidTagInstanceId = 0;

struct UnitTagBufferElement {
    std::int32_t EffectTreeId = 0;
    std::int32_t TagNameId = 0;
    /// Shared by the tags that were added together, and leave together.
    std::int32_t InstanceBundleUid = 0;
    Padding<4> Pad0;
    /// The duration it started with.
    FP Period;
    bool InfiniteDuration = false;
    Padding<7> Pad1;
    /// Seconds left.
    FP Duration;
    std::int32_t Count = 0;
    Padding<4> Pad2;
};

struct UnitTagComponent {
    std::int32_t LastEffectTreeId = 0;

    /// Counts from 1; after the largest number it goes on at 2.
    std::int32_t NextEffectTreeId()
    {
        return LastEffectTreeId = LastEffectTreeId == INT32_MAX ? 2 : LastEffectTreeId + 1;
    }
};

} // namespace ZEVO::Engine::Components
