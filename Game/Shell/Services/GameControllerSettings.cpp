// Reads and stores the developer's switches of debug logging and cheats; see GameControllerSettings.h. The cheat keys
// they turn on are Engine/UI/PlayerInput/KeyboardInputSystem.cpp's.
#include "Game/Shell/Services/GameControllerSettings.h"

#include "Engine/Common/Build.h"
#include "Platform/Core/Preferences.h"

namespace ZEVO::Tolvane::GameControllerSettings {

namespace {

constexpr std::string_view EnableDebugLogKey = "GameController.EnableDebugLog";
constexpr std::string_view EnableCheatKey = "GameController.EnableCheat";

} // namespace

bool GetEnableDebugLog(const Platform::Preferences& preferences, bool defaultValue)
{
    return preferences.GetInt(EnableDebugLogKey, defaultValue ? 1 : 0) != 0;
}

void SetEnableDebugLog(Platform::Preferences& preferences, bool value)
{
    preferences.SetInt(EnableDebugLogKey, value ? 1 : 0);
    Engine::Build::OutputDebugLog = value;
}

bool GetEnableCheat(const Platform::Preferences& preferences, bool defaultValue)
{
    return preferences.GetInt(EnableCheatKey, defaultValue ? 1 : 0) != 0;
}

void SetEnableCheat(Platform::Preferences& preferences, bool value)
{
    preferences.SetInt(EnableCheatKey, value ? 1 : 0);
    Engine::Build::EnableCheat = value;
}

} // namespace ZEVO::Tolvane::GameControllerSettings
