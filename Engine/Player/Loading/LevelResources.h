#pragma once

// The sprites, sounds and fonts that a level's scripts and data use, loaded with the level (`LevelResources`), and the
// sprites that the terrain waits for.

#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Terrain/Props/PropPlacementControl.h"

namespace ZEVO::Engine::Presentation {
struct AnimationModelCollection;
}

namespace ZEVO::Engine::Player {

/// Lets the terrain, which starts loading first, wait for the level's own sprites.
class DelayedSpriteProvider final : public Terrain::IPropSpriteProvider {
public:
    void SetSprites(Data::AssetMap<Platform::Sprite> sprites) { m_sprites = std::move(sprites); }

    bool IsInitialized() const override { return m_sprites.has_value(); }
    Platform::Routine Initialize() override;
    std::shared_ptr<Platform::Sprite> TryGetSprite(std::string_view name) const override;

private:
    std::optional<Data::AssetMap<Platform::Sprite>> m_sprites;
};

/// Brings what a level shows and plays into memory. It must outlive its routines.
class LevelResources {
public:
    LevelResources(ZEVOPlayer& player, Data::SharedData& data, LoadTimeData& times);

    /// The scripts' fonts, and the in-game atlas.
    Platform::Routine LoadResourcesUsedByTriggers();
    /// Files the level's own images, sounds and skeletons in the shared data, each with its kind.
    void LoadCustomAssets();
    /// Models, effects, sprites and sounds. Adds `progress` to the player's, in five equal steps.
    Platform::Routine LoadUsedResources(float progress);
    Platform::Routine LoadOverrideFontSettings();
    /// These throw for an asset that cannot be loaded.
    Platform::Routine PreloadBigheadTemplatesForBuildPipeline();
    Platform::Routine PreloadMusicAssetsForBuildPipeline();

private:
    struct Kind;

    void LoadCustomImageSprites();
    void LoadSpritesFromAssetCatalogue();
    Platform::Routine LoadKind(const Kind& kind);
    Platform::Routine LoadWorldSpaceSprites();
    /// Null for a font that the build does not have.
    const std::string* FindFontAddress(const std::string& name) const;

    ZEVOPlayer& m_player;
    Data::SharedData& m_data;
    LoadTimeData& m_times;
    Assets::AssetLoader& m_assets;
    /// Empty in a build without one.
    std::shared_ptr<const Presentation::AnimationModelCollection> m_bakedList;
};

} // namespace ZEVO::Engine::Player
