#pragma once

// The global `Host` of the shell's VM (`InstallHostBindings`, HostBindings.cpp).

#include "Platform/Lua/Value.h"

namespace ZEVO::Tolvane {

class LuaManager;

/// Fills the global `Host` of the manager's VM: `Host.LuaManager` (the host API), `Host.StartRoutine(function or
/// routine, ...)`, `Host.Routine(function, ...)`, `Host.LoadScene(name)`, `Host.LoadedScene()`,
/// `Host.IsDestroyed(ref)`, `Host.CollectAdapters(object)`, `Host.ListLevels()`, `Host.ReadData(name)`,
/// `Host.WriteData(name, bytes)`, `Host.KeepDamaged(name, first)` (a damaged file's copy, `Platform::KeepDamaged`),
/// `Host.LogError(text)`, and the services that the environment exposes.
void InstallHostBindings(LuaManager& manager);

/// The host API object of a manager, as `Host.LuaManager` holds it.
Platform::Lua::Value MakeLuaManagerObject(LuaManager& manager);

/// The display length of a player name: over its user-perceived characters, the larger of 1 and its UTF-8 byte count
/// less one. So an ASCII letter counts 1, an ideograph 2 and an emoji 3.
std::int32_t GetNameStringLength(std::string_view name);

/// A new random identifier of version 4, in lower-case hexadecimal with hyphens.
std::string NewUuid();

} // namespace ZEVO::Tolvane
