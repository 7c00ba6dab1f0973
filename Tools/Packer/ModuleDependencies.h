#pragma once

// The modules that a packed module depends on.

#include "Platform/Core/Bytes.h"
#include "Platform/Core/Files.h"

#include <string>
#include <vector>

namespace ZEVO::Tools {

/// The modules of its own package that a packed module names as dependencies, in order.
std::vector<std::string> ModuleDependencies(Platform::ByteSpan image);

/// Refuses a module that depends on itself, directly or through others, naming the cycle ("A -> B -> A"). The game
/// would cut the cycle and play the level without the modules beyond the cut.
///
/// `image` is the packed module of `source`; the modules it names are looked for as source folders beside it, and
/// else as packed folders beside `output`. A module found in neither is left to the game, which reports it missing.
void RefuseDependencyCycles(const Platform::Path& source, const Platform::Path& output, Platform::ByteSpan image);

} // namespace ZEVO::Tools
