#pragma once

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/Files/Image.h"

#include <span>
#include <vector>

namespace ZEVO::Testing {

/// What a movie file holds, as a player reads it.
struct MovieContent {
    int VideoFrames = 0, SoundPackets = 0;
    int Width = 0, Height = 0;
    /// The decoded sound, its channels averaged, at `SampleRate` samples a second from the movie's start.
    std::vector<float> Sound;
    int SampleRate = 0;
    /// When the last picture shows, in seconds from the start.
    double LastPictureAt = 0;
    /// The picture asked for, in colour; empty when the movie has no such frame.
    Platform::Image Picture;

    /// The loudest sample of the sound.
    float Loudest() const;
};

/// Where a clip sounds in a recording.
struct ClipMatch {
    double Seconds = 0;
    /// How closely the recording follows the clip there, from -1 to 1, whatever plays the clip louder or softer.
    float Correlation = 0;
    /// How loud the clip is there: 1 as it stands.
    float Gain = 0;
};

/// The places where `clip` starts in `sound` (mono, at `sampleRate`) with a correlation of at least `least`, in time
/// order, however softly each plays. Each is the best of those within one length of the clip, so a clip counts once
/// however it is heard. Only a stretch that is silent to the search's rounding, below 1e-18 of the whole recording's
/// energy, is no match for anything, and a silent clip is found nowhere.
std::vector<ClipMatch> FindClip(std::span<const float> sound, int sampleRate, const Platform::AudioClip& clip,
                                float least);

/// Decodes the whole movie, keeping the picture of frame `picture` (from 0). An unreadable file gives an empty content.
MovieContent ReadMovie(const Platform::Path& file, int picture = 0);

} // namespace ZEVO::Testing
