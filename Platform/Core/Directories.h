#pragma once

// The program's folders.

#include "Platform/Core/Files.h"

namespace ZEVO::Platform {

/// The built content: the folder "content" beside the one that holds the running program.
Path ContentDirectory();

/// Where the user's preferences, caches and replays go unless another folder is asked for: "zevo" in the XDG data
/// folder. It may not exist yet.
Path DefaultDataDirectory();

} // namespace ZEVO::Platform
