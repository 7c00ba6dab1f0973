// Allocates records in an arena's chunks, and follows pointers, refusing a null or stray one. A block goes at the fill
// position rounded up to its alignment (at offset 1, 4 bytes aligned to 8 land at 8 and the fill moves to 12); a chunk
// taken back from the free list is the last freed one large enough. Chunks count from 1, chunk 0 being null, so a
// fresh arena's first value is at chunk 1, offset 0, and an arena from an image of N chunks writes in chunk N + 1.
// Refused: a negative size or an alignment not a power of two ("Invalid allocation request: ..."), a chunk below 1
// byte ("Invalid allocation size: ..."), a block that a fresh chunk still cannot hold ("Failed to allocate ..."); a
// pointer into chunk 0 ("Cannot resolve null reference."), a chunk out of range, counting the current one
// ("Invalid chunk index: ..."), an offset past the used bytes or misaligned ("Invalid offset: ...").

#include "Engine/Native/Memory/NativeArena.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace ZEVO::Engine::Native {

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= NativeChunk::Alignment);
static_assert(std::endian::native == std::endian::little, "Records are read in place from little-endian images.");

namespace {

[[noreturn]] void ThrowInvalidRequest(int size, int alignment)
{
    throw std::runtime_error(fmt::format("Invalid allocation request: size = {}, alignment = {}", size, alignment));
}

[[noreturn, gnu::noinline]] void ThrowInvalidChunk(int chunk, std::size_t count)
{
    if (chunk == 0)
        throw std::runtime_error("Cannot resolve null reference.");
    throw std::runtime_error(fmt::format("Invalid chunk index: {} is out of the range of {}", chunk, count));
}

[[noreturn, gnu::noinline]] void ThrowInvalidOffset(int chunk, int offset, std::int64_t size, int alignment)
{
    throw std::runtime_error(fmt::format("Invalid offset: chunk {} has no {} bytes aligned to {} at offset {}", chunk,
                                         size, alignment, offset));
}

} // namespace

NativeChunk::NativeChunk(int size) : m_size(size)
{
    if (size < 1)
        throw std::runtime_error(fmt::format("Invalid allocation size: {}", size));
    // Zeroed, so that the gaps between values are the same in every image written from an arena.
    m_buffer = std::make_unique<std::uint8_t[]>(std::max(size, Alignment));
}

NativeChunk NativeChunk::FromBytes(Platform::ByteSpan bytes)
{
    NativeChunk chunk(static_cast<int>(bytes.size()));
    std::ranges::copy(bytes, chunk.Buffer());
    chunk.m_used = chunk.m_size;
    return chunk;
}

std::optional<int> NativeChunk::Allocate(int size, int alignment)
{
    const std::uintptr_t position = reinterpret_cast<std::uintptr_t>(Buffer() + m_used);
    const auto padding = static_cast<std::int64_t>(-position & static_cast<std::uintptr_t>(alignment - 1));
    const std::int64_t offset = m_used + padding;
    if (offset + size > m_size)
        return std::nullopt;
    m_used = static_cast<int>(offset + size);
    return static_cast<int>(offset);
}

NativeArena::NativeArena() : NativeArena(std::span<const Platform::ByteSpan>()) {}

NativeArena::NativeArena(std::span<const Platform::ByteSpan> chunkImages)
{
    for (const Platform::ByteSpan image : chunkImages)
        m_chunks.push_back(NativeChunk::FromBytes(image));
    m_chunks.emplace_back(DefaultChunkSize);
}

int NativeArena::Allocate(int size, int alignment)
{
    if (size < 0 || alignment <= 0 || !std::has_single_bit(static_cast<unsigned>(alignment)))
        ThrowInvalidRequest(size, alignment);
    if (const std::optional<int> offset = m_chunks.back().Allocate(size, alignment))
        return *offset;

    m_chunks.push_back(AllocateChunk(size));
    if (const std::optional<int> offset = m_chunks.back().Allocate(size, alignment))
        return *offset;
    throw std::runtime_error(fmt::format("Failed to allocate memory with size {} alignment {}", size, alignment));
}

BlockPointer NativeArena::AllocateBlock(int size, int alignment)
{
    if (size <= 0)
        ThrowInvalidRequest(size, alignment);
    const int offset = Allocate(size, alignment);
    std::memset(&m_chunks.back().Resolve<std::uint8_t>(offset), 0, size);
    return {static_cast<int>(m_chunks.size()), offset};
}

void* NativeArena::AllocateMemory(int size, int alignment)
{
    const BlockPointer block = AllocateBlock(size, alignment);
    return &m_chunks.back().Resolve<std::uint8_t>(block.Offset);
}

std::uint8_t* NativeArena::ResolvePointer(int chunk, int offset, std::int64_t size, int alignment) const
{
    if (chunk < 1 || static_cast<std::size_t>(chunk) > m_chunks.size())
        ThrowInvalidChunk(chunk, m_chunks.size());
    const NativeChunk& target = m_chunks[chunk - 1];
    if (offset < 0 || size < 0 || offset + size > target.Used() || (offset & (alignment - 1)) != 0)
        ThrowInvalidOffset(chunk, offset, size, alignment);
    return &target.Resolve<std::uint8_t>(offset);
}

void NativeArena::Reset()
{
    for (NativeChunk& chunk : m_chunks)
        chunk.Reset();
    const auto current = m_chunks.end() - 1;
    std::move(m_chunks.begin(), current, std::back_inserter(m_freeList));
    m_chunks.erase(m_chunks.begin(), current);
}

int NativeArena::GetTotalSize() const
{
    int total = 0;
    for (const NativeChunk& chunk : m_chunks)
        total += chunk.Size();
    for (const NativeChunk& chunk : m_freeList)
        total += chunk.Size();
    return total;
}

NativeChunk NativeArena::AllocateChunk(int requiredSize)
{
    const auto found = std::find_if(m_freeList.rbegin(), m_freeList.rend(),
                                    [&](const NativeChunk& chunk) { return chunk.Size() >= requiredSize; });
    if (found == m_freeList.rend())
        return NativeChunk(std::max(DefaultChunkSize, requiredSize));

    std::swap(*found, m_freeList.back());
    NativeChunk chunk = std::move(m_freeList.back());
    m_freeList.pop_back();
    return chunk;
}

std::string DescribePointer(std::string_view typeName, int chunk, int offset)
{
    std::string name(typeName);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return fmt::format("pointer({}@{}:{})", name, chunk, offset);
}

} // namespace ZEVO::Engine::Native
