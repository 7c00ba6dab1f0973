#pragma once

// The sample's unit models and effect textures.

namespace ZEVO::Tools {

class ArtFolder;

/// The sample's creeps, troops, hero, buildings, ship and missiles.
void WriteUnitModels(const ArtFolder& folder);
/// The pictures of particles, flip books, beams, weather and sprites.
void WriteEffectTextures(const ArtFolder& folder);

} // namespace ZEVO::Tools
