#pragma once

// The tower menu's sample art.

#include "Tools/SampleArt/IconShapes.h"

namespace ZEVO::Tools {

/// The tower menu's icons on the HUD's sheet: the choices of a building site and a tower, the info button, and the
/// price and limit badges of the six affinities.
void WriteTowerMenuArt(IconShapes::IconSheet& icons);

} // namespace ZEVO::Tools
