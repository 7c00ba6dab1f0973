// Decides the game's Lua sources at start-up (`LuaManager::PreLoadLuaFiles`): packaged assets, then the patch, then,
// only while the flag "log" is on, a developer's overrides from the data folder or a server.
#include "Engine/Common/DebugFlag.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Game/Shell/Lua/LuaHostEnvironment.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Net/Http.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"

#include <chrono>
#include <thread>

namespace ZEVO::Tolvane {

namespace EngineUtil = Engine::Common::EngineUtil;

namespace {

std::optional<Platform::Bytes> Download(const std::string& url, const Platform::Preferences& preferences)
{
    // The start waits on this, so a server that stays silent must not hold it for long.
    Platform::HttpTransfer transfer({.Url = url,
                                     .CaFile = ShellSettings::CaFile(preferences),
                                     .ConnectTimeout = std::chrono::seconds(5),
                                     .StallTimeout = std::chrono::seconds(10),
                                     .TotalTimeout = std::chrono::seconds(30)});
    // The sources must all be in place before the VM is made, so the start waits here.
    while (!transfer.Poll())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!transfer.Error().empty() || transfer.Status() >= 400 || transfer.Status() == 0)
        return std::nullopt;
    // A loopback server may redirect, but only to this machine or over HTTPS.
    if (const std::string source = transfer.FinalUrl(); !ShellSettings::IsTrustedForCode(source)) {
        Platform::Log::Error("Lua files are loaded only over HTTPS or from this machine, not from {}", source);
        return std::nullopt;
    }
    return transfer.Reply();
}

} // namespace

EngineUtil::DebugFlag& LuaManager::DeveloperOverrides()
{
    static EngineUtil::DebugFlag flag("log");
    return flag;
}

void LuaManager::PreLoadLuaFiles()
{
    const EngineUtil::DebugFlag& developerOverrides = DeveloperOverrides();
    Platform::AssetCatalogue& assets = GetScene().Assets();
    const std::vector<Platform::AssetLocation> locations = assets.Locate(SourceLabel, Platform::TextAsset::Type);
    for (const Platform::AssetLocation& location : locations) {
        if (const auto asset = std::static_pointer_cast<Platform::TextAsset>(assets.Load(location)))
            m_luaFiles[location.Address] = asset->Data;
    }

    const Platform::Path dataFolder = m_environment->DataDirectory();
    for (const Platform::AssetLocation& location : locations) {
        const std::string& path = location.Address;
        if (const Platform::Bytes* patched = m_environment->PatchFile(path)) {
            m_luaFiles[path] = *patched;
            Platform::Log::Info("Lua file {} overridden from patch", path);
        }
        if (developerOverrides && !dataFolder.empty()) {
            if (const std::optional<Platform::Path> file = Platform::JoinInside(dataFolder, path);
                file && Platform::FileExists(*file)) {
                m_luaFiles[path] = Platform::ReadFile(*file);
                Platform::Log::Info("Lua file overridden: {}", path);
            }
        }
    }

    const Platform::Path urlFile = dataFolder / "lua.url";
    if (developerOverrides && !dataFolder.empty() && Platform::FileExists(urlFile)) {
        const std::string server(Platform::Trim(Platform::ReadTextFile(urlFile)));
        if (!ShellSettings::IsTrustedForCode(server)) {
            // Whatever comes from there runs as the game's own code.
            Platform::Log::Error("Lua files are loaded only over HTTPS or from this machine, not from {}", server);
        } else {
            std::vector<std::string> keys;
            for (const auto& [key, source] : m_luaFiles)
                keys.push_back(key);
            for (const std::string& key : keys) {
                const std::string url = m_environment->CombineUrl(server, key);
                Platform::Log::Info("Loading lua file {} from {}", key, url);
                if (std::optional<Platform::Bytes> source =
                        Download(url, GetScene().Service<Platform::Preferences>())) {
                    m_luaFiles[key] = std::move(*source);
                    Platform::Log::Info("Loaded lua file {} from {}", key, url);
                }
            }
        }
    }
    EngineUtil::LogTiming("Finished loading lua files");
}

} // namespace ZEVO::Tolvane
