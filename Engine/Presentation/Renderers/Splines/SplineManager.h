#pragma once

// A spline of points, its length and the point at a share of it; Bezier.cpp gives the curves.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Math.h"

namespace ZEVO::Engine::Presentation {

struct SplinePoint {
    /// How an editor moves the handles.
    enum class HandleType { Connected, Broken, None };

    Platform::Vec3 WorldPosition{};
    /// The incoming and the outgoing handle, as points in the space of the curve's object. Zero means none.
    Platform::Vec3 Handle1{}, Handle2{};
    HandleType HandleStyle = HandleType::Connected;

    void Describe(Platform::Fields& fields);
    bool operator==(const SplinePoint&) const = default;
};

/// A curve through control points: cubic between two handles, quadratic with one, and straight with none.
class SplineManager : public Platform::Component {
public:
    std::vector<SplinePoint> ControlPts;
    int Resolution = 20; ///< Samples per segment, for lengths and drawing.
    bool Close = false;  ///< A last segment leads back to the first point.
    bool ShowGizmo = false;

    void AddPoint(const SplinePoint& point) { ControlPts.push_back(point); }
    /// The reference lasts until the points change.
    SplinePoint& AddPointAt(Platform::Vec3 position) { return ControlPts.emplace_back(SplinePoint{position}); }
    /// The first equal point.
    void RemovePoint(const SplinePoint& point);
    /// -1 for a point that is not on the curve.
    int GetPointIndex(const SplinePoint& point) const;

    float Length() const;
    /// At a share of the length. 1 gives the last point, even on a closed curve. Throws for a curve without points.
    Platform::Vec3 GetPointAt(float t) const;
    Platform::Vec3 GetPoint(const SplinePoint& from, const SplinePoint& to, float t) const;
    float ApproximateLength(const SplinePoint& from, const SplinePoint& to, int resolution) const;

    void Describe(Platform::Fields& fields) override;

protected:
    void OnUpdate() override;

private:
    std::size_t SegmentCount() const { return ControlPts.size() < 2 ? 0 : ControlPts.size() - !Close; }
    const SplinePoint& After(std::size_t index) const { return ControlPts[(index + 1) % ControlPts.size()]; }
    std::vector<Platform::Vec3> Sample(const SplinePoint& from, const SplinePoint& to, int resolution) const;
};

} // namespace ZEVO::Engine::Presentation
