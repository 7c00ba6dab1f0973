// The operations of a terrain editor's prop brush.

#include "Engine/Terrain/File/ParallelList.h"
#include "Engine/Terrain/Geometry/Vectors.h"
#include "Engine/Terrain/Props/PropPlacementControl.h"
#include "Engine/Terrain/Scene/SceneMeshes.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Terrain {

using namespace Platform;

namespace {

// Places, swaps, moves and removes props while keeping three records in step: the Props list, the
// quad tree of footprints and the objects in the scene. Tree entries share their items with Props,
// and new items enter both through AddItem, while RemoveItem takes them out of both. A changed
// pose is written to the item first, and UpdateProp then carries it to the object and the tree. A
// full regeneration makes new objects from the items before it destroys the old ones.
PropEntry EntryFor(const std::shared_ptr<PropItem>& item)
{
    return std::make_shared<PropEntry::element_type>(PropEntry::element_type{item, item->Footprint()});
}

} // namespace

void PropPlacementControl::AddItem(PropItem item)
{
    // The footprint is computed here, so the item has to be complete before it is added.
    m_qtRoot.AddNode(EntryFor(Props.emplace_back(std::make_shared<PropItem>(std::move(item)))));
}

void PropPlacementControl::TakeTemplate(PropItem& item, const PropItem& source)
{
    if (!source.SourceTemplate)
        throw std::invalid_argument("A prop cannot be placed without a template.");
    item.SourceTemplate = source.SourceTemplate;
    item.SourceCategory = source.SourceCategory;
    item.IdInCatogory = source.IdInCatogory;
    // For an unknown template the search ends at the list's size, which is the index it gets when
    // appended: with three templates, PropsId is 3.
    item.PropsId = static_cast<int>(std::ranges::find(Templates, source.SourceTemplate) - Templates.begin());
    if (item.PropsId == std::ssize(Templates))
        Templates.push_back(source.SourceTemplate);
}

void PropPlacementControl::Place(const PropItem& prop, const BrushSetting* brush, glm::vec2 boxSize, const Mat4& offset)
{
    if (!m_isInit)
        Init();
    // With a brush the offset is relative to it; without one it is the world matrix itself.
    PropItem item{PropPose::From(brush ? brush->Object().LocalToWorld() * offset : offset)};
    TakeTemplate(item, prop);
    item.Instance = CreateObject(item.SourceTemplate, item, PropLayerDict.At(0).StaticGroup.Get());
    item.BoxSize = boxSize;
    AddItem(std::move(item));
}

// The prop must have a live instance. Its pose and box size stay, so its tree entry is left alone.
// The old object goes last because its parent is needed for the new one.
void PropPlacementControl::ReplacePropItem(PropItem& placed, const PropItem& replacement)
{
    SceneObject& old = *placed.Instance;
    TakeTemplate(placed, replacement);
    placed.Instance = CreateObject(placed.SourceTemplate, placed, old.Parent());
    old.DestroyNow();
}

void PropPlacementControl::FindPropItemCategory(PropItem& item) const
{
    for (const std::shared_ptr<Category>& category : Categories) {
        for (const PropItem& source : category->SourceItems) {
            // The search does not stop at a match, so the last one wins; without a match the item
            // keeps its category.
            if (source.SourceTemplate == item.SourceTemplate) {
                item.SourceCategory = source.SourceCategory;
                item.IdInCatogory = source.IdInCatogory;
            }
        }
    }
}

SceneObject& PropPlacementControl::ImportPlacement(int templateId, const Mat4& matrix, glm::vec2 boxSize)
{
    PropItem item{PropPose::From(matrix), Templates.at(templateId)};
    SceneObject& object = CreateObject(item.SourceTemplate, item);
    item.Instance = object;
    item.PropsId = templateId;
    item.BoxSize = boxSize;
    AddItem(std::move(item));
    return object;
}

SceneObject* PropPlacementControl::ImportOnePropOnly(int templateId, const Mat4& matrix)
{
    // An id outside the list throws, while an empty template gives null. The object is entered
    // neither in Props nor in the tree.
    return Templates.at(templateId) ? &CreateObject(Templates[templateId], PropPose::From(matrix)) : nullptr;
}

void PropPlacementControl::ImportPropsOnly(const File::PropsDataContainer& data)
{
    Templates.clear();
    for (const std::string& path : data.PrefabsPath)
        Templates.push_back(GetScene().Assets().Load<ObjectTemplate>(path));
    for (std::size_t k = 0; k < data.PrefabIds.size(); ++k)
        if (!ImportOnePropOnly(data.PrefabIds[k], File::EntryOf(data.MatrixData, k, "MatrixData").ToMatrix4X4()))
            throw std::runtime_error("Failed to load prop: " + data.PrefabsPath[data.PrefabIds[k]]);
}

std::vector<PropEntry> PropPlacementControl::CheckAabbSelection(const BrushSetting& brush) const
{
    // Selects in a square with sides of twice the radius, whatever the height: at x = 10 with
    // radius 0.5 it spans 9.5 to 10.5.
    return GetAabbSelection(AABB::Around(ToGround(brush.Object().Position()), Vec2(brush.Radius)));
}

void PropPlacementControl::RemoveItem(PropEntry entry)
{
    if (!entry)
        return;
    // The tree compares pointers, not contents, so the entry has to come from the current tree.
    m_qtRoot.RemoveNode(entry);
    if (entry->Value->Instance)
        entry->Value->Instance->DestroyNow();
    std::erase(Props, entry->Value);
}

std::vector<PropEntry> PropPlacementControl::RemoveSelections(const BrushSetting& brush)
{
    // The selection is a copy, since each removal changes the tree that was searched.
    const std::vector<PropEntry> selection = CheckAabbSelection(brush);
    for (const PropEntry& entry : selection)
        RemoveItem(entry);
    return selection;
}

void PropPlacementControl::RemoveAllSelections(BrushSetting& brush)
{
    for (const PropEntry& entry : std::exchange(brush.MultiSelection.PropNodes, {}))
        RemoveItem(entry);
    brush.MultiSelection.PropsLocalMatrix.clear();
}

void PropPlacementControl::UpdateProp(const PropEntry& entry)
{
    PropItem& item = *entry->Value;
    if (!item.Instance)
        return;
    // The old scale is read from the object, so this must precede the assignment to LocalScale.
    // Going from 1 to 2 doubles the box; a repeated call has a ratio of 1 and changes nothing.
    if (const float oldScale = item.Instance->LocalScale.x; oldScale != 0)
        item.BoxSize *= item.Scale.x / oldScale;
    item.Instance->SetPosition(item.Position);
    item.Instance->SetRotation(item.Rotation);
    item.Instance->LocalScale = item.Scale;
    entry->Span = item.Footprint();
    m_qtRoot.Reconstruct();
}

void PropPlacementControl::ReGenerateQt()
{
    if (!m_isInit)
        Init();
    // Every item gets a new entry, so entries obtained earlier are no longer part of the tree.
    m_qtRoot = EmptyTree();
    for (const std::shared_ptr<PropItem>& item : Props)
        m_qtRoot.AddNode(EntryFor(item));
}

void PropPlacementControl::ResetWithoutCleanUpTemplate()
{
    m_qtRoot.Clear();
    for (const Handle<SceneObject>& old : std::exchange(m_propInstances, {}))
        m_propsToBeDelete.push_back(old);
    // ImportPlacement appends to Props, so the loop runs over the list taken out of it. Only
    // template, matrix and box size are carried over.
    for (const std::shared_ptr<PropItem>& item : std::exchange(Props, {}))
        ImportPlacement(item->PropsId, item->Matrix(), item->BoxSize);
}

void PropPlacementControl::DeleteTempProps()
{
    DestroyAll(m_propsToBeDelete);
}

void PropPlacementControl::CheckAndPerformRegenerate()
{
    // The flag is cleared even before initialization, so a request made that early is dropped.
    if (std::exchange(m_isNeedRegenerate, false) && m_isInit) {
        ResetWithoutCleanUpTemplate();
        DeleteTempProps();
    }
}

void PropPlacementControl::OnUpdate()
{
    if (!ShowGizmo || Props.empty())
        return;
    const std::shared_ptr<Mesh> cube = MakeCube();
    for (const std::shared_ptr<PropItem>& item : Props) {
        // BoxSize holds half sizes, and the larger one serves as height: (1, 0.5) gives a box of 2
        // by 2 by 1.
        const Vec3 size = 2.0f * FromGround(item->BoxSize, std::max(item->BoxSize.x, item->BoxSize.y));
        if (item->Instance)
            DrawGizmo(GetScene(), cube, {0.5f, 0.5f, 0.9f, 0.6f},
                      Compose(item->Instance->Position(), NoRotation, size));
    }
}

} // namespace ZEVO::Engine::Terrain
