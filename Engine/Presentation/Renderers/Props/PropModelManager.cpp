// Decides how a unit shown as a prop is copied, tinted, shadowed and given its mesh effect.

#include "Engine/Presentation/Renderers/Props/PropModelManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Presentation/Renderers/Framework/Loading.h"
#include "Platform/Core/Log.h"

#include <bit>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

using Common::EngineUtil::LogTiming;

// Prepares props as templates and wraps each spawned copy in an animator that owns its materials.
// Loading copies a prop's tree, adds a shadow pass where it fits and measures the bounds; spawning
// takes an instance of that template. The animator clones the materials, so a tint or an effect
// reaches one prop only. Applied effects are bits of a mask, and any change to it rebuilds the
// materials, hands them to the renderers and tints them again. Destroying the animator gives the
// renderers their original materials back.
PropModelAnimator::PropModelAnimator(SceneObject& instance, std::shared_ptr<const MeshEffectCollection> effects)
    : m_instance(instance), m_effects(std::move(effects))
{
    if (!m_effects)
        Log::Error("No mesh effect collection loaded");
    for (MeshRenderer* renderer : instance.GetAllInChildren<MeshRenderer>()) {
        Part part{renderer, renderer->Visible, renderer->Materials, {}};
        for (const MaterialPtr& material : renderer->Materials)
            part.Materials.push_back(material ? material->Clone() : std::make_shared<Material>(nullptr));
        // A prop is told no ground height, so its shadow lies where it stands.
        renderer->Properties.SetInt("_shadowAtOrigin", 1);
        m_parts.push_back(std::move(part));
    }
    ShowMaterials();
}

void PropModelAnimator::Destroy()
{
    if (m_instance)
        m_instance->SetActive(false);
    // The flag each renderer had at the start is put back, so an instance used again does not
    // inherit a hidden state. The object itself is already inactive.
    SetVisibility(true);
    // The list is emptied as it is walked, so a second call finds no renderers to change.
    for (const Part& part : std::exchange(m_parts, {})) {
        if (part.Renderer)
            part.Renderer->Materials = part.OriginalMaterials;
    }
}

void PropModelAnimator::SetVisibility(bool visible)
{
    IsVisible = visible;
    for (const Part& part : m_parts) {
        // A renderer that was hidden when the animator was made stays hidden even when the prop is
        // shown.
        if (part.Renderer)
            part.Renderer->Visible = visible && part.WasVisible;
    }
}

void PropModelAnimator::SetHideShadow(bool hide)
{
    // The exchange stores the new value and yields the old one, so the renderers are touched only
    // on a real change.
    if (std::exchange(HideShadow, hide) != hide)
        ShowMaterials();
}

void PropModelAnimator::SetMeshEffect(int effectId)
{
    // Setting replaces all applied effects, where applying adds one. Effect 0 has no bit, so it
    // clears the mask and brings back the base look. An id past the end of the list leaves the
    // mask as it was.
    UpdateMeshEffect(effectId < EffectCount() ? BitOf(effectId) : m_variationMask);
}

int PropModelAnimator::CurrentCacheVariationId() const
{
    // The lowest set bit wins, whatever the order of applying. Effects 3 and 2 give the mask 4 | 2
    // = 6, whose lowest bit is at place 1, so effect 2 shows. Removing 2 leaves 4, and effect 3
    // shows.
    return m_variationMask == 0 ? 0 : std::countr_zero(m_variationMask) + 1;
}

void PropModelAnimator::UpdateMeshEffect(std::uint32_t mask)
{
    if (EffectCount() == 0)
        return;
    m_variationMask = mask;
    // The index is within the list, since `BitOf` gives no bit to an id at or beyond the effect
    // count and the empty list has returned above.
    const MeshEffect& effect = m_effects->MeshEffectList[CurrentCacheVariationId()];
    for (Part& part : m_parts) {
        part.Materials.clear();
        for (int pass = 0; part.Renderer && pass < std::ssize(effect.StaticMatList); ++pass) {
            Material& material = *part.Materials.emplace_back(effect.CopyMaterial(pass, true));
            // The height follows the bounds at the moment of the change: a part 2 units high gets
            // 3.
            material.SetFloat("_modelHeight", part.Renderer->WorldBounds().Size().y * 1.5f);
            const MaterialPtr original = part.OriginalMaterials.empty() ? nullptr : part.OriginalMaterials[0];
            // The effect's lit material is common to all props, so the prop's own picture has to
            // be carried over to it. Later passes keep the effect's textures.
            if (pass == 0 && original && original->Has(Property::MainTexture))
                material.SetTexture(Property::MainTexture, original->GetTexture(Property::MainTexture));
        }
    }
    ShowMaterials();
    // The materials are fresh copies that know nothing of the current tint. The renderers share
    // them by pointer, so tinting after they are shown still takes effect.
    SetTintColorInternal();
}

void PropModelAnimator::ShowMaterials()
{
    for (const Part& part : m_parts) {
        if (!part.Renderer || !part.Renderer->Mesh)
            continue;
        // Only materials beyond those of the sub-meshes are further passes.
        part.Renderer->Materials = part.Materials;
        // With one sub-mesh and two materials, the second is cut off. `part.Materials` keeps it,
        // so the shadow can come back.
        if (const int lit = part.Renderer->Mesh->SubMeshCount(); HideShadow && std::ssize(part.Materials) > lit)
            part.Renderer->Materials.resize(lit);
    }
}

void PropModelAnimator::SetTintColorInternal()
{
    for (const Part& part : m_parts) {
        if (!part.Materials.empty())
            part.Materials[0]->SetColor("_Tint", TintColor);
    }
}

void PropModelManager::Init(std::shared_ptr<const MeshEffectCollection> meshEffectCollection)
{
    Init();
    // Each spawn passes this collection to its animator, so it has to be set before the first prop
    // is spawned.
    m_meshEffectCollection = std::move(meshEffectCollection);
}

void PropModelManager::OnInit()
{
    Clear();
    // Templates take this material when they are prepared, so it must exist before any prop is
    // loaded.
    m_shadowMaterial = CreateMaterial("Props/Shadow");
}

Routine PropModelManager::ASyncLoadUnits(NameList unitNames, LoadCallback callback)
{
    if (!unitNames.empty())
        co_await AsyncLoadUnitData(unitNames);
    if (callback)
        callback();
    LogTiming("Finishing loading all prop models");
}

Routine PropModelManager::AsyncLoadUnitData(NameList unitNames)
{
    CollectionPtr collection;
    co_await LoadCollection(GetScene(), collection);
    Assets::NameMap addresses;
    for (const std::string& name : unitNames) {
        // A name that already has a template is not loaded again.
        if (m_templateCaches.Contains(name))
            continue;
        if (const std::string* address = collection->PropPathMapping.Find(name))
            addresses.Set(name, *address);
        else
            Log::Error("Asset {} is missing from Props list", name);
    }
    OrderedMap<std::string, TemplatePtr> props;
    co_await LoadInto(GetScene(), addresses, props);
    for (const auto& [name, source] : props) {
        LogTiming("Load prop prefab {}", name);
        AddProp(name, source);
    }
}

void PropModelManager::AddProp(const std::string& name, const TemplatePtr& source)
{
    if (!source)
        throw std::runtime_error("There's no such prop game object");
    // The layer and the materials are changed on a copy, which leaves the loaded source as it was.
    const auto prepared = std::make_shared<ObjectTemplate>(name);
    CopyObjectTree(source->Root, prepared->Root);
    SetLayerRecursively(prepared->Root, Layers::Default);
    Bounds box;
    for (MeshRenderer* renderer : prepared->Root.GetAllInChildren<MeshRenderer>()) {
        box.Include(renderer->WorldBounds().Min);
        box.Include(renderer->WorldBounds().Max);
        // On a mesh with two sub-meshes, a second material would count as that of the second
        // sub-mesh and not as a further pass. A renderer that already has several materials is
        // left alone.
        if (renderer->Materials.size() == 1 && renderer->Mesh && renderer->Mesh->SubMeshCount() == 1)
            renderer->Materials.push_back(m_shadowMaterial);
    }
    AddTemplateCache(name, prepared, prepared->Root, UnitBounds::Of(box));
}

UnitBounds PropModelManager::GetUnitBoundsInfo(std::string_view unitTypeName) const
{
    const UnitBounds* bounds = m_templateCaches.Find(unitTypeName);
    return bounds ? *bounds : UnitBounds{};
}

int PropModelManager::Spawn(const std::string& unitType, const Placement&, bool hideShadow)
{
    SceneObject& instance = TakeInstance(unitType, &Object());
    auto animator = std::make_unique<PropModelAnimator>(instance, m_meshEffectCollection);
    animator->Name = unitType;
    animator->SetTintColor(Color::White);
    // This comes after the constructor has shown all passes, so a hidden shadow is taken away
    // again here.
    animator->SetHideShadow(hideShadow);
    return Animators.Add(std::move(animator), instance);
}

void PropModelManager::UpdateAnimatorState(int id, bool hideShadow)
{
    if (PropModelAnimator* animator = Animators.Get(id))
        animator->SetHideShadow(hideShadow);
}

} // namespace ZEVO::Engine::Presentation
