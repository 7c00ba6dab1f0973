#pragma once

// Arenas of chunks that never move (`NativeArena`, `NativeChunk`), and the chunk and offset by which stored data points
// into its own arena (`NativePointer`).

#include "Platform/Core/Bytes.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace ZEVO::Engine::Native {

class NativeArena;

/// One buffer of an arena, filled from the front. It starts out zeroed and never moves.
class NativeChunk {
public:
    /// Of every buffer, and so the most that a value in an arena may ask for.
    static constexpr int Alignment = 16;

    explicit NativeChunk(int size);

    /// A full chunk that holds a copy of the bytes.
    static NativeChunk FromBytes(Platform::ByteSpan bytes);

    /// The offset of the block, or nothing when it does not fit.
    std::optional<int> Allocate(int size, int alignment);
    void Reset() { m_used = 0; }

    int Size() const { return m_size; }
    int Used() const { return m_used; }
    std::uint8_t* Buffer() const { return m_buffer.get(); }

    /// The T at a byte offset from the buffer's start. Nothing is checked: the arena checks stored references first.
    template <typename T>
    T& Resolve(int offset) const
    {
        return *reinterpret_cast<T*>(Buffer() + offset);
    }

private:
    std::unique_ptr<std::uint8_t[]> m_buffer;
    int m_size;
    int m_used = 0;
};

/// What an arena can hold: it copies values as bytes and never runs a destructor.
template <typename T>
concept ArenaValue = std::is_trivially_copyable_v<T> && alignof(T) <= NativeChunk::Alignment;

namespace Detail {

/// T's name in full, "ZEVO::Engine::ProtoNative::Ability". Both compilers write it out in a function's signature; g++
/// leaves off the namespace that the function itself is in, and no type lives in this one.
template <typename T>
constexpr std::string_view TypeNameOf()
{
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("T = ") + 4);
    return text.substr(0, text.find_first_of(";]"));
}

} // namespace Detail

/// How native data refers to other data of the same arena. It holds no address, so an image loads without fix-ups.
template <typename T>
struct NativePointer {
    /// Counted from 1; 0 is null.
    std::int32_t Chunk = 0;
    std::int32_t Offset = 0;

    bool IsNull() const { return Chunk == 0; }
    T& Resolve(const NativeArena& arena) const;

    /// The first byte, for a T whose layout only its reader knows; `size` bytes at `alignment` must lie there.
    std::uint8_t* ResolvePointer(const NativeArena& arena, std::int64_t size = 0, int alignment = 1) const;

    /// For diagnostics: "pointer(ZEVO.Engine.ProtoNative.Ability@2:128)".
    std::string ToString() const;
};

template <typename T>
inline constexpr bool IsNativePointer = false;
template <typename T>
inline constexpr bool IsNativePointer<NativePointer<T>> = true;

/// A pointer to a block of bytes, or to a record whose layout a descriptor gives.
using BlockPointer = NativePointer<std::uint8_t>;
static_assert(sizeof(BlockPointer) == 8 && alignof(BlockPointer) == 4);

/// A bump allocator over chunks. Values keep their addresses until the whole arena is reset or destroyed. Views and
/// objects hold the arena's address, so it can be neither copied nor moved. One thread at a time.
class NativeArena {
public:
    static constexpr int DefaultChunkSize = 16384;

    NativeArena();

    /// Copies each image into a chunk of its own; new allocations go into a fresh chunk behind them.
    explicit NativeArena(std::span<const Platform::ByteSpan> chunkImages);

    NativeArena(const NativeArena&) = delete;
    NativeArena& operator=(const NativeArena&) = delete;

    /// Reserves bytes in the last chunk, starting a new one if need be, and returns their offset. They are not cleared.
    int Allocate(int size, int alignment);

    /// Zero-filled bytes.
    BlockPointer AllocateBlock(int size, int alignment);

    /// Zero-filled bytes for run-time structures, which refer to each other by address.
    void* AllocateMemory(int size, int alignment);

    /// Places a zero-filled T and points `reference` at it.
    template <ArenaValue T>
    T& Allocate(NativePointer<T>& reference)
    {
        const BlockPointer block = AllocateBlock(sizeof(T), alignof(T));
        reference = {block.Chunk, block.Offset};
        return reference.Resolve(*this);
    }

    /// Places a copy of `value`, every byte of it, and touches nothing around it. No stored pointer names the copy: it
    /// is reached by its address alone. Pointers are left out, so that `Allocate(pointer)` always makes a new record.
    template <ArenaValue T>
    requires(!IsNativePointer<T>) T& Allocate(const T& value)
    {
        // The offset first: it may belong to a chunk that the call starts.
        const int offset = Allocate(sizeof(T), alignof(T));
        return *static_cast<T*>(std::memcpy(m_chunks.back().Buffer() + offset, &value, sizeof(T)));
    }

    /// The address of `size` bytes. Stored pointers may come from a damaged file, so this throws unless all of the
    /// bytes have been allocated and the offset is aligned.
    std::uint8_t* ResolvePointer(int chunk, int offset, std::int64_t size = 0, int alignment = 1) const;

    template <ArenaValue T>
    T& Resolve(int chunk, int offset) const
    {
        return *reinterpret_cast<T*>(ResolvePointer(chunk, offset, sizeof(T), alignof(T)));
    }

    /// Forgets every value and keeps the chunks for reuse.
    void Reset();

    /// Bytes reserved, not bytes used.
    int GetTotalSize() const;

    /// The chunks in use, in the order of their indices. The last is the one being filled.
    std::span<const NativeChunk> Chunks() const { return m_chunks; }

private:
    NativeChunk AllocateChunk(int requiredSize);

    std::vector<NativeChunk> m_chunks;
    std::vector<NativeChunk> m_freeList;
};

/// `typeName` as `Detail::TypeNameOf` gives it.
std::string DescribePointer(std::string_view typeName, int chunk, int offset);

template <typename T>
T& NativePointer<T>::Resolve(const NativeArena& arena) const
{
    return arena.Resolve<T>(Chunk, Offset);
}

template <typename T>
std::uint8_t* NativePointer<T>::ResolvePointer(const NativeArena& arena, std::int64_t size, int alignment) const
{
    return arena.ResolvePointer(Chunk, Offset, size, alignment);
}

template <typename T>
std::string NativePointer<T>::ToString() const
{
    return DescribePointer(Detail::TypeNameOf<T>(), Chunk, Offset);
}

} // namespace ZEVO::Engine::Native
