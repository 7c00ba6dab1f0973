// Decides when the simulation and the presentation step, and how a load's or a step's failure fails the level
// (`ZEVOPlayer::NoteFailure`); memory gone ends the run instead. See ZEVOPlayer.h.
#include "Engine/Player/ZEVOPlayer.h"

#include "Engine/Common/DebugToggle.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/LevelPresentation.h"
#include "Engine/Player/Loading/LevelLoad.h"
#include "Engine/Player/MultiplayerMatch.h"
#include "Engine/Player/RunningLevel.h"
#include "Engine/Presentation/Renderers/RendererAssetTypes.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/Terrain/TerrainIo.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Engine/UI/HudPanels/HudPanelSet.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Components/DeveloperOverlay.h"
#include "Platform/Lua/Value.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Events/EventSystem.h"

#include <algorithm>

namespace ZEVO::Engine::Player {

using namespace Platform;
using Simulation::WorldKind;

void AddPlayerAssetTypes(AssetCatalogue& assets)
{
    Presentation::AddRendererAssetTypes(assets);
    Terrain::AddTerrainAssetTypes(assets);
    UI::AddHudPanelAssetTypes(assets);
    assets.AddComponentType<ZEVOPlayer>("ZEVOPlayer");
    assets.AddComponentType<DebugTogglePanel>("DebugTogglePanel");
}

PlayerServices& PlayerServices::Of(Scene& scene)
{
    PlayerServices* services = scene.FindService<PlayerServices>();
    return services ? *services : scene.AddService<PlayerServices>();
}

double GetLevelLoadingTime(Scene& scene)
{
    const Handle<ZEVOPlayer>& player = PlayerServices::Of(scene).Instance;
    return player ? player->GetLoadTimeData().TotalLevelDataLoadingTime() : 0;
}

ZEVOPlayer::ZEVOPlayer() : Presentation(std::make_shared<LevelPresentation>()) {}

ZEVOPlayer::~ZEVOPlayer() = default;

void ZEVOPlayer::Describe(Fields& fields)
{
    fields.Add("CreateWorldOnStart", CreateWorldOnStart);
    fields.Add("CreateTerrain", CreateTerrain);
    fields.Add("Level", Level);
    fields.Add("LoadLevelFromDisk", LoadLevelFromDisk);
    fields.Add("DiskLevelPath", DiskLevelPath);
    fields.Add("LoadLevelFromHttpServer", LoadLevelFromHttpServer);
    fields.Add("HttpServerAddress", HttpServerAddress);
    fields.Add("ReplayFilePath", ReplayFilePath);
}

Simulation::GameWorld* ZEVOPlayer::World() const
{
    return m_level ? &m_level->Worlds() : nullptr;
}

Scripting::ScriptingSystem* ZEVOPlayer::ScriptingSystem() const
{
    return m_level ? m_level->SimulationScripts() : nullptr;
}

bool ZEVOPlayer::IsSinglePlayerGame() const
{
    return !Match || !Match->IsRunning();
}

void ZEVOPlayer::OnStart()
{
    Handle<ZEVOPlayer>& instance = PlayerServices::Of(GetScene()).Instance;
    if (instance)
        throw std::logic_error("Multiple ZEVOPlayer instances are not supported.");
    instance = *this;
    if (!CreateWorldOnStart)
        return;

    InitManagersAndControllers();
    TakeLevelSource();
    const std::string& replay = ReplayFilePath.empty() ? m_source.ReplayFilePath : ReplayFilePath;
    StartRoutine(KeepingFailure(replay.empty() ? LevelLoad::LoadDataAndCreateWorld(*this)
                                               : LevelLoad::LoadReplayAndCreateWorld(*this, replay)));
}

// Which managers and controllers a level's presentation makes, and in what order, is decided in
// Stage/ScenePresentation.cpp (`ScenePresentation::InitManagersAndControllers`).
void ZEVOPlayer::InitManagersAndControllers()
{
    Scene& scene = GetScene();
    if (!scene.FindFirst<EventSystem>())
        Object().Add<EventSystem>();
    m_terrainIo = scene.FindFirst<Terrain::TerrainIo>();
    if (!m_terrainIo && CreateTerrain)
        m_terrainIo = scene.Create("Terrain").Add<Terrain::TerrainIo>();
    m_uiManager = scene.FindFirst<UI::UiManager>();
    if (!m_uiManager)
        Log::Info("Cannot find UiManager. UI functionality will be disabled.");
    Presentation->Owner = *this;
    Presentation->InitManagersAndControllers(*this, WorldKind::Full);

    LoadComplete = false;
    LoadingProgress = LevelLoad::WeightOfManagers;
    FinishedInitializationFrameCount = 0;
}

void ZEVOPlayer::TakeLevelSource()
{
    const std::optional<LevelSource>& pending = PlayerServices::Of(GetScene()).OverridingLevelSource;
    m_source = pending.value_or(LevelSource());
    if (!pending) {
        m_source.Level = Level;
        m_source.LoadLevelFromDisk = LoadLevelFromDisk;
        m_source.DiskLevelPath = DiskLevelPath;
    }
    m_loadTimeData = {};
    Failure.clear();
}

Routine ZEVOPlayer::CreatePreviewWorld()
{
    RemoveWorld();
    Presentation->DestroyManagersAndControllers();
    co_await NextFrame();
    InitManagersAndControllers();
    TakeLevelSource();
    co_await NotingFailure(LevelLoad::LoadPreviewWorld(*this));
}

Routine ZEVOPlayer::LoadAndCreateSimpleWorld(std::vector<std::string> additionalUsedUnits, bool clearAnimationManagers)
{
    RemoveWorld();
    if (!GetScene().FindFirst<EventSystem>())
        Object().Add<EventSystem>();
    DebugToggleOf(GetScene()).IsEditorMode = true;
    Presentation->Owner = *this;
    Presentation->InitManagersAndControllers(*this, WorldKind::Simple);
    if (clearAnimationManagers)
        Presentation->ClearAnimationManagers();
    TakeLevelSource();
    co_await NotingFailure(LevelLoad::LoadSimpleWorld(*this, std::move(additionalUsedUnits)));
}

Routine ZEVOPlayer::NotingFailure(Routine load)
{
    try {
        co_await load;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        NoteFailure(error);
        throw;
    }
}

Routine ZEVOPlayer::KeepingFailure(Routine load)
{
    try {
        co_await load;
    } catch (const std::bad_alloc&) {
        // Memory gone is no fault of the level's: it ends the run, and not as the level's failure.
        throw;
    } catch (const std::exception& error) {
        NoteFailure(error);
    }
}

void ZEVOPlayer::NoteFailure(const std::exception& error)
{
    // Whoever plays the level reports the first failure; a later one would go unheard.
    if (Failure.empty())
        Failure = error.what();
    else
        Log::Error("{}", error.what());
}

void ZEVOPlayer::OnFixedUpdate()
{
    // A level that failed ends at the frame that failed, whose step was left unfinished: nothing of it runs again, so
    // that the game and its replay, at any screen rate, end there alike.
    if (!m_running || !Failure.empty())
        return;
    const auto slice = m_simulationMarker.Auto({{Perfetto::Constants::Frame, GetScene().Time().FrameCount}});
    try {
        if (const std::function<void()> action = std::exchange(PreSimulationAction, nullptr))
            action();
        // The action may have ended the level.
        if (m_running)
            StepSimulation();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        NoteFailure(error);
    }
}

// The fixed step that the host waits for the next tick is the input system's (`InputSystem::AdvanceClock` in
// Engine/Simulation/Input/InputSystem.cpp).
void ZEVOPlayer::StepSimulation()
{
    SceneTime& time = GetScene().Time();
    Simulation::InputSystem& input = *World()->Sim().Input;
    const DebugToggle::Switches toggles = DebugToggleOf(GetScene()).Current();
    input.Time().SetDebugToggles(toggles.DebugPauseFlag, toggles.DebugStepFlag);
    input.SetHostFrame(time.FrameCount, static_cast<float>(time.Now));
    World()->GetSimulationSystemGroup().Update();
    time.FixedStep = input.FixedDeltaTime();
}

void ZEVOPlayer::OnUpdate()
{
    if (!m_running || !Failure.empty() || World()->Sim().Input->Clock().FrameCount < 1)
        return;
    const SceneTime& time = GetScene().Time();
    Perfetto::PresentationCounter(Perfetto::Constants::DeltaTime, time.Delta);
    const auto slice = m_presentationMarker.Auto({{Perfetto::Constants::Frame, time.FrameCount}});
    try {
        m_level->UpdatePresentation(time.Delta);
    } catch (const Lua::LimitError& error) {
        // Its scripts were left unfinished, past a budget or a limit of the level, which fails as the simulation's
        // fail it: a side that only logged it and went on would keep what each failing call keeps, frame after frame.
        return NoteFailure(error);
    }
    ForwardBackKey();
}

void ZEVOPlayer::ForwardBackKey()
{
    // On the desktop the back key is Escape. A developer's window or a text field that has the keyboard takes it to
    // end its edit. The script-built fields and the HUD's command field start after the level player, so a field that
    // ends its edit on this Escape still has the keyboard here. Once the match is over its page, with the pause
    // button, has folded away, and the back key is no longer the HUD's.
    Scene& scene = GetScene();
    if (!World() || !scene.Input().WasPressed(Key::Escape) || World()->Sim().EndGame->GameEnded())
        return;
    if (std::ranges::any_of(scene.FindAll<DeveloperOverlay>(),
                            [](const DeveloperOverlay* overlay) { return overlay->WantsKeyboard(); }))
        return;
    if (const EventSystem* events = EventSystem::Current(scene); events && events->Focused())
        return;
    Presentation->OnBackButton();
}

void ZEVOPlayer::RemoveWorld()
{
    m_running = false;
    m_level.reset();
}

Routine ZEVOPlayer::PlayLevelWithDelay(std::string level, int delaySeconds)
{
    co_await GetScene().WaitSeconds(static_cast<float>(delaySeconds));
    Presentation->PlayLevel(level, "");
}

void ZEVOPlayer::OnDestroy()
{
    StopAllRoutines();
    RemoveWorld();
}

} // namespace ZEVO::Engine::Player
