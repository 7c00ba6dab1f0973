// Decides where level scripts' sources come from (a patch may replace one) and where their analytics, errors and
// settings go; see LevelScriptHost.h.
#include "Game/Shell/Lua/LevelScriptHost.h"

#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Analytics/GameStateUserPropertyLog.h"
#include "Game/Shell/Kernel/PlayerSettings.h"
#include "Game/Shell/Lua/LuaHostEnvironment.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaProfiler.h"
#include "Game/Shell/Services/CrashReportingManager.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Lua/JsonValues.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

using Platform::Json;
using Platform::Localization;

// May be called again for the same scene: the first host stays, and later calls change nothing.
void LevelScriptHost::ProvideFor(Platform::Scene& scene)
{
    if (scene.FindService<LevelScriptHost>())
        return;
    // The host is registered under its own type, which the check above looks for. The next line
    // offers the same object under the engine's interface, by which the engine finds it.
    LevelScriptHost& host = scene.AddService<LevelScriptHost>(scene);
    scene.Provide<Engine::Scripting::ScriptHost>(host);
}

std::optional<std::string> LevelScriptHost::FindLuaSource(std::string_view path)
{
    // A patch may have replaced a packaged source.
    if (LuaManager* manager = dynamic_cast<LuaManager*>(LuaHost::Instance())) {
        // The manager's files are asked first, so a patched source wins over the packaged one with
        // the same path.
        const auto found = manager->LuaFiles().find(std::string(path));
        // The text is copied, so the source handed out doesn't depend on the manager's bytes.
        if (found != manager->LuaFiles().end())
            return std::string(Platform::AsText(found->second));
    }
    // Naming the base class is needed: a plain call would come back to this override and never
    // end.
    return ScriptHost::FindLuaSource(path);
}

void LevelScriptHost::LogApplicationException(std::string_view message,
                                              std::span<const Platform::Lua::StackFrame> frames)
{
    // The base class's handling comes first and doesn't depend on a crash reporter being there.
    ScriptHost::LogApplicationException(message, frames);
    // The frames are copied out of the span into an error, and `WithTraceback` adds them to what
    // is reported, so the report shows where the script failed.
    if (CrashReportingManager* crashes = CrashReportingManager::Instance())
        crashes->LogApplicationError(
            Platform::Lua::Error(std::string(message), {frames.begin(), frames.end()}).WithTraceback());
}

void LevelScriptHost::LogEvent(std::string_view key, const std::optional<EventParameters>& parameters)
{
    // Stays empty when there are no parameters, so an event without them and one with an empty set
    // are both logged with an empty object.
    Json::Object values;
    if (parameters) {
        for (const auto& [name, value] : *parameters)
            values.emplace_back(name, Platform::Lua::ToJson(value));
    }
    EventLogger::LogEvent(std::string(key), Json(std::move(values)));
}

// Kept apart from the double version because a double can't hold every 64-bit integer:
// 9007199254740993 would turn into 9007199254740992.
void LevelScriptHost::SetUserPropertyLong(std::string_view key, std::int64_t value)
{
    EventLogger::SetUserPropertyLong(std::string(key), value);
}

void LevelScriptHost::SetUserProperty(std::string_view key, double value)
{
    EventLogger::SetUserProperty(std::string(key), value);
}

void LevelScriptHost::SetUserPropertyString(std::string_view key, std::string_view value)
{
    EventLogger::SetUserPropertyString(std::string(key), std::string(value));
}

void LevelScriptHost::SetGameState(std::string_view state)
{
    // An empty state is ignored, so the state set before it stays in force.
    if (!state.empty())
        GameStateUserPropertyLog::SetGameState(std::string(state));
}

void LevelScriptHost::LogStandardEvent(StandardEvent event, std::string_view text)
{
    const std::string name(text);
    // Each case returns at once, so exactly one event is logged. There is no default: a new
    // `StandardEvent` needs its own case here, or it logs nothing.
    switch (event) {
    case StandardEvent::LevelComplete:
        return EventLogger::LogLevelComplete(name);
    case StandardEvent::Achievement:
        return EventLogger::LogAchievement(name);
    case StandardEvent::AddToCart:
        return EventLogger::LogAddToCart(name);
    case StandardEvent::AddToWishList:
        return EventLogger::LogAddToWishList(name);
    case StandardEvent::CheckoutStart:
        return EventLogger::LogCheckoutStart(name);
    case StandardEvent::RegistrationComplete:
        return EventLogger::LogRegistrationComplete(name);
    case StandardEvent::Search:
        return EventLogger::LogSearch(name);
    case StandardEvent::TutorialComplete:
        return EventLogger::LogTutorialComplete(name);
    }
}

void LevelScriptHost::LogView(std::string_view name, std::string_view contentId)
{
    EventLogger::LogView(std::string(name), std::string(contentId));
}

void LevelScriptHost::LogRating(std::string_view name, double value)
{
    EventLogger::LogRating(std::string(name), value);
}

std::string LevelScriptHost::GetSelectedLanguage()
{
    // This is the stored choice, which may differ from the language on screen: after
    // `SetSelectedLanguage` it changes at once, while `GetDisplayLanguage` follows the loaded
    // texts. With nothing stored it is the default language.
    return m_scene.Service<Platform::Preferences>().GetString(Localization::PreferenceKey,
                                                              std::string(Localization::DefaultLanguage));
}

void LevelScriptHost::SetSelectedLanguage(std::string_view language)
{
    // The texts read it when they are next loaded.
    m_scene.Service<Platform::Preferences>().SetString(Localization::PreferenceKey, std::string(language));
}

std::string LevelScriptHost::GetDisplayLanguage()
{
    // A scene may have no localization, and then the default language is given, not the stored
    // one.
    const Localization* localization = m_scene.FindService<Localization>();
    return localization ? localization->CurrentLanguage() : std::string(Localization::DefaultLanguage);
}

std::int32_t LevelScriptHost::MaximumResolutionLevel()
{
    // The settings object is made anew for each call, here and in the methods below, so this class
    // keeps no copy of a setting that could go stale.
    return PlayerSettings(m_scene).MaximumResolutionLevel();
}

std::int32_t LevelScriptHost::GetResolutionLevel()
{
    return PlayerSettings(m_scene).ResolutionLevel();
}

void LevelScriptHost::StoreResolutionLevel(std::int32_t level)
{
    PlayerSettings(m_scene).SetResolutionLevel(level);
}

bool LevelScriptHost::AbleUseDynamicShadow()
{
    return PlayerSettings(m_scene).AbleUseDynamicShadow();
}

bool LevelScriptHost::IsDynamicShadowEnabled()
{
    return PlayerSettings(m_scene).IsUsingDynamicShadow();
}

void LevelScriptHost::StoreDynamicShadow(bool enable)
{
    PlayerSettings(m_scene).SetUsingDynamicShadow(enable);
}

bool LevelScriptHost::IsFps30()
{
    return PlayerSettings(m_scene).IsFps30();
}

void LevelScriptHost::SetFps30Enabled(bool enable)
{
    LuaManager* manager = dynamic_cast<LuaManager*>(LuaHost::Instance());
    // The choice goes to the settings even when there is no manager. `SetFps30` also gives the
    // frame rate that belongs to it, so the rate is decided in one place.
    const int target = PlayerSettings(m_scene).SetFps30(enable);
    // The rate goes through the manager's environment, as a request from Lua would. Without a
    // manager it isn't applied here.
    if (manager)
        manager->Environment().SetTargetFrameRate(target);
}

Platform::Lua::State* LevelScriptHost::GameLuaState()
{
    LuaManager* manager = dynamic_cast<LuaManager*>(LuaHost::Instance());
    // `LuaEnv` gives a reference and so can't say that there is no VM; `HasLuaEnv` has to be asked
    // first. Null means that the host is no `LuaManager` or has no VM, and callers must check for
    // it.
    return manager && manager->HasLuaEnv() ? &manager->LuaEnv() : nullptr;
}

void LevelScriptHost::InitializeLuaProfiler(Platform::Lua::State& state)
{
    // The namespace is needed: inside the class the bare name means this method, which would then
    // call itself without end. `Instrument` below is qualified for the same reason.
    Tolvane::InitializeLuaProfiler(state);
}

std::string LevelScriptHost::Instrument(std::string_view chunkName, std::string_view text)
{
    return Tolvane::Instrument(chunkName, text);
}

} // namespace ZEVO::Tolvane
