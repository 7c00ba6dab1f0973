// The name of a type as the source writes it, for the singletons of a scene; see Singleton.h.

#include "Engine/Terrain/Scene/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ZEVO::Engine::Terrain {

std::string FullTypeName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace ZEVO::Engine::Terrain
