#pragma once

// `--test-steps FILE`: a file of steps that drives the whole program as a player would (`TestSteps`), for tests.

#include "Platform/Core/Files.h"

#include <functional>
#include <string>
#include <vector>

namespace ZEVO::Platform {
class Scene;
}

namespace ZEVO::Tolvane {

/// Drives the whole program as a player would, for tests that run it from its launch scene: a file of steps, one a
/// line, each of which waits until its condition holds and then acts. Blank lines and lines that begin with "#" are
/// skipped.
///
///     scene NAME        waits until the scene NAME is loaded
///     frames N          waits until N more frames have been drawn
///     seconds S         waits until S more seconds of frame time have passed, as fades and time-outs count them
///     shown TEXT        waits until a label that reads TEXT shows
///     absent TEXT       fails the run if a label that reads TEXT shows now
///     click TEXT        waits for a button that can be pressed and whose label reads TEXT, or whose object's path
///                       ends in TEXT, then clicks its middle with the mouse, through the same input as the window's
///     tap UNIT          waits for a unit of the type UNIT in view in the level being played, then clicks the
///                       point of the screen where it stands, as `click` does
///     showing PATH      waits until an object whose path ends in PATH is active and drawn at a size above nothing
///     pace FPS          from the next frame on, each frame counts for 1/FPS s of frame time, however long it took to
///                       draw; 0 goes back to real time. Counts of frames then hold on any machine
///     note TEXT         writes "TEXT drawn=D simulated=S" on standard output: the frames drawn so far, and the
///                       simulation frames of the level being played (0 without one)
///     screenshot FILE   saves the frame just drawn as PNG
///     quit              ends the program
///
/// A step that waits for longer than `StepTimeoutSeconds` of real time fails the run, naming its line. It catches a
/// step that can never be met, not a slow machine: drawn in software on a loaded machine, a step may wait minutes.
class TestSteps {
public:
    static constexpr double StepTimeoutSeconds = 600;

    /// Throws `std::runtime_error`, naming the line, for a step that does not read.
    static TestSteps Load(const Platform::Path& file);

    /// Runs the steps whose turn it is; called after each drawn frame. True once "quit" has run. Throws when a step
    /// has waited too long.
    bool AfterFrame(Platform::Scene& scene, const std::function<void(const std::string& file)>& screenshot);

private:
    struct Step {
        enum class Kind {
            Scene,
            Frames,
            Seconds,
            Shown,
            Absent,
            Click,
            Tap,
            Showing,
            Pace,
            Note,
            Screenshot,
            Quit
        } Action;
        std::string Argument;
        /// Frames, seconds or frames a second.
        double Amount = 0;
        int Line = 0;
    };

    /// True when the step is done; false while it waits.
    bool Run(const Step& step, Platform::Scene& scene, const std::function<void(const std::string& file)>& screenshot);

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    /// Frames drawn, and when the current step began to wait: in frames, in frame time and in real time.
    int m_frame = 0;
    int m_stepStartFrame = 0;
    double m_stepStartFrameTime = 0;
    double m_stepStartTime = -1;
};

} // namespace ZEVO::Tolvane
