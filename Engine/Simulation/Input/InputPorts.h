#pragma once

#include "Engine/Components/Basics.h"
#include "Engine/Components/InputValues.h"

#include <span>
#include <string_view>

namespace ZEVO::Engine::Simulation {

/// The action queue, as the input system sees it: one call for each kind of input.
///
/// Inputs come from peers and files. Their form and their `player` have been checked, but nothing else: an entity may
/// be null or no unit, and an id may name nothing.
class InputActions {
public:
    virtual void EnqueueSelectUnitAction(Entity unit) = 0;
    virtual void EnqueueDeselectUnitAction(Entity unit) = 0;
    virtual void EnqueueStartAbilityCmd(int abilityId, Entity source, Entity target, bool fromInput) = 0;
    virtual void EnqueueStartAbilityCmd(int abilityId, Entity source, const FVector& location, bool fromInput) = 0;
    virtual void EnqueueCommandMoveToLocationAction(Entity unit, const FVector& location) = 0;
    virtual void EnqueueActivateAbilityEvent(Entity unit, int abilityId) = 0;
    virtual void EnqueueDeactivateAbilityEvent(Entity unit, int abilityId) = 0;

    virtual void EnqueueMouseButtonDownEvent(int button, Entity unit, const FVector& position, int player) = 0;
    virtual void EnqueueMouseButtonUpEvent(int button, Entity unit, const FVector& position, int player) = 0;
    virtual void EnqueueMouseTrackingEvent(int player, const FVector& position) = 0;
    virtual void EnqueueTouchDownEvent(Entity unit, const FVector& position, int player) = 0;
    virtual void EnqueueTouchUpEvent(Entity unit, const FVector& position, int player) = 0;
    virtual void EnqueueSwipeTouchDownEvent(const FVector& point, int player) = 0;
    virtual void EnqueueSwipeTouchUpEvent(const FVector& point, int player) = 0;

    virtual void EnqueueJoystickButtonDownEvent(int buttonId, int player) = 0;
    virtual void EnqueueJoystickButtonUpEvent(int buttonId, int player) = 0;
    virtual void EnqueueJoystickEvent(FP horizontal, FP vertical, int id, int player) = 0;
    virtual void EnqueueJoystickSwipeEvent(FP horizontal, FP vertical, int id, int player) = 0;
    virtual void EnqueueJoystickReleaseEvent(int id, int player) = 0;
    virtual void EnqueueJoystickTapEvent(int id, int player) = 0;
    virtual void EnqueueKeyMappedEvent(std::span<const MappedKeyEvent> events, int player) = 0;

    virtual void EnqueueRunTriggerCallback(int instanceId, const TriggerCallbackData& data) = 0;
    virtual void EnqueueTextCommand(std::string_view command, int player) = 0;
    virtual void EnqueueSimulationCommandEvent(int player, std::string_view command) = 0;
    virtual void EnqueueStartWaves() = 0;
    virtual void EnqueueUiAction(int id) = 0;

    /// Not an input: it comes straight from this machine's HUD.
    virtual void EnqueueSetFastForwardEvent(bool enable) = 0;

protected:
    ~InputActions() = default;
};

/// The end-of-game rules, as the input system sees them.
class GameEndPort {
public:
    virtual void EnqueueDefeat() = 0;

protected:
    ~GameEndPort() = default;
};

} // namespace ZEVO::Engine::Simulation
