// Decides an on-screen joystick's moves, taps and swipes (`Joystick`), its buttons (`JoystickButton`) and a dynamic
// joystick's area (`JoystickPositionController`).

#include "Engine/UI/PlayerInput/Joystick.h"

#include "Engine/Scripting/Runtime/ScriptTypes.h"
#include "Engine/UI/PlayerInput/InputController.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/UiImage.h"

#include <cmath>

namespace ZEVO::Engine::UI {

using Platform::RectOf;
using Platform::Vec2;

void Joystick::OnCreate()
{
    // A missing canvas is only logged; the set-up below still runs.
    if (!Object().GetInParents<Platform::Canvas>())
        Platform::Log::Error("The Joystick is not placed inside a canvas");
    // With the pivot in the middle, a new size grows evenly around the centre, and the anchored
    // position that `JoystickPositionController::OnPointerDown` sets is where the centre goes.
    RectOf(*this).SetPivot({0.5f, 0.5f});
    if (Platform::SceneObject* handle = Object().Find("Handle")) {
        Platform::RectTransform& rect = RectOf(*handle);
        // Anchored to the background's centre, the knob's anchored position is simply its offset
        // from there, which is what `OnUpdate` writes.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition({});
    }
}

Platform::UiImage* Joystick::BackgroundImage() const
{
    return Object().Get<Platform::UiImage>();
}

Platform::UiImage* Joystick::HandleImage() const
{
    // Looked up by name on each call, so a stick without a "Handle" child gives null and the
    // setters below leave the knob out.
    const Platform::SceneObject* handle = Object().Find("Handle");
    return handle ? handle->Get<Platform::UiImage>() : nullptr;
}

namespace {

/// A copy is called, since a handler may set the stick up again and so add handlers.
template <typename Handler, typename... Arguments>
void Raise(const std::vector<Handler>& handlers, Arguments... arguments)
{
    for (const Handler& handler : std::vector(handlers)) {
        // Calling an empty `std::function` throws, so a handler that was passed in empty is
        // skipped.
        if (handler)
            handler(arguments...);
    }
}

} // namespace

float Joystick::Now() const
{
    return static_cast<float>(GetScene().Time().UnscaledNow);
}

void Joystick::Initialize(int joystickId, bool listenOnWASD, bool listenOnArrowKeys, MoveHandler onJoystick,
                          IdHandler onJoystickReleased, bool handleRotation)
{
    JoystickId = joystickId;
    ListenOnWASD = listenOnWASD;
    ListenOnArrowKeys = listenOnArrowKeys;
    m_handleRotation = handleRotation;
    m_onJoystick.push_back(std::move(onJoystick));
    m_onJoystickRelease.push_back(std::move(onJoystickReleased));
}

void Joystick::SetOrAddJoystickTap(float validDuration, float validRadius, IdHandler onJoystickTap)
{
    // Handlers add up, but the limits below are overwritten: the last call's duration and radius
    // hold for all tap handlers.
    m_onJoystickTap.push_back(std::move(onJoystickTap));
    m_joystickTapValidDuration = validDuration;
    // Kept squared to compare with the squared length of the input without a root: a radius of 0.5
    // is stored as 0.25.
    m_joystickTapValidRadiusSqr = validRadius * validRadius;
}

void Joystick::SetOrAddJoystickSwipe(float validDuration, MoveHandler onJoystickSwipe)
{
    m_onJoystickSwipe.push_back(std::move(onJoystickSwipe));
    m_joystickSwipeValidDuration = validDuration;
}

void Joystick::SetJoystickInput(Vec2 force)
{
    m_input = force;
    const float magnitude = glm::length(force);
    // A zero vector ends here even with a dead zone of 0, so the division below never sees a zero
    // length. A force of (3, 4) has length 5 and becomes (0.6, 0.8); one of length 0.7 is kept as
    // it is.
    if (magnitude <= m_deadZone)
        m_input = {};
    else if (magnitude > 1)
        m_input = force / magnitude;
}

// Pointers

void Joystick::OnPointerDown(const Platform::PointerEvent& event)
{
    m_pointerDownTime = Now();
    // The press itself counts as the first drag, so the next `OnUpdate` tests this press's
    // position and not an older input.
    OnDrag(event);
    // Without a tap handler there is nothing to wait for, and `OnUpdate` reports moves from the
    // first frame of the press.
    if (!m_onJoystickTap.empty())
        m_validTap = true;
    m_pointerHold = true;
}

void Joystick::OnDrag(const Platform::PointerEvent& event)
{
    // In radii of the background, whatever the canvas's scale.
    const Platform::Rect area = RectOf(*this).ScreenRect();
    const Vec2 half = area.Size() * 0.5f;
    // An area without width or height would mean dividing by zero; the previous input then stays.
    if (half.x <= 0 || half.y <= 0)
        return;
    // With a centre of (200, 200) and a size of 100 by 100, a pointer at (225, 200) gives (0.5,
    // 0), and one at (300, 200) gives (2, 0), which is cut to (1, 0).
    SetJoystickInput((event.Position - area.Center()) / half);
}

void Joystick::OnPointerUp(const Platform::PointerEvent&)
{
    // The input is kept, since the swipe that `OnUpdate` may report needs its last direction.
    m_pointerHold = false;
}

void Joystick::OnUpdate()
{
    // Pointer and keys count as one hold: letting go of one while the other remains is no release.
    const bool held = m_pointerHold || HasKeyboardJoystickInput;
    if (!held && m_joystickHoldPrevious) {
        // A press still valid as a tap at its last update is reported as a tap and never also as a
        // swipe. The release follows in either case.
        if (m_validTap) {
            Raise(m_onJoystickTap, JoystickId);
            m_validTap = false;
        } else if (!m_onJoystickSwipe.empty() && Now() - m_pointerDownTime <= m_joystickSwipeValidDuration) {
            Raise(m_onJoystickSwipe, JoystickId, m_input.x, m_input.y);
        }
        Raise(m_onJoystickRelease, JoystickId);
        // Cleared only after the handlers have had the direction. The knob returns to the centre
        // in the next update, which takes the other branch.
        m_input = {};
    } else {
        bool tapping = false;
        // Once lost, the tap stays lost until the next press, even if the finger returns to the
        // centre. With a radius of 0.5, input (0.3, 0.3) gives 0.18 against 0.25 and is still a
        // tap; (0.4, 0.4) gives 0.32, ends it and is reported as a move in the same frame.
        if (m_validTap) {
            if (Now() - m_pointerDownTime <= m_joystickTapValidDuration)
                tapping = m_validTap = glm::dot(m_input, m_input) <= m_joystickTapValidRadiusSqr;
            else
                m_validTap = false;
        }
        if (!tapping) {
            if (HasInput()) {
                // `atan2` gives radians and the factor turns them into degrees: input (0, 1) turns
                // the knob to 90.
                if (Platform::SceneObject* handle = Object().Find("Handle"); handle && m_handleRotation)
                    handle->LocalRotation =
                        Platform::AngleAxis(std::atan2(m_input.y, m_input.x) * 57.29578f, Platform::Axis::Forward);
                Raise(m_onJoystick, JoystickId, m_input.x, m_input.y);
            }
            if (Platform::SceneObject* handle = Object().Find("Handle"))
                RectOf(*handle).SetAnchoredPosition(m_handleRange * RectOf(*this).Size() * 0.5f * m_input);
        }
    }
    // Must come last, since the release above is found by comparing with the previous frame.
    m_joystickHoldPrevious = held;
}

// Looks

void Joystick::SetShow(bool show)
{
    if (Platform::UiImage* image = BackgroundImage())
        image->SetEnabled(show);
    if (Platform::UiImage* image = HandleImage())
        image->SetEnabled(show);
}

bool Joystick::IsShow() const
{
    const Platform::UiImage* image = BackgroundImage();
    return image && image->IsEnabled();
}

void Joystick::SetEnableRaycast(bool enable)
{
    if (Platform::UiImage* image = BackgroundImage())
        image->RaycastTarget = enable;
    if (Platform::UiImage* image = HandleImage())
        image->RaycastTarget = enable;
}

void Joystick::SetBackgroundRadius(float radius)
{
    if (radius > 0)
        RectOf(*this).SetSize(Vec2(2 * radius));
}

void Joystick::SetBackgroundImage(std::shared_ptr<Platform::Sprite> sprite)
{
    if (Platform::UiImage* image = BackgroundImage())
        image->Sprite = std::move(sprite);
}

void Joystick::SetHandleImage(std::shared_ptr<Platform::Sprite> sprite)
{
    if (Platform::UiImage* image = HandleImage())
        image->Sprite = std::move(sprite);
}

void Joystick::SetBackgroundColor(Platform::Color color)
{
    if (Platform::UiImage* image = BackgroundImage())
        image->Tint = color;
}

void Joystick::SetHandleColor(Platform::Color color)
{
    if (Platform::UiImage* image = HandleImage())
        image->Tint = color;
}

void Joystick::Describe(Platform::Fields& fields)
{
    fields.Add("JoystickId", JoystickId);
    fields.Add("HandleRange", m_handleRange);
    fields.Add("DeadZone", m_deadZone);
}

// The active area

UI::Joystick* JoystickPositionController::FindJoystick()
{
    if (!Joystick)
        Joystick = Object().GetInChildren<UI::Joystick>(Platform::Search::All);
    return Joystick.Get();
}

void JoystickPositionController::OnCreate()
{
    FindJoystick();
}

void JoystickPositionController::OnEnable()
{
    // Input left from before must not be reported as a move once the area is active again.
    if (UI::Joystick* stick = FindJoystick())
        stick->ClearInput();
}

void JoystickPositionController::OnDisable()
{
    if (UI::Joystick* stick = Joystick.Get())
        stick->ClearInput();
}

void JoystickPositionController::Initialize(const Scripting::JoystickOptions& options, Joystick::MoveHandler onJoystick,
                                            Joystick::IdHandler onJoystickReleased)
{
    DynamicPosition = options.dynamic_position;
    UI::Joystick* stick = FindJoystick();
    if (!stick)
        return;
    stick->Initialize(options.joystick_id, !options.disable_wasd, !options.disable_arrow_keys, std::move(onJoystick),
                      std::move(onJoystickReleased), options.handle_rotation);
    if (DynamicPosition) {
        // With both anchors on one point, the anchored position alone places the stick in the
        // area.
        RectOf(*stick).SetAnchors({0, 0}, {0, 0});
        stick->SetShow(false);
        stick->SetEnableRaycast(false);
    }
    // Read only when a press ends: if set, the images stay where that press put them.
    m_alwaysShowJoystick = options.always_show;
    if (Platform::UiImage* area = Object().Get<Platform::UiImage>()) {
        const Scripting::ColorRGBA& c = options.active_area_offset.debug_draw_color;
        area->Tint = {c.r, c.g, c.b, c.a};
        // A dynamic area must catch the finger even where it shows nothing.
        area->SetEnabled(DynamicPosition || c.r != 0 || c.g != 0 || c.b != 0 || c.a != 0);
    }
}

void JoystickPositionController::SetVisible(bool visible)
{
    Visible = visible;
    UI::Joystick* stick = Joystick.Get();
    if (!visible && DynamicPosition && stick) {
        stick->SetShow(false);
        stick->SetEnableRaycast(false);
    }
}

void JoystickPositionController::OnPointerDown(const Platform::PointerEvent& event)
{
    UI::Joystick* stick = Joystick.Get();
    // A stick with a fixed place gets its pointer events itself, so nothing is passed on.
    if (!DynamicPosition || !stick)
        return;
    stick->SetShow(true);
    stick->SetEnableRaycast(true);
    Platform::RectTransform& area = RectOf(*this);
    Platform::RectTransform& rect = RectOf(*stick);
    // From the point of the area that the stick is anchored to.
    if (const std::optional<Vec2> local = area.ScreenToLocal(event.Position))
        rect.SetAnchoredPosition(*local - area.LocalRect().Min() - area.Size() * rect.AnchorMin());
    // Passed on after the move, because the stick measures the pointer from its own centre and
    // would otherwise read the press against its old place.
    stick->OnPointerDown(event);
}

void JoystickPositionController::OnDrag(const Platform::PointerEvent& event)
{
    UI::Joystick* stick = Joystick.Get();
    // A stick hidden by `SetVisible` in the middle of a press takes no further drags.
    if (DynamicPosition && stick && stick->IsShow())
        stick->OnDrag(event);
}

void JoystickPositionController::OnPointerUp(const Platform::PointerEvent& event)
{
    UI::Joystick* stick = Joystick.Get();
    if (!DynamicPosition || !stick)
        return;
    // Passed on even when the stick was hidden meanwhile, or it would count as held for good.
    stick->OnPointerUp(event);
    if (!m_alwaysShowJoystick)
        stick->SetShow(false);
    // Also for a stick that stays shown, so that its images do not take the next press from the
    // area.
    stick->SetEnableRaycast(false);
}

// Buttons

void JoystickButton::OnPointerDown(const Platform::PointerEvent&)
{
    if (Hud)
        Hud->OnJoystickButtonDown(JoysticButtonIndex);
}

void JoystickButton::OnPointerUp(const Platform::PointerEvent&)
{
    // `Hud` and the index are read anew here, so both must stay unchanged during a press for the
    // HUD to get a matching pair.
    if (Hud)
        Hud->OnJoystickButtonUp(JoysticButtonIndex);
}

void JoystickButton::Describe(Platform::Fields& fields)
{
    fields.Add("JoysticButtonIndex", JoysticButtonIndex);
}

} // namespace ZEVO::Engine::UI
