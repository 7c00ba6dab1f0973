#pragma once

// Object and scene templates; ObjectTemplate.cpp reads their files.

#include "Platform/Scene/Assets/Asset.h"
#include "Platform/Scene/SceneObject.h"

namespace ZEVO::Platform {

struct AssetSource;

/// A tree of objects that lies in no scene and is there to be cloned: a ".prefab" file.
class ObjectTemplate : public Asset {
public:
    static constexpr AssetType Type{"ObjectTemplate", &Asset::Type};
    static constexpr std::string_view Extension = ".prefab";

    explicit ObjectTemplate(std::string name = {}) : Root(name) { Name = std::move(name); }

    SceneObject Root;
};

/// A ".scene" file: a template whose root's children become the root objects of the scene.
class SceneTemplate : public ObjectTemplate {
public:
    static constexpr AssetType Type{"SceneTemplate", &Asset::Type};
    static constexpr std::string_view Extension = ".scene";

    using ObjectTemplate::ObjectTemplate;
};

/// Builds the objects that a template or scene file describes into `root`.
void ReadObjectTree(const AssetSource& source, SceneObject& root);

/// Gives the empty object `copy` the settings, components and descendants of `source`. References within the tree
/// lead into the copy.
void CopyObjectTree(const SceneObject& source, SceneObject& copy);

} // namespace ZEVO::Platform
