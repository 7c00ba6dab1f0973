// Decides which input registrations a local player's mouse, touch, swipe and joystick input runs: the input methods of
// `ScriptingSystem`.
#include "Engine/Components/Unit.h"
#include "Engine/Scripting/Events/Raise.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Slot = TriggerTables::Slot;

// Uses `find` because `operator[]` would add an entry for every key that input arrives with. An
// unknown key gives an empty slot. The result is a copy, so it does not refer into the map while
// the trigger runs.
template <typename Slots, typename Key>
Slot SlotOf(const Slots& slots, const Key& key)
{
    const auto found = slots.find(key);
    return found == slots.end() ? Slot() : found->second;
}

// The player is given through the context, so handlers read it there and the arguments stay free
// for the input itself.
void RunForPlayer(ScriptingApi& api, const Slot& slot, int player, Lua::Arguments arguments = {})
{
    const TriggerContextPush pushed(api.Context.TriggeringPlayerId, player);
    RunSlot(api.Owner, slot, arguments);
}

void RunPointerSlot(ScriptingApi& api, const Slot& slot, Entity target, const FVector& position, int player)
{
    // The unit under the pointer may be null or already removed. Scripts then get a null unit, and
    // the handler still runs with the position.
    const Unit unit{UnitExists(api.Sim.World, target) ? target : Entity()};
    RunForPlayer(api, slot, player, {Float3::From(position).xz(), unit});
}

void RunJoystickSlot(ScriptingApi& api, const TriggerTables::Slots<int>& slots, int id, int player)
{
    // The callers that have axes push them before they come here, so they hold during the run as
    // well.
    const TriggerContextPush pushed(api.Context.TriggeringJoystickId, id);
    RunForPlayer(api, SlotOf(slots, id), player);
}

} // namespace

void ScriptingSystem::OnMouseButton(int button, ButtonEventType type, Entity target, const FVector& position,
                                    int player)
{
    // Must come before the indexing below. The size is taken from `MouseDown` but also guards
    // `MouseUp`, so both arrays need the same length. With three entries, buttons 0 to 2 pass.
    if (button < 0 || button >= std::ssize(Triggers.MouseDown))
        return;
    // Every type other than `Down` counts as a release.
    const auto& slots = type == ButtonEventType::Down ? Triggers.MouseDown : Triggers.MouseUp;
    RunPointerSlot(m_api, slots[button], target, position, player);
}

void ScriptingSystem::OnMouseTrackingEvent(int player, const FVector& position)
{
    // Tracking is raised as an event on the null entity, so several triggers can hear it. The
    // player comes as the first argument, not through the context.
    RaiseUnitEvent(*this, Triggers.MouseTracking, Entity(), {player, Float3::From(position).xz()});
}

void ScriptingSystem::OnTouchDown(Entity target, const FVector& position, int player)
{
    RunPointerSlot(m_api, Triggers.TouchDown, target, position, player);
}

void ScriptingSystem::OnTouchUp(Entity target, const FVector& position, int player)
{
    RunPointerSlot(m_api, Triggers.TouchUp, target, position, player);
}

void ScriptingSystem::OnSwipeTouchDown(float x, float y, int player)
{
    // The coordinates are passed on as they are, without the conversion that world positions need.
    RunForPlayer(m_api, Triggers.SwipeTouchDown, player, {Float2{x, y}});
}

void ScriptingSystem::OnSwipeTouchUp(float x, float y, int player)
{
    RunForPlayer(m_api, Triggers.SwipeTouchUp, player, {Float2{x, y}});
}

void ScriptingSystem::OnJoystick(int id, float horizontal, float vertical, int player)
{
    const TriggerContextPush pushed(m_api.Context.TriggeringJoystickAxes, Float2{horizontal, vertical});
    RunJoystickSlot(m_api, Triggers.Joystick, id, player);
}

void ScriptingSystem::OnJoystickSwipe(int id, float horizontal, float vertical, int player)
{
    const TriggerContextPush pushed(m_api.Context.TriggeringJoystickAxes, Float2{horizontal, vertical});
    RunJoystickSlot(m_api, Triggers.JoystickSwipe, id, player);
}

void ScriptingSystem::OnJoystickRelease(int id, int player)
{
    // A release has no axes to push.
    RunJoystickSlot(m_api, Triggers.JoystickRelease, id, player);
}

void ScriptingSystem::OnJoystickTap(int id, int player)
{
    RunJoystickSlot(m_api, Triggers.JoystickTap, id, player);
}

void ScriptingSystem::OnJoystickButton(int buttonId, ButtonEventType type, int player)
{
    // Pushed here because `RunForPlayer` serves single slots, while a button has a list of
    // triggers.
    const TriggerContextPush pushedPlayer(m_api.Context.TriggeringPlayerId, player);
    const TriggerContextPush pushedButton(m_api.Context.TriggeringJoystickButtonId, buttonId);
    // Press and release run the same triggers, which tell them apart by this number.
    const TriggerContextPush pushedType(m_api.Context.TriggeringJoystickButtonEventType, static_cast<int>(type));
    RunTriggers(*this, Triggers.JoystickButtons, buttonId);
}

void ScriptingSystem::OnKeyMappedEvent(std::span<const MappedKeyEvent> events, int player)
{
    // Events run in the order given, and each looks up its slot anew, so a handler can change what
    // a later event of the same batch runs. Types other than `Down` and `Up` are passed over.
    for (const auto& [name, type] : events) {
        if (type == KeyEventType::Down)
            RunForPlayer(m_api, SlotOf(Triggers.KeyMappedDown, name), player, {name});
        else if (type == KeyEventType::Up)
            RunForPlayer(m_api, SlotOf(Triggers.KeyMappedUp, name), player, {name});
    }
}

void ScriptingSystem::OnSetFastForward(bool enabled)
{
    RunSlot(*this, Triggers.FastForward, {enabled});
}

void ScriptingSystem::OnTextCommand(std::string_view command, int player)
{
    // One slot serves all players, so the handler needs the player from the context.
    RunForPlayer(m_api, Triggers.TextCommand, player, {command});
}

void ScriptingSystem::OnSimulationCommand(int player, std::string_view command)
{
    // Here each player has a slot of their own, found by the id, and no player is pushed.
    RunSlot(*this, SlotOf(Triggers.SimulationCommand, player), {command});
}

} // namespace ZEVO::Engine::Scripting
