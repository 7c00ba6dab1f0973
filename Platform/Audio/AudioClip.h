#pragma once

// Decoded sounds.

#include "Platform/Scene/Assets/Asset.h"

#include <vector>

namespace ZEVO::Platform {

/// A decoded sound. It must not change once it has been played.
class AudioClip : public Asset {
public:
    static constexpr AssetType Type{"AudioClip", &Asset::Type};

    int Channels = 1;
    int SampleRate = 44100;
    /// Interleaved.
    std::vector<std::int16_t> Samples;

    std::size_t FrameCount() const { return Samples.size() / static_cast<std::size_t>(Channels); }
    /// In seconds.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(SampleRate); }
};

enum class AudioFormat { Wav, Ogg, Mp3 };

/// Reads a whole WAV, Ogg Vorbis or MP3 file's bytes, or throws `std::runtime_error`.
std::shared_ptr<AudioClip> DecodeAudio(ByteSpan file);
Bytes EncodeAudio(const AudioClip& clip, AudioFormat format = AudioFormat::Wav);

} // namespace ZEVO::Platform
