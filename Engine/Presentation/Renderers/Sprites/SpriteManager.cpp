// Decides where a sprite's pictures come from and how a unit shown as a sprite is made and updated; a sprite's
// rendering group, team colours and draw order are SpriteAnimator.cpp's (`SpriteAnimator::SetRenderingGroup`).

#include "Engine/Presentation/Renderers/Sprites/SpriteManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Presentation/Renderers/Framework/Loading.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;

using Common::EngineUtil::LogTiming;

// The list is taken by value because masks are appended to it: "tank" brings in "tank.mask" when
// the collection has that name, and the mask then goes through the same lookup as an ordinary
// sprite.
RequiredSpriteAssets GetRequiredSpriteAssets(const Assets::AssetCollection& collection, NameList spriteNames)
{
    RequiredSpriteAssets required;
    // Runs over a copy, since `push_back` on the list being walked could invalidate the loop's
    // iterators.
    for (const std::string& name : NameList(spriteNames)) {
        const std::string mask = name + ".mask";
        // A mask has to be a single picture or part of an atlas; a name found only among the
        // animated sprites does not count as one.
        if (collection.SpritePathMapping.Contains(mask) || collection.SpriteToAtlasMapping.Contains(mask)) {
            spriteNames.push_back(mask);
            required.MaskedNames.push_back(name);
        }
    }
    for (const std::string& name : spriteNames) {
        // The first table that has the name wins: single picture, then animated sprite, then
        // atlas. A name is therefore requested from one place only.
        if (const std::string* single = collection.SpritePathMapping.Find(name)) {
            required.Sprites.Add(*single);
        } else if (const std::string* animated = collection.AnimatedSpritePathMapping.Find(name)) {
            required.AnimatedSprites.Add(*animated);
        } else if (const std::string* atlas = collection.SpriteToAtlasMapping.Find(name)) {
            // An atlas without an address of its own gets one made from its name: "units" becomes
            // "Assets/Bundles/UI/Atlas/units.spriteatlas".
            const std::string* address = collection.SpriteAtlasPathMapping.Find(*atlas);
            required.Atlases.Add(address ? *address : "Assets/Bundles/UI/Atlas/" + *atlas + ".spriteatlas");
            required.SpriteToAtlas.Set(name, *atlas);
        }
    }
    return required;
}

void SpriteManager::OnInit()
{
    Clear();
    m_sources.Clear();
    m_defaultMaterial = CreateMaterial("Sprites/SpritesMobile");
    m_teamColorMaterial = CreateMaterial("Sprites/SpritesTeamColor");
}

// The names and sprites are held by value, so they stay valid while the routine is suspended. The
// callback runs last, even for an empty list, but not if loading throws.
Routine SpriteManager::AsyncLoadUnits(NameList spriteNames, SpriteTable customSprites, LoadCallback callback)
{
    for (const std::string& name : spriteNames) {
        if (const SpritePtr* sprite = customSprites.Find(name))
            AddSpriteInstanceCache(name, {*sprite});
    }
    // The list is passed on whole, so a custom name that the collection has too is registered
    // again there.
    if (!spriteNames.empty())
        co_await LoadFromCollection(spriteNames);
    if (callback)
        callback();
    LogTiming("Finishing loading all sprites");
}

Routine SpriteManager::LoadFromCollection(NameList spriteNames)
{
    CollectionPtr collection;
    co_await LoadCollection(GetScene(), collection);
    const RequiredSpriteAssets required = GetRequiredSpriteAssets(*collection, spriteNames);

    SpriteTable sprites;
    co_await LoadInto(GetScene(), required.Sprites, sprites);
    for (const auto& [name, sprite] : sprites) {
        LogTiming("Load sprite {}", name);
        AddSpriteInstanceCache(name, {sprite});
    }

    OrderedMap<std::string, TemplatePtr> animated;
    co_await LoadInto(GetScene(), required.AnimatedSprites, animated);
    for (const auto& [name, source] : animated) {
        LogTiming("Load sprite {}", name);
        // A missing animated sprite ends the whole load, before atlases and masks; a missing atlas
        // below is only logged, and the other sprites go on loading.
        if (!source)
            throw std::runtime_error("There's no such sprite: " + name);
        AddSpriteInstanceCache(name, {.AnimatedSpriteTemplate = source});
    }

    OrderedMap<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    co_await LoadInto(GetScene(), required.Atlases, atlases);
    for (const auto& entry : atlases)
        LogTiming("Load spriteatlas {}", entry.first);
    // An atlas can serve many sprites, so the names are walked here rather than the atlases. A
    // name that its atlas lacks is still registered, with an error logged.
    for (const auto& [name, atlasName] : required.SpriteToAtlas) {
        if (const auto& atlas = atlases[atlasName])
            AddSpriteInstanceCache(name, {atlas->Find(name)});
        else
            Log::Error("Atlas \"{}\" for sprite \"{}\" is missing.", atlasName, name);
    }

    // Comes last because a mask may arrive as a single picture or from an atlas, and both it and
    // its sprite must be registered first. If the mask has no picture, `MaterialFor` falls back to
    // the default material.
    for (const std::string& name : required.MaskedNames) {
        if (SpriteSource* source = m_sources.Find(name))
            source->MaskSprite = GetSpriteFromCache(name + ".mask");
    }
}

// Registers the name even when it has no picture. Dropping the old template makes the next `Spawn`
// build one from the new source; otherwise it would go on using the old picture.
void SpriteManager::AddSpriteInstanceCache(const std::string& spriteName, SpriteSource source)
{
    if (!source.SourceSprite && !source.AnimatedSpriteTemplate)
        Log::Error("Sprite missing: {}", spriteName);
    m_sources.Set(spriteName, std::move(source));
    m_templateCaches.Remove(spriteName);
    AddTypeName(spriteName);
}

SpritePtr SpriteManager::GetSpriteFromCache(std::string_view spriteName) const
{
    const SpriteSource* source = m_sources.Find(spriteName);
    return source ? source->SourceSprite : nullptr;
}

// The size belongs to the built template, so it returns to zero when the sprite is registered
// again, until the next spawn.
UnitBounds SpriteManager::GetUnitBoundsInfo(std::string_view unitName) const
{
    const UnitBounds* bounds = m_templateCaches.Find(unitName);
    return bounds ? *bounds : UnitBounds{};
}

// Sprites without a mask share one material. A masked one gets its own clone, as its texture and
// offsets would otherwise overwrite those of other sprites.
MaterialPtr SpriteManager::MaterialFor(const SpriteSource& source) const
{
    if (!source.MaskSprite || !source.SourceSprite)
        return m_defaultMaterial;
    const Rect mask = source.MaskSprite->UvRect(), picture = source.SourceSprite->UvRect();
    const MaterialPtr material = m_teamColorMaterial->Clone();
    material->SetTexture("_MaskTex", source.MaskSprite->Texture);
    // Minimum and scale together carry a picture coordinate to the mask. With the picture at (0.5,
    // 0.25) sized 0.25 and the mask at (0, 0) sized 0.5, the scale is 2: the picture's centre
    // (0.625, 0.375) lies 0.125 from its corner and lands on (0.25, 0.25), the mask's centre.
    material->SetVector("_MaskOffset", {mask.Min(), mask.Size() / picture.Size()});
    material->SetVector("_SourceOffset", {picture.Min(), 0, 0});
    return material;
}

// Makes the shape that `SpriteAnimator` expects: a container whose first child has the renderer.
void SpriteManager::BuildTemplate(const std::string& spriteName, const SpriteSource& source)
{
    const auto container = std::make_shared<ObjectTemplate>(spriteName + "_container");
    SceneObject& inner = container->Root.CreateChild(spriteName);
    // Copied before the renderer is asked for, so that one which comes with the animated tree is
    // reused.
    if (source.AnimatedSpriteTemplate)
        CopyObjectTree(source.AnimatedSpriteTemplate->Root, inner);
    SpriteRenderer& renderer = inner.GetOrAdd<SpriteRenderer>();
    renderer.SortingLayer = SpriteAnimator::SpriteSortingLayer;
    renderer.SetMaterial(MaterialFor(source));
    if (source.SourceSprite)
        renderer.Sprite = source.SourceSprite;
    // Lifts the picture by half its height, so that one centred on its own origin stands on the
    // container's: a height of 2 gives y = 1. The sprite must be set by now, as the height comes
    // from it, and the bounds stored below are measured after the lift.
    inner.LocalPosition = {0, renderer.WorldBounds().Size().y / 2, 0};
    SetLayerRecursively(container->Root, Layers::Default);
    AddTemplateCache(spriteName, container, container->Root, UnitBounds::Of(renderer.WorldBounds()));
}

int SpriteManager::Spawn(const std::string& unitType, const Placement&, bool)
{
    // Templates are built on a sprite's first spawn, not while loading, and are then reused until
    // the name is registered again.
    if (const SpriteSource* source = m_sources.Find(unitType); source && !m_templateCaches.Contains(unitType))
        BuildTemplate(unitType, *source);
    SceneObject& instance = TakeInstance(unitType, &Object());
    auto animator = std::make_unique<SpriteAnimator>(instance);
    animator->Name = unitType;
    return Animators.Add(std::move(animator), instance);
}

void SpriteManager::SetAnimatorProperties(int id, bool centerAnchor, bool flipSpriteX, bool flipSpriteY,
                                          RenderingGroup renderGroup, int renderPriority)
{
    SpriteAnimator& animator = Animators.At(id);
    animator.SetCenterSpriteAnchor(centerAnchor);
    animator.SetFlipSprite(flipSpriteX, flipSpriteY);
    animator.SetRenderingGroup(renderGroup);
    animator.SetRenderPriority(renderPriority);
    animator.SetTintColor(Color::White);
}

void SpriteManager::UpdateAnimatorState(int id, bool hideShadow)
{
    // An id without an animator is passed over.
    if (SpriteAnimator* animator = Animators.Get(id))
        animator->HideShadow = hideShadow;
}

} // namespace ZEVO::Engine::Presentation
