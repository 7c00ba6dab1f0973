// Decides a spline's points, its length and the point at a share of it.

#include "Engine/Presentation/Renderers/Splines/SplineManager.h"

#include "Engine/Presentation/Renderers/Splines/Bezier.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Evaluates a chain of Bezier segments between neighbouring control points. GetPoint picks the
// kind of curve from the handles the two ends have, Sample walks it in even steps of t, and the
// lengths are sums over those samples. GetPointAt uses these lengths to find the segment in which
// a share of the whole curve falls. Nothing is cached, so changed points count at the next call,
// and each length query samples the curve again.
void SplinePoint::Describe(Fields& fields)
{
    fields.Add("WorldPosition", WorldPosition);
    fields.Add("Handle1", Handle1);
    fields.Add("Handle2", Handle2);
    fields.Add("HandleStyle", HandleStyle);
}

void SplineManager::Describe(Fields& fields)
{
    fields.Add("ControlPts", ControlPts);
    fields.Add("Resolution", Resolution);
    fields.Add("Close", Close);
    fields.Add("ShowGizmo", ShowGizmo);
}

int SplineManager::GetPointIndex(const SplinePoint& point) const
{
    // Equality compares the position, both handles and the handle style, so a point at the same
    // place with other handles does not match. Of duplicates, the first is found.
    const auto found = std::ranges::find(ControlPts, point);
    return found == ControlPts.end() ? -1 : static_cast<int>(found - ControlPts.begin());
}

void SplineManager::RemovePoint(const SplinePoint& point)
{
    if (const int index = GetPointIndex(point); index >= 0)
        ControlPts.erase(ControlPts.begin() + index);
}

Vec3 SplineManager::GetPoint(const SplinePoint& from, const SplinePoint& to, float t) const
{
    const bool leaves = from.Handle2 != Vec3(0), arrives = to.Handle1 != Vec3(0);
    // Only this straight case lets t run past the ends; the curves below clamp it.
    if (!leaves && !arrives)
        return GetLinearPoint(from.WorldPosition, to.WorldPosition, t);
    const Mat4 toWorld = Object().LocalToWorld();
    // Handles are stored in the object's space but control points in world space, so only the
    // handles are transformed. Moving the object therefore bends the curve and leaves its control
    // points in place.
    const Vec3 outgoing = TransformPoint(toWorld, from.Handle2), incoming = TransformPoint(toWorld, to.Handle1);
    if (leaves && arrives)
        return GetCubicCurvePoint(from.WorldPosition, outgoing, incoming, to.WorldPosition, t);
    // The one handle that exists becomes the middle control point, whichever end it belongs to.
    return GetQuadraticCurvePoint(from.WorldPosition, leaves ? outgoing : incoming, to.WorldPosition, t);
}

std::vector<Vec3> SplineManager::Sample(const SplinePoint& from, const SplinePoint& to, int resolution) const
{
    std::vector<Vec3> samples{from.WorldPosition};
    // Gives one sample more than the resolution: 4 yields the start and then t = 0.25, 0.5, 0.75
    // and 1. With 0 only the start is left, and the length comes out as 0.
    for (int i = 1; i <= resolution; ++i)
        samples.push_back(GetPoint(from, to, static_cast<float>(i) / static_cast<float>(resolution)));
    return samples;
}

float SplineManager::ApproximateLength(const SplinePoint& from, const SplinePoint& to, int resolution) const
{
    // Sums straight chords, so a curved segment measures slightly short, and less so at a higher
    // resolution.
    const std::vector<Vec3> samples = Sample(from, to, resolution);
    float length = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        length += glm::distance(samples[i - 1], samples[i]);
    return length;
}

float SplineManager::Length() const
{
    float length = 0;
    // Three points make two segments, or three when closed, where After wraps from the last point
    // to the first.
    for (std::size_t i = 0; i < SegmentCount(); ++i)
        length += ApproximateLength(ControlPts[i], After(i), Resolution);
    return length;
}

Vec3 SplineManager::GetPointAt(float t) const
{
    if (ControlPts.empty())
        throw std::out_of_range("The curve has no points.");
    if (t <= 0 || t >= 1)
        return (t <= 0 ? ControlPts.front() : ControlPts.back()).WorldPosition;

    const float length = Length();
    float start = 0;
    // A length of 0, as when all points coincide, skips the loop and with it the division by zero.
    for (std::size_t i = 0; i < SegmentCount() && length > 0; ++i) {
        const float share = ApproximateLength(ControlPts[i], After(i), 10) / length;
        // With segments 30 and 10 long the shares are 0.75 and 0.25, so t = 0.9 falls in the
        // second one, at (0.9 - 0.75) / 0.25 = 0.6. That is the curve's own parameter, so within a
        // bent segment the distance is only approximate.
        if (t < start + share)
            return GetPoint(ControlPts[i], After(i), (t - start) / share);
        start += share;
    }
    // The shares are measured more coarsely than the length, so they fall a little short of 1.
    return (Close ? ControlPts.front() : ControlPts.back()).WorldPosition;
}

void SplineManager::OnUpdate()
{
    Graphics* graphics = ShowGizmo ? GetScene().FindService<Graphics>() : nullptr;
    if (!graphics)
        return;
    // Built anew on each update, so the drawn line follows edits to the points.
    const auto lines = std::make_shared<Mesh>();
    for (std::size_t i = 0; i < SegmentCount(); ++i) {
        const std::vector<Vec3> samples = Sample(ControlPts[i], After(i), Resolution);
        for (std::size_t k = 1; k < samples.size(); ++k)
            lines->AddLine(samples[k - 1], samples[k], {0, 0, 1, 1});
    }
    graphics->Draw({lines, graphics->SharedMaterial("Unlit/Transparent")});
}

} // namespace ZEVO::Engine::Presentation
