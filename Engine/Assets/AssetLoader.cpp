// Decides how the engine loads an asset: from the asset pack or the catalogue, with a type check, a trace slice and the
// developer's pause (`AssetLoader::LocateKeys`, `AssetLoader::MaybePause`).

#include "Engine/Assets/AssetLoader.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Engine::Assets {

using namespace Platform;

namespace {

// Callers return early on an empty list, so `count - 1` cannot wrap below zero. One key gives "x
// and 0 more".
std::string SliceName(std::string_view first, std::size_t count)
{
    return fmt::format("{} and {} more", first, count - 1);
}

// Keeps the keys that must come from the catalogue, in their order and with repeats.
std::vector<std::string> Blacklisted(std::vector<std::string> keys)
{
    std::erase_if(keys, std::not_fn(IsBlacklistedFromAssetPacks));
    return keys;
}

} // namespace

bool IsBlacklistedFromAssetPacks(std::string_view key)
{
    // Each folder counts wherever it stands in the key.
    for (const std::string_view folder : {"Assets/Bundles/Levels/", "Assets/Bundles/UI/Fonts/",
                                          "Assets/Bundles/UI/Prefabs/", "Assets/Bundles/UI/UIVFX/"}) {
        if (key.find(folder) != key.npos)
            return true;
    }
    // The terrain's presets lie below this folder too.
    const std::size_t configs = key.find("Assets/Bundles/Terrain/Configs/");
    // "lua" must be the whole key. In the terrain folder ".asset" must follow the folder's name:
    // "Assets/Bundles/Terrain/Configs/Hills/a.asset" counts, while "a.png" beside it does not.
    return key == "lua" || (configs != key.npos && key.find(".asset", configs) != key.npos);
}

// An empty `dataFolder` skips the file test, which would otherwise look for "/enable_pause.txt" at
// the root of the disk.
AssetLoader::AssetLoader(AssetCatalogue& catalogue, const std::string& dataFolder)
    : EnablePause(!dataFolder.empty() && FileExists(dataFolder + "/enable_pause.txt")), m_catalogue(catalogue)
{}

AssetLoader& AssetLoader::Of(Scene& scene)
{
    AssetLoader* const loader = scene.FindService<AssetLoader>();
    return loader ? *loader : scene.AddService<AssetLoader>(scene.Assets());
}

// Polls the flag once a frame. All waiting routines share `Pause` and `PauseReason`, so a load
// that pauses later replaces the reason shown for an earlier one.
Routine AssetLoader::MaybePause(std::string reason)
{
    Pause = true;
    PauseReason = std::move(reason);
    while (Pause)
        co_await NextFrame();
}

// The developer's pause comes first, then the wait for the packs, which `Hold::Never` does not
// skip. Both pack flags are read again each frame, so turning `UseAssetPacks` off also lets the
// load go on.
Routine AssetLoader::WaitForTurn(Hold hold, std::string reason)
{
    if (hold == Hold::IfPaused && EnablePause)
        co_await MaybePause(std::move(reason));
    while (UseAssetPacks && !AssetPacks.Initialized)
        co_await NextFrame();
}

// The callers tell two answers apart: nothing sends them to the catalogue, while a list, even an
// empty one, is taken as the pack's final word. A blacklisted path gives nothing.
std::optional<Locations> AssetLoader::LocateInPack(std::string_view path, const AssetType& type) const
{
    const std::optional<Locations> found = UseAssetPacks ? AssetPacks.GetResourceLocation(path, type) : std::nullopt;
    return IsBlacklistedFromAssetPacks(path) ? std::nullopt : found;
}

// Here a pack that is off, not loaded or without a match gives the same empty list, and the
// callers then turn to the catalogue.
Locations AssetLoader::LocateInPack(const std::vector<std::string>& keys, const AssetType& type) const
{
    return UseAssetPacks ? AssetPacks.GetResourceLocation(keys, type).value_or(Locations()) : Locations();
}

void AssetLoader::AppendFromCatalogue(Locations& locations, const std::vector<std::string>& keys,
                                      const AssetType& type) const
{
    const Locations found = m_catalogue.LocateAll(keys, type);
    locations.insert(locations.end(), found.begin(), found.end());
}

// The result holds the pack's locations first, then the catalogue's for the other keys, then those
// of the blacklisted keys. It follows neither the order nor the number of `keys`, so callers must
// match by location.
Locations AssetLoader::LocateKeys(const std::vector<std::string>& keys, const AssetType& type, PackGaps gaps) const
{
    // The pack is asked key by key, so a repeated key would bring its locations twice and upset
    // the count compared below.
    OrderedSet<std::string> distinct;
    for (const std::string& key : keys) {
        if (!IsBlacklistedFromAssetPacks(key))
            distinct.Add(key);
    }
    std::vector<std::string> allowed(distinct.begin(), distinct.end());
    Locations locations = LocateInPack(allowed, type);
    // With three allowed keys and two pack locations, `Fill` asks the catalogue for more and
    // `Leave` does not. With no pack location at all, both ask it for all three.
    if (locations.empty() || (gaps == PackGaps::Fill && locations.size() < allowed.size())) {
        for (const AssetLocation& location : locations)
            std::erase(allowed, location.Address);
        AppendFromCatalogue(locations, allowed, type);
    }
    AppendFromCatalogue(locations, Blacklisted(keys), type);
    return locations;
}

Locations AssetLoader::LocateNames(const NameMap& names, const AssetType& type) const
{
    std::vector<std::string> addresses;
    for (const auto& [name, address] : names) {
        if (!IsBlacklistedFromAssetPacks(address))
            addresses.push_back(address);
    }
    Locations locations = LocateInPack(addresses, type);
    // `names` also counts the blacklisted addresses that the pack was not asked for. With four
    // names, one of them blacklisted, and three locations from the pack, 3 < 4 leads on to the
    // catalogue.
    if (locations.size() >= names.size())
        return locations;

    // The list is built anew from the names that no location's `AssetName` matches, and this time
    // blacklisted addresses are included.
    addresses.clear();
    for (const auto& [name, address] : names) {
        if (std::ranges::count(locations, name, &AssetLocation::AssetName) == 0)
            addresses.push_back(address);
    }
    AppendFromCatalogue(locations, addresses, type);
    return locations;
}

// Adds one entry for each location, even when the load gives null, because `LoadEach` uses a
// location's index to find its asset.
AssetLoader::AnyList AssetLoader::LoadAll(const Locations& locations)
{
    AnyList assets;
    for (const AssetLocation& location : locations)
        assets.push_back(m_catalogue.Load(location));
    return assets;
}

// `path` is a copy that lives as long as the routine, but `type` stays a reference across the
// waits. The templates in the header pass `T::Type`, and any new caller needs a type that lasts as
// long.
Routine AssetLoader::LoadOne(std::string path, const AssetType& type, Hold hold, AnyCallback callback)
{
    co_await WaitForTurn(hold, "Loading asset: " + path);
    const Perfetto::TrackScope slice = m_tracks.Auto(path);
    const std::optional<Locations> packed = LocateInPack(path, type);
    const Locations locations = packed ? *packed : m_catalogue.Locate(path, type);
    const auto fitting =
        std::ranges::find_if(locations, [&](const AssetLocation& location) { return location.Type->IsA(type); });
    if (fitting != locations.end()) {
        co_await NextFrame();
        callback(m_catalogue.Load(*fitting));
        co_return;
    }
    // Asking again without a type tells a missing asset from one of another type. If the pack
    // answered, its list already serves for this test.
    if (!(packed ? *packed : m_catalogue.Locate(path)).empty())
        Log::Error("Resource type doesn't match. Expected {} for {}", type.Name, path);
    callback(nullptr);
}

Routine AssetLoader::LoadKeys(std::vector<std::string> keys, const AssetType& type, Hold hold,
                              std::function<void(const Locations&, const AnyList&)> callback)
{
    // An empty list is answered without the pause or the wait for packs, and `keys[0]` below
    // relies on this return.
    if (keys.empty()) {
        callback({}, {});
        co_return;
    }
    co_await WaitForTurn(hold, fmt::format("Loading {} assets: {}", keys.size(), keys[0]));
    const Perfetto::TrackScope slice = m_tracks.Auto(SliceName(keys[0], keys.size()));
    const Locations locations = LocateKeys(keys, type, PackGaps::Fill);
    if (const std::vector<std::string> direct = Blacklisted(keys); !direct.empty()) {
        std::vector<std::string> lines;
        std::ranges::transform(direct, std::back_inserter(lines),
                               [](const std::string& path) { return Escaped(path); });
        Log::Info("Loading {} blacklisted paths from project directly:\n{}", direct.size(),
                  Log::Lines{Join(lines, "\n")});
    }
    if (!locations.empty())
        co_await NextFrame();
    callback(locations, LoadAll(locations));
}

Routine AssetLoader::LoadNames(NameMap names, const AssetType& type, std::function<void(const AnyMap&)> callback)
{
    AnyMap assets;
    if (names.empty()) {
        callback(assets);
        co_return;
    }
    co_await WaitForTurn(Hold::IfPaused, fmt::format("Loading {}", names.size()));
    const Perfetto::TrackScope slice = m_tracks.Auto(SliceName(names.begin()->second, names.size()));
    const Locations locations = LocateNames(names, type);
    if (!locations.empty())
        co_await NextFrame();
    // Each name starts as null, so those not found still reach the callback. The loop below fills
    // only names that were asked for, and a later location of the same name replaces an earlier
    // one.
    for (const auto& entry : names)
        assets.Set(entry.first, nullptr);
    for (const AssetLocation& location : locations) {
        if (std::shared_ptr<Asset>* asset = assets.Find(location.AssetName()))
            *asset = m_catalogue.Load(location);
    }
    callback(assets);
}

Routine AssetLoader::LoadEach(std::vector<std::string> paths, const AssetType& type, AnyCallback callback)
{
    // `paths` is copied here because the call below moves it away. For paths a, b, a and locations
    // b, a, the callback gets `assets[1]`, `assets[0]` and `assets[1]`; a path without a location
    // gets null.
    auto distribute = [paths, callback = std::move(callback)](const Locations& locations, const AnyList& assets) {
        for (const std::string& path : paths) {
            const auto found = std::ranges::find(locations, path, &AssetLocation::Address);
            callback(found == locations.end() ? nullptr : assets[found - locations.begin()]);
        }
    };
    return LoadKeys(std::move(paths), type, Hold::Never, std::move(distribute));
}

// Looks at the first location only, where `LoadOne` searches for the first that fits. It cannot
// wait for `AssetPacks.Initialized`, so a pack not yet loaded leaves the path to the catalogue.
std::shared_ptr<Asset> AssetLoader::LoadOneNow(std::string_view path, const AssetType& type)
{
    const Perfetto::TrackScope slice = m_tracks.Auto(path);
    const std::optional<Locations> packed = LocateInPack(path, type);
    const Locations locations = packed ? *packed : m_catalogue.Locate(path, type);
    return locations.empty() || !locations[0].Type->IsA(type) ? nullptr : m_catalogue.Load(locations[0]);
}

AssetLoader::AnyList AssetLoader::LoadKeysNow(const std::vector<std::string>& keys, const AssetType& type,
                                              Locations* locations)
{
    Locations found;
    AnyList assets;
    if (!keys.empty()) {
        const Perfetto::TrackScope slice = m_tracks.Auto(SliceName(keys[0], keys.size()));
        found = LocateKeys(keys, type, PackGaps::Leave);
        assets = LoadAll(found);
    }
    // The caller's list is replaced even when `keys` is empty. The move has to come after
    // `LoadAll`, which still reads `found`.
    if (locations)
        *locations = std::move(found);
    return assets;
}

} // namespace ZEVO::Engine::Assets
