// Decides how the shared value types convert to and from the engine's, and how a handle finds its entity; their fields
// are declared in ScriptTypeDeclarations.cpp.
#include "Engine/Scripting/Runtime/ScriptTypes.h"

#include "Engine/Components/EffectCaster.h"
#include "Engine/Components/SimpleUnit.h"
#include "Engine/Components/UiCommand.h"
#include "Engine/Components/Unit.h"
#include "Engine/Simulation/Rules/RegionSystem.h"
#include "Platform/Core/NumberFormat.h"

#include <fmt/core.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ZEVO::Engine::Scripting {
namespace {

using Platform::Entity;
using Platform::FormatNumber;

/// Index first, so that `pairs` walks units by index.
std::uint64_t ToId(Entity entity)
{
    // The version passes through 32 unsigned bits first; a negative one would otherwise be widened
    // with ones and overwrite the index. Index 3 with version 2 gives 3 * 2^32 + 2 = 12884901890.
    return static_cast<std::uint64_t>(entity.Index) << 32 | static_cast<std::uint32_t>(entity.Version);
}

Entity ToEntity(std::uint64_t id)
{
    // Undoes `ToId`: the shift leaves the index, and the narrowing cast keeps just the low 32
    // bits, the version.
    return {static_cast<std::int32_t>(id >> 32), static_cast<std::int32_t>(id)};
}

class Collection final : public Lua::Object {
public:
    // The items live inside the `Get` function, not in the object. A script calls
    // `list:Get(index)`, which passes the list itself first, hence the unused first parameter.
    explicit Collection(std::vector<Lua::Value> items)
        : m_count(std::ssize(items)), m_get(Lua::Function([items = std::move(items)](const Lua::Value&, int index) {
              // With three items, 0 to 2 are valid, while -1 and 3 throw.
              if (index < 0 || index >= std::ssize(items))
                  throw std::out_of_range(fmt::format("Index out of range: {}", index));
              return items[index];
          }))
    {}

    std::string TypeName() const override { return "Collection"; }
    // Counts the values themselves, but not the strings or tables they may refer to.
    std::size_t HeldBytes() const override { return static_cast<std::size_t>(m_count) * sizeof(Lua::Value); }

    Lua::Value Get(const Lua::Value& key) override
    {
        // Any other key gives nil and raises no error.
        return key.AsString() == "Count" ? m_count : key.AsString() == "Get" ? m_get : Lua::Value();
    }

private:
    // Must stay declared before `m_get`: members are initialised in this order, and the count has
    // to be read before the items are moved into the function.
    std::int64_t m_count;
    Lua::Value m_get;
};

} // namespace

Float2 Float2::From(const glm::vec2& v)
{
    return {v.x, v.y};
}

glm::vec2 Float2::ToVector() const
{
    return {x, y};
}

std::string Float2::ToString() const
{
    return fmt::format("({},{})", FormatNumber(x), FormatNumber(y));
}

Float3 Float3::From(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}

glm::vec3 Float3::ToVector() const
{
    return {x, y, z};
}

std::string Float3::ToString() const
{
    return fmt::format("({},{},{})", FormatNumber(x), FormatNumber(y), FormatNumber(z));
}

ColorRGB ColorRGB::From(const glm::vec4& color)
{
    // Alpha is dropped, so a colour with alpha 0.5 comes back from `ToColor` with 1.
    return {color.x, color.y, color.z};
}

glm::vec4 ColorRGB::ToColor() const
{
    return {r, g, b, 1};
}

ColorRGBA ColorRGBA::From(const glm::vec4& color)
{
    return {color.x, color.y, color.z, color.w};
}

glm::vec4 ColorRGBA::ToColor() const
{
    return {r, g, b, a};
}

std::optional<Entity> Unit::GetEntity(const Platform::World& world) const
{
    // Either kind of unit will do; a caller gets nothing for a unit that is gone and can pass over
    // it.
    if (Components::UnitExists(world, UnsafeEntity) || Components::SimpleUnitExists(world, UnsafeEntity))
        return UnsafeEntity;
    return std::nullopt;
}

Entity Unit::GetEntityOrThrow(const Platform::World& world) const
{
    // Stricter than `GetEntity`: an entity that counts as a simple unit is refused too, with the
    // same message.
    if (!Components::UnitExists(world, UnsafeEntity) || Components::SimpleUnitExists(world, UnsafeEntity))
        throw std::runtime_error(fmt::format("Unit {} doesn't exist", ToString()));
    return UnsafeEntity;
}

Lua::Handle Unit::ToHandle() const
{
    // The filter is copied to the heap only if it narrows something, so a plain unit's handle
    // carries no extra. An optional team that holds 0 counts as set.
    const bool filters = filter.team || !filter.name.empty();
    return {.Id = ToId(UnsafeEntity), .Extra = filters ? std::make_shared<UnitFilter>(filter) : nullptr};
}

std::size_t Unit::ExtraBytes(const void* filter)
{
    return sizeof(UnitFilter) + static_cast<const UnitFilter*>(filter)->name.size();
}

Unit Unit::FromHandle(const Lua::Handle& handle)
{
    // The cast relies on `ToHandle` being what filled `Extra`, always with a `UnitFilter`. Without
    // an extra the unit gets an empty filter, which lets every unit pass.
    return {ToEntity(handle.Id), handle.Extra ? *static_cast<const UnitFilter*>(handle.Extra.get()) : UnitFilter()};
}

std::optional<Entity> Region::GetEntity(const World& world) const
{
    // A living entity that is not a region also gives nothing, because the component is what is
    // tested.
    return world.Has<Simulation::RegionComponent>(UnsafeEntity) ? std::optional(UnsafeEntity) : std::nullopt;
}

Lua::Handle Region::ToHandle() const
{
    return {.Id = ToId(UnsafeEntity)};
}

Region Region::FromHandle(const Lua::Handle& handle)
{
    return {ToEntity(handle.Id)};
}

EffectContext EffectContext::From(Entity caster, Entity source, Entity target, const FVector& targetLocation,
                                  Components::EffectDamageSource damageSource, std::string damageSourceName)
{
    // The names are picked by position, so their order must follow the numbers of
    // `EffectDamageSource`. The unsigned cast turns a negative number into a large one, so a
    // single comparison guards both ends; 4 would be shown as "4".
    constexpr const char* Names[] = {"None", "Weapon", "Ability", "Other"};
    const auto index = static_cast<std::uint32_t>(damageSource);
    return {{caster},
            {source},
            {target},
            Float2::From(targetLocation.xz()),
            index < std::size(Names) ? Names[index] : std::to_string(index),
            std::move(damageSourceName)};
}

BehaviorModifier BehaviorModifier::From(const Components::BehaviorModifier& modifier)
{
    // The values are matched by position and are all floats, so a changed member order would
    // compile and silently swap factors. `ToEngineModifier` depends on order in the same way.
    return {modifier.Scaled.AsFloat(),
            modifier.Unscaled.AsFloat(),
            modifier.AdditiveFactor.AsFloat(),
            modifier.PositiveUnifiedFactor.AsFloat(),
            modifier.NegativeUnifiedFactor.AsFloat(),
            modifier.MultiplierFactor.AsFloat()};
}

Components::BehaviorModifier BehaviorModifier::ToEngineModifier() const
{
    return {FP::FromFloat(scaled),
            FP::FromFloat(unscaled),
            FP::FromFloat(additive_factor),
            FP::FromFloat(positive_unified_factor),
            FP::FromFloat(negative_unified_factor),
            FP::FromFloat(multiplier_factor)};
}

std::string StackStatus::ToString() const
{
    // A name "Burn" with 3 stacks gives "(Burn:3)".
    return fmt::format("({}:{})", name, stack_count);
}

TextOptions TextOptions::From(const glm::vec3& offset)
{
    // By the order of `Offset`, x becomes right, y up and z front.
    return {{offset.x, offset.y, offset.z}};
}

Components::UnitAttachmentPosition UnitLabelOptions::GetUnitAttachmentPosition() const
{
    using enum Components::UnitAttachmentPosition;
    // The origin flag is tested first and wins if both are set; with neither, the label sits at
    // the centre.
    return center_at_unit_origin ? Origin : center_at_unit_top ? Top : Center;
}

Lua::Value MakeCollection(std::vector<Lua::Value> items)
{
    return Lua::Value(std::make_shared<Collection>(std::move(items)));
}

} // namespace ZEVO::Engine::Scripting
