// Decides which level a `--level` or `--replay` run plays (`LevelSourceOf`), how it is set up, when it ends, and what
// it writes and prints: hashes, results and the closing line; see LevelRun.h.
#include "Game/Program/LevelRun.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Assets/LocalizationUtil.h"
#include "Engine/Common/Build.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Player/Developer/PerformanceStatsOverlay.h"
#include "Engine/Player/Stage/SceneHud.h"
#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Scripting/Runtime/ScriptHost.h"
#include "Engine/Scripting/Runtime/ScriptingEngine.h"
#include "Engine/Simulation/CheckPoints/CheckPointSystem.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Simulation/Rules/EndGameSystem.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Game/Program/PausedFrames.h"
#include "Game/Program/StopSignals.h"
#include "Game/Shell/Kernel/ShellScenes.h"
#include "Game/Shell/Lua/LuaVariableInspectorPanel.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Desktop/Application.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace ZEVO::Tolvane {

using namespace Engine;
using namespace Platform;
namespace EngineUtil = Common::EngineUtil;

namespace {

constexpr std::string_view LevelScene = "Level";

Player::LevelSource LevelSourceOf(const CommandLine& line)
{
    Player::LevelSource source;
    source.NoTolvane = true;
    source.ReplayFilePath = line.Replay;
    if (!line.Replay.empty())
        return source;

    const Path given = line.Level.empty() ? ContentDirectory() / "Levels/SampleAutoplay" : Path(line.Level);
    if (!DirectoryExists(given))
        throw std::runtime_error(fmt::format("There is no level folder {}.", given.string()));
    // With a slash at its end, the path's parent is the folder itself, however it was written.
    const Path folder = (std::filesystem::absolute(given) / "").lexically_normal().parent_path();
    // The root has no name, and no parent to find it in.
    if (folder.filename().empty())
        throw std::runtime_error(
            fmt::format("The folder {} is no level: a level is a folder inside another.", given.string()));
    source.Level = source.LevelName = folder.filename();
    source.LoadLevelFromDisk = true;
    source.DiskLevelPath = folder.parent_path();
    if (const auto settings = Player::ReadProjectSettingsFile(folder))
        Player::UseProjectSettings(source, *settings);
    return source;
}

/// Why an output refused what it was given, in the words of the system where they say it.
std::string ReasonOfRefusal(int error)
{
    // A pipe opened without waiting refuses so when nothing reads it, which the system's words do not say.
    if (error == ENXIO)
        return "nothing reads it";
    return error != 0 ? std::strerror(error) : "it cannot be written";
}

/// The pause menu's Restart plays the level again from its start; everything else goes as for any level alone.
/// Whether a Restart reaches this at all (never in a multiplayer match) is the HUD's `MatchEnd::RestartMatch`
/// (Engine/UI/HudManager/MatchEnd.cpp).
class RestartingGameController final : public Player::LevelOnlyGameController {
public:
    RestartingGameController(Scene& scene, bool& restartWanted)
        : LevelOnlyGameController(scene), m_restartWanted(restartWanted)
    {}

    void Restart(const UI::GameStats&) override
    {
        Log::Info("The player restarted the level.");
        m_restartWanted = true;
    }

private:
    bool& m_restartWanted;
};

class LevelRun {
public:
    LevelRun(const CommandLine& line, const std::string& dataDirectory, Player::LevelSource source);
    ~LevelRun();

    ExitStatus Run();

private:
    void SetUpLogging();
    void BuildScene();
    /// The level starts again: its frames, hashes and recording begin anew, as if the run had just begun.
    void Restart();
    /// True once the run is over.
    bool AfterFrame();
    void NoteSimulationFrame(const Simulation::SimContext& sim);
    /// Opens the hashes' file, or the device or pipe named for it, from its start.
    void OpenHashes();
    void WriteHashes(std::string_view line);
    /// Keeps the system's reason the first time the hashes' file refuses what it is given.
    void NoteHashesRefused();
    void CloseHashes();
    void WriteResults();

    const CommandLine& m_line;
    bool m_restartWanted = false;
    /// Before the application, whose scene holds the HUD that reports to it until the scene goes.
    std::unique_ptr<RestartingGameController> m_controller;
    Application m_application;
    Scene& m_scene;
    Scripting::ScriptHost& m_scripts;
    /// Null while the level's scene is being made again.
    Handle<Player::ZEVOPlayer> m_player;
    Handle<Player::DebugTogglePanel> m_panel;

    /// The simulation's frames, which the closing line and the hashes count.
    int m_frames = 0;
    /// The paused frames, which `--frames` counts beside them.
    PausedFrames m_pausedFrames;
    /// The hashes as the game goes, beside the file that they become at the end, so that what watches the program sees
    /// how far it is and a run that fails leaves an older file as it was.
    Path m_partialHashes;
    /// Held while the hashes are partial, so that a run that ends where it stands takes them away too.
    std::optional<UnfinishedFile> m_unfinishedHashes;
    int m_hashes = -1;
    /// Why the hashes could not be written, as the system said when it first refused.
    std::string m_hashesRefused;
    /// A pipe's reader has left: no line would reach it again, and the run ends with that frame.
    bool m_hashesReaderLeft = false;
    /// The pipe named for the recording, held open for the run, so that its reader waits for the recording rather than
    /// meeting the pipe's end before it comes.
    int m_recordPipe = -1;
    std::optional<int> m_divergedAt;
    bool m_replayIsOver = false;
    /// Why the level's scene could not be made; empty while it could.
    std::string m_unbuilt;
};

LevelRun::LevelRun(const CommandLine& line, const std::string& dataDirectory, Player::LevelSource source)
    : m_line(line), m_application({.Headless = line.Headless, .DataDirectory = dataDirectory}),
      m_scene(m_application.GetScene()), m_scripts(m_scene.AddService<Scripting::ScriptHost>())
{
    // A pipe named for an output that nothing reads would take nothing, and waiting for its reader could last for good:
    // the run ends before the game starts, for the recording and the hashes alike.
    if (!line.Record.empty() && std::filesystem::is_fifo(line.Record)) {
        m_recordPipe = OpenInPlace(line.Record);
        if (m_recordPipe < 0)
            throw std::runtime_error(fmt::format("Cannot write {}: {}", line.Record, ReasonOfRefusal(errno)));
    }
    m_controller = std::make_unique<RestartingGameController>(m_scene, m_restartWanted);
    m_scene.AddService<EngineUtil::DebugFlagStore>(m_scene.Service<Preferences>(), dataDirectory);
    SetUpLogging();
    auto& loader = m_scene.AddService<Assets::AssetLoader>(m_application.Assets(), dataDirectory);
    // Only the developer's overlay in a window clears that pause: without one, the level would wait for good.
    if (line.Headless && loader.EnablePause) {
        loader.EnablePause = false;
        Log::Warning("The developer's pause of loads (enable_pause.txt) holds nothing without a window.");
    }
    Player::AddPlayerAssetTypes(m_application.Assets());
    // The HUD's texts. The game's kernel loads them as it starts; a level played alone has no kernel.
    for (Routine load = Assets::LocalizationUtil::LoadLanguageSource(m_scene); load.Step();)
        m_application.RunFrame();

    Player::PlayerServices& services = Player::PlayerServices::Of(m_scene);
    services.DataDirectory = dataDirectory;
    services.OverridingLevelSource = std::move(source);
    if (!line.Hashes.empty()) {
        // A device or a pipe is written into as the game goes, and never replaced.
        if (!IsWrittenInPlace(line.Hashes)) {
            m_partialHashes = PartialHashesFile(line.Hashes);
            m_unfinishedHashes.emplace(m_partialHashes);
        }
        // A file that cannot be written fails the run at its end, once the recording is saved.
        OpenHashes();
        if (m_hashes < 0 && m_partialHashes.empty() && std::filesystem::is_fifo(line.Hashes))
            throw std::runtime_error(fmt::format("Cannot write {}: {}", line.Hashes, m_hashesRefused));
    }
    // The level's scene is made by code, so that a restart can make it again. One that cannot be made, for want of the
    // HUD's template or with a broken one, has no player, whose load would end the run: it ends here instead.
    ShellScenes& scenes = m_scene.AddService<ShellScenes>(m_scene);
    scenes.Register(std::string(LevelScene), [this](Scene&) { BuildScene(); });
    scenes.OnBuildFailed = [this](const std::string&, const std::string& reason) {
        if (m_unbuilt.empty())
            m_unbuilt = reason;
    };
    m_scene.Load(std::string(LevelScene));
}

LevelRun::~LevelRun()
{
    EngineUtil::SetTimingSource({});
    CloseHashes();
    if (m_recordPipe >= 0)
        ::close(m_recordPipe);
    if (!m_partialHashes.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_partialHashes, ignored);
    }
}

void LevelRun::SetUpLogging()
{
    if (m_line.Log) {
        EngineUtil::Logging::EnableDebugLog.Override(true);
        EngineUtil::Logging::EnableLuaLog.Override(true);
        Build::OutputDebugLog = true;
    }
    EngineUtil::SetTimingSource([&time = m_scene.Time()] {
        return EngineUtil::HostTime{time.FrameCount, static_cast<float>(time.UnscaledNow), time.UnscaledDelta};
    });
}

void LevelRun::BuildScene()
{
    m_scene.Instantiate(*m_application.Assets().Require<ObjectTemplate>(UI::UiManager::TemplateAddress));

    m_player = m_scene.Create("Player").Add<Player::ZEVOPlayer>();
    auto presentation = std::make_shared<Player::ScenePresentation>();
    presentation->SetGameController(m_controller.get());
    m_player->Presentation = std::move(presentation);
    m_player->ScriptingEngineProvider = std::make_shared<Scripting::ScriptingEngineProvider>(m_scripts);
    m_player->RandomSeed = m_line.Seed;
    m_player->CheckPoints = !m_line.Hashes.empty();
    if (!m_line.Record.empty())
        m_player->RecordPath = m_line.Record;

    SceneObject& panel = m_scene.Create("DeveloperPanel");
    panel.SetActive(false);
    m_panel = panel.Add<Player::DebugTogglePanel>();
    m_scene.Create("LuaVariableInspector").Add<LuaVariableInspectorPanel>();
    Player::PerformanceStatsOverlay::MaybeShow(m_scene);
}

void LevelRun::Restart()
{
    m_player->StopPlayerLoop();
    m_frames = 0;
    m_pausedFrames = {};
    m_divergedAt.reset();
    m_replayIsOver = false;
    // A device or a pipe cannot take back what it was given: it goes on with the lines of the game played again, from
    // its frame 0.
    if (!m_partialHashes.empty()) {
        CloseHashes();
        OpenHashes();
    }
    m_scene.Load(std::string(LevelScene));
}

bool LevelRun::AfterFrame()
{
    if (!m_unbuilt.empty())
        return true;
    if (!m_player)
        return StopSignals::Received().has_value();
    if (!m_player->Failure.empty())
        return true;
    if (std::exchange(m_restartWanted, false)) {
        Restart();
        return StopSignals::Received().has_value();
    }
    if (m_scene.Input().WasPressed(Key::F1))
        m_panel->Object().SetActive(!m_panel->Object().IsActiveSelf());
    if (!m_player->World())
        return StopSignals::Received().has_value();

    // A rendered frame holds at most one simulation frame, so none goes unseen. The frame that a stop signal
    // interrupted is whole, and in the recording: it is counted before the run ends.
    const Simulation::SimContext& sim = m_player->World()->Sim();
    if (sim.Input->Clock().FrameCount > m_frames)
        NoteSimulationFrame(sim);
    else
        m_pausedFrames.AfterFrame(sim, m_scene.Time());
    if (StopSignals::Received() || m_hashesReaderLeft)
        return true;
    const bool gameIsOver = sim.EndGame->GameEnded() && !m_player->Presentation->IsShowingEnding();
    return gameIsOver || m_replayIsOver || (m_line.Frames && m_frames + m_pausedFrames.Count() >= *m_line.Frames);
}

void LevelRun::NoteSimulationFrame(const Simulation::SimContext& sim)
{
    const int frame = m_frames++;
    if (!m_line.Hashes.empty())
        WriteHashes(fmt::format("{} {}\n", frame, sim.CheckPoint->LastHash()));
    if (const auto* replay = dynamic_cast<const Simulation::ReplayInputProxy*>(&sim.Input->Proxy())) {
        m_replayIsOver = replay->IsAtEnd();
        if (replay->HasDiverged() && !m_divergedAt)
            m_divergedAt = frame;
    }
}

void LevelRun::OpenHashes()
{
    m_hashes = m_partialHashes.empty()
                   ? OpenInPlace(m_line.Hashes)
                   : ::open(m_partialHashes.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (m_hashes < 0)
        NoteHashesRefused();
}

void LevelRun::WriteHashes(std::string_view line)
{
    if (m_hashes < 0 || !m_hashesRefused.empty())
        return;
    if (!WriteAll(m_hashes, AsBytes(line))) {
        m_hashesReaderLeft = errno == EPIPE;
        NoteHashesRefused();
    }
}

void LevelRun::NoteHashesRefused()
{
    if (m_hashesRefused.empty())
        m_hashesRefused = ReasonOfRefusal(errno);
}

void LevelRun::CloseHashes()
{
    if (m_hashes >= 0 && ::close(m_hashes) != 0 && errno != EINTR)
        NoteHashesRefused();
    m_hashes = -1;
}

void LevelRun::WriteResults()
{
    m_player->StopPlayerLoop();
    // This saves the recording, as the input source decides (`LocalInputProxy::Finish`, Engine/Simulation/Input). It
    // goes first: a game that was played by hand cannot be had again.
    for (Routine finish = m_player->World()->Sim().Input->Proxy().Finish(); finish.Step();)
        m_application.RunFrame();
    if (!m_line.Screenshot.empty())
        m_application.SaveScreenshot(m_line.Screenshot);
    if (!m_line.Hashes.empty()) {
        CloseHashes();
        if (!m_hashesRefused.empty())
            throw std::runtime_error(fmt::format("Cannot write {}: {}",
                                                 m_partialHashes.empty() ? m_line.Hashes : m_partialHashes.string(),
                                                 m_hashesRefused));
        if (m_partialHashes.empty())
            return;
        std::error_code error;
        std::filesystem::rename(m_partialHashes, m_line.Hashes, error);
        if (error)
            throw std::runtime_error(fmt::format("Cannot write {}: {}", m_line.Hashes, error.message()));
        m_partialHashes.clear();
        m_unfinishedHashes.reset();
    }
}

ExitStatus LevelRun::Run()
{
    try {
        m_application.Run([this] { return AfterFrame(); });
    } catch (const std::bad_alloc&) {
        // Memory gone ends the run as such, but a game that was played still leaves its recording and hashes up to
        // that frame where what memory is left allows it, as a game that failed does: the run that ran out is the one
        // to play again. What cannot be written then is lost, and the run ends as memory gone all the same.
        try {
            if (m_player && m_player->World() && m_player->World()->Sim().Input->HasProxy())
                WriteResults();
        } catch (const std::exception&) {
        }
        throw;
    }
    if (!m_unbuilt.empty())
        throw std::runtime_error("The level cannot be played: " + m_unbuilt);
    // The window may have been closed while the level was loading.
    if (!m_player || !m_player->World()) {
        if (m_player && !m_player->Failure.empty())
            throw std::runtime_error(m_player->Failure);
        return ExitStatus::Done;
    }

    // A game that failed while it was played still leaves its recording and hashes up to that frame, so that the
    // failure can be played again; the failure is what the run reports. One whose load failed before it had its input
    // source was never played, and leaves nothing.
    if (!m_player->Failure.empty()) {
        try {
            if (m_player->World()->Sim().Input->HasProxy())
                WriteResults();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            fmt::print(stderr, "zevo: {}\n", Escaped(error.what()));
        }
        throw std::runtime_error(m_player->Failure);
    }
    WriteResults();
    // A replay that has diverged ended as some other game would have: its ending is not the recorded game's.
    if (m_divergedAt) {
        fmt::print(stderr, "zevo: The replay diverged at frame {}. Run it with --log to see how.\n", *m_divergedAt);
        return ExitStatus::ReplayDiverged;
    }
    fmt::print("frames={} result={}\n", m_frames, ResultOf(m_player->World()->Sim()));
    return ExitStatus::Done;
}

} // namespace

Path PartialHashesFile(const Path& hashes)
{
    return Path(hashes.string() + ".partial");
}

std::string_view ResultOf(const Simulation::SimContext& sim)
{
    if (!sim.EndGame->GameEnded())
        return "none";
    return sim.EndGame->GetEndStatusForPlayer(sim.Data.CurrentPlayerId) == EndStatus::Victory ? "victory" : "defeat";
}

ExitStatus RunLevel(const CommandLine& line)
{
    const std::string dataDirectory = line.DataDirectory.empty() ? DefaultDataDirectory().string() : line.DataDirectory;
    return LevelRun(line, dataDirectory, LevelSourceOf(line)).Run();
}

} // namespace ZEVO::Tolvane
