#pragma once

// What a script engine asks of the game around the level: sources, errors, analytics and settings. The game's own is
// `LevelScriptHost` in Game/Shell/Lua/LevelScriptHost.cpp.

#include "Platform/Lua/State.h"

namespace ZEVO::Engine::Scripting {

namespace Lua = Platform::Lua;

/// What a script engine asks of the game around the level. This class is itself the form without a game: sources come
/// from the content folder, errors go to the log, analytics go nowhere and settings last as long as it does.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    /// By asset path, such as "Assets/Bundles/Lua/Common/Tools/json.lua.txt".
    virtual std::optional<std::string> FindLuaSource(std::string_view path);
    /// Hears every script error that no caller is left to catch: its message and, where it is known, the script's call
    /// stack where it was raised.
    virtual void LogApplicationException(std::string_view message, std::span<const Lua::StackFrame> frames = {});

    /// `parameters` is absent when the script gave no table.
    using EventParameters = std::vector<std::pair<std::string, Lua::Value>>;
    virtual void LogEvent(std::string_view /*key*/, const std::optional<EventParameters>& /*parameters*/) {}
    virtual void SetUserPropertyLong(std::string_view /*key*/, std::int64_t /*value*/) {}
    virtual void SetUserProperty(std::string_view /*key*/, double /*value*/) {}
    virtual void SetUserPropertyString(std::string_view /*key*/, std::string_view /*value*/) {}
    /// Records the game's state among the user properties.
    virtual void SetGameState(std::string_view /*state*/) {}
    /// The standard events of analytics that carry only a name.
    enum class StandardEvent {
        LevelComplete,
        Achievement,
        AddToCart,
        AddToWishList,
        CheckoutStart,
        RegistrationComplete,
        Search,
        TutorialComplete
    };
    virtual void LogStandardEvent(StandardEvent /*event*/, std::string_view /*name*/) {}
    virtual void LogView(std::string_view /*name*/, std::string_view /*contentId*/) {}
    virtual void LogRating(std::string_view /*name*/, double /*value*/) {}

    /// The language that the player chose, by name, such as "English", which it is until one is chosen. The texts
    /// take a new choice when they are next loaded.
    virtual std::string GetSelectedLanguage() { return m_selectedLanguage; }
    virtual void SetSelectedLanguage(std::string_view language) { m_selectedLanguage = language; }
    /// The language that texts are shown in now.
    virtual std::string GetDisplayLanguage() { return "English"; }

    virtual std::int32_t MaximumResolutionLevel() { return 2; }
    virtual std::int32_t GetResolutionLevel() { return m_resolutionLevel; }
    virtual bool AbleUseDynamicShadow() { return true; }
    virtual bool IsDynamicShadowEnabled() { return m_dynamicShadow; }
    virtual bool IsFps30() { return m_fps30; }
    virtual void SetFps30Enabled(bool enable) { m_fps30 = enable; }
    /// These two keep to what the device can do.
    void SetResolutionLevel(std::int32_t level);
    void SetDynamicShadowEnabled(bool enable) { StoreDynamicShadow(enable && AbleUseDynamicShadow()); }

    virtual std::string PlatformName() { return "LinuxPlayer"; }
    /// Whether the screen may go to sleep as the system's settings say.
    virtual void SetScreenSleep(bool /*allowed*/) {}

    /// The state of the game's own Lua code, if there is one.
    virtual Lua::State* GameLuaState() { return nullptr; }

    /// Used only while trigger profiling is on.
    virtual void InitializeLuaProfiler(Lua::State& /*state*/) {}
    virtual std::string Instrument(std::string_view /*chunkName*/, std::string_view text) { return std::string(text); }

protected:
    virtual void StoreResolutionLevel(std::int32_t level) { m_resolutionLevel = level; }
    virtual void StoreDynamicShadow(bool enable) { m_dynamicShadow = enable; }

private:
    std::string m_selectedLanguage = "English";
    std::int32_t m_resolutionLevel = 2;
    bool m_dynamicShadow = true;
    bool m_fps30 = false;
};

} // namespace ZEVO::Engine::Scripting
