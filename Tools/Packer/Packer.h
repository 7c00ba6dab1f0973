#pragma once

// Packs one level or module folder.

#include "Platform/Core/Files.h"

#include <span>

namespace ZEVO::Tools {

/// Packs one level or module folder: the pieces of definitions that lie beside its Settings.json and Unit.json (see
/// `DataModuleFilesOf`), then Definitions/*.json in file-name order, become data.bytes, Pathfinding.bytes is baked
/// from Terrain.json unless the folder has one, and every other file is copied, except those in `packedApart`: folders
/// below `source` that are packed on their own. Files already in `output` are replaced or left alone, never removed.
///
/// Nothing is written until all of the source has been read and found sound. An error names the file and the field.
void PackFolder(const Platform::Path& source, const Platform::Path& output,
                std::span<const Platform::Path> packedApart = {});

} // namespace ZEVO::Tools
