#pragma once

// The merged game data as the game's Lua code reads it (`WrapNativeDataFile`, `LendNativeDataFile` in
// NativeDataAccess.cpp).

#include "Engine/Native/Views/MessageView.h"
#include "Game/Shell/Kernel/LuaHost.h"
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
/// record, a string list answers indexing from 1, `Add(text)` and `Clear()`, and a message list is read by position
/// from 1 and `#`. Writes change the data in place, for
/// every later reader. Every misuse is a Lua error that says what went wrong.
///
/// The value keeps the data file alive for as long as Lua holds anything that came from it.
Platform::Lua::Value WrapNativeDataFile(std::shared_ptr<Engine::Native::NativeDataFile> file);
/// The same for a file that Lua may use only while the caller keeps the loan; after that every use of the value, or
/// of anything that came from it, is a Lua error.
LentDataFile LendNativeDataFile(Engine::Native::NativeDataFile& file);

/// The data file that a value of `WrapNativeDataFile` stands for; throws a Lua error for any other value.
std::shared_ptr<Engine::Native::NativeDataFile> UnwrapNativeDataFile(const Platform::Lua::Value& value);
/// The record that a record value of that file stands for; throws a Lua error for any other value.
Engine::Native::MessageView UnwrapNativeRecord(const Platform::Lua::Value& value);
/// The definition of that name in one of the file's name tables, or nil; throws a Lua error for any other value.
Platform::Lua::Value FindNativeDefinition(const Platform::Lua::Value& table, const std::string& name);

} // namespace ZEVO::Tolvane
