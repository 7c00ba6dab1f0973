/*
 * Checks the byte images of plain values, reading from a stream that may be cut short, and the
 * small array and nullable types. Writing and reading are tested against each other and against
 * fixed bytes, so that the layout cannot drift unnoticed. A failed stream read must leave both the
 * stream and the target as they were, because later reads in the same test depend on it.
 */
#include "Engine/Common/Blittable.h"
#include "Engine/Common/FVector.h"
#include "Engine/Common/Serialization.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::Common {
namespace {

using namespace Serialization;
using Platform::Bytes;
using Platform::ByteSpan;

TEST(Serialization, ImagesAreLittleEndianInFieldOrder)
{
    const FVector2 point(FP(3) / 2, -2);
    Bytes bytes = ToByteArray(point);
    // 1.5 is raw 0x180000000 and -2 is raw 0xFFFFFFFE00000000, each written lowest byte first.
    EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0x80, 1, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(FromByteArray<FVector2>(bytes), point);
    // Equals goes by the bytes, and the two zeros differ in their sign bit.
    EXPECT_FALSE(Equals(0.0f, -0.0f));

    bytes.pop_back();
    EXPECT_THROW(FromByteArray<FVector2>(bytes), std::invalid_argument);
}

TEST(Serialization, DamagedStreamsFailWithoutHarm)
{
    const Bytes bytes{7, 'a', 0xFF, 'b', 1, 2, 3};
    ByteSpan stream = bytes;
    bool flag = false;
    std::string text;
    ASSERT_TRUE(Read(stream, flag));
    // The byte 7 was read as true and is written back as 1, so the bool was made normal on
    // reading.
    EXPECT_EQ(ToByteArray(flag), Bytes{1});
    EXPECT_FALSE(ReadUtf8String(stream, -1, text));
    EXPECT_FALSE(ReadUtf8String(stream, INT32_MAX, text));
    EXPECT_TRUE(ReadUtf8String(stream, 0, text));
    // This finds 'a' first, which shows that the two refused lengths consumed nothing. The stray
    // 0xFF becomes the replacement character.
    ASSERT_TRUE(ReadUtf8String(stream, 3, text));
    EXPECT_EQ(text, "a\uFFFDb");

    std::int32_t number = 9;
    // Three bytes are left and an int32 needs four.
    EXPECT_FALSE(Read(stream, number));
    EXPECT_EQ(number, 9);
}

TEST(Blittable, ArrayChecksItsIndexAndNullableKnowsZeroFromAbsent)
{
    BlittableArray4<int> array;
    array[3] = 5;
    EXPECT_EQ(array[3] + array[0], 5);
    EXPECT_THROW(array[4], std::out_of_range);
    EXPECT_THROW(array[-1], std::out_of_range);

    EXPECT_EQ(BlittableNullable<int>(0).ToString(), "0");
    BlittableNullable<FVector> target = FVector::up;
    EXPECT_EQ(target.ToString(), "(0.0, 1.0, 0.0)");
    target.Reset();
    EXPECT_EQ(target.ToString(), "null");
    EXPECT_EQ(target.Value(), FVector::zero);
}

} // namespace
} // namespace ZEVO::Engine::Common
