#pragma once

#include "Tools/SampleArt/ArtFolder.h"

namespace ZEVO::Tools {

/// The tower menu's icons under "Assets/Ui/Hud/Icons": the choices of a building site and a tower, the info button,
/// and the price and limit badges of the six affinities.
void WriteTowerMenuArt(const ArtFolder& folder);

} // namespace ZEVO::Tools
