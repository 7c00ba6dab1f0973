#pragma once

// The scene's input state and screen, as the window or a test injects them.

#include "Platform/Scene/Math.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Platform {

/// The drawable area, in pixels. Every screen position counts from its lower left corner.
struct ScreenInfo {
    int Width = 1280;
    int Height = 720;
    float Dpi = 96;
    /// Frames a second that the display shows; a run without a display counts as a common one.
    int RefreshRate = 60;
    /// Pixels at the left, bottom, right and top edges that notches or rounded corners hide.
    Vec4 UnsafeInsets{};
    /// Clear this while the program draws a mouse cursor of its own.
    bool ShowCursor = true;
    /// A touch screen is attached, whether or not it is touched now.
    bool TouchCapable = false;

    Vec2 Size() const { return Vec2(Width, Height); }
    Rect SafeArea() const;
};

/// Numbered like the key codes in game data, so a cast converts. A key that prints has its character's code, in lower
/// case: write `KeyOf('p')`.
enum class Key {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Keypad0 = 256,
    KeypadPeriod = 266,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    KeypadEquals,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    Numlock = 300,
    CapsLock,
    ScrollLock,
    RightShift,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    RightCommand,
    LeftCommand,
    LeftWindows,
    RightWindows,
    AltGr,
    Help = 315,
    Print,
    SysReq,
    Break,
    Menu,
    MouseLeft = 323,
    MouseRight,
    MouseMiddle,
    Count = 330,
};

constexpr Key KeyOf(char character)
{
    return static_cast<Key>(character);
}

constexpr Key FunctionKey(int number)
{
    return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
}

/// 0 is the left button, 1 the right, 2 the middle; there are seven.
constexpr Key MouseButton(int button)
{
    return static_cast<Key>(static_cast<int>(Key::MouseLeft) + button);
}

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position{};
    /// The movement since the frame before.
    Vec2 Delta{};
};

/// Mouse, keyboard and touch as they stand in this frame. The window and tests inject events at any time; they show
/// from the start of the next frame. An event that would hide an earlier one, such as the release of a key pressed in
/// the same frame, waits for the frame after, with everything behind it: no click is too quick to be seen.
class InputState {
public:
    bool IsDown(Key key) const { return Has(m_down, key); }
    bool WasPressed(Key key) const { return Has(m_down, key) && Has(m_changed, key); }
    bool WasReleased(Key key) const { return !Has(m_down, key) && Has(m_changed, key); }
    /// Pressed, or held long enough to repeat: for editing text.
    bool WasTyped(Key key) const { return Has(m_typed, key); }
    bool IsAnyKeyDown() const { return m_down.any(); }

    Vec2 MousePosition() const { return m_mouse; }
    Vec2 MouseDelta() const { return m_mouse - m_mouseBefore; }
    /// Wheel notches in this frame; y is positive away from the user.
    Vec2 Scroll() const { return m_scroll; }
    /// Oldest first. A lifted finger is listed for one last frame.
    const std::vector<Touch>& Touches() const { return m_touches; }
    /// What was typed in this frame, as UTF-8.
    const std::string& Text() const { return m_text; }

    /// Pressing a key that is down counts as a repeat.
    void InjectKey(Key key, bool down);
    void InjectMouseMove(Vec2 position);
    void InjectScroll(Vec2 notches);
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
    void InjectText(std::string_view text);
    /// Moves, presses and releases; takes two frames to play out.
    void InjectClick(Vec2 position, Key button = Key::MouseLeft);
    bool HasPendingEvents() const { return !m_pending.empty(); }

    /// The scene calls this.
    void BeginFrame();

private:
    using KeySet = std::bitset<static_cast<std::size_t>(Key::Count)>;

    struct Event {
        enum { Press, Release, MouseMove, Scroll, Touch, Text } Kind;
        int Id = 0;
        Vec2 Value{};
        TouchPhase Phase{};
        std::string Characters;
    };

    static bool Has(const KeySet& keys, Key key)
    {
        return static_cast<std::size_t>(key) < keys.size() && keys[static_cast<std::size_t>(key)];
    }
    /// These return false when the event has to wait.
    bool Apply(const Event& event);
    bool ApplyKey(std::size_t key, bool down);
    bool ApplyTouch(const Event& event);

    std::vector<Event> m_pending;
    KeySet m_down, m_changed, m_typed;
    Vec2 m_mouse{}, m_mouseBefore{}, m_scroll{};
    std::vector<Touch> m_touches;
    std::string m_text;
};

} // namespace ZEVO::Platform
