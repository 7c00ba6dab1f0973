#pragma once

// What a level loader reads besides the definitions (`LevelFiles`): the entity list, the routes, the terrain, the
// scripts, the UI documents and custom images.

#include "Platform/Core/Bytes.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/OrderedMap.h"

#include <memory>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace ZEVO::Platform {
class Asset;
}

namespace ZEVO::Engine::Data {

struct NamedText {
    std::string Name;
    std::string Text;
};

struct UiXmlDocument {
    std::string Name;
    std::shared_ptr<pugi::xml_document> Document;
};

/// Of a UI document's `Constant` element: its "value" attribute, else its first CDATA section, else nothing.
std::string_view GetConstantValue(const pugi::xml_node& element);

/// In pixels.
struct SpriteBorder {
    int Left = 0, Bottom = 0, Right = 0, Top = 0;
};

struct CustomSpriteMetadata {
    bool IsNineSlice = false;
    SpriteBorder Border;
};

/// An image or sound file that was handed to the load.
struct CustomAssetFile {
    enum class Kind { Sprite, AudioClip };

    std::string Name;
    Kind AssetKind{};
    Platform::Bytes Contents;
};

template <typename Asset>
using AssetMap = Platform::OrderedMap<std::string, std::shared_ptr<Asset>>;

/// What the level loader reads besides the definitions.
class LevelFiles {
public:
    /// `UiXmls`, parsed on the first call. Empty texts are left out, and so are faulty ones, which are logged.
    const std::vector<UiXmlDocument>& UiXmlDocuments() const;

    /// "GameEntityList.json" and "Waypoints.json"; null if the level has none.
    Platform::Json GameEntityJsonData;
    Platform::Json WaypointsJsonData;
    std::string TerrainData;
    Platform::Bytes PathFindingData;

    /// The modules' trigger scripts.
    std::vector<NamedText> ScriptData;
    /// By module key.
    Platform::OrderedMap<std::string, std::vector<NamedText>> AdditionalScriptData;
    /// Compiled from the visual triggers.
    std::vector<NamedText> GeneratedScriptData;
    /// The script that builds the custom data.
    std::string GeneratedUserData;
    /// From a package to its entry module.
    Platform::OrderedMap<std::string, std::string> RegistryModuleEntryMap;
    std::vector<NamedText> UiXmls;

    std::vector<CustomAssetFile> CustomAssetsRawData;
    /// By image name.
    Platform::OrderedMap<std::string, CustomSpriteMetadata> CustomAssetsMetadata;
    AssetMap<Platform::Asset> CustomAssets;

private:
    mutable std::vector<UiXmlDocument> m_uiXmlDocuments;
    mutable bool m_uiXmlsParsed = false;
};

} // namespace ZEVO::Engine::Data
