// Builds the render data with which simple units' baked models are drawn instanced.

#include "Engine/Presentation/Renderers/Models/SimpleAnimationManager.h"

#include <fmt/format.h>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Turns the GPU animation manager's models and mesh effects into bundles for instanced drawing.
// Loading keeps one lit material per effect, at the place that is the effect's id, and takes a
// single shadow and a single depth material from the first effects whose pass 1 offers them. A
// request then joins the model's cached part, built on first use, with the lit material of the
// look asked for. Cached parts hold the shared materials, so loading again must also empty that
// cache.
void SimpleAnimationManager::LoadAssets(GpuAnimationManager& gpuAnimationManager)
{
    m_models = gpuAnimationManager;
    m_outlineMaterial = gpuAnimationManager.OutlineMaterial();
    m_shadowMaterial = m_depthMaterial = nullptr;
    m_meshEffectMaterials.clear();
    m_animatorData.clear();
    if (!gpuAnimationManager.MeshEffects())
        return;
    for (const MeshEffect& effect : gpuAnimationManager.MeshEffects()->MeshEffectList) {
        const auto prepare = [&](int pass) {
            const MaterialPtr material = effect.CopyMaterial(pass, false);
            material->SetKeyword("ANIM_BLENDING");
            return material;
        };
        // This runs for each effect before any skip, because the place in the list must stay equal
        // to the effect id.
        m_meshEffectMaterials.push_back(prepare(0));
        if (effect.MatList.size() < 2)
            continue;
        if (effect.IsShadowPass(1) && !m_shadowMaterial)
            m_shadowMaterial = WithShader(*prepare(1), gpuAnimationManager.SimpleShadowShader());
        else if (!effect.IsShadowPass(1) && !m_depthMaterial)
            m_depthMaterial = prepare(1);
    }
}

void SimpleAnimationManager::UpdateGraphicSettings(const GpuAnimationManager& gpuAnimationManager)
{
    // There is no outline material to update before `LoadAssets` has run.
    if (m_outlineMaterial)
        gpuAnimationManager.UpdateOutlineMaterial(*m_outlineMaterial);
}

int SimpleAnimationManager::GetMeshEffectId(std::string_view meshEffectName) const
{
    // The -1 given here before loading is an id that `GetRenderData` answers with nothing.
    return m_models ? m_models->GetMeshEffectId(meshEffectName) : -1;
}

std::optional<SimpleAnimationManager::AnimationRenderData>
SimpleAnimationManager::GetRenderData(std::string_view resourceName, int meshEffectId)
{
    // Until `LoadAssets` fills the list every id is out of range, so `m_models` is not used before
    // it is set.
    if (meshEffectId < 0 || meshEffectId >= std::ssize(m_meshEffectMaterials))
        return std::nullopt;
    const GpuModel* model = m_models->FindModel(resourceName);
    if (!model)
        throw std::invalid_argument(fmt::format("cannot find animation info for {}", resourceName));
    const int typeId = m_models->GetAnimationTypeId(resourceName);
    if (!m_animatorData.contains(typeId))
        m_animatorData[typeId] = BuildRenderData(*model);
    // The look goes into a copy, so the cached entry stays without a base material and serves all
    // looks of the model.
    AnimationRenderData data = m_animatorData[typeId];
    data.BaseMaterial = m_meshEffectMaterials[meshEffectId];
    return data;
}

SimpleAnimationManager::AnimationRenderData SimpleAnimationManager::BuildRenderData(const GpuModel& model) const
{
    const auto properties = std::make_shared<PropertyBlock>();
    properties->SetTexture(Property::MainTexture, model.Unit->Texture);
    model.Texture.SendTo(*properties);
    // The shadow material serves all models, so each brings its own size along as well.
    properties->SetFloat("_modelHeight", model.SimpleShadowSize());
    if (m_shadowMaterial) {
        m_shadowMaterial->SetFloat("_modelHeight", model.SimpleShadowSize());
        m_shadowMaterial->SetColor("_shadowColor", m_models->GraphicsSettings().SimpleShadowColor);
    }
    const auto clips = std::make_shared<std::vector<ClipInfo>>();
    // A clip with StartFrame 10 and TotalFrame 5 becomes {10, 15}, and its last frame is 14.
    for (const AnimationClipInfo& clip : model.Info.Clips)
        clips->push_back({clip.StartFrame, clip.StartFrame + clip.TotalFrame});
    return {model.Unit->SourceMesh, m_shadowMaterial, m_outlineMaterial, m_depthMaterial, nullptr, properties, clips};
}

} // namespace ZEVO::Engine::Presentation
