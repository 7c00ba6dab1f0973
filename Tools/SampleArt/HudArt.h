#pragma once

#include "Tools/SampleArt/IconShapes.h"

namespace ZEVO::Tools {

/// The HUD's icons, its affinity badges and its switch faces on the sheet, and its sounds under
/// "Assets/Ui/Hud/Sounds".
void WriteHudArt(const ArtFolder& folder, IconShapes::IconSheet& icons);

} // namespace ZEVO::Tools
