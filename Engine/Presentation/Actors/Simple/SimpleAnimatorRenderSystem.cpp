// Decides how simple animators are drawn: model by model, at most `InstancingMaxCount` an instanced draw, with a flat
// shadow and an outline.

#include "Engine/Presentation/Actors/Simple/SimpleAnimatorRenderSystem.h"

#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Engine::Presentation {
namespace {

namespace Inputs {
constexpr Platform::PropertyId FrameIndex = "frameIndex", NextFrameIndex = "nextFrameIndex",
                               TransitionProgress = "transitionProgress", TintColor = "tintColor",
                               ShadowHeight = "shadowHeight", OutlineWidth = "outlineWidth",
                               OutlineColor = "outlineColor", SpriteColor = Platform::Property::Color,
                               SpriteFlip = "_Flip";
} // namespace Inputs

// Every model instance gets the same two values; they are still sent per instance, like the frames
// and tints.
constexpr float ShadowHeight = 0.01f, OutlineWidth = 0.2f;

} // namespace

// The camera is not looked at, so each one is given the same draws, without culling.
void SimpleAnimatorRenderer::Submit(Platform::Graphics& graphics, const Platform::Camera&)
{
    // The system clears `Source` when it goes, and from then on this object draws nothing.
    if (!Source)
        return;
    for (const SimpleAnimatorDraw& draw : Source->Draws()) {
        Platform::DrawCall call = draw.Call;
        // The pointer is set on a copy of the call, here and not in `AddDraw`, because `m_draws`
        // may still grow during an update and move its blocks. Once the update is over they stay
        // in place until the next one.
        call.Properties = &draw.Properties;
        call.Layer = Object().Layer;
        graphics.DrawInstanced(call, draw.Transforms);
    }
}

SimpleAnimatorRenderSystem::SimpleAnimatorRenderSystem(World& world, const World& simulationWorld,
                                                       const SimpleAnimatorTypes& types,
                                                       const AnimationManagers& managers, Platform::Scene* scene)
    : PresentationSystem(world, simulationWorld, "SimpleAnimatorRenderSystem"), m_types(types), m_managers(managers)
{
    // The sprite batches send both arrays without writing to them, so they have to hold ones from
    // the start.
    m_flips.fill(Vec4(1));
    m_colors.fill(Vec4(1));
    // Without a scene the draws are still built in every update and can be read through `Draws`;
    // nothing submits them.
    if (scene) {
        m_renderer = scene->Create("SimpleAnimators").Add<SimpleAnimatorRenderer>();
        m_renderer->Source = this;
    }
}

SimpleAnimatorRenderSystem::~SimpleAnimatorRenderSystem()
{
    if (m_renderer) {
        // The renderer's pointer to this system is cut before its object is destroyed, so that it
        // cannot be followed once the system is gone.
        m_renderer->Source = nullptr;
        m_renderer->Object().Destroy();
    }
}

// Gives null for a kind that has no way to be drawn, and the update then passes over all animators
// of that type.
SimpleAnimatorRenderSystem::BatchDraw
SimpleAnimatorRenderSystem::GetBatchDrawFunctionForAnimatorType(const SimpleAnimatorSharedComponent& type)
{
    switch (type.AnimatorType) {
    case Data::ActorResourceType::Sprite:
        return &SimpleAnimatorRenderSystem::BatchDrawSpriteAnimators;
    case Data::ActorResourceType::GpuAnimation:
        return &SimpleAnimatorRenderSystem::BatchDrawGpuAnimators;
    default:
        return nullptr;
    }
}

void SimpleAnimatorRenderSystem::OnPresentationUpdate()
{
    // Only the count goes back to zero. The entries stay, and `AddDraw` overwrites them from the
    // front.
    m_drawCount = 0;
    // Types are only ever added, so this never drops a list. It must come before the animators are
    // sorted in, since a type added since the last update has no list yet.
    m_animatorsByType.resize(static_cast<std::size_t>(m_types.Count()));
    for (std::vector<Entity>& animators : m_animatorsByType)
        animators.clear();
    m_world.Each([&](Entity animator, const SimpleAnimatorMatrixTransformComponent&,
                     const SimpleAnimatorCommonStateComponent&, const SimpleAnimatorTypeComponent& type) {
        m_animatorsByType[static_cast<std::size_t>(type.TypeIndex)].push_back(animator);
    });
    // Going by type index keeps the order of the draws steady from update to update, whatever
    // order the animators are visited in.
    for (std::int32_t index = 0; index < m_types.Count(); ++index) {
        if (const BatchDraw draw = GetBatchDrawFunctionForAnimatorType(m_types[index]))
            DrawChunks(m_types[index], m_animatorsByType[static_cast<std::size_t>(index)], draw);
    }
}

// Cuts the animators of one type into runs that fit the per-instance arrays: 450 animators give
// runs of 200, 200 and 50, starting at 0, 200 and 400. An empty list gives no draw.
void SimpleAnimatorRenderSystem::DrawChunks(const SimpleAnimatorSharedComponent& type,
                                            std::span<const Entity> animators, BatchDraw draw)
{
    for (std::size_t start = 0; start < animators.size(); start += InstancingMaxCount)
        (this->*draw)(type,
                      animators.subspan(start, std::min<std::size_t>(InstancingMaxCount, animators.size() - start)));
}

void SimpleAnimatorRenderSystem::BatchDrawSpriteAnimators(const SimpleAnimatorSharedComponent& type,
                                                          std::span<const Entity> batch)
{
    for (std::size_t k = 0; k < batch.size(); ++k)
        m_matrices[k] = m_world.Get<SimpleAnimatorMatrixTransformComponent>(batch[k]).Transform;
    AddDraw(type.Mesh, type.Material, type, batch.size());
    // The reference is taken after `AddDraw`, which may move the draws as the list grows and which
    // also replaces the block's contents. Values set earlier would be lost.
    Platform::PropertyBlock& properties = m_draws[m_drawCount - 1].Properties;
    properties.SetVectors(Inputs::SpriteColor, std::span(m_colors).first(batch.size()));
    properties.SetVectors(Inputs::SpriteFlip, std::span(m_flips).first(batch.size()));
}

// Copies the state of up to `InstancingMaxCount` animators into the shared arrays, index k being
// the same animator in each, and then adds three draws from them. With 450 animators of one model
// that makes nine draws.
void SimpleAnimatorRenderSystem::BatchDrawGpuAnimators(const SimpleAnimatorSharedComponent& type,
                                                       std::span<const Entity> batch)
{
    for (std::size_t k = 0; k < batch.size(); ++k) {
        const auto& state = m_world.Get<SimpleGpuAnimatorStateComponent>(batch[k]);
        m_frameIndexes[k] = state.FrameIndex;
        m_nextFrameIndexes[k] = state.NextFrameIndex;
        m_transitionProgresses[k] = state.TransitionProgress;
        m_colors[k] = m_world.Get<SimpleAnimatorCommonStateComponent>(batch[k]).TintColor;
        m_shadowHeight[k] = ShadowHeight;
        m_outlineWidth[k] = OutlineWidth;
        m_outlineColor[k] = Vec4(0);
        m_matrices[k] = m_world.Get<SimpleAnimatorMatrixTransformComponent>(batch[k]).Transform;
    }
    const std::size_t count = batch.size();
    const MeshPtr quad = m_managers.Actors.GpuAnimation ? m_managers.Actors.GpuAnimation->QuadMesh() : nullptr;
    // The model, its flat shadow and its outline go with the same instances and values.
    for (const auto& [mesh, material] : {std::pair(type.Mesh, type.Material), std::pair(quad, type.ShadowMaterial),
                                         std::pair(type.Mesh, type.OutlineMaterial)}) {
        AddDraw(mesh, material, type, count);
        // Fetched anew in each pass, because the `AddDraw` before it may have moved the earlier
        // draws.
        Platform::PropertyBlock& properties = m_draws[m_drawCount - 1].Properties;
        properties.SetFloats(Inputs::FrameIndex, std::span(m_frameIndexes).first(count));
        properties.SetFloats(Inputs::NextFrameIndex, std::span(m_nextFrameIndexes).first(count));
        properties.SetFloats(Inputs::TransitionProgress, std::span(m_transitionProgresses).first(count));
        properties.SetVectors(Inputs::TintColor, std::span(m_colors).first(count));
        properties.SetFloats(Inputs::ShadowHeight, std::span(m_shadowHeight).first(count));
        properties.SetFloats(Inputs::OutlineWidth, std::span(m_outlineWidth).first(count));
        properties.SetVectors(Inputs::OutlineColor, std::span(m_outlineColor).first(count));
    }
    // Sprites reset the colours they share with models.
    std::fill_n(m_colors.begin(), count, Vec4(1));
}

void SimpleAnimatorRenderSystem::AddDraw(const MeshPtr& mesh, const MaterialPtr& material,
                                         const SimpleAnimatorSharedComponent& type, std::size_t count)
{
    // The list grows only when this update needs more draws than any before it.
    if (m_drawCount == m_draws.size())
        m_draws.emplace_back();
    SimpleAnimatorDraw& draw = m_draws[m_drawCount++];
    draw.Call = {.Mesh = mesh, .Material = material, .SubMesh = 0};
    // The matrices are copied because the next batch overwrites `m_matrices` before anything is
    // submitted.
    draw.Transforms.assign(m_matrices.begin(), m_matrices.begin() + static_cast<std::ptrdiff_t>(count));
    // A reused entry still holds the values of its last use, perhaps those of another model.
    // Copying the type's block or clearing it removes them before the caller sets its own, and the
    // copy leaves the shared block untouched.
    if (type.PropertyBlock)
        draw.Properties = *type.PropertyBlock;
    else
        draw.Properties.Clear();
}

} // namespace ZEVO::Engine::Presentation
