#include "Game/Shell/Services/GameControllerSettings.h"

#include "Engine/Common/Build.h"
#include "Platform/Core/Preferences.h"

namespace ZEVO::Tolvane::GameControllerSettings {

namespace {

constexpr std::string_view DebugLogKey = "GameController.EnableDebugLog";
constexpr std::string_view CheatKey = "GameController.EnableCheat";

} // namespace

bool GetEnableDebugLog(const Platform::Preferences& preferences, bool defaultValue)
{
    return preferences.GetInt(DebugLogKey, defaultValue ? 1 : 0) != 0;
}

void SetEnableDebugLog(Platform::Preferences& preferences, bool value)
{
    preferences.SetInt(DebugLogKey, value ? 1 : 0);
    Engine::Build::OutputDebugLog = value;
}

bool GetEnableCheat(const Platform::Preferences& preferences, bool defaultValue)
{
    return preferences.GetInt(CheatKey, defaultValue ? 1 : 0) != 0;
}

void SetEnableCheat(Platform::Preferences& preferences, bool value)
{
    preferences.SetInt(CheatKey, value ? 1 : 0);
    Engine::Build::EnableCheat = value;
}

} // namespace ZEVO::Tolvane::GameControllerSettings
