#pragma once

// What an actor shows or plays (`ActorResource`), and the kinds of resource that its name may stand for.

#include <cstdint>
#include <optional>
#include <string>

namespace ZEVO::Engine::Data {

enum class ActorResourceType : std::int32_t {
    None,
    GpuAnimation,
    BeamAnimation,
    ParticleAnimation,
    Sound,
    PropModel,
    Sprite,
};

std::string_view ToString(ActorResourceType type);

/// Letter case is ignored.
std::optional<ActorResourceType> ParseActorResourceType(std::string_view text);

constexpr bool HasBounds(ActorResourceType type)
{
    using enum ActorResourceType;
    return type == GpuAnimation || type == PropModel || type == Sprite;
}

/// Something that an actor shows or plays. Nothing is shown for the type `None`.
struct ActorResource {
    ActorResourceType ResourceType{};
    std::string Name;
};

/// An unknown type gives `None`, and is logged with `context`, or else with the name.
ActorResource ParseActorResource(std::string_view type, std::string name, std::string_view context = {});

/// Takes the type away if a developer has switched it off, with a debug flag such as "disable_sound".
ActorResource FilterResourceForDebug(ActorResource resource);

} // namespace ZEVO::Engine::Data
