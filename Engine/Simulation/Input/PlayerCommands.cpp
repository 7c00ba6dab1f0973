// Writes the requests of this machine's player as inputs for the input source, and decides which go at most once a
// simulation frame (`OncePerFrame`: a UI action, a joystick move, the start of the waves). Input/ProcessInputs.cpp
// decides what each becomes.

#include "Engine/Simulation/Input/PlayerCommands.h"

#include "Engine/Common/FloatVectors.h"
#include "Engine/Common/RayPlane.h"
#include "Engine/Components/Unit.h"
#include "Engine/Proto/multiplayer.pb.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/Recording.h"
#include "Platform/Core/Log.h"

#include <glm/geometric.hpp>

namespace ZEVO::Engine::Simulation {
namespace {

namespace Log = Platform::Log;
using zevo::engine::proto::InputDataEvent;

// Sent in place of a unit's index when there is no unit. On arrival, `OwnUnit` in
// ProcessInputs.cpp lets an index that is not a unit pass.
constexpr int NoUnit = -1;

// Fixed-point values are narrowed to floats here, and ProcessInputs.cpp turns them back. The game
// must use the value that comes back, not the one passed in, since the conversion may round.
void Store(InputDataEvent::Vector3& vector, const FVector& value)
{
    vector.set_x(value.x.AsFloat());
    vector.set_y(value.y.AsFloat());
    vector.set_z(value.z.AsFloat());
}

// The value must not be `std::monostate`: it would fall through to the last branch, where
// `std::get` throws. `EnqueueRunTriggerCallback` tests for it first.
void Store(OneInput::RunTriggerCallback::TriggerCallbackData& stored, const TriggerCallbackData& data)
{
    if (const auto* flag = std::get_if<bool>(&data))
        stored.set_bool_value(*flag);
    else if (const auto* number = std::get_if<std::int32_t>(&data))
        stored.set_int_value(*number);
    else if (const auto* table = std::get_if<TableJson>(&data))
        stored.set_table_value(WireText(table->Text));
    else
        stored.set_string_value(WireText(std::get<std::string>(data)));
}

// What the kinds that come in pairs have in common.

auto AbilityOf(int unitId, int abilityId)
{
    // The parameter is `auto&` because the two messages of a pair are different types that share
    // their setter names. The same holds for the other builders below.
    return [=](auto& event) {
        event.set_entity(unitId);
        event.set_ability_id(abilityId);
    };
}

auto Touch(const World& world, Entity unit, const FVector& position, int player)
{
    // The unit is looked up when the filler is built, not when it runs. No unit under the pointer
    // is a normal case, so it becomes `NoUnit` without the error that `EntityToId` logs. The `[=]`
    // also copies `position`, although that is a reference.
    return [=, unitId = UnitExists(world, unit) ? unit.Index : NoUnit](auto& event) {
        event.set_entity(unitId);
        Store(*event.mutable_position(), position);
        event.set_player(player);
    };
}

auto Click(int button, auto touch)
{
    // Wraps another filler: it adds the button and leaves the remaining fields to `touch`, so a
    // click carries what a touch does.
    return [=](auto& event) {
        event.set_button(button);
        touch(event);
    };
}

auto Swipe(FP x, FP y, int player)
{
    // A swipe's point has two coordinates; the reader adds a zero as the third.
    return [=](auto& event) {
        event.mutable_point()->set_x(x.AsFloat());
        event.mutable_point()->set_y(y.AsFloat());
        event.set_player(player);
    };
}

auto Button(int buttonId, int player)
{
    return [=](auto& event) {
        event.set_button(buttonId);
        event.set_player(player);
    };
}

auto Stick(int id, int player)
{
    return [=](auto& event) {
        event.set_joystick_id(id);
        event.set_player(player);
    };
}

auto StickAxes(int id, float horizontal, float vertical, int player)
{
    return [=](auto& event) {
        Stick(id, player)(event);
        event.set_horizontal(horizontal);
        event.set_vertical(vertical);
    };
}

auto Command(std::string_view command, int player)
{
    // What is captured is the view, not the text. The caller's text must therefore last until
    // `Send` has run the filler, which it does before it returns.
    return [=](auto& event) {
        event.set_command(WireText(command));
        event.set_player(player);
    };
}

} // namespace

// `kind` is the accessor that creates one kind of message inside the input, for example
// `&OneInput::mutable_touch_up`. Calling it is what makes `has_touch_up()` true for the reader,
// even if `fill` writes nothing. `fill` runs before `Send` returns, so callers may capture by
// reference.
template <typename Kind, typename Fill>
void PlayerCommands::Send(Kind* (OneInput::*kind)(), Fill fill)
{
    OneInput input;
    fill(*(input.*kind)());
    m_input.Proxy().RecordInput(std::move(input));
}

// A missing unit does not cancel the request: the error is logged and the input still goes out
// with `NoUnit`.
int PlayerCommands::EntityToId(Entity unit) const
{
    if (UnitExists(m_world, unit))
        return unit.Index;
    Log::Error("The input event has an invalid entity. Callsite should always pass valid entities to InputSystem.");
    return NoUnit;
}

bool PlayerCommands::OncePerFrame(int& lastFrame) const
{
    const int frame = m_input.Clock().FrameCount;
    // The counter takes the current frame whether or not the call succeeds. In frame 7 a counter
    // of 0 becomes 7 and the answer is true; a second call finds 7 and gets false; frame 8 gives
    // true again. Counters start at 0, so nothing passes while the frame count is still 0.
    return std::exchange(lastFrame, frame) != frame;
}

void PlayerCommands::EnqueueSelectUnitAction(Entity unit)
{
    Send(&OneInput::mutable_select_unit, [&](auto& event) { event.set_entity(EntityToId(unit)); });
}

void PlayerCommands::EnqueueDeselectUnitAction(Entity unit)
{
    Send(&OneInput::mutable_deselect_unit, [&](auto& event) { event.set_entity(EntityToId(unit)); });
}

// The source must belong to the sending player, or the input is refused on arrival. The target may
// be anyone's unit.
void PlayerCommands::EnqueueStartAbilityCmd(int abilityId, Entity source, Entity target)
{
    Send(&OneInput::mutable_start_ability_with_entity, [&](auto& event) {
        event.set_ability_id(abilityId);
        event.set_source(EntityToId(source));
        event.set_target(EntityToId(target));
    });
}

void PlayerCommands::EnqueueStartAbilityCmd(int abilityId, Entity source, const FVector& location)
{
    Send(&OneInput::mutable_start_ability_with_location, [&](auto& event) {
        event.set_ability_id(abilityId);
        event.set_source(EntityToId(source));
        Store(*event.mutable_location(), location);
    });
}

void PlayerCommands::EnqueueCommandMoveToLocationAction(Entity unit, const FVector& position)
{
    // The position travels in the field `location`, and the reader refuses a move order that lacks
    // it.
    Send(&OneInput::mutable_command_move_to_location, [&](auto& event) {
        event.set_entity(EntityToId(unit));
        Store(*event.mutable_location(), position);
    });
}

void PlayerCommands::EnqueueActivateAbilityEvent(Entity unit, int abilityId)
{
    Send(&OneInput::mutable_activate_ability, AbilityOf(EntityToId(unit), abilityId));
}

void PlayerCommands::EnqueueDeactivateAbilityEvent(Entity unit, int abilityId)
{
    Send(&OneInput::mutable_deactivate_ability, AbilityOf(EntityToId(unit), abilityId));
}

// `player` must be the number of the sending player, here and in the other requests that take one,
// because the reader refuses an input that names somebody else.
void PlayerCommands::EnqueueMouseButtonDownEvent(int button, Entity unit, const FVector& position, int player)
{
    Send(&OneInput::mutable_mouse_button_down, Click(button, Touch(m_world, unit, position, player)));
}

void PlayerCommands::EnqueueMouseButtonUpEvent(int button, Entity unit, const FVector& position, int player)
{
    Send(&OneInput::mutable_mouse_button_up, Click(button, Touch(m_world, unit, position, player)));
}

void PlayerCommands::EnqueueTouchDownEvent(Entity unit, const FVector& position, int player)
{
    Send(&OneInput::mutable_touch_down, Touch(m_world, unit, position, player));
}

void PlayerCommands::EnqueueTouchUpEvent(Entity unit, const FVector& position, int player)
{
    Send(&OneInput::mutable_touch_up, Touch(m_world, unit, position, player));
}

void PlayerCommands::EnqueueSwipeTouchDownEvent(FP x, FP y, int player)
{
    Send(&OneInput::mutable_swipe_touch_down, Swipe(x, y, player));
}

void PlayerCommands::EnqueueSwipeTouchUpEvent(FP x, FP y, int player)
{
    Send(&OneInput::mutable_swipe_touch_up, Swipe(x, y, player));
}

void PlayerCommands::TryEnqueueMouseTrackingEvent(const glm::vec3& rayOrigin, const glm::vec3& rayDirection)
{
    if (!m_input.Settings().EnabledMouseTracking)
        return;
    // The plane through the origin whose normal is the y axis, so y is the height.
    constexpr FVector4 Ground{0, 1, 0, 0};
    constexpr FP MinHeight = FP::FromDouble(0.1);
    const FVector origin = Common::ToFVector(rayOrigin);
    // The ray gets length 1, so that `direction * *distance` below covers exactly that distance. A
    // zero direction has no unit vector and must not be passed in.
    const FVector direction = Common::ToFVector(glm::normalize(rayDirection));
    // Without a meeting point there is nothing to send, and the ray is logged instead.
    const std::optional<FP> distance = Common::RayPlane(origin, direction, Ground, MinHeight);
    if (!distance)
        return Log::Info("failed to ray plane {}, {}", origin.ToString(), direction.ToString());

    Send(&OneInput::mutable_mouse_tracking_event, [&](auto& event) {
        event.set_player(m_input.Settings().CurrentPlayerId);
        Store(*event.mutable_mouse_position(), origin + direction * *distance);
    });
}

void PlayerCommands::EnqueueJoystickButtonDownEvent(int buttonId, int player)
{
    Send(&OneInput::mutable_joystick_button_down, Button(buttonId, player));
}

void PlayerCommands::EnqueueJoystickButtonUpEvent(int buttonId, int player)
{
    Send(&OneInput::mutable_joystick_button_up, Button(buttonId, player));
}

void PlayerCommands::EnqueueJoystickEvent(int id, float horizontal, float vertical, int player)
{
    if (OncePerFrame(m_lastJoystickEventFrame))
        Send(&OneInput::mutable_joystick_event, StickAxes(id, horizontal, vertical, player));
}

void PlayerCommands::EnqueueJoystickSwipeEvent(int id, float horizontal, float vertical, int player)
{
    // A swipe is sent without asking the counter, but it marks the frame as used, so a plain
    // movement that follows in the same frame is dropped.
    m_lastJoystickEventFrame = m_input.Clock().FrameCount;
    Send(&OneInput::mutable_joystick_swipe, StickAxes(id, horizontal, vertical, player));
}

void PlayerCommands::EnqueueJoystickReleaseEvent(int id, int player)
{
    // Zero lets a new movement through in the frame of the release. If a movement in frame 7 set
    // the counter to 7, the release clears it, and the next movement compares 0 with 7 and is
    // sent.
    m_lastJoystickEventFrame = 0;
    Send(&OneInput::mutable_joystick_release, Stick(id, player));
}

void PlayerCommands::EnqueueJoystickTapEvent(int id, int player)
{
    // A tap reopens the frame for movements in the same way as a release.
    m_lastJoystickEventFrame = 0;
    Send(&OneInput::mutable_joystick_tap, Stick(id, player));
}

// The pairs keep the caller's order; `InputController::HandleMappedKeys` (Engine/UI/PlayerInput) puts a frame's presses
// before its releases.
void PlayerCommands::EnqueueKeyMappedEvent(std::span<const MappedKeyEvent> events, int player)
{
    using Keys = OneInput::KeyMappedEvent;
    // Names and types go into two parallel lists, so both must grow by one for each event; the
    // reader refuses lists of different lengths. An empty span still sends an input, with empty
    // lists.
    Send(&OneInput::mutable_key_mapped_event, [&](Keys& keys) {
        for (const MappedKeyEvent& event : events) {
            keys.add_key_event_names(WireText(event.Name));
            keys.add_key_event_types(event.Type == KeyEventType::Up ? Keys::UP : Keys::DOWN);
        }
        keys.set_player(player);
    });
}

void PlayerCommands::EnqueueRunTriggerCallback(int instanceId, const TriggerCallbackData& data)
{
    Send(&OneInput::mutable_run_trigger_callback, [&](auto& event) {
        event.set_instance_id(instanceId);
        // An empty value leaves `callback_data` unset, and the reader turns that back into an
        // empty value.
        if (!std::holds_alternative<std::monostate>(data))
            Store(*event.mutable_callback_data(), data);
    });
}

void PlayerCommands::EnqueueTextCommand(std::string_view command, int player)
{
    Send(&OneInput::mutable_text_command, Command(command, player));
}

void PlayerCommands::EnqueueSimulationCommandEvent(int player, std::string_view command)
{
    // The player comes first in this method's parameters but second in `Command`, as in
    // `EnqueueTextCommand`.
    Send(&OneInput::mutable_simulation_command, Command(command, player));
}

void PlayerCommands::EnqueueStartWaves()
{
    if (OncePerFrame(m_startWaveFrame))
        Send(&OneInput::mutable_start_waves, [](auto&) {});
}

void PlayerCommands::EnqueueUiAction(int id)
{
    // One counter serves every id. If actions 3 and 5 are requested in the same frame, 3 is sent
    // and 5 is dropped.
    if (OncePerFrame(m_uiActionFrame))
        Send(&OneInput::mutable_ui_action, [&](auto& event) { event.set_id(id); });
}

} // namespace ZEVO::Engine::Simulation
