/*
 * Pins vector, quaternion and matrix arithmetic to exact fixed-point results where it can, and to
 * a tolerance where the approximate sine takes part. The vector tests cover lengths, division by
 * zero and the points where two and three dimensions behave differently. The quaternion tests go
 * from a table of exact values to checks that two ways of building or measuring one rotation
 * agree. Raw values count in units of 2^-32, so a change in the last bit is enough to fail the
 * exact comparisons.
 */
#include "Engine/Common/FloatVectors.h"
#include "Tests/Engine/Common/Support/FixedPointPrinters.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine {
namespace {

constexpr auto Raw = FP::FromRaw;
// 3037000500 / 2^32 is 0.70710678, the sine and cosine of 45 degrees.
constexpr FP HalfRoot2 = Raw(3037000500);
constexpr FQuaternion Identity = FQuaternion::identity;

/// Loose, since the sine is only good to four places.
void ExpectNear(const FVector& actual, const FVector& expected, double tolerance = 0.005)
{
    EXPECT_LT(FVector::Distance(actual, expected).AsDouble(), tolerance) << actual.ToString();
}

TEST(FVector, Lengths)
{
    EXPECT_EQ(FVector(3, 0, 4).magnitude(), 5);
    EXPECT_EQ(FVector::Distance({}, {3, 4, 0}), 5);
    // 3/5 and 4/5 are cut off, not rounded: 0.6 * 2^32 is 2576980377.6 and 0.8 * 2^32 is
    // 3435973836.8.
    EXPECT_EQ(FVector(3, 0, 4).normalized(), FVector(Raw(2576980377), 0, Raw(3435973836)));
    // Raw 65536 is 2^-16, and its square is 2^-32, the smallest nonzero step. A shorter component
    // would square to less than one step.
    EXPECT_EQ(FVector(Raw(65536), 0, 0).normalized(), FVector::right);
    EXPECT_EQ(FVector::ClampMagnitude({0, 8, 0}, 2), FVector(0, 2, 0));
    // A negative limit leaves the vector as it was, as a comparison of squares would: 64 is below
    // 81.
    EXPECT_EQ(FVector::ClampMagnitude({0, 8, 0}, -9), FVector(0, 8, 0));
    // The limit applies to the squared length, so one raw step on either side of the root of EN6
    // decides the answer.
    EXPECT_FALSE(FVector(FP::Sqrt(FP::EN6) + Raw(1), 0, 0).IsNearlyZero());
    EXPECT_TRUE(FVector(FP::Sqrt(FP::EN6) - Raw(1), 0, 0).IsNearlyZero());
}

TEST(FVector, DegenerateInput)
{
    EXPECT_EQ(FVector::zero.normalized(), FVector::zero);
    // One raw step squares to nothing, so the length is zero although the vector is not. Its
    // reciprocal counts as -1, which turns raw 1 into raw -1.
    EXPECT_EQ(FVector(Raw(1), 0, 0).normalized(), FVector(Raw(-1), 0, 0));
    // Here each component is divided by itself, and a positive number over zero gives -1 whatever
    // its size. The two-dimensional result below keeps the sizes, as scaling by a reciprocal of -1
    // does.
    EXPECT_EQ(FVector(1, 2, 3) / 0, FVector(-1, -1, -1));
    EXPECT_EQ(FVector2(2, 4) / 0, FVector2(-2, -4));
    EXPECT_EQ(FVector::Project({1, 1, 0}, {FP::EN2, 0, 0}), FVector::zero);
}

TEST(FVector, TwoAndThreeDimensionsRoundAndClampDifferently)
{
    EXPECT_EQ((FVector(3, 3, 3) / 3).x, 1);
    // 1/3 is cut to raw 1431655765, and three times that is 4294967295, one step short of 1.
    EXPECT_EQ((FVector2(3, 3) / 3).x, Raw(0xFFFFFFFF));
    EXPECT_EQ(FVector::Lerp({}, {10, 0, 0}, 2), FVector(20, 0, 0));
    EXPECT_EQ(FVector2::Lerp({}, {10, 0}, 2), FVector2(10, 0));
}

TEST(FVector, Directions)
{
    EXPECT_EQ(FVector::Cross(FVector::up, FVector::forward), FVector::right);
    EXPECT_EQ(FVector::Project({1, 1, 0}, {2, 0, 0}), FVector::right);
    EXPECT_EQ(FVector2(1, 2).PerpendicularClockwise(), FVector2(2, -1));
    EXPECT_EQ(FVector2(1, 2).PerpendicularCounterClockwise(), FVector2(-2, 1));
    EXPECT_NEAR(FVector2::Angle({2, 0}, {-3, 3}).AsDouble(), 135, 1e-4);
}

TEST(FVector, HashesTextsAndFloats)
{
    // The sum of the components is rounded down: 1.5 + 2.75 is 4.25 and gives 4, while -0.5 gives
    // -1.
    EXPECT_EQ(FVector2(FP(3) / 2, FP(11) / 4).GetHashCode(), 4);
    EXPECT_EQ(FVector2(-FP::Half, 0).GetHashCode(), -1);
    EXPECT_EQ(FVector(FP::Pi, -1, 0).ToString(), "(3.1, -1.0, 0.0)");
    EXPECT_EQ(FMatrix::Identity.ToString(), "4294967296|0|0|0|4294967296|0|0|0|4294967296");
    EXPECT_EQ(Common::ToFVector({0.5f, -1, 2}), FVector(FP::Half, -1, 2));
    EXPECT_EQ(ToQuaternion(FQuaternion(1, 2, 3, 4)).w, 4);
    EXPECT_EQ(Common::ToFQuaternion(ToQuaternion(FQuaternion(1, 2, 3, 4))), FQuaternion(1, 2, 3, 4));
}

TEST(FQuaternion, ExactValues)
{
    const FQuaternion q = FQuaternion::Euler(10, 20, 30);
    // Some rows fix conventions, not geometry. Looking along the up axis gives a quaternion
    // shorter than one, opposite directions give the default value, and a zero matrix ends in the
    // x branch, where sqrt(1) / 2 is 0.5. The rows with q * -1 hold because both signs mean the
    // same rotation and the shorter way is taken.
    const struct {
        FQuaternion actual, expected;
    } cases[] = {
        {q * Identity, q},
        {Identity * q, q},
        {FQuaternion::Inverse({0, 0, 0, 2}), {0, 0, 0, FP::Half}},
        {FQuaternion::Inverse({}), {}},
        {FQuaternion::LookRotation(FVector::forward), Identity},
        {FQuaternion::LookRotation(FVector::back), {0, 1, 0, 0}},
        {FQuaternion::LookRotation(FVector::right), {0, HalfRoot2, 0, HalfRoot2}},
        {FQuaternion::LookRotation(FVector::up), {FP::Half, 0, 0, -FP::Half}},
        {FQuaternion::FromToRotation(FVector::right, FVector::right), Identity},
        {FQuaternion::FromToRotation(FVector::right, FVector::forward), {0, -HalfRoot2, 0, HalfRoot2}},
        {FQuaternion::FromToRotation(FVector::right, FVector::left), {}},
        {FQuaternion::CreateFromMatrix(FMatrix::Zero), {FP::Half, 0, 0, 0}},
        {FQuaternion::Slerp(Identity, q, 2), FQuaternion::Slerp(Identity, q, 1)},
        {FQuaternion::Lerp(Identity, q * -1, 2), FQuaternion::Lerp(Identity, q, 1)},
        {FQuaternion::Slerp(Identity, Identity * -1, FP::Half), Identity},
        {FQuaternion::RotateTowards(Identity, q * -1, 90), q},
    };
    // The rows have no names, so the distance between the pointers gives the index of the one that
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << "case " << &c - cases;
    EXPECT_EQ(FQuaternion::LookRotation(FVector::right) * FVector::forward, FVector::right);
}

TEST(FQuaternion, LookRotationFacesItsTargetInEveryBranch)
{
    // In the first pair the diagonal of the resulting frame is positive throughout. In the other
    // three the x, the y and the z entry in turn is the only positive one, which leads the
    // conversion from a matrix through each of its cases.
    const FVector frames[][2] = {
        {{1, 1, 3}, FVector::up}, {{1, 1, -5}, {0, -1, 0}}, {{1, 1, -5}, FVector::up}, {{1, 1, 5}, {0, -1, 0}}};
    for (const auto& [forward, up] : frames)
        ExpectNear(FQuaternion::LookRotation(forward, up) * FVector::forward, forward.normalized(), 1e-4);
}

TEST(FQuaternion, AnglesAgreeWithEachOther)
{
    // Euler(30, 50, 70) turns about z first, then x, then y. The rightmost factor acts first, so
    // another order of factors is another rotation.
    const FQuaternion composed = FQuaternion::AngleAxis(50, FVector::up) * FQuaternion::AngleAxis(30, FVector::right) *
                                 FQuaternion::AngleAxis(70, FVector::forward);
    ExpectNear(FQuaternion::Euler(30, 50, 70) * FVector(1, 2, 3), composed * FVector(1, 2, 3));
    for (const FVector angles : {FVector(40, 0, 0), FVector(0, -60, 0), FVector(0, 0, 120)})
        ExpectNear(FQuaternion::Euler(angles.x, angles.y, angles.z).eulerAngles(), angles, 0.3);

    // Sine errors leave the quaternion slightly off unit length, and normalizing keeps that error
    // out of the measured angles.
    const auto yaw = [](FP degrees) { return FQuaternion::AngleAxis(degrees, FVector::up).normalized(); };
    // From 10 to 300 is 290 degrees one way and 70 the other; the smaller one counts.
    EXPECT_NEAR(FQuaternion::Angle(yaw(10), yaw(300)).AsDouble(), 70, 0.05);
    EXPECT_NEAR(FQuaternion::Angle(Identity, FQuaternion::Slerp(Identity, yaw(120), FP::One / 4)).AsDouble(), 30, 0.05);
    EXPECT_NEAR(FQuaternion::Angle(Identity, FQuaternion::RotateTowards(Identity, yaw(120), 45)).AsDouble(), 45, 0.05);
}

} // namespace
} // namespace ZEVO::Engine
