// Decides which file names from scripts are plain: no folder separator, "." or "..".

#include "Engine/Presentation/Video/PlainFileName.h"

#include "Platform/Core/Files.h"

#include <fmt/format.h>

#include <stdexcept>

namespace ZEVO::Engine::Presentation {

void CheckPlainFileName(std::string_view name)
{
    // An empty name adds nothing to the names it is put in front of.
    if (!name.empty() && !Platform::IsPlainFileName(name))
        throw std::invalid_argument(fmt::format("\"{}\" is not a plain file name.", name));
}

} // namespace ZEVO::Engine::Presentation
