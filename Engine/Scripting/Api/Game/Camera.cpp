// Script functions of the match camera: focus, distance, size, pitch, yaw, input block and the visible area, for this
// machine or for one player. They only forward: `CameraController` (Engine/UI/MatchCamera/CameraController.cpp)
// decides the moves, their limits and the clamp.
#include "Engine/Scripting/Api/Game/Arguments.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/LoggedValues.h"
#include "Engine/Simulation/Ports/Outbox.h"
#include "Engine/Simulation/Waves/SpawnSystem.h"

// The match camera belongs to each machine's presentation: these functions change nothing in the game. What they read
// differs between a game and its replay, so it passes through the logged values.
namespace ZEVO::Engine::Scripting {
namespace {

// `HudOf` falls back to one shared, static `ScriptHud` when the options hold no HUD, so a script's
// camera calls have an object to go to even then. Callers need no null check of their own.
ScriptCamera& CameraOf(const ScriptingApi& side)
{
    return HudOf(side).CameraPort();
}

// The port's last argument asks for game time, the script's flag for real time, hence the
// negation. Left out, the flag is false and the move runs on game time.
void SetCameraFocus(ScriptingApi& side, float x, float y, float duration, bool useRealTime)
{
    CameraOf(side).SetFocusSmooth(x, y, duration, !useRealTime);
}

// Here the script's flag already means game time and goes on unchanged. Left out, it is false and
// gives real time, the opposite of SetCameraFocus, so the two functions can't be merged without
// turning the flag round.
void SetCameraFocusSmoothOvertime(ScriptingApi& side, float x, float y, float duration, bool useGameTime)
{
    CameraOf(side).SetFocusSmooth(x, y, duration, useGameTime);
}

// A call for a player who is not the local one does nothing and reports nothing. The ForPlayer
// functions below keep this pattern: test the player, then call the plain form, so that flags and
// side effects are handled in one place.
void SetCameraFocusForPlayer(ScriptingApi& side, int player, float x, float y, float duration, bool useRealTime)
{
    if (IsLocalPlayer(side, player))
        SetCameraFocus(side, x, y, duration, useRealTime);
}

// The flag is turned round as in SetCameraFocus: `useRealTime` true reaches the port as false.
void SetCameraDistance(ScriptingApi& side, float distance, float duration, bool useRealTime)
{
    CameraOf(side).ZoomToSmooth(distance, duration, !useRealTime);
}

// Takes `useGameTime`, so it must not negate the flag, just like SetCameraFocusSmoothOvertime.
void SetCameraDistanceSmoothOvertime(ScriptingApi& side, float distance, float duration, bool useGameTime)
{
    CameraOf(side).ZoomToSmooth(distance, duration, useGameTime);
}

// Scripts know this as SetCameraDistanceSmoothOvertimeForPlayer, yet it goes through
// SetCameraDistance and so takes `useRealTime`, unlike the function of that name without
// ForPlayer.
void SetCameraDistanceForPlayer(ScriptingApi& side, int player, float distance, float duration, bool useRealTime)
{
    if (IsLocalPlayer(side, player))
        SetCameraDistance(side, distance, duration, useRealTime);
}

void SetCameraOrthographicSize(ScriptingApi& side, float size, float duration, bool useRealTime)
{
    CameraOf(side).SetOrthographicSizeSmooth(size, duration, !useRealTime);
}

// Scripts give the pitch in degrees, as the declared argument name says, and it is passed on
// without conversion. The flag is negated as for focus and distance.
void SetCameraPitch(ScriptingApi& side, float pitch, float duration, bool useRealTime)
{
    CameraOf(side).SetPitchToSmooth(pitch, duration, !useRealTime);
}

void SetCameraPitchForPlayer(ScriptingApi& side, int player, float pitch, float duration, bool useRealTime)
{
    if (IsLocalPlayer(side, player))
        SetCameraPitch(side, pitch, duration, useRealTime);
}

// Also in degrees and passed on as given, so any wrapping or limiting of the angle is left to the
// camera.
void SetCameraYaw(ScriptingApi& side, float yaw, float duration, bool useRealTime)
{
    CameraOf(side).SetYawToSmooth(yaw, duration, !useRealTime);
}

void SetCameraYawForPlayer(ScriptingApi& side, int player, float yaw, float duration, bool useRealTime)
{
    if (IsLocalPlayer(side, player))
        SetCameraYaw(side, yaw, duration, useRealTime);
}

// One flag, not a count: the value is simply handed over, so a script that blocks input has to
// call again with false to release it.
void BlockCameraInput(ScriptingApi& side, bool set)
{
    CameraOf(side).SetBlockInput(set);
}

void BlockCameraInputForPlayer(ScriptingApi& side, int player, bool set)
{
    if (IsLocalPlayer(side, player))
        BlockCameraInput(side, set);
}

/// The incoming-wave markers stand at the edge of the area.
void RefreshWaveIndicators(ScriptingApi& side)
{
    // `Spawn` is a pointer that may be null, and then there is no spawn system whose markers could
    // be moved.
    if (side.Sim.Spawn)
        side.Sim.Spawn->UpdateWaveIndicators();
}

// The refresh has to follow the setter. In the other order the markers would be placed by the old
// area and stay there until something else updated them.
void SetCameraVisibleAreaCenter(ScriptingApi& side, float x, float y)
{
    CameraOf(side).SetVisibleAreaCenter({x, y});
    RefreshWaveIndicators(side);
}

// `updateMaxDistance` chooses whether the camera's greatest distance is fitted to the new width as
// well. The markers are refreshed either way, since the edge moves in both cases.
void SetCameraVisibleAreaWidth(ScriptingApi& side, float width, bool updateMaxDistance)
{
    CameraOf(side).SetVisibleAreaWidth(width, updateMaxDistance);
    RefreshWaveIndicators(side);
}

void SetCameraVisibleAreaLength(ScriptingApi& side, float length, bool updateMaxDistance)
{
    CameraOf(side).SetVisibleAreaLength(length, updateMaxDistance);
    RefreshWaveIndicators(side);
}

// Going through the plain setter means that the markers are refreshed too, and only where the area
// really changed.
void SetCameraVisibleAreaCenterForPlayer(ScriptingApi& side, int player, float x, float y)
{
    if (IsLocalPlayer(side, player))
        SetCameraVisibleAreaCenter(side, x, y);
}

void SetCameraVisibleAreaWidthForPlayer(ScriptingApi& side, int player, float width, bool updateMaxDistance)
{
    if (IsLocalPlayer(side, player))
        SetCameraVisibleAreaWidth(side, width, updateMaxDistance);
}

void SetCameraVisibleAreaLengthForPlayer(ScriptingApi& side, int player, float length, bool updateMaxDistance)
{
    if (IsLocalPlayer(side, player))
        SetCameraVisibleAreaLength(side, length, updateMaxDistance);
}

/// The short forms of the visible-area setters, which also fit the camera's greatest distance to the new area.
template <void (*Set)(ScriptingApi&, float, bool)>
void SetFittingDistance(ScriptingApi& side, float size)
{
    // `Set` is a template argument, so each setter gives a separate function with one value to
    // pass. SetCameraVisibleAreaWidth with 30 alone runs as the long form with 30 and true.
    Set(side, size, true);
}

// The same for setters that take a player first. It calls the ForPlayer setter, so the test for
// the local player still applies.
template <void (*Set)(ScriptingApi&, int, float, bool)>
void SetFittingDistanceForPlayer(ScriptingApi& side, int player, float size)
{
    Set(side, player, size, true);
}

// Following a unit is sent as a UI command through the outbox, not called on the camera port as
// the other moves are. A missing unit queues nothing and is not reported.
void QueueCameraFocus(ScriptingApi& side, int player, const Unit& unit, float delay, float offsetX, float offsetY)
{
    const std::optional<Entity> entity = Resolve(side, unit);
    if (!entity)
        return;
    // The delay travels in the command's `Duration` field. The script's offset is a point on the
    // ground, so its y becomes the third component: (2, 3) is sent as {2, 0, 3}, with no height.
    side.Sim.Outbox.EnqueueUiCommand({.Type = UiCommandType::SetCameraFocusUnit,
                                      .BindingEntity = *entity,
                                      .Duration = delay,
                                      .PlayerId = player,
                                      .Offset = {offsetX, 0, offsetY}});
}

// Sends player 0 and makes no test for the local player, so the command is queued whoever plays on
// this machine.
void SetCameraFocusUnit(ScriptingApi& side, const Unit& unit, float delay, float offsetX, float offsetY)
{
    QueueCameraFocus(side, 0, unit, delay, offsetX, offsetY);
}

// The player is tested here and also written into the command, so whatever takes commands from the
// outbox can still see whom it was for.
void SetCameraFocusUnitForPlayer(ScriptingApi& side, int player, const Unit& unit, float delay, float offsetX,
                                 float offsetY)
{
    if (IsLocalPlayer(side, player))
        QueueCameraFocus(side, player, unit, delay, offsetX, offsetY);
}

// Needs no unit: the command names none and leaves `PlayerId` and the other fields at their
// defaults.
void ClearCameraFocusUnit(ScriptingApi& side)
{
    side.Sim.Outbox.EnqueueUiCommand({.Type = UiCommandType::ClearCameraFocusUnit});
}

// Differs from the plain form in two ways: it does nothing for a player who isn't local, and it
// puts the player's id into the command.
void ClearCameraFocusUnitForPlayer(ScriptingApi& side, int player)
{
    if (IsLocalPlayer(side, player))
        side.Sim.Outbox.EnqueueUiCommand({.Type = UiCommandType::ClearCameraFocusUnit, .PlayerId = player});
}

/// A getter whose value this machine's camera gives, and a replay its recording. `Key` is the function's name.
template <auto Method, const char* Key>
auto Logged(ScriptingApi& side)
{
    // The camera is read inside the lambda, not before the call, so that `GetLoggedTriggerValue`
    // decides whether the read is needed. `Method` is a member pointer, so one template serves
    // each getter without arguments, and the return type follows from it.
    return GetLoggedTriggerValue(side, Key, [&] { return (CameraOf(side).*Method)(); });
}

/// A point of the ground plane, recorded as a vector of three singles with the point in its first two, the form that
/// replays keep for it.
template <auto Method, const char* Key>
Float2 LoggedPoint(ScriptingApi& side)
{
    // A point (4, 7) is logged as (4, 7, 0), and `xy` gives (4, 7) back. Logging the two-part
    // point directly would change the form that existing replays hold.
    const Float3 recorded = GetLoggedTriggerValue(side, Key, [&] {
        const Float2 point = (CameraOf(side).*Method)();
        return Float3{point.x, point.y, 0};
    });
    return recorded.xy();
}

// Written out because it takes arguments, which `Logged` has no room for. Only the function's name
// is given to the log as key; x and y are not part of it.
float GetCameraTargetPointMaxDistance(ScriptingApi& side, float x, float y)
{
    return GetLoggedTriggerValue(side, "GetCameraTargetPointMaxDistance", [&] {
        return CameraOf(side).TargetPointMaxDistance({x, y});
    });
}

// These are named arrays because a string literal can't be a template argument, while the address
// of a constant array can. Each text must equal the name under which DeclareCamera adds the
// getter.
constexpr char OrthographicSizeKey[] = "GetCameraOrthographicSize";
constexpr char PitchKey[] = "GetCameraPitch";
constexpr char YawKey[] = "GetCameraYaw";
constexpr char MaxDistanceKey[] = "GetCameraMaxDistance";
constexpr char MinDistanceKey[] = "GetCameraMinDistance";
// This key and the next belong to the point getters, which log three numbers; the others log the
// camera's value as it is.
constexpr char FocalPointKey[] = "GetCameraCurrentFocalPoint";
constexpr char CenterKey[] = "GetCameraBoundsCenterPoint";
constexpr char WidthKey[] = "GetCameraBoundsWidth";
constexpr char HeightKey[] = "GetCameraBoundsHeight";

} // namespace

// Functions that change the camera are added through `local`, those that read it through `api`
// itself. A new getter belongs in the second group and must take its value from
// `GetLoggedTriggerValue`; otherwise a script in a replay could see another camera and take
// another course than in the game.
void DeclareCamera(Api api)
{
    const Api local = api.Unrecorded();
    local.Add("SetCameraFocus", SetCameraFocus, {"x", "y", Arg("duration") = 1.0, Arg("useRealTime") = false})
        .Editor("Camera", "Focus Camera On Position", "Focus camera at (%1, %2) (duration %3 real time %4)");
    // The flag's name differs from the entry above on purpose: the two C++ functions read it in
    // opposite senses, so name and function have to be changed together.
    local.Add("SetCameraFocusSmoothOvertime", SetCameraFocusSmoothOvertime,
              {"x", "y", "duration", Arg("useGameTime") = false});
    local
        .Add("SetCameraFocusSmoothOvertimeForPlayer", SetCameraFocusForPlayer,
             {"player", "x", "y", "duration", Arg("useRealTime") = false})
        .Editor("Camera", "Focus Camera On Position With Duration For Player",
                "Focus player %1 camera at (%2, %3) (duration %4 real time %5)");
    // The duration defaults to 1 here, while the SmoothOvertime forms require it.
    local
        .Add("SetCameraDistance", SetCameraDistance,
             {"targetDistance", Arg("duration") = 1.0, Arg("useRealTime") = false})
        .Editor("Camera", "Set Camera Distance", "Set camera distance to %1 (duration %2 real time %3)");
    local.Add("SetCameraDistanceSmoothOvertime", SetCameraDistanceSmoothOvertime,
              {"targetDistance", "duration", Arg("useGameTime") = false});
    local
        .Add("SetCameraDistanceSmoothOvertimeForPlayer", SetCameraDistanceForPlayer,
             {"player", "targetDistance", "duration", Arg("useRealTime") = false})
        .Editor("Camera", "Set Camera Distance With Duration For Player",
                "Set player %1 camera distance to %2 (duration %3 real time %4)");
    local
        .Add("SetCameraOrthographicSize", SetCameraOrthographicSize,
             {"targetSize", "duration", Arg("useRealTime") = false})
        .Editor("Camera", "Set Camera Size for Orthographic mode",
                "Set orthographic camera size to %1 (duration %2 real time %3)");
    // The limits on the size are set at once, without duration or clock, so a short lambda that
    // forwards the value is enough.
    local
        .Add("SetCameraMinOrthographicSize",
             [](ScriptingApi& side, float size) { CameraOf(side).SetMinOrthographicSize(size); }, {"targetSize"})
        .Editor("Camera", "Set Camera Min Size for Orthographic mode", "Set min orthographic camera size to %1");
    local
        .Add("SetCameraMaxOrthographicSize",
             [](ScriptingApi& side, float size) { CameraOf(side).SetMaxOrthographicSize(size); }, {"targetSize"})
        .Editor("Camera", "Set Camera Max Size for Orthographic mode", "Set max orthographic camera size to %1");
    local
        .Add("SetCameraPitchSmoothOvertime", SetCameraPitch, {"targetPitchDeg", "duration", Arg("useRealTime") = false})
        .Editor("Camera", "Set Camera Pitch With Duration", "Set camera pitch to %1 (duration %2 real time %3)");
    local
        .Add("SetCameraPitchSmoothOvertimeForPlayer", SetCameraPitchForPlayer,
             {"player", "targetPitchDeg", "duration", Arg("useRealTime") = false})
        .Editor("Camera", "Set Camera Pitch With Duration For Player",
                "Set player %1 camera pitch to %2 (duration %3 real time %4)");
    local.Add("SetCameraYawSmoothOvertime", SetCameraYaw, {"targetYawDeg", "duration", Arg("useRealTime") = false})
        .Editor("Camera", "Set Camera Yaw With Duration", "Set camera yaw to %1 (duration %2 real time %3)");
    local
        .Add("SetCameraYawSmoothOvertimeForPlayer", SetCameraYawForPlayer,
             {"player", "targetYawDeg", "duration", Arg("useRealTime") = false})
        .Editor("Camera", "Set Camera Yaw With Duration For Player",
                "Set player %1 camera yaw to %2 (duration %3 real time %4)");
    local.Add("BlockCameraInput", BlockCameraInput, {"set"})
        .Editor("Camera", "Block Camera User Input", "Set block camera input to %1");
    local.Add("BlockCameraInputForPlayer", BlockCameraInputForPlayer, {"player", "set"})
        .Editor("Camera", "Block Camera User Input For Player", "Set player %1 block camera input to %2");

    local.Add("SetCameraVisibleAreaCenter", SetCameraVisibleAreaCenter, {"x", "y"})
        .Editor("Camera", "Set Camera Visible Area Center", "Set camera visible area center to (%1, %2)");
    // The longer forms come first, so that a call with the flag finds them.
    local.Add("SetCameraVisibleAreaWidth", SetCameraVisibleAreaWidth, {"width", "updateMaxDistance"})
        .Editor("Camera", "Set Camera Visible AreaWidth",
                "Set camera visible area width to %1 (update max dispatch %2)");
    // Added after the form with two arguments, and must stay after it. A width alone also fits the
    // greatest distance; to keep that distance, a script has to call the longer form with false.
    local.Add("SetCameraVisibleAreaWidth", SetFittingDistance<SetCameraVisibleAreaWidth>, {"width"}).Doc("Camera");
    local.Add("SetCameraVisibleAreaLength", SetCameraVisibleAreaLength, {"length", "updateMaxDistance"})
        .Editor("Camera", "Set Camera Visible Area Length",
                "Set camera visable area length to %1 (update max dispatch %2)");
    local.Add("SetCameraVisibleAreaLength", SetFittingDistance<SetCameraVisibleAreaLength>, {"length"}).Doc("Camera");
    local.Add("SetCameraVisibleAreaCenterForPlayer", SetCameraVisibleAreaCenterForPlayer, {"player", "x", "y"})
        .Editor("Camera", "Set Camera Visible Area CenterForPlayer",
                "Set player %1 camera visible area center to (%2, %3)");
    local
        .Add("SetCameraVisibleAreaWidthForPlayer", SetCameraVisibleAreaWidthForPlayer,
             {"player", "width", "updateMaxDistance"})
        .Editor("Camera", "Set Camera Visible AreaWidth For Player",
                "Set player %1 camera visible area width to %2 (update max distance %3)");
    // The same pair for one player, again with the longer form first: three arguments there, two
    // here.
    local
        .Add("SetCameraVisibleAreaWidthForPlayer", SetFittingDistanceForPlayer<SetCameraVisibleAreaWidthForPlayer>,
             {"player", "width"})
        .Doc("Camera");
    local
        .Add("SetCameraVisibleAreaLengthForPlayer", SetCameraVisibleAreaLengthForPlayer,
             {"player", "length", "updateMaxDistance"})
        .Editor("Camera", "Set Camera Visible Area Length For Player",
                "Set player %1 camera visiable area length to %2 (update max distance %3)");
    local
        .Add("SetCameraVisibleAreaLengthForPlayer", SetFittingDistanceForPlayer<SetCameraVisibleAreaLengthForPlayer>,
             {"player", "length"})
        .Doc("Camera");

    // Both offsets default to 0, which centres on the unit itself; the delay has no default.
    local.Add("SetCameraFocusUnit", SetCameraFocusUnit, {"unit", "delay", Arg("offsetX") = 0.0, Arg("offsetY") = 0.0})
        .Editor("Camera", "Focus Unit", "Focus camera on %1 (delay %2 offset (%3, %4))");
    local.Add("ClearCameraFocusUnit", ClearCameraFocusUnit)
        .Editor("Camera", "Clear Focus Unit", "Clear camera focus on unit");
    local
        .Add("SetCameraFocusUnitForPlayer", SetCameraFocusUnitForPlayer,
             {"player", "unit", "delay", Arg("offsetX") = 0.0, Arg("offsetY") = 0.0})
        .Editor("Camera", "Focus Unit For Player", "Focus player %1 camera on %2 (delay %3 offset (%4, %5))");
    local.Add("ClearCameraFocusUnitForPlayer", ClearCameraFocusUnitForPlayer, {"player"})
        .Editor("Camera", "Clear Focus Unit For Player", "Clear player %1 camera focus on unit");

    // From here on the functions return values. Each name must match the key given to its
    // template, since the two are written separately and nothing compares them.
    api.Add("GetCameraOrthographicSize", Logged<&ScriptCamera::OrthographicSize, OrthographicSizeKey>)
        .Editor("Camera", "Get Camera Size for Orthographic mode", "Orthographic camera size");
    api.Add("GetCameraPitch", Logged<&ScriptCamera::Pitch, PitchKey>)
        .Editor("Camera", "Get Camera Pitch With Duration", "Camera pitch");
    api.Add("GetCameraYaw", Logged<&ScriptCamera::Yaw, YawKey>)
        .Editor("Camera", "Get Camera Yaw With Duration", "Camera yaw");
    api.Add("GetCameraMaxDistance", Logged<&ScriptCamera::MaxDistance, MaxDistanceKey>)
        .Editor("Camera", "Get Max Camera Distance", "Camera max distance");
    api.Add("GetCameraMinDistance", Logged<&ScriptCamera::MinDistance, MinDistanceKey>)
        .Editor("Camera", "Get Min Camera Distance", "Camera min distance");
    // Scripts receive a `Float2`; the third number exists only in the log.
    api.Add("GetCameraCurrentFocalPoint", LoggedPoint<&ScriptCamera::CurrentFocalPoint, FocalPointKey>)
        .Editor("Camera", "Get Camera Focal Point", "Camera Focal Point");
    // What scripts call the camera's bounds is the port's visible area, the one that the
    // SetCameraVisibleArea functions change.
    api.Add("GetCameraBoundsCenterPoint", LoggedPoint<&ScriptCamera::VisibleAreaCenter, CenterKey>)
        .Editor("Camera", "Get Camera Bounds Center Point", "Camera bounds center point");
    api.Add("GetCameraBoundsWidth", Logged<&ScriptCamera::VisibleAreaWidth, WidthKey>)
        .Editor("Camera", "Get Camera Bounds Width", "Camera bounds width");
    api.Add("GetCameraBoundsHeight", Logged<&ScriptCamera::VisibleAreaHeight, HeightKey>)
        .Editor("Camera", "Get Camera Bounds Height", "Camera bounds height");
    // The only getter here with arguments. Its key is written inside the function, so a change of
    // this name has to be made there as well.
    api.Add("GetCameraTargetPointMaxDistance", GetCameraTargetPointMaxDistance, {"x", "y"})
        .Editor("Camera", "Get Camera Target Point Max Distance", "Camera max distance to target (%1, %2)");
}

} // namespace ZEVO::Engine::Scripting
