// Lists and strings stored in an arena: their headers, growth and largest count.

#include "Engine/Native/Memory/NativeList.h"

#include "Platform/Core/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace ZEVO::Engine::Native {

namespace {

// The count arrives as 64 bits so that the product can't wrap before it is compared. Block sizes
// must fit an int: with elements of 8 bytes, 268435455 pass and 268435456 throw.
void CheckElementCount(std::int64_t count, ElementLayout element)
{
    if (count < 0 || count * element.Size > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error(fmt::format("Invalid list size: {} elements of {} bytes", count, element.Size));
}

[[noreturn, gnu::noinline]] void ThrowInvalidHeader(const NativeListHeader& header)
{
    throw std::runtime_error(fmt::format("Invalid list header: size {}, capacity {}", header.Size, header.Capacity));
}

} // namespace

// The count is checked before anything is taken from the arena. `UpdateCapacity` reads the header
// through `Elements`, so this counts on `Allocate` handing out a zeroed one. With capacity 0 the
// list has no block until it first grows.
NativePointer<NativeListHeader> NativeListHeader::Create(NativeArena& arena, ElementLayout element, int capacity)
{
    CheckElementCount(capacity, element);
    NativePointer<NativeListHeader> pointer;
    NativeListHeader& header = arena.Allocate(pointer);
    if (capacity > 0)
        header.UpdateCapacity(arena, element, capacity);
    return pointer;
}

std::uint8_t* NativeListHeader::Elements(const NativeArena& arena, ElementLayout element) const
{
    // A null block is valid only with capacity 0, which then forces the size to 0 as well, so null
    // is returned for empty lists alone.
    if (Size < 0 || Size > Capacity || (Data.IsNull() && Capacity > 0))
        ThrowInvalidHeader(*this);
    if (Data.IsNull())
        return nullptr;
    return Data.ResolvePointer(arena, std::int64_t{Capacity} * element.Size, element.Alignment);
}

std::uint8_t* NativeListHeader::Append(NativeArena& arena, ElementLayout element)
{
    // A list without a block starts at 8 elements and a full one doubles: capacity 3 goes to 6,
    // then 12. The 64-bit product lets `CheckElementCount` refuse a doubling past the int range.
    if (Size == Capacity)
        UpdateCapacity(arena, element, Size == 0 ? InitialCapacity : std::int64_t{2} * Size);
    // Elements are looked up after the growth, since that replaces the block.
    std::uint8_t* added = Elements(arena, element) + Size * element.Size;
    ++Size;
    std::memset(added, 0, element.Size);
    return added;
}

void NativeListHeader::Resize(NativeArena& arena, ElementLayout element, int size)
{
    CheckElementCount(size, element);
    // Growth at least doubles, so many small steps stay cheap: from capacity 8, size 10 gives 16
    // and size 40 gives 40. Shrinking keeps the block.
    if (size > Capacity)
        UpdateCapacity(arena, element, std::max<std::int64_t>(size, std::int64_t{2} * Capacity));
    // Zeroing starts at the old size, which also clears what an earlier shrink left behind.
    if (size > Size) {
        std::uint8_t* elements = Elements(arena, element);
        std::memset(elements + Size * element.Size, 0, (size - Size) * element.Size);
    }
    Size = size;
}

void NativeListHeader::UpdateCapacity(NativeArena& arena, ElementLayout element, std::int64_t capacity)
{
    CheckElementCount(capacity, element);
    const std::uint8_t* old = Elements(arena, element);
    const BlockPointer block = arena.AllocateBlock(static_cast<int>(capacity) * element.Size, element.Alignment);
    // The old block is read after the new one is allocated, so allocation must leave existing
    // blocks in place. The header changes last: if allocation throws, the list is as before.
    std::copy_n(old, Size * element.Size, &block.Resolve(arena));
    Capacity = static_cast<int>(capacity);
    Data = block;
}

NativeString::NativeString(NativeArena& arena, NativeStringView text) : m_data(text.Length(), arena)
{
    // The size is set first because the accessor spans only existing elements. The capacity
    // already equals the length, so this doesn't reallocate.
    m_data.Resize(arena, text.Length());
    std::ranges::copy(text.Units(), m_data.GetAccessor(arena).begin());
}

NativeString::NativeString(NativeArena& arena, std::string_view utf8)
    : NativeString(arena, NativeStringView(Platform::ToUtf16(utf8)))
{}

std::string NativeString::GetStringValue(const NativeArena& arena) const
{
    const std::span<const char16_t> units = m_data.GetAccessor(arena);
    return Platform::ToUtf8({units.data(), units.size()});
}

NativeStringView NativeString::View(const NativeArena& arena) const
{
    // Tested first, as the accessor doesn't accept a null list.
    if (IsNull())
        return {};
    const std::span<const char16_t> units = m_data.GetAccessor(arena);
    // An empty string has no block to point at, yet it must not turn into the null view.
    return NativeStringView(units.empty() ? u"" : std::u16string_view(units.data(), units.size()));
}

} // namespace ZEVO::Engine::Native
