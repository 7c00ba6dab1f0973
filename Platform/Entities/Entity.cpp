// An entity as text, for logs and desync reports.

#include "Platform/Entities/Entity.h"

#include <fmt/core.h>

namespace ZEVO::Platform {

std::string Entity::ToString() const
{
    return IsNull() ? "Entity.Null" : fmt::format("Entity({}:{})", Index, Version);
}

} // namespace ZEVO::Platform
