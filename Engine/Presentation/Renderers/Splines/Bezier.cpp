// Decides the points of linear, quadratic, cubic and general Bezier curves.

#include "Engine/Presentation/Renderers/Splines/Bezier.h"

#include <algorithm>
#include <cmath>

namespace ZEVO::Engine::Presentation {

glm::vec3 GetLinearPoint(glm::vec3 p1, glm::vec3 p2, float t)
{
    return p1 + (p2 - p1) * t;
}

glm::vec3 GetQuadraticCurvePoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    return u * u * p1 + 2 * u * t * p2 + t * t * p3;
}

glm::vec3 GetCubicCurvePoint(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    return u * u * u * p1 + 3 * u * u * t * p2 + 3 * u * t * t * p3 + t * t * t * p4;
}

glm::vec3 GetCurvePoint(float t, std::span<const glm::vec3> points)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const int degree = static_cast<int>(points.size()) - 1;
    glm::vec3 sum(0);
    for (int j = 0; j <= degree; ++j) {
        const double weight = BinomialCoefficient(j, degree) * std::pow(t, j) * std::pow(1 - t, degree - j);
        sum += static_cast<float>(weight) * points[j];
    }
    return sum;
}

int Factorial(int i)
{
    unsigned product = 1;
    for (; i > 1; --i)
        product *= static_cast<unsigned>(i);
    return static_cast<int>(product);
}

int BinomialCoefficient(int i, int n)
{
    // Past 12! the factorials wrap; the quotient is then taken of the wrapped signed values. The divisor is never -1
    // (a wrapped product of factorials above 1 is even), so the division cannot overflow.
    const int divisor = static_cast<int>(static_cast<unsigned>(Factorial(i)) * static_cast<unsigned>(Factorial(n - i)));
    return divisor == 0 ? 0 : Factorial(n) / divisor;
}

} // namespace ZEVO::Engine::Presentation
