#pragma once

// The home screen's developer overlays: `LogViewer` (the last log messages), `ScreenStats` (resolution and frame rate)
// and `PropLayerInfo` (the terrain's loaded prop layers), under `DeveloperOverlays`.

#include "Platform/Core/Log.h"
#include "Platform/Scene/Component.h"

#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ZEVO::Platform {
class Label;
}

namespace ZEVO::Engine::Player {
class ZEVOPlayer;
}

namespace ZEVO::Engine::Terrain {
class TerrainIo;
}

namespace ZEVO::Tolvane {

/// Shows the last log messages, newest on top: each text once, at most `MaxShown` of them.
class LogViewer : public Platform::Component {
public:
    static constexpr std::size_t MaxShown = 100;

    /// The object that holds the list; shown or hidden as a whole.
    Platform::Handle<Platform::SceneObject> LogView;
    /// The template line, inactive, inside the list.
    Platform::Handle<Platform::Label> LogText;

    void Show(bool value);
    /// The texts shown, oldest first.
    std::vector<std::string> Shown() const;

    void Describe(Platform::Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    std::optional<Platform::LogRedirect> m_listener;
    std::mutex m_pendingMutex;
    std::deque<std::string> m_pendingLogs;
    std::deque<Platform::Handle<Platform::Label>> m_existingLogs;
    std::set<std::string, std::less<>> m_stringSet;
};

/// Shows the resolution with the screen's refresh rate, the frame rate measured over each second of frame time, and
/// the frame rate that the level's presentation counts (0 without a level).
class ScreenStats : public Platform::Component {
public:
    int FramesPerSecond() const { return m_fps; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// The presentation's own count, or 0 while no level runs.
    int LevelFramesPerSecond();

    Platform::Handle<Platform::Label> m_text;
    Platform::Handle<Engine::Player::ZEVOPlayer> m_player;
    float m_progress = 0;
    int m_counter = 0;
    int m_fps = 0;
};

/// Lists the terrain's loaded prop layers, in the terrain's order, while the developer's switch for them is on.
class PropLayerInfo : public Platform::Component {
public:
    const std::vector<std::string>& Layers() const { return m_layers; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Platform::Handle<Platform::Label> m_text;
    Platform::Handle<Engine::Terrain::TerrainIo> m_terrainIo;
    std::vector<std::string> m_layers;
    int m_counter = 0;
};

/// Shows the developer overlays below it while the developer's panel is open: the frame rate while its "HudFps" switch
/// is on, and the log. The prop-layer list follows its own switch.
class DeveloperOverlays : public Platform::Component {
protected:
    void OnUpdate() override;
};

/// The overlays' template, which the shell's scenes place.
inline constexpr const char* DeveloperOverlaysTemplate = "Assets/Ui/Home/DeveloperOverlays.prefab";

/// Gives the scene the developer's panel, closed, with the switches to the developers' scenes, and the overlays that go
/// with it.
void AddDeveloperTools(Platform::Scene& scene);
/// Opens or closes the scene's developer panel, if it has one.
void ToggleDeveloperPanel(Platform::Scene& scene);

} // namespace ZEVO::Tolvane
