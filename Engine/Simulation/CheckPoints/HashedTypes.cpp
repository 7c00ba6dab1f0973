// Decides which components and buffers the frame hash covers, and in what order.

#include "Engine/Simulation/CheckPoints/HashedTypes.h"

#include "Engine/Simulation/CheckPoints/FieldLists.h"

namespace ZEVO::Engine::Simulation {
namespace {

/// No unit gets a mini-map component while the mini-map is switched off.
template <typename T>
constexpr bool IsOptional = std::is_same_v<T, MiniMapComponent>;

template <typename T>
HashResult HashComponents(const World& world, std::span<const Entity> units, std::string* block)
{
    // Used for a unit that lacks an optional component. It is hashed and written like a present
    // value, so the block still holds exactly one image per unit, which is how `DecodeBlock`
    // divides it.
    static constexpr T Absent{};
    HashResult result;
    for (const Entity unit : units) {
        const T& value = IsOptional<T> && !world.Has<T>(unit) ? Absent : world.Get<T>(unit);
        result.Add(unit, value);
        if (block)
            *block += ImageOf(value);
    }
    return result;
}

template <typename T>
HashResult HashBuffers(const World& world, std::span<const Entity> units, std::string* block)
{
    // The number of elements is folded before the elements, so an empty buffer still enters the
    // hash. A unit with two elements takes three steps: the count, then each element, each
    // together with the unit's handle.
    HashResult result;
    for (const Entity unit : units) {
        const DynamicBuffer<T>& elements = world.Buffer<T>(unit);
        const auto count = static_cast<std::int32_t>(elements.size());
        result.Add(unit, count);
        // The header is padded to the size of one element, so that a reader can step through the
        // whole block in units of `sizeof(T)`. For a 24-byte element it is 4 bytes of count and 20
        // zeros. An element must have at least 4 bytes, or the subtraction would wrap.
        if (block)
            block->append(ImageOf(count)).append(sizeof(T) - sizeof(count), '\0');
        for (const T& element : elements) {
            result.Add(unit, element);
            if (block)
                *block += ImageOf(element);
        }
    }
    return result;
}

template <typename T, std::size_t Size>
constexpr void CheckLayout()
{
    static_assert(sizeof(T) == Size, "The size of a hashed type is part of the snapshot format.");
    // Values are hashed and written as raw bytes, and read back from them, which the language
    // allows only for trivially copyable types.
    static_assert(std::is_trivially_copyable_v<T>);
    // The trait is false for any type with floats; the tests look at that one's gaps.
    static_assert(std::has_unique_object_representations_v<T> || std::is_same_v<T, RvoComponent>,
                  "Fill the gaps of a hashed type with Padding.");
}

template <typename T, std::size_t Size>
constexpr HashedType Component()
{
    CheckLayout<T, Size>();
    return {FieldList<T>::Name, false, IsOptional<T>, Platform::ComponentIdOf<T>, Describe<T>, HashComponents<T>};
}

template <typename T, std::size_t Size>
constexpr HashedType Buffer()
{
    CheckLayout<T, Size>();
    // The id is that of the buffer as a whole, while the size, the fields and the images are those
    // of one element.
    return {FieldList<T>::Name, true, false, Platform::ComponentIdOf<DynamicBuffer<T>>, Describe<T>, HashBuffers<T>};
}

// A row's position is also the index of its block in a snapshot, and `HashCombine` depends on
// order: folding 1 then 2 gives 397 ^ 2 = 399, but 2 then 1 gives 794 ^ 1 = 795. Moving, adding or
// removing a row therefore changes the frame hash and makes older snapshots unreadable.
constexpr HashedType Types[] = {
    Component<PositionComponent, 32>(),
    Component<RotationComponent, 32>(),
    Component<UnitComponent, 20>(),
    Component<UnitStatsComponent, 152>(),
    Component<UnitHealthComponent, 40>(),
    Component<UnitManaComponent, 40>(),
    Component<UnitShieldComponent, 40>(),
    Component<UnitValueComponent, 24>(),
    Component<DamageStatsComponent, 16>(),
    Component<UnitPropertyModifierComponent, 96>(),
    Component<SelectableComponent, 1>(),
    Component<TurningComponent, 48>(),
    Component<WeaponComponent, 64>(),
    Component<AbilityComponent, 56>(),
    Component<TdBehaviorComponent, 344>(),
    Component<UnitTagComponent, 4>(),
    Component<ChildrenComponent, 96>(),
    Component<RallyPointComponent, 24>(),
    Component<WanderBehavior, 128>(),
    Component<GenericControllableUnitBehavior, 248>(),
    Component<MoverComponent, 1072>(),
    Component<MovementComponent, 168>(),
    Component<RvoComponent, 64>(),
    Component<WaypointsMoveComponent, 80>(),
    Component<PathfindingStateComponent, 32>(),
    Component<MiniMapComponent, 1>(),
    Component<InterpolationInitializationData, 1>(),
    Buffer<WeaponBufferElement, 368>(),
    Buffer<AbilityBufferElement, 608>(),
    Buffer<PassiveBehaviorBufferElement, 224>(),
    Buffer<PathfindingWayPoints, 24>(),
    Buffer<ChildrenEntityBufferElement, 8>(),
    Buffer<UnitCommandBufferElement, 104>(),
    Buffer<UnitTagBufferElement, 48>(),
};

} // namespace

std::span<const HashedType> HashedTypes()
{
    return Types;
}

} // namespace ZEVO::Engine::Simulation
