// Draws the baked models of `GpuAnimationManager`: their packages, outline and shadow passes; the manager's other half
// is GpuAnimationManager.cpp. A package's size (50, 1 without instancing) is `ModelInstance::InstancePerPackage` in
// GpuModel.h, chosen in `GpuAnimationManager::OnInit`.

#include "Engine/Common/Tracing.h"
#include "Engine/Presentation/Renderers/Models/GpuAnimationManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// The part of `GpuAnimationManager` that turns animators into draw calls.

namespace {

// Each update sorts the visible animators into the instance lists of their model's current look,
// then draws these lists package by package. All passes of a look share one package: each pass
// selects its instances anew, sends the values it needs and draws only if something was selected.
// Shadows come either from the shadow passes or from pass 0 casting into the shadow map, never
// from both. The constants here name the shader properties that receive the values of each
// instance.
constexpr PropertyId FrameIndex = "frameIndex", NextFrameIndex = "nextFrameIndex",
                     TransitionProgress = "transitionProgress";
constexpr PropertyId TintColor = "tintColor", TeamColor = "teamColor", SecondTeamColor = "secondTeamColor";
constexpr PropertyId ShadowHeight = "shadowHeight", OutlineWidth = "outlineWidth", OutlineColor = "outlineColor";

const Perfetto::PerfettoPresentationMarker GatherSlice("GpuAnimationManager.ApplyBoneMatrix");
const Perfetto::PerfettoPresentationMarker RenderSlice("GpuAnimationManager.Render");
const Perfetto::PerfettoPresentationMarker PrepareSlice("GpuAnimationManager.Render.PrepareDrawCall");
const Perfetto::PerfettoPresentationMarker DrawSlice("GpuAnimationManager.Render.DrawCall");

Perfetto::IntegerArgument FrameOf(const Component& component)
{
    return {Perfetto::Constants::Frame, component.GetScene().Time().FrameCount};
}

} // namespace

void GpuAnimationManager::OnUpdate()
{
    // Nothing is gathered or drawn before loading has finished.
    if (!m_finishLoading)
        return;
    ApplyBoneMatrix();
    Render();
    // Instances copy their tint while being gathered, so a tint changed here shows from the next
    // update on.
    UpdateAllAnimatorTintColor();
}

// Gives each shadow pass the shader for the present kind of shadow. `WithShader` carries the old
// material's values over, so the kind can be switched back and forth without building the caches
// again. The materials hold the shadow colour themselves, so a new colour in `m_settings` needs
// another run.
void GpuAnimationManager::UpdateVertexCacheShadows()
{
    for (const auto& model : m_models) {
        const auto& trueShadow = model->IsStatic() ? m_staticShadowShader : m_dynamicShadowShader;
        for (VertexCache& cache : model->AllMeshEffects) {
            for (const int pass : cache.ShadowPasses) {
                MaterialPtr& material = cache.Materials[pass];
                material = WithShader(*material, m_useSimpleShadow ? m_simpleShadowShader : trueShadow);
                if (m_useSimpleShadow)
                    material->SetColor("_shadowColor", m_settings.SimpleShadowColor);
            }
        }
    }
}

void GpuAnimationManager::UpdateOutlineMaterial(Material& material) const
{
    // Back faces show wherever one part stands before another; front faces are kept off the model by the stencil.
    const bool inner = m_settings.OutlineHasInnerLines;
    material.SetCull(inner ? CullMode::Front : CullMode::Back);
    material.SetInt(Property::StencilTest, static_cast<int>(inner ? Comparison::Off : Comparison::NotEqual));
    material.SetInt("_HeightMode", m_settings.OutlineUseHeightMode);
}

// Takes a snapshot of each visible animator, so changes made after this point wait for the next
// update. An animator whose effect mask asks for a look beyond the model's list is logged and left
// out: mask 4 means look 3, which needs at least four looks.
void GpuAnimationManager::ApplyBoneMatrix()
{
    const auto slice = GatherSlice.Auto(FrameOf(*this));
    Animators.ForEach([this](int id, const GpuAnimator& animator) {
        if (!animator.IsVisible)
            return;
        std::vector<VertexCache>& looks = animator.Model.AllMeshEffects;
        if (const int look = animator.CurrentCacheVariationId(); look < std::ssize(looks))
            looks[look].Instances.Add(animator.ToInstance(Animators.Transforms[id]));
        else
            Log::Warning("{} has no look {} to be drawn in.", animator.Name, look);
    });
}

void GpuAnimationManager::Render()
{
    const auto slice = RenderSlice.Auto(FrameOf(*this));
    for (const auto& model : m_models) {
        for (VertexCache& cache : model->AllMeshEffects) {
            // The package size limits the instances in one draw: 120 models in one look need at
            // least three packages of 50, or 120 packages of 1.
            cache.Instances.Flush(
                [&](Package& package) {
                    for (int pass = 0; pass < std::ssize(cache.Materials); ++pass)
                        RenderPass(*model, cache, pass, package);
                    // Comes after the model's own passes, because the stencil test that keeps the
                    // outline off the model needs the model drawn first. Transparent models get
                    // none.
                    if (!model->Unit->Transparent)
                        RenderOutline(*model, package);
                },
                m_instancingPackageSize);
        }
    }
}

void GpuAnimationManager::RenderPass(const GpuModel& model, const VertexCache& cache, int pass, Package& package) const
{
    DrawCall call{.Mesh = model.Unit->SourceMesh, .Material = cache.Materials[pass], .ReceiveShadows = false};
    {
        // Every pass is prepared in a slice of its own, whether or not it comes to a draw.
        const auto slice = PrepareSlice.Auto(FrameOf(*this));
        if (std::ranges::count(cache.ShadowPasses, pass) > 0) {
            // With neither flattened nor simple shadows in use the pass is skipped, since pass 0
            // then casts the shadow.
            if (!m_settings.UseLegacyShadow && !(m_useSimpleShadow && DrawShadows))
                return;
            // The blot is drawn on a flat quad; otherwise the model's own mesh is drawn with the
            // shadow shader.
            if (m_useSimpleShadow)
                call.Mesh = m_quadMesh;
            package.Where(std::not_fn(&ModelInstance::HideShadow)).Send(ShadowHeight, &ModelInstance::ShadowHeight);
        } else if (pass == 0) {
            // The shadow map is used only if the look kept a shadow pass and both other kinds are
            // off. That is exactly when the test above skips the shadow passes, so no shadow
            // appears twice.
            call.CastShadows = call.ReceiveShadows =
                !cache.ShadowPasses.empty() && DrawShadows && !m_useSimpleShadow && !m_settings.UseLegacyShadow;
            package.All()
                .Send(TintColor, &ModelInstance::TintColor)
                .Send(TeamColor, &ModelInstance::TeamColor)
                .Send(SecondTeamColor, &ModelInstance::SecondTeamColor);
        } else {
            package.All();
        }
        if (!SendFrames(model, package))
            return;
    }
    // Stands outside the block so that drawing is measured apart from preparing.
    Draw(package, call);
}

// Width and colour travel with each instance, which lets a single material serve the outlines of
// all models.
void GpuAnimationManager::RenderOutline(const GpuModel& model, Package& package) const
{
    {
        const auto slice = PrepareSlice.Auto(FrameOf(*this));
        package.Where(&ModelInstance::RenderOutline)
            .Send(OutlineWidth, &ModelInstance::OutlineWidth)
            .Send(OutlineColor, &ModelInstance::OutlineColor);
        if (!SendFrames(model, package))
            return;
    }
    Draw(package, {.Mesh = model.Unit->SourceMesh, .Material = m_outlineMaterial, .ReceiveShadows = false});
}

// Must follow the pass's selection of instances, because it stops the draw when that is empty.
// Static models have no bone frames to send, so for them it is only this check.
bool GpuAnimationManager::SendFrames(const GpuModel& model, Package& package) const
{
    if (package.IsEmpty())
        return false;
    if (!model.IsStatic()) {
        package.Send(FrameIndex, &ModelInstance::FrameIndex)
            .Send(NextFrameIndex, &ModelInstance::NextFrameIndex)
            .Send(TransitionProgress, &ModelInstance::TransitionProgress);
        model.Texture.SendTo(package.Properties);
    }
    return true;
}

void GpuAnimationManager::Draw(Package& package, const DrawCall& call) const
{
    const auto slice = DrawSlice.Auto(FrameOf(*this));
    package.Draw(FindGraphics(), call);
}

} // namespace ZEVO::Engine::Presentation
