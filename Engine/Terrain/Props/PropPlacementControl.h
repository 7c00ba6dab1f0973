#pragma once

// A terrain's props (`PropPlacementControl`), in layers, and the level's own sprites for `sprite://` props.

#include "Engine/Terrain/Props/BrushSetting.h"
#include "Engine/Terrain/Props/PropLayers.h"

namespace ZEVO::Platform {
class Sprite;
}

namespace ZEVO::Engine::Terrain {

/// The level's own sprites, for props whose path starts with "sprite://".
class IPropSpriteProvider {
public:
    virtual ~IPropSpriteProvider() = default;

    virtual bool IsInitialized() const = 0;
    /// Ends when the sprites are there.
    virtual Platform::Routine Initialize() = 0;
    /// Null for an unknown name.
    virtual std::shared_ptr<Platform::Sprite> TryGetSprite(std::string_view name) const = 0;
};

/// A prop that scripts can find. The template gives its shape, and the instance its place.
struct TaggedProp {
    Platform::Handle<Platform::SceneObject> Instance;
    PropTemplate Template;
};

/// A terrain's props: those of its file, in layers, and those that an editor places. The layers' groups are children of
/// this component's parent object.
class PropPlacementControl : public Platform::Component {
public:
    /// While this is on, the names of the sprites that props use are appended to "terrain_sprites.txt".
    static inline bool GenerateUsedAssets = false;

    std::vector<PropTemplate> Templates;
    PropLayers PropLayerDict;

    bool IsInit() const { return m_isInit; }
    /// Starts empty, with the layer "Default".
    void Init();
    /// Destroys every prop's object, then `Init`.
    void ResetProps();
    /// Destroys every prop's object and the layers' groups.
    void ClearProps();

    /// Loads the templates, records the props and loads the layers that the file shows. The routine must not outlive
    /// this component.
    Platform::Routine ImportIntoEditor(File::PropsDataContainer data, bool staticCombine,
                                       std::shared_ptr<IPropSpriteProvider> sprites);

    // These give false for an unknown name. Loading a loaded layer, or unloading one that is not, changes nothing.
    bool LoadPropLayer(std::string_view name, bool initialDisplay, bool staticCombine);
    bool UnloadPropLayer(std::string_view name);
    /// True only if the layer's visibility changed.
    bool TogglePropLayer(std::string_view name, bool display);
    bool GetPropLayerLoadStatus(std::string_view name) const;

    /// The tagged props of the loaded layers.
    const Platform::OrderedMap<std::string, TaggedProp>& GetPropTagInstanceDic() const { return m_propTagInstanceDic; }
    /// The objects that stand in or on the edge of a rectangle on the ground.
    std::vector<Platform::SceneObject*> GetPropsFromChunkData(glm::vec2 corner, glm::vec2 size) const;

    // Editing. Each prop placed here has an item in `Props` and an entry, its footprint, in a quad tree.

    std::vector<std::shared_ptr<Category>> Categories;
    std::vector<PropCollectionData> Collections;
    std::vector<std::shared_ptr<PropItem>> Props;
    bool ShowGizmo = true; ///< Draws the footprints. `Init` turns it off.

    /// `offset` is relative to the brush, or to the world without one.
    void Place(const PropItem& prop, const BrushSetting* brush, glm::vec2 boxSize, const Platform::Mat4& offset);
    void ReplacePropItem(PropItem& placed, const PropItem& replacement);
    /// Takes the category of the last palette item with the same template.
    void FindPropItemCategory(PropItem& item) const;

    Platform::SceneObject& ImportPlacement(int templateId, const Platform::Mat4& matrix, glm::vec2 boxSize);
    // These two make objects only, without items.
    Platform::SceneObject* ImportOnePropOnly(int templateId, const Platform::Mat4& matrix);
    void ImportPropsOnly(const File::PropsDataContainer& data);

    /// The props with their centre under the brush's square, or in the box.
    std::vector<PropEntry> CheckAabbSelection(const BrushSetting& brush) const;
    std::vector<PropEntry> GetAabbSelection(const AABB& box) const { return m_qtRoot.GetAllAABBContainsNode(box); }
    PropEntry GetSelectionOnPoint(glm::vec3 point) const { return m_qtRoot.GetNodeContains({point.x, point.z}); }
    /// Whether any footprint overlaps the box.
    bool CheckQuadTree(const AABB& box) const { return m_qtRoot.CheckAABBIntersect(box); }

    void RemoveItem(PropEntry entry);
    /// Removes the props under the brush, and returns them.
    std::vector<PropEntry> RemoveSelections(const BrushSetting& brush);
    void RemoveAllSelections(BrushSetting& brush);
    /// Moves the object and the footprint to where the item now says.
    void UpdateProp(const PropEntry& entry);

    void ReGenerateQt();
    /// Makes every item's object anew. The old ones stay until `DeleteTempProps`.
    void ResetWithoutCleanUpTemplate();
    void DeleteTempProps();
    void OnSettingsEdited() { m_isNeedRegenerate = m_isInit; }
    void CheckAndPerformRegenerate();

protected:
    void OnUpdate() override;
    void OnDestroy() override { ClearProps(); }

private:
    using ObjectList = std::vector<Platform::Handle<Platform::SceneObject>>;

    static PropTree EmptyTree() { return {{{-16, -16}, {64, 64}}, 10, 5}; }
    static void DestroyAll(ObjectList& objects);

    Platform::Routine LoadTemplates(std::vector<std::string> paths, std::shared_ptr<IPropSpriteProvider> sprites);
    void SetLayers(PropLayers layers);
    PropLayerTransformStatus* FindLayer(std::string_view name);
    void LoadLayer(PropLayerTransformStatus& layer, bool initialDisplay, bool staticCombine);
    void ImportPropItem(PropItem& item);
    /// An empty object stands in for a missing template.
    Platform::SceneObject& CreateObject(const PropTemplate& source, const PropPose& pose,
                                        Platform::SceneObject* parent = nullptr);
    void AddItem(PropItem item);
    void TakeTemplate(PropItem& item, const PropItem& source);

    Platform::OrderedMap<std::string, int> m_propLayerIdLookUpDict;
    Platform::OrderedMap<std::string, TaggedProp> m_propTagInstanceDic;
    ObjectList m_groups;
    ObjectList m_propInstances;
    ObjectList m_propsToBeDelete;
    PropTree m_qtRoot = EmptyTree();
    bool m_isInit = false;
    bool m_isNeedRegenerate = false;
};

} // namespace ZEVO::Engine::Terrain
