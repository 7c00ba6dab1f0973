// Decides where each of a module's files is read from, and that a developer's server is asked only over HTTPS or on
// this machine; see ModuleFiles.h. A catalogue file comes from the data patch first, then, with `load_data_from_http`
// and the data folder's "enable_load_data_from_http.txt", from that server (a 2xx answer; a failure falls back
// silently), then from the package; a module on disk is never patched. Its extra scripts are, on disk, every
// "*.lua.txt" under "Assets/Scripts" named by its path there less the suffix ("ai/boss"); in the catalogue those
// that "Assets/Scripts/AssetList.json" lists, a listed one that does not load left out. Images and sounds on disk are
// found by a case-sensitive ending in every subfolder of "Assets/Images" and "Assets/Sounds".
#include "Engine/Player/Modules/ModuleFiles.h"

#include "Engine/Assets/AssetLoader.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Net/Http.h"

#include <thread>

namespace ZEVO::Engine::Player {

using namespace Platform;

Common::EngineUtil::DebugFlag LoadDataFromHttp("load_data_from_http");

namespace {

constexpr std::string_view ScriptSuffix = ".lua.txt";

std::string ToText(const Bytes& bytes)
{
    return std::string(WithoutByteOrderMark(AsText(bytes)));
}

} // namespace

Perfetto::TrackScope LoaderSlice(std::string_view operation, std::string_view subject)
{
    const Perfetto::PerfettoTrack track("Loading", "SharedDataLoader");
    return subject.empty() ? track.Auto(operation) : track.Auto(fmt::format("{}({})", operation, subject));
}

Json ParseJsonData(std::string_view name, std::string_view text)
{
    const auto slice = LoaderSlice("ParseJsonData", name);
    try {
        return Json::Parse(text);
    } catch (const JsonError& error) {
        Log::Error("Failed to parse json file {}: {}", name, error.what());
        return {};
    }
}

std::vector<Path> GetFiles(const Path& folder, std::initializer_list<std::string_view> suffixes)
{
    const std::vector<Path> all = ListFiles(folder, true);
    std::vector<Path> found;
    for (const std::string_view suffix : suffixes) {
        for (const Path& file : all) {
            if (file.native().ends_with(suffix))
                found.push_back(file);
        }
    }
    return found;
}

ModuleFiles::ModuleFiles(const LevelContent& content, Assets::AssetLoader& assets, Path dataFolder)
    : Content(content), Assets(assets), m_dataFolder(std::move(dataFolder))
{}

std::optional<Bytes> ModuleFiles::LoadRawData(const ModuleLocation& location, std::string_view file) const
{
    const std::string path = location.GetFileLocation(file);
    if (location.IsOnDisk()) {
        if (!FileExists(path))
            return std::nullopt;
        const auto slice = LoaderSlice("ReadAllBytes", path);
        return ReadFile(path);
    }
    std::optional<Bytes> bytes = LoadFromCatalogue(path);
    if (!bytes)
        Log::Warning("Failed to load file from the asset catalogue: {}", path);
    return bytes;
}

std::optional<std::string> ModuleFiles::LoadTextData(const ModuleLocation& location, std::string_view file) const
{
    const auto slice = LoaderSlice("LoadTextData", file);
    const std::optional<Bytes> bytes = LoadRawData(location, file);
    return bytes ? std::optional(ToText(*bytes)) : std::nullopt;
}

Json ModuleFiles::LoadJsonData(const ModuleLocation& location, std::string_view file) const
{
    const auto slice = LoaderSlice("LoadJsonData", file);
    const std::optional<std::string> text = LoadTextData(location, file);
    return text ? ParseJsonData(file, *text) : Json();
}

std::vector<Data::NamedText> ModuleFiles::LoadAdditionalLuaData(std::span<const ModuleLocation> locations) const
{
    const auto slice = LoaderSlice("LoadAdditionalLuaData");
    std::vector<Data::NamedText> scripts;
    if (locations.empty())
        return scripts;
    const ModuleLocation& location = locations.front();
    if (location.IsOnDisk()) {
        const Path root = location.GetFileLocation("Assets/Scripts");
        for (const Path& file : GetFiles(root, {ScriptSuffix})) {
            const std::string name = file.lexically_relative(root).generic_string();
            scripts.push_back({name.substr(0, name.size() - ScriptSuffix.size()), ReadTextFile(file)});
        }
    } else if (const Json list = LoadJsonData(location, "Assets/Scripts/AssetList.json"); !list.IsNull()) {
        for (const auto& [name, address] : list.Members()) {
            if (const std::optional<Bytes> bytes = LoadFromCatalogue(address.AsString()))
                scripts.push_back({name, ToText(*bytes)});
        }
    }
    return scripts;
}

std::optional<Bytes> ModuleFiles::LoadFromCatalogue(const std::string& address) const
{
    if (const Bytes* patched = Content.PatchFiles ? Content.PatchFiles->Find(address) : nullptr)
        return *patched;
    if (std::optional<Bytes> fetched = TryLoadDataFromHttp(address))
        return fetched;
    const auto slice = LoaderSlice("LoadAsset", address);
    const auto asset = Assets.LoadAssetSync<TextAsset>(address);
    return asset ? std::optional(asset->Data) : std::nullopt;
}

std::optional<Bytes> ModuleFiles::TryLoadDataFromHttp(const std::string& address) const
{
    const Path marker = m_dataFolder / "enable_load_data_from_http.txt";
    if (!LoadDataFromHttp || !FileExists(marker))
        return std::nullopt;
    const std::string url = std::string(Trim(ReadTextFile(marker))) + address;
    // Module files hold scripts, which must not be read or changed on the way.
    if (!IsHttpsOrLoopback(url)) {
        Log::Error("Module files are loaded only over HTTPS or from this machine, not from {}", url);
        return std::nullopt;
    }
    HttpTransfer request({.Url = url});
    while (!request.Poll())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A loopback server may redirect, but only to this machine or over HTTPS.
    if (!IsHttpsOrLoopback(request.FinalUrl())) {
        Log::Error("Module files are loaded only over HTTPS or from this machine, not from {}", request.FinalUrl());
        return std::nullopt;
    }
    return request.Error().empty() && request.Status() / 100 == 2 ? std::optional(request.Reply()) : std::nullopt;
}

} // namespace ZEVO::Engine::Player
