#pragma once

// The images, sounds and skeletal animations that a module brings (`LoadCustomAssets`, CustomAssets.cpp).

#include "Engine/Player/Modules/ModuleFiles.h"

namespace ZEVO::Platform {
class AudioClip;
class Sprite;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Player {

/// The images, sounds and skeletal animations that a module brings, in that order; of two with one name the later
/// holds. They come from the first of the module's locations on disk and then from the first in the catalogue, whose
/// assets replace those of the same name; further locations are not read. An image that does not decode is a sprite of
/// one pixel, a sound that does not is none. Throws for an image's metadata file that is not JSON.
Data::AssetMap<Platform::Asset> LoadCustomAssets(const ModuleFiles& files, std::span<const ModuleLocation> locations);

/// Null if the bytes are no PNG or JPEG file.
std::shared_ptr<Platform::Sprite> ConvertImageDataBytesToSprite(Platform::ByteSpan file,
                                                                const Data::CustomSpriteMetadata& metadata);

/// Null, with a logged error, unless `name` ends in ".wav", ".ogg" or ".mp3" and the bytes decode.
std::shared_ptr<Platform::AudioClip> GetAudioClip(const Platform::Path& name, Platform::ByteSpan file);

} // namespace ZEVO::Engine::Player
