#include "Engine/Presentation/Video/PlainFileName.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace ZEVO::Engine::Presentation {

void CheckPlainFileName(std::string_view name)
{
    const bool unsafe = name == "." || name == ".." || std::ranges::any_of(name, [](char c) {
                            return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
                        });
    if (unsafe)
        throw std::invalid_argument(fmt::format("\"{}\" is not a plain file name.", name));
}

} // namespace ZEVO::Engine::Presentation
