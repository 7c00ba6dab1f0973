// Decides whether a debug flag is on: its file in the data folder, else its last setting, else its default, which is on
// in a developer's build only (`DebugFlag::Load`, `IsDebugBuild`).

#include "Engine/Common/DebugFlag.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/NumberFormat.h"
#include "Platform/Core/Preferences.h"

namespace ZEVO::Engine::Common::EngineUtil {
namespace {

// A developer's build, chosen when the build is configured. How the program is compiled does not decide it: the
// unoptimised and the sanitizers' builds are the shipped program under checks, and log as it does.
#ifdef ZEVO_DEBUG_BUILD
constexpr bool IsDebugBuild = true;
#else
constexpr bool IsDebugBuild = false;
#endif

const DebugFlagStore* currentStore = nullptr;
std::function<HostTime()> timingSource;
float timingStartTime = 0;

std::vector<DebugFlag*>& AllFlags()
{
    static std::vector<DebugFlag*> flags;
    return flags;
}

HostTime Now()
{
    return timingSource ? timingSource() : HostTime();
}

} // namespace

DebugFlag DebugToggles::DisableTerrain("disable_terrain");
DebugFlag DebugToggles::DisableRoad("disable_road");
DebugFlag DebugToggles::DisableProp("disable_prop");
DebugFlag DebugToggles::DisableUI("disable_ui");

DebugFlag Logging::EnableDebugLog("log", IsDebugBuild, Platform::Log::SetDetailsEnabled);
DebugFlag Logging::EnableLuaLog("lua", IsDebugBuild);
DebugFlag Logging::EnableLuaStackTrace("lua_stack", IsDebugBuild);
DebugFlag Logging::EnableTimingLog("timing", IsDebugBuild);

DebugFlag::DebugFlag(std::string name, bool defaultValue, std::function<void(bool)> onValueChange)
    : m_name(std::move(name)), m_onValueChange(std::move(onValueChange)), m_defaultValue(defaultValue),
      m_value(defaultValue)
{
    if (currentStore)
        Load();
    AllFlags().push_back(this);
}

DebugFlag::~DebugFlag()
{
    std::erase(AllFlags(), this);
}

void DebugFlag::SetValue(bool value)
{
    if (currentStore)
        currentStore->m_preferences.SetInt(Key(), value ? 1 : 0);
    Override(value);
}

void DebugFlag::Override(bool value)
{
    m_value = value;
    if (m_onValueChange)
        m_onValueChange(value);
}

void DebugFlag::Load()
{
    Override(Platform::FileExists(currentStore->m_dataFolder + "/enable_" + m_name + ".txt") ||
             currentStore->m_preferences.GetInt(Key(), m_defaultValue ? 1 : 0) != 0);
}

DebugFlagStore::DebugFlagStore(Platform::Preferences& preferences, std::string dataFolder)
    : m_preferences(preferences), m_dataFolder(std::move(dataFolder))
{
    if (currentStore)
        throw std::logic_error("The debug flags already have a store.");
    currentStore = this;
    // A copy, since a callback may make further flags.
    for (DebugFlag* const flag : std::vector(AllFlags()))
        flag->Load();
}

DebugFlagStore::~DebugFlagStore()
{
    currentStore = nullptr;
    for (DebugFlag* const flag : AllFlags())
        flag->m_value = flag->m_defaultValue;
    Platform::Log::SetDetailsEnabled(true);
}

void SetTimingSource(std::function<HostTime()> source)
{
    timingSource = std::move(source);
    timingStartTime = 0;
}

void ResetTiming()
{
    timingStartTime = Now().SecondsSinceStart;
}

void LogTiming(std::string_view text)
{
    if (!Logging::EnableDebugLog || !Logging::EnableTimingLog)
        return;
    const HostTime now = Now();
    Platform::Log::Info("[TIMING][{}][{}][+{}] {}", now.FrameCount,
                        Platform::FormatNumber(now.SecondsSinceStart - timingStartTime),
                        Platform::FormatNumber(now.LastFrameSeconds), Platform::Log::Lines{text});
}

} // namespace ZEVO::Engine::Common::EngineUtil
