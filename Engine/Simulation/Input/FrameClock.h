#pragma once

#include "Engine/Common/FP.h"

namespace ZEVO::Engine::Simulation {

/// The game's time, in seconds. The input system advances it as it takes a frame.
struct FrameClock {
    /// Whether the current tick carries a frame.
    bool NewFrame = false;
    /// Frames taken; 1 during the first.
    std::int32_t FrameCount = 0;

    /// The length of a frame: one over the frame rate.
    FP TargetFrameTime;
    float TargetFrameTimeFloat = 0;
    FP GameTime;

    /// The step and the clock of the game's rules: the two above, stretched by the speed factor.
    FP ScaledDeltaTime;
    FP ScaledGameTime;

    /// The real time that the frame is meant to take at the current pace, whatever this machine does to catch up.
    FP RealDeltaTime;

    // For the presentation only: these differ from machine to machine.
    /// The host's time when the frame was taken, and the host seconds from then until the next is due.
    float HostTime = 0;
    float NextDeltaTime = 0;
    float AnimationTimeScale = 0;

    std::int32_t GetTimeInMilliseconds() const { return (GameTime * 1000).AsInt(); }
    /// "[12.5000]"
    std::string FormatScaledGameTimeForLog() const { return "[" + ScaledGameTime.ToString("F4") + "]"; }
};

} // namespace ZEVO::Engine::Simulation
