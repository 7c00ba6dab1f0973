// Holds the looks that any model can take and finds one by name; `GpuAnimationManager::SetMeshEffect` applies it.

#include "Engine/Presentation/Renderers/Models/MeshEffects.h"

#include "Platform/Scene/Assets/Fields.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Supplies the materials and shaders from which models build their looks. An effect hands out
// copies of its materials, from a separate list for static models, and throws where a pass has
// none. The collections find effects and shaders by name, and `WithShader` rebuilds a material
// around another shader.
MaterialPtr MeshEffect::CopyMaterial(int pass, bool isStatic) const
{
    const std::vector<MaterialPtr>& materials = isStatic ? StaticMatList : MatList;
    if (pass >= std::ssize(materials) || !materials[pass])
        throw std::runtime_error(fmt::format("The mesh effect {} has no material for pass {}.", EffectName, pass));
    return materials[pass]->Clone();
}

void MeshEffect::Describe(Fields& fields)
{
    fields.Add("EffectName", EffectName);
    fields.Add("PassCount", PassCount);
    fields.Add("MatList", MatList);
    fields.Add("IsShadowMat", IsShadowMat);
    fields.Add("StaticMatList", StaticMatList);
}

// The result is a position in the list, which also indexes a model's `AllMeshEffects`. If two
// effects share a name, the first is found.
int MeshEffectCollection::GetMeshEffectId(std::string_view effectName) const
{
    const auto effect = std::ranges::find(MeshEffectList, effectName, &MeshEffect::EffectName);
    return effect == MeshEffectList.end() ? -1 : static_cast<int>(effect - MeshEffectList.begin());
}

void MeshEffectCollection::Describe(Fields& fields)
{
    fields.Add("MeshEffectList", MeshEffectList);
}

// Stricter than the search for effects: a missing name and a duplicate both throw. Null entries
// are passed over.
std::shared_ptr<Shader> ShaderCollection::GetShader(std::string_view shaderName) const
{
    const auto named = [&](const std::shared_ptr<Shader>& shader) { return shader && shader->Name == shaderName; };
    if (const auto count = std::ranges::count_if(Shaders, named); count != 1)
        throw std::out_of_range(fmt::format("The collection holds {} shaders named {}.", count, shaderName));
    return *std::ranges::find_if(Shaders, named);
}

void ShaderCollection::Describe(Fields& fields)
{
    fields.Add("Shaders", Shaders);
}

MaterialPtr WithShader(const Material& material, std::shared_ptr<const Shader> shader)
{
    auto copy = std::make_shared<Material>(std::move(shader));
    // Assigning through the base type copies only the properties; a whole assignment would bring
    // the old shader back. The queue and keywords are not part of that base, so they follow
    // separately.
    static_cast<PropertyBlock&>(*copy) = material;
    copy->Queue = material.Queue;
    for (const std::string& keyword : material.Keywords())
        copy->SetKeyword(keyword);
    return copy;
}

} // namespace ZEVO::Engine::Presentation
