#pragma once

// The HUD's sample art.

#include "Tools/SampleArt/IconShapes.h"

namespace ZEVO::Tools {

/// The HUD's icons, its affinity badges and its switch faces on the sheet, and the sounds that it plays, under
/// "Assets/Bundles/Sound/UI", at the addresses by which the HUD asks for them.
void WriteHudArt(const ArtFolder& folder, IconShapes::IconSheet& icons);

} // namespace ZEVO::Tools
