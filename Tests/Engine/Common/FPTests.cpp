/*
 * Pins the exact bits of the fixed-point number `FP`, its maths functions and the random generator
 * `FRandom`. Expected values are mostly raw 64-bit patterns with 32 bits of fraction, because an
 * answer that is merely close would still break results that must repeat exactly. Tables of cases
 * go through `ExpectAll`, while square root and arctangent are also tried on thousands of values
 * from `AnyValue`. Every generator has a fixed seed, so a failure comes back on the next run.
 */
#include "Engine/Common/FRandom.h"
#include "Tests/Engine/Common/Support/FixedPointPrinters.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ZEVO::Engine {
namespace {

// Plain integers convert to `FP`, so -1 in a table means minus one, while Raw(-1) is the smallest
// step below zero.
struct Case {
    FP actual, expected;
};

void ExpectAll(std::initializer_list<Case> cases)
{
    int row = 0;
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << "case " << row++;
}

// Takes the bits as they are: Raw(1) is 1 / 2^32, and `One` has the raw value 2^32.
constexpr auto Raw = FP::FromRaw;
constexpr auto Real = FP::FromDouble;
constexpr FP One = FP::One;

/// Values of every magnitude and both signs.
FP AnyValue(FRandom& random)
{
    // Drawn in a statement of its own, so that the order of the two draws is fixed.
    const std::uint64_t high = random.NextBits();
    const auto bits = static_cast<std::int64_t>(high << 32 | random.NextBits());
    // The shift keeps the sign and picks the magnitude; without it nearly all values would be
    // huge.
    return Raw(bits >> random.Next(0, 63));
}

TEST(FP, DerivedConstantsHaveTheirBits)
{
    // Rounded to nearest: 0.1 * 2^32 is 429496729.6, which becomes 0x1999999A. `FromDouble` cuts
    // the same number down to 0x19999999.
    ExpectAll({{FP::EN1, Raw(0x1999999A)},
               {FP::EN2, Raw(0x28F5C29)},
               {FP::Epsilon, Raw(0x418937)},
               {FP::EN4, Raw(0x68DB9)},
               {FP::EN5, Raw(0xA7C6)},
               {FP::EN6, Raw(0x10C7)},
               {FP::EN7, Raw(0x1AD)},
               {FP::EN8, Raw(0x2B)},
               {FP::Deg2Rad, Raw(0x477D1A9)},
               {FP::Rad2Deg, Raw(0x394BB834D1)}});
    // The special values are ordinary numbers at the ends of the range, so they compare like any
    // others; NaN is the lowest of all.
    EXPECT_TRUE(FP::NaN < FP::NegativeInfinity && FP::NegativeInfinity < FP::MinValue);
}

TEST(FP, DivisionRoundsHalvesAwayFromZeroAndSaturates)
{
    // Half a raw step becomes a whole one, so Raw(3) / 2 is Raw(2) and Raw(-3) / 2 is Raw(-2).
    // Dividing by zero gives -1 instead of trapping, and a quotient that is too large stops at the
    // largest or smallest value.
    ExpectAll({{One / 3, Raw(0x55555555)},
               {-One / 3, Raw(-0x55555555)},
               {FP(2) / 3, Raw(0xAAAAAAAB)},
               {Raw(1) / 2, Raw(1)},
               {Raw(-1) / 2, Raw(-1)},
               {Raw(3) / 2, Raw(2)},
               {Raw(-3) / 2, Raw(-2)},
               {FP(5) / 0, -1},
               {FP(0) / 0, -1},
               {One / FP::MaxValue, Raw(2)},
               {FP::MaxValue / FP::Half, FP::MaxValue},
               {FP::MaxValue / -FP::Half, FP::MinValue},
               {FP::PositiveInfinity / 1, FP::PositiveInfinity},
               {FP::NaN / 1, FP::MinValue},
               {FP::NaN / FP::NaN, 1}});
}

TEST(FP, OtherArithmeticRoundsDownAndWraps)
{
    // `MaxValue` is raw 2^63 - 2, so doubling it wraps to -4. Negating NaN, raw -2^63, has no
    // 64-bit answer and gives `MaxValue`. The last case needs care too, since C++ leaves the
    // lowest integer % -1 undefined.
    ExpectAll({{FP::MaxValue * 2, Raw(-4)},
               {Raw(-1) * Raw(1), Raw(-1)},
               {Raw(1) * Raw(1), 0},
               {FP::PositiveInfinity + Raw(1), FP::NaN},
               {FP::NaN - Raw(1), FP::PositiveInfinity},
               {-FP::NaN, FP::MaxValue},
               {FP::Abs(FP::NaN), FP::MaxValue},
               {-FP::MinValue, FP::MaxValue},
               {FP::Floor(Real(-2.5)), -3},
               {FP::Ceiling(Real(-2.5)), -2},
               {FP::Ceiling(7), 7},
               {FP::Ceiling(FP::MaxValue), FP::NaN},
               {Raw(7) % Raw(-2), Raw(1)},
               {Raw(-7) % Raw(2), Raw(-1)},
               {FP(9) % 0, 9},
               {FP::NaN % Raw(-1), 0}});
    // Rounds down, not towards zero.
    EXPECT_EQ(Real(-2.5).AsInt(), -3);
    // Both hashes agree with an exclusive or of the two 32-bit halves: 1 with 0 gives 1, and two
    // equal halves give 0.
    EXPECT_EQ(One.GetHashCode(), 1);
    EXPECT_EQ(Raw(-1).GetHashCode(), 0);
}

TEST(FP, ConversionsAreDefinedForEveryInput)
{
    constexpr auto Float = FP::FromFloat;
    // 2^31 is one past the largest whole part and wraps to the lowest value, NaN. Fractions are
    // cut towards zero, so -1e-10, less than half a raw step, becomes 0.
    ExpectAll({{FP::FromInt64(2147483648), FP::NaN},
               {FP::FromInt64(-1), -1},
               {Float(-0.5f), Raw(-0x80000000LL)},
               {Float(3e9f), FP::PositiveInfinity},
               {Float(-3e9f), FP::NaN},
               {Float(INFINITY), FP::NaN},
               {Float(NAN), 0},
               {Real(-1e-10), 0},
               {Float(0.1f), Raw(0x199999A0)},
               {Real(0.1), Raw(0x19999999)},
               // The product overflows to infinity in single precision only.
               {Float(1e30f), FP::NaN},
               {Real(1e30), FP::PositiveInfinity}});
}

TEST(FP, Text)
{
    EXPECT_EQ((One / 3).ToString(), "0.3333333");
    EXPECT_EQ(FP(-12).ToString(), "-12");
    EXPECT_EQ(FP::Pi.ToString("F4"), "3.1416");
    EXPECT_EQ(FP::Half.ToString("0.00"), "0.50");
}

TEST(FP, SquareRootIsTheNearestValue)
{
    ExpectAll({{FP::Sqrt(1), 1}, {FP::Sqrt(2), Raw(0x16A09E668)}, {FP::Sqrt(-1), 0}, {FP::Sqrt(Raw(1)), Raw(0x10000)}});

    // For a raw x the exact root is sqrt(x * 2^32). It lies within half a step of r when 2r - 1 <
    // 2 * sqrt(x * 2^32) < 2r + 1, and squaring turns the middle into x << 34.
    FRandom random(7);
    for (int i = 0; i < 20000; ++i) {
        // The first round takes the largest value there is.
        const FP x = i == 0 ? FP::PositiveInfinity : FP::Abs(AnyValue(random));
        // 128 bits, because the squares below reach about 2^97.
        const __int128_t twiceRoot = 2 * FP::Sqrt(x).RawValue();
        const __int128_t fourSquares = __int128_t{x.RawValue()} << 34;
        ASSERT_TRUE(fourSquares < (twiceRoot + 1) * (twiceRoot + 1)) << x.RawValue();
        // Zero is left out, since its root of 0 would make the right side (-1)^2 = 1.
        ASSERT_TRUE(x == 0 || fourSquares > (twiceRoot - 1) * (twiceRoot - 1)) << x.RawValue();
    }
}

TEST(FP, TrigonometryKeepsItsBits)
{
    // The approximation tops out at about 0.99984 and does not reach 1. Callers that need a true 1
    // cannot rely on these functions.
    constexpr FP Peak = Raw(0xFFF5B7B1);
    ExpectAll({{FP::Sin(FP::PiOver2), Peak},
               {FP::Cos(0), Peak},
               {FP::Sin(FP::Pi), 0},
               {FP::Sin(FP::PiTimes2), 0},
               {FP::Sin(-FP::PiOver2), -Peak},
               {FP::Cos(FP::Pi), -Peak},
               {FP::Sin(1), Raw(0xD76A76A8)}});
    // `Atan2` has its own approximation: for a ratio of 1 it lies about 0.004 above `Atan`.
    ExpectAll({{FP::Atan(0), 0},
               {FP::Atan(1), Raw(0xC90FDA93)},
               {FP::Atan(-1), Raw(-0xC90FDA93LL)},
               {FP::Atan(2), Raw(0x11B6E1932)},
               {FP::Atan2(1, 1), Raw(0xCA1FB545)},
               {FP::Atan2(-1, -1), Raw(-0x25A1FB543)},
               {FP::Atan2(0, -1), FP::Pi},
               {FP::Atan2(1, 0), FP::PiOver2},
               {FP::Atan2(-1, 0), -FP::PiOver2},
               {FP::Atan2(0, 1), 0},
               {FP::Atan2(0, 0), 0}});
    // Arguments beyond 1 or -1 are treated as that end.
    ExpectAll({{FP::Acos(1), 0},
               {FP::Acos(2), 0},
               {FP::Acos(-1), FP::Pi},
               {FP::Acos(-7), FP::Pi},
               {FP::Acos(0), FP::PiOver2},
               {FP::Asin(1), FP::PiOver2},
               {FP::Acos(FP::Half), Raw(0x10C152387)}});
}

TEST(FP, Atan2StaysRightForSteepRatios)
{
    // 46341 squared is 2,147,488,281, more than the 2^31 that the whole part can hold, whereas
    // 46340 squared still fits. From there on the answer is a plain quarter turn.
    ExpectAll({{FP::Atan2(65536, 1), FP::PiOver2},
               {FP::Atan2(46341, -1), FP::PiOver2},
               {FP::Atan2(-1, Raw(1)), -FP::PiOver2}});
    EXPECT_LT(FP::Atan2(46340, 1), FP::PiOver2);

    FRandom random(3);
    for (int i = 0; i < 5000; ++i) {
        const FP y = AnyValue(random), x = AnyValue(random);
        // The tolerance leaves room for the approximation's own error of about 0.004.
        ASSERT_NEAR(FP::Atan2(y, x).AsDouble(), std::atan2(y.AsDouble(), x.AsDouble()), 0.005);
    }
}

TEST(FMath, PowersAndLogarithms)
{
    using namespace FMath;
    // 2^31 does not fit and gives the largest value instead.
    ExpectAll({{Pow2(0), 1},
               {Pow2(1), 2},
               {Pow2(-1), FP::Half},
               {Pow2(10), 1024},
               {Pow2(31), FP::MaxValue},
               {Pow2(-31), Raw(2)},
               {Log2(1), 0},
               {Log2(8), 3},
               {Log2(FP::Half), -1},
               {Log2(Raw(1)), -32}});
    // `Pow` may miss by a little: 10 squared comes out 128 raw steps below 100. `PowWhole` gives
    // 1.5 cubed as exactly 3.375.
    ExpectAll({{Pow(10, 2), Raw(0x63FFFFFF80)},
               {Pow(4, FP::Half), 2},
               {Pow(0, 0), 1},
               {Pow(0, 1), 0},
               {Pow(0, -1), FP::MaxValue},
               {Pow(-3, 0), 1},
               {PowWhole(Real(1.5), 3), Raw(0x360000000)},
               {PowWhole(Real(1.5), -3), Raw(0x360000000)},
               {PowWhole(0, 0), 1},
               {PowWhole(1, INT32_MIN), 1}});
    EXPECT_THAT([] { (void)Log2(0); }, testing::ThrowsMessage<std::out_of_range>("Non-positive value passed to Ln"));
    // A negative base is refused even for a whole exponent; an exponent of 0 is answered before
    // that check.
    EXPECT_THROW(Pow(-2, 2), std::out_of_range);
}

TEST(FMath, ClampingAndRounding)
{
    using namespace FMath;
    // With its bounds the wrong way round, `Clamp` applies just one: 5 exceeds the upper bound and
    // gives 1, and 0 is below the lower and gives 3. Halves round upwards, so -2.5 becomes -2.
    ExpectAll({{Lerp(0, 10, 2), 10},
               {Lerp(0, 10, -1), 0},
               {Clamp(5, 3, 1), 1},
               {Clamp(0, 3, 1), 3},
               {Max(1, 5, 2), 5},
               {ToNearestInteger(Real(2.5)), 3},
               {ToNearestInteger(Real(-2.5)), -2},
               {ToNearestInteger(Real(-2.6)), -3},
               {ToNearestInteger(FP::MaxValue), INT32_MIN}});
}

TEST(FRandom, FollowsTheReferenceSequence)
{
    // The sequence is that of the standard 32-bit Mersenne Twister, whose default seed this is.
    FRandom random(5489);
    for (const std::uint32_t expected : {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u})
        EXPECT_EQ(random.NextBits(), expected);
    // Five outputs are used already, so this leaves off after the 9999th.
    for (int drawn = 5; drawn < 9999; ++drawn)
        random.NextBits();
    EXPECT_EQ(random.NextBits(), 4123659995u);

    EXPECT_EQ(FRandom(1).NextBits(), 1791095845u);
    EXPECT_EQ(FRandom(-1).NextBits(), 419326371u);
}

TEST(FRandom, Ranges)
{
    // Each line starts anew, so every expected value comes from the same first output, 3499211612.
    const auto fresh = [] { return FRandom(5489); };
    EXPECT_EQ(fresh().Next(), 1749605806);
    EXPECT_EQ(fresh().Next(1, 6), 3);
    // Bounds in the wrong order are swapped.
    EXPECT_EQ(fresh().Next(6, 1), 3);
    EXPECT_EQ(fresh().Next(INT32_MIN, INT32_MAX), 1351727964);
    // Ranges of real numbers count in thousandths: 0 to 1 has 1001 of them, and the fraction
    // 0.8147 picks number 815.
    ExpectAll({{fresh().NextFP(), Raw(3499211614)},
               {fresh().Next(0.0f, 1.0f), FP(815) / 1000},
               {fresh().Next(One, -One), FP(630) / 1000},
               {fresh().Next(NAN, NAN), 0}});

    FRandom random = fresh();
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(), 1749605806) << "equal bounds must not draw";
}

TEST(FRandom, AFractionOfExactlyOneGoesOneThousandthPastTheTop)
{
    // The 7508th output of this seed is 0xFFFFFFFE or above, so its fraction is exactly 1.
    const auto atTheTop = [] {
        // Leaves the generator just short of the output described above.
        FRandom random(165042);
        for (int draw = 0; draw < 7507; ++draw)
            random.NextBits();
        return random;
    };
    EXPECT_EQ(atTheTop().NextFP(), 1);
    // A fraction of 1 picks one past the last thousandth: -3 to 2 has 5001 steps, and -3000 + 5001
    // is 2001. Equal real bounds do draw, unlike whole ones. The widest range is held at the
    // largest 32-bit count.
    ExpectAll({{atTheTop().Next(0.0f, 1.0f), FP(1001) / 1000},
               {atTheTop().Next(2.0f, -3.0f), FP(2001) / 1000},
               {atTheTop().Next(0.5f, 0.5f), FP(501) / 1000},
               {atTheTop().Next(-1e12f, 1e12f), FP(INT32_MAX) / 1000}});
}

TEST(FRandom, WideRangesStayWithinTheirBoundsAndDrawOnce)
{
    FRandom random(5489);
    // 3,000,000,001 thousandths, of which the first draw's fraction 3499211614 / 2^32 picks 2,444,171,077.
    EXPECT_EQ(random.Next(-1500000.0f, 1500000.0f), FP(944171077) / 1000);
    // The second output of this seed: the wide range used up one draw.
    EXPECT_EQ(random.NextBits(), 581869302u);
    for (int draw = 0; draw < 10000; ++draw) {
        const FP value = random.Next(-1500000.0f, 1500000.0f);
        ASSERT_TRUE(value >= -1500000 && value <= 1500000) << value.ToString("F4");
        const FP widest = random.Next(-1e12f, 1e12f);
        // Bounds this far out are cut to what a 32-bit count of thousandths can hold.
        ASSERT_TRUE(widest >= FP(INT32_MIN) / 1000 && widest <= FP(INT32_MAX) / 1000) << widest.ToString("F4");
    }
}

} // namespace
} // namespace ZEVO::Engine
