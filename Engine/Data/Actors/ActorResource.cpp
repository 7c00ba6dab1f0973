// Decides what kind of resource an actor's name stands for (`ParseActorResource`).

#include "Engine/Data/Actors/ActorResource.h"

#include "Engine/Common/DebugFlag.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

namespace ZEVO::Engine::Data {
namespace {

using Common::EngineUtil::DebugFlag;

// One row of the type table: the name that the data uses and the debug flag that turns the type
// off. The flag's name is "disable_" plus the name in lower case, so "PropModel" gives
// "disable_propmodel".
struct ResourceKind {
    explicit ResourceKind(std::string_view name) : Name(name), Disabled("disable_" + Platform::ToLower(name)) {}

    // A view, not a copy: the rows are built from string literals, which last as long as the
    // program.
    std::string_view Name;
    DebugFlag Disabled;
};

/// In the order of `ActorResourceType`.
ResourceKind Kinds[] = {
    ResourceKind("None"),          ResourceKind("GpuAnimation"),
    ResourceKind("BeamAnimation"), ResourceKind("ParticleAnimation"),
    ResourceKind("Sound"),         ResourceKind("PropModel"),
    ResourceKind("Sprite"),
};

} // namespace

std::string_view ToString(ActorResourceType type)
{
    // The type's number is the row, so it must be one of the enumerators, 0 to 6.
    return Kinds[static_cast<int>(type)].Name;
}

std::optional<ActorResourceType> ParseActorResourceType(std::string_view text)
{
    for (const ResourceKind& kind : Kinds) {
        // The row's distance from the start of the table is the type: "sound" matches the fifth
        // row, at distance 4, which is `Sound`.
        if (Platform::EqualsIgnoreCase(kind.Name, text))
            return static_cast<ActorResourceType>(&kind - Kinds);
    }
    return std::nullopt;
}

ActorResource ParseActorResource(std::string_view type, std::string name, std::string_view context)
{
    const std::optional<ActorResourceType> parsed = ParseActorResourceType(type);
    // The word "None" parses to a value, so it isn't logged; only a word that no row has is.
    if (!parsed)
        Platform::Log::Error("Actor Data Error: Unknown resource type <{}> in {}", type,
                             context.empty() ? name : context);
    return {parsed.value_or(ActorResourceType::None), std::move(name)};
}

ActorResource FilterResourceForDebug(ActorResource resource)
{
    if (Kinds[static_cast<int>(resource.ResourceType)].Disabled)
        resource.ResourceType = ActorResourceType::None;
    return resource;
}

} // namespace ZEVO::Engine::Data
