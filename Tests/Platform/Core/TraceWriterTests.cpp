#include "Platform/Core/TraceWriter.h"

#include <gmock/gmock.h>

namespace ZEVO::Platform {
namespace {

TEST(TraceWriter, EncodesATrackAndASliceButNoUnmatchedEnd)
{
    TraceWriter writer(1000);
    writer.EndSlice(2, 1);
    writer.BeginSlice(2, 5, "S");
    writer.NameTrack(2, "T");
    EXPECT_EQ(writer.Encode(),
              (Bytes{0x0A, 10, 0xE2, 0x03, 5,    0x08, 2,    0x12, 1, 'T', 0x50, 1, // the track
                     0x0A, 14, 0x40, 5,    0x5A, 8,    0xBA, 0x01, 1, 'S', 0x48, 1, 0x58, 2, 0x50, 1}));
}

TEST(TraceWriter, AFullBufferDropsTheOldestEvents)
{
    TraceWriter writer(50);
    for (const char* name : {"first", "second", "third"})
        writer.BeginSlice(1, 0, name);
    const std::string file(AsText(writer.Encode()));
    EXPECT_THAT(file, testing::Not(testing::HasSubstr("first")));
    EXPECT_THAT(file, testing::HasSubstr("second"));
}

} // namespace
} // namespace ZEVO::Platform
