#pragma once

// The worlds of a loaded level, its scripts and the ports that tie them to the scene, for as long as the level runs.

#include "Engine/Player/LevelPresentation.h"
#include "Engine/Player/TerrainGeometry.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Scripting/LevelScripting.h"

namespace ZEVO::Engine {
struct DebugToggle;
}

namespace ZEVO::Engine::Player {

/// The worlds of a loaded level, its scripts, and the ports that tie them to the scene.
class RunningLevel final : private Simulation::Host {
public:
    struct Surroundings {
        Platform::Handle<Terrain::TerrainIo> Terrain;
        Platform::Handle<UI::UiManager> Ui;
    };

    RunningLevel(ZEVOPlayer& player, Surroundings surroundings, std::shared_ptr<Data::SharedData> data,
                 Simulation::WorldKind kind);
    ~RunningLevel() override;

    Simulation::GameWorld& Worlds() { return m_worlds; }
    Scripting::ScriptingSystem* SimulationScripts() const { return m_scripts ? &m_scripts->SimulationSide() : nullptr; }

    /// Their top levels run in the first frame. A simple world has no presentation side.
    void CreateScripts(const ZEVOPlayer& player, Simulation::WorldKind kind);
    void UpdatePresentation(float seconds);

private:
    Simulation::DeveloperToggles Toggles() const override;
    std::optional<Simulation::VisibleArea> CameraArea() const override { return m_presentation->CameraArea(); }
    void ApplyGraphicsSettings(const Simulation::ModelRenderSettings& settings) override;
    /// The project's reference size for the HUD's canvas.
    void UpdateCanvasSettings(int referenceWidth, int referenceHeight) override;
    void UpdateDataBindingValues() override;
    void SendCommand(std::string_view command) override { m_presentation->SendCommand(command, {}); }
    void LogEvent(std::string_view name, const Platform::Json& parameters) override;
    void AddPerformanceStats(Platform::Json& statistics) override { m_presentation->AddPerformanceStats(statistics); }

    // Each may use those before it until it ends.
    const DebugToggle& m_toggles;
    std::shared_ptr<LevelPresentation> m_presentation;
    std::shared_ptr<MultiplayerMatch> m_match;
    std::shared_ptr<Scripting::ScriptingEngineProvider> m_provider;
    Platform::Handle<UI::UiManager> m_ui;
    TerrainGeometry m_geometry;
    Simulation::GameWorld m_worlds;
    std::unique_ptr<Scripting::SideUi> m_simulationUi, m_presentationUi;
    std::unique_ptr<Scripting::LevelScripting> m_scripts;
};

} // namespace ZEVO::Engine::Player
