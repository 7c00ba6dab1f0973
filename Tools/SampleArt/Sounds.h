#pragma once

// The sample's sound effects.

#include "Tools/SampleArt/ArtFolder.h"

namespace ZEVO::Tools {

/// The sound effects of the sample's fights: "Bow", "Cannon", "Swing", "Hit", "Blast" and "Fall", each under a second.
void WriteSounds(const ArtFolder& folder);

} // namespace ZEVO::Tools
