#pragma once

// The manager of baked models: shadows, mesh effects and clips in GpuAnimationManager.cpp, the drawing in
// GpuModelDrawing.cpp.

#include "Engine/Presentation/Renderers/Framework/AnimatorManager.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimator.h"

namespace ZEVO::Engine::Presentation {

/// How a level wants its models drawn.
struct ModelGraphicsSettings {
    Color SimpleShadowColor{0.2f, 0.2f, 0.2f, 0.3f};
    /// Asks for a blot under each model in place of its true shadow.
    bool IsSimpleShadowDevice = false;
    /// Asks for shadows drawn as flattened meshes in place of the sun's shadow map.
    bool UseLegacyShadow = false;
    bool ForceLegacyLighting = true;
    bool OutlineHasInnerLines = false;
    /// Measures outlines against the screen's height rather than in the world.
    bool OutlineUseHeightMode = false;
};

/// Loads baked models and draws their animators. Models stay loaded from level to level, until `Init`. The owner of an
/// animator advances it with `UpdateAnimationState` and moves it through `Animators.Transforms`. The scene needs
/// `Preferences`.
class GpuAnimationManager : public AnimatorManager<GpuAnimator, Mat4, UnknownId::Throw> {
public:
    /// Adds the named models. Unknown names are logged and skipped; bad baked data throws.
    Routine ASyncLoadUnits(NameList names, LoadCallback callback = {});
    /// Removes every animator; the models stay.
    void Clear() { ClearAnimators(); }

    // Shadows and outlines

    bool DrawShadows = true;
    /// The stored preference. Changing it takes effect with `UpdateShadowType`.
    static bool SettingsUseDynamicShadow(Platform::Scene& scene);
    static void SetSettingsUseDynamicShadow(Platform::Scene& scene, bool enabled);
    /// Makes that preference start switched off.
    static void SetDefaultSimpleShadow(Platform::Scene& scene, bool simple);
    static bool HardwareSupportsDynamicShadow(Platform::Scene& scene);

    void ApplyGraphicsSettings(const ModelGraphicsSettings& settings);
    const ModelGraphicsSettings& GraphicsSettings() const { return m_settings; }
    void UpdateShadowType();
    bool UseSimpleShadow() const { return m_useSimpleShadow; }
    void UpdateOutlineMaterial(Platform::Material& material) const;

    // Commands. All but the first throw for an id that is not live.

    /// Advances one animator by this frame's time.
    void UpdateAnimationState(int id, bool hideShadow);
    void PlayClip(int id, int clipId, bool useRealTimer) override;
    void PlayClip(int id, std::string_view clipName) { Animators.At(id).PlayClip(clipName); }
    void Pause(int id) { Animators.At(id).Pause(); }
    void Resume(int id) { Animators.At(id).Resume(); }
    void SetWalkAnimationClipId(int id, int clipId) { Animators.At(id).SetWalkAnimationClipId(clipId); }
    void SetIdleAnimationClipId(int id, int clipId) { Animators.At(id).SetIdleAnimationClipId(clipId); }
    void SetUnitTeamColor(int id, Color teamColor, Color secondColor);
    void SetOutlineRender(int id, bool renderOutline, float outlineWidth, Color outlineColor);
    void SetUnitShadowHeight(int id, float shadowHeight) { Animators.At(id).ShadowHeight = shadowHeight; }
    // These three ignore an unknown effect.
    void SetMeshEffect(int id, int effectId);
    void ApplyMeshEffect(int id, int effectId);
    void RemoveMeshEffect(int id, int effectId);
    AttachmentPose GetAttachmentPositionAndRotation(int id, int attachmentId, const Mat4& matrix) const;
    void UpdateAllAnimator();

    // Models. An unknown type id throws; an unknown name gives null, -1, zero or an empty list.

    const GpuModel* FindModel(std::string_view unitTypeName) const;
    UnitBounds GetUnitBoundsInfo(std::string_view unitTypeName) const;
    NameList GetAnimationClips(std::string_view unitTypeName) const;
    /// In seconds at speed 1; 0 for a clip that the model lacks.
    float GetAnimationClipDuration(int unitTypeId, int animationClipId) const;
    int GetAttachmentId(int unitTypeId, std::string_view attachmentName) const;
    NameList GetAttachmentNames(int unitTypeId) const;
    int GetTriggerId(int unitTypeId, std::string_view triggerName) const
    {
        return IndexOf(InfoOf(unitTypeId).EventNames, triggerName);
    }
    NameList GetTriggerNames(int unitTypeId) const { return InfoOf(unitTypeId).EventNames; }
    int GetMeshEffectId(std::string_view effectName) const;

    /// Null until the first load.
    const std::shared_ptr<MeshEffectCollection>& MeshEffects() const { return m_meshEffects; }
    const MaterialPtr& OutlineMaterial() const { return m_outlineMaterial; }
    const std::shared_ptr<const Platform::Shader>& SimpleShadowShader() const { return m_simpleShadowShader; }
    /// Instances in one draw: 1 where the scene does not instance.
    std::size_t InstancingPackageSize() const { return m_instancingPackageSize; }
    /// What simple shadows are drawn with.
    const MeshPtr& QuadMesh() const { return m_quadMesh; }

protected:
    void OnInit() override;
    void OnUpdate() override;
    int Spawn(const std::string& unitType, const Placement& placement, bool hideShadow) override;

private:
    using Package = InstanceBatcher<ModelInstance>::Package;

    const AnimationInfo& InfoOf(int unitTypeId) const
    {
        return m_models.at(static_cast<std::size_t>(unitTypeId))->Info;
    }
    Routine LoadMeshEffects();
    void Advance(GpuAnimator& animator) const;
    void UpdateVertexCacheShadows();
    void ApplyBoneMatrix();
    void Render();
    void RenderPass(const GpuModel& model, const VertexCache& cache, int pass, Package& package) const;
    void RenderOutline(const GpuModel& model, Package& package) const;
    /// False when the pass selected no instance.
    bool SendFrames(const GpuModel& model, Package& package) const;
    void Draw(Package& package, const Platform::DrawCall& call) const;

    /// By type id.
    std::vector<std::unique_ptr<GpuModel>> m_models;
    std::shared_ptr<MeshEffectCollection> m_meshEffects;
    std::shared_ptr<const Platform::Shader> m_staticShadowShader, m_simpleShadowShader, m_dynamicShadowShader;
    MaterialPtr m_outlineMaterial;
    MeshPtr m_quadMesh = MakeGroundQuad();
    ModelGraphicsSettings m_settings;
    bool m_useSimpleShadow = true;
    bool m_finishLoading = false;
    std::size_t m_instancingPackageSize = ModelInstance::InstancePerPackage;
};

} // namespace ZEVO::Engine::Presentation
