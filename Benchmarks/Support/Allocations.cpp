/*
 * Counts a piece of work's allocations by installing a watcher around it and subtracting the
 * thread's running totals.
 */
#include "Benchmarks/Support/Allocations.h"

#include "Tests/Support/AllocationWatch.h"

namespace ZEVO::Benchmarks {
namespace {

thread_local Allocations total;

bool Count(std::size_t size)
{
    ++total.Count;
    total.Bytes += size;
    return true;
}

} // namespace

Allocations CountAllocations(const std::function<void()>& work)
{
    // The totals are never reset, so only the difference belongs to this work.
    const Allocations before = total;
    {
        const Testing::WatchingAllocations counting(Count);
        work();
    }
    return {total.Count - before.Count, total.Bytes - before.Bytes};
}

} // namespace ZEVO::Benchmarks
