#include "Tools/SampleArt/HudArt.h"

#include "Platform/Audio/AudioClip.h"
#include "Tools/SampleArt/Palette.h"

#include <cmath>
#include <numbers>

namespace ZEVO::Tools {

using namespace Palette;

using Platform::Vec2;

namespace {

constexpr int IconSize = 128;

// Shapes as signed distances in icon units: the icon runs from -1 to 1 on both axes, and a shape is negative inside.

float Circle(Vec2 p, Vec2 centre, float radius)
{
    return glm::length(p - centre) - radius;
}

float Box(Vec2 p, Vec2 centre, Vec2 half)
{
    const Vec2 d = glm::abs(p - centre) - half;
    return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
}

/// A rounded stroke from a to b.
float Stroke(Vec2 p, Vec2 a, Vec2 b, float radius)
{
    const Vec2 along = b - a;
    const float t = glm::clamp(glm::dot(p - a, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(p - a - along * t) - radius;
}

/// Paints layers back to front; each is a shape, its fill and a dark outline that holds the icons together.
struct Layer {
    float Distance;
    Color Fill;
};

Color Compose(std::initializer_list<Layer> layers)
{
    constexpr float Edge = 0.02f, Outline = 0.05f;
    Color result = Color::White.WithAlpha(0);
    for (const Layer& layer : layers) {
        const float outer = glm::clamp((Outline - layer.Distance) / Edge, 0.0f, 1.0f);
        const float inner = glm::clamp(-layer.Distance / Edge, 0.0f, 1.0f);
        const Color ink = Lerp(Ink, layer.Fill, inner);
        result = Lerp(result, ink.WithAlpha(1), outer);
        result.A = std::max(result.A, outer);
    }
    return result;
}

Vec2 Centred(Vec2 uv)
{
    return uv * 2.0f - 1.0f;
}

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
    constexpr Color colours[] = {Red, Blue, Grass, Violet, Gold, Stone};
    const float shapes[] = {Circle(p, {0, 0}, 0.7f),
                            Box(p, {0, 0}, {0.6f, 0.6f}),
                            std::max(Box(p, {0, 0}, {0.75f, 0.75f}), std::abs(p.x) + std::abs(p.y) - 0.9f),
                            std::abs(p.x) + std::abs(p.y) - 0.8f,
                            std::max(-p.y - 0.5f, std::abs(p.x) * 1.7f + p.y - 0.7f),
                            Stroke(p, {-0.5f, 0}, {0.5f, 0}, 0.3f)};
    return Compose({{shapes[index], colours[index]}});
}

/// A plain rounded button face with a light top edge.
Color ButtonFace(Vec2 uv, Color colour)
{
    const Vec2 p = Centred(uv);
    return Compose({{Box(p, {0, 0}, {0.8f, 0.55f}) - 0.12f, Lerp(colour, White, std::max(0.0f, p.y - 0.3f))}});
}

/// A short tone that falls in pitch and dies away: interface feedback that does not tire.
void WriteTone(const ArtFolder& folder, std::string_view address, double from, double to, double seconds)
{
    Platform::AudioClip clip;
    clip.SampleRate = 22050;
    const int count = static_cast<int>(seconds * clip.SampleRate);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / count;
        phase += 2 * std::numbers::pi * (from + (to - from) * t) / clip.SampleRate;
        const double envelope = std::min(t * 40, 1.0) * std::pow(1 - t, 2);
        clip.Samples.push_back(static_cast<std::int16_t>(0.3 * envelope * std::sin(phase) * INT16_MAX));
    }
    folder.WriteText(address, Platform::AsText(Platform::EncodeAudio(clip)));
}

} // namespace

void WriteHudArt(const ArtFolder& folder)
{
    const std::pair<std::string_view, Color (*)(Vec2)> icons[] = {
        {"Hand", Hand}, {"Boss", Boss}, {"Guide", Guide}, {"Hero", Hero}, {"Skill", Skill}};
    for (const auto& [name, paint] : icons)
        folder.WriteImage("Assets/Ui/Hud/Icons/" + std::string(name) + ".png", IconSize, IconSize, paint);
    for (int i = 0; i < 6; ++i) {
        folder.WriteImage("Assets/Ui/Hud/Icons/Affinity" + std::to_string(i + 1) + ".png", 64, 64,
                          [i](Vec2 uv) { return Affinity(uv, i); });
    }
    folder.WriteImage("Assets/Ui/Hud/Icons/btn_blue.png", 96, 64, [](Vec2 uv) { return ButtonFace(uv, Blue); });
    folder.WriteImage("Assets/Ui/Hud/Icons/btn_red.png", 96, 64, [](Vec2 uv) { return ButtonFace(uv, Red); });
    WriteTone(folder, "Assets/Ui/Hud/Sounds/Click.wav", 880, 660, 0.08);
    WriteTone(folder, "Assets/Ui/Hud/Sounds/Popup.wav", 520, 780, 0.25);
    WriteTone(folder, "Assets/Ui/Hud/Sounds/Dismiss.wav", 700, 420, 0.15);
}

} // namespace ZEVO::Tools
