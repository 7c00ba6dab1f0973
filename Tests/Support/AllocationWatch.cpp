#include "Tests/Support/AllocationWatch.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace ZEVO::Testing {
namespace {

thread_local AllocationWatch watching = nullptr;
/// Allocations that `RefusingOneAllocation` lets pass before the one it refuses; none are left once it has.
thread_local std::size_t allowedBeforeRefusal = 0;
thread_local bool refused = false;

bool CountDownToRefusal(std::size_t)
{
    if (refused)
        return true;
    if (allowedBeforeRefusal == 0)
        return !(refused = true);
    --allowedBeforeRefusal;
    return true;
}

} // namespace

AllocationWatch WatchAllocations(AllocationWatch watch)
{
    return std::exchange(watching, watch);
}

RefusingOneAllocation::RefusingOneAllocation(std::size_t nth)
{
    allowedBeforeRefusal = nth > 0 ? nth - 1 : 0;
    refused = false;
    m_previous = WatchAllocations(CountDownToRefusal);
}

RefusingOneAllocation::~RefusingOneAllocation()
{
    WatchAllocations(m_previous);
}

bool RefusingOneAllocation::Refused() const
{
    return refused;
}

} // namespace ZEVO::Testing

namespace {

/// What every plain form of `operator new` does: null when the watch refuses or the heap has none.
void* Allocate(std::size_t size) noexcept
{
    if (ZEVO::Testing::watching && !ZEVO::Testing::watching(size))
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

// Every form that takes no alignment is replaced, the nothrow and array ones too: a form left to the runtime would
// hand out memory that a replaced `operator delete` frees (as a sort's buffer does, taken by nothrow `new` and given
// back by plain `delete`), which an address sanitizer's runtime, whose own forms keep books, takes for a mismatch.
void* operator new(std::size_t size)
{
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

// Kept out of line: where g++ sees both halves it takes the pair for a mismatch of new and free.
[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
