// Turns the players' inputs into actions, and keeps the texts of those that are meant for scripts; see
// PlayerInputActions.h.

#include "Engine/Simulation/Actions/PlayerInputActions.h"

#include "Engine/Simulation/Actions/Enqueue.h"

#include <optional>
#include <utility>

namespace ZEVO::Engine::Simulation {
namespace {

// Moves the front entry out and pops it before returning, so the queue no longer holds it by the
// time the caller runs a script with it. An empty queue yields nullopt, which callers treat as
// nothing to deliver.
template <typename T>
std::optional<T> TakeOldest(std::deque<T>& queue)
{
    if (queue.empty())
        return std::nullopt;
    T oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}

} // namespace

// Tries the inputs that fit wholly in an action first and leaves the rest to DeliverPayload, whose
// answer becomes the result. True means that the type was recognised, not that a script reacted.
bool PlayerInputActions::Deliver(const Action& a)
{
    using Type = ActionType;
    using enum ButtonEventType;
    IScriptingSystem& scripts = m_sim.Scripts.SimulationSide();
    // Worked out for every action, though only the joystick, joystick swipe and swipe touch cases
    // read these floats. Mouse and touch events hand on the position as it is.
    const float horizontal = a.Axes.x.AsFloat(), vertical = a.Axes.y.AsFloat();
    const float x = a.Position.x.AsFloat(), y = a.Position.y.AsFloat();
    // clang-format off
    switch (a.Type) {
    case Type::OnJoystick:           scripts.OnJoystick(a.Id, horizontal, vertical, a.Player); break;
    case Type::OnJoystickSwipe:      scripts.OnJoystickSwipe(a.Id, horizontal, vertical, a.Player); break;
    case Type::OnJoystickRelease:    scripts.OnJoystickRelease(a.Id, a.Player); break;
    case Type::OnJoystickTap:        scripts.OnJoystickTap(a.Id, a.Player); break;
    case Type::OnJoystickButtonDown: scripts.OnJoystickButton(a.Id, Down, a.Player); break;
    case Type::OnJoystickButtonUp:   scripts.OnJoystickButton(a.Id, Up, a.Player); break;
    case Type::OnMouseButtonDown:    scripts.OnMouseButton(a.Id, Down, a.Entity, a.Position, a.Player); break;
    case Type::OnMouseButtonUp:      scripts.OnMouseButton(a.Id, Up, a.Entity, a.Position, a.Player); break;
    case Type::OnMouseTracking:      scripts.OnMouseTrackingEvent(a.Player, a.Position); break;
    case Type::OnTouchDown:          scripts.OnTouchDown(a.Entity, a.Position, a.Player); break;
    case Type::OnTouchUp:            scripts.OnTouchUp(a.Entity, a.Position, a.Player); break;
    case Type::OnSwipeTouchDown:     scripts.OnSwipeTouchDown(x, y, a.Player); break;
    case Type::OnSwipeTouchUp:       scripts.OnSwipeTouchUp(x, y, a.Player); break;
    case Type::OnSetFastForward:     scripts.OnSetFastForward(a.IsSet); break;
    case Type::UiAction:             scripts.RunUiCallback(a.Id); break;
    default:                         return DeliverPayload(a.Type);
    }
    // clang-format on
    return true;
}

// Gets just the type, because the text, keys or callback data wait in members. A known type
// returns true even if nothing waits for it, so a later action whose payload has already been
// delivered still counts as handled.
bool PlayerInputActions::DeliverPayload(ActionType type)
{
    IScriptingSystem& scripts = m_sim.Scripts.SimulationSide();
    switch (type) {
    case ActionType::TextCommand:
        // The slot is emptied before the script runs, so a command that the script sends in turn
        // is kept for its own action. If "a" and then "b" are sent before delivery, the first
        // action delivers "b" and the second finds the slot empty.
        if (const auto command = std::exchange(m_textCommand, std::nullopt))
            scripts.OnTextCommand(command->second, command->first);
        return true;
    case ActionType::SimulationCommand:
        // One entry per action: three waiting commands have three actions, and each takes the
        // oldest. The player comes from the entry, since the action was queued without one.
        if (const auto command = TakeOldest(m_simulationCommands))
            scripts.OnSimulationCommand(command->first, command->second);
        return true;
    case ActionType::MaybeRunTriggerCallback:
        if (const auto callback = TakeOldest(m_triggerCallbacks))
            scripts.RunTriggerCallback(callback->first, callback->second);
        return true;
    case ActionType::KeyMappedEvent:
        // The loop walks the map that was swapped out, so keys added by a script during the loop
        // land in the fresh one and wait for their own action. If player 1 sends twice and player
        // 2 once, the first of the three actions delivers both players' keys and the other two
        // find nothing.
        for (const auto& [player, keys] : std::exchange(m_keyMappedEventsByPlayer, {}))
            scripts.OnKeyMappedEvent(keys, player);
        return true;
    default:
        return false;
    }
}

// Payloads are matched to actions only by order, so both must be dropped together. If command A
// stayed behind without its action, the action queued for a later command B would deliver A, and B
// would be left waiting.
void PlayerInputActions::DiscardPayloads()
{
    m_textCommand.reset();
    m_simulationCommands.clear();
    m_triggerCallbacks.clear();
    m_keyMappedEventsByPlayer.Clear();
}

// The unit travels in Target here, whereas the ability, mouse and touch inputs put theirs in
// Entity.
void PlayerInputActions::EnqueueSelectUnitAction(Entity unit)
{
    EnqueueAction(m_sim, {.Type = ActionType::SelectUnit, .Target = Target::FromEntity(unit)});
}

void PlayerInputActions::EnqueueDeselectUnitAction(Entity unit)
{
    EnqueueAction(m_sim, {.Type = ActionType::DeselectUnit, .Target = Target::FromEntity(unit)});
}

void PlayerInputActions::EnqueueStartAbilityCmd(int abilityId, Entity source, Entity target, bool fromInput)
{
    // The qualifier is needed: inside the class the member functions of the same name hide the
    // free function, and an unqualified call would not find it.
    Simulation::EnqueueStartAbilityCmd(m_sim, abilityId, source, Target::FromEntity(target), fromInput);
}

void PlayerInputActions::EnqueueStartAbilityCmd(int abilityId, Entity source, const FVector& location, bool fromInput)
{
    Simulation::EnqueueStartAbilityCmd(m_sim, abilityId, source, Target::FromLocation(location), fromInput);
}

void PlayerInputActions::EnqueueCommandMoveToLocationAction(Entity unit, const FVector& location)
{
    // Designated initialisers must follow the order in which Action declares its members, hence
    // Target before Entity. The members left out keep their defaults.
    EnqueueAction(
        m_sim, {.Type = ActionType::MoveToLocationCommand, .Target = Target::FromLocation(location), .Entity = unit});
}

// The id is stored unchecked. RaiseScriptEvent looks it up when the action runs, and an unknown
// one is logged there instead of raising an event.
void PlayerInputActions::EnqueueActivateAbilityEvent(Entity unit, int abilityId)
{
    EnqueueAction(m_sim, {.Type = ActionType::ActivateAbility, .Entity = unit, .AbilityId = abilityId});
}

void PlayerInputActions::EnqueueDeactivateAbilityEvent(Entity unit, int abilityId)
{
    EnqueueAction(m_sim, {.Type = ActionType::DeactivateAbility, .Entity = unit, .AbilityId = abilityId});
}

// Id holds the mouse button here. The same member holds the joystick or its button in the joystick
// actions and the callback in UiAction, so its meaning depends on the action's type.
void PlayerInputActions::EnqueueMouseButtonDownEvent(int button, Entity unit, const FVector& position, int player)
{
    EnqueueAction(
        m_sim,
        {.Type = ActionType::OnMouseButtonDown, .Entity = unit, .Position = position, .Id = button, .Player = player});
}

void PlayerInputActions::EnqueueMouseButtonUpEvent(int button, Entity unit, const FVector& position, int player)
{
    EnqueueAction(
        m_sim,
        {.Type = ActionType::OnMouseButtonUp, .Entity = unit, .Position = position, .Id = button, .Player = player});
}

void PlayerInputActions::EnqueueMouseTrackingEvent(int player, const FVector& position)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnMouseTracking, .Position = position, .Player = player});
}

void PlayerInputActions::EnqueueTouchDownEvent(Entity unit, const FVector& position, int player)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnTouchDown, .Entity = unit, .Position = position, .Player = player});
}

void PlayerInputActions::EnqueueTouchUpEvent(Entity unit, const FVector& position, int player)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnTouchUp, .Entity = unit, .Position = position, .Player = player});
}

// The whole point is stored, but Deliver passes only its x and y to the scripts, as floats.
void PlayerInputActions::EnqueueSwipeTouchDownEvent(const FVector& point, int player)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnSwipeTouchDown, .Position = point, .Player = player});
}

void PlayerInputActions::EnqueueSwipeTouchUpEvent(const FVector& point, int player)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnSwipeTouchUp, .Position = point, .Player = player});
}

void PlayerInputActions::EnqueueJoystickButtonDownEvent(int buttonId, int player)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnJoystickButtonDown, .Id = buttonId, .Player = player});
}

void PlayerInputActions::EnqueueJoystickButtonUpEvent(int buttonId, int player)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnJoystickButtonUp, .Id = buttonId, .Player = player});
}

// The axes stay in FP while the action waits, and become floats only in Deliver.
void PlayerInputActions::EnqueueJoystickEvent(FP horizontal, FP vertical, int id, int player)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnJoystick, .Id = id, .Player = player, .Axes = {horizontal, vertical}});
}

void PlayerInputActions::EnqueueJoystickSwipeEvent(FP horizontal, FP vertical, int id, int player)
{
    EnqueueAction(m_sim,
                  {.Type = ActionType::OnJoystickSwipe, .Id = id, .Player = player, .Axes = {horizontal, vertical}});
}

void PlayerInputActions::EnqueueJoystickReleaseEvent(int id, int player)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnJoystickRelease, .Id = id, .Player = player});
}

void PlayerInputActions::EnqueueJoystickTapEvent(int id, int player)
{
    EnqueueAction(m_sim, {.Type = ActionType::OnJoystickTap, .Id = id, .Player = player});
}

void PlayerInputActions::EnqueueKeyMappedEvent(std::span<const MappedKeyEvent> events, int player)
{
    // New keys go behind those the player already has waiting, so several calls before a delivery
    // reach the script as one list, in order of arrival.
    std::vector<MappedKeyEvent>& keys = m_keyMappedEventsByPlayer[player];
    keys.insert(keys.end(), events.begin(), events.end());
    EnqueueAction(m_sim, {.Type = ActionType::KeyMappedEvent});
}

void PlayerInputActions::EnqueueRunTriggerCallback(int instanceId, const TriggerCallbackData& data)
{
    // Stored before its action is queued, and exactly once per action: DeliverPayload pairs the
    // two by count, so an entry without an action would shift all later callbacks by one.
    m_triggerCallbacks.emplace_back(instanceId, data);
    EnqueueAction(m_sim, {.Type = ActionType::MaybeRunTriggerCallback});
}

void PlayerInputActions::EnqueueTextCommand(std::string_view command, int player)
{
    // Replaces a text that is still waiting, along with its player. The characters are copied into
    // a string, so the caller's buffer need not last until delivery. DeliverPayload reads the
    // player from this pair, not from the action.
    m_textCommand.emplace(player, command);
    EnqueueAction(m_sim, {.Type = ActionType::TextCommand, .Player = player});
}

void PlayerInputActions::EnqueueSimulationCommandEvent(int player, std::string_view command)
{
    // Appended, so unlike text commands, two sent before a delivery both reach the scripts, oldest
    // first.
    m_simulationCommands.emplace_back(player, command);
    EnqueueAction(m_sim, {.Type = ActionType::SimulationCommand});
}

void PlayerInputActions::EnqueueStartWaves()
{
    Simulation::EnqueueStartWaves(m_sim);
}

void PlayerInputActions::EnqueueUiAction(int id)
{
    EnqueueAction(m_sim, {.Type = ActionType::UiAction, .Id = id});
}

void PlayerInputActions::EnqueueSetFastForwardEvent(bool enable)
{
    // One action type serves both directions: IsSet carries on or off.
    EnqueueAction(m_sim, {.Type = ActionType::OnSetFastForward, .IsSet = enable});
}

} // namespace ZEVO::Engine::Simulation
