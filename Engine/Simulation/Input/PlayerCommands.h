#pragma once

#include "Engine/Components/Basics.h"
#include "Engine/Components/InputValues.h"
#include "Engine/Simulation/Input/Messages.h"

#include <glm/fwd.hpp>

#include <span>
#include <string_view>

namespace ZEVO::Engine::Simulation {

class InputSystem;

/// How the player at this machine changes the game. Each request goes to the input source, and takes effect in a
/// later frame on every machine alike. Positions and axes travel as floats.
class PlayerCommands {
public:
    PlayerCommands(InputSystem& input, const World& world) : m_input(input), m_world(world) {}

    // These need existing units; anything else is logged and sent as no unit.
    void EnqueueSelectUnitAction(Entity unit);
    void EnqueueDeselectUnitAction(Entity unit);
    void EnqueueStartAbilityCmd(int abilityId, Entity source, Entity target);
    void EnqueueStartAbilityCmd(int abilityId, Entity source, const FVector& location);
    void EnqueueCommandMoveToLocationAction(Entity unit, const FVector& position);
    /// The unit starts, or stops, waiting for the player to pick the ability's target.
    void EnqueueActivateAbilityEvent(Entity unit, int abilityId);
    void EnqueueDeactivateAbilityEvent(Entity unit, int abilityId);

    // `unit` is the one under the pointer, if any.
    void EnqueueMouseButtonDownEvent(int button, Entity unit, const FVector& position, int player);
    void EnqueueMouseButtonUpEvent(int button, Entity unit, const FVector& position, int player);
    void EnqueueTouchDownEvent(Entity unit, const FVector& position, int player);
    void EnqueueTouchUpEvent(Entity unit, const FVector& position, int player);
    void EnqueueSwipeTouchDownEvent(FP x, FP y, int player);
    void EnqueueSwipeTouchUpEvent(FP x, FP y, int player);
    /// Sends the point at which the pointer's ray meets the ground, while scripts track the mouse.
    void TryEnqueueMouseTrackingEvent(const glm::vec3& rayOrigin, const glm::vec3& rayDirection);

    void EnqueueJoystickButtonDownEvent(int buttonId, int player);
    void EnqueueJoystickButtonUpEvent(int buttonId, int player);
    /// Dropped after another movement or a swipe in the same frame, unless a release or a tap came between, and
    /// before the first frame, as the wave start and a UI action are.
    void EnqueueJoystickEvent(int id, float horizontal, float vertical, int player);
    void EnqueueJoystickSwipeEvent(int id, float horizontal, float vertical, int player);
    void EnqueueJoystickReleaseEvent(int id, int player);
    void EnqueueJoystickTapEvent(int id, int player);
    void EnqueueKeyMappedEvent(std::span<const MappedKeyEvent> events, int player);

    void EnqueueRunTriggerCallback(int instanceId, const TriggerCallbackData& data = {});
    void EnqueueTextCommand(std::string_view command, int player);
    void EnqueueSimulationCommandEvent(int player, std::string_view command);
    /// Each of these two goes through once a frame, and not before the first.
    void EnqueueStartWaves();
    void EnqueueUiAction(int id);

private:
    /// Sends an input of one kind, filled in by `fill`.
    template <typename Kind, typename Fill>
    void Send(Kind* (OneInput::*kind)(), Fill fill);

    int EntityToId(Entity unit) const;
    /// True for the first call in a frame with this counter.
    bool OncePerFrame(int& lastFrame) const;

    InputSystem& m_input;
    const World& m_world;
    int m_lastJoystickEventFrame = 0;
    int m_startWaveFrame = 0;
    int m_uiActionFrame = 0;
};

} // namespace ZEVO::Engine::Simulation
