// Counts the live objects of each kind in the whole process.

#include "Engine/Common/ObjectTracker.h"

#include "Platform/Core/OrderedMap.h"

#include <mutex>

namespace ZEVO::Engine::Common {
namespace {

// Trackers enter a process-wide list under their type name when constructed and leave it when
// destroyed. The static queries copy what they need from the same lists, and one mutex guards both
// sides, so a result is a snapshot that may be outdated once returned.
struct Registry {
    std::mutex Mutex;
    Platform::OrderedMap<std::string, std::vector<const ObjectTracker*>> ByType;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

ObjectTracker::ObjectTracker(std::string_view typeName) : m_typeName(typeName)
{
    const std::lock_guard lock(TheRegistry().Mutex);
    TheRegistry().ByType[m_typeName].push_back(this);
}

ObjectTracker::~ObjectTracker()
{
    const std::lock_guard lock(TheRegistry().Mutex);
    // The emptied list stays under its name, so a type whose last object died is still counted,
    // with 0.
    std::erase(TheRegistry().ByType[m_typeName], this);
}

std::vector<std::pair<std::string, std::int32_t>> ObjectTracker::Count()
{
    const std::lock_guard lock(TheRegistry().Mutex);
    std::vector<std::pair<std::string, std::int32_t>> counts;
    for (const auto& [type, trackers] : TheRegistry().ByType)
        counts.emplace_back(type, static_cast<std::int32_t>(trackers.size()));
    return counts;
}

std::vector<const ObjectTracker*> ObjectTracker::Trackers()
{
    const std::lock_guard lock(TheRegistry().Mutex);
    std::vector<const ObjectTracker*> all;
    for (const auto& [type, trackers] : TheRegistry().ByType)
        all.insert(all.end(), trackers.begin(), trackers.end());
    return all;
}

std::int32_t ObjectTracker::TotalCount()
{
    // Takes no lock here, because `Trackers` locks the mutex itself and a std::mutex must not be
    // locked twice by one thread.
    return static_cast<std::int32_t>(Trackers().size());
}

} // namespace ZEVO::Engine::Common
