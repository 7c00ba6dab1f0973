// Draws the pointer shapes of aiming, and logs the presentation's developer events; see ScenePointer.h.
#include "Engine/Player/Stage/ScenePointer.h"

#include "Engine/Player/LevelPresentation.h"
#include "Platform/Core/Json.h"
#include "Platform/Scene/Host.h"
#include "Platform/Scene/Scene.h"

#include <cstdlib>

namespace ZEVO::Engine::Player {

Common::EngineUtil::DebugFlag LogDevEventsFlag("log_dev_events");

namespace {

constexpr int Side = 16;

/// An arrow whose tip is the top-left pixel: the left edge and the diagonal, cut off below.
bool InArrow(int x, int y)
{
    return x >= 0 && y >= 0 && x < Side && y < Side && x <= y && x + y / 2 < 12;
}

/// Where the centred marks have their middle: half the arrow's size.
constexpr int Centre = Side / 2;

int SquaredFromCentre(int x, int y)
{
    return (x - Centre) * (x - Centre) + (y - Centre) * (y - Centre);
}

/// A ring around the centre.
bool InRing(int x, int y)
{
    const int d = SquaredFromCentre(x, y);
    return d >= 20 && d <= 56;
}

/// A ring crossed by a bar from its top left to its bottom right: no.
bool InNoEntry(int x, int y)
{
    return InRing(x, y) || (std::abs(x - y) <= 1 && SquaredFromCentre(x, y) < 20);
}

/// A ring with a dot in the middle: here.
bool InTarget(int x, int y)
{
    return InRing(x, y) || SquaredFromCentre(x, y) <= 2;
}

bool InShape(PointerShape shape, int x, int y)
{
    if (x < 0 || y < 0 || x >= Side || y >= Side)
        return false;
    switch (shape) {
    case PointerShape::Invalid:
        return InNoEntry(x, y);
    case PointerShape::SelectLocation:
        return InTarget(x, y);
    case PointerShape::Default:
    case PointerShape::SelectUnit:
        break;
    }
    return InArrow(x, y);
}

struct Colour {
    std::uint8_t R, G, B;
};

Colour FillOf(PointerShape shape)
{
    switch (shape) {
    case PointerShape::SelectUnit:
        return {90, 220, 90};
    case PointerShape::Invalid:
        return {230, 60, 50};
    case PointerShape::SelectLocation:
        return {240, 210, 70};
    case PointerShape::Default:
        break;
    }
    return {255, 255, 255};
}

} // namespace

PointerImage DrawPointer(PointerShape shape)
{
    // The marks point at their middle, the arrows with their tip.
    const bool centred = shape == PointerShape::Invalid || shape == PointerShape::SelectLocation;
    PointerImage image{Side, Side, std::vector<std::uint8_t>(Side * Side * 4, 0), centred ? Centre : 0,
                       centred ? Centre : 0};
    const Colour fill = FillOf(shape);
    const auto in = [shape](int x, int y) { return InShape(shape, x, y); };
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            if (!in(x, y))
                continue;
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            std::uint8_t* pixel = &image.Rgba[static_cast<std::size_t>(y * Side + x) * 4];
            const Colour colour = edge ? Colour{0, 0, 0} : fill;
            pixel[0] = colour.R;
            pixel[1] = colour.G;
            pixel[2] = colour.B;
            pixel[3] = 255;
        }
    return image;
}

ScenePointer::ScenePointer(const Platform::Scene& scene)
    : m_scene(scene), m_images{DrawPointer(PointerShape::Default), DrawPointer(PointerShape::SelectUnit),
                               DrawPointer(PointerShape::Invalid), DrawPointer(PointerShape::SelectLocation)}
{}

void ScenePointer::Show(PointerShape shape)
{
    const int index = static_cast<int>(shape);
    if (index == m_shown)
        return;
    Platform::Host* host = m_scene.FindService<Platform::Host>();
    if (!host)
        return;
    m_shown = index;
    const PointerImage& image = m_images[static_cast<std::size_t>(index)];
    host->SetPointerImage(image.Width, image.Height, image.Rgba, image.HotX, image.HotY);
}

std::string PresentationDevEvents::StageName() const
{
    return m_presentation.LevelName();
}

void PresentationDevEvents::LogEvent(std::string_view name, const Fields& fields)
{
    Platform::Json::Object parameters;
    for (const auto& [key, value] : fields)
        parameters.push_back({key, Platform::Json(value)});
    m_presentation.LogEvent(name, Platform::Json(std::move(parameters)));
}

} // namespace ZEVO::Engine::Player
