#pragma once

#include "Platform/Scene/Math.h"

#include <map>
#include <vector>

namespace ZEVO::Engine::Player {

/// One series of frame times, in milliseconds, and the bars that show it. Bars stand in a rectangle of the caller's
/// size whose y counts down from the top, and are coloured in bands by the thresholds.
struct PerformanceStats {
    /// A filled rectangle, in the drawing rectangle's coordinates.
    struct Quad {
        Platform::Rect Area;
        Platform::Color Color;
    };

    static constexpr Platform::Color Red{1, 0, 0, 1}, Orange{1, 0.5f, 0, 1}, Yellow{1, 1, 0, 1}, Green{0, 1, 0, 1},
        Black{0, 0, 0, 1};

    /// Every sample, oldest first. It grows until cleared.
    std::vector<float> Records;
    /// Samples by whole milliseconds, truncated: 16.9 counts as 16.
    std::map<int, int> Distribution;
    float GoodThreshold = 16;
    float OkThreshold = 33;
    float BadThreshold = 100;
    /// A bar is as wide as its value over `GoodThreshold`; else each is 1 wide.
    bool ScaleWidth = true;

    void Add(float value);
    void Clear();
    float GetValueLength(float value) const { return ScaleWidth ? value / GoodThreshold : 1; }

    /// The newest samples that fit side by side, newest at the right edge, over a black background, with the
    /// threshold lines that fall inside.
    std::vector<Quad> DrawTimeline(Platform::Vec2 size, float alpha) const;
    /// One bar for each whole millisecond, in ascending order, as wide as its share of the time.
    std::vector<Quad> DrawDistribution(Platform::Vec2 size, float alpha) const;

private:
    /// A bar of `value` from `left` to `right`, in bands, and the threshold lines.
    void AddBar(std::vector<Quad>& quads, Platform::Vec2 size, float top, float left, float right, float value,
                float alpha) const;
    void AddThresholdLines(std::vector<Quad>& quads, Platform::Vec2 size, float top, float alpha) const;
};

} // namespace ZEVO::Engine::Player
