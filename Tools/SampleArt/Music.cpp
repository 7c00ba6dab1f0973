// Composes and renders the sample's music.

#include "Tools/SampleArt/Music.h"

#include "Platform/Audio/AudioClip.h"

#include <cmath>
#include <numbers>

namespace ZEVO::Tools {
namespace {

// Renders a loop from a table of bars. For each beat `WriteMusic` adds a tune note, a bass note
// and an off-beat chord to one buffer through `Pluck`, and converts the sum to 16-bit samples once
// all notes are in.
constexpr int SampleRate = 22050;
// Half a second, or 120 beats a minute.
constexpr int SamplesPerBeat = SampleRate / 2;
constexpr int BeatsPerBar = 4;

/// In semitones above the A at 220 Hz.
struct Bar {
    int Root;
    int Third;
    int Tune[BeatsPerBar];
};

constexpr Bar Bars[] = {
    {0, 3, {12, 15, 19, 15}}, {-4, 4, {20, 19, 15, 12}}, {3, 4, {15, 19, 22, 19}},  {-2, 4, {17, 14, 10, 14}},
    {0, 3, {12, 15, 19, 24}}, {-4, 4, {20, 24, 20, 15}}, {-2, 4, {17, 22, 17, 14}}, {-5, 4, {19, 14, 11, 14}},
};

/// A note that rings past the end sounds on at the start.
void Pluck(std::vector<double>& mix, int start, int semitones, double volume, double secondsToFade)
{
    // Twelve semitones double the pitch: 12 gives 440 Hz and -12 gives 110 Hz.
    const double frequency = 220 * std::exp2(semitones / 12.0);
    for (int i = 0; i < secondsToFade * SampleRate; ++i) {
        const double time = static_cast<double>(i) / SampleRate;
        const double phase = 2 * std::numbers::pi * frequency * time;
        const double envelope = std::min(time * 200, 1.0) * std::pow(1 - time / secondsToFade, 3);
        mix[(start + i) % mix.size()] += volume * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
}

} // namespace

void WriteMusic(const ArtFolder& folder)
{
    std::vector<double> mix(std::size(Bars) * BeatsPerBar * SamplesPerBeat);
    int start = 0;
    for (const Bar& bar : Bars) {
        for (int beat = 0; beat < BeatsPerBar; ++beat, start += SamplesPerBeat) {
            Pluck(mix, start, bar.Tune[beat], 0.09, 1.2);
            // The bass alternates between the root an octave down and the note 5 semitones below
            // the root: -12 and -5 in the first bar.
            Pluck(mix, start, bar.Root - (beat % 2 == 0 ? 12 : 5), 0.11, 0.6);
            for (const int interval : {bar.Third, 7})
                Pluck(mix, start + SamplesPerBeat / 2, bar.Root + interval, 0.04, 0.3);
        }
    }

    Platform::AudioClip clip;
    clip.SampleRate = SampleRate;
    // Nothing is clamped, so the volumes must keep the sum within 1. At most three tune, two bass
    // and two chord notes overlap: (3 × 0.09 + 2 × 0.11 + 2 × 0.04) × 1.3 is about 0.74.
    for (const double sample : mix)
        clip.Samples.push_back(static_cast<std::int16_t>(sample * INT16_MAX));
    folder.WriteText("Assets/Sounds/Battle1.wav", Platform::AsText(Platform::EncodeAudio(clip)));
}

} // namespace ZEVO::Tools
