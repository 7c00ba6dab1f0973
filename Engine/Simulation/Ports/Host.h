#pragma once

// The host's port: developer toggles, the camera's area, the graphics and canvas settings a level asks for, the
// refresh of data bindings, commands for the game around the level, analytics and performance figures.

#include <array>
#include <optional>
#include <string_view>

namespace ZEVO::Platform {
class Json;
}

namespace ZEVO::Engine::Simulation {

/// The switches of the developer's panel that the simulation obeys. They act on one machine only.
struct DeveloperToggles {
    bool DrawAllAreaSearch = false;
    bool ShowDamageNumber = false;
    bool ShowDamageStats = false;
    bool GodMode = false;
    bool WinFlag = false;
    bool LoseFlag = false;
};

/// How the project wants its models drawn.
struct ModelRenderSettings {
    /// Red, green, blue and alpha, from 0 to 1.
    std::array<float, 4> SimpleShadowColor{};
    bool IsSimpleShadowDevice = false;
    /// Also asks for the simplest shaders, and for no real-time shadows.
    bool ForceLegacyLighting = false;
    bool UseLegacyShadow = false;
    bool OutlineHasInnerLines = false;
    bool OutlineUseHeightMode = false;
};

/// The part of the ground that the camera may show.
struct VisibleArea {
    float CenterX = 0;
    float CenterZ = 0;
    float Width = 0;
    float Height = 0;
};

/// What the simulation needs of the program around it. This base is a host without a screen.
class Host {
public:
    virtual ~Host() = default;

    virtual DeveloperToggles Toggles() const { return {}; }
    /// Nothing without a camera. It differs between machines, so it must not reach the game's state.
    virtual std::optional<VisibleArea> CameraArea() const { return std::nullopt; }

    // Called once, while the worlds are made.
    virtual void ApplyGraphicsSettings(const ModelRenderSettings&) {}
    virtual void UpdateCanvasSettings(int /*referenceWidth*/, int /*referenceHeight*/) {}

    /// The frame's actions and scripts have run: UI bindings may read their values.
    virtual void UpdateDataBindingValues() {}
    /// A command for the game around the level.
    virtual void SendCommand(std::string_view /*command*/) {}
    /// An analytics event.
    virtual void LogEvent(std::string_view /*name*/, const Platform::Json& /*parameters*/) {}
    /// Adds the frame-rate figures to the object of end-of-game statistics.
    virtual void AddPerformanceStats(Platform::Json& /*statistics*/) {}
};

} // namespace ZEVO::Engine::Simulation
