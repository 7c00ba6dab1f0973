#include "Engine/Native/Memory/NativeArena.h"
#include "Engine/Native/Memory/NativeObject.h"
#include "Tests/Engine/Native/Support/Failure.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::Native {
namespace {

using Testing::FailureOf;

TEST(NativeObject, NullFailsAndASetOneKeepsItsValueWhileTheArenaGrows)
{
    const NativeObject<double> null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(FailureOf([&] { null.Value(); }), "RawPointer is null.");
    EXPECT_EQ(FailureOf([&] { null.Arena(); }), "RawPointer is null.");

    // Run-time structures hold these by address, so no later allocation may move what they point at: not a new chunk,
    // nor the growth of the arena's list of chunks.
    NativeArena arena;
    double& value = arena.Allocate(0.5);
    const NativeObject<double> object(value, arena);
    const NativeObject<double>& stored = arena.Allocate(object);
    for (int i = 0; i < 40; ++i)
        arena.AllocateMemory(NativeArena::DefaultChunkSize, 8);
    ASSERT_GT(arena.Chunks().size(), 40u);

    EXPECT_FALSE(stored.IsNull());
    EXPECT_EQ(&stored.Value(), &value);
    EXPECT_EQ(&stored.Arena(), &arena);
    stored.Value() = 2.5;
    EXPECT_EQ(object.Value(), 2.5);
}

} // namespace
} // namespace ZEVO::Engine::Native
