// Builds a baked model's vertex caches and decides what its own settings change in its base look.

#include "Engine/Presentation/Renderers/Models/GpuModel.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

// Prepares every look of a model when it is loaded. The constructor reads the baked data, then
// builds one `VertexCache` for each mesh effect, in the same order, so that an effect's id is also
// its index in `AllMeshEffects`. The model's own blending and team colour settings then go into
// the first pass of look 0 alone.
constexpr int TransparentModelQueue = 2470;

/// What a model's own settings change in the lit pass of its base look.
void ApplyBaseLook(const GpuModel& model, Material& material)
{
    const Assets::AnimationUnitData& unit = *model.Unit;
    if (unit.Transparent) {
        // The offset orders transparent models among themselves: an offset of 5 gives queue 2475.
        material.Queue = TransparentModelQueue + unit.RenderQueueOffset;
        material.SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
        material.SetInt(Property::DepthWrite, 0);
    }
    if (unit.Transparent && model.IsStatic()) {
        material.SetInt("_AlphaTest", 6);
        material.SetKeyword("CUT_OUT", false);
    }
    if (model.IsStatic())
        material.SetKeyword("SCRIPTDRAW");
    // Set in both cases, so that the model's setting overrides whatever the copied material had.
    material.SetKeyword("TEAM_RECOLOR", unit.UseTeamColor);
}

VertexCache CreateVertexCache(const GpuModel& model, const MeshEffect& effect)
{
    const Assets::AnimationUnitData& unit = *model.Unit;
    // A model without a shadow loses the last pass if that is a shadow pass: 3 passes become 2.
    // `RenderPass` later takes an empty `ShadowPasses` to mean that the model casts nothing.
    const int passes = effect.PassCount - (unit.HideShadow && effect.IsShadowPass(effect.PassCount - 1));
    VertexCache cache;
    for (int pass = 0; pass < passes; ++pass) {
        // Each model works on its own copies, so the values set below do not reach other models
        // that use the same effect.
        Material& material = *cache.Materials.emplace_back(effect.CopyMaterial(pass, model.IsStatic()));
        material.SetFloat("_modelHeight", model.SimpleShadowSize());
        if (!model.IsStatic()) {
            material.SetKeyword("ANIM_BLENDING");
            if (unit.Use2BoneWeightsSkinning)
                material.SetKeyword("TWO_BONE_WEIGHTS_SKINNING");
        }
        // The first pass counts as the lit one and never enters `ShadowPasses`, even if the effect
        // marks it as a shadow.
        if (pass == 0) {
            material.SetTexture(Property::MainTexture, unit.Texture);
        } else if (effect.IsShadowPass(pass)) {
            material.SetFloat("_shadowHeightOffset", unit.ShadowHeight);
            material.SetFloat("_shadowLightOffset", unit.ShadowLightOffset);
            cache.ShadowPasses.push_back(pass);
        }
    }
    return cache;
}

} // namespace

GpuModel::GpuModel(const std::string& name, std::shared_ptr<Assets::AnimationUnitData> unit,
                   const std::vector<MeshEffect>& effects)
    : BakedAnimation(LoadAnimationInfoFromTemplate(name, *unit)), Unit(std::move(unit))
{
    for (const MeshEffect& effect : effects)
        AllMeshEffects.push_back(CreateVertexCache(*this, effect));
    // The caches must exist by now, as this changes a material that `CreateVertexCache` made.
    if (!AllMeshEffects.empty() && !AllMeshEffects[0].Materials.empty())
        ApplyBaseLook(*this, *AllMeshEffects[0].Materials[0]);
}

} // namespace ZEVO::Engine::Presentation
