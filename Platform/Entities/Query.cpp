// Decides which components a query requires and which it excludes.

#include "Platform/Entities/Query.h"

#include <span>
#include <stdexcept>

namespace ZEVO::Platform {
namespace {

void Append(std::span<ComponentId> ids, std::uint8_t& count, ComponentId id)
{
    if (count == ids.size())
        throw std::length_error("The query names too many component types.");
    ids[count++] = id;
}

} // namespace

void Query::Require(ComponentId id)
{
    Append(m_required, m_requiredCount, id);
}

void Query::Exclude(ComponentId id)
{
    Append(m_excluded, m_excludedCount, id);
}

} // namespace ZEVO::Platform
