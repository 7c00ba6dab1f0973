#pragma once

#include "Engine/Presentation/Renderers/Framework/RenderTypes.h"
#include "Platform/Scene/Assets/Asset.h"

namespace ZEVO::Engine::Presentation {

/// A look that any model can take, such as lit or frozen. Pass 0 is the lit pass, pass 1 usually the ground shadow.
struct MeshEffect {
    std::string EffectName;
    int PassCount = 0;
    /// By pass, for animated models and for static ones.
    std::vector<MaterialPtr> MatList, StaticMatList;
    std::vector<bool> IsShadowMat;

    bool IsShadowPass(int pass) const { return pass >= 0 && pass < std::ssize(IsShadowMat) && IsShadowMat[pass]; }
    /// Throws when the effect has no material for that pass.
    MaterialPtr CopyMaterial(int pass, bool isStatic) const;
    void Describe(Platform::Fields& fields);
};

/// All looks. A place in the list is a mesh effect id; effect 0 is the base look.
struct MeshEffectCollection : Platform::DataAsset {
    static constexpr Platform::AssetType Type = TypeOf<MeshEffectCollection>("MeshEffectCollection");
    static constexpr std::string_view AssetPath = "Assets/BakedAssets/Preset/MeshEffectCollection.asset";

    std::vector<MeshEffect> MeshEffectList;

    /// -1 for an unknown name.
    int GetMeshEffectId(std::string_view effectName) const;
    void Describe(Platform::Fields& fields) override;
};

/// The bit that stands for an effect in a mask of applied effects. The base look has none.
constexpr std::uint32_t MeshEffectBit(int effectId)
{
    return effectId >= 1 && effectId <= 32 ? 1u << (effectId - 1) : 0;
}

/// Shaders that are shipped together and found by name.
struct ShaderCollection : Platform::DataAsset {
    static constexpr Platform::AssetType Type = TypeOf<ShaderCollection>("ShaderCollection");

    std::vector<std::shared_ptr<Platform::Shader>> Shaders;

    /// Throws unless exactly one shader has that name.
    std::shared_ptr<Platform::Shader> GetShader(std::string_view shaderName) const;
    void Describe(Platform::Fields& fields) override;
};

/// A copy with the same inputs, keywords and queue, drawn by another shader.
MaterialPtr WithShader(const Platform::Material& material, std::shared_ptr<const Platform::Shader> shader);

} // namespace ZEVO::Engine::Presentation
