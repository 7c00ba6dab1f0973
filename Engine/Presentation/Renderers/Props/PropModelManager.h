#pragma once

#include "Engine/Presentation/Renderers/Framework/PooledManager.h"
#include "Engine/Presentation/Renderers/Models/MeshEffects.h"
#include "Platform/Graphics/Components/Renderer.h"

namespace ZEVO::Engine::Presentation {

/// Shows a unit as a copy of a prop. It plays no clips.
class PropModelAnimator : public BaseAnimator {
public:
    /// Without `effects`, an error is logged and the prop keeps its own look.
    PropModelAnimator(SceneObject& instance, std::shared_ptr<const MeshEffectCollection> effects);

    bool IsPlaying() const override { return m_instance && m_instance->IsActive(); }
    void Destroy() override;
    void SetVisibility(bool visible) override;
    void SetHideShadow(bool hide);

    // From the first of these on, the prop shows the lowest applied effect, or effect 0, in place of its own materials.
    void SetMeshEffect(int effectId);
    void ApplyMeshEffect(int effectId) { UpdateMeshEffect(m_variationMask | BitOf(effectId)); }
    void RemoveMeshEffect(int effectId) { UpdateMeshEffect(m_variationMask & ~BitOf(effectId)); }
    int CurrentCacheVariationId() const;

private:
    struct Part {
        Handle<Platform::MeshRenderer> Renderer;
        bool WasVisible;
        std::vector<MaterialPtr> OriginalMaterials;
        /// Copies, by pass.
        std::vector<MaterialPtr> Materials;
    };

    void SetTintColorInternal() override;
    int EffectCount() const { return m_effects ? static_cast<int>(m_effects->MeshEffectList.size()) : 0; }
    std::uint32_t BitOf(int effectId) const
    {
        return effectId < std::min(EffectCount(), 32) ? MeshEffectBit(effectId) : 0;
    }
    void UpdateMeshEffect(std::uint32_t mask);
    void ShowMaterials();

    Handle<SceneObject> m_instance;
    std::vector<Part> m_parts;
    std::shared_ptr<const MeshEffectCollection> m_effects;
    std::uint32_t m_variationMask = 0;
};

/// Shows units as props, with a ground shadow added. A spawn ignores its placement: the owner of the id moves the
/// animator's object. With `AutomaticRemove`, which starts on, removed objects are destroyed rather than kept.
class PropModelManager : public PooledManager<PropModelAnimator, UnitBounds, UnknownId::Throw> {
public:
    PropModelManager() { AutomaticRemove = true; }

    using PooledManager::Init;
    void Init(std::shared_ptr<const MeshEffectCollection> meshEffectCollection);
    /// Names that the collection lacks are logged and skipped; a listed prop that does not load throws.
    Routine ASyncLoadUnits(NameList unitNames, LoadCallback callback = {});
    /// The bounds always hold the origin. Zero for an unknown name.
    UnitBounds GetUnitBoundsInfo(std::string_view unitTypeName) const;

    void UpdateAnimatorState(int id, bool hideShadow);
    void SetMeshEffect(int id, int effectId) { Animators.At(id).SetMeshEffect(effectId); }
    void ApplyMeshEffect(int id, int effectId) { Animators.At(id).ApplyMeshEffect(effectId); }
    void RemoveMeshEffect(int id, int effectId) { Animators.At(id).RemoveMeshEffect(effectId); }
    void PlayClip(int, int, bool) override {}
    void SetAnimationSpeed(int, float) override {}
    bool IsFinishPlaying(int) const override { return false; }

protected:
    void OnInit() override;
    int Spawn(const std::string& unitType, const Placement& placement, bool hideShadow) override;
    bool KeepsInstances() const override { return !AutomaticRemove; }

private:
    Routine AsyncLoadUnitData(NameList unitNames);
    void AddProp(const std::string& name, const TemplatePtr& source);

    std::shared_ptr<const MeshEffectCollection> m_meshEffectCollection;
    MaterialPtr m_shadowMaterial;
};

} // namespace ZEVO::Engine::Presentation
