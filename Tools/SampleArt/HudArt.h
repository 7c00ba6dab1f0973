#pragma once

#include "Tools/SampleArt/ArtFolder.h"

namespace ZEVO::Tools {

/// The HUD's icons under "Assets/Ui/Hud/Icons" and its sounds under "Assets/Ui/Hud/Sounds".
void WriteHudArt(const ArtFolder& folder);

} // namespace ZEVO::Tools
