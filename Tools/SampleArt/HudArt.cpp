// Draws the HUD's icons, badges and switch faces, and makes its sounds (`WriteHudArt`).

#include "Tools/SampleArt/HudArt.h"

#include "Platform/Audio/AudioClip.h"
#include "Tools/SampleArt/IconShapes.h"
#include "Tools/SampleArt/Palette.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace ZEVO::Tools {

using namespace IconShapes;
using namespace Palette;

using Platform::Vec2;

namespace {

Color Hand(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    return Compose({{Stroke(p, {0.05f, -0.1f}, {0.05f, 0.78f}, 0.14f), White},
                    {Box(p, {0.12f, -0.42f}, {0.36f, 0.34f}) - 0.12f, White},
                    {Stroke(p, {-0.38f, -0.2f}, {-0.55f, 0.1f}, 0.12f), White}});
}

Color Boss(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    const float skull = std::min(Circle(p, {0, 0.12f}, 0.62f), Box(p, {0, -0.42f}, {0.34f, 0.24f}));
    const float eyes = std::min(Circle(p, {-0.24f, 0.08f}, 0.17f), Circle(p, {0.24f, 0.08f}, 0.17f));
    const float horns =
        std::min(Stroke(p, {-0.5f, 0.5f}, {-0.82f, 0.86f}, 0.1f), Stroke(p, {0.5f, 0.5f}, {0.82f, 0.86f}, 0.1f));
    return Compose({{horns, Gold}, {skull, White}, {eyes, Red}});
}

Color Guide(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    const float face = Circle(p, {0, 0.05f}, 0.62f);
    const float hat = std::min(Box(p, {0, 0.62f}, {0.5f, 0.16f}), Box(p, {0, 0.5f}, {0.78f, 0.05f}));
    const float eyes = std::min(Circle(p, {-0.22f, 0.1f}, 0.07f), Circle(p, {0.22f, 0.1f}, 0.07f));
    const float smile = std::abs(Circle(p, {0, -0.05f}, 0.3f)) - 0.035f + std::max(0.0f, p.y + 0.15f) * 4;
    return Compose(
        {{Box(p, {0, -0.85f}, {0.7f, 0.3f}) - 0.1f, Blue}, {face, Pink}, {hat, WoodDark}, {eyes, Ink}, {smile, Red}});
}

Color Hero(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    return Compose({{Box(p, {0, -0.8f}, {0.66f, 0.3f}) - 0.1f, Red},
                    {Circle(p, {0, 0.08f}, 0.52f), Pink},
                    {Box(p, {0, 0.5f}, {0.56f, 0.2f}) - 0.06f, Stone},
                    {Stroke(p, {0, 0.7f}, {0, 0.95f}, 0.07f), Gold},
                    {std::min(Circle(p, {-0.18f, 0.04f}, 0.06f), Circle(p, {0.18f, 0.04f}, 0.06f)), Ink}});
}

/// A cannonball in the sharp flash of its blast: the ship's broadside.
Color Broadside(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    const float turns = std::atan2(p.y, p.x) / (2 * std::numbers::pi_v<float>)*9;
    const float spike = 1 - std::abs(2 * (turns - std::floor(turns)) - 1);
    const float flash = glm::length(p) - (0.42f + 0.48f * spike * spike);
    return Compose({{flash, LeafAutumn},
                    {glm::length(p) - (0.3f + 0.3f * spike * spike), Gold},
                    {Circle(p, {0, 0}, 0.3f), Ink},
                    {Circle(p, {0.1f, 0.1f}, 0.07f), White}});
}

/// A star burst: the hero's skill.
Color Skill(Vec2 uv)
{
    const Vec2 p = Centred(uv);
    const float angle = std::atan2(p.y, p.x);
    const float radius = 0.5f + 0.28f * std::cos(angle * 5);
    return Compose({{glm::length(p) - radius, Gold}, {Circle(p, {0, 0}, 0.2f), White}});
}

/// The six affinities: one colour and one shape each, so they differ for players who see colours alike.
Color Affinity(Vec2 uv, int index)
{
    const Vec2 p = Centred(uv);
    const float shapes[] = {Circle(p, {0, 0}, 0.7f),
                            Box(p, {0, 0}, {0.6f, 0.6f}),
                            std::max(Box(p, {0, 0}, {0.75f, 0.75f}), std::abs(p.x) + std::abs(p.y) - 0.9f),
                            std::abs(p.x) + std::abs(p.y) - 0.8f,
                            std::max(-p.y - 0.5f, std::abs(p.x) * 1.7f + p.y - 0.7f),
                            Stroke(p, {-0.5f, 0}, {0.5f, 0}, 0.3f)};
    return Compose({{shapes[index], AffinityColour(index)}});
}

/// A plain rounded button face with a light top edge.
Color ButtonFace(Vec2 uv, Color colour)
{
    const Vec2 p = Centred(uv);
    return Compose({{Box(p, {0, 0}, {0.8f, 0.55f}) - 0.12f, Lerp(colour, White, std::max(0.0f, p.y - 0.3f))}});
}

constexpr int SampleRate = 22050;
constexpr double Pi = std::numbers::pi;

/// A sound of `seconds`, each sample made from its time.
using Shape = std::function<double(double time)>;

/// `fades` puts a few milliseconds of fade at each end, so that the start and the stop do not click; a clip that loops
/// goes without, and is shaped to join its own start.
void WriteClip(const ArtFolder& folder, std::string_view address, double seconds, const Shape& shape, bool fades = true)
{
    Platform::AudioClip clip;
    clip.SampleRate = SampleRate;
    const int count = static_cast<int>(seconds * SampleRate);
    for (int i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / SampleRate;
        const double edges = fades ? std::min({1.0, time * 400, (seconds - time) * 400}) : 1.0;
        const double value = std::clamp(shape(time) * edges, -1.0, 1.0);
        clip.Samples.push_back(static_cast<std::int16_t>(value * INT16_MAX));
    }
    folder.WriteText(address, Platform::AsText(Platform::EncodeAudio(clip)));
}

/// A note that starts at `start`, struck and dying away over `length`, with a touch of its octave for a brassy edge.
double Note(double time, double start, double frequency, double length)
{
    const double t = time - start;
    if (t < 0 || t > length)
        return 0;
    const double envelope = std::min(t * 60, 1.0) * std::pow(1 - t / length, 1.5);
    return envelope * (std::sin(2 * Pi * frequency * t) + 0.3 * std::sin(4 * Pi * frequency * t));
}

/// The tower menu opening: two quick rising notes.
double MenuOpen(double time)
{
    return 0.25 * (Note(time, 0, 587, 0.12) + Note(time, 0.06, 880, 0.16));
}

/// Aiming a spell: a soft hum that swells four times a second. Whole cycles of both fill the clip, so it loops clean.
double Targeting(double time)
{
    const double swell = 0.6 + 0.4 * std::sin(2 * Pi * 4 * time);
    return 0.12 * swell * (std::sin(2 * Pi * 220 * time) + 0.5 * std::sin(2 * Pi * 330 * time));
}

/// A flag planted: a low knock under a short rising note.
double RallyPlaced(double time)
{
    const double knock = std::sin(2 * Pi * 140 * time) * std::exp(-time * 30);
    return 0.35 * knock + 0.2 * Note(time, 0.03, 660, 0.2);
}

/// The last wave: a rising horn call of three notes, the last held.
double LastWave(double time)
{
    return 0.22 * (Note(time, 0, 392, 0.3) + Note(time, 0.18, 523, 0.3) + Note(time, 0.36, 659, 0.8));
}

/// The boss comes: two heavy drum beats under a falling, darker horn.
double BossWave(double time)
{
    const auto drum = [time](double start) {
        const double t = time - start;
        return t < 0 ? 0 : std::sin(2 * Pi * (60 - 20 * t) * t) * std::exp(-t * 6);
    };
    const double horn = Note(time, 0.3, 311, 0.5) + Note(time, 0.7, 233, 0.9);
    return 0.45 * (drum(0) + drum(0.35)) + 0.2 * horn;
}

} // namespace

void WriteHudArt(const ArtFolder& folder, IconSheet& icons)
{
    icons.DrawIcons({{"Hand", Hand},
                     {"Boss", Boss},
                     {"Guide", Guide},
                     {"Hero", Hero},
                     {"Skill", Skill},
                     {"icon_spell_broadside", Broadside}});
    for (int i = 0; i < static_cast<int>(AffinityNames.size()); ++i) {
        const std::string file = "Affinity" + std::to_string(i + 1);
        icons.Draw(file, 64, 64, [i](Vec2 uv) { return Affinity(uv, i); });
        // The name by which the HUD asks for an affinity's badge.
        icons.Alias("icon_affinity_" + std::string(AffinityNames[i]), file);
    }
    icons.Draw("btn_blue", 96, 64, [](Vec2 uv) { return ButtonFace(uv, Blue); });
    icons.Draw("btn_red", 96, 64, [](Vec2 uv) { return ButtonFace(uv, Red); });
    WriteClip(folder, "Assets/Bundles/Sound/UI/version2/in_game/towerslot_menu_open.wav", 0.25, MenuOpen);
    WriteClip(folder, "Assets/Bundles/Sound/UI/version2/in_game/targeting_looping.wav", 1, Targeting, false);
    WriteClip(folder, "Assets/Bundles/Sound/UI/version2/in_game/rally_point_placed.wav", 0.25, RallyPlaced);
    WriteClip(folder, "Assets/Bundles/Sound/UI/call_wave/call_wave_v4.wav", 1.2, LastWave);
    WriteClip(folder, "Assets/Bundles/Sound/UI/call_wave/call_wave_v2.wav", 1.6, BossWave);
}

} // namespace ZEVO::Tools
