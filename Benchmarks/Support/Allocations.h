#pragma once

#include <cstddef>
#include <functional>

namespace ZEVO::Benchmarks {

struct Allocations {
    std::size_t Count = 0;
    std::size_t Bytes = 0;
};

/// What `work` asks of the plain `operator new` on this thread, whether or not it frees it again.
Allocations CountAllocations(const std::function<void()>& work);

} // namespace ZEVO::Benchmarks
