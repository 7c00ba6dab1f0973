#pragma once

#include "Platform/Core/Bytes.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Json.h"
#include "Platform/Lua/Value.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ZEVO::Tolvane {

/// What the Lua host asks of the game shell around it: the kernel implements it, tests record it. Every member has a
/// harmless default, so a host without a kernel (a tool, a test) still runs the game's Lua code.
class LuaHostEnvironment {
public:
    virtual ~LuaHostEnvironment() = default;

    /// A file of the data patch by its asset path, or null. It replaces the packaged Lua source of the same path.
    virtual const Platform::Bytes* PatchFile(std::string_view /*path*/) const { return nullptr; }
    /// Empty when no patch was applied.
    virtual std::string PatchVersion() const { return {}; }
    /// The hash of the asset catalogue that the game was built with.
    virtual std::string ResourceVersion() const { return {}; }
    /// The player's persistent data folder; developer overrides of Lua files live there.
    virtual Platform::Path DataDirectory() const { return {}; }
    /// Joins a server address and a path with one slash.
    virtual std::string CombineUrl(std::string_view server, std::string_view path) const;

    // Crash reports and analytics. Values reach only the reporting services, never the log.
    virtual void SetCrashKey(std::string_view /*key*/, std::string_view /*value*/) {}
    virtual void ReportHandledException(std::string_view /*message*/) {}
    virtual void LogEvent(std::string_view /*name*/, const Platform::Json& /*parameters*/) {}
    virtual void SetUserProperty(std::string_view /*key*/, const Platform::Json& /*value*/) {}
    /// The game-state property of analytics: paused and resumed, refreshed, ended.
    virtual void SetPaused(bool /*paused*/) {}
    virtual void UpdateGameState() {}
    virtual void EndGameState() {}
    virtual void MarkRestarting() {}

    // The launch reporter; each does nothing when the launch is not being diagnosed.
    virtual void UpdateLaunchState(std::string_view /*state*/) {}
    virtual void SetLaunchProperty(std::string_view /*key*/, std::string_view /*value*/) {}
    virtual void FinishLaunch() {}

    /// The levels that the home screen offers, by folder name, sorted. By default the folders of the content's
    /// "Levels" that hold a packed level with its first units.
    virtual std::vector<std::string> LevelNames() const;
    /// Frames per second; -1 for as many as the machine gives.
    virtual void SetTargetFrameRate(int /*framesPerSecond*/) {}
    virtual void CopyToClipboard(std::string_view /*text*/) {}

    /// Loads a scene of the shell at the start of the next frame. A host without scenes throws.
    virtual void LoadScene(std::string name);

    /// Closes this game shell, its Lua VM included, and starts a new one. Runs after the current frame.
    virtual void SoftRestart() {}
    /// Ends the program with this status.
    virtual void Quit(int /*status*/) {}
    /// The asset cache is damaged: clear it on the next start, and tell the player.
    virtual void ReportBrokenAssets() {}

    /// Host objects that the game's Lua code reaches as fields of the global `Host`, such as the level starter.
    /// Called once for each new VM.
    virtual void ExposeServices(const std::function<void(std::string name, Platform::Lua::Value object)>& /*expose*/) {}
};

} // namespace ZEVO::Tolvane
