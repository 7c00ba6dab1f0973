/*
 * Checks the curve formulas on fixed control points, then a scene component that measures its path
 * by length. That second test edits one curve step by step, so each expectation rests on the edits
 * before it.
 */
#include "Engine/Presentation/Renderers/Splines/Bezier.h"
#include "Engine/Presentation/Renderers/Splines/SplineManager.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::Presentation {
namespace {

using Platform::Vec3;

TEST(Splines, CurvesOfAnyDegreeAgreeWithTheCubic)
{
    const std::vector<Vec3> p{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
    EXPECT_LT(glm::distance(GetCurvePoint(0.3f, p), GetCubicCurvePoint(p[0], p[1], p[2], p[3], 0.3f)), 1e-5f);
    // Past a share of 1 the cubic stays on its end point, while the linear form runs on: 0 + 1.5 *
    // 4 = 6.
    EXPECT_EQ(GetCubicCurvePoint(p[0], p[1], p[2], p[3], 1.5f), p[3]);
    EXPECT_EQ(GetLinearPoint(p[0], p[3], 1.5f).x, 6);
    EXPECT_EQ(BinomialCoefficient(5, 4), 0);
    // 17! and 3! * 14! wrap to negative 32-bit values, whose quotient is 0.
    EXPECT_EQ(BinomialCoefficient(3, 17), 0);
}

TEST(Splines, PointsLieAtAShareOfTheLength)
{
    Testing::TestScene test;
    SplineManager& curve = test.Scene.Create("Curve").Add<SplineManager>();
    for (const Vec3 point : {Vec3(0), Vec3(3, 0, 0), Vec3(3, 4, 0)})
        curve.AddPointAt(point);
    EXPECT_NEAR(curve.Length(), 7, 1e-4f);
    // Half of 7 is 3.5, which is 0.5 up the second leg. Closing adds the way back, 5 long: 7 + 5 =
    // 12.
    EXPECT_NEAR(curve.GetPointAt(0.5f).y, 0.5f, 1e-4f);
    curve.Close = true;
    EXPECT_NEAR(curve.Length(), 12, 1e-4f);
    EXPECT_EQ(curve.GetPointAt(1), Vec3(3, 4, 0));

    curve.Close = false;
    curve.ControlPts[0].Handle2 = {1.5f, 8, 0};
    // The one handle makes the segment quadratic: y = 2 * 0.5 * 0.5 * 8 = 4.
    EXPECT_EQ(curve.GetPoint(curve.ControlPts[0], curve.ControlPts[1], 0.5f), Vec3(1.5f, 4, 0));
    EXPECT_EQ(curve.GetPointAt(0.9999f), Vec3(3, 4, 0)) << "past the last segment";
}

} // namespace
} // namespace ZEVO::Engine::Presentation
