// Decides the baked models' shadows, mesh effects, outlines and clips by animator id; the drawing itself is
// GpuModelDrawing.cpp.

#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"

#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Presentation/Renderers/Framework/Loading.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

// Models are loaded by name into a list, and a model's place there is its type id. `Spawn` makes
// an animator from a loaded model and returns the id by which later calls change its clip,
// colours, outline and effects. `OnInit` empties the model list, so models have to be loaded again
// before the next spawn. Whether shadows are simple follows from the level's settings, the
// hardware and the stored preference, and is worked out again after a start, a load or new
// settings.
constexpr std::string_view DynamicShadowKey = "settings_dynamic_shadow";

/// A service of the scene, since the game decides it before there is a manager.
struct ShadowDefault {
    bool IsSimple;
};

// An id past the model's list gives no bits, so that adding the result to a mask changes nothing:
// with 3 effects, id 3 gives 0.
std::uint32_t BitOfKnownEffect(const GpuAnimator& animator, int effectId)
{
    return effectId < std::ssize(animator.Model.AllMeshEffects) ? MeshEffectBit(effectId) : 0;
}

} // namespace

void GpuAnimationManager::OnInit()
{
    Clear();
    // Type ids index both lists, so they are emptied together and later grow together.
    m_models.clear();
    m_typeNames.clear();
    m_finishLoading = false;
    // Without instancing every model is a draw of its own.
    m_instancingPackageSize = UseInstancing(GetScene()) ? ModelInstance::InstancePerPackage : 1;
    m_staticShadowShader = CreateMaterial("Props/Shadow")->GetShader();
    m_simpleShadowShader = CreateMaterial("Props/SimpleShadow")->GetShader();
    m_dynamicShadowShader = CreateMaterial("AnimationInstancing/Shadow")->GetShader();
    m_outlineMaterial = CreateMaterial("AnimationInstancing/Outline");
    m_outlineMaterial->SetKeyword("ANIM_BLENDING");
    UpdateOutlineMaterial(*m_outlineMaterial);
    UpdateShadowType();
}

Routine GpuAnimationManager::LoadMeshEffects()
{
    std::shared_ptr<MeshEffectCollection> effects;
    co_await LoadInto(GetScene(), MeshEffectCollection::AssetPath, effects);
    // A missing collection counts as an empty one. Models can then still be built, and the pointer
    // set below is not null.
    if (!effects)
        effects = std::make_shared<MeshEffectCollection>();
    // An effect's id is its place in the list. If places 1 and 4 held the same name, a lookup by
    // name could give only one of them, and the other would fail this check.
    for (int id = 0; const MeshEffect& effect : effects->MeshEffectList) {
        if (effects->GetMeshEffectId(effect.EffectName) != id++)
            throw std::runtime_error(fmt::format("There are two mesh effects named {}.", effect.EffectName));
    }
    // Set only after the check, so a faulty list is never taken over.
    m_meshEffects = effects;
}

Routine GpuAnimationManager::ASyncLoadUnits(NameList names, LoadCallback callback)
{
    // Later loads reuse the effects that the first one brought in.
    if (!m_meshEffects)
        co_await LoadMeshEffects();
    CollectionPtr collection;
    co_await LoadCollection(GetScene(), collection);

    Assets::NameMap addresses;
    for (const std::string& name : names) {
        // Names already loaded are skipped, so asking for a model again is cheap and keeps its
        // type id.
        if (FindModel(name))
            continue;
        if (const std::string* address = collection->GpuAnimationPathMapping.Find(name))
            addresses.Set(name, *address);
        else
            Log::Error("Asset {} is missing from GpuAnimation list", name);
    }
    Assets::AssetLoader::Map<Assets::AnimationUnitData> units;
    co_await LoadInto(GetScene(), addresses, units);

    for (const auto& [name, unit] : units) {
        if (!unit) {
            Log::Error("The model {} could not be loaded from {}.", name, addresses.At(name));
        } else if (!FindModel(name)) {
            // Looked up a second time because another load may have added the same model while
            // this one waited. The new model's type id is the length of the list before this line.
            m_models.push_back(std::make_unique<GpuModel>(name, unit, m_meshEffects->MeshEffectList));
            m_typeNames.push_back(name);
        }
    }
    UpdateShadowType();
    // Set before the callback, which may therefore rely on the new models. Names that were missing
    // or failed to load are only logged and do not hold it back.
    m_finishLoading = true;
    if (callback)
        callback();
}

bool GpuAnimationManager::SettingsUseDynamicShadow(Scene& scene)
{
    const ShadowDefault* fallback = scene.FindService<ShadowDefault>();
    // A stored choice wins. Without one, shadows are dynamic unless the game has set the default
    // to simple: no `ShadowDefault` gives 1, one with `IsSimple` gives 0.
    return scene.Service<Preferences>().GetInt(DynamicShadowKey, !fallback || !fallback->IsSimple) != 0;
}

void GpuAnimationManager::SetSettingsUseDynamicShadow(Scene& scene, bool enabled)
{
    scene.Service<Preferences>().SetInt(DynamicShadowKey, enabled);
}

void GpuAnimationManager::SetDefaultSimpleShadow(Scene& scene, bool simple)
{
    scene.AddService<ShadowDefault>().IsSimple = simple;
}

bool GpuAnimationManager::HardwareSupportsDynamicShadow(Scene& scene)
{
    return UseInstancing(scene) && !Assets::DeviceProfile::Of(scene).IsLowMemoryMachine();
}

void GpuAnimationManager::ApplyGraphicsSettings(const ModelGraphicsSettings& settings)
{
    m_settings = settings;
    // Legacy lighting brings legacy shadows with it, even if the settings did not ask for them.
    m_settings.UseLegacyShadow |= settings.ForceLegacyLighting;
    // Legacy lighting has no real-time shadows. The switch is the platform's, so a level without it turns them back on
    // rather than inherit the last level's.
    if (Graphics* graphics = GetScene().FindService<Graphics>())
        graphics->RealTimeShadows = !settings.ForceLegacyLighting;
    UpdateShadowType();
    // Settings may arrive before `OnInit` has made the material; `OnInit` then runs the same
    // update itself.
    if (m_outlineMaterial)
        UpdateOutlineMaterial(*m_outlineMaterial);
}

void GpuAnimationManager::UpdateShadowType()
{
    // Any one of the three is enough for simple shadows. The player's choice of dynamic ones
    // counts only where the device and the hardware allow them.
    m_useSimpleShadow = m_settings.IsSimpleShadowDevice || !HardwareSupportsDynamicShadow(GetScene()) ||
                        !SettingsUseDynamicShadow(GetScene());
    UpdateVertexCacheShadows();
}

int GpuAnimationManager::Spawn(const std::string& unitType, const Placement& placement, bool hideShadow)
{
    const int typeId = GetAnimationTypeId(unitType);
    // An unknown type throws here, while the queries by name below answer with an empty value.
    if (typeId < 0)
        throw std::invalid_argument("cannot find animation info for " + unitType);
    auto animator = std::make_unique<GpuAnimator>(*m_models[typeId]);
    animator->Name = unitType;
    animator->HideShadow = hideShadow;
    // Updated once before it is added, so that it does not enter the list without an animation
    // state worked out for this frame.
    Advance(*animator);
    return Animators.Add(std::move(animator), Compose(placement.Position, placement.Rotation, placement.Scale));
}

void GpuAnimationManager::Advance(GpuAnimator& animator) const
{
    const SceneTime& time = GetScene().Time();
    // Which clock applies was chosen by the last `PlayClip` for this animator.
    animator.UpdateAnimation(animator.UseUnscaledTime ? time.UnscaledDelta : time.Delta);
}

void GpuAnimationManager::UpdateAnimationState(int id, bool hideShadow)
{
    // An id without an animator is ignored.
    if (GpuAnimator* animator = Animators.Get(id)) {
        animator->HideShadow = hideShadow;
        Advance(*animator);
    }
}

void GpuAnimationManager::UpdateAllAnimator()
{
    // Hands every animator the frame's delta. One that also goes through `UpdateAnimationState` in
    // the same frame gets that delta twice.
    Animators.ForEach([this](int, GpuAnimator& animator) { Advance(animator); });
}

void GpuAnimationManager::PlayClip(int id, int clipId, bool useRealTimer)
{
    GpuAnimator& animator = Animators.At(id);
    // Stays in force until the next `PlayClip`, for each later update of this animator.
    animator.UseUnscaledTime = useRealTimer;
    animator.PlayClip(clipId);
}

void GpuAnimationManager::SetUnitTeamColor(int id, Color teamColor, Color secondColor)
{
    GpuAnimator& animator = Animators.At(id);
    animator.TeamColor = teamColor;
    animator.SecondTeamColor = secondColor;
}

void GpuAnimationManager::SetOutlineRender(int id, bool renderOutline, float outlineWidth, Color outlineColor)
{
    GpuAnimator& animator = Animators.At(id);
    animator.RenderOutline = renderOutline;
    animator.OutlineWidth = outlineWidth;
    // The given alpha is dropped; an outline's colour is stored as opaque.
    animator.OutlineColor = outlineColor.WithAlpha(1);
}

void GpuAnimationManager::SetMeshEffect(int id, int effectId)
{
    GpuAnimator& animator = Animators.At(id);
    // Replaces all effects at once, whereas `ApplyMeshEffect` adds to them: applying 1 and then 2
    // leaves both, setting 2 leaves only 2. An id outside the model's list changes nothing.
    if (effectId >= 0 && effectId < std::ssize(animator.Model.AllMeshEffects))
        animator.CurrentVariationMask = MeshEffectBit(effectId);
}

void GpuAnimationManager::ApplyMeshEffect(int id, int effectId)
{
    GpuAnimator& animator = Animators.At(id);
    animator.CurrentVariationMask |= BitOfKnownEffect(animator, effectId);
}

void GpuAnimationManager::RemoveMeshEffect(int id, int effectId)
{
    // Needs no check against the model's list, as clearing a bit that is not set has no effect.
    Animators.At(id).CurrentVariationMask &= ~MeshEffectBit(effectId);
}

AttachmentPose GpuAnimationManager::GetAttachmentPositionAndRotation(int id, int attachmentId, const Mat4& matrix) const
{
    return Animators.At(id).GetAttachmentRotationAndPosition(attachmentId, matrix);
}

const GpuModel* GpuAnimationManager::FindModel(std::string_view unitTypeName) const
{
    const int typeId = GetAnimationTypeId(unitTypeName);
    return typeId < 0 ? nullptr : m_models[typeId].get();
}

UnitBounds GpuAnimationManager::GetUnitBoundsInfo(std::string_view unitTypeName) const
{
    const GpuModel* model = FindModel(unitTypeName);
    // A model that is not loaded gives default bounds rather than an error.
    return model ? UnitBounds{model->Unit->UnitCenterPos, model->Unit->UnitRadius} : UnitBounds{};
}

NameList GpuAnimationManager::GetAnimationClips(std::string_view unitTypeName) const
{
    NameList names;
    if (const GpuModel* model = FindModel(unitTypeName)) {
        // The names are in the order of the clip indices and spelled as in the model's file, so a
        // deprecated name can be among them.
        for (const AnimationClipInfo& clip : model->Info.Clips)
            names.push_back(clip.AnimationName);
    }
    return names;
}

float GpuAnimationManager::GetAnimationClipDuration(int unitTypeId, int animationClipId) const
{
    const AnimationInfo& info = InfoOf(unitTypeId);
    const int index = info.GetClipIndex(animationClipId);
    // In seconds at the common `BasicFrameRate`, not at the clip's own `Fps`. A clip that the
    // model lacks lasts 0.
    return index < 0 ? 0 : static_cast<float>(info.Clips[index].TotalFrame) / GpuAnimator::BasicFrameRate;
}

int GpuAnimationManager::GetAttachmentId(int unitTypeId, std::string_view attachmentName) const
{
    // Attachments that cover no clip were never entered by name, so they give -1 as well.
    const int* id = InfoOf(unitTypeId).AttachmentNameDict.Find(attachmentName);
    return id ? *id : -1;
}

NameList GpuAnimationManager::GetAttachmentNames(int unitTypeId) const
{
    NameList names;
    for (const auto& entry : InfoOf(unitTypeId).AttachmentNameDict)
        names.push_back(entry.first);
    return names;
}

int GpuAnimationManager::GetMeshEffectId(std::string_view effectName) const
{
    // Also -1 as long as no load has brought in the effects.
    return m_meshEffects ? m_meshEffects->GetMeshEffectId(effectName) : -1;
}

} // namespace ZEVO::Engine::Presentation
