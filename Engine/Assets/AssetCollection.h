#pragma once

// The addresses of the presentation's assets by kind and name. It only holds them: they are filled from the baked
// list by Engine/Presentation/Renderers/AssetCollectionLoader.cpp (`AssetCollectionLoader::Load`), and a sprite's name
// is looked up, alone, animated or in an atlas, by `GetRequiredSpriteAssets` in Renderers/Sprites/SpriteManager.cpp.

#include "Platform/Core/OrderedMap.h"

#include <cstdint>

namespace ZEVO::Engine::Assets {

using NameMap = Platform::OrderedMap<std::string, std::string>;

/// The directory of presentation assets: for each kind, the catalogue address of each name.
struct AssetCollection {
    struct ParticleInfo {
        std::string Address;
        /// Tells the particle renderer what kind of effect this is.
        std::int32_t EffectType = 0;
    };

    NameMap GpuAnimationPathMapping;
    NameMap BeamAnimationPathMapping;
    Platform::OrderedMap<std::string, ParticleInfo> ParticleAnimationInfoMapping;
    NameMap SoundPathMapping;
    NameMap PropPathMapping;
    /// Sprites that stand alone.
    NameMap SpritePathMapping;
    /// For a sprite inside an atlas, not an address but the atlas's name in `SpriteAtlasPathMapping`.
    NameMap SpriteToAtlasMapping;
    NameMap SpriteAtlasPathMapping;
    NameMap AnimatedSpritePathMapping;
};

} // namespace ZEVO::Engine::Assets
