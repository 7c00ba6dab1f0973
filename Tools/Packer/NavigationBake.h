#pragma once

// The navigation bake of a level.

#include "Platform/Core/Files.h"
#include "Platform/Navigation/NavigationData.h"

namespace ZEVO::Tools {

/// Works out where a unit's centre may be: on gentle, dry ground, and clear of props. Tile sets and props are looked
/// up in `levelFolder` and then in the built content. Throws for a broken terrain, and for a missing asset.
Platform::Navigation::NavigationData BakeNavigation(std::string_view terrainJson, const Platform::Path& levelFolder);

} // namespace ZEVO::Tools
