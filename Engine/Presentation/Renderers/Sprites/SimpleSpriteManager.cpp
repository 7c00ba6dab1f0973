// Builds the materials and render data with which simple units' sprites are drawn instanced.

#include "Engine/Presentation/Renderers/Sprites/SimpleSpriteManager.h"

#include "Engine/Presentation/Renderers/Framework/Loading.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Graphics.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

// Fills a table from a sprite's index in spriteList to the quad and texture needed to draw it, and
// makes one material per rendering group. Sources are added in order of precedence: the custom
// sprites, then the collection's single sprites, then those from atlases. TryAdd keeps the first
// entry for an id, so this order decides which one wins. As loading is spread over several waits,
// GetRenderData may give empty data for a sprite until the routine has finished.
Routine SimpleSpriteManager::Load(Scene& scene, NameList sprites, NameList spriteList, SpriteTable customSprites)
{
    InitializeMaterials(scene);
    for (const auto& [name, sprite] : customSprites) {
        // Custom sprites that were not asked for are passed over. One that is missing from
        // spriteList gets a negative id, which TryAdd drops.
        if (IndexOf(sprites, name) >= 0)
            TryAdd(IndexOf(spriteList, name), sprite);
    }
    CollectionPtr collection;
    co_await LoadCollection(scene, collection);
    const RequiredSpriteAssets required = GetRequiredSpriteAssets(*collection, sprites);

    SpriteTable singles;
    co_await LoadInto(scene, required.Sprites, singles);
    for (const auto& [name, sprite] : singles)
        TryAdd(IndexOf(spriteList, name), sprite);

    OrderedMap<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    co_await LoadInto(scene, required.Atlases, atlases);
    for (const auto& [name, atlasName] : required.SpriteToAtlas) {
        // An atlas that is null here is skipped silently. The error below is only for a loaded
        // atlas that lacks the sprite.
        const std::shared_ptr<SpriteAtlas> atlas = atlases[atlasName];
        if (const SpritePtr sprite = atlas ? atlas->Find(name) : nullptr)
            TryAdd(IndexOf(spriteList, name), sprite);
        else if (atlas)
            Log::Error("Sprite {} is missing from atlas {}", name, atlasName);
    }
}

void SimpleSpriteManager::InitializeMaterials(Scene& scene)
{
    Graphics* graphics = scene.FindService<Graphics>();
    for (int group = 0; MaterialPtr & material : m_materials) {
        material = std::make_shared<Material>(graphics ? graphics->FindShader("Sprites/SpritesMobile") : nullptr);
        // The three groups get queues 2950, 2951 and 2952. A material's place in the array equals
        // its group's value, which GetMaterial relies on.
        material->Queue = DefaultSpriteRenderQueue + group;
        ApplyRenderingGroup(static_cast<RenderingGroup>(group++), *material);
    }
}

void SimpleSpriteManager::TryAdd(int typeId, const SpritePtr& sprite)
{
    if (typeId < 0 || !sprite)
        return;
    const RenderData data{sprite->Quad(), std::make_shared<PropertyBlock>()};
    data.PropertyBlock->SetTexture(Property::MainTexture, sprite->Texture);
    // emplace leaves an existing entry alone, which is how custom sprites take precedence over the
    // collection's.
    m_renderData.emplace(typeId, data);
}

SimpleSpriteManager::RenderData SimpleSpriteManager::GetRenderData(int typeId) const
{
    const auto found = m_renderData.find(typeId);
    return found == m_renderData.end() ? RenderData{} : found->second;
}

const MaterialPtr& SimpleSpriteManager::GetMaterial(RenderingGroup group) const
{
    // A negative value turns into a huge index here, so the one bounds check below catches it too.
    const auto index = static_cast<std::size_t>(group);
    return m_materials[index < m_materials.size() ? index : static_cast<std::size_t>(RenderingGroup::Foreground)];
}

} // namespace ZEVO::Engine::Presentation
