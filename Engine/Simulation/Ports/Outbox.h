#pragma once

#include "Engine/Components/ActorEvent.h"
#include "Engine/Components/Overlays.h"
#include "Engine/Components/SimpleAnimationCommands.h"
#include "Engine/Components/UiCommand.h"

#include <span>

namespace ZEVO::Engine::Simulation {

/// All that the simulation tells the presentation. Nothing comes back, so a game is the same whether or not anybody
/// listens. This base drops everything.
class Outbox {
public:
    virtual ~Outbox() = default;

    virtual void EnqueueActorEvent(const ActorEvent&) {}
    /// The unit's model leaves the model that it was attached to.
    virtual void DetachActor(Entity /*unit*/) {}

    virtual void AnimateSimpleUnit(const SimpleAnimationCommand&) {}

    virtual void EnqueueUiCommand(const UiCommand&) {}
    virtual void AddUiMessage(const UiMessage&) {}
    virtual void ShowFeedback(const CommandFeedback&) {}

    virtual void Draw(const DebugDrawCommand&) {}
    /// Replaces the covers of the frame before.
    virtual void CoverRegions(std::span<const RegionQuad>) {}
    virtual void UpdateMiniMap(const MiniMapDot&) {}
};

} // namespace ZEVO::Engine::Simulation
