#pragma once

// One baked model's meshes and the values its shaders get; its base look is decided in GpuModel.cpp.

#include "Engine/Presentation/Renderers/Framework/InstanceBatcher.h"
#include "Engine/Presentation/Renderers/Models/BakedAnimation.h"
#include "Engine/Presentation/Renderers/Models/MeshEffects.h"

namespace ZEVO::Engine::Presentation {

/// What the shaders get for one animator.
struct ModelInstance {
    static constexpr std::size_t InstancePerPackage = 50;

    Mat4 WorldMatrix;
    /// Frames of the bone texture; the next one is -1 before the first play.
    float FrameIndex, NextFrameIndex, TransitionProgress;
    Vec4 TintColor, TeamColor, SecondTeamColor;
    float ShadowHeight;
    bool HideShadow, RenderOutline;
    float OutlineWidth;
    Vec4 OutlineColor;
};

/// One model in one look.
struct VertexCache {
    /// By pass. The outline, which all opaque models share, is not among them.
    std::vector<MaterialPtr> Materials;
    std::vector<int> ShadowPasses;
    InstanceBatcher<ModelInstance> Instances;
};

/// A loaded model with all its looks.
struct GpuModel : BakedAnimation {
    /// Throws for bad baked data, and for an effect that lacks a material.
    GpuModel(const std::string& name, std::shared_ptr<Assets::AnimationUnitData> unit,
             const std::vector<MeshEffect>& effects);

    bool IsStatic() const { return Info.Clips.empty(); }
    float SimpleShadowSize() const { return Unit->UnitRadius * 1.5f; }

    std::shared_ptr<Assets::AnimationUnitData> Unit;
    /// By mesh effect id.
    std::vector<VertexCache> AllMeshEffects;
};

} // namespace ZEVO::Engine::Presentation
