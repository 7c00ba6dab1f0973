// Decides which action each input of a frame becomes, and refuses an input whose arguments do not hold.

#include "Engine/Simulation/Input/ProcessInputs.h"

#include "Engine/Components/Unit.h"
#include "Engine/Simulation/Input/FrameInput.h"
#include "Platform/Core/Log.h"
#include "Platform/Entities/World.h"

#include <cmath>

namespace ZEVO::Engine::Simulation {
namespace {

using zevo::engine::proto::InputDataEvent;

/// Raised while the arguments of a call are read, so a refused input never reaches the queue.
struct BadInput {
    // Completes the log line in `ProcessInputs`, so it is written as a full sentence.
    std::string Reason;
};

FP Number(float value)
{
    // The comparison is negated so that NaN is refused too, since any comparison with NaN is
    // false. Both 2147483648 and -2147483648 are refused; the nearest float below the limit,
    // 2147483520, passes. The test must come before the conversion to fixed point.
    if (!(std::abs(value) < 0x1p31f))
        throw BadInput{fmt::format("The number {} is out of range.", value)};
    return FP::FromFloat(value);
}

// One coordinate out of range refuses the whole input.
FVector ToFVector(const InputDataEvent::Vector3& vector)
{
    return {Number(vector.x()), Number(vector.y()), Number(vector.z())};
}

FVector ToFVector(const InputDataEvent::Vector2& vector)
{
    return {Number(vector.x()), Number(vector.y()), 0};
}

FVector Vector(bool present, const auto& vector)
{
    // Protobuf returns a default message for a field that is absent, so without this test a
    // missing position would read as the point (0, 0, 0).
    if (!present)
        throw BadInput{"Its position is missing."};
    return ToFVector(vector);
}

FVector Location(const auto& event)
{
    return Vector(event.has_location(), event.location());
}

FVector Position(const auto& event)
{
    return Vector(event.has_position(), event.position());
}

FVector Point(const auto& event)
{
    return Vector(event.has_point(), event.point());
}

// The counterpart of `Store` in PlayerCommands.cpp. With none of the four values present, the
// result is the same empty value that `EnqueueRunTriggerCallback` has as its default.
TriggerCallbackData CallbackData(const OneInput::RunTriggerCallback& event)
{
    const auto& data = event.callback_data();
    if (data.has_bool_value())
        return data.bool_value();
    if (data.has_int_value())
        return data.int_value();
    if (data.has_table_value())
        return TableJson{data.table_value()};
    if (data.has_string_value())
        return data.string_value();
    return {};
}

std::vector<MappedKeyEvent> Keys(const OneInput::KeyMappedEvent& event)
{
    // The loop reads both lists with one index, bounded by the number of names, so the lengths
    // must match first.
    if (event.key_event_names_size() != event.key_event_types_size())
        throw BadInput{"Its lists of key names and types differ in length."};
    std::vector<MappedKeyEvent> keys;
    for (int i = 0; i < event.key_event_names_size(); ++i) {
        // Any type other than `DOWN` counts as a release.
        const bool down = event.key_event_types(i) == OneInput::KeyMappedEvent::DOWN;
        keys.push_back({event.key_event_names(i), down ? KeyEventType::Down : KeyEventType::Up});
    }
    return keys;
}

/// Applies the inputs of one player.
class InputReader {
public:
    // Keeps references to the world and the actions, so a reader must not outlive them. `sender`
    // is the player number, counted from 1.
    InputReader(const World& world, InputActions& actions, std::int64_t sender)
        : m_world(world), m_actions(actions), m_sender(sender)
    {}

    void Apply(const OneInput& input) const
    {
        // The groups are tried in turn until one recognises the input. False means "not one of
        // mine", whereas a recognised input with bad arguments throws, so it never reaches the
        // next group.
        if (!ApplyUnitOrder(input) && !ApplyPointer(input) && !ApplyController(input) && !ApplyRequest(input))
            throw BadInput{"Unhandled input type: None"};
    }

private:
    // For units that the player need not own: the target of an ability, or whatever is under the
    // pointer.
    Entity Unit(int index) const { return m_world.AtIndex(index); }

    /// A player commands only its own units, whatever its peer sends. What is not a unit passes, for the action to
    /// drop as it drops a unit that has gone.
    Entity OwnUnit(int index) const
    {
        const Entity unit = Unit(index);
        // `TryGet` gives null for something that is not a unit, which skips the ownership test. If
        // player 2 orders a unit whose `PlayerId` is 1, the input is refused.
        if (const auto* owned = m_world.TryGet<UnitComponent>(unit); owned && owned->PlayerId != m_sender)
            throw BadInput{fmt::format("It commands unit {} of player {}.", index, owned->PlayerId)};
        return unit;
    }

    int Player(const auto& event) const
    {
        // The number in the message has to match the player whose list it came in. Since it is
        // called inside the argument lists below, a mismatch throws before the action is queued.
        if (event.player() != m_sender)
            throw BadInput{fmt::format("It claims to come from player {}.", event.player())};
        return event.player();
    }

    // Each branch binds `e` before it tests for the kind. That is harmless, as protobuf hands out
    // a default message for an absent one. A new kind needs a branch in one of these four methods,
    // or `Apply` throws for it.
    bool ApplyUnitOrder(const OneInput& input) const
    {
        constexpr bool FromInput = true;
        if (input.has_select_unit())
            m_actions.EnqueueSelectUnitAction(OwnUnit(input.select_unit().entity()));
        else if (input.has_deselect_unit())
            m_actions.EnqueueDeselectUnitAction(OwnUnit(input.deselect_unit().entity()));
        else if (const auto& e = input.start_ability_with_entity(); input.has_start_ability_with_entity())
            m_actions.EnqueueStartAbilityCmd(e.ability_id(), OwnUnit(e.source()), Unit(e.target()), FromInput);
        else if (const auto& e = input.start_ability_with_location(); input.has_start_ability_with_location())
            m_actions.EnqueueStartAbilityCmd(e.ability_id(), OwnUnit(e.source()), Location(e), FromInput);
        else if (const auto& e = input.command_move_to_location(); input.has_command_move_to_location())
            m_actions.EnqueueCommandMoveToLocationAction(OwnUnit(e.entity()), Location(e));
        else if (const auto& e = input.activate_ability(); input.has_activate_ability())
            m_actions.EnqueueActivateAbilityEvent(OwnUnit(e.entity()), e.ability_id());
        else if (const auto& e = input.deactivate_ability(); input.has_deactivate_ability())
            m_actions.EnqueueDeactivateAbilityEvent(OwnUnit(e.entity()), e.ability_id());
        else
            return false;
        return true;
    }

    bool ApplyPointer(const OneInput& input) const
    {
        // C++ does not fix the order in which arguments are evaluated. An input with both a
        // missing position and a wrong player may report either reason, but nothing is queued in
        // either case.
        if (const auto& e = input.mouse_button_down(); input.has_mouse_button_down())
            m_actions.EnqueueMouseButtonDownEvent(e.button(), Unit(e.entity()), Position(e), Player(e));
        else if (const auto& e = input.mouse_button_up(); input.has_mouse_button_up())
            m_actions.EnqueueMouseButtonUpEvent(e.button(), Unit(e.entity()), Position(e), Player(e));
        else if (const auto& e = input.mouse_tracking_event(); input.has_mouse_tracking_event())
            m_actions.EnqueueMouseTrackingEvent(Player(e), Vector(e.has_mouse_position(), e.mouse_position()));
        else if (const auto& e = input.touch_down(); input.has_touch_down())
            m_actions.EnqueueTouchDownEvent(Unit(e.entity()), Position(e), Player(e));
        else if (const auto& e = input.touch_up(); input.has_touch_up())
            m_actions.EnqueueTouchUpEvent(Unit(e.entity()), Position(e), Player(e));
        else if (const auto& e = input.swipe_touch_down(); input.has_swipe_touch_down())
            m_actions.EnqueueSwipeTouchDownEvent(Point(e), Player(e));
        else if (const auto& e = input.swipe_touch_up(); input.has_swipe_touch_up())
            m_actions.EnqueueSwipeTouchUpEvent(Point(e), Player(e));
        else
            return false;
        return true;
    }

    // The axes go through `Number`, so a NaN or a huge value from a stick is refused like a bad
    // position. The actions take the axes before the joystick's id, the reverse of
    // `PlayerCommands`.
    bool ApplyController(const OneInput& input) const
    {
        if (const auto& e = input.joystick_button_down(); input.has_joystick_button_down())
            m_actions.EnqueueJoystickButtonDownEvent(e.button(), Player(e));
        else if (const auto& e = input.joystick_button_up(); input.has_joystick_button_up())
            m_actions.EnqueueJoystickButtonUpEvent(e.button(), Player(e));
        else if (const auto& e = input.joystick_event(); input.has_joystick_event())
            m_actions.EnqueueJoystickEvent(Number(e.horizontal()), Number(e.vertical()), e.joystick_id(), Player(e));
        else if (const auto& e = input.joystick_swipe(); input.has_joystick_swipe())
            m_actions.EnqueueJoystickSwipeEvent(Number(e.horizontal()), Number(e.vertical()), e.joystick_id(),
                                                Player(e));
        else if (const auto& e = input.joystick_release(); input.has_joystick_release())
            m_actions.EnqueueJoystickReleaseEvent(e.joystick_id(), Player(e));
        else if (const auto& e = input.joystick_tap(); input.has_joystick_tap())
            m_actions.EnqueueJoystickTapEvent(e.joystick_id(), Player(e));
        else if (const auto& e = input.key_mapped_event(); input.has_key_mapped_event())
            m_actions.EnqueueKeyMappedEvent(Keys(e), Player(e));
        else
            return false;
        return true;
    }

    // This is the last group, so false from here means that the input is of no known kind and
    // `Apply` refuses it.
    bool ApplyRequest(const OneInput& input) const
    {
        if (const auto& e = input.run_trigger_callback(); input.has_run_trigger_callback())
            m_actions.EnqueueRunTriggerCallback(e.instance_id(), CallbackData(e));
        else if (const auto& e = input.text_command(); input.has_text_command())
            m_actions.EnqueueTextCommand(e.command(), Player(e));
        else if (const auto& e = input.simulation_command(); input.has_simulation_command())
            m_actions.EnqueueSimulationCommandEvent(Player(e), e.command());
        else if (input.has_start_waves())
            m_actions.EnqueueStartWaves();
        else if (input.has_ui_action())
            m_actions.EnqueueUiAction(input.ui_action().id());
        else
            return false;
        return true;
    }

    const World& m_world;
    InputActions& m_actions;
    std::int64_t m_sender;
};

} // namespace

// The order in which a frame's inputs apply is decided here: that of `FrameInput::PlayerInputs`, a map by player index
// (FrameInput.h), then the order in which each player sent them. `InputSystem` only calls this.
void ProcessInputs(const FrameInput& frame, const World& world, InputActions& actions)
{
    for (const auto& [playerIndex, inputs] : frame.PlayerInputs) {
        // Lists are indexed from 0 and players are numbered from 1. `LocalInputProxy` fills list
        // 0, so its inputs come from player 1. The index is widened before 1 is added.
        const std::int64_t sender = std::int64_t{playerIndex} + 1;
        const InputReader reader(world, actions, sender);
        for (const OneInput& input : inputs) {
            // The `try` is inside the inner loop, so a refused input costs just itself: if the
            // second of three is bad, the first and third still apply. Exceptions of other types
            // are not caught here and end the whole pass.
            try {
                reader.Apply(input);
            } catch (const BadInput& bad) {
                Platform::Log::Error("Skipped an input of player {}. {}", sender, bad.Reason);
            }
        }
    }
}

} // namespace ZEVO::Engine::Simulation
