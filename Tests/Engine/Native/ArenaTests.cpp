/*
 * Checks where an arena places records, which bytes it zeroes, and how the pointers, lists and
 * byte images built on it behave. A pointer is a chunk index and an offset; indices start at 1,
 * and index 0 means null. The expected numbers follow from chunks of 16384 bytes, so a change to
 * the chunk size, a record's size or an alignment rule moves them. Refusals are compared as
 * message text, which makes the wording part of what is checked.
 */
#include "Engine/Native/Memory/NativeList.h"
#include "Engine/Native/Memory/NativeObjectHandle.h"
#include "Tests/Engine/Native/Support/Failure.h"

#include <gmock/gmock.h>

#include <array>
#include <climits>
#include <cstring>

namespace ZEVO::Engine::Native {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using Testing::FailureOf;
using ::testing::StartsWith;

std::string Place(BlockPointer pointer)
{
    return pointer.ToString();
}

TEST(Arena, BumpsAlignsAndStartsChunks)
{
    NativeArena arena;
    // Chunk 1 exists from the start, but 20000 bytes exceed its 16384, so the block gets chunk 2,
    // sized to fit. That leaves chunk 2 full, and the next byte opens chunk 3.
    EXPECT_EQ(Place(arena.AllocateBlock(20000, 8)), "pointer(unsigned char@2:0)");
    EXPECT_EQ(Place(arena.AllocateBlock(1, 1)), "pointer(unsigned char@3:0)");
    // One byte is in use, so an alignment of 8 rounds the offset up from 1 to 8 and the four bytes
    // end at 12. The next block of 16372 bytes then ends exactly at 16384, which must not count as
    // too large.
    EXPECT_EQ(arena.Allocate(4, 8), 8);
    EXPECT_EQ(Place(arena.AllocateBlock(16384 - 12, 4)), "pointer(unsigned char@3:12)") << "an exact fit";
    EXPECT_EQ(Place(arena.AllocateBlock(1, 1)), "pointer(unsigned char@4:0)");
    EXPECT_EQ(arena.GetTotalSize(), 3 * 16384 + 20000);

    EXPECT_EQ(FailureOf([&] { arena.AllocateBlock(0, 4); }), "Invalid allocation request: size = 0, alignment = 4");
    EXPECT_EQ(FailureOf([&] { arena.AllocateBlock(4, 0); }), "Invalid allocation request: size = 4, alignment = 0");
    EXPECT_THAT(FailureOf([&] { arena.Allocate(-8, 4); }), StartsWith("Invalid allocation request"));
}

TEST(Arena, ResetReusesChunksAndBlocksComeBackZeroed)
{
    NativeArena arena;
    std::array<std::uint8_t*, 3> blocks;
    for (std::uint8_t*& block : blocks) {
        block = &arena.AllocateBlock(16384, 1).Resolve(arena);
        *block = 7;
    }
    arena.Reset();

    // The current chunk stays; after it come the retired ones, the latest first.
    for (const std::uint8_t* expected : {blocks[2], blocks[1], blocks[0]}) {
        EXPECT_EQ(&arena.AllocateBlock(16384, 1).Resolve(arena), expected);
        EXPECT_EQ(*expected, 0);
    }
    EXPECT_EQ(arena.GetTotalSize(), 3 * 16384);
}

/// Fills the arena's only chunk with `old` and resets it, so that what comes next lands on stale bytes.
std::uint8_t* Soil(NativeArena& arena, std::uint8_t old)
{
    // Needs a fresh arena, where this block is the whole of chunk 1. The fill comes after the
    // allocation, which zeroes its block, and the pointer stays usable because Reset keeps the
    // chunk.
    std::uint8_t* bytes = &arena.AllocateBlock(NativeArena::DefaultChunkSize, 1).Resolve(arena);
    std::fill_n(bytes, NativeArena::DefaultChunkSize, old);
    arena.Reset();
    return bytes;
}

struct alignas(8) Wide {
    std::uint8_t Bytes[24];
};
struct Narrow {
    std::uint8_t Bytes[20];
};
struct Flag {
    std::uint8_t Set;
};

TEST(Arena, TypedRecordsAreZeroedButTheGapsBetweenThemAreNot)
{
    NativeArena arena;
    const std::uint8_t* bytes = Soil(arena, 0xAB);

    NativePointer<Narrow> narrow;
    NativePointer<Wide> wide;
    NativePointer<Flag> flag;
    NativePointer<NativeListHeader> header;
    arena.Allocate(narrow);
    arena.Allocate(wide);
    arena.Allocate(flag);
    arena.Allocate(header);
    // Narrow ends at 20, which Wide rounds up to 24; Wide ends at 48, where Flag fits directly;
    // Flag ends at 49 and the header, aligned to 4, starts at 52. Bytes 20 to 23 and 49 to 51 are
    // the gaps that keep the old 0xAB.
    EXPECT_THAT((std::array{narrow.Offset, wide.Offset, flag.Offset, header.Offset}), ElementsAre(0, 24, 48, 52));
    EXPECT_THAT((std::array{narrow.Chunk, wide.Chunk, flag.Chunk, header.Chunk}), Each(1));
    EXPECT_THAT(std::span(bytes, 20), Each(0));
    EXPECT_THAT(std::span(bytes + 20, 4), Each(0xAB));
    EXPECT_THAT(std::span(bytes + 24, 25), Each(0));
    EXPECT_THAT(std::span(bytes + 49, 3), Each(0xAB));
    EXPECT_THAT(std::span(bytes + 52, 16), Each(0));

    // A pointer that lies in the arena itself also receives a place in a chunk that the call starts. Room is left
    // for the holder alone.
    arena.Allocate(NativeArena::DefaultChunkSize - 68 - 8, 1);
    NativePointer<NativePointer<Wide>> holder;
    NativePointer<Wide>& stored = arena.Allocate(holder);
    Wide& far = arena.Allocate(stored);
    // The filler runs from 68 to 16376 and leaves the 8 bytes of the holder. The 24 bytes of Wide
    // no longer fit, so chunk 2 starts while the pointer being filled in lies in chunk 1; the
    // reference to it must survive that.
    EXPECT_EQ(std::pair(holder.Chunk, holder.Offset), std::pair(1, 16376));
    EXPECT_EQ(std::pair(stored.Chunk, stored.Offset), std::pair(2, 0));
    EXPECT_EQ(&stored.Resolve(arena), &far);
}

TEST(Arena, PlacesCopiesByteForByteAndTouchesNothingElse)
{
    struct Padded {
        std::uint8_t Flag;
        std::int32_t Number;
    };
    NativeArena arena;
    const std::uint8_t* bytes = Soil(arena, 0xAB);

    const Flag& flag = arena.Allocate(Flag{1});
    Padded value;
    // Padding gets a known value, so that the memcmp below can tell a copy of the whole object
    // from one made member by member.
    std::memset(&value, 0xCD, sizeof value);
    value.Number = 5;
    Padded& copy = arena.Allocate(value);
    const Padded& other = arena.Allocate(value);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&flag), bytes);
    // Flag ends at 1, which alignment 4 rounds up to 4. A Padded takes 8 bytes, so the second sits
    // at 12 and byte 20 is the first one past it.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&copy), bytes + 4);
    EXPECT_THAT(std::span(bytes + 1, 3), Each(0xAB));
    EXPECT_EQ(std::memcmp(&copy, &value, sizeof value), 0) << "the padding comes along";
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&other), bytes + 12);
    EXPECT_EQ(bytes[20], 0xAB);

    copy.Number = 6;
    EXPECT_EQ(other.Number, 5);
    EXPECT_EQ(value.Number, 5);

    struct Large {
        std::uint8_t Bytes[NativeArena::DefaultChunkSize + 1];
    };
    static const Large large{};
    const Large& placed = arena.Allocate(large);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&placed), arena.Chunks().back().Buffer());
    EXPECT_EQ(arena.Chunks().back().Size(), NativeArena::DefaultChunkSize + 1);
    EXPECT_EQ(other.Number, 5);
}

TEST(Arena, RefusesPointersThatLeadNowhere)
{
    NativeArena arena;
    arena.AllocateBlock(16, 8);
    const auto resolve = [&](int chunk, int offset) {
        return FailureOf([&] { arena.Resolve<double>(chunk, offset); });
    };
    EXPECT_EQ(resolve(1, 8), "");
    EXPECT_EQ(resolve(0, 0), "Cannot resolve null reference.");
    EXPECT_EQ(resolve(2, 0), "Invalid chunk index: 2 is out of the range of 1");
    EXPECT_EQ(resolve(-1, 0), "Invalid chunk index: -1 is out of the range of 1");
    // One reason each: negative; inside the block but not a multiple of 8; just past the 16 bytes
    // in use; and 2147483640, a multiple of 8 whose end, 8 bytes on, no longer fits an int.
    for (const int offset : {-8, 4, 16, INT_MAX - 7})
        EXPECT_THAT(resolve(1, offset), StartsWith("Invalid offset")) << offset;
}

TEST(Arena, PointersKeepTheirChunkWhenItIsRetired)
{
    NativeArena arena;
    NativePointer<std::int32_t> first;
    std::int32_t* placed = &arena.Allocate(first);
    // Chunk 1 already holds the integer, so a full-size block cannot fit there and the loop opens
    // chunks 2, 3 and 4.
    for (int retired = 0; retired < 3; ++retired)
        arena.AllocateBlock(16384, 1);

    EXPECT_EQ(&first.Resolve(arena), placed);
    EXPECT_EQ(first.ResolvePointer(arena), reinterpret_cast<std::uint8_t*>(placed));
    EXPECT_EQ(first.ToString(), "pointer(int@1:0)");
    EXPECT_EQ((NativePointer<NativeListHeader>{3, 16}.ToString()), "pointer(ZEVO.Engine.Native.NativeListHeader@3:16)");

    const auto resolve = [&](int chunk, int offset) {
        return FailureOf([&] { NativePointer<std::uint8_t>{chunk, offset}.ResolvePointer(arena); });
    };
    EXPECT_EQ(resolve(4, 0), "");
    EXPECT_EQ(resolve(0, 12), "Cannot resolve null reference.");
    EXPECT_EQ(resolve(5, 0), "Invalid chunk index: 5 is out of the range of 4");
    EXPECT_EQ(resolve(INT_MIN, 0), "Invalid chunk index: -2147483648 is out of the range of 4");
}

TEST(NativeList, GrowsByDoublingAndZeroesWhatItExposes)
{
    NativeArena arena;
    NativeList<int> list(3, arena);
    for (const int value : {1, 2, 3, 4})
        list.Add(arena, value);
    EXPECT_EQ(list.Header(arena).Capacity, 6);

    // Shrinking leaves 3 and 4 behind in the block. Growing to 7 exposes their places again, so
    // these must read as zero, and the capacity doubles from 6 to 12.
    list.Resize(arena, 2);
    list.Resize(arena, 7);
    EXPECT_THAT(list.GetAccessor(arena), ElementsAre(1, 2, 0, 0, 0, 0, 0));
    EXPECT_EQ(list.Header(arena).Capacity, 12);

    NativeMap<int, double> map(0, arena);
    map.Add(arena, 5, 0.5);
    EXPECT_EQ(map.GetAccessor(arena)[0].Value, 0.5);
    EXPECT_EQ(FailureOf([&] { NativeList<int>().Count(arena); }), "Cannot resolve null reference.");
}

TEST(NativeList, IsNamedByItsHeaderWhileItGrows)
{
    NativeArena arena;
    NativeList<int> list(1, arena);
    const NativeList<int> other(1, arena);
    // The data pointer is the header's address, not that of the items. Growing from 1 item to 3
    // moves the items to another block while the header stays, so the address can identify the
    // list.
    const void* name = list.GetDataPointer(arena);
    for (const int value : {1, 2, 3})
        list.Add(arena, value);
    EXPECT_EQ(list.GetDataPointer(arena), name);
    EXPECT_NE(static_cast<const void*>(list.GetAccessor(arena).data()), name) << "not the block, which moved";
    EXPECT_NE(other.GetDataPointer(arena), name);
    EXPECT_EQ(NativeList<int>().GetDataPointer(arena), nullptr);
}

TEST(NativeList, RefusesImpossibleSizes)
{
    NativeArena arena;
    NativeList<double> list(2, arena);
    EXPECT_THAT(FailureOf([&] { NativeList<double>(-1, arena); }), StartsWith("Invalid list size"));
    EXPECT_THAT(FailureOf([&] { list.Resize(arena, -1); }), StartsWith("Invalid list size"));
    // 2 to the power of 29 doubles take 2 to the power of 32 bytes, a count that wraps to 0 in 32
    // bits.
    EXPECT_THAT(FailureOf([&] { list.Resize(arena, 1 << 29); }), StartsWith("Invalid list size"));

    NativeListHeader& header = list.Header(arena);
    // A negative size, a size above the capacity, a capacity of 3 where the block was made for 2,
    // a byte count beyond 32 bits, and two negatives that agree with each other. Reading and
    // adding must both refuse.
    for (const auto& [size, capacity] : {std::pair{-1, 2}, {3, 2}, {3, 3}, {1 << 29, 1 << 29}, {-4, -4}}) {
        header.Size = size;
        header.Capacity = capacity;
        EXPECT_NE(FailureOf([&] { list.GetAccessor(arena); }), "") << size << " of " << capacity;
        EXPECT_NE(FailureOf([&] { list.Add(arena, 1); }), "") << size << " of " << capacity;
    }
}

struct Root {
    NativePointer<int> Far;
};

TEST(DataImage, KeepsPointersAcrossChunks)
{
    const NativeObjectHandle<Root> written;
    written.Arena().AllocateBlock(20000, 4);
    written.Arena().Allocate(written.Value().Far) = 42;

    const auto read = NativeObjectHandle<Root>::FromByteArray(WriteImage(written.Arena()));
    EXPECT_EQ(read.Value().Far.Chunk, 3);
    EXPECT_EQ(read.Value().Far.Resolve(read.Arena()), 42);
    // The root was in chunk 1, the large block in chunk 2 and the integer in chunk 3. The image
    // keeps the bytes in use, so these come back as chunks of 8, 20000 and 4 bytes, plus one of
    // the default size.
    EXPECT_EQ(read.Arena().GetTotalSize(), 8 + 20000 + 4 + 16384);
}

TEST(DataImage, RefusesBrokenFraming)
{
    // After the four leading bytes come the chunks, each a four-byte length, low byte first, and
    // that many bytes of content: {2, 0, 0, 0, 9, 9} is one chunk of two bytes, just enough for
    // the root.
    const auto read = [](Platform::Bytes chunks, Platform::Bytes image = {0x00, 0xE8, 0xF0, 0x7C}) {
        image.insert(image.end(), chunks.begin(), chunks.end());
        return FailureOf([&] { NativeObjectHandle<std::int16_t>::FromByteArray(image); });
    };
    EXPECT_EQ(read({2, 0, 0, 0, 9, 9}), "");
    EXPECT_EQ(read({}, {0x00, 0xE8, 0xF0}), "Data doesn't have the expected magic header.");
    EXPECT_EQ(read({}, {0x7C, 0xF0, 0xE8, 0x00}), "Data doesn't have the expected magic header.");
    EXPECT_EQ(read({0, 0, 0, 0}), "Chunk length is invalid.");
    EXPECT_EQ(read({2, 0, 0, 0, 9, 9, 1}), "Chunk length is invalid.");
    EXPECT_EQ(read({3, 0, 0, 0, 9, 9}), "Chunk length exceeds data buffer.");
    EXPECT_EQ(read({0xFF, 0xFF, 0xFF, 0x7F, 9}), "Chunk length exceeds data buffer.");
    EXPECT_EQ(read({}), "Data doesn't hold a root record of 2 bytes.");
    EXPECT_EQ(read({1, 0, 0, 0, 9}), "Data doesn't hold a root record of 2 bytes.");
}

} // namespace
} // namespace ZEVO::Engine::Native
