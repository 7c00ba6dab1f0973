#include "Benchmarks/Support/Allocations.h"

#include <cstdlib>
#include <new>

namespace ZEVO::Benchmarks {
namespace {

thread_local Allocations total;

} // namespace

Allocations CountAllocations(const std::function<void()>& work)
{
    const Allocations before = total;
    work();
    return {total.Count - before.Count, total.Bytes - before.Bytes};
}

} // namespace ZEVO::Benchmarks

void* operator new(std::size_t size)
{
    ++ZEVO::Benchmarks::total.Count;
    ZEVO::Benchmarks::total.Bytes += size;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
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
