#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ZEVO::Testing {

/// Runs `work` once for each allocation that it makes, with that one allocation refused, and tells what went wrong: a
/// run that went on to its end without `std::bad_alloc`, or a line of the log that took memory gone for a fault of its
/// own. Memory gone is no fault of the data: it ends the work, and the run. Empty if every run ended so, and the work
/// made an allocation at all. `prepare` runs, unwatched, before each run.
std::vector<std::string> FaultsWhenMemoryGoes(const std::function<void()>& prepare, const std::function<void()>& work);

} // namespace ZEVO::Testing
