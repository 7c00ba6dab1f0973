#pragma once

// The points of Bezier curves of any degree.

#include <glm/vec3.hpp>

#include <span>

namespace ZEVO::Engine::Presentation {

/// `t` is not clamped, so the line goes on past its ends.
glm::vec3 GetLinearPoint(glm::vec3 p1, glm::vec3 p2, float t);

// The curves clamp `t` to [0, 1].
glm::vec3 GetQuadraticCurvePoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
glm::vec3 GetCubicCurvePoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4, float t);
/// A curve of any degree up to 12.
glm::vec3 GetCurvePoint(float t, std::span<const glm::vec3> points);

/// Wraps around beyond 12.
int Factorial(int i);
/// The number of ways to choose `i` of `n`, exact up to n = 12.
int BinomialCoefficient(int i, int n);

} // namespace ZEVO::Engine::Presentation
