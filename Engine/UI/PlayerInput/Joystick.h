#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Ui/Events/PointerEvent.h"

#include <functional>

namespace ZEVO::Platform {
class Sprite;
class UiImage;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Scripting {
struct JoystickOptions;
}

namespace ZEVO::Engine::UI {

class InputHud;

/// An on-screen analog stick: its object's image is the background, the child "Handle" the knob. Drags, or keys that
/// the HUD hands over, become an input vector in the unit circle, reported every frame while it lies outside the dead
/// zone, with a release when it ends and, when asked for, taps and swipes. Each report carries the joystick's id.
class Joystick : public Platform::Component, public Platform::PressListener, public Platform::DragListener {
public:
    using MoveHandler = std::function<void(int id, float horizontal, float vertical)>;
    using IdHandler = std::function<void(int id)>;

    /// Keys drive the stick now; set by the HUD.
    bool HasKeyboardJoystickInput = false;
    bool ListenOnWASD = false;
    bool ListenOnArrowKeys = false;
    int JoystickId = 0;

    /// How far the knob travels, in radii of the background.
    float HandleRange() const { return m_handleRange; }
    void SetHandleRange(float range) { m_handleRange = std::abs(range); }
    /// Input of this length or less counts as none.
    float DeadZone() const { return m_deadZone; }
    void SetDeadZone(float deadZone) { m_deadZone = std::abs(deadZone); }

    /// Configures the stick and its move and release handlers. Configuring it again replaces them, so that no input
    /// is reported twice.
    void Initialize(int joystickId, bool listenOnWASD, bool listenOnArrowKeys, MoveHandler onJoystick,
                    IdHandler onJoystickReleased, bool handleRotation);
    /// A quick press that stays within `validRadius` of the centre, in radii, is a tap and moves nothing.
    void SetOrAddJoystickTap(float validDuration, float validRadius, IdHandler onJoystickTap);
    /// A press released within `validDuration` seconds is reported as a swipe in its last direction.
    void SetOrAddJoystickSwipe(float validDuration, MoveHandler onJoystickSwipe);

    /// Dead-zoned and kept in the unit circle.
    void SetJoystickInput(Platform::Vec2 force);
    Platform::Vec2 Input() const { return m_input; }
    bool HasInput() const { return std::abs(m_input.x) > m_deadZone || std::abs(m_input.y) > m_deadZone; }
    void ClearInput() { m_input = {}; }

    void SetShow(bool show);
    bool IsShow() const;
    void SetEnableRaycast(bool enable);
    /// Ignored unless positive.
    void SetBackgroundRadius(float radius);
    void SetBackgroundImage(std::shared_ptr<Platform::Sprite> sprite);
    void SetHandleImage(std::shared_ptr<Platform::Sprite> sprite);
    void SetBackgroundColor(Platform::Color color);
    void SetHandleColor(Platform::Color color);

    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnDrag(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;

    void Describe(Platform::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Platform::UiImage* BackgroundImage() const;
    Platform::UiImage* HandleImage() const;
    float Now() const;

    float m_handleRange = 1;
    float m_deadZone = 0;
    Platform::Vec2 m_input{};
    bool m_pointerHold = false;
    float m_pointerDownTime = 0;
    bool m_validTap = false;
    float m_joystickTapValidDuration = 0;
    float m_joystickTapValidRadiusSqr = 0;
    float m_joystickSwipeValidDuration = 0;
    bool m_joystickHoldPrevious = false;
    bool m_handleRotation = false;
    // Each call that gives a handler adds it: a stick that is set up again reports to the old handlers too.
    std::vector<MoveHandler> m_onJoystick, m_onJoystickSwipe;
    std::vector<IdHandler> m_onJoystickRelease, m_onJoystickTap;
};

/// The screen area that owns a stick among its children. With dynamic placement the stick appears where a finger
/// goes down in the area and goes when it lifts, unless it is always shown.
class JoystickPositionController : public Platform::Component,
                                   public Platform::PressListener,
                                   public Platform::DragListener {
public:
    /// Found among the children unless set.
    Platform::Handle<UI::Joystick> Joystick;
    bool Visible = true;
    bool DynamicPosition = false;

    /// Configures the stick from a script's options; configuring again replaces its handlers.
    void Initialize(const Scripting::JoystickOptions& options, Joystick::MoveHandler onJoystick,
                    Joystick::IdHandler onJoystickReleased);
    /// Hiding a dynamic stick also hides its images.
    void SetVisible(bool visible);

    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnDrag(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UI::Joystick* FindJoystick();

    bool m_alwaysShowJoystick = false;
};

/// An on-screen button that reports its presses and releases to the HUD under its index.
class JoystickButton : public Platform::Component, public Platform::PressListener {
public:
    int JoysticButtonIndex = 0;
    /// Null: the button does nothing.
    InputHud* Hud = nullptr;

    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;
    void Describe(Platform::Fields& fields) override;
};

} // namespace ZEVO::Engine::UI
