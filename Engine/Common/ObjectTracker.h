#pragma once

// Counts of live objects, for the developer's HUD; no game rule may read them.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZEVO::Engine::Common {

/// A member that counts its owner among the live objects that the developer HUD lists, which is how a level that
/// outlives its end gets noticed. Any thread may use it.
class ObjectTracker {
public:
    explicit ObjectTracker(std::string_view typeName);
    ObjectTracker(const ObjectTracker& other) : ObjectTracker(other.m_typeName) {}
    ObjectTracker& operator=(const ObjectTracker&) { return *this; }
    ~ObjectTracker();

    const std::string& TypeName() const { return m_typeName; }

    /// Every type that was ever tracked, in order of first use, with the number now alive.
    static std::vector<std::pair<std::string, std::int32_t>> Count();
    /// The live trackers, type by type and oldest first. Each pointer lasts as long as its owner.
    static std::vector<const ObjectTracker*> Trackers();
    static std::int32_t TotalCount();

private:
    std::string m_typeName;
};

} // namespace ZEVO::Engine::Common
