#pragma once

#include <cmath>
#include <vector>

// Geometry on the ground plane, whose X and Y are the world's x and z. Only the basic operations and the square root
// are used, since those give the same bits on every processor.
namespace ZEVO::Platform::Navigation {

template <typename T>
struct PlaneVector {
    T X = 0;
    T Y = 0;

    template <typename Other>
    explicit operator PlaneVector<Other>() const
    {
        return {static_cast<Other>(X), static_cast<Other>(Y)};
    }

    friend bool operator==(PlaneVector, PlaneVector) = default;
    friend PlaneVector operator+(PlaneVector a, PlaneVector b) { return {a.X + b.X, a.Y + b.Y}; }
    friend PlaneVector operator-(PlaneVector a, PlaneVector b) { return {a.X - b.X, a.Y - b.Y}; }
    friend PlaneVector operator-(PlaneVector a) { return {-a.X, -a.Y}; }
    friend PlaneVector operator*(PlaneVector a, T factor) { return {a.X * factor, a.Y * factor}; }
    friend PlaneVector operator/(PlaneVector a, T divisor) { return {a.X / divisor, a.Y / divisor}; }

    friend T Dot(PlaneVector a, PlaneVector b) { return a.X * b.X + a.Y * b.Y; }
    /// Positive if `b` points to the left of `a`.
    friend T Cross(PlaneVector a, PlaneVector b) { return a.X * b.Y - a.Y * b.X; }
    friend T LengthSquared(PlaneVector a) { return Dot(a, a); }
    friend T Length(PlaneVector a) { return std::sqrt(Dot(a, a)); }
    friend PlaneVector TurnedLeft(PlaneVector a) { return {-a.Y, a.X}; }
};

using Point = PlaneVector<float>;

/// Graphs work in doubles, so that cutting them opens no cracks.
using FinePoint = PlaneVector<double>;

/// Convex, with its corners counter-clockwise.
using Polygon = std::vector<FinePoint>;

/// No graph reaches farther from the origin.
constexpr float WorldLimit = 1 << 20;

/// False for NaN too.
inline bool IsInWorld(Point point)
{
    return std::abs(point.X) <= WorldLimit && std::abs(point.Y) <= WorldLimit;
}

/// A piece of the edge of the walkable ground, which lies on its left.
struct Border {
    Point From;
    Point To;
};

} // namespace ZEVO::Platform::Navigation
