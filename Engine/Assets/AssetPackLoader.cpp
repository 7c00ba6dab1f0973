// Decides where an address lies in the legacy asset pack (`AssetPackLoader::GetResourceLocation`).

#include "Engine/Assets/AssetPackLoader.h"

#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Assets {

using namespace Platform;

namespace {

// Swaps the leading "Assets/" for the pack's folder: "Assets/Bundles/a.png" becomes
// "Assets/AssetPacks/tolvane_legacy/Bundles/a.png". A key that does not start with "Assets/", such
// as a label, passes unchanged with a warning.
std::string ConvertToAssetPackPath(std::string_view assetPath)
{
    constexpr std::string_view Root = "Assets/";
    constexpr std::string_view PackFolder = "Assets/AssetPacks/tolvane_legacy/";
    std::string converted(assetPath);
    if (!assetPath.starts_with(Root)) {
        // This test must come before the replacement, since a path in the pack's folder also
        // starts with "Assets/" and would get the folder twice.
        Log::Warning("Unknown asset path format: {}", assetPath);
    } else if (assetPath.starts_with(PackFolder)) {
        Log::Info("Path {} is already asset pack format", assetPath);
    } else {
        converted.replace(0, Root.size(), PackFolder);
        Log::Info("Convert path {} => {}", assetPath, converted);
    }
    return converted;
}

} // namespace

std::optional<Locations> AssetPackLoader::GetResourceLocation(std::string_view assetPath, const AssetType& type) const
{
    const AssetPackInfo* const pack = LoadedAssetPacks.Find(LegacyPack);
    if (!pack)
        return std::nullopt;
    const std::string converted = ConvertToAssetPackPath(assetPath);
    std::optional<Locations> locations = pack->Locator(converted, type);
    Log::Info("Loaded {} assets from tolvane_legacy", converted);
    return locations;
}

// Joins the locations of all keys in key order. A key without a result is logged and skipped, so
// the list may be empty yet present, and `AssetLoader` compares its size with the number of keys
// to notice gaps.
std::optional<Locations> AssetPackLoader::GetResourceLocation(const std::vector<std::string>& keys,
                                                              const AssetType& type) const
{
    const AssetPackInfo* const pack = LoadedAssetPacks.Find(LegacyPack);
    if (!pack)
        return std::nullopt;
    Locations all;
    for (const std::string& key : keys) {
        const Locations found = pack->Locator(ConvertToAssetPackPath(key), type).value_or(Locations());
        if (found.empty())
            Log::Info("The path produced null result: {}", key);
        all.insert(all.end(), found.begin(), found.end());
    }
    Log::Info("Loaded {} assets from tolvane_legacy", all.size());
    return all;
}

} // namespace ZEVO::Engine::Assets
