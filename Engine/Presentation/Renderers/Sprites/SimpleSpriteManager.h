#pragma once

#include "Engine/Presentation/Renderers/Sprites/SpriteManager.h"

#include <array>
#include <map>

namespace ZEVO::Engine::Presentation {

/// Prepares what it takes to draw sprites as instanced meshes, as crowds of simple units are drawn.
class SimpleSpriteManager {
public:
    static constexpr int DefaultSpriteRenderQueue = 2950;

    struct RenderData {
        MeshPtr Mesh;
        /// Holds the sprite's texture.
        std::shared_ptr<Platform::PropertyBlock> PropertyBlock;
    };

    /// Loads `sprites`, each under its place in `spriteList`, the names that the `SpriteManager` has loaded. The
    /// level's `customSprites` go before the collection's.
    Routine Load(Platform::Scene& scene, NameList sprites, NameList spriteList, SpriteTable customSprites = {});
    /// Both members are null for an unknown id.
    RenderData GetRenderData(int typeId) const;
    /// A value that is no group counts as the foreground.
    const MaterialPtr& GetMaterial(RenderingGroup group) const;

private:
    void InitializeMaterials(Platform::Scene& scene);
    void TryAdd(int typeId, const SpritePtr& sprite);

    std::map<int, RenderData> m_renderData;
    std::array<MaterialPtr, 3> m_materials;
};

} // namespace ZEVO::Engine::Presentation
