#pragma once

// The render data with which simple units' baked models are drawn instanced
// (`Actors/Simple/SimpleAnimatorRenderSystem.cpp` draws them).

#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"

#include <map>
#include <span>

namespace ZEVO::Engine::Presentation {

/// Where a clip lies among the frames of the bone texture. The end is one past its last frame.
struct ClipInfo {
    int StartFrameIndex = 0, EndFrameIndex = 0;

    bool operator==(const ClipInfo&) const = default;
};

/// Prepares what it takes to draw baked models without animators, as crowds of simple units are drawn.
class SimpleAnimationManager : public Platform::Component {
public:
    /// The shadow and depth materials are null when no mesh effect has such a pass.
    struct AnimationRenderData {
        MeshPtr Mesh;
        MaterialPtr ShadowMaterial, OutlineMaterial, DepthMaterial, BaseMaterial;
        /// The model's textures. Shared by all who ask for the model, as are the clips.
        std::shared_ptr<Platform::PropertyBlock> PropertyBlock;
        /// By clip index.
        std::shared_ptr<const std::vector<ClipInfo>> ClipInfos;
    };

    /// Call it once the manager has loaded the level's models.
    void LoadAssets(GpuAnimationManager& gpuAnimationManager);
    void UpdateGraphicSettings(const GpuAnimationManager& gpuAnimationManager);
    int GetMeshEffectId(std::string_view meshEffectName) const;
    /// Nothing for an unknown look. Throws for a model that is not loaded.
    std::optional<AnimationRenderData> GetRenderData(std::string_view resourceName, int meshEffectId);

private:
    AnimationRenderData BuildRenderData(const GpuModel& model) const;

    Handle<GpuAnimationManager> m_models;
    MaterialPtr m_shadowMaterial, m_outlineMaterial, m_depthMaterial;
    std::vector<MaterialPtr> m_meshEffectMaterials;
    /// By type id, without a base material.
    std::map<int, AnimationRenderData> m_animatorData;
};

} // namespace ZEVO::Engine::Presentation
