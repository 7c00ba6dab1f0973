#pragma once

#include "Engine/Terrain/Props/PropItem.h"
#include "Platform/Core/OrderedMap.h"

namespace ZEVO::Engine::Terrain {

/// A named group of props that is loaded and shown as one.
struct PropLayerTransformStatus {
    std::string LayerName;
    bool Display = true;
    bool IsLoaded = false; ///< Its props have their objects.
    std::vector<PropItem> Props;
    /// The parents of its objects: of those that may be batched, and of those on the layer "dynamic".
    Platform::Handle<Platform::SceneObject> StaticGroup, DynamicGroup;
};

using PropLayers = Platform::OrderedMap<int, PropLayerTransformStatus>;

/// The file's layers after layer 0, "Default", which the file may replace. They have no props and no groups yet.
PropLayers ReadLayerSettings(const File::PropsDataContainer& data);

/// Adds each of the file's props to its layer. `templates` has an entry for each of the file's paths. Throws
/// `std::out_of_range` when one of the file's lists is too short.
void RecordProps(const File::PropsDataContainer& data, const std::vector<PropTemplate>& templates, PropLayers& layers);

} // namespace ZEVO::Engine::Terrain
