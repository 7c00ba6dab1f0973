#pragma once

#include "Engine/Components/Action.h"
#include "Engine/Simulation/Input/InputPorts.h"
#include "Engine/Simulation/SimContext.h"
#include "Platform/Core/OrderedMap.h"

#include <deque>
#include <optional>

namespace ZEVO::Engine::Simulation {

/// Turns the players' inputs into actions, and hands those that are meant for scripts to the simulation side. Texts
/// do not fit in an action: they wait here, in the order of their actions.
class PlayerInputActions final : public InputActions {
public:
    explicit PlayerInputActions(SimContext& sim) : m_sim(sim) {}

    /// False if the action is no input for scripts.
    bool Deliver(const Action& action);
    /// For when the waiting actions are thrown away.
    void DiscardPayloads();

    void EnqueueSelectUnitAction(Entity unit) override;
    void EnqueueDeselectUnitAction(Entity unit) override;
    void EnqueueStartAbilityCmd(int abilityId, Entity source, Entity target, bool fromInput) override;
    void EnqueueStartAbilityCmd(int abilityId, Entity source, const FVector& location, bool fromInput) override;
    void EnqueueCommandMoveToLocationAction(Entity unit, const FVector& location) override;
    void EnqueueActivateAbilityEvent(Entity unit, int abilityId) override;
    void EnqueueDeactivateAbilityEvent(Entity unit, int abilityId) override;
    void EnqueueMouseButtonDownEvent(int button, Entity unit, const FVector& position, int player) override;
    void EnqueueMouseButtonUpEvent(int button, Entity unit, const FVector& position, int player) override;
    void EnqueueMouseTrackingEvent(int player, const FVector& position) override;
    void EnqueueTouchDownEvent(Entity unit, const FVector& position, int player) override;
    void EnqueueTouchUpEvent(Entity unit, const FVector& position, int player) override;
    void EnqueueSwipeTouchDownEvent(const FVector& point, int player) override;
    void EnqueueSwipeTouchUpEvent(const FVector& point, int player) override;
    void EnqueueJoystickButtonDownEvent(int buttonId, int player) override;
    void EnqueueJoystickButtonUpEvent(int buttonId, int player) override;
    void EnqueueJoystickEvent(FP horizontal, FP vertical, int id, int player) override;
    void EnqueueJoystickSwipeEvent(FP horizontal, FP vertical, int id, int player) override;
    void EnqueueJoystickReleaseEvent(int id, int player) override;
    void EnqueueJoystickTapEvent(int id, int player) override;
    void EnqueueKeyMappedEvent(std::span<const MappedKeyEvent> events, int player) override;
    void EnqueueRunTriggerCallback(int instanceId, const TriggerCallbackData& data) override;
    void EnqueueTextCommand(std::string_view command, int player) override;
    void EnqueueSimulationCommandEvent(int player, std::string_view command) override;
    void EnqueueStartWaves() override;
    void EnqueueUiAction(int id) override;
    void EnqueueSetFastForwardEvent(bool enable) override;

private:
    bool DeliverPayload(ActionType type);

    SimContext& m_sim;
    /// One text waits at a time: a newer one replaces it, and is delivered with the player who sent it.
    std::optional<std::pair<int, std::string>> m_textCommand;
    /// By player, but callbacks by their instance id.
    std::deque<std::pair<int, std::string>> m_simulationCommands;
    std::deque<std::pair<int, TriggerCallbackData>> m_triggerCallbacks;
    /// The first key action of a drain delivers them all.
    Platform::OrderedMap<int, std::vector<MappedKeyEvent>> m_keyMappedEventsByPlayer;
};

} // namespace ZEVO::Engine::Simulation
