/*
 * Refuses the allocations of a piece of work one at a time, the first in the first run, the second
 * in the second, and gathers a fault for each refusal that was swallowed or logged. The sweep ends
 * when a run gets through with nothing refused, since the count has then passed the work's last
 * allocation, or when enough faults are gathered.
 */
#include "Tests/Engine/Data/Support/MemoryGone.h"

#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Support/AllocationWatch.h"

#include <fmt/core.h>

#include <new>

namespace ZEVO::Testing {

std::vector<std::string> FaultsWhenMemoryGoes(const std::function<void()>& prepare, const std::function<void()>& work)
{
    // A few faults tell enough; the rest would only repeat them.
    constexpr std::size_t FaultsToTell = 5;
    std::vector<std::string> faults;
    for (std::size_t nth = 1; faults.size() < FaultsToTell; ++nth) {
        prepare();
        LogCapture log;
        bool ended = false, refused = false;
        {
            // Lives only around the work, because the fault texts built further down allocate
            // memory too.
            const RefusingOneAllocation refusing(nth);
            try {
                work();
            } catch (const std::bad_alloc&) {
                ended = true;
            }
            refused = refusing.Refused();
        }
        // Nothing refused in the very first run means that the work was never put to the test, so
        // that counts as a fault.
        if (!refused) {
            if (nth == 1)
                faults.push_back("The work made no allocation.");
            break;
        }
        if (!ended)
            faults.push_back(fmt::format("Allocation {} was refused, and the work went on.", nth));
        for (const auto* lines : {&log.Errors, &log.Warnings, &log.Infos}) {
            for (const std::string& line : *lines) {
                if (line.find("bad_alloc") != std::string::npos)
                    faults.push_back(fmt::format("Allocation {} was refused, and the log said: {}", nth, line));
            }
        }
    }
    return faults;
}

} // namespace ZEVO::Testing
