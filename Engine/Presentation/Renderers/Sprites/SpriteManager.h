#pragma once

// The manager of units shown as sprites: where their pictures come from and how each is made.

#include "Engine/Assets/AssetCollection.h"
#include "Engine/Presentation/Renderers/Framework/PooledManager.h"
#include "Engine/Presentation/Renderers/Sprites/SpriteAnimator.h"

namespace ZEVO::Engine::Presentation {

using SpriteTable = Platform::OrderedMap<std::string, SpritePtr>;

/// Sprite names, sorted by where their pictures come from.
struct RequiredSpriteAssets {
    /// Addresses.
    Platform::OrderedSet<std::string> Sprites, AnimatedSprites, Atlases;
    /// Those that come with a team-colour mask, "<name>.mask", which is required too.
    NameList MaskedNames;
    Assets::NameMap SpriteToAtlas;
};

/// Skips names that the collection lacks.
RequiredSpriteAssets GetRequiredSpriteAssets(const Assets::AssetCollection& collection, NameList spriteNames);

/// Shows units as flat pictures. A spawn ignores its placement: the owner of the id moves the animator's object. With
/// `AutomaticRemove`, which starts on, removed objects are destroyed rather than kept.
class SpriteManager : public PooledManager<SpriteAnimator, UnitBounds, UnknownId::Throw> {
public:
    SpriteManager() { AutomaticRemove = true; }

    /// `customSprites` are the level's own; only those among `spriteNames` are taken.
    Routine AsyncLoadUnits(NameList spriteNames, SpriteTable customSprites = {}, LoadCallback callback = {});
    /// Null for an animated sprite and for one that is not loaded.
    SpritePtr GetSpriteFromCache(std::string_view spriteName) const;
    const NameList& SpriteNames() const { return TypeNames(); }
    /// Zero until the sprite's first spawn.
    UnitBounds GetUnitBoundsInfo(std::string_view unitName) const;

    /// Also resets the tint.
    void SetAnimatorProperties(int id, bool centerAnchor, bool flipSpriteX, bool flipSpriteY,
                               RenderingGroup renderGroup, int renderPriority);
    void SetUnitTeamColor(int id, Color teamColor, Color secondColor)
    {
        Animators.At(id).SetTeamColor(teamColor, secondColor);
    }
    void UpdateAnimatorState(int id, bool hideShadow);
    bool IsFinishPlaying(int) const override { return false; }

protected:
    void OnInit() override;
    int Spawn(const std::string& unitType, const Placement& placement, bool hideShadow) override;
    bool KeepsInstances() const override { return !AutomaticRemove; }

private:
    struct SpriteSource {
        SpritePtr SourceSprite, MaskSprite;
        TemplatePtr AnimatedSpriteTemplate;
    };

    Routine LoadFromCollection(NameList spriteNames);
    void AddSpriteInstanceCache(const std::string& spriteName, SpriteSource source);
    void BuildTemplate(const std::string& spriteName, const SpriteSource& source);
    MaterialPtr MaterialFor(const SpriteSource& source) const;

    Platform::OrderedMap<std::string, SpriteSource> m_sources;
    MaterialPtr m_defaultMaterial, m_teamColorMaterial;
};

} // namespace ZEVO::Engine::Presentation
