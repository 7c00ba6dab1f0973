// The poses of the sample's walkers, flyers, buildings and ships in each clip.

#include "Tools/SampleArt/Units/Motions.h"

#include <cmath>

namespace ZEVO::Tools {

using namespace Platform;

namespace {

float Wave(float t)
{
    // One whole turn per clip: t = 0 and t = 1 give the same value, so a looping clip closes
    // without a jump.
    return std::sin(2 * Pi * t);
}

/// Rises from 0 to 1 between two times.
float Ramp(float t, float from, float to)
{
    return glm::smoothstep(from, to, t);
}

/// Peaks at the middle of a clip.
float Lunge(float t)
{
    // Stays 0 until 0.35, holds 1 from 0.5 to 0.55, and is back at 0 when the clip ends.
    return Ramp(t, 0.35f, 0.5f) - Ramp(t, 0.55f, 1);
}

} // namespace

// Bones that a clip doesn't mention keep their rest, which is what a new `Pose` holds.
Pose Walker(Clip clip, float t)
{
    Pose pose;
    switch (clip) {
    case Clip::Attack: {
        // The arm drops over the same span in which `Lunge` rises, 0.35 to 0.5, so it sweeps from
        // -130 to 15 degrees in one stroke.
        const float raised = Ramp(t, 0, 0.35f) - Ramp(t, 0.35f, 0.5f);
        pose[RightArm].Turn.x = -130 * raised + 15 * Lunge(t);
        pose[Body].Turn = {18 * Lunge(t) - 8 * raised, 25 * (raised - Lunge(t)), 0};
        pose[Root].Shift.z = 0.12f * Lunge(t);
        break;
    }
    case Clip::Death: {
        const float fallen = Ramp(t, 0.1f, 0.6f);
        // The turn about the feet lays the figure on its back, and the small lift makes up for the
        // body's thickness.
        pose[Root] = {.Turn = {-88 * fallen, 0, 0}, .Shift = {0, 0.12f * fallen, 0}};
        pose[LeftArm].Turn.z = -70 * fallen;
        pose[RightArm].Turn.z = 70 * fallen;
        break;
    }
    case Clip::Idle:
        pose[Body].Shift.y = 0.012f * Wave(t);
        pose[Head].Turn.y = 12 * Wave(t);
        pose[LeftArm].Turn.x = pose[RightArm].Turn.x = 4 * Wave(t + 0.25f);
        break;
    case Clip::Walk:
        pose[LeftLeg].Turn.x = 40 * Wave(t);
        pose[RightLeg].Turn.x = -40 * Wave(t);
        pose[LeftArm].Turn.x = -30 * Wave(t);
        pose[RightArm].Turn.x = 22 * Wave(t);
        pose[Body].Turn = {6, 0, 4 * Wave(t)};
        // Two bobs per clip, highest as the legs pass each other and lowest at full stride.
        pose[Root].Shift.y = 0.04f * std::abs(Wave(t + 0.25f));
        break;
    }
    return pose;
}

Pose Flyer(Clip clip, float t)
{
    Pose pose;
    // Whole numbers of beats let the looping clips close.
    const float beat = Wave(t * (clip == Clip::Idle ? 3 : 2));
    const float fallen = clip == Clip::Death ? Ramp(t, 0, 0.7f) : 0;
    // The beating fades out as the body falls.
    pose[RightArm].Turn.z = 40 * beat * (1 - fallen);
    pose[LeftArm].Turn.z = -pose[RightArm].Turn.z;
    pose[Body].Shift.y = -0.04f * beat * (1 - fallen) - 0.7f * fallen;
    pose[Body].Turn.z = 170 * fallen;
    if (clip == Clip::Attack) {
        pose[Body].Turn.x = 40 * Lunge(t);
        pose[Root].Shift = Vec3(0, -0.2f, 0.25f) * Lunge(t);
    }
    return pose;
}

Pose Building(Clip clip, float t)
{
    Pose pose;
    if (clip == Clip::Attack) {
        pose[RightArm].Shift.z = -0.16f * Lunge(t);
        pose[Body].Turn.x = -6 * Lunge(t);
    } else if (clip == Clip::Death) {
        const float fallen = Ramp(t, 0, 0.8f);
        // Every other bone hangs from the root, so this squashes the whole building to 15 percent
        // of its height.
        pose[Root].Scale.y = 1 - 0.85f * fallen;
        pose[Body].Turn.z = 35 * fallen;
    } else {
        pose[Body].Turn.y = 14 * Wave(t);
    }
    return pose;
}

// Moves only the root, so the ship rolls and sinks in one piece. Idle and walk share one motion.
Pose Vessel(Clip clip, float t)
{
    Pose pose;
    if (clip == Clip::Attack)
        pose[Root].Turn.z = 6 * Lunge(t);
    else if (clip == Clip::Death)
        pose[Root] = {.Turn = Vec3(-25, 0, 18) * Ramp(t, 0, 1), .Shift = {0, -1.6f * Ramp(t, 0, 1), 0}};
    else
        pose[Root] = {.Turn = {Wave(t + 0.25f), 0, 2.5f * Wave(t)}, .Shift = {0, 0.03f * Wave(t + 0.1f), 0}};
    return pose;
}

} // namespace ZEVO::Tools
