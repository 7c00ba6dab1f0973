#pragma once

// The developer's stored switches of script debug logging and cheats.

namespace ZEVO::Platform {
class Preferences;
}

namespace ZEVO::Tolvane::GameControllerSettings {

/// The developer's stored choice of script debug logging, or `defaultValue` when none is stored.
bool GetEnableDebugLog(const Platform::Preferences& preferences, bool defaultValue);
/// Stores the choice and applies it to the process.
void SetEnableDebugLog(Platform::Preferences& preferences, bool value);
bool GetEnableCheat(const Platform::Preferences& preferences, bool defaultValue);
void SetEnableCheat(Platform::Preferences& preferences, bool value);

} // namespace ZEVO::Tolvane::GameControllerSettings
