#pragma once

#include "Engine/Definitions/level_settings.view.h"
#include "Platform/Core/LogBudget.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Scene/Component.h"

#include <array>

namespace ZEVO::Engine::Presentation {
class InterpolationSystem;
}

namespace ZEVO::Engine::UI {

/// The camera rig of a match. The rig stands on the focal point of a horizontal focal plane, turned by pitch and yaw;
/// its child `Camera` sits on the rig's negative z axis at the distance and looks at the focal point. The rig keeps the
/// view inside a rectangle of the ground, the visible area, zooms toward a screen point with a bounce beyond its
/// distance limits, pans with a damped target and an inertial slide, plays an intro zoom once the level has loaded and
/// runs timed moves of focus, distance, orthographic size, pitch and yaw on game or real time.
///
/// Floats in world units, degrees and seconds. A 2D ground point holds world x and world z. Real time is the scene's
/// unscaled frame time; game time is the interpolation system's scaled frame time, which stands still in a pause.
class CameraController : public Platform::Component {
public:
    using ViewMode = ProtoNative::CameraSettings_ViewMode;
    template <typename T>
    using Handle = Platform::Handle<T>;
    using SceneObject = Platform::SceneObject;
    using Vec2 = Platform::Vec2;
    using Vec3 = Platform::Vec3;

    // What a scene may preset. A scene presets the focal point, pitch, yaw and visible area too, through the fields
    // that `Describe` names; after that they are the controller's own state: the level's settings, gestures, clamps and
    // timed moves change them, and others read them through the functions below.

    /// A child of the rig; required.
    Handle<Platform::Camera> Camera;
    bool DrawDebugLines = true;
    /// Turns keeping the view inside the visible area off. `Initialize` clears it.
    bool DisablePanClip = false;
    bool AllowZoom = true;
    bool SkipIntroSequence = false;

    // Tuning.

    static constexpr float FocalPointHeight = 0;
    static constexpr float MinPitch = 1, MaxPitch = 90;
    /// How many times a failing clamp is reported before the rest are not.
    static constexpr int ReportedClampFailures = 10;
    static constexpr float ZoomSpeed = 15;
    static constexpr float ZoomBounceDuration = 0.3f;
    static constexpr float ZoomBounceLength = 2.5f;
    static constexpr float ZoomInStartOffset = 6;
    static constexpr float ZoomInStartDuration = 4;
    static constexpr float PanDuration = 0.03f;
    static constexpr float PanSlidingFraction = 0.95f;
    /// The view's width over the camera's distance at which the narrowest area still fits.
    static constexpr float MinWidthPerDistance = 0.77510625f;

    float MinDistance = 16;
    /// Panning along x and z as the level's settings allow it. `IsPanAllowedX` and `IsPanAllowedY` tell whether the
    /// view pans now: not while it is wider or deeper than the visible area.
    bool AllowPanX = true, AllowPanY = true;

    /// `MergeFromProto`, then `Initialize`. Once while the level loads.
    void LoadSettings(const Views::CameraSettings& settings);
    void MergeFromProto(const Views::CameraSettings& settings);
    void Initialize();
    /// The source of game time; it must outlive the controller, or be unset first.
    void SetInputSystem(const Presentation::InterpolationSystem* interpolation) { m_interpolation = interpolation; }

    bool LoadFinished() const { return m_loadFinished; }
    /// Starts the intro zoom, unless it is skipped.
    void SetLoadFinished(bool finished);
    /// True until loaded, during the intro and while input is blocked.
    bool BlockInputControl() const { return !m_loadFinished || m_zoomInStartInProgress || m_blockInput; }
    bool IsIntroRunning() const { return m_zoomInStartInProgress; }
    float MinVisibleAreaWidth() const { return MinDistance * MinWidthPerDistance; }
    /// The last rendered frame's step of game time, or of real time.
    float GetDt(bool useGameTime) const;

    float GetOrthographicSize() const;
    float GetMinOrthographicSize() const { return m_minZoomSize; }
    float GetMaxOrthographicSize() const { return m_maxZoomSize; }
    /// The camera's distance from the focal point now; past the limits by up to `ZoomBounceLength` while a zoom
    /// bounces.
    float GetDistance() const { return m_distance; }
    /// The largest distance of the zoom, worked out from the window's shape and the visible area.
    float GetMaxDistance() const { return m_maxDistance; }
    float GetMinDistance() const { return MinDistance; }
    float GetPitch() const { return m_pitch; }
    float GetYaw() const { return m_yaw; }
    /// The ground point under the rig.
    Vec2 GetFocalPoint() const { return m_focalPoint; }
    /// Unless the level gives the height on its own, the visible area keeps the shape that the pitch and the field of
    /// view give it, and its width is never below `MinVisibleAreaWidth()`.
    float GetVisibleAreaWidth() const { return m_visibleAreaWidth; }
    float GetVisibleAreaHeight() const { return m_visibleAreaHeight; }
    /// The focal point and the visible area's centre as (x, y, 0) of the 2D point.
    Vec3 GetCurrentFocalPoint() const { return {m_focalPoint, 0}; }
    Vec3 GetVisibleAreaCenter() const { return {m_visibleAreaCenter, 0}; }
    /// The largest distance at which a view centred on the point reaches no farther than the visible area's near and
    /// left edges allow, never below `MinDistance`.
    float GetTargetPointMaxDistance(Vec2 point) const;
    Vec2 PanTarget() const { return m_targetPos; }
    bool IsPanAllowedX() const { return m_allowPanX; }
    bool IsPanAllowedY() const { return m_allowPanY; }

    /// Written by the input controllers every frame: a touch, key or button is active. A pan follows its target only
    /// while it is, and a pinch's zoom stops when it no longer is.
    void SetInputInProgress(bool inProgress) { m_inputInProgress = inProgress; }

    // What the player's gestures do. None acts before loading has finished, during the intro or while blocked.

    /// Zooms toward a screen point by |t|, in when t > 0. An orthographic camera changes its size at once.
    void Zoom(Vec2 screenPosition, float t);
    void StopZoom() { m_zoomStrength = 0; }
    void DirectZoom(float t);
    /// Unclamped.
    void Rotate(float pitch, float yaw);
    /// Moves the pan target by the offset's x and z; the camera follows its target smoothly. The offset is decided by
    /// the caller: `InputController::DragPan` for the middle button, `LocalInputSystem`'s drag for a finger.
    void AddPanMoveForce(Vec3 offset);
    /// The pan's velocity carries on as a slide that fades.
    void StartPanSliding();
    void TryStopCoroutineMotion();

    // What scripts, the HUD and effects do. A duration below 0.001 in magnitude applies at once.

    void SetFocusSmooth(float x, float y, float duration, bool useGameTime);
    /// Clamped to `MinDistance`..`GetMaxDistance()`.
    void ZoomToSmooth(float distance, float duration, bool useGameTime);
    /// Clamped to `GetMinOrthographicSize()`..`GetMaxOrthographicSize()`.
    void SetOrthographicSizeSmooth(float size, float duration, bool useGameTime);
    /// Clamped to 1..90.
    void SetPitchToSmooth(float pitch, float duration, bool useGameTime);
    void SetYawToSmooth(float yaw, float duration, bool useGameTime);
    /// The limits stay ordered: the largest size is never below the smallest, nor the smallest below 0.001.
    void SetMaxOrthographicSize(float size) { m_maxZoomSize = std::max(size, m_minZoomSize); }
    void SetMinOrthographicSize(float size) { m_minZoomSize = std::max(std::min(size, m_maxZoomSize), 0.001f); }
    /// Either way the pan stops where the camera is.
    void SetBlockInput(bool set);
    bool IsInputBlocked() const { return m_blockInput; }
    void SetVisibleAreaCenter(Vec2 position);
    void SetVisibleAreaWidth(float width, bool updateMaxDistance);
    void SetVisibleAreaLength(float length, bool updateMaxDistance);
    /// Jumps when the delay is at most this frame's real time, and otherwise pans there over it.
    void SetCameraTarget(Vec2 targetPosition, float delay);
    /// Only while the level allows both projections.
    void SetOrthographic(bool orthographic);
    /// Moves the view so that a tower's menu, around its screen point, fits on the screen.
    void AdjustForTowerMenu(Vec3 tower);
    void Shake(float duration, float strength, int vibrato);
    void SetControllerPosition(Vec2 position);
    void SetToMaxZoomedOut();
    void OnPanAreaChanged();
    /// While set, and while the developer's panel shows or an editor plays, the view's footprint and the pan area are
    /// drawn on the ground every frame.
    void SetDrawCameraBounds(bool set) { DrawDebugLines = set; }

    /// A quadratic ease-out: `start` at t = 0, `end` with zero slope at t = `duration`.
    static float QuadraticInterpolate(float start, float end, float duration, float t);
    static Vec2 QuadraticInterpolate(Vec2 start, Vec2 end, float duration, float t);

    void Describe(Platform::Fields& fields) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    enum Quantity { DistanceMove, SizeMove, PitchMove, YawMove, QuantityCount };

    struct TimedMove {
        bool Running = false;
        bool UseGameTime = false;
        float Start = 0, Target = 0, Duration = 0, Time = 0;
    };

    struct FocusMove {
        bool Running = false;
        bool UseGameTime = false;
        Vec2 Start{}, End{};
        float Duration = 0, Time = 0;
    };

    Platform::Camera& RequireCamera() const;
    float RealDt() const;
    float& ValueOf(Quantity quantity);
    float Clamped(Quantity quantity, float value) const;
    void StartMove(Quantity quantity, float target, float duration, bool useGameTime);
    void StepMove(Quantity quantity);
    void StopMove(Quantity quantity) { m_moves[quantity].Running = false; }

    void ComputePanAreaRatio();
    void AdjustVisibleArea();
    void DrawBounds();
    void UpdateCamera();
    void UpdateBounds();
    void ApplyCameraChanges();
    void ClampCamera();
    void ReportClampFailure();
    void ClampIfEnabled();
    void StepIntro();
    void StepFocusMove();
    void StepBounce();
    void StepZoom();
    void PanMove();

    /// Where the ray through a screen pixel meets a horizontal plane.
    std::optional<Vec3> ScreenToPlane(Vec2 pixel, float height) const;
    struct Footprint {
        Vec3 TopLeft, TopRight, BottomLeft;
    };
    /// The top corners on the focal plane, the bottom one on `bottomHeight`.
    std::optional<Footprint> CornersOnPlane(float bottomHeight) const;

    const Presentation::InterpolationSystem* m_interpolation = nullptr;
    // The scene's presets, then the live view.
    Vec2 m_focalPoint{15.5f, 15.5f};
    float m_pitch = 51;
    float m_yaw = 0;
    Vec2 m_visibleAreaCenter{15.5f, 15.5f};
    float m_visibleAreaWidth = 30;
    float m_visibleAreaHeight = 25.16133f;
    float m_distance = 30;
    float m_minZoomSize = 2.6f, m_maxZoomSize = 5;
    bool m_inputInProgress = false;
    ViewMode m_cameraViewMode = ViewMode::Default;
    bool m_independentPanAreaHeight = false;
    bool m_loadFinished = false;
    bool m_blockInput = false;
    bool m_shaking = false;
    bool m_zoomInStartInProgress = false;
    float m_zoomInStartTargetDistance = 30;
    float m_zoomInStartDelay = 1;
    float m_startInTimer = 0;

    float m_maxDistance = 45;
    float m_visibleAreaWidthLast = 30, m_visibleAreaHeightLast = 25.16133f;
    /// The camera's size in pixels when the zoom's limits were last worked out; zero before then.
    Vec2 m_zoomedOutFor{0};
    float m_visibleAreaHalfWidth = 0, m_visibleAreaHalfHeight = 0;
    float m_panXMin = 0, m_panXMax = 0, m_panZMin = 0, m_panZMax = 0;
    float m_panAreaRatio = 0;
    bool m_allowPanX = true, m_allowPanY = true;

    Vec2 m_targetPos{};
    Vec2 m_velocity{};
    Vec2 m_panSlidingForce{};
    float m_zoomStrength = 0;
    float m_zoomDirection = 1;
    /// The stepped zoom was begun by a pinch.
    bool m_zoomByFingers = false;
    Vec3 m_zoomVec{};
    FocusMove m_focus;
    std::array<TimedMove, QuantityCount> m_moves{};
    /// The clamp failed when it last ran, and how many times it began to fail: a view that stays unusable, which a
    /// script's pitch or focus may make, is reported as it becomes so, and only `ReportedClampFailures` times.
    bool m_clampFailing = false;
    Platform::LogBudget m_clampFailures{
        ReportedClampFailures, Platform::LogLevel::Warning,
        fmt::format("The camera's clamp failed {} times; the others are not reported.", ReportedClampFailures)};
};

} // namespace ZEVO::Engine::UI
