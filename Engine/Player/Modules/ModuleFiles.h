#pragma once

// Reading a module's files from disk, from the asset catalogue or from a developer's server (`ModuleFiles`).

#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/Tracing.h"
#include "Engine/Player/Modules/ModuleResolver.h"

#include <span>

namespace ZEVO::Engine::Assets {
class AssetLoader;
}

namespace ZEVO::Engine::Player {

/// Fetches the files of catalogue modules from a developer's server, whose address is the text of the flag's marker
/// file.
extern Common::EngineUtil::DebugFlag LoadDataFromHttp;

/// Opens a slice on the loader's track, named "Operation(subject)" or just "Operation".
Perfetto::TrackScope LoaderSlice(std::string_view operation, std::string_view subject = {});

/// Null, with a logged error, for a text that is not JSON.
Platform::Json ParseJsonData(std::string_view name, std::string_view text);

/// The files anywhere below a folder whose names end in one of the suffixes: suffix by suffix, each in path order.
std::vector<Platform::Path> GetFiles(const Platform::Path& folder, std::initializer_list<std::string_view> suffixes);

/// Reads single files of modules. A catalogue file comes from the patch files, else from the developer's server, else
/// from the catalogue. A missing file gives nothing; in the catalogue, it is also logged.
class ModuleFiles {
public:
    /// `dataFolder` is the persistent data folder. The other two must outlive this.
    ModuleFiles(const LevelContent& content, Assets::AssetLoader& assets, Platform::Path dataFolder);

    const LevelContent& Content;
    Assets::AssetLoader& Assets;

    std::optional<Platform::Bytes> LoadRawData(const ModuleLocation& location, std::string_view file) const;
    std::optional<std::string> LoadTextData(const ModuleLocation& location, std::string_view file) const;
    Platform::Json LoadJsonData(const ModuleLocation& location, std::string_view file) const;

    /// The scripts under "Assets/Scripts" of the module's first location, named by their paths there without the
    /// suffix.
    std::vector<Data::NamedText> LoadAdditionalLuaData(std::span<const ModuleLocation> locations) const;

private:
    std::optional<Platform::Bytes> LoadFromCatalogue(const std::string& address) const;
    std::optional<Platform::Bytes> TryLoadDataFromHttp(const std::string& address) const;

    Platform::Path m_dataFolder;
};

} // namespace ZEVO::Engine::Player
