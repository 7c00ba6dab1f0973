#pragma once

// `App`, the app configuration of a build that plays the platform's projects, with `BuildInfo` and `HotUpdateConfig`.

#include "Platform/Core/Bytes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zevo::platform::proto {
class Configuration;
}

namespace ZEVO::Platform {
class AssetCatalogue;
}

namespace ZEVO::Tolvane {

/// The app configuration of a build that plays projects of the platform, rather than this game with its own data.
/// Its presence decides several branches of start-up, the static data and the level start. Read-only at run time.
class App {
public:
    /// The built-in asset that holds the configuration's binary encoding.
    static constexpr std::string_view Address = "Assets/Resources/app.bytes";

    /// Parses the serialized form; an empty form leaves the configuration null. Throws for a damaged one.
    explicit App(Platform::ByteSpan serialized);
    ~App();

    /// The loaded configuration, or null: set by the launcher, for the life of the process.
    static const App* Instance() { return s_instance.get(); }
    /// Loads the built-in asset as the instance, or clears it when there is none. A damaged asset is logged and the
    /// game starts without it.
    static void LoadInstance(Platform::AssetCatalogue& assets);
    /// For tests and the debug starter.
    static void SetInstance(std::unique_ptr<App> app) { s_instance = std::move(app); }

    /// Null when the asset carried none.
    const zevo::platform::proto::Configuration* Configuration() const { return m_configuration.get(); }
    /// The form the asset stores.
    Platform::Bytes Serialize() const;

    std::optional<std::string> Name() const;
    std::optional<std::string> Package() const;
    std::optional<std::string> Version() const;
    std::optional<std::string> EntryPoint() const;
    std::optional<std::string> HttpServerAddress() const;
    std::optional<std::string> TcpServerAddress() const;
    std::optional<std::string> DevHttpServerAddress() const;
    std::optional<std::string> DevTcpServerAddress() const;
    std::optional<std::string> HttpsServerAddress() const;
    std::optional<std::string> DevHttpsServerAddress() const;
    std::optional<std::vector<std::string>> LoadingTips() const;
    bool HasLocalization() const;
    bool HasCustomLoadingBackground() const;
    /// 1 without project settings; an unset count inside them is 0.
    int InitializationFrameCount() const;

private:
    static inline std::unique_ptr<App> s_instance;
    std::unique_ptr<zevo::platform::proto::Configuration> m_configuration;
};

/// The switches and source revision of the build.
struct BuildInfo {
    struct Engine {
        bool OutputDebugLog = false;
        bool EnableCheat = false;
    };

    Engine EngineConfiguration;
    std::string CommitSha;

    /// The application version, followed by "." and the revision when there is one.
    std::string Version() const;
    /// As the platform names itself, such as "Linux".
    static std::string Platform();
    /// This build's.
    static const BuildInfo& Current();
};

/// For the Lua game code's update flow; the shell itself does not read it.
struct HotUpdateConfig {
    bool AllowOfflineMode = true;
};

/// The version of this build of the application.
std::string ApplicationVersion();

} // namespace ZEVO::Tolvane
