// Synthesises the sample's sound effects, the same on every run.

#include "Tools/SampleArt/Sounds.h"

#include "Platform/Audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace ZEVO::Tools {
namespace {

constexpr int SampleRate = 22050;
constexpr double Pi = std::numbers::pi;

/// The same noise on every run, so that the generated files never change.
class Noise {
public:
    double Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
    }

private:
    std::uint64_t m_state = 0x2545F4914F6CDD1DULL;
};

/// A sound of `seconds`, each sample made from its time and the noise.
using Shape = std::function<double(double time, Noise& noise)>;

void WriteSound(const ArtFolder& folder, const std::string& name, double seconds, const Shape& shape)
{
    Noise noise;
    Platform::AudioClip clip;
    clip.SampleRate = SampleRate;
    const int count = static_cast<int>(seconds * SampleRate);
    for (int i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / SampleRate;
        // A few milliseconds of fade at each end keep the start and the stop from clicking.
        const double edges = std::min({1.0, time * 400, (seconds - time) * 400});
        const double value = std::clamp(shape(time, noise) * edges, -1.0, 1.0);
        clip.Samples.push_back(static_cast<std::int16_t>(value * INT16_MAX));
    }
    folder.WriteText("Assets/Sounds/" + name + ".wav", Platform::AsText(Platform::EncodeAudio(clip)));
}

/// A string that is plucked: a falling pitch, quickly damped.
double Twang(double time, Noise&)
{
    const double frequency = 520 * std::exp(-time * 3);
    return 0.5 * std::exp(-time * 14) * std::sin(2 * Pi * frequency * time);
}

/// A low boom under a burst of noise.
double Boom(double time, Noise& noise)
{
    const double boom = std::sin(2 * Pi * (70 - 30 * time) * time) * std::exp(-time * 5);
    return 0.6 * boom + 0.35 * noise.Next() * std::exp(-time * 22);
}

/// Air rushing past a blade: noise that swells and fades.
double Whoosh(double time, Noise& noise)
{
    const double swell = std::sin(Pi * std::min(time / 0.25, 1.0));
    return 0.3 * noise.Next() * swell * swell;
}

/// A short knock.
double Knock(double time, Noise& noise)
{
    return (0.5 * std::sin(2 * Pi * 180 * time) + 0.3 * noise.Next()) * std::exp(-time * 40);
}

/// A long roar that dies away.
double Roar(double time, Noise& noise)
{
    return (0.45 * noise.Next() + 0.4 * std::sin(2 * Pi * 50 * time)) * std::exp(-time * 3.5);
}

/// A sad fall in pitch.
double Sigh(double time, Noise&)
{
    const double frequency = 330 * std::exp(-time * 1.5);
    return 0.35 * std::exp(-time * 3) * std::sin(2 * Pi * frequency * time);
}

/// The light tick of a menu button.
double Tick(double time, Noise& noise)
{
    return (0.45 * std::sin(2 * Pi * 1400 * time) + 0.15 * noise.Next()) * std::exp(-time * 90);
}

} // namespace

void WriteSounds(const ArtFolder& folder)
{
    WriteSound(folder, "Bow", 0.4, Twang);
    WriteSound(folder, "Cannon", 0.8, Boom);
    WriteSound(folder, "Swing", 0.3, Whoosh);
    WriteSound(folder, "Hit", 0.15, Knock);
    WriteSound(folder, "Blast", 0.9, Roar);
    WriteSound(folder, "Fall", 0.7, Sigh);
    WriteSound(folder, "Click", 0.06, Tick);
}

} // namespace ZEVO::Tools
