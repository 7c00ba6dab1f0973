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

void* operator new(std::size_t size)
{
    if (!ZEVO::Testing::watching || ZEVO::Testing::watching(size)) {
        if (void* memory = std::malloc(size == 0 ? 1 : size))
            return memory;
    }
    throw std::bad_alloc();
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
