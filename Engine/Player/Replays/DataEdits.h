#pragma once

// What the game changed in a level's merged data, carried in a replay apart from the modules (`CaptureDataEdits`,
// `ApplyDataEdits` in DataEdits.cpp).

#include "Platform/Core/Json.h"

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

// The game upgrades a level's definitions by writing to the merged data file. Those writes lie in the file's top
// layers and in no module, so a replay has to carry them apart.
namespace ZEVO::Engine::Player {

/// All that has been written to the file since it was merged, in the shape of the definitions.
Platform::Json CaptureDataEdits(const Native::NativeDataFile& file);

/// Repeats the writes on a fresh merge of the same modules. Throws for edits that do not fit it.
void ApplyDataEdits(const Platform::Json& edits, Native::NativeDataFile& file);

} // namespace ZEVO::Engine::Player
