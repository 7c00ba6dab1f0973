// Forwards the camera script functions (`Scripting::ScriptCamera`) to the live `CameraController`; CameraController.cpp
// decides every move.

#include "Engine/UI/MatchCamera/ScriptedCamera.h"

namespace ZEVO::Engine::UI {

using Scripting::Float2;
using C = CameraController;

// The lambda may capture the arguments by reference because `Act` runs it before returning. With
// no live controller the call is dropped, not queued for a later one.
void ScriptedCamera::SetFocusSmooth(float x, float y, float duration, bool useGameTime)
{
    Act([&](C& c) { c.SetFocusSmooth(x, y, duration, useGameTime); });
}

void ScriptedCamera::ZoomToSmooth(float distance, float duration, bool useGameTime)
{
    Act([&](C& c) { c.ZoomToSmooth(distance, duration, useGameTime); });
}

void ScriptedCamera::SetOrthographicSizeSmooth(float size, float duration, bool useGameTime)
{
    Act([&](C& c) { c.SetOrthographicSizeSmooth(size, duration, useGameTime); });
}

// The result depends on the largest size in force: with limits 2.6 and 5, asking for 6 gives 5. To
// move the range up to 6..8, set the largest size first.
void ScriptedCamera::SetMinOrthographicSize(float size)
{
    Act([&](C& c) { c.SetMinOrthographicSize(size); });
}

void ScriptedCamera::SetMaxOrthographicSize(float size)
{
    Act([&](C& c) { c.SetMaxOrthographicSize(size); });
}

void ScriptedCamera::SetPitchToSmooth(float pitch, float duration, bool useGameTime)
{
    Act([&](C& c) { c.SetPitchToSmooth(pitch, duration, useGameTime); });
}

void ScriptedCamera::SetYawToSmooth(float yaw, float duration, bool useGameTime)
{
    Act([&](C& c) { c.SetYawToSmooth(yaw, duration, useGameTime); });
}

// Passing false does not by itself give input back: `BlockInputControl` stays true until loading
// has finished and while the intro runs.
void ScriptedCamera::SetBlockInput(bool set)
{
    Act([&](C& c) { c.SetBlockInput(set); });
}

void ScriptedCamera::SetVisibleAreaCenter(Float2 centre)
{
    Act([&](C& c) { c.SetVisibleAreaCenter({centre.x, centre.y}); });
}

// Unless the level gives the height on its own, a small width reads back larger: with
// `MinDistance` at 16 the floor is 16 * 0.77510625, about 12.4.
void ScriptedCamera::SetVisibleAreaWidth(float width, bool updateMaxDistance)
{
    Act([&](C& c) { c.SetVisibleAreaWidth(width, updateMaxDistance); });
}

void ScriptedCamera::SetVisibleAreaLength(float length, bool updateMaxDistance)
{
    Act([&](C& c) { c.SetVisibleAreaLength(length, updateMaxDistance); });
}

float ScriptedCamera::OrthographicSize() const
{
    return Get([](const C& c) { return c.GetOrthographicSize(); });
}

float ScriptedCamera::Pitch() const
{
    return Get([](const C& c) { return c.GetPitch(); });
}

float ScriptedCamera::Yaw() const
{
    return Get([](const C& c) { return c.GetYaw(); });
}

float ScriptedCamera::MaxDistance() const
{
    return Get([](const C& c) { return c.GetMaxDistance(); });
}

float ScriptedCamera::MinDistance() const
{
    return Get([](const C& c) { return c.GetMinDistance(); });
}

// The lambda's return type also sets what `Get` returns without a controller, here a
// value-initialised `Float2`.
Float2 ScriptedCamera::CurrentFocalPoint() const
{
    return Get([](const C& c) { return Float2{c.GetFocalPoint().x, c.GetFocalPoint().y}; });
}

Float2 ScriptedCamera::VisibleAreaCenter() const
{
    // The centre arrives as (x, y, 0), so world z is in `y`; reading `z` would always give 0.
    return Get([](const C& c) { return Float2{c.GetVisibleAreaCenter().x, c.GetVisibleAreaCenter().y}; });
}

float ScriptedCamera::VisibleAreaWidth() const
{
    return Get([](const C& c) { return c.GetVisibleAreaWidth(); });
}

float ScriptedCamera::VisibleAreaHeight() const
{
    return Get([](const C& c) { return c.GetVisibleAreaHeight(); });
}

float ScriptedCamera::TargetPointMaxDistance(Float2 point) const
{
    return Get([&](const C& c) { return c.GetTargetPointMaxDistance({point.x, point.y}); });
}

} // namespace ZEVO::Engine::UI
