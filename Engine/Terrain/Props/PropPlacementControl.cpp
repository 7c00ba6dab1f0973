// The props of a terrain file. PropEditing.cpp holds the editor's operations.

#include "Engine/Terrain/Props/PropPlacementControl.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/SpritePropComponent.h"
#include "Engine/Common/DebugFlag.h"
#include "Engine/Presentation/Renderers/AssetCollectionLoader.h"
#include "Engine/Terrain/Scene/SceneMeshes.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>
#include <fstream>

namespace ZEVO::Engine::Terrain {

using namespace Platform;
namespace EngineUtil = Common::EngineUtil;

namespace {

// Turns the props of a terrain file into scene objects, layer by layer. `ImportIntoEditor` resets
// everything, sets up the layers and their groups, awaits the templates, records the items and
// then has `LoadLayer` instantiate the layers to be displayed; `LoadPropLayer` and
// `UnloadPropLayer` do the same work later for one layer by name. `SetLayers` has to run before a
// layer is loaded or shown, because it supplies the two groups that both steps dereference.
// Objects from `CreateObject` are registered in `m_propInstances`, which `ClearProps` destroys and
// `GetPropsFromChunkData` searches.
constexpr std::string_view SpriteScheme = "sprite://";

/// Nothing for an unknown name; a known one whose file does not load gives a null sprite.
std::optional<std::shared_ptr<Sprite>> FindSprite(Scene& scene, const IPropSpriteProvider* provider,
                                                  const Assets::AssetCollection& collection, const std::string& name)
{
    // The level's provider is asked first, so its sprite wins over one of the same name in the
    // collection.
    if (std::shared_ptr<Sprite> sprite = provider ? provider->TryGetSprite(name) : nullptr)
        return sprite;
    if (const std::string* path = collection.SpritePathMapping.Find(name))
        return Assets::AssetLoader::Of(scene).LoadAssetSync<Sprite>(*path);
    // A sprite with no path of its own is reached in two steps, from its name to an atlas name and
    // from there to the atlas's path. A gap in either step makes the name unknown.
    const std::string* atlasName = collection.SpriteToAtlasMapping.Find(name);
    const std::string* atlasPath = atlasName ? collection.SpriteAtlasPathMapping.Find(*atlasName) : nullptr;
    if (!atlasPath)
        return std::nullopt;
    const std::shared_ptr<SpriteAtlas> atlas = Assets::AssetLoader::Of(scene).LoadAssetSync<SpriteAtlas>(*atlasPath);
    return atlas ? atlas->Find(name) : nullptr;
}

PropTemplate CreateSpritePropTemplate(Scene& scene, const IPropSpriteProvider* provider,
                                      const Assets::AssetCollection& collection, const std::string& name)
{
    if (PropPlacementControl::GenerateUsedAssets)
        std::ofstream("terrain_sprites.txt", std::ios::app) << name << '\n';
    const std::optional<std::shared_ptr<Sprite>> sprite = FindSprite(scene, provider, collection, name);
    // Only an unknown name ends here. A null sprite goes on and still yields a template.
    if (!sprite)
        return nullptr;
    // The prop is built in the scene only to be copied into the template, and is destroyed again
    // before the template is handed out.
    SceneObject& object = Assets::SpritePropComponent::CreateSpriteProp(scene, name, *sprite);
    const auto result = std::make_shared<ObjectTemplate>(name);
    CopyObjectTree(object, result->Root);
    object.DestroyNow();
    return result;
}

void ShowGroups(const PropLayerTransformStatus& layer, bool display)
{
    layer.StaticGroup->SetActive(display);
    layer.DynamicGroup->SetActive(display);
}

} // namespace

void PropPlacementControl::DestroyAll(ObjectList& objects)
{
    // The list is emptied before the first object is destroyed, so the loop walks its own copy
    // even if a destruction leads back to this list.
    for (const Handle<SceneObject>& object : std::exchange(objects, {}))
        if (object)
            object->DestroyNow();
}

// Forgets the instances without destroying them, which is why `ResetProps` calls `ClearProps`
// first. `m_groups` is left alone, so `SetLayers` can find groups that are still there.
void PropPlacementControl::Init()
{
    Templates.clear();
    Props.clear();
    m_propInstances.clear();
    m_propsToBeDelete.clear();
    m_propLayerIdLookUpDict.Clear();
    m_qtRoot = EmptyTree();
    ShowGizmo = false;
    m_isInit = true;
    // Empty data still yields layer 0, so its two groups exist from here on.
    SetLayers(ReadLayerSettings({}));
}

void PropPlacementControl::ResetProps()
{
    ClearProps();
    Init();
}

void PropPlacementControl::ClearProps()
{
    DestroyAll(m_groups);
    // This second pass reaches objects that stand under no group, such as those `CreateObject`
    // made without a parent.
    DestroyAll(m_propInstances);
    DeleteTempProps();
    m_qtRoot.Clear();
    Props.clear();
    Templates.clear();
    PropLayerDict.Clear();
    m_propLayerIdLookUpDict.Clear();
    m_propTagInstanceDic.Clear();
    m_isInit = false;
}

void PropPlacementControl::SetLayers(PropLayers layers)
{
    // Looks for a group among the known ones, then in the scene, and creates it only if both fail.
    // `Init` followed by the import thus asks for the groups of "Default" twice but gets one pair.
    const auto group = [&](const std::string& name) {
        const auto found =
            std::ranges::find_if(m_groups, [&](const auto& known) { return known && known->Name == name; });
        if (found != m_groups.end())
            return *found;
        SceneObject* existing = GetScene().Find(name);
        SceneObject* parent = Object().Parent();
        // A group found in the scene joins `m_groups` like a new one, so `ClearProps` destroys it
        // too.
        return m_groups.emplace_back(existing ? *existing
                                     : parent ? parent->CreateChild(name)
                                              : GetScene().Create(name));
    };
    PropLayerDict = std::move(layers);
    for (auto& [id, layer] : PropLayerDict) {
        layer.StaticGroup = group(layer.LayerName + "_PropsGroup");
        layer.DynamicGroup = group(layer.LayerName + "_DynamicPropsGroup");
        m_propLayerIdLookUpDict.Set(layer.LayerName, id);
    }
}

Routine PropPlacementControl::ImportIntoEditor(File::PropsDataContainer data, bool staticCombine,
                                               std::shared_ptr<IPropSpriteProvider> sprites)
{
    ResetProps();
    // The catalogue shares what is loaded, so there is no cache of templates here.
    EngineUtil::LogTiming("Start loading props with cache {}", 0);
    SetLayers(ReadLayerSettings(data));
    // Has to finish before `RecordProps`, which copies the template pointers into the items;
    // templates that arrived later would not reach them.
    co_await LoadTemplates(data.PrefabsPath, sprites);
    EngineUtil::LogTiming("Loaded prop assets");

    RecordProps(data, Templates, PropLayerDict);
    for (auto& entry : PropLayerDict) {
        PropLayerTransformStatus& layer = entry.second;
        if (layer.Display)
            LoadLayer(layer, true, staticCombine);
        // Applies the debug toggle over what `LoadLayer` has just shown, and hides the groups of
        // layers that were not loaded. `Display` keeps the file's setting.
        ShowGroups(layer, layer.Display && !EngineUtil::DebugToggles::DisableProp);
    }
    co_await NextFrame();
}

Routine PropPlacementControl::LoadTemplates(std::vector<std::string> paths,
                                            std::shared_ptr<IPropSpriteProvider> sprites)
{
    // One slot for each path, empty ones included, so that the file's prefab ids index `Templates`
    // directly. A path that fails leaves its slot null.
    Templates.assign(paths.size(), nullptr);
    std::vector<std::string> wanted = paths;
    std::erase(wanted, "");
    if (wanted.empty())
        co_return;

    std::shared_ptr<const Assets::AssetCollection> collection;
    // The collection is loaded only when a sprite path occurs, and `store` dereferences it only
    // for such paths.
    if (std::ranges::any_of(paths, [](const std::string& path) { return path.starts_with(SpriteScheme); })) {
        co_await Presentation::AssetCollectionLoader::Load(GetScene(), [&](auto loaded) { collection = loaded; });
        if (sprites && !sprites->IsInitialized())
            co_await sprites->Initialize();
    }

    EngineUtil::LogTiming("Loading {} prop assets", wanted.size());
    std::size_t index = 0;
    // Relies on one call for each wanted path, in order, and skips the empty paths that `wanted`
    // leaves out. With the paths "", "a", "", "b", the first call fills slot 1 and the second slot
    // 3.
    const auto store = [&](PropTemplate loaded) {
        while (paths[index].empty())
            ++index;
        const std::string& path = paths[index];
        if (!loaded && path.starts_with(SpriteScheme))
            loaded = CreateSpritePropTemplate(GetScene(), sprites.get(), *collection, path.substr(SpriteScheme.size()));
        if (!loaded)
            Log::Error("Failed to load prop: {}", path);
        Templates[index++] = std::move(loaded);
    };
    // `store` refers to locals of this routine, so the loading must be awaited here to keep them
    // alive.
    co_await Assets::AssetLoader::Of(GetScene()).LoadAssetsFromCatalogue<ObjectTemplate>(wanted, store);
}

PropLayerTransformStatus* PropPlacementControl::FindLayer(std::string_view name)
{
    const int* id = m_propLayerIdLookUpDict.Find(name);
    return id ? PropLayerDict.Find(*id) : nullptr;
}

bool PropPlacementControl::LoadPropLayer(std::string_view name, bool initialDisplay, bool staticCombine)
{
    PropLayerTransformStatus* layer = FindLayer(name);
    if (layer && !layer->IsLoaded)
        LoadLayer(*layer, initialDisplay, staticCombine);
    return layer != nullptr;
}

void PropPlacementControl::LoadLayer(PropLayerTransformStatus& layer, bool initialDisplay, bool staticCombine)
{
    for (PropItem& item : layer.Props) {
        // An item without a template stays recorded but gets no object. One that still has its
        // object is passed over, so it is not made twice.
        if (!item.SourceTemplate || item.Instance)
            continue;
        ImportPropItem(item);
        // The first item to claim a tag keeps it. A later one still gets its object, but cannot be
        // found by the tag.
        if (!item.PropTag.empty() && !m_propTagInstanceDic.Add(item.PropTag, {item.Instance, item.SourceTemplate}))
            Log::Error("Multiple Prop Tag \"{}\" detected. Prop Tag should be unique.", item.PropTag);
        const bool isDynamic = item.SourceTemplate->Root.Layer == Layers::Dynamic;
        // The pose was set before the object had a parent, so it is kept in world space in case
        // the group is itself moved or turned.
        item.Instance->SetParent((isDynamic ? layer.DynamicGroup : layer.StaticGroup).Get(), Keep::WorldPose);
    }
    layer.IsLoaded = true;
    layer.Display = initialDisplay;
    // Combining waits until the layer's static props are all under the group. Dynamic ones hang
    // under the other group and are left out.
    if (staticCombine)
        StaticBatch::Combine(*layer.StaticGroup);
    ShowGroups(layer, initialDisplay);
}

void PropPlacementControl::ImportPropItem(PropItem& item)
{
    item.Instance = CreateObject(item.SourceTemplate, item);
    if (auto* sprite = item.Instance->Get<Assets::SpritePropComponent>()) {
        sprite->Init();
        sprite->SetBillboard(item.Sprite.IsBillboard, item.Rotation);
        sprite->SetRenderPriority(item.Sprite.RenderPriority);
        sprite->SetTintColor(Color::White);
    }
}

SceneObject& PropPlacementControl::CreateObject(const PropTemplate& source, const PropPose& pose, SceneObject* parent)
{
    SceneObject& object = source ? GetScene().Instantiate(*source, parent) : GetScene().Create("Prop");
    object.SetActive(true);
    object.SetPosition(pose.Position);
    object.SetRotation(pose.Rotation);
    object.LocalScale = pose.Scale;
    m_propInstances.push_back(object);
    return object;
}

bool PropPlacementControl::UnloadPropLayer(std::string_view name)
{
    PropLayerTransformStatus* layer = FindLayer(name);
    if (!layer || !layer->IsLoaded)
        return layer != nullptr;

    // At once, so that the layer can be loaded again in this very frame.
    for (PropItem& item : layer->Props) {
        // Only the item whose object is registered gives up the tag, so a duplicate does not
        // remove the first one's entry. This precedes the destruction, while the handles still
        // tell the objects apart.
        if (const TaggedProp* tagged = m_propTagInstanceDic.Find(item.PropTag);
            tagged && tagged->Instance == item.Instance)
            m_propTagInstanceDic.Remove(item.PropTag);
        if (item.Instance)
            item.Instance->DestroyNow();
    }
    // The handle of a destroyed object compares equal to an empty one, so this drops the objects
    // just destroyed from the list.
    std::erase(m_propInstances, Handle<SceneObject>());
    // Batches that `LoadLayer` combined are objects of their own, and the emptied ones would
    // otherwise pile up with each reload.
    for (StaticBatch* batch : layer->StaticGroup->GetAllInChildren<StaticBatch>(Search::All))
        if (batch->IsEmpty())
            batch->Object().DestroyNow();
    layer->IsLoaded = false;
    ShowGroups(*layer, false);
    return true;
}

bool PropPlacementControl::TogglePropLayer(std::string_view name, bool display)
{
    PropLayerTransformStatus* layer = FindLayer(name);
    // With the debug toggle on, a request to show counts as one to hide: for a layer on display it
    // hides the groups and returns true.
    display = display && !EngineUtil::DebugToggles::DisableProp;
    if (!layer || layer->Display == display)
        return false;
    layer->Display = display;
    ShowGroups(*layer, display);
    return true;
}

bool PropPlacementControl::GetPropLayerLoadStatus(std::string_view name) const
{
    const int* id = m_propLayerIdLookUpDict.Find(name);
    return id && PropLayerDict.At(*id).IsLoaded;
}

std::vector<SceneObject*> PropPlacementControl::GetPropsFromChunkData(glm::vec2 corner, glm::vec2 size) const
{
    std::vector<SceneObject*> objects;
    for (const Handle<SceneObject>& object : m_propInstances) {
        const Vec3 position = object ? object->Position() : Vec3();
        // The position is tested as a box of no size, so the object's origin decides and not its
        // extent. A dead handle gets a placeholder position and is then turned away by the
        // `object` test.
        if (const Vec2 ground(position.x, position.z); object && AABB{corner, corner + size}.Contains({ground, ground}))
            objects.push_back(object.Get());
    }
    return objects;
}

} // namespace ZEVO::Engine::Terrain
