// Decides how the match camera moves: settings, intro, zoom, pan, clamping to the pan area, timed moves, shakes and
// room for the tower menu. A middle-button drag's offset comes from `InputController::DragPan` (PlayerInput), and
// `AddPanMoveForce` moves the target by it.

#include "Engine/UI/MatchCamera/CameraController.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Tween/SceneTweens.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace ZEVO::Engine::UI {
namespace {

using Platform::Vec2;
using Platform::Vec3;

// Durations shorter than this, of either sign, take effect at once in `SetFocusSmooth` and
// `StartMove`. That also keeps zero out of the divisions by the duration in
// `QuadraticInterpolate`.
constexpr float AppliesAtOnce = 0.001f;

float Sin(float degrees)
{
    return std::sin(degrees * Platform::RadiansPerDegree);
}

/// A critically damped spring toward `target` that never overshoots it.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt)
{
    // A frame without time leaves position and velocity alone; the overshoot branch below divides
    // by `dt`.
    if (dt <= 0)
        return current;
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // The polynomial stands in for the exponential of x. With a smooth time of 0.2 and a frame of
    // 0.02, omega is 10, x is 0.2 and the decay is about 0.819.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec2 change = current - target;
    const Vec2 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vec2 result = target + (change + temp) * decay;
    // The product is positive once the result lies beyond the target as seen from `current`.
    // Snapping to the target first makes the velocity below zero, so the next call starts at rest.
    if (glm::dot(target - current, result - target) > 0) {
        result = target;
        velocity = (result - target) / dt;
    }
    return result;
}

/// A stored number as a float. One that is not finite, or too large for a float, would leave the view nowhere and log a
/// failed clamp in every frame after; it is reported once and `fallback` is used instead.
float SettingOr(double stored, float fallback, std::string_view field)
{
    // The range is checked before the cast, because converting a double that a float cannot hold
    // is undefined. The finite check also turns away NaN.
    if (std::isfinite(stored) && std::abs(stored) <= std::numeric_limits<float>::max())
        return static_cast<float>(stored);
    Platform::Log::Error("Camera setting {} is not a usable number ({}); {} is used instead.", field, stored, fallback);
    return fallback;
}

} // namespace

float CameraController::QuadraticInterpolate(float start, float end, float duration, float t)
{
    // Fast at first and at rest at the end: from 10 to 20 over 2 seconds, the value after 1 second
    // is 10 - 2.5 + 10 = 17.5. Past the duration the parabola turns back toward the start, so
    // callers must stop there and set the end value themselves.
    return start + (start - end) * t * t / (duration * duration) - 2 * (start - end) * t / duration;
}

Vec2 CameraController::QuadraticInterpolate(Vec2 start, Vec2 end, float duration, float t)
{
    return {QuadraticInterpolate(start.x, end.x, duration, t), QuadraticInterpolate(start.y, end.y, duration, t)};
}

Platform::Camera& CameraController::RequireCamera() const
{
    if (!Camera)
        throw std::runtime_error("CameraController doesn't have a valid camera");
    return *Camera;
}

void CameraController::OnStart()
{
    RequireCamera();
    ComputePanAreaRatio();
    m_cameraViewMode = ViewMode::Default;
}

void CameraController::ComputePanAreaRatio()
{
    const float fov = RequireCamera().FieldOfView;
    // The depth of the pan area for each unit of its width. A field of view of 60 degrees with a
    // pitch of 60 gives 0.75 * 0.866 / 1, about 0.65, so an area 20 wide is about 13 deep.
    m_panAreaRatio = 0.75f * Sin((180 - fov) / 2) / Sin(fov / 2 + m_pitch);
}

void CameraController::LoadSettings(const Views::CameraSettings& settings)
{
    MergeFromProto(settings);
    Initialize();
}

void CameraController::MergeFromProto(const Views::CameraSettings& settings)
{
    // An unusable pitch counts as zero: the rig keeps its own.
    if (const float pitch = SettingOr(settings.PitchAngleDegree(), 0, "pitchAngleDegree"); pitch != 0) {
        m_pitch = std::clamp(pitch, MinPitch, MaxPitch);
        Object().SetRotation(Platform::FromEuler({m_pitch, m_yaw, 0}));
        // The height derived further down from the width needs the ratio of the new pitch.
        ComputePanAreaRatio();
    }
    m_focalPoint = {SettingOr(settings.FocalPointX(), m_focalPoint.x, "focalPointX"),
                    SettingOr(settings.FocalPointY(), m_focalPoint.y, "focalPointY")};
    m_targetPos = m_focalPoint;
    AllowZoom = settings.AllowZoom();
    AllowPanX = settings.AllowPanX();
    AllowPanY = settings.AllowPanY();
    m_visibleAreaCenter = {SettingOr(settings.PanAreaCenterX(), m_visibleAreaCenter.x, "panAreaCenterX"),
                           SettingOr(settings.PanAreaCenterY(), m_visibleAreaCenter.y, "panAreaCenterY")};
    m_visibleAreaWidth = SettingOr(settings.PanAreaLengthX(), m_visibleAreaWidth, "panAreaLengthX");
    // Zero, or a number that cannot be used, means that the area has no height of its own and
    // follows the width. The flag tells `AdjustVisibleArea` and `SetToMaxZoomedOut` whether the
    // two sides are tied together.
    if (const float height = SettingOr(settings.PanAreaHeightY(), 0, "panAreaHeightY"); height != 0) {
        m_visibleAreaHeight = height;
        m_independentPanAreaHeight = true;
    } else {
        m_visibleAreaHeight = m_panAreaRatio * m_visibleAreaWidth;
        m_independentPanAreaHeight = false;
    }
    SkipIntroSequence = settings.SkipIntroSequence();
    m_cameraViewMode = settings.ViewMode();
    // The two fixed modes set the projection here, and `SetOrthographic` leaves it alone
    // afterwards. The default mode keeps whatever the camera has.
    if (m_cameraViewMode == ViewMode::PerspectiveOnly)
        RequireCamera().Orthographic = false;
    else if (m_cameraViewMode == ViewMode::OrthographicOnly)
        RequireCamera().Orthographic = true;
    UpdateBounds();
}

void CameraController::Initialize()
{
    Platform::Camera& camera = RequireCamera();
    // Covers a call made before the ratio was computed; `AdjustVisibleArea` multiplies and divides
    // by it.
    if (m_panAreaRatio == 0)
        ComputePanAreaRatio();
    DisablePanClip = false;
    AdjustVisibleArea();
    // Comes after the area has been adjusted, since the distance found here is measured against
    // the area's size and bounds.
    SetToMaxZoomedOut();

    SceneObject& lens = camera.Object();
    // The lens sits behind the rig on its local z axis, hence the minus. It starts where the intro
    // begins, farther out than `m_distance`: a distance of 20 with an offset of 5 puts it at -25.
    lens.LocalPosition = {lens.LocalPosition.x, lens.LocalPosition.y, -(m_distance + ZoomInStartOffset)};
    lens.LocalRotation = Platform::NoRotation;
    Object().SetRotation(Platform::FromEuler({m_pitch, m_yaw, 0}));

    // These are working copies. `ClampCamera` switches them off while the view is larger than the
    // pan area and restores them from the public settings when it fits again.
    m_allowPanX = AllowPanX;
    m_allowPanY = AllowPanY;
    if (!m_independentPanAreaHeight)
        m_visibleAreaHeight = m_visibleAreaWidth * m_panAreaRatio;
    m_visibleAreaWidthLast = m_visibleAreaWidth;
    m_visibleAreaHeightLast = m_visibleAreaHeight;
    if (m_pitch < MinPitch || m_pitch > MaxPitch)
        Platform::Log::Error("Camera pitch angle must be set between {0} to {1} degrees", MinPitch, MaxPitch);

    // The focal point is a point on the ground plan: its y is the world's z. The same holds for
    // the area's centre and for the pan target.
    Object().SetPosition({m_focalPoint.x, FocalPointHeight, m_focalPoint.y});
    UpdateBounds();
    m_targetPos = m_focalPoint;
}

void CameraController::SetLoadFinished(bool finished)
{
    m_loadFinished = finished;
    // The distance reached so far becomes the intro's end, and the intro starts
    // `ZoomInStartOffset` farther out. Until loading has finished, `UpdateCamera` returns at once,
    // so no gesture moves the view.
    if (finished && !SkipIntroSequence) {
        m_zoomInStartTargetDistance = m_distance;
        m_distance += ZoomInStartOffset;
        m_zoomInStartInProgress = true;
    }
}

float CameraController::RealDt() const
{
    // Unscaled, so gestures and moves in real time keep their pace while the game is slowed or
    // paused.
    return GetScene().Time().UnscaledDelta;
}

float CameraController::GetDt(bool useGameTime) const
{
    if (!useGameTime)
        return RealDt();
    if (!m_interpolation) {
        Platform::Log::Error("Camera controller get game delta time failed: InputSystem has not been set.");
        return RealDt();
    }
    return m_interpolation->ScaledDeltaTime;
}

float CameraController::GetOrthographicSize() const
{
    return RequireCamera().OrthographicSize;
}

// The visible area

void CameraController::UpdateBounds()
{
    // Everything here is derived from the centre, width and height, so it must run after a change
    // to any of them; otherwise `ClampCamera` holds the view to the old area. A centre of 0 and a
    // width of 20 give limits of -10 and 10.
    m_visibleAreaHalfWidth = m_visibleAreaWidth / 2;
    m_visibleAreaHalfHeight = m_visibleAreaHeight / 2;
    m_panXMin = m_visibleAreaCenter.x - m_visibleAreaHalfWidth;
    m_panXMax = m_visibleAreaCenter.x + m_visibleAreaHalfWidth;
    m_panZMin = m_visibleAreaCenter.y - m_visibleAreaHalfHeight;
    m_panZMax = m_visibleAreaCenter.y + m_visibleAreaHalfHeight;
}

void CameraController::OnPanAreaChanged()
{
    UpdateBounds();
}

void CameraController::AdjustVisibleArea()
{
    if (m_independentPanAreaHeight)
        return;
    m_visibleAreaWidth = std::max(MinVisibleAreaWidth(), m_visibleAreaWidth);
    m_visibleAreaHeight = std::max(MinVisibleAreaWidth() * m_panAreaRatio, m_visibleAreaHeight);
    // The side that changed since the last call drives the other, and the width wins when both
    // did. With a ratio of 0.5 and an area of 20 by 10, a new width of 30 makes the height 15,
    // while a new height of 20 makes the width 40.
    if (std::abs(m_visibleAreaWidth - m_visibleAreaWidthLast) > 0.001f)
        m_visibleAreaHeight = m_visibleAreaWidth * m_panAreaRatio;
    else if (std::abs(m_visibleAreaHeight - m_visibleAreaHeightLast) > 0.001f)
        m_visibleAreaWidth = m_visibleAreaHeight / m_panAreaRatio;
    // Stored after the correction, so that the side just derived does not count as a change next
    // time.
    m_visibleAreaWidthLast = m_visibleAreaWidth;
    m_visibleAreaHeightLast = m_visibleAreaHeight;
    UpdateBounds();
}

void CameraController::SetVisibleAreaCenter(Vec2 position)
{
    m_visibleAreaCenter = position;
    UpdateBounds();
}

void CameraController::SetVisibleAreaWidth(float width, bool updateMaxDistance)
{
    m_visibleAreaWidth = width;
    AdjustVisibleArea();
    // With a height of its own the area is left to this call: the distance is measured against the new bounds.
    UpdateBounds();
    if (updateMaxDistance)
        m_maxDistance = GetTargetPointMaxDistance(m_visibleAreaCenter);
}

void CameraController::SetVisibleAreaLength(float length, bool updateMaxDistance)
{
    m_visibleAreaHeight = length;
    AdjustVisibleArea();
    UpdateBounds();
    if (updateMaxDistance)
        m_maxDistance = GetTargetPointMaxDistance(m_visibleAreaCenter);
}

// Geometry

std::optional<Vec3> CameraController::ScreenToPlane(Vec2 pixel, float height) const
{
    const Platform::Ray ray = RequireCamera().ScreenRay(pixel);
    const std::optional<float> along = ray.DistanceToPlane({0, height, 0}, Platform::Axis::Up);
    return along ? std::optional(ray.At(*along)) : std::nullopt;
}

std::optional<CameraController::Footprint> CameraController::CornersOnPlane(float bottomHeight) const
{
    const Vec2 size = RequireCamera().PixelSize();
    // Three corners are enough: the top edge gives the width and the left side the depth. Looking
    // down at a tilt, the top edge is the far one, where a perspective view is widest.
    const std::optional<Vec3> topLeft = ScreenToPlane({0, size.y}, FocalPointHeight);
    const std::optional<Vec3> topRight = ScreenToPlane(size, FocalPointHeight);
    const std::optional<Vec3> bottomLeft = ScreenToPlane({0, 0}, bottomHeight);
    if (!topLeft || !topRight || !bottomLeft)
        return std::nullopt;
    return Footprint{*topLeft, *topRight, *bottomLeft};
}

float CameraController::GetTargetPointMaxDistance(Vec2 point) const
{
    const std::optional<Footprint> corners = CornersOnPlane(FocalPointHeight);
    if (!corners)
        return MinDistance;
    const float width = corners->TopRight.x - corners->TopLeft.x;
    const float depth = corners->TopLeft.z - corners->BottomLeft.z;
    const float left = m_visibleAreaCenter.x - m_visibleAreaHalfWidth;
    const float near = m_visibleAreaCenter.y - m_visibleAreaHalfHeight;
    // The footprint grows in proportion to the distance. If the view is 10 wide at distance 10 and
    // the point lies 8 from the left edge, the view may become 16 wide, which is distance 16. The
    // smaller result of the two axes is returned, so that neither outgrows its side.
    const float dx = std::max(m_distance * 2 * std::abs(point.x - left) / width, MinDistance);
    const float dz = std::max(m_distance * 2 * std::abs(point.y - near) / depth, MinDistance);
    return std::min(dx, dz);
}

void CameraController::SetToMaxZoomedOut()
{
    if (RequireCamera().Orthographic)
        return;
    // The corners below are measured through the camera, so it must first stand where the fields
    // say.
    ApplyCameraChanges();
    float distance = 0;
    if (m_independentPanAreaHeight) {
        distance = GetTargetPointMaxDistance(m_focalPoint);
    } else {
        const std::optional<Footprint> corners = CornersOnPlane(0);
        if (!corners)
            return;
        const float width = corners->TopRight.x - corners->TopLeft.x;
        const float depth = corners->TopLeft.z - corners->BottomLeft.z;
        float fraction = 0;
        // The footprint's shape decides which side of the area limits the view, and the focal
        // point is centred on that axis because no room to pan is left there. A view 40 wide over
        // an area 20 wide gives a fraction of 2, so distance 30 becomes 15.
        if (depth / width <= m_panAreaRatio + 0.001f) {
            m_focalPoint.x = m_visibleAreaCenter.x;
            fraction = width / m_visibleAreaWidth;
        } else {
            m_focalPoint.y = m_visibleAreaCenter.y;
            fraction = depth / m_visibleAreaHeight;
        }
        distance = std::max(m_distance / fraction, MinDistance);
    }
    // The small margin puts the limit just above the distance in use, so that rounding does not
    // count as being zoomed out too far.
    m_maxDistance = distance + 0.001f;
    m_distance = distance;
    // `UpdateCamera` compares this with the current size to notice a resized window. The early
    // returns above leave it as it was.
    m_zoomedOutFor = RequireCamera().PixelSize();
    // The camera has to take up the new distance before the clamp measures its corners.
    ApplyCameraChanges();
    ClampIfEnabled();
}

void CameraController::ApplyCameraChanges()
{
    // The zoom may pass either limit by the bounce length, and `StepBounce` brings it back later.
    // With limits of 10 and 30 and a bounce of 2, the distance stays within 8 and 32.
    m_distance = std::clamp(m_distance, MinDistance - ZoomBounceLength, m_maxDistance + ZoomBounceLength);
    Object().SetPosition({m_focalPoint.x, FocalPointHeight, m_focalPoint.y});
    Object().SetRotation(Platform::FromEuler({m_pitch, m_yaw, 0}));
    SceneObject& lens = RequireCamera().Object();
    // During a shake the tween moves the lens sideways, so only z is written; writing zeros would
    // cancel the shake in every frame. Otherwise x and y return to zero, which also removes what a
    // shake left behind.
    lens.LocalPosition =
        m_shaking ? Vec3(lens.LocalPosition.x, lens.LocalPosition.y, -m_distance) : Vec3(0, 0, -m_distance);
    lens.LocalRotation = Platform::NoRotation;
}

void CameraController::ClampIfEnabled()
{
    // The clamp works in world axes.
    if (!DisablePanClip && m_yaw == 0)
        ClampCamera();
}

void CameraController::ClampCamera()
{
    const std::optional<Footprint> corners = CornersOnPlane(FocalPointHeight);
    if (!corners) {
        ReportClampFailure();
        return;
    }
    // Cleared on success, so that a later run of failures can be reported again.
    m_clampFailing = false;
    const float width = std::abs(corners->TopRight.x - corners->TopLeft.x);
    const float depth = std::abs(corners->TopLeft.z - corners->BottomLeft.z);
    // No position can hold a view larger than the area. Panning is switched off and, where zooming
    // is allowed, the distance shrinks by one unit a second until the view fits; nothing is
    // shifted meanwhile.
    if (width - (m_panXMax - m_panXMin) > 0.001f || depth - (m_panZMax - m_panZMin) > 0.001f) {
        m_allowPanX = m_allowPanY = false;
        if (!BlockInputControl() && AllowZoom)
            m_distance -= RealDt();
        return;
    }
    m_allowPanX = AllowPanX;
    m_allowPanY = AllowPanY;
    // The shift that brings the crossed edge back onto its limit: a left corner at -12 with a
    // limit of -10 gives 2. The view is known to fit by now, apart from the tolerance, so one side
    // for each axis is enough.
    float dx = 0;
    if (corners->TopLeft.x < m_panXMin)
        dx = m_panXMin - corners->TopLeft.x;
    else if (corners->TopRight.x > m_panXMax)
        dx = m_panXMax - corners->TopRight.x;
    float dz = 0;
    if (corners->BottomLeft.z < m_panZMin)
        dz = m_panZMin - corners->BottomLeft.z;
    else if (corners->TopLeft.z > m_panZMax)
        dz = m_panZMax - corners->TopLeft.z;
    if (dx != 0) {
        m_focalPoint.x += dx;
        // The target moves along; otherwise the damping in `PanMove` would pull the view back
        // outside in the next frame.
        m_targetPos.x = m_focalPoint.x;
    }
    if (dz != 0) {
        m_focalPoint.y += dz;
        m_targetPos.y = m_focalPoint.y;
    }
    if (dx != 0 || dz != 0)
        Object().SetPosition({m_focalPoint.x, FocalPointHeight, m_focalPoint.y});
}

void CameraController::ReportClampFailure()
{
    // `std::exchange` sets the flag and returns its former value, so only the first frame of a run
    // of failures asks `Take`, which can still refuse the message.
    if (!std::exchange(m_clampFailing, true) && m_clampFailures.Take())
        Platform::Log::Error("Camera clamp failed. Camera cannot be parallel to terrain plane.");
}

// The frame

void CameraController::DrawBounds()
{
    // Only for developers: players never see these lines.
    const DebugToggle* toggles = GetScene().FindService<DebugToggle>();
    Presentation::DebugDrawer* drawer = Presentation::DebugDrawer::Find(GetScene());
    if (!DrawDebugLines || !toggles || !toggles->IsActive() || !drawer)
        return;
    // Drawing is not free of effects: this applies the minimum size and ties width and height
    // together again if either was changed directly.
    AdjustVisibleArea();
    constexpr Platform::Color Yellow{1, 1, 0, 1}, Red{1, 0, 0, 1}, Green{0, 1, 0, 1};
    Presentation::DebugMesh mesh;
    const auto loop = [&](std::initializer_list<Vec3> corners, Platform::Color color) {
        for (auto corner = corners.begin(); corner != corners.end(); ++corner)
            mesh.AddLine(*corner, std::next(corner) == corners.end() ? *corners.begin() : *std::next(corner), color);
    };
    const auto ground = [](float x, float z) { return Vec3(x, 0, z); };

    const Vec2 size = RequireCamera().PixelSize();
    const std::optional<Vec3> bottomLeft = ScreenToPlane({0, 0}, 0), topLeft = ScreenToPlane({0, size.y}, 0),
                              topRight = ScreenToPlane(size, 0), bottomRight = ScreenToPlane({size.x, 0}, 0);
    if (bottomLeft && topLeft && topRight && bottomRight) {
        loop({*bottomLeft, *topLeft, *topRight, *bottomRight}, Yellow);
        // The far edge of the area, and its near edge as narrow as the view is there.
        const float narrowing = (bottomRight->x - bottomLeft->x) / (topRight->x - topLeft->x);
        const float nearHalf = (m_panXMax - m_panXMin) * narrowing / 2;
        loop({ground(m_panXMin, m_panZMax), ground(m_panXMax, m_panZMax),
              ground(m_visibleAreaCenter.x + nearHalf, m_panZMin), ground(m_visibleAreaCenter.x - nearHalf, m_panZMin)},
             Green);
    }
    loop({ground(m_panXMin, m_panZMin), ground(m_panXMin, m_panZMax), ground(m_panXMax, m_panZMax),
          ground(m_panXMax, m_panZMin)},
         Red);
    // The area as the intro's farther start sees it.
    const float scale = (m_maxDistance + ZoomInStartOffset) / m_maxDistance;
    const Vec2 half = Vec2(m_visibleAreaHalfWidth, m_visibleAreaHalfHeight) * scale, c = m_visibleAreaCenter;
    loop({ground(c.x - half.x, c.y - half.y), ground(c.x - half.x, c.y + half.y), ground(c.x + half.x, c.y + half.y),
          ground(c.x + half.x, c.y - half.y)},
         Red);
    mesh.RemoveAfterDrawing = true;
    drawer->AddMesh(std::move(mesh), Presentation::DebugDrawer::DebugDrawLifeTime);
}

void CameraController::OnUpdate()
{
    DrawBounds();
    UpdateCamera();
    // The timed moves step after the camera's own update, as routines of the frame would: also before loading has
    // finished and during the intro.
    for (int quantity = 0; quantity < QuantityCount; ++quantity) {
        if (m_moves[quantity].Running)
            StepMove(static_cast<Quantity>(quantity));
    }
}

void CameraController::UpdateCamera()
{
    if (!m_loadFinished)
        return;
    if (m_zoomInStartInProgress) {
        StepIntro();
        return;
    }
    // The limits of the zoom follow from the shape of the screen: a window that takes another shape gets them anew, and
    // shows the whole pan area as a window of that shape does when the level starts.
    if (RequireCamera().PixelSize() != m_zoomedOutFor && m_zoomedOutFor != Vec2(0))
        SetToMaxZoomedOut();
    // The steps from here to `PanMove` change only fields. `ApplyCameraChanges` then places the
    // camera, and the clamp comes last because it measures the placed camera.
    StepFocusMove();
    StepBounce();
    if (m_yaw > 360)
        m_yaw = std::fmod(m_yaw, 360.0f);
    if (m_pitch > 360)
        m_pitch = std::fmod(m_pitch, 360.0f);
    if (std::abs(m_zoomStrength) > 0.01f)
        StepZoom();
    PanMove();
    ApplyCameraChanges();
    ClampIfEnabled();
}

void CameraController::StepIntro()
{
    if (SkipIntroSequence || ZoomInStartDuration <= 0) {
        m_zoomInStartInProgress = false;
        return;
    }
    // The delay runs down before the intro's own timer starts. The frame that uses up the delay
    // still returns, so the movement begins one frame later.
    if (m_zoomInStartDelay > 0) {
        m_zoomInStartDelay -= RealDt();
        m_startInTimer = 0;
        return;
    }
    m_startInTimer += RealDt();
    m_distance = QuadraticInterpolate(m_zoomInStartTargetDistance + ZoomInStartOffset, m_zoomInStartTargetDistance,
                                      ZoomInStartDuration, m_startInTimer);
    // The last step usually lands past the duration, where the curve is already turning back, so
    // the exact end is set.
    if (m_startInTimer >= ZoomInStartDuration) {
        m_distance = m_zoomInStartTargetDistance;
        m_zoomInStartInProgress = false;
    }
    // Written directly, because `ApplyCameraChanges` would cut a distance that lies beyond the
    // maximum plus the bounce length.
    RequireCamera().Object().LocalPosition = {0, 0, -m_distance};
}

void CameraController::StepFocusMove()
{
    if (!m_focus.Running)
        return;
    // `SetFocusSmooth` starts the time at one frame, not at zero. A move of 0.1 seconds at 0.04 a
    // frame shows the points for 0.04 and 0.08, and the third step finds 0.12 and sets the exact
    // end.
    if (m_focus.Time <= m_focus.Duration) {
        m_focalPoint = QuadraticInterpolate(m_focus.Start, m_focus.End, m_focus.Duration, m_focus.Time);
        m_focus.Time += GetDt(m_focus.UseGameTime);
        return;
    }
    m_focus.Running = false;
    m_focalPoint = m_targetPos = m_focus.End;
}

void CameraController::StepBounce()
{
    const Platform::InputState& input = GetScene().Input();
    if (!input.Touches().empty() || input.IsAnyKeyDown())
        return;
    // A share of the remaining excess, so the return slows as it nears the limit. A frame of 0.02
    // with a bounce duration of 0.2 takes back a tenth. The clamp to 1 keeps a long frame from
    // overshooting, and a time scale of zero holds the bounce still.
    const float step = std::clamp(RealDt() * GetScene().Time().Scale / ZoomBounceDuration, 0.0f, 1.0f);
    if (m_distance < MinDistance)
        m_distance += (MinDistance - m_distance) * step;
    else if (m_distance > m_maxDistance)
        m_distance += (m_maxDistance - m_distance) * step;
}

// Gestures

void CameraController::Zoom(Vec2 screenPosition, float t)
{
    if (BlockInputControl() || !AllowZoom)
        return;
    Platform::Camera& camera = RequireCamera();
    if (camera.Orthographic) {
        camera.OrthographicSize = std::clamp(camera.OrthographicSize - RealDt() * t, m_minZoomSize, m_maxZoomSize);
        return;
    }
    // A perspective zoom is only recorded here; `StepZoom` carries it out over the following
    // frames. A positive `t` brings the camera nearer, and a new call replaces what was left of
    // the last one.
    m_zoomStrength = std::abs(t);
    m_zoomDirection = t > 0 ? 1.0f : -1.0f;
    m_zoomByFingers = !GetScene().Input().Touches().empty();
    m_zoomVec = Platform::Normalized(camera.ScreenRay(screenPosition).Direction);
    // A timed distance or focus move would overwrite the distance and focal point that the zoom is
    // about to change.
    StopMove(DistanceMove);
    m_focus.Running = false;
}

void CameraController::StepZoom()
{
    if (BlockInputControl())
        return;
    // A pinch stops when its fingers lift; a wheel's step runs out also on a machine that has a touch screen.
    if (RequireCamera().Orthographic || (GetScene().Screen().TouchCapable && m_zoomByFingers && !m_inputInProgress)) {
        m_zoomStrength = 0;
        return;
    }
    // The strength is spent a share at a time: strength 2, a frame of 0.02 and speed 5 make a step
    // of 0.2 and leave 1.8. The motion therefore starts quickly and fades out.
    const float step = m_zoomStrength * RealDt() * ZoomSpeed;
    float amount = std::clamp(m_zoomStrength * m_zoomDirection, -step, step);
    m_zoomStrength = m_zoomStrength > step ? m_zoomStrength - step : 0;

    const Vec3 lens = RequireCamera().Object().Position();
    if (lens.y < FocalPointHeight)
        m_zoomStrength = 0;
    // Outward, the step may go up to the maximum distance; inward, it may pass the minimum by the
    // bounce length. At distance 20 with limits of 10 and 30 and a bounce of 2, the amount lies
    // between -10 and 12.
    amount = std::clamp(amount, m_distance - m_maxDistance, m_distance - MinDistance + ZoomBounceLength);

    // Rig and lens move together along the ray of the zoomed pixel, which keeps what lies under
    // the cursor in place on screen. The rig thereby leaves the focal plane, so the point where
    // the new line of sight meets that plane becomes the focal point, and the distance changes by
    // the gap between the two.
    const Vec3 rig = Object().Position() + m_zoomVec * amount;
    const Vec3 movedLens = lens + m_zoomVec * amount;
    const Platform::Ray ray{movedLens, Platform::Normalized(rig - movedLens)};
    const std::optional<float> along = ray.DistanceToPlane({0, FocalPointHeight, 0}, Platform::Axis::Up);
    if (!along)
        return;
    const Vec3 hit = ray.At(*along);
    const float moved = glm::length(rig - hit);
    const float distance = m_distance - moved * m_zoomDirection;
    // At either limit only the distance is set. The focal point stays, so zooming on against a
    // limit does not turn into a pan.
    if (distance < MinDistance - ZoomBounceLength) {
        m_distance = MinDistance - ZoomBounceLength;
        m_zoomStrength = 0;
        m_targetPos = m_focalPoint;
    } else if (distance > m_maxDistance) {
        m_distance = m_maxDistance;
        m_targetPos = m_focalPoint;
        m_zoomStrength = 0;
    } else {
        m_distance = distance;
        if (m_allowPanX)
            m_focalPoint.x = m_targetPos.x = hit.x;
        if (m_allowPanY)
            m_focalPoint.y = m_targetPos.y = hit.z;
    }
}

void CameraController::DirectZoom(float t)
{
    if (BlockInputControl() || !AllowZoom)
        return;
    // Not limited here; the clamp in `ApplyCameraChanges` keeps the range.
    m_distance -= t;
}

void CameraController::Rotate(float pitch, float yaw)
{
    if (BlockInputControl())
        return;
    // Takes effect with the next `ApplyCameraChanges`. Any yaw other than zero also switches off
    // the clamp to the pan area, see `ClampIfEnabled`.
    m_pitch += pitch;
    m_yaw += yaw;
}

void CameraController::AddPanMoveForce(Vec3 offset)
{
    if (BlockInputControl())
        return;
    // A zoom still running would set the pan target to its own hit point and undo the drag.
    m_zoomStrength = 0;
    bool moved = false;
    if (m_allowPanX) {
        m_targetPos.x += offset.x;
        moved = true;
    }
    if (m_allowPanY) {
        m_targetPos.y += offset.z;
        moved = true;
    }
    // A drag that both axes refuse leaves the timed moves running.
    if (moved) {
        StopMove(DistanceMove);
        m_focus.Running = false;
    }
}

void CameraController::StartPanSliding()
{
    if (BlockInputControl())
        return;
    // The velocity that the damping built up during the drag becomes the speed of the slide. The
    // target is reset so that the unfinished rest of the drag is dropped.
    m_targetPos = m_focalPoint;
    m_panSlidingForce = m_velocity;
    m_velocity = {};
}

void CameraController::TryStopCoroutineMotion()
{
    StopMove(DistanceMove);
    m_focus.Running = false;
}

void CameraController::PanMove()
{
    // A running focus move owns the focal point; panning would pull against it.
    if (m_blockInput || m_focus.Running)
        return;
    const float dt = RealDt();
    if (m_inputInProgress && (m_allowPanX || m_allowPanY)) {
        if (glm::length(m_focalPoint - m_targetPos) > 0.001f)
            m_focalPoint = SmoothDamp(m_focalPoint, m_targetPos, m_velocity, PanDuration, dt);
    } else if (glm::dot(m_panSlidingForce, m_panSlidingForce) > 0.001f) {
        // Target and focal point slide together, so a new drag starts without a gap to catch up.
        // The slide ends once the squared speed is no longer above 0.001, which is about 0.03
        // units a second.
        m_focalPoint = m_targetPos = m_focalPoint + m_panSlidingForce * dt;
        m_panSlidingForce *= PanSlidingFraction;
    }
}

// Timed moves

void CameraController::SetFocusSmooth(float x, float y, float duration, bool useGameTime)
{
    if (std::abs(duration) < AppliesAtOnce) {
        // A pan still under way would otherwise carry the camera back to its own end.
        m_focus.Running = false;
        m_focalPoint = m_targetPos = {x, y};
        return;
    }
    // Otherwise an old slide would resume when this move ends, since `PanMove` only waits for it.
    m_panSlidingForce = {};
    m_targetPos = {x, y};
    m_focus = {.Running = true,
               .UseGameTime = useGameTime,
               .Start = m_focalPoint,
               .End = {x, y},
               .Duration = duration,
               .Time = GetDt(useGameTime)};
}

// Returns the live value, so that `StartMove` and `StepMove` share one path for all four
// quantities. The size lives in the camera itself, the others in this controller.
float& CameraController::ValueOf(Quantity quantity)
{
    switch (quantity) {
    case DistanceMove:
        return m_distance;
    case SizeMove:
        return RequireCamera().OrthographicSize;
    case PitchMove:
        return m_pitch;
    default:
        return m_yaw;
    }
}

// These are the strict limits, without the bounce length that gestures may use. Yaw has none.
float CameraController::Clamped(Quantity quantity, float value) const
{
    switch (quantity) {
    case DistanceMove:
        return std::clamp(value, MinDistance, m_maxDistance);
    case SizeMove:
        return std::clamp(value, m_minZoomSize, m_maxZoomSize);
    case PitchMove:
        return std::clamp(value, MinPitch, MaxPitch);
    default:
        return value;
    }
}

void CameraController::StartMove(Quantity quantity, float target, float duration, bool useGameTime)
{
    StopMove(quantity);
    if (std::abs(duration) < AppliesAtOnce) {
        ValueOf(quantity) = Clamped(quantity, target);
        if (quantity == PitchMove || quantity == YawMove)
            ApplyCameraChanges();
        return;
    }
    m_moves[quantity] = {.Running = true,
                         .UseGameTime = useGameTime,
                         .Start = ValueOf(quantity),
                         .Target = Clamped(quantity, target),
                         .Duration = duration,
                         .Time = 0};
    // The first step runs at time zero: it writes the start value and counts the current frame.
    StepMove(quantity);
}

void CameraController::StepMove(Quantity quantity)
{
    TimedMove& move = m_moves[quantity];
    float& value = ValueOf(quantity);
    // The end is clamped again, because the limits may have changed since the move began; a
    // resized window alters the maximum distance.
    if (move.Time > move.Duration) {
        value = Clamped(quantity, move.Target);
        move.Running = false;
        return;
    }
    value = QuadraticInterpolate(move.Start, move.Target, move.Duration, move.Time);
    move.Time += GetDt(move.UseGameTime);
    // The start may lie outside the limits, so each step is clamped. The value is already in the
    // camera, and there is nothing to place.
    if (quantity == SizeMove) {
        value = Clamped(quantity, value);
        return;
    }
    // `OnUpdate` steps the moves after `UpdateCamera` has placed the camera, so the new value must
    // be placed here to show in the same frame.
    ApplyCameraChanges();
    if (quantity == DistanceMove)
        ClampIfEnabled();
}

void CameraController::ZoomToSmooth(float distance, float duration, bool useGameTime)
{
    StartMove(DistanceMove, distance, duration, useGameTime);
}

void CameraController::SetOrthographicSizeSmooth(float size, float duration, bool useGameTime)
{
    StartMove(SizeMove, size, duration, useGameTime);
}

void CameraController::SetPitchToSmooth(float pitch, float duration, bool useGameTime)
{
    StartMove(PitchMove, pitch, duration, useGameTime);
}

void CameraController::SetYawToSmooth(float yaw, float duration, bool useGameTime)
{
    StartMove(YawMove, yaw, duration, useGameTime);
}

// The rest of what others ask

void CameraController::SetBlockInput(bool set)
{
    m_blockInput = set;
    // Done when blocking and when unblocking alike, so no slide or half-finished drag from before
    // carries on afterwards.
    m_velocity = m_panSlidingForce = {};
    m_targetPos = m_focalPoint;
}

void CameraController::SetCameraTarget(Vec2 targetPosition, float delay)
{
    // A move no longer than the current frame would be over before it showed, so it is applied
    // directly.
    if (delay <= RealDt()) {
        m_focus.Running = false;
        m_focalPoint = m_targetPos = targetPosition;
        return;
    }
    SetFocusSmooth(targetPosition.x, targetPosition.y, delay, /*useGameTime=*/false);
}

void CameraController::SetOrthographic(bool orthographic)
{
    if (m_cameraViewMode == ViewMode::Default)
        RequireCamera().Orthographic = orthographic;
}

void CameraController::SetControllerPosition(Vec2 position)
{
    m_focalPoint = m_targetPos = position;
}

void CameraController::AdjustForTowerMenu(Vec3 tower)
{
    if (BlockInputControl() || m_focus.Running)
        return;
    const Platform::Camera& camera = RequireCamera();
    const Vec2 size = camera.PixelSize();
    const Vec2 screen = Vec2(camera.WorldToScreen(tower));
    // The margins are in pixels around the tower. On a screen 1920 wide, a tower at 1850 gives
    // 1995 - 1920 = 75, and one at 100 gives -45. When both sides are too close, the right or
    // upper one decides.
    float dx = 0;
    if (screen.x + 145 > size.x)
        dx = screen.x + 145 - size.x;
    else if (screen.x - 145 < 0)
        dx = screen.x - 145;
    float dy = 0;
    if (screen.y + 150 > size.y)
        dy = screen.y + 150 - size.y;
    else if (screen.y - 160 < 0)
        dy = screen.y - 160;
    if (dx == 0 && dy == 0)
        return;
    // How much ground a pixel covers depends on where it lies in the view, so the shift is found
    // as the difference of two ground points. The focal point moves by that much toward the
    // tower's side, which brings the tower inward.
    const std::optional<Vec3> from = ScreenToPlane(screen, FocalPointHeight);
    const std::optional<Vec3> to = ScreenToPlane(screen + Vec2(dx, dy), FocalPointHeight);
    if (!from || !to)
        return;
    m_targetPos += Vec2(to->x - from->x, to->z - from->z);
    m_panSlidingForce = {};
    SetFocusSmooth(m_targetPos.x, m_targetPos.y, 0.1f, /*useGameTime=*/false);
}

void CameraController::Shake(float duration, float strength, int vibrato)
{
    // Set before the tween starts, so that `ApplyCameraChanges` leaves the lens's x and y to it
    // until it ends.
    m_shaking = true;
    Platform::ShakeLocalPosition(RequireCamera().Object(),
                                 {.Duration = duration, .Strength = strength, .Vibrato = vibrato, .Randomness = 90})
        .OnEnd([self = Handle<CameraController>(*this)] {
            // The controller may be gone when the shake ends, so the handle is tested before use.
            if (self)
                self->m_shaking = false;
        });
}

void CameraController::Describe(Platform::Fields& fields)
{
    // The bounds and the pan area ratio are not listed, since `UpdateBounds` and
    // `ComputePanAreaRatio` derive them.
    fields.Add("Camera", Camera);
    fields.Add("DrawDebugLines", DrawDebugLines);
    fields.Add("DisablePanClip", DisablePanClip);
    fields.Add("FocalPoint", m_focalPoint);
    fields.Add("Pitch", m_pitch);
    fields.Add("Yaw", m_yaw);
    fields.Add("AllowZoom", AllowZoom);
    fields.Add("SkipIntroSequence", SkipIntroSequence);
    fields.Add("VisibleAreaCenter", m_visibleAreaCenter);
    fields.Add("VisibleAreaWidth", m_visibleAreaWidth);
    fields.Add("VisibleAreaHeight", m_visibleAreaHeight);
    fields.Add("IndependentPanAreaHeight", m_independentPanAreaHeight);
}

} // namespace ZEVO::Engine::UI
