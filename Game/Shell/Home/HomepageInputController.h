#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Input.h"
#include "Platform/Scene/Math.h"

#include <functional>
#include <vector>

namespace ZEVO::Tolvane {

/// Turns one finger, or the left mouse button, on the 3D homepage world into press, move and release events for its
/// listeners: the homepage camera and the clickable world objects. A press that starts over a widget is the menu's, and
/// one over a developer's window is that window's.
class HomepageInputController : public Platform::Component {
public:
    enum class Phase { None = 0, Down = 1, Up = 2, Move = 3 };

    struct InputEvent {
        Phase InputPhase = Phase::None;
        /// Screen pixels.
        Platform::Vec2 Position{};
        /// How far the pointer's ground point (x, z) moved since the previous sample; zero for presses and releases.
        Platform::Vec2 DeltaPositionWorld{};
        int FingerId = 0;
    };

    /// A listener is told apart by the component that it belongs to and a name of the caller's choice. It is dropped
    /// once that component is gone.
    struct Listener {
        Platform::Handle<Platform::Component> Owner;
        std::string Name;
        std::function<void(const InputEvent&)> Callback;
    };

    /// Ground points closer than this to the press count as a tap, not a drag.
    static constexpr float DragThreshold = 0.5f;

    /// Logs an error, and adds nothing, for a listener that is listed already.
    void RegisterInputListener(Listener listener);
    /// Logs an error for a listener that is not listed.
    void DeregisterInputListener(const Platform::Component* owner, std::string_view name);

    /// Whether the pointer (a finger, or `Platform::MousePointer`) lies over a widget or a developer's window in this
    /// frame, so that the world leaves it alone.
    bool OverUi(int pointer) const;

protected:
    void OnUpdate() override;
    int UpdateOrder() const override { return -500; }

private:
    Platform::Vec2 GetInputPosition() const;
    Platform::Vec2 GetInputWorldPosition() const;
    const Platform::Touch* GetMainTouch() const;
    bool InputDown();
    bool TouchBegin();
    bool TouchMoved();
    /// A finger that dragged, or a mouse that moved; the touch test runs first, as it keeps the ground movement.
    bool InputMove();
    bool TouchEnded();
    bool MouseDown() const;
    bool MouseMoved() const;
    bool MouseUp() const;
    bool InputUp();

    int m_touchId = 0;
    bool m_inputBegan = false;
    bool m_moveStarted = false;
    /// The ground point of the latest sample: the press point when a press begins, then each new sample.
    Platform::Vec2 m_inputDownPositionWorld{};
    /// The ground point where the press began; a drag starts once a sample is far enough from it.
    Platform::Vec2 m_inputLastPositionWorld{};
    Platform::Vec2 m_deltaPosWorld{};
    std::vector<Listener> m_inputListeners;
};

/// The camera rig of the homepage: the player drags the world, and on release it glides back to where it stood when
/// the scene was made, in 0.8 s of ease-out. The view is kept inside four bound lines of the ground.
class HomepageCameraController : public Platform::Component {
public:
    struct Line {
        Platform::Vec2 A, B;
        /// Points into the allowed side; unit length.
        Platform::Vec2 InsideNormal;

        Line(Platform::Vec2 a, Platform::Vec2 b, Platform::Vec2 insideNormal);
        /// Whether the ground point lies inside; `clamped` is its projection onto the line.
        bool InsideLine(Platform::Vec2 point, Platform::Vec2& clamped) const;
    };

    struct Bounds {
        static const Line Left, Right, Top, Bottom;
    };

    static constexpr float ResetDuration = 0.8f;

    /// Where the rig stood when the object was made: the spring-back target.
    Platform::Vec3 Center{};

    /// Stores the event; a later one of the same frame replaces it.
    void OnInputEvent(const HomepageInputController::InputEvent& inputEvent) { m_inputEvent = inputEvent; }

    /// Quadratic ease-out from `start` to `end` over `duration`, at `time`.
    static Platform::Vec2 QuadraticInterpolate(Platform::Vec2 start, Platform::Vec2 end, float duration, float time);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void Clamp();

    Platform::Handle<HomepageInputController> m_controller;
    HomepageInputController::InputEvent m_inputEvent;
    bool m_resetPosition = false;
    Platform::Vec2 m_resetStartPos{}, m_resetEndPos{};
    float m_resetTimer = 0;
};

} // namespace ZEVO::Tolvane
