// Decides what the device's mouse, touches and keys do: camera gestures (`DragPan`, pinch, wheel), input events with
// their rays, and mapped keys.

#include "Engine/UI/PlayerInput/InputController.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Definitions/settings.view.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"
#include "Engine/Simulation/Input/PlayerCommands.h"
#include "Engine/UI/MatchCamera/CameraController.h"
#include "Engine/UI/PlayerInput/SelectionRays.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Events/PointerEvent.h"

#include <cmath>

namespace ZEVO::Engine::UI {
namespace {

using Platform::Key;
using Platform::KeyOf;
using Platform::TouchPhase;
using Platform::Vec2;
using Type = LocalInputSystem::InputEventType;

// The simulation's events carry fixed-point vectors, so rays are converted here, where input
// leaves the presentation's floats.
FVector ToFVector(Platform::Vec3 v)
{
    return {FP::FromFloat(v.x), FP::FromFloat(v.y), FP::FromFloat(v.z)};
}

// The horizontal plane through the origin, with its normal pointing up.
constexpr Platform::Vec4 Ground{0, 1, 0, 0};

/// The ground point under a ray, if it meets the ground ahead.
std::optional<Platform::Vec3> OnGround(const Platform::Ray& ray)
{
    const std::optional<float> along = RayPlane(ray.Origin, ray.Direction, Ground, 0.001f);
    return along ? std::optional(ray.At(*along)) : std::nullopt;
}

} // namespace

// Until this has run, and again after CleanUp, OnUpdate does nothing. The key mappings are rebuilt
// from the settings on each call.
void InputController::Initialize(Links links, const ProtoNativeWithParent::InputSettings& inputSettings, int player)
{
    m_links.emplace(links);
    m_player = player;
    m_keyMappings.clear();
    for (const auto& mapping : inputSettings.KeyMappings()) {
        const auto key = static_cast<Key>(mapping.Key());
        if (key == Key::None)
            continue;
        // Several settings may name one key. Their names are gathered under a single entry in the
        // order of the settings, so one press later reports each of them.
        auto found = std::ranges::find(m_keyMappings, key, &decltype(m_keyMappings)::value_type::first);
        if (found == m_keyMappings.end())
            found = m_keyMappings.insert(m_keyMappings.end(), {key, {}});
        found->second.push_back(mapping.Name().ToString());
    }
}

// Forgets the keys that are still down without reporting them as released, so they cannot be
// looked up in the mappings of a later Initialize.
void InputController::CleanUp()
{
    m_links.reset();
    m_pressedKeys.clear();
    m_pressedOnUi.clear();
}

// Reads the links without a test, so it may be called only between Initialize and CleanUp. Without
// a camera it gives a default ray.
Platform::Ray InputController::RayThrough(Vec2 pixel) const
{
    const Platform::Camera* camera = m_links->Camera.Camera.Get();
    return camera ? camera->ScreenRay(pixel) : Platform::Ray();
}

LocalInputSystem::InputEvent InputController::MakeEvent(Type type, Vec2 pixel, std::optional<int> finger) const
{
    const Platform::Ray ray = RayThrough(pixel);
    // A touch asks about its own finger: the mouse pointer may rest on a widget while a finger taps the ground.
    const int pointer = finger.value_or(Platform::MousePointer);
    LocalInputSystem::InputEvent event{.Type = type,
                                       .RayStart = ToFVector(ray.Origin),
                                       .RayDirection = ToFVector(Platform::Normalized(ray.Direction)),
                                       .InputOnUi = m_links->Hud && m_links->Hud->IsPointerOverUi(pointer)};
    (finger ? event.TouchPosition : event.MousePosition) = pixel;
    return event;
}

void InputController::OnUpdate()
{
    if (!m_links)
        return;
    const Platform::InputState& input = GetScene().Input();
    HandleTouches(input);
    HandleMouse(input);

    // Scripts that track the pointer hear of its ground point.
    const Vec2 pointer = input.Touches().empty() ? input.MousePosition() : input.Touches().front().Position;
    const Platform::Ray ray = RayThrough(pointer);
    m_links->Commands.TryEnqueueMouseTrackingEvent(ray.Origin, Platform::Normalized(ray.Direction));

    // While the player types a command, letters must not also steer or trigger mapped keys.
    // Touches and the mouse go on working.
    if (!m_links->Hud || !m_links->Hud->IsCommandTextInputActive()) {
        HandleKeyboard(input);
        HandleMappedKeys(input);
    }
}

void InputController::DrawHitRay(const Platform::Ray& ray, bool oneFrame) const
{
    // Does nothing unless the scene offers the toggles with this switch on, has a drawer, and the
    // ray meets the ground, so input code can call it freely.
    const Platform::Scene& scene = GetScene();
    const DebugToggle* toggles = scene.FindService<DebugToggle>();
    if (!toggles || !toggles->Current().DrawHitRay)
        return;
    Presentation::DebugDrawer* drawer = Presentation::DebugDrawer::Find(scene);
    const std::optional<Platform::Vec3> hit = OnGround(ray);
    if (!drawer || !hit)
        return;
    const Platform::Vec3 facing = Platform::Normalized(ray.Direction);
    constexpr int segments = Presentation::DebugDrawer::DebugDrawLineCount;
    // Two rings around the same point, turned to face along the ray. A drag asks for one frame's
    // worth because it calls again every frame, while a touch leaves marks that last for the
    // drawer's lifetime.
    for (const float radius : {0.05f, 0.01f}) {
        if (oneFrame)
            drawer->DrawCircleWireFrameOneFrame(*hit, facing, radius, Presentation::DebugDrawer::DebugDrawColor,
                                                /*seeThru=*/true, segments, /*dotLine=*/false);
        else
            drawer->DrawCircleWireFrame(*hit, facing, radius, /*seeThru=*/true, /*spin=*/false, segments,
                                        Presentation::DebugDrawer::DebugDrawLifeTime);
    }
}

void InputController::HandleTouches(const Platform::InputState& input)
{
    CameraController& camera = m_links->Camera;
    const std::vector<Platform::Touch>& touches = input.Touches();
    if (touches.empty()) {
        // Reports the end once, on the first frame without fingers, and not on every idle frame
        // after it.
        if (m_lastValidTouchCount > 0)
            camera.SetInputInProgress(false);
        m_lastValidTouchCount = 0;
        return;
    }
    if (touches.size() == 1) {
        const Platform::Touch& touch = touches.front();
        TouchPhase phase = touch.Phase;
        // The dot product is the squared length, so a finger that moved less than one pixel counts
        // as resting. A delta of (0.6, 0.6) gives 0.72 and rests; (1, 0) gives 1 and moves.
        if (phase == TouchPhase::Moved && glm::dot(touch.Delta, touch.Delta) < 1)
            phase = TouchPhase::Stationary;
        // After a pinch the remaining finger starts from where it is.
        if (m_lastValidTouchCount >= 2)
            m_inputLastPosition = touch.Position;
        camera.StopZoom();
        // The type is a placeholder that the phase below replaces. A resting finger leaves it as
        // it is, and the event still goes out with the finger's ray.
        LocalInputSystem::InputEvent event = MakeEvent(Type::Invalid, touch.Position, touch.FingerId);
        DrawHitRay(RayThrough(touch.Position), /*oneFrame=*/false);
        switch (phase) {
        case TouchPhase::Began:
            event.Type = Type::TouchDown;
            camera.SetInputInProgress(true);
            break;
        case TouchPhase::Moved: {
            event.Type = Type::TouchMove;
            // A move carries the ray of the previous position beside the current one, so its
            // receiver can work out the distance covered.
            const Platform::Ray last = RayThrough(m_inputLastPosition);
            event.RayStartLast = ToFVector(last.Origin);
            event.RayDirectionLast = ToFVector(Platform::Normalized(last.Direction));
            break;
        }
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            camera.StartPanSliding();
            camera.SetInputInProgress(false);
            event.Type = Type::TouchUp;
            break;
        // Whatever phase is left ends the gesture as cancelled, without the sliding that a lifted
        // finger starts.
        default:
            camera.SetInputInProgress(false);
            event.Type = Type::TouchCancel;
            break;
        }
        // Must stay behind the switch, because a move reads the previous position there.
        m_inputLastPosition = touch.Position;
        m_links->LocalInput.EnqueueInputEvent(event);
        m_lastValidTouchCount = 1;
        return;
    }

    // Fingers on the interface take no part in a pinch. Without a HUD all of them count.
    std::vector<const Platform::Touch*> free;
    for (const Platform::Touch& touch : touches) {
        if (!m_links->Hud || !m_links->Hud->IsPointerOverUi(touch.FingerId))
            free.push_back(&touch);
    }
    if (free.size() >= 2) {
        camera.SetInputInProgress(true);
        const Platform::Touch &a = *free[0], &b = *free[1];
        const auto resting = [](const Platform::Touch& t) {
            return t.Phase == TouchPhase::Moved || t.Phase == TouchPhase::Stationary;
        };
        // A finger that has just landed or is lifting has no steady movement to compare, so the
        // pinch waits until both rest or move.
        if (resting(a) && resting(b)) {
            // Going back by each finger's delta gives last frame's distance. Fingers at x = 100
            // and 300 with deltas of -10 and 10 were 180 apart and are now 200 apart, so the
            // camera zooms by 10 around x = 200. Changes of up to one pixel are ignored as
            // trembling.
            const float before = glm::length((a.Position - a.Delta) - (b.Position - b.Delta));
            const float now = glm::length(a.Position - b.Position);
            if (std::abs(now - before) > 1)
                camera.Zoom((a.Position + b.Position) * 0.5f, (now - before) * 0.5f);
        }
    }
    m_lastValidTouchCount = static_cast<int>(free.size());
}

// Serves the middle button and the left button with Ctrl. False means that the cursor or its last
// position points past the ground; the last position is then kept, so the drag resumes from there
// once both rays hit.
bool InputController::DragPan(Vec2 mouse)
{
    const Platform::Ray ray = RayThrough(mouse);
    const std::optional<Platform::Vec3> last = OnGround(RayThrough(m_inputLastPosition));
    const std::optional<Platform::Vec3> now = OnGround(ray);
    if (!last || !now)
        return false;
    DrawHitRay(ray, /*oneFrame=*/true);
    // The ground point under the cursor stays under it: this decides the offset of a middle-button drag, and
    // `CameraController::AddPanMoveForce` (MatchCamera) moves the camera's target by it, which the camera follows
    // smoothly.
    m_links->Camera.AddPanMoveForce(*last - *now);
    m_inputLastPosition = mouse;
    return true;
}

void InputController::HandleMouse(const Platform::InputState& input)
{
    CameraController& camera = m_links->Camera;
    LocalInputSystem& local = m_links->LocalInput;
    const Vec2 mouse = input.MousePosition();
    camera.SetInputInProgress(input.IsAnyKeyDown() || !input.Touches().empty());
    // A finger is not a mouse: its frames leave the mouse's last position alone.
    if (!input.Touches().empty())
        return;

    // What a developer's window or a frame of the interface takes is not the camera's: neither a wheel turn over it
    // nor a drag whose button went down over it. The events below still go out, marked as on the interface.
    const bool overUi = m_links->Hud && m_links->Hud->IsPointerOverUi(Platform::MousePointer);
    // Tiny wheel values are dropped. A turn of 1 zooms by 5, or by 20 with the left Shift key.
    if (const float scroll = input.Scroll().y; std::abs(scroll) > 0.001f && !overUi)
        camera.Zoom(mouse, scroll * (input.IsDown(Key::LeftShift) ? 20.0f : 5.0f));

    const auto pressed = [&](Key key) { return input.WasPressed(key); };
    const auto released = [&](Key key) { return input.WasReleased(key); };
    // Leaves out the frame of the press, so press and hold are handled as separate cases below.
    const auto held = [&](Key key) { return input.IsDown(key) && !input.WasPressed(key); };
    // Where the press happened decides for the whole drag: one begun on the ground goes on over a
    // widget, and one begun on a widget never moves the camera. The mark stays until the button is
    // next pressed off the interface.
    for (const Key button : {Key::MouseLeft, Key::MouseRight, Key::MouseMiddle}) {
        if (pressed(button) && overUi)
            m_pressedOnUi.insert(button);
        else if (pressed(button))
            m_pressedOnUi.erase(button);
    }
    const auto dragged = [&](Key key) { return held(key) && !m_pressedOnUi.contains(key); };
    const auto send = [&](Type type) { local.EnqueueInputEvent(MakeEvent(type, mouse)); };
    // Set once the middle or left button has sent an event, which keeps the end of the method from
    // adding a plain mouse move for the same frame.
    bool produced = false;

    if (pressed(Key::MouseMiddle)) {
        m_inputLastPosition = mouse;
        send(Type::MouseMiddleButtonDown);
        produced = true;
    } else if (held(Key::MouseMiddle)) {
        // Leaving here skips the assignment at the end of the method, which would overwrite the
        // last position that DragPan kept. A drag begun on the interface does not call DragPan and
        // does not leave.
        if (dragged(Key::MouseMiddle) && !DragPan(mouse))
            return;
    } else if (released(Key::MouseMiddle)) {
        send(Type::MouseMiddleButtonUp);
        camera.StartPanSliding();
        produced = true;
    }

    // Ctrl adds panning to the left button but does not replace its events, which are still sent
    // further down.
    if (input.IsDown(Key::LeftControl)) {
        if (pressed(Key::MouseLeft)) {
            m_inputLastPosition = mouse;
        } else if (held(Key::MouseLeft)) {
            if (dragged(Key::MouseLeft) && !DragPan(mouse))
                return;
        } else if (released(Key::MouseLeft)) {
            // The slide starts only if Ctrl is still down when the button is released.
            camera.StartPanSliding();
        }
    }

    // Turning and pulling the camera by hand, for the desktop.
    if (input.IsDown(Key::LeftAlt)) {
        // Taken before the branches move the last position up to the cursor, which would make it
        // zero.
        const Vec2 moved = mouse - m_inputLastPosition;
        if (pressed(Key::MouseLeft) || pressed(Key::MouseRight)) {
            m_inputLastPosition = mouse;
        } else if (dragged(Key::MouseLeft)) {
            // Vertical movement feeds the first argument with its sign turned, horizontal movement
            // the second: 10 pixels along x give Rotate(0, 3).
            camera.Rotate(-0.3f * moved.y, 0.3f * moved.x);
            m_inputLastPosition = mouse;
        } else if (dragged(Key::MouseRight)) {
            // The axis with the larger movement decides alone: a movement of (4, -10) zooms by
            // -0.3.
            camera.DirectZoom(0.03f * (std::abs(moved.x) > std::abs(moved.y) ? moved.x : moved.y));
            m_inputLastPosition = mouse;
        }
    }

    if (pressed(Key::MouseLeft)) {
        m_inputLastPosition = mouse;
        send(Type::MouseLeftButtonDown);
        produced = true;
    } else if (released(Key::MouseLeft)) {
        send(Type::MouseLeftButtonUp);
        produced = true;
    } else if (held(Key::MouseLeft)) {
        DrawHitRay(RayThrough(mouse), /*oneFrame=*/true);
        // Sent every frame while the button is held, even if the mouse rests.
        send(Type::MouseMove);
        m_inputLastPosition = mouse;
        produced = true;
    }

    // Holds the right button's press or a move until all cases are decided, so that it is sent in
    // one place at the end.
    std::optional<Type> pending;
    if (pressed(Key::MouseRight)) {
        pending = Type::MouseRightButtonDown;
    } else if (released(Key::MouseRight)) {
        send(Type::MouseRightButtonUp);
        return;
    } else if (held(Key::MouseRight)) {
        DrawHitRay(RayThrough(mouse), /*oneFrame=*/true);
        pending = Type::MouseMove;
    } else if (produced) {
        return;
    } else if (std::abs(mouse.x - m_inputLastPosition.x) > 0.001f ||
               std::abs(mouse.y - m_inputLastPosition.y) > 0.001f) {
        // Reached only if no button case applied, so this is a hover. A middle-button pan has
        // already set the last position to the cursor and therefore sends no move from here.
        pending = Type::MouseMove;
    }
    if (pending)
        send(*pending);
    m_inputLastPosition = mouse;
}

void InputController::HandleKeyboard(const Platform::InputState& input)
{
    InputHud* hud = m_links->Hud;
    if (!hud)
        return;
    // The place in this list is the joystick button's number: Space is 0, and the digits 1 to 3
    // match their own.
    const Key buttons[] = {Key::Space, KeyOf('1'), KeyOf('2'), KeyOf('3')};
    for (int button = 0; button < 4; ++button) {
        if (input.WasPressed(buttons[button]))
            hud->OnJoystickButtonDown(button);
        if (input.WasReleased(buttons[button]))
            hud->OnJoystickButtonUp(button);
    }
    // Opposite keys cancel out: D and A together give 0.
    const auto axis = [&](Key positive, Key negative) {
        return (input.IsDown(positive) ? 1.0f : 0.0f) - (input.IsDown(negative) ? 1.0f : 0.0f);
    };
    const float wasdX = axis(KeyOf('d'), KeyOf('a')), wasdY = axis(KeyOf('w'), KeyOf('s'));
    const float arrowX = axis(Key::RightArrow, Key::LeftArrow), arrowY = axis(Key::UpArrow, Key::DownArrow);
    // Tells the HUD which keys are down apart from the sums, since cancelled keys also give 0.
    const bool wasd =
        input.IsDown(KeyOf('w')) || input.IsDown(KeyOf('a')) || input.IsDown(KeyOf('s')) || input.IsDown(KeyOf('d'));
    const bool arrows = input.IsDown(Key::UpArrow) || input.IsDown(Key::DownArrow) || input.IsDown(Key::LeftArrow) ||
                        input.IsDown(Key::RightArrow);
    // Called every frame, also with zeros, so the HUD learns that the keys were let go. The two
    // sources are added without a limit: D with the right arrow gives 2.
    hud->FakeJoystickInput(wasdX + arrowX, wasdY + arrowY, wasd, arrows);
}

void InputController::HandleMappedKeys(const Platform::InputState& input)
{
    if (m_keyMappings.empty())
        return;
    // The buffer is a member that is reused, so the names of the frame before must go first.
    m_keyEventNamesBuffer.clear();
    using Components::KeyEventType;
    for (const auto& [key, names] : m_keyMappings) {
        if (!input.WasPressed(key))
            continue;
        for (const std::string& name : names)
            m_keyEventNamesBuffer.push_back({name, KeyEventType::Down});
        // Remembers that a Down was reported, so that exactly these keys get an Up later.
        m_pressedKeys.insert(key);
    }
    std::vector<Key> released;
    for (const Key key : m_pressedKeys) {
        // Asks whether the key is down and not whether it was released this frame, so a key let go
        // while the player was typing still gets its Up on the first frame afterwards. A tap that
        // is over within one frame sends Down and then Up in the same batch.
        if (input.IsDown(key))
            continue;
        // The result is used without a test because only keys from the mappings enter the set. The
        // mappings must therefore not change while a key is in it.
        const auto mapping = std::ranges::find(m_keyMappings, key, &decltype(m_keyMappings)::value_type::first);
        for (const std::string& name : mapping->second)
            m_keyEventNamesBuffer.push_back({name, KeyEventType::Up});
        released.push_back(key);
    }
    // Erased in a second pass, since erasing inside the loop above would invalidate the iterator
    // it stands on.
    for (const Key key : released)
        m_pressedKeys.erase(key);
    // Frames without a change send nothing. Otherwise all names go out in one call, the Downs
    // before the Ups.
    if (!m_keyEventNamesBuffer.empty())
        m_links->Commands.EnqueueKeyMappedEvent(m_keyEventNamesBuffer, m_player);
}

} // namespace ZEVO::Engine::UI
