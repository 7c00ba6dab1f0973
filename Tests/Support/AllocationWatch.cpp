#include "Tests/Support/AllocationWatch.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace ZEVO::Testing {
namespace {

thread_local AllocationWatch watching = nullptr;

} // namespace

AllocationWatch WatchAllocations(AllocationWatch watch)
{
    return std::exchange(watching, watch);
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
