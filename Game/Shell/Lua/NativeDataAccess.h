#pragma once

#include "Platform/Lua/Value.h"

#include <memory>

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

namespace ZEVO::Tolvane {

/// The merged game data as the game's Lua code reads it, in place and without copies. The data file answers
/// `Units`, `Weapons`, `Abilities`, `Behaviors` and `DataUpgrades` with name tables (the method `Get(name)` and
/// `pairs`), and `IngameSettings` with a record. A record reads and assigns its fields by their JSON names in any
/// case, through the definition views, so unset fields read as the parent's or the default; a message field is a
/// record, a string list answers indexing from 1, `Add(text)` and `Clear()`. Writes change the data in place, for
/// every later reader. Every misuse is a Lua error that says what went wrong.
///
/// The value keeps the data file alive for as long as Lua holds anything that came from it.
Platform::Lua::Value WrapNativeDataFile(std::shared_ptr<Engine::Native::NativeDataFile> file);

} // namespace ZEVO::Tolvane
