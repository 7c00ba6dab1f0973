#include "Platform/Core/PortableMath.h"
#include "Platform/Core/Truncate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZEVO::Platform {
namespace {

TEST(Truncate, IsDefinedForEveryInput)
{
    const struct {
        double value;
        std::int32_t narrow;
        std::int64_t wide;
    } cases[] = {{-2.7, -2, -2},
                 {3e9, INT32_MAX, 3'000'000'000},
                 {-3e9, INT32_MIN, -3'000'000'000},
                 {0x1p63, INT32_MAX, INT64_MAX},
                 {INFINITY, INT32_MIN, INT64_MIN},
                 {-INFINITY, INT32_MIN, INT64_MIN},
                 {NAN, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TruncateToInt32(c.value), c.narrow) << c.value;
        EXPECT_EQ(TruncateToInt64(c.value), c.wide) << c.value;
    }
}

template <typename Real>
void ExpectAgreementWithTheCLibrary(double tolerance)
{
    using namespace PortableMath;
    const Real x = 0.625, y = -1.75;
    const Real pairs[][2] = {{Sin(x), std::sin(x)},     {Cos(x), std::cos(x)},           {Tan(x), std::tan(x)},
                             {Asin(x), std::asin(x)},   {Acos(x), std::acos(x)},         {Atan(x), std::atan(x)},
                             {Exp(x), std::exp(x)},     {Log(x), std::log(x)},           {Log2(x), std::log2(x)},
                             {Log10(x), std::log10(x)}, {Atan2(y, x), std::atan2(y, x)}, {Pow(x, y), std::pow(x, y)}};
    for (const auto& [ours, theirs] : pairs)
        EXPECT_NEAR(ours, theirs, tolerance);
}

TEST(PortableMath, AgreesWithTheCLibraryUpToRounding)
{
    ExpectAgreementWithTheCLibrary<float>(1e-6);
    ExpectAgreementWithTheCLibrary<double>(1e-15);
}

} // namespace
} // namespace ZEVO::Platform
