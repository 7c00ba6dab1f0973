// Gives each component type its id and the operations that the world stores it with (`EntityDetail::Register`).

#include "Platform/Entities/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace ZEVO::Platform {
namespace {

// Constant-initialised, so they are ready before any type registers. Read-only once `main` runs.
constinit EntityDetail::TypeOperations registeredTypes[MaxComponentTypes];
constinit std::size_t registeredCount = 0;

} // namespace

ComponentId EntityDetail::Register(const TypeOperations& operations)
{
    if (registeredCount == MaxComponentTypes)
        throw std::length_error("The program has more component types than MaxComponentTypes allows.");
    registeredTypes[registeredCount] = operations;
    return static_cast<ComponentId>(registeredCount++);
}

const EntityDetail::TypeOperations& EntityDetail::Operations(ComponentId id)
{
    return registeredTypes[id];
}

std::string ComponentName(ComponentId id)
{
    const char* mangled = registeredTypes[id].Named->name();
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : mangled;
}

} // namespace ZEVO::Platform
