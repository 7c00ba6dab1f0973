#include "Engine/Components/ActorEvent.h"

#include "Platform/Core/Text.h"

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Engine::Components {

ActorEvent CompiledActorActionEvent(Entity entity, std::int32_t compiledActorActionId, std::string_view targetActorName)
{
    // Scripts count characters in UTF-16 code units; the field holds UTF-8 and ends with a zero byte.
    if (Platform::ToUtf16(targetActorName).size() > MaxTargetActorNameLength)
        throw std::invalid_argument("Complied actor action has a target actor name too long (limit is 31).");
    ActorEvent e{.Type = ActorEventType::CompiledActorAction, .SourceEntity = entity, .ActorId = compiledActorActionId};
    const std::size_t room = e.TargetActorName.size() - 1;
    std::size_t kept = 0;
    for (std::size_t at = 0; at < targetActorName.size();) {
        Platform::NextCodePoint(targetActorName, at);
        if (at > room)
            break;
        kept = at;
    }
    std::ranges::copy(targetActorName.substr(0, kept), e.TargetActorName.begin());
    return e;
}

} // namespace ZEVO::Engine::Components
