#pragma once

#include "Engine/Assets/AssetCollection.h"
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Presentation/Renderers/AssetCollectionLoader.h"
#include "Engine/Presentation/Renderers/Framework/RenderTypes.h"

namespace ZEVO::Engine::Presentation {

// Loads that leave their result in a variable of the routine that waits for them.

using CollectionPtr = std::shared_ptr<Assets::AssetCollection>;

inline Routine LoadCollection(Platform::Scene& scene, CollectionPtr& result)
{
    return AssetCollectionLoader::Load(scene, [&result](CollectionPtr loaded) { result = std::move(loaded); });
}

/// Null if it cannot be loaded.
template <typename T>
Routine LoadInto(Platform::Scene& scene, std::string_view address, std::shared_ptr<T>& result)
{
    return Assets::AssetLoader::Of(scene).LoadAsset<T>(std::string(address),
                                                       [&result](auto loaded) { result = loaded; });
}

/// Null for each name that cannot be loaded.
template <typename T>
Routine LoadInto(Platform::Scene& scene, const Assets::NameMap& addresses,
                 Platform::OrderedMap<std::string, std::shared_ptr<T>>& result)
{
    return Assets::AssetLoader::Of(scene).LoadAssetAsync<T>(addresses,
                                                            [&result](auto loaded) { result = std::move(loaded); });
}

/// Each asset that is found, under the name of its file.
template <typename T>
Routine LoadInto(Platform::Scene& scene, const Platform::OrderedSet<std::string>& addresses,
                 Platform::OrderedMap<std::string, std::shared_ptr<T>>& result)
{
    return Assets::AssetLoader::Of(scene).LoadAssetAsync<T>(NameList(addresses.begin(), addresses.end()),
                                                            [&result](const auto& locations, const auto& loaded) {
                                                                for (std::size_t i = 0; i < loaded.size(); ++i)
                                                                    result.Set(locations[i].AssetName(), loaded[i]);
                                                            });
}

} // namespace ZEVO::Engine::Presentation
