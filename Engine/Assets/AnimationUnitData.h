#pragma once

// A baked unit model as an asset.

#include "Platform/Graphics/Resources/Mesh.h"
#include "Platform/Graphics/Resources/Texture.h"

namespace ZEVO::Engine::Assets {

/// One baked, GPU-animated unit model: an ".asset" file.
struct AnimationUnitData : Platform::DataAsset {
    static constexpr Platform::AssetType Type = TypeOf<AnimationUnitData>("AnimationUnitData");

    /// The baked clips and bone matrices.
    std::shared_ptr<Platform::TextAsset> RawAnimationData;
    std::shared_ptr<Platform::Mesh> SourceMesh;
    std::shared_ptr<Platform::Texture> Texture;
    std::vector<std::string> AttachmentNames;
    std::vector<std::string> AnimationClipNames;
    std::vector<std::string> AnimationEvents;
    Platform::Vec3 UnitCenterPos{};
    float UnitRadius = 0;
    std::vector<Platform::Vec3> AttachmentBindpose;
    int Layer = 0;
    bool Transparent = false;
    bool HideShadow = false;
    float ShadowHeight = 0.015f;
    float ShadowLightOffset = 0;
    int RenderQueueOffset = 0;
    bool UseTeamColor = false;
    bool Use2BoneWeightsSkinning = false;

    void Describe(Platform::Fields& fields) override;
};

} // namespace ZEVO::Engine::Assets
