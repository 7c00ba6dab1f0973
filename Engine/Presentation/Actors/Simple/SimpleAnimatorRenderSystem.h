#pragma once

#include "Engine/Presentation/Actors/Models/AnimationManagers.h"
#include "Engine/Presentation/Actors/Simple/SimpleAnimatorComponents.h"
#include "Engine/Simulation/Systems.h"
#include "Platform/Graphics/Components/Renderer.h"

#include <array>
#include <span>

namespace ZEVO::Engine::Presentation {

/// One instanced draw of up to `InstancingMaxCount` simple animators of one model.
struct SimpleAnimatorDraw {
    /// Its `Properties` are null: the block below goes with it.
    Platform::DrawCall Call;
    std::vector<Mat4> Transforms;
    Platform::PropertyBlock Properties;
};

class SimpleAnimatorRenderSystem;

/// Hands the draws of the latest update to the cameras.
class SimpleAnimatorRenderer final : public Platform::Renderer {
public:
    const SimpleAnimatorRenderSystem* Source = nullptr;

    void Submit(Platform::Graphics& graphics, const Platform::Camera& camera) override;
};

/// Draws all simple animators instanced, model by model, in batches of at most `InstancingMaxCount`. A model is
/// drawn three times per batch: the model, a flat shadow quad and the outline; a sprite once.
class SimpleAnimatorRenderSystem final : public Simulation::PresentationSystem {
public:
    static constexpr int InstancingMaxCount = 200;

    /// `types` and `managers` must outlive the system. With a scene, the system adds an object there that draws
    /// for it, and removes it again when it goes.
    SimpleAnimatorRenderSystem(World& world, const World& simulationWorld, const SimpleAnimatorTypes& types,
                               const AnimationManagers& managers, Platform::Scene* scene);
    ~SimpleAnimatorRenderSystem() override;

    /// The draws of the latest update, in the order of the models' first use.
    std::span<const SimpleAnimatorDraw> Draws() const { return {m_draws.data(), m_drawCount}; }

private:
    using BatchDraw = void (SimpleAnimatorRenderSystem::*)(const SimpleAnimatorSharedComponent& type,
                                                           std::span<const Entity> batch);

    void OnPresentationUpdate() override;
    static BatchDraw GetBatchDrawFunctionForAnimatorType(const SimpleAnimatorSharedComponent& type);
    void DrawChunks(const SimpleAnimatorSharedComponent& type, std::span<const Entity> animators, BatchDraw draw);
    void BatchDrawSpriteAnimators(const SimpleAnimatorSharedComponent& type, std::span<const Entity> batch);
    void BatchDrawGpuAnimators(const SimpleAnimatorSharedComponent& type, std::span<const Entity> batch);
    void AddDraw(const MeshPtr& mesh, const MaterialPtr& material, const SimpleAnimatorSharedComponent& type,
                 std::size_t count);

    const SimpleAnimatorTypes& m_types;
    const AnimationManagers& m_managers;
    Handle<SimpleAnimatorRenderer> m_renderer;
    /// By type index, refilled in every update.
    std::vector<std::vector<Entity>> m_animatorsByType;

    // Per-instance values of one batch, allocated once.
    std::array<Vec4, InstancingMaxCount> m_flips, m_colors, m_outlineColor;
    std::array<Mat4, InstancingMaxCount> m_matrices;
    std::array<float, InstancingMaxCount> m_frameIndexes, m_nextFrameIndexes, m_transitionProgresses, m_shadowHeight,
        m_outlineWidth;
    /// Kept from update to update, so that steady frames allocate nothing.
    std::vector<SimpleAnimatorDraw> m_draws;
    std::size_t m_drawCount = 0;
};

} // namespace ZEVO::Engine::Presentation
