#pragma once

// Level sources and the packing of many of them.

#include "Platform/Core/Files.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Tools {

/// The definition files that an authored level is made of, by their names: in its Definitions folder, or in the level
/// folder itself (`IsLevelSource`).
inline constexpr std::array<std::string_view, 14> DataModuleFiles{
    "Unit.json",     "Actor.json",         "Weapon.json",       "Effect.json",  "Behavior.json",
    "Upgrade.json",  "SpawnPatterns.json", "Ability.json",      "Mover.json",   "Validator.json",
    "Settings.json", "SpawnWaves.json",    "Localization.json", "UserData.json"};
/// Those of `DataModuleFiles` that a level may go without.
inline constexpr std::array<std::string_view, 3> OptionalDataModuleFiles{"SpawnWaves.json", "Localization.json",
                                                                         "UserData.json"};

/// Called with the share done, from 0 to 1, and what is being done.
using PackProgress = std::function<void(float share, std::string_view what)>;

/// Whether `folder` is the source of a level or module: its Definitions folder holds "Settings.json", or it holds
/// "Settings.json" and "Unit.json" itself, with the rest of `DataModuleFiles` beside them.
bool IsLevelSource(const Platform::Path& folder);

/// The pieces of definitions that lie in `folder` itself under the names of `DataModuleFiles`, in that order; none
/// unless it holds "Settings.json" and "Unit.json". Throws, naming the file, when a piece that is not optional is
/// missing.
std::vector<Platform::Path> DataModuleFilesOf(const Platform::Path& folder);

/// Adds `folder` when it is a level source, and does the same for every folder below it. The collection stays sorted
/// by path and holds each path once.
void CollectLevelDirectoriesRecursively(const Platform::Path& folder, std::vector<Platform::Path>& collection);

/// Why `folder`, which is no level source, may be taken for one: it has a Definitions folder, a Trigger.lua.txt or a
/// Settings.json of its own, and no data.bytes, which a packed module has. Empty when it looks like no level.
std::string WhyNoLevelSource(const Platform::Path& folder);

/// What `GenerateBytesFileRecursively` throws when a level failed or was passed over: a message composed of lines, one
/// for each such folder, whose paths are escaped (`Platform::Escaped`).
class LevelsNotPacked : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Packs every level source below `folder` (the folder itself included) into the same place below `output`, in path
/// order, reporting each before it starts and (1, "Done") at the end. A level nested in another is packed on its own
/// only: the outer one copies none of its files. A level that fails is logged and the others are packed all the same;
/// so is a folder that looks like a level but is no level source (`WhyNoLevelSource`), unless it lies inside a level,
/// whose files it is packed with. Then this throws `LevelsNotPacked`, listing the failed folders and, with their
/// reasons, those passed over, and "Done" is not reported.
void GenerateBytesFileRecursively(const Platform::Path& folder, const Platform::Path& output,
                                  const PackProgress& progress = {});

} // namespace ZEVO::Tools
