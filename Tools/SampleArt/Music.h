#pragma once

// The sample's music.

#include "Tools/SampleArt/ArtFolder.h"

namespace ZEVO::Tools {

/// "Battle1": a quiet march of eight bars that loops without a seam.
void WriteMusic(const ArtFolder& folder);

} // namespace ZEVO::Tools
