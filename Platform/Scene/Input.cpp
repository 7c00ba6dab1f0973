// Decides the keys, buttons and touches that a frame sees, and the screen's safe area.

#include "Platform/Scene/Input.h"

#include <algorithm>

namespace ZEVO::Platform {

namespace {

// Injected events only join a queue; `BeginFrame` clears what lasted for one frame, then applies
// the queue from its front until an event has to wait. That event and everything behind it stay
// queued, which keeps the order across keys, mouse and touches. The queries read what `BeginFrame`
// left behind, so it has to run before a frame looks at its input.
bool IsLifted(const Touch& touch)
{
    return touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
}

} // namespace

Rect ScreenInfo::SafeArea() const
{
    // x and y shift the corner, and each axis loses both of its insets: {0, 20, 0, 40} on a 1280 x
    // 720 screen gives {0, 20, 1280, 660}.
    const Vec4 inset = UnsafeInsets;
    return {inset.x, inset.y, Size().x - inset.x - inset.z, Size().y - inset.y - inset.w};
}

void InputState::InjectKey(Key key, bool down)
{
    // `ApplyKey` indexes the key sets without a check, so `None` and codes out of range have to be
    // dropped here.
    if (key > Key::None && key < Key::Count)
        m_pending.push_back({down ? Event::Press : Event::Release, static_cast<int>(key)});
}

void InputState::InjectMouseMove(Vec2 position)
{
    m_pending.push_back({.Kind = Event::MouseMove, .Value = position});
}

void InputState::InjectScroll(Vec2 notches)
{
    m_pending.push_back({.Kind = Event::Scroll, .Value = notches});
}

void InputState::InjectTouch(int fingerId, TouchPhase phase, Vec2 position)
{
    m_pending.push_back({Event::Touch, fingerId, position, phase});
}

void InputState::InjectText(std::string_view text)
{
    m_pending.push_back({.Kind = Event::Text, .Characters = std::string(text)});
}

void InputState::InjectClick(Vec2 position, Key button)
{
    InjectMouseMove(position);
    InjectKey(button, true);
    InjectKey(button, false);
}

void InputState::BeginFrame()
{
    m_changed.reset();
    m_typed.reset();
    m_mouseBefore = m_mouse;
    m_scroll = {};
    m_text.clear();
    // Lifted touches have had their last frame by now. They go before the queue is applied, so
    // that a new touch with the same finger id starts afresh.
    std::erase_if(m_touches, IsLifted);
    for (Touch& touch : m_touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {};
    }

    auto event = m_pending.begin();
    while (event != m_pending.end() && Apply(*event))
        ++event;
    m_pending.erase(m_pending.begin(), event);
}

bool InputState::Apply(const Event& event)
{
    switch (event.Kind) {
    case Event::Press:
    case Event::Release:
        return ApplyKey(static_cast<std::size_t>(event.Id), event.Kind == Event::Press);
    case Event::Touch:
        return ApplyTouch(event);
    case Event::MouseMove:
        // A button has to be seen where it was pressed or released.
        if (event.Value != m_mouse && (m_changed >> static_cast<std::size_t>(Key::MouseLeft)).any())
            return false;
        m_mouse = event.Value;
        break;
    case Event::Scroll:
        m_scroll += event.Value;
        break;
    case Event::Text:
        m_text += event.Characters;
        break;
    }
    return true;
}

bool InputState::ApplyKey(std::size_t key, bool down)
{
    if (m_down[key] != down) {
        // One change per key and frame: a press and release that arrive together show as pressed
        // now and released in the next frame.
        if (m_changed[key])
            return false;
        // A drag has to be seen with its button held: when a slow frame gathers a whole drag, the release waits for
        // the next one.
        if (!down && key >= static_cast<std::size_t>(Key::MouseLeft) && m_mouse != m_mouseBefore)
            return false;
        m_down[key] = down;
        m_changed[key] = true;
    }
    // A press of a key that is already down skips the block above, so it counts as typed but not
    // as newly pressed.
    if (down)
        m_typed[key] = true;
    return true;
}

bool InputState::ApplyTouch(const Event& event)
{
    const auto touch = std::ranges::find(m_touches, event.Id, &Touch::FingerId);
    if (touch == m_touches.end()) {
        // Only `Began` adds a finger; other phases of an unknown one are used up without effect,
        // so they can't block the queue.
        if (event.Phase == TouchPhase::Began)
            m_touches.push_back({event.Id, TouchPhase::Began, event.Value});
        return true;
    }
    // Overwriting either phase would hide the start or the end of a touch from this frame.
    if (touch->Phase == TouchPhase::Began || IsLifted(*touch))
        return false;
    touch->Phase = event.Phase;
    // Several moves in one frame add up, each measured from the position before it: 10 to 13 to 18
    // gives 8.
    touch->Delta += event.Value - touch->Position;
    touch->Position = event.Value;
    return true;
}

} // namespace ZEVO::Platform
