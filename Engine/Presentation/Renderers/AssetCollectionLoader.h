#pragma once

#include "Engine/Assets/AssetCollection.h"
#include "Platform/Scene/Assets/Asset.h"
#include "Platform/Scene/Component.h"

namespace ZEVO::Engine::Presentation {

/// The list of all presentation assets that ship with the game. The lists of one kind run in parallel.
struct AnimationModelCollection : Platform::DataAsset {
    static constexpr Platform::AssetType Type = TypeOf<AnimationModelCollection>("AnimationModelCollection");
    static constexpr std::string_view AssetPath = "Assets/BakedAssets/Preset/AnimationModelCollection.asset";

    using Texts = std::vector<std::string>;

    // The time stamps are for whoever bakes the assets.
    Texts GpuAnimationNameList, GpuAnimationAddressList, GpuAnimationTimestampList;
    Texts ParticleNameList, ParticleAddressList, ParticleTimestampList;
    std::vector<int> ParticleTypeList;
    Texts BeamNameList, BeamAddressList, BeamTimestampList;
    Texts SoundNameList, SoundAddressList, SoundTimestampList;
    Texts PropNameList, PropAddressList, PropTimestampList;
    Texts AnimatedSpriteNameList, AnimatedSpriteAddressList;
    Texts SpriteNameList, SpriteAddressList, SpriteTimestampList;
    Texts UiAtlasNameList, UiAtlasAddressList;
    /// For each sprite that lies in an atlas, that atlas's name.
    Texts AtlasSpriteNameList, SpriteAtlasList, AtlasSpriteTimestampList;
    Texts FontNameList, FontAddressList;

    void Describe(Platform::Fields& fields) override;
};

namespace AssetCollectionLoader {

using Callback = std::function<void(std::shared_ptr<Assets::AssetCollection>)>;

/// Hands over the one collection that all of a scene's users share. The first call builds it, from the asset packs'
/// tables and the baked list, and takes a frame; later ones call back at once. Throws for a list that is too short.
Platform::Routine Load(Platform::Scene& scene, Callback resultCallback);

} // namespace AssetCollectionLoader
} // namespace ZEVO::Engine::Presentation
