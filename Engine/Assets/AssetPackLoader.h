#pragma once

// The legacy asset pack and its locations for an address (`AssetPackInfo`); `AssetPackLoader::GetResourceLocation` in
// AssetPackLoader.cpp decides where an address lies in it.

#include "Engine/Assets/AssetCollection.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"

#include <optional>

namespace ZEVO::Engine::Assets {

using Locations = std::vector<Platform::AssetLocation>;

struct AssetPackInfo {
    /// The pack's locations for an address and a type; nothing when it lacks the address.
    std::function<std::optional<Locations>(std::string_view, const Platform::AssetType&)> Locator;
};

/// The legacy asset pack, which holds copies of assets under a folder of its own. Whoever turns
/// `AssetLoader::UseAssetPacks` on has to fill this in.
class AssetPackLoader {
public:
    /// The only pack that is looked at.
    static constexpr std::string_view LegacyPack = "tolvane_legacy";

    /// Comes with the packs, and is used in place of the baked one.
    std::shared_ptr<Assets::AssetCollection> AssetCollection;
    Platform::OrderedMap<std::string, AssetPackInfo> LoadedAssetPacks;
    /// While packs are in use, loads wait for this.
    bool Initialized = false;

    /// Nothing when the pack is not loaded or lacks the address.
    std::optional<Locations> GetResourceLocation(std::string_view assetPath, const Platform::AssetType& type) const;
    /// Nothing only when the pack is not loaded.
    std::optional<Locations> GetResourceLocation(const std::vector<std::string>& keys,
                                                 const Platform::AssetType& type) const;
};

} // namespace ZEVO::Engine::Assets
