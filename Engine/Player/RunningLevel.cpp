// Makes a loaded level's scripts and keeps its UI, canvas and graphics settings in step with the scene; see
// RunningLevel.h.
#include "Engine/Player/RunningLevel.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Scripting/Api/Ui/ScriptedUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Engine::Player {

// `m_worlds` receives `this` as its host while the object is still being built. Calls back into
// the host may therefore use only members declared before `m_worlds`, such as the toggles, the
// presentation and the UI; the scripts do not exist yet.
RunningLevel::RunningLevel(ZEVOPlayer& player, Surroundings surroundings, std::shared_ptr<Data::SharedData> data,
                           Simulation::WorldKind kind)
    : m_toggles(DebugToggleOf(player.GetScene())), m_presentation(player.Presentation), m_match(player.Match),
      m_provider(player.ScriptingEngineProvider), m_ui(surroundings.Ui), m_geometry(surroundings.Terrain),
      m_worlds(ZEVOPlayer::WorldName, std::move(data), {m_presentation.get(), this, &m_geometry},
               {.UseGridGraph = m_geometry.UseGridGraph(),
                .NoTolvane = player.Source().NoTolvane,
                .DisableNavmeshObstaclesInRvo = player.Source().DisableNavmeshObstaclesInRvo,
                .CheckPoints = player.CheckPoints || player.RecordPath},
               kind)
{
    if (m_ui)
        m_ui->SetLevel(&m_worlds.Sim().Data);
}

// The order matters. The presentation is cleared and the scripts end while the worlds they use
// still exist. The UI then lets go of the shared data, whose address the constructor gave it,
// before that data is disposed of.
RunningLevel::~RunningLevel()
{
    m_presentation->ClearAnimationManagers();
    m_presentation->CleanUp();
    m_scripts.reset();
    if (m_ui)
        m_ui->SetLevel(nullptr);
    m_worlds.Sim().Data.Dispose();
}

void RunningLevel::CreateScripts(const ZEVOPlayer& player, Simulation::WorldKind kind)
{
    // Without a provider the level runs without scripts: `m_scripts` stays null,
    // `SimulationScripts` returns null and `UpdatePresentation` goes straight to the systems.
    if (!m_provider)
        return;
    if (m_ui) {
        // Each side gets its own in-game UI, `false` for the simulation and `true` for the
        // presentation. Both stay null in a level without UI, and the options below pass that on.
        m_simulationUi = std::make_unique<Scripting::ScriptedUi>(m_ui->GetInGameUi(false));
        m_presentationUi = std::make_unique<Scripting::ScriptedUi>(m_ui->GetInGameUi(true));
    }
    const Scripting::ScriptingOptions options{.ThrowTriggerErrorAsException =
                                                  player.Source().ThrowTriggerErrorAsException,
                                              .RecordFunctionCalls = player.RecordPath.has_value(),
                                              .CustomLuaLoader = player.CustomLuaLoader,
                                              .Clock = &player.GetScene().RealClock(),
                                              .Hud = m_presentation.get(),
                                              .Scene = &player.GetScene(),
                                              .SimulationUi = m_simulationUi.get(),
                                              .PresentationUi = m_presentationUi.get()};
    // The scripts keep using the two UIs made above, which are declared before `m_scripts` and so
    // outlive it.
    m_scripts = std::make_unique<Scripting::LevelScripting>(m_worlds, *m_provider, options,
                                                            kind == Simulation::WorldKind::Full);
}

// Scripts run before the presentation systems, so what they change for this frame is there when
// the systems update.
void RunningLevel::UpdatePresentation(float seconds)
{
    if (m_scripts)
        m_scripts->OnRenderedFrame(seconds);
    m_worlds.GetPresentationSystemGroup().Update();
}

Simulation::DeveloperToggles RunningLevel::Toggles() const
{
    const DebugToggle::Switches on = m_toggles.Current();
    // The values are matched by position, so this list must follow the field order of
    // `DeveloperToggles`.
    return {on.DrawAllAreaSearch, on.ShowDamageNumber, on.ShowDamageStats, on.GodMode, on.WinFlag, on.LoseFlag};
}

void RunningLevel::ApplyGraphicsSettings(const Simulation::ModelRenderSettings& settings)
{
    m_presentation->ApplyGraphicsSettings(settings);
}

void RunningLevel::UpdateCanvasSettings(int referenceWidth, int referenceHeight)
{
    // The worlds are made before the UI learns of the level, so the UI is reached here directly.
    if (m_ui)
        m_ui->UpdateCanvasSettings(referenceWidth, referenceHeight);
}

void RunningLevel::UpdateDataBindingValues()
{
    if (m_ui)
        m_ui->UpdateDataBindingValues();
}

void RunningLevel::LogEvent(std::string_view name, const Platform::Json& parameters)
{
    m_presentation->LogEvent(name, parameters);
}

} // namespace ZEVO::Engine::Player
