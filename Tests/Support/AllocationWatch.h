#pragma once

#include <cstddef>

// The program's `operator new` and `operator delete`, every form without an alignment, replaced for the tests and
// benchmarks that watch their own allocations: one counts what a piece of work asks for, another refuses every
// allocation, as a machine whose memory is gone does. A program that links this has them replaced whether or not it
// watches.
namespace ZEVO::Testing {

/// Told of each allocation of `operator new` without an alignment on this thread, with its size, before it is made.
/// Answering false refuses it: the allocation throws `std::bad_alloc`, or a nothrow form gives null.
using AllocationWatch = bool (*)(std::size_t size);

/// Watches this thread's allocations with `watch` (null: none) until another is set, and gives back the one before.
AllocationWatch WatchAllocations(AllocationWatch watch);

/// Watches with one function for as long as it lives, then puts back the one before.
class WatchingAllocations {
public:
    explicit WatchingAllocations(AllocationWatch watch) : m_previous(WatchAllocations(watch)) {}
    ~WatchingAllocations() { WatchAllocations(m_previous); }
    WatchingAllocations(const WatchingAllocations&) = delete;
    WatchingAllocations& operator=(const WatchingAllocations&) = delete;

private:
    AllocationWatch m_previous;
};

/// Refuses one allocation of this thread, the `nth` that it sees (counted from 1), and lets every other pass, for as
/// long as it lives: a machine whose memory runs out at one moment of a piece of work. Watches as `WatchingAllocations`
/// does, so one of them at a time.
class RefusingOneAllocation {
public:
    explicit RefusingOneAllocation(std::size_t nth);
    ~RefusingOneAllocation();
    RefusingOneAllocation(const RefusingOneAllocation&) = delete;
    RefusingOneAllocation& operator=(const RefusingOneAllocation&) = delete;

    /// Whether the work came as far as the allocation to refuse.
    bool Refused() const;

private:
    AllocationWatch m_previous;
};

} // namespace ZEVO::Testing
