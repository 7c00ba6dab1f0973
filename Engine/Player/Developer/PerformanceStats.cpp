// Draws one series of frame times as a timeline and a distribution; see PerformanceStats.h. A bar's scale tops at 1.1
// times the larger of `OkThreshold` and the largest sample shown; a sample is green up to `GoodThreshold`, yellow to
// `OkThreshold`, orange to `BadThreshold`, red above, the threshold lines at a fifth of the alpha. The timeline shows
// the newest samples that fit, the newest at the right; a distribution bar's width is its share of the time, each
// time counted under its whole milliseconds (16.9 under 16).
#include "Engine/Player/Developer/PerformanceStats.h"

#include <algorithm>
#include <cmath>

namespace ZEVO::Engine::Player {

using namespace Platform;

namespace {

constexpr float LineThickness = 1;

Color WithAlpha(Color color, float alpha)
{
    color.A = alpha;
    return color;
}

} // namespace

void PerformanceStats::Add(float value)
{
    Records.push_back(value);
    ++Distribution[static_cast<int>(std::trunc(value))];
}

void PerformanceStats::Clear()
{
    Records.clear();
    Distribution.clear();
}

void PerformanceStats::AddBar(std::vector<Quad>& quads, Vec2 size, float top, float left, float right, float value,
                              float alpha) const
{
    const float h = size.y;
    const float v = value / top * h;
    // Heights measured up from the bottom edge.
    const auto band = [&](float from, float to, Color color) {
        if (to > from)
            quads.push_back({{left, h - to, right - left, to - from}, WithAlpha(color, alpha)});
    };
    const float g = GoodThreshold / top * h, o = OkThreshold / top * h, b = BadThreshold / top * h;
    band(0, std::min(g, v), Green);
    if (v > g)
        band(g, std::min(o, v), Yellow);
    if (v > o)
        band(o, std::min(b, v), Orange);
    if (v > b)
        band(b, v, Red);
}

void PerformanceStats::AddThresholdLines(std::vector<Quad>& quads, Vec2 size, float top, float alpha) const
{
    for (const auto& [threshold, color] :
         {std::pair{GoodThreshold, Green}, {OkThreshold, Yellow}, {BadThreshold, Red}}) {
        const float height = threshold / top * size.y;
        if (height < size.y)
            quads.push_back({{0, size.y - height, size.x, LineThickness}, WithAlpha(color, alpha * 0.2f)});
    }
}

auto PerformanceStats::DrawTimeline(Vec2 size, float alpha) const -> std::vector<Quad>
{
    std::vector<Quad> quads{{{0, 0, size.x, size.y}, WithAlpha(Black, alpha)}};
    if (Records.empty())
        return quads;

    // Going back from the newest, as many as fit.
    float width = 0, largest = 0;
    std::size_t count = 0;
    for (auto sample = Records.rbegin(); sample != Records.rend(); ++sample) {
        if (width + GetValueLength(*sample) > size.x)
            break;
        width += GetValueLength(*sample);
        largest = std::max(largest, *sample);
        ++count;
    }
    const float top = 1.1f * std::max(OkThreshold, largest);
    float right = size.x;
    for (std::size_t i = 0; i < count; ++i) {
        const float sample = Records[Records.size() - 1 - i];
        const float left = right - GetValueLength(sample);
        AddBar(quads, size, top, left, right, sample, alpha);
        right = left;
    }
    AddThresholdLines(quads, size, top, alpha);
    return quads;
}

auto PerformanceStats::DrawDistribution(Vec2 size, float alpha) const -> std::vector<Quad>
{
    std::vector<Quad> quads{{{0, 0, size.x, size.y}, WithAlpha(Black, alpha)}};
    if (Distribution.empty())
        return quads;

    float total = 0;
    for (const auto& [key, count] : Distribution)
        total += GetValueLength(static_cast<float>(key)) * static_cast<float>(count);
    const float top = 1.1f * std::max(OkThreshold, static_cast<float>(Distribution.rbegin()->first));
    float accumulated = 0;
    for (const auto& [key, count] : Distribution) {
        const float share = GetValueLength(static_cast<float>(key)) * static_cast<float>(count);
        if (total > 0)
            AddBar(quads, size, top, size.x * accumulated / total, size.x * (accumulated + share) / total,
                   static_cast<float>(key), alpha);
        accumulated += share;
    }
    AddThresholdLines(quads, size, top, alpha);
    return quads;
}

} // namespace ZEVO::Engine::Player
