// Decides what a press, a drag and a release on the home world do, and whether a press belongs to a widget or a
// developer's window (`HomepageInputController::OverUi`); also holds `HomepageCameraController`, which drags the camera
// and glides it back.
#include "Game/Shell/Home/HomepageInputController.h"

#include "Platform/Core/Log.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Components/DeveloperOverlay.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Events/EventSystem.h"

#include <glm/geometric.hpp>

namespace ZEVO::Tolvane {

using Platform::Vec2;
using Platform::Vec3;

// Turns touches and the mouse into at most one press, move or release per frame and hands it to
// the registered listeners. One gesture runs at a time: InputDown opens it and fixes the finger
// that it follows, and InputUp closes it. HomepageCameraController registers itself at start and
// acts on the event in its late update, where a move shifts the camera rig, a release starts the
// glide back to the starting point and a press stops that glide. Afterwards Clamp pushes the rig
// back if a corner of the view has left the bounds.
void HomepageInputController::RegisterInputListener(Listener listener)
{
    for (const Listener& listed : m_inputListeners) {
        // Owner and name together are the key by which DeregisterInputListener finds an entry, so
        // the pair has to stay unique.
        if (listed.Owner == listener.Owner && listed.Name == listener.Name) {
            Platform::Log::Error("callback {} has already been added as listener.", listener.Name);
            return;
        }
    }
    m_inputListeners.push_back(std::move(listener));
}

void HomepageInputController::DeregisterInputListener(const Platform::Component* owner, std::string_view name)
{
    const auto listed = std::find_if(m_inputListeners.begin(), m_inputListeners.end(), [&](const Listener& entry) {
        return entry.Owner.Get() == owner && entry.Name == name;
    });
    if (listed == m_inputListeners.end()) {
        Platform::Log::Error("callback {} does not exist in listener list.", name);
        return;
    }
    m_inputListeners.erase(listed);
}

bool HomepageInputController::OverUi(int pointer) const
{
    // Developer windows are asked first and count even in a scene without an event system.
    if (Platform::DeveloperOverlay::AnyWantsPointer(GetScene(), pointer))
        return true;
    const Platform::EventSystem* events = Platform::EventSystem::Current(GetScene());
    return events && events->IsPointerOverUi(pointer);
}

const Platform::Touch* HomepageInputController::GetMainTouch() const
{
    for (const Platform::Touch& touch : GetScene().Input().Touches()) {
        if (touch.FingerId == m_touchId)
            return &touch;
    }
    return nullptr;
}

Vec2 HomepageInputController::GetInputPosition() const
{
    const auto& touches = GetScene().Input().Touches();
    if (!touches.empty()) {
        const Platform::Touch* touch = GetMainTouch();
        // Falls back to the first touch when the followed finger is not among the touches. The
        // mouse counts only while nothing touches the screen.
        return touch ? touch->Position : touches.front().Position;
    }
    return GetScene().Input().MousePosition();
}

// Follows the ray through the pointer to the ground plane at height 0 and returns x and z as a
// pair: the ground point (3, 0, 5) gives (3, 5). Without a camera or a hit the result is (0, 0),
// which callers cannot tell from the real origin.
Vec2 HomepageInputController::GetInputWorldPosition() const
{
    const Platform::Camera* camera = Platform::Camera::Main(GetScene());
    if (!camera)
        return {};
    const Platform::Ray ray = camera->ScreenRay(GetInputPosition());
    const std::optional<float> distance = ray.DistanceToPlane(Vec3(0), Vec3(0, 1, 0));
    if (!distance)
        return {};
    const Vec3 point = ray.At(*distance);
    return {point.x, point.z};
}

bool HomepageInputController::TouchBegin()
{
    const auto& touches = GetScene().Input().Touches();
    if (touches.empty() || OverUi(m_touchId))
        return false;
    // Takes over the first touch even when it did not begin in this frame; only the result tells
    // whether it did.
    m_touchId = touches.front().FingerId;
    return touches.front().Phase == Platform::TouchPhase::Began;
}

bool HomepageInputController::MouseDown() const
{
    return GetScene().Input().WasPressed(Platform::Key::MouseLeft) && !OverUi(Platform::MousePointer);
}

bool HomepageInputController::MouseUp() const
{
    return GetScene().Input().WasReleased(Platform::Key::MouseLeft) && !OverUi(Platform::MousePointer);
}

bool HomepageInputController::MouseMoved() const
{
    const Vec2 delta = GetScene().Input().MouseDelta();
    // Movement along one axis is enough: (0.04, 0.06) counts, (0.04, 0.04) does not.
    return !OverUi(Platform::MousePointer) && (std::abs(delta.x) > 0.05f || std::abs(delta.y) > 0.05f);
}

bool HomepageInputController::InputDown()
{
    // The open gesture is tested first, so that TouchBegin does not run and change m_touchId while
    // a drag goes on. A second finger therefore cannot take over the drag.
    if (m_inputBegan || !(TouchBegin() || MouseDown()))
        return false;
    m_inputBegan = true;
    m_inputDownPositionWorld = m_inputLastPositionWorld = GetInputWorldPosition();
    m_moveStarted = false;
    return true;
}

bool HomepageInputController::TouchMoved()
{
    if (GetScene().Input().Touches().empty() || OverUi(m_touchId))
        return false;
    const Vec2 world = GetInputWorldPosition();
    // The first distance is measured from the press, because m_inputLastPositionWorld is written
    // only in InputDown; the second is the step since the previous call. Once passed, the
    // threshold stays passed until the gesture ends, so a drag can slow down without stopping.
    if (!m_moveStarted)
        m_moveStarted = glm::distance(world, m_inputLastPositionWorld) > DragThreshold ||
                        glm::distance(world, m_inputDownPositionWorld) > DragThreshold;
    // The step since the previous call, not the way from the press: from (2, 1) to (2.5, 1) it is
    // (0.5, 0). Steps made below the threshold are not delivered later.
    m_deltaPosWorld = world - m_inputDownPositionWorld;
    m_inputDownPositionWorld = world;
    const Platform::Touch* touch = GetMainTouch();
    return touch && touch->Phase == Platform::TouchPhase::Moved && m_moveStarted;
}

bool HomepageInputController::InputMove()
{
    // The touch comes first because TouchMoved also updates the step and the position it is
    // measured from; mouse movement must not skip that.
    return TouchMoved() || MouseMoved();
}

bool HomepageInputController::TouchEnded()
{
    if (GetScene().Input().Touches().empty() || OverUi(m_touchId))
        return false;
    const Platform::Touch* touch = GetMainTouch();
    return touch && touch->Phase == Platform::TouchPhase::Ended;
}

bool HomepageInputController::InputUp()
{
    const Platform::InputState& input = GetScene().Input();
    // Catches a gesture whose end went unseen, such as a release over a widget, which TouchEnded
    // and MouseUp ignore. Without it m_inputBegan would stay set and InputDown would refuse every
    // later press.
    const bool missedRelease = m_inputBegan && input.Touches().empty() && !input.IsAnyKeyDown();
    if (!(TouchEnded() || MouseUp() || missedRelease))
        return false;
    m_inputBegan = m_moveStarted = false;
    return true;
}

void HomepageInputController::OnUpdate()
{
    if (!Platform::EventSystem::Current(GetScene()))
        return;
    InputEvent event;
    if (InputDown()) {
        event = {Phase::Down, GetInputPosition(), {}};
    } else if (InputMove() && m_inputBegan) {
        event = {Phase::Move, GetInputPosition(), m_deltaPosWorld};
    } else if (InputUp()) {
        // InputUp does not ask for an open gesture, so listeners can get a release without a
        // press, for instance when the press was on a widget.
        event = {Phase::Up, GetInputPosition(), {}};
    }
    event.FingerId = m_touchId;
    std::erase_if(m_inputListeners, [](const Listener& listener) { return !listener.Owner; });
    // Runs over a copy, so that a callback may register or remove listeners. One removed during
    // the round is still called in it. Listeners are called every frame, also when nothing
    // happened.
    for (const Listener& listener : std::vector(m_inputListeners))
        listener.Callback(event);
}

// The normal is brought to length 1 so that InsideLine measures real distances. It must not be
// zero, which has no direction.
HomepageCameraController::Line::Line(Vec2 a, Vec2 b, Vec2 insideNormal)
    : A(a), B(b), InsideNormal(glm::normalize(insideNormal))
{}

bool HomepageCameraController::Line::InsideLine(Vec2 point, Vec2& clamped) const
{
    // The signed distance along the inside normal from the point to the line: negative on the inner side.
    const float e = glm::dot(A - point, InsideNormal);
    // The nearest point on the endless line through A, filled in on either side. With A (0, 0) and
    // normal (0, 1), the point (3, -2) gives e = 2, so it is outside and clamped to (3, 0); (3, 4)
    // gives -4 and is inside.
    clamped = point + InsideNormal * e;
    return e <= 0;
}

// The four lines frame a tilted rectangle on the ground, as x and z. Each has two points and a
// normal that points inwards at a right angle: Left runs by (16.1, -15.5), so its normal is (15.5,
// 16.1). Moving a point means working out the normal again.
const HomepageCameraController::Line HomepageCameraController::Bounds::Left{
    {-7.2f, 8.3f}, {8.9f, -7.2f}, {15.5f, 16.1f}};
const HomepageCameraController::Line HomepageCameraController::Bounds::Right{
    {20.5f, 35.4f}, {36.6f, 19.8f}, {-15.6f, -16.1f}};
const HomepageCameraController::Line HomepageCameraController::Bounds::Top{
    {-7.7f, 16}, {10.1f, 34.4f}, {18.4f, -17.8f}};
const HomepageCameraController::Line HomepageCameraController::Bounds::Bottom{
    {15, -5.9f}, {32.8f, 12.5f}, {-18.4f, 17.8f}};

Vec2 HomepageCameraController::QuadraticInterpolate(Vec2 start, Vec2 end, float duration, float time)
{
    // Also keeps the division below from a duration of zero.
    if (duration < 0.001f)
        return end;
    const float t = std::clamp(time / duration, 0.0f, 1.0f);
    // Starts fast and slows to a stop: half of the time covers 0.5 * 1.5 = 75% of the way.
    return start + (end - start) * (t * (2 - t));
}

void HomepageCameraController::OnCreate()
{
    // Taken before any drag, since the glide after a release returns to this point.
    Center = Object().Position();
}

void HomepageCameraController::OnStart()
{
    HomepageInputController* controller = GetScene().FindFirst<HomepageInputController>();
    if (!controller) {
        Platform::Log::Error("Cannot find input controller.");
        return;
    }
    m_controller = *controller;
    // OnDestroy has to use the same name, or the entry is not found and the removal only logs an
    // error.
    controller->RegisterInputListener(
        {*this, "HomepageCameraController.OnInputEvent", [this](const auto& event) { OnInputEvent(event); }});
}

void HomepageCameraController::OnDestroy()
{
    // The controller may be gone before the camera rig, and then there is nothing to remove from.
    if (m_controller)
        m_controller->DeregisterInputListener(this, "HomepageCameraController.OnInputEvent");
}

void HomepageCameraController::OnLateUpdate()
{
    if (!Platform::EventSystem::Current(GetScene()))
        return;
    Platform::SceneObject& rig = Object();
    using Phase = HomepageInputController::Phase;
    switch (m_inputEvent.InputPhase) {
    case Phase::Move:
        // The rig moves against the drag, so that the ground seems to follow the finger. The
        // second component of the step is world z, and the height stays as it is.
        rig.SetPosition(rig.Position() - Vec3(m_inputEvent.DeltaPositionWorld.x, 0, m_inputEvent.DeltaPositionWorld.y));
        break;
    case Phase::Up:
        m_resetPosition = true;
        m_resetStartPos = {rig.Position().x, rig.Position().z};
        m_resetEndPos = {Center.x, Center.z};
        m_resetTimer = 0;
        break;
    case Phase::Down:
        m_resetPosition = false;
        break;
    case Phase::None:
        break;
    }
    // Marks the event as used, so that a step is not applied again if no new event arrives.
    m_inputEvent.InputPhase = Phase::None;

    if (m_resetPosition) {
        if (m_resetTimer <= ResetDuration) {
            const Vec2 q = QuadraticInterpolate(m_resetStartPos, m_resetEndPos, ResetDuration, m_resetTimer);
            rig.SetPosition(Vec3(q.x, 0, q.y));
            m_resetTimer += GetScene().Time().Delta;
        } else {
            m_resetPosition = false;
        }
    }
    // Comes last, so that a drag or glide past the bounds is corrected in the same frame.
    Clamp();
}

void HomepageCameraController::Clamp()
{
    const Platform::Camera* camera = Platform::Camera::Main(GetScene());
    if (!camera)
        return;
    const auto ground = [camera](Vec2 pixel) -> std::optional<Vec2> {
        const Platform::Ray ray = camera->ScreenRay(pixel);
        const std::optional<float> distance = ray.DistanceToPlane(Vec3(0), Vec3(0, 1, 0));
        if (!distance)
            return std::nullopt;
        const Vec3 point = ray.At(*distance);
        return Vec2(point.x, point.z);
    };
    const std::optional<Vec2> topRight = ground(camera->PixelSize());
    const std::optional<Vec2> bottomLeft = ground({0, 0});
    // A corner that looks past the horizon has no ground point, and then the rig is left where it
    // is.
    if (!topRight || !bottomLeft)
        return;
    const std::pair<const Line*, Vec2> tests[] = {{&Bounds::Left, *bottomLeft},
                                                  {&Bounds::Right, *topRight},
                                                  {&Bounds::Top, *topRight},
                                                  {&Bounds::Bottom, *bottomLeft}};
    // The corners are not measured again between corrections. Neighbouring lines such as Left and
    // Bottom stand almost at right angles, so their shifts add up without undoing each other.
    for (const auto& [line, hit] : tests) {
        Vec2 clamped;
        // Moving the rig by the corner's error brings the corner onto the line. A bottom left
        // corner at (0, 0) lies about 0.99 outside Left, so the rig moves by about (0.68, 0.71).
        if (!line->InsideLine(hit, clamped))
            Object().SetPosition(Object().Position() + Vec3(clamped.x - hit.x, 0, clamped.y - hit.y));
    }
}

} // namespace ZEVO::Tolvane
