// The registrations of the local player's inputs. Each slot holds one callback, which a later registration replaces;
// those that need a source of events also switch it on in the local input or the HUD.
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/settings.view.h"
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/ScriptFunctions.h"
#include "Engine/Scripting/Api/Ui/ScriptedUi.h"
#include "Engine/Scripting/ScriptingSystem.h"
#include "Engine/UI/GameUi/Frames/Frame.h"
#include "Platform/Core/Log.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Scripting {
namespace {

using T = TriggerTables;
using PointerEvent = ScriptHud::PointerEvent;

// The size of MouseDown is the limit for both directions, so MouseUp has to hold at least as many
// slots, or OnMouseButton would index past its end.
bool IsSupportedMouseButton(ScriptingApi& side, int button)
{
    // std::ssize is signed, so a negative button is compared as it is and not turned into a huge
    // unsigned number.
    if (button >= 0 && button < std::ssize(side.Owner.Triggers.MouseDown))
        return true;
    side.ReportError(fmt::format("Mouse button id <{0}> is not currently supported.", button));
    return false;
}

// The button is checked before anything changes, so an unsupported one leaves the callbacks and
// the HUD as they were. One template serves both directions, since they differ only in the table
// and the event passed to the HUD.
template <PointerEvent Event>
void OnMouseButton(ScriptingApi& side, int button, Lua::Value callback)
{
    if (!IsSupportedMouseButton(side, button))
        return;
    // Made before the slot is touched: should this throw, the earlier callback stays in place.
    Trigger trigger = MakeTrigger(std::move(callback));
    auto& slots = Event == PointerEvent::Down ? side.Owner.Triggers.MouseDown : side.Owner.Triggers.MouseUp;
    slots[button] = std::move(trigger);
    // Comes after the callback is stored, so the HUD doesn't start to override the button while
    // its slot is still empty or holds the old callback.
    HudOf(side).SetMouseOverride(button, Event);
}

// Same order as for the mouse buttons, but with a single slot per direction and so nothing to
// range-check.
template <PointerEvent Event>
void OnTouch(ScriptingApi& side, Lua::Value callback)
{
    Trigger trigger = MakeTrigger(std::move(callback));
    (Event == PointerEvent::Down ? side.Owner.Triggers.TouchDown : side.Owner.Triggers.TouchUp) = std::move(trigger);
    HudOf(side).SetTouchOverride(Event);
}

// Slot is a pointer to a member of the trigger tables. Registering both the start and the end of a
// swipe enables swipes twice, so EnableTouchSwipe has to tolerate being repeated.
template <auto Slot>
void OnSwipe(ScriptingApi& side, Lua::Value callback)
{
    side.Owner.Triggers.*Slot = MakeTrigger(std::move(callback));
    HudOf(side).EnableTouchSwipe();
}

// For events that need nothing switched on: storing the callback is the whole registration.
template <auto Slot>
void OnSlot(ScriptingApi& side, Lua::Value callback)
{
    side.Owner.Triggers.*Slot = MakeTrigger(std::move(callback));
}

// A plain search through the mappings of the input settings, run once per registration. The name
// has to compare equal to that of a mapping.
bool HasKeyMapping(const ScriptingApi& side, std::string_view name)
{
    for (const auto& mapping : side.Sim.Data.InputSettings().KeyMappings()) {
        if (mapping.Name() == name)
            return true;
    }
    return false;
}

/// `Error` begins the registration's error, and the key's name ends it.
template <auto Slots, const char* Error>
void OnMappedKey(ScriptingApi& side, const std::string& keyEventName, Lua::Value callback)
{
    // Refusing an unknown name here tells the script about a misspelling at once; stored, it would
    // wait under a key that no mapping carries. The table isn't touched in that case.
    if (!HasKeyMapping(side, keyEventName)) {
        side.ReportError(Error + Platform::Log::Name(keyEventName) + ">.");
        return;
    }
    (side.Owner.Triggers.*Slots).insert_or_assign(keyEventName, MakeTrigger(std::move(callback)));
}

// Named arrays because a string literal can't be passed as a const char* template argument, while
// an array with static storage can. Both texts end with an open bracket, which OnMappedKey closes
// after the key's name.
constexpr char MappedKeyDown[] = "TriggerAddMappedKeyDownEvent error: No input setting defined for event <";
constexpr char MappedKeyUp[] = "TriggerAddMappedKeyUpEvent error: No input setting defined for event <";

/// The frame that a joystick's options name as its parent; null for nil.
UI::FramePtr ParentOf(ScriptingApi& side, const JoystickOptions& options)
{
    // Only nil leads to a null result. A parent that was given but can't be used throws below, so
    // the caller can read null as "no parent asked for".
    if (options.parent.IsNil())
        return nullptr;
    const Lua::Handle handle = options.parent.AsHandle();
    // Each script type is identified by the address of its descriptor. This has to be checked
    // before FromHandle, which would otherwise take a handle of another type for a frame.
    if (handle.Type != &Lua::TypeOf<FrameHandle>())
        throw std::invalid_argument("The joystick's parent is not a UI frame: " + options.parent.ToString());
    UI::FramePtr parent = ScriptedUi::Of(side).FromScript(FrameHandle::FromHandle(handle));
    // A handle of the right type can outlive its frame, so the lookup may still come back empty.
    if (!parent)
        throw std::invalid_argument("The joystick's parent UI frame is gone.");
    return parent;
}

// Takes the options by value because it adjusts them before they go to the HUD. The callback and
// the parent are dealt with first: both steps precede any change, so an exception there leaves the
// HUD and the table alone.
void OnJoystickWithOptions(ScriptingApi& side, Lua::Value callback, JoystickOptions options)
{
    Trigger trigger = MakeTrigger(std::move(callback));
    // Held as a FramePtr for the rest of the function, since the HUD gets only the raw pointer.
    const UI::FramePtr parent = ParentOf(side, options);
    // With a dynamic position the script's own anchor and offset are ignored, and the joystick is
    // set up from the middle of its area.
    if (options.dynamic_position) {
        options.anchor = {0.5f, 0.5f};
        options.offset = {};
    }
    // Each coordinate is limited on its own: an anchor of (1.4, -0.2) becomes (1, 0).
    options.anchor = {std::clamp(options.anchor.x, 0.0f, 1.0f), std::clamp(options.anchor.y, 0.0f, 1.0f)};
    if (const std::string error = HudOf(side).SetOrCreateJoystick(side.IsPresentation(), options, parent.get());
        !error.empty())
        side.ReportError(error);
    // This entry is also what RequireJoystick looks for, so tap and swipe callbacks for the id can
    // be added only after this point. Registering the same id again replaces the callback.
    side.Owner.Triggers.Joystick.insert_or_assign(options.joystick_id, std::move(trigger));
}

void OnJoystick(ScriptingApi& side, Lua::Value callback)
{
    OnJoystickWithOptions(side, std::move(callback), JoystickOptions::Default());
}

/// `error` ends with the joystick's id.
void RequireJoystick(const ScriptingApi& side, int joystickId, std::string_view error)
{
    // The table of move callbacks serves as the record of which joysticks exist; the HUD isn't
    // asked.
    if (!side.Owner.Triggers.Joystick.contains(joystickId))
        throw std::runtime_error(fmt::format("{0} {1} has not been created.", error, joystickId));
}

void OnJoystickTap(ScriptingApi& side, Lua::Value callback, int joystickId, float validDuration, float validRadius)
{
    // Throws for an unknown id before anything is changed. For id 3 the message ends in "joystick
    // with id 3 has not been created."
    RequireJoystick(side, joystickId, "Script: TriggerAddJoystickTapEvent error: joystick with id");
    Trigger trigger = MakeTrigger(std::move(callback));
    HudOf(side).SetOrAddJoystickTap(joystickId, validDuration, validRadius);
    side.Owner.Triggers.JoystickTap.insert_or_assign(joystickId, std::move(trigger));
}

// Follows the same steps as OnJoystickTap but has no radius to pass on.
void OnJoystickSwipe(ScriptingApi& side, Lua::Value callback, int joystickId, float validDuration)
{
    RequireJoystick(side, joystickId, "Script: TriggerAddJoystickSwipeEvent error: joystick with id");
    Trigger trigger = MakeTrigger(std::move(callback));
    HudOf(side).SetOrAddJoystickSwipe(joystickId, validDuration);
    side.Owner.Triggers.JoystickSwipe.insert_or_assign(joystickId, std::move(trigger));
}

// Unlike tap and swipe, this doesn't require the joystick to exist, so a script may register the
// release before it creates the joystick.
void OnJoystickReleaseWithId(ScriptingApi& side, Lua::Value callback, int joystickId)
{
    side.Owner.Triggers.JoystickRelease.insert_or_assign(joystickId, MakeTrigger(std::move(callback)));
}

// Uses the slot of joystick 0, so it and a registration with the explicit id 0 replace each other.
void OnJoystickRelease(ScriptingApi& side, Lua::Value callback)
{
    OnJoystickReleaseWithId(side, std::move(callback), 0);
}

void OnJoystickButton(ScriptingApi& side, int buttonId, Lua::Value callback, const JoystickButtonOptions& options)
{
    ScriptHud& hud = HudOf(side);
    const int supported = hud.SupportedJoystickButtonCount();
    // Handled apart from the range check, whose message would otherwise speak of a range from 0 to
    // -1.
    if (supported == 0) {
        side.ReportError("Joystick button is not supported yet.");
        return;
    }
    // With four supported buttons the ids 0 to 3 pass, and 4 is refused with "Only range from 0 to
    // 3 is supported".
    if (buttonId < 0 || buttonId >= supported) {
        side.ReportError(fmt::format("Invalid Joystick button ID : <{0}>.", buttonId) +
                         fmt::format(" Only range from 0 to {0} is supported", supported - 1));
        return;
    }
    side.Owner.Triggers.JoystickButtons.RegisterTrigger(buttonId, MakeTrigger(std::move(callback)));
    // A hidden button keeps its callback; only the binding in the HUD, with its icon, is left out.
    if (!options.hide)
        hud.BindJoystickButton(buttonId, options.icon);
}

// The names given to Passes, in order, are the arguments a callback receives, so they have to
// match what is passed where the event is raised. The joystick events use globals instead.
void DeclarePointerEvents(Api api)
{
    api.Add("TriggerAddMouseDownEvent", OnMouseButton<PointerEvent::Down>, {"mouseButtonId", "trigger"})
        .Event("Input", "Mouse Button Down", "When mouse button %1 is down")
        .Summary("Add a trigger event to override existing mouse down event (select)",
                 {"0 - left button; 1 - right button"})
        .Passes<Float2>("position")
        .Passes<Unit>("target_unit");
    api.Add("TriggerAddMouseUpEvent", OnMouseButton<PointerEvent::Up>, {"mouseButtonId", "trigger"})
        .Event("Input", "Mouse Button Up", "When mouse button %1 is up")
        .Passes<Float2>("position")
        .Passes<Unit>("target_unit");
    api.Add("TriggerAddTouchDownEvent", OnTouch<PointerEvent::Down>, {"trigger"})
        .Event("Input", "Touch Down", "When touch down")
        .Passes<Float2>("position")
        .Passes<Unit>("target_unit");
    api.Add("TriggerAddTouchUpEvent", OnTouch<PointerEvent::Up>, {"trigger"})
        .Event("Input", "Touch Up", "When touch up")
        .Passes<Float2>("position")
        .Passes<Unit>("target_unit");
    api.Add("TriggerAddSwipeTouchDownEvent", OnSwipe<&T::SwipeTouchDown>, {"trigger"})
        .Event("Input", "Touch Swipe Down", "When touch swipe begins")
        .Passes<Float2>("position");
    api.Add("TriggerAddSwipeTouchUpEvent", OnSwipe<&T::SwipeTouchUp>, {"trigger"})
        .Event("Input", "Touch Swipe Up", "When touch swipe finishes")
        .Passes<Float2>("position");
    api.Add("TriggerAddFastForwardEvent", OnSlot<&T::FastForward>, {"trigger"})
        .Doc("Tower Defense", DocumentationType::Event)
        .Passes<bool>("enable")
        .HideInWiki()
        .HideInTriggerGUI("Only for tolvane");
    api.Add("TriggerAddTextCommandEvent", OnSlot<&T::TextCommand>, {"trigger"})
        .Event("Input", "Text Command", "When text command is issued")
        .Passes<std::string>("command");
    api.Add("TriggerAddMappedKeyDownEvent", OnMappedKey<&T::KeyMappedDown, MappedKeyDown>, {"keyEventName", "trigger"})
        .Event("Input", "Add Key Down Event", "When key %1 is pressed")
        .Passes<std::string>("key event name");
    api.Add("TriggerAddMappedKeyUpEvent", OnMappedKey<&T::KeyMappedUp, MappedKeyUp>, {"keyEventName", "trigger"})
        .Event("Input", "Add Key Up Event", "When key %1 is up")
        .Passes<std::string>("key event name");
}

void DeclareJoystickEvents(Api api)
{
    // These two helpers wrap a finished registration and add the globals that a joystick callback
    // reads. Move events get the axes and the id, the other joystick events only the id.
    const auto axes = [](FunctionMarks marks) {
        return marks.Global<Float2>("triggering_joystick_axes", "ZEVO.TriggeringJoystickAxes")
            .Global<int>("triggering_joystick_id", "ZEVO.TriggeringJoystickId");
    };
    const auto id = [](FunctionMarks marks) {
        return marks.Global<int>("triggering_joystick_id", "ZEVO.TriggeringJoystickId");
    };
    axes(api.Add("TriggerAddJoystickEvent", OnJoystick, {"trigger"})
             .Event("Input", "Joystick Move", "When joystick moves"));
    axes(api.Add("TriggerAddJoystickEventWithJoystickOptions", OnJoystickWithOptions, {"trigger", "options"})
             .Event("Input", "Joystick Move With JoystickOptions", "When joystick %1 moves"));
    // The placeholders skip the trigger argument: %1 is joystickId, %2 validDuration and %3
    // validRadius, although the trigger comes first in the list.
    id(api.Add("TriggerAddJoystickTapEvent", OnJoystickTap, {"trigger", "joystickId", "validDuration", "validRadius"})
           .Event("Input", "Joystick Tap", "When joystick %1 is tapped (valid duration = %2, valid radius = %3)"));
    id(api.Add("TriggerAddJoystickSwipeEvent", OnJoystickSwipe, {"trigger", "joystickId", "validDuration"})
           .Event("Input", "Joystick Swipe", "When joystick %1 is swipped (valid duration %2)"));
    id(api.Add("TriggerAddJoystickReleaseEvent", OnJoystickRelease, {"trigger"})
           .Event("Input", "Joystick Released", "When joystick is released"));
    id(api.Add("TriggerAddJoystickReleaseEventWithId", OnJoystickReleaseWithId, {"trigger", "joystickId"})
           .Event("Input", "Joystick Released With Id", "When joystick %1 is released"));
    // Here the button id comes before the trigger, as with the mouse events and unlike the other
    // joystick events, so %1 is the button and %2 the options.
    api.Add("TriggerAddJoystickButtonEvent", OnJoystickButton, {"buttonId", "trigger", "options"})
        .Event("Input", "Joystick Button Click", "When joystick button %1 is clicked (options = %2)")
        .Global<int>("triggering_joystick_button_id", "ZEVO.TriggeringJoystickButtonId")
        .Global<int>("triggering_joystick_button_event_type", "ZEVO.TriggeringJoystickButtonEventType");
}

} // namespace

void DeclareInputRegistrations(Api api)
{
    DeclarePointerEvents(api);
    DeclareJoystickEvents(api);
}

} // namespace ZEVO::Engine::Scripting
