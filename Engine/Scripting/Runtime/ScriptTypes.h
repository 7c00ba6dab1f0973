#pragma once

// The value types that script functions share (points, colours, unit and region handles, filters, options), as scripts
// spell them.

#include "Engine/Components/Basics.h"
#include "Engine/Scripting/Runtime/Api.h"

#include <glm/fwd.hpp>

namespace ZEVO::Engine::Components {
struct BehaviorModifier;
enum class EffectDamageSource : std::int32_t;
enum class UnitAttachmentPosition : std::int32_t;
} // namespace ZEVO::Engine::Components

// The values that many families of script functions take and return. Members are spelt as scripts spell them.
namespace ZEVO::Engine::Scripting {

struct Float2 {
    float x = 0, y = 0;

    static Float2 From(FVector2 v) { return {v.x.AsFloat(), v.y.AsFloat()}; }
    static Float2 From(const glm::vec2& v);
    glm::vec2 ToVector() const;

    bool operator==(const Float2&) const = default;
    std::string ToString() const;
    void Describe(Lua::Fields& fields);
};

struct Float3 {
    float x = 0, y = 0, z = 0;

    static Float3 From(const FVector& v) { return {v.x.AsFloat(), v.y.AsFloat(), v.z.AsFloat()}; }
    static Float3 From(const glm::vec3& v);
    glm::vec3 ToVector() const;
    Float2 xz() const { return {x, z}; }
    Float2 xy() const { return {x, y}; }

    bool operator==(const Float3&) const = default;
    std::string ToString() const;
    void Describe(Lua::Fields& fields);
};

struct ColorRGB {
    float r = 0, g = 0, b = 0;

    static ColorRGB From(const glm::vec4& color);
    /// With alpha 1.
    glm::vec4 ToColor() const;
    void Describe(Lua::Fields& fields);
};

struct ColorRGBA {
    float r = 0, g = 0, b = 0, a = 0;

    static ColorRGBA From(const glm::vec4& color);
    glm::vec4 ToColor() const;
    void Describe(Lua::Fields& fields);
};

/// Narrows a trigger on any unit. What is absent or empty lets every unit pass.
struct UnitFilter {
    std::optional<std::int32_t> team;
    std::string name;

    void Describe(Lua::Fields& fields);
};

/// A unit as scripts hold it. It may be gone, so it is resolved before each use. The null entity stands for no unit,
/// and in a registration for any unit.
struct Unit {
    static constexpr const char* HandleName = "Unit";

    Platform::Entity UnsafeEntity;
    UnitFilter filter;

    /// The entity of a full or a simple unit, alive or dead.
    std::optional<Platform::Entity> GetEntity(const Platform::World& world) const;
    /// The entity of a full unit without the simple model of health.
    Platform::Entity GetEntityOrThrow(const Platform::World& world) const;

    /// The filter takes no part.
    bool operator==(const Unit& other) const { return UnsafeEntity == other.UnsafeEntity; }
    std::string ToString() const { return UnsafeEntity.ToString(); }
    Lua::Handle ToHandle() const;
    static Unit FromHandle(const Lua::Handle& handle);
    /// A handle with a filter holds a copy of it.
    static std::size_t ExtraBytes(const void* filter);
};

struct Region {
    static constexpr const char* HandleName = "Region";

    Platform::Entity UnsafeEntity;

    /// Nothing unless the entity is a region.
    std::optional<Platform::Entity> GetEntity(const Platform::World& world) const;

    bool operator==(const Region&) const = default;
    std::string ToString() const { return UnsafeEntity.ToString(); }
    Lua::Handle ToHandle() const;
    static Region FromHandle(const Lua::Handle& handle);
};

struct EffectContext {
    Unit caster, source, target;
    Float2 target_location;
    /// Nil outside any effect's event.
    std::optional<std::string> damage_source_type, damage_source_name;

    static EffectContext From(Platform::Entity caster, Platform::Entity source, Platform::Entity target,
                              const FVector& targetLocation, Components::EffectDamageSource damageSource = {},
                              std::string damageSourceName = {});
    void Describe(Lua::Fields& fields);
};

struct BehaviorModifier {
    float scaled = 0, unscaled = 0, additive_factor = 0;
    float positive_unified_factor = 0, negative_unified_factor = 0, multiplier_factor = 0;

    static BehaviorModifier From(const Components::BehaviorModifier& modifier);
    Components::BehaviorModifier ToEngineModifier() const;
    void Describe(Lua::Fields& fields);
};

struct StackStatus {
    std::string name;
    std::int32_t stack_count = 0;

    std::string ToString() const;
};

struct UnitBehaviorStatus : StackStatus {
    void Describe(Lua::Fields& fields);
};

struct UnitTagStatus : StackStatus {
    void Describe(Lua::Fields& fields);
};

struct Offset {
    double right = 0, up = 0, front = 0;

    void Describe(Lua::Fields& fields);
};

struct TextOptions {
    Offset offset;

    static TextOptions From(const glm::vec3& offset);
    void Describe(Lua::Fields& fields);
};

struct UnitLabelOptions {
    Offset offset;
    bool center_at_unit_origin = false;
    bool center_at_unit_top = false;

    Components::UnitAttachmentPosition GetUnitAttachmentPosition() const;
    void Describe(Lua::Fields& fields);
};

struct AreaOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    ColorRGBA debug_draw_color;

    void Describe(Lua::Fields& fields);
};

struct JoystickOptions {
    Float2 anchor, offset;
    bool disable_wasd = false, disable_arrow_keys = false;
    std::int32_t joystick_id = 0;
    bool dynamic_position = false, always_show = false;
    float radius = 0;
    AreaOffset active_area_offset;
    std::string handle_icon;
    ColorRGBA handle_icon_color;
    std::string background_icon;
    ColorRGBA background_icon_color;
    bool handle_rotation = false;
    /// A UI frame, or nil.
    Lua::Value parent;

    /// For functions that take no options. A script's table starts from all zeros instead.
    static JoystickOptions Default() { return {.offset = {256, 256}}; }
    void Describe(Lua::Fields& fields);
};

struct JoystickButtonOptions {
    std::string icon;
    bool hide = false;

    void Describe(Lua::Fields& fields);
};

/// A list that scripts read with `list.Count` and `list:Get(index)`, counting from 0.
Lua::Value MakeCollection(std::vector<Lua::Value> items);

/// The types above for the editor, and the constants `UnitNull`, `UnitAny` and `RegionAny`.
void DeclareValueTypes(Api api);

} // namespace ZEVO::Engine::Scripting
