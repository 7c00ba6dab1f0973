#pragma once

#include "Platform/Core/Files.h"

namespace ZEVO::Tools {

/// Packs one level or module folder: Definitions/*.json, in file-name order, become data.bytes, Pathfinding.bytes is
/// baked from Terrain.json unless the folder has one, and every other file is copied.
/// Files already in `output` are replaced or left alone, never removed.
///
/// Nothing is written until all of the source has been read and found sound. An error names the file and the field.
void PackFolder(const Platform::Path& source, const Platform::Path& output);

} // namespace ZEVO::Tools
