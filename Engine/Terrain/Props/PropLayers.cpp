// Decides which layer each prop of a terrain file is on, and reads the layers' settings; see PropLayers.h.

#include "Engine/Terrain/Props/PropLayers.h"

#include "Engine/Terrain/File/ParallelList.h"

#include <charconv>

namespace ZEVO::Engine::Terrain {
namespace {

// Turns the layer keys of a terrain file into integer ids and files the props under them. Layer 0
// is the fallback for props without a usable layer, so `RecordProps` needs the layers that
// `ReadLayerSettings` returns, or others with an id 0.
int LayerIdOf(const std::string& key)
{
    if (key.empty())
        throw std::runtime_error("A key of the terrain file's LayerSettings is empty.");
    int id = 0;
    const char* const end = key.data() + key.size();
    // The first character is skipped unchecked and the rest must be a whole number: "L12" gives
    // 12, while "L12x" and a number too large for an int give 0.
    return std::from_chars(key.data() + 1, end, id).ptr == end ? id : 0;
}

} // namespace

PropLayers ReadLayerSettings(const File::PropsDataContainer& data)
{
    PropLayers layers;
    layers.Set(0, {"Default"});
    for (const auto& [key, info] : data.LayerSettings)
        layers.Set(LayerIdOf(key), {info.Name, info.Display});
    return layers;
}

void RecordProps(const File::PropsDataContainer& data, const std::vector<PropTemplate>& templates, PropLayers& layers)
{
    using File::EntryOf;
    for (std::size_t k = 0; k < data.PrefabIds.size(); ++k) {
        PropItem item{PropPose::From(EntryOf(data.MatrixData, k, "MatrixData").ToMatrix4X4())};
        item.SourceTemplate = EntryOf(templates, data.PrefabIds[k], "PrefabsPath");
        if (data.PropTags)
            item.PropTag = EntryOf(*data.PropTags, k, "PropTags");
        if (data.SpriteProps)
            item.Sprite = EntryOf(*data.SpriteProps, k, "SpritePropData");
        const int id = data.PropLayers.empty() ? 0 : EntryOf(data.PropLayers, k, "PropLayers");
        // An id without settings falls back to layer 0, so its prop is kept.
        layers.At(layers.Contains(id) ? id : 0).Props.push_back(std::move(item));
    }
}

} // namespace ZEVO::Engine::Terrain
