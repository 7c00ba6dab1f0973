#pragma once

// An object's own plane mapped to the screen.

#include "Platform/Scene/Math.h"

namespace ZEVO::Platform {

/// Maps an object's own xy plane to the screen, which looks at it straight on.
struct Placement {
    Vec2 XAxis{1, 0};
    Vec2 YAxis{0, 1};
    Vec2 Origin{0};

    Placement() = default;
    explicit Placement(const Mat4& localToWorld)
        : XAxis(localToWorld[0]), YAxis(localToWorld[1]), Origin(localToWorld[3])
    {}

    Vec2 ToScreen(Vec2 point) const { return Origin + XAxis * point.x + YAxis * point.y; }

    /// The box around the rectangle's corners.
    Rect ToScreen(const Rect& rect) const
    {
        const Vec2 size = glm::abs(XAxis * rect.Width) + glm::abs(YAxis * rect.Height);
        const Vec2 corner = ToScreen(rect.Center()) - size / 2.0f;
        return {corner.x, corner.y, size.x, size.y};
    }

    std::optional<Vec2> ToLocal(Vec2 screenPoint) const
    {
        const float area = XAxis.x * YAxis.y - XAxis.y * YAxis.x;
        if (area == 0)
            return std::nullopt;
        const Vec2 p = screenPoint - Origin;
        return Vec2(p.x * YAxis.y - p.y * YAxis.x, p.y * XAxis.x - p.x * XAxis.y) / area;
    }

    bool Covers(const Rect& rect, Vec2 screenPoint) const
    {
        const std::optional<Vec2> point = ToLocal(screenPoint);
        return point && rect.Contains(*point);
    }
};

} // namespace ZEVO::Platform
