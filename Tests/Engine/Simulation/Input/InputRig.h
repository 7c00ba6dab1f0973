/*
 * Lets input tests run the input system and its check points without the game's rules. Tick
 * numbers a rendered frame, updates the input and then the check point. Whatever the input system
 * applies comes back through the overrides, which change nothing in the world and only add a line
 * of text to Calls through Note. Tests compare those lines, so their wording and argument order
 * are part of what is tested.
 */
#pragma once

#include "Engine/Components/UnitArchetype.h"
#include "Engine/Simulation/CheckPoints/CheckPointSystem.h"
#include "Engine/Simulation/Input/InputPorts.h"
#include "Engine/Simulation/Input/InputSystem.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Simulation {

/// A world with one unit of player 1, its input system and its check point, and no rules. It stands in for the action
/// queue, and writes each call down as "<frame> <what> <arguments>".
class InputRig final : public InputActions, public GameEndPort {
public:
    // The rig hands out its own address in the body, when all members including Calls exist. It
    // has to stay at that address for as long as Input uses it.
    explicit InputRig(std::unique_ptr<InputProxy> proxy, const InputSystemSettings& settings = {})
        : Input(World, settings), CheckPoint(World, Input)
    {
        Input.SetActions(this);
        Input.SetGameEnd(this);
        Input.SetInputProxy(std::move(proxy));
    }

    /// Ticks, each in a rendered frame of its own. Returns whether the last took a frame.
    bool Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            // The number must rise with each tick, since Input takes no second frame for the same
            // rendered frame. The check point comes after the update because it records the frame
            // just taken.
            Input.SetHostFrame(++m_renderedFrame, 0);
            Input.Update();
            CheckPoint.Update();
        }
        return Input.Clock().NewFrame;
    }

    // Also runs while the rig is being constructed, to fill Unit. At that point only World exists,
    // so nothing declared later may be used here.
    Entity AddUnit(int player = 1)
    {
        const Entity unit = CreateUnitEntity(World);
        World.Get<UnitComponent>(unit).PlayerId = player;
        return unit;
    }

    Platform::World World;
    // World must be declared before this and before the two systems, which are built on it.
    Entity Unit = AddUnit();
    InputSystem Input;
    CheckPointSystem CheckPoint;
    std::vector<std::string> Calls;

private:
    using Point = const FVector&;

    // Hand text over as std::string or std::string_view. A bare literal would prefer the bool
    // overload and be written as "true".
    static std::string Text(int value) { return std::to_string(value); }
    static std::string Text(std::string_view value) { return std::string(value); }
    static std::string Text(std::monostate) { return "nothing"; }
    static std::string Text(bool value) { return value ? "true" : "false"; }
    static std::string Text(const TableJson& table) { return "table" + table.Text; }
    static std::string Text(Entity entity) { return entity.ToString(); }
    static std::string Text(FP value) { return value.ToString(); }
    static std::string Text(Point point) { return point.ToString(); }

    void Note(std::string_view what, const auto&... arguments)
    {
        // The frame is the count at the moment of the call: 0 before the first tick, and already 1
        // for commands applied during it. Each argument adds a space and its text, so no arguments
        // leave just "1 waves".
        Calls.push_back((fmt::format("{} {}", Input.Clock().FrameCount, what) + ... + (" " + Text(arguments))));
    }

    void EnqueueSelectUnitAction(Entity e) override { Note("select", e); }
    void EnqueueDeselectUnitAction(Entity e) override { Note("deselect", e); }
    // Both casts share one word, and the third argument tells them apart: an entity or a point.
    void EnqueueStartAbilityCmd(int id, Entity e, Entity at, bool input) override { Note("cast", id, e, at, input); }
    void EnqueueStartAbilityCmd(int id, Entity e, Point at, bool input) override { Note("cast", id, e, at, input); }
    void EnqueueCommandMoveToLocationAction(Entity e, Point to) override { Note("move", e, to); }
    void EnqueueActivateAbilityEvent(Entity e, int id) override { Note("activate", e, id); }
    void EnqueueDeactivateAbilityEvent(Entity e, int id) override { Note("deactivate", e, id); }
    void EnqueueMouseButtonDownEvent(int b, Entity e, Point at, int p) override { Note("mouse-down", b, e, at, p); }
    void EnqueueMouseButtonUpEvent(int b, Entity e, Point at, int p) override { Note("mouse-up", b, e, at, p); }
    void EnqueueMouseTrackingEvent(int p, Point at) override { Note("track", p, at); }
    void EnqueueTouchDownEvent(Entity e, Point at, int p) override { Note("touch-down", e, at, p); }
    void EnqueueTouchUpEvent(Entity e, Point at, int p) override { Note("touch-up", e, at, p); }
    void EnqueueSwipeTouchDownEvent(Point at, int p) override { Note("swipe-down", at, p); }
    void EnqueueSwipeTouchUpEvent(Point at, int p) override { Note("swipe-up", at, p); }
    void EnqueueJoystickButtonDownEvent(int b, int p) override { Note("button-down", b, p); }
    void EnqueueJoystickButtonUpEvent(int b, int p) override { Note("button-up", b, p); }
    // Sticks are written as x, y, id, player, while PlayerCommands takes the id first: a command
    // given as (4, 0, 0, 1) reads "stick 0 0 4 1".
    void EnqueueJoystickEvent(FP x, FP y, int id, int p) override { Note("stick", x, y, id, p); }
    void EnqueueJoystickSwipeEvent(FP x, FP y, int id, int p) override { Note("stick-swipe", x, y, id, p); }
    void EnqueueJoystickReleaseEvent(int id, int p) override { Note("stick-release", id, p); }
    void EnqueueJoystickTapEvent(int id, int p) override { Note("stick-tap", id, p); }
    void EnqueueTextCommand(std::string_view text, int p) override { Note("text", text, p); }
    void EnqueueSimulationCommandEvent(int p, std::string_view text) override { Note("command", p, text); }
    void EnqueueStartWaves() override { Note("waves"); }
    void EnqueueUiAction(int id) override { Note("ui", id); }
    void EnqueueSetFastForwardEvent(bool enable) override { Note("fast-forward", enable); }
    void EnqueueDefeat() override { Note("defeat"); }

    // The whole batch makes one line, with the keys joined in order without a separator: A pressed
    // and B released gives "+A-B".
    void EnqueueKeyMappedEvent(std::span<const MappedKeyEvent> events, int p) override
    {
        std::string keys;
        for (const MappedKeyEvent& event : events)
            keys += (event.Type == KeyEventType::Down ? "+" : "-") + event.Name;
        Note("keys", keys, p);
    }

    void EnqueueRunTriggerCallback(int id, const TriggerCallbackData& data) override
    {
        // The alternative held by data picks the Text overload, so a new kind of callback data
        // needs one that fits.
        std::visit([&](const auto& value) { Note("callback", id, value); }, data);
    }

    // Counts rendered frames, not simulated ones, so it runs ahead of the clock's FrameCount while
    // the game is paused.
    std::int64_t m_renderedFrame = 0;
};

} // namespace ZEVO::Engine::Simulation
