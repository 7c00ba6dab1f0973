// Builds the shell's scenes and services and runs the game from its launch scene until it quits (`RunShell`); see
// ShellRun.h.
#include "Game/Program/ShellRun.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Common/Build.h"
#include "Engine/Common/DebugFlag.h"
#include "Engine/Player/Stage/ScenePresentation.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Game/Online/Multiplayer/MultiplayerFacade.h"
#include "Game/Online/Projects/PlatformManager.h"
#include "Game/Program/OnlinePlay.h"
#include "Game/Program/PausedFrames.h"
#include "Game/Program/StopSignals.h"
#include "Game/Program/TestSteps.h"
#include "Game/Shell/Home/DeveloperOverlays.h"
#include "Game/Shell/Home/HomeScene.h"
#include "Game/Shell/Home/MultiplayerTest.h"
#include "Game/Shell/Home/UiSound.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/ServiceFactories.h"
#include "Game/Shell/Kernel/ShellScenes.h"
#include "Game/Shell/Launch/GameLaunch.h"
#include "Game/Shell/Launch/IngameDebugStarter.h"
#include "Game/Shell/Launch/LaunchPagePopup.h"
#include "Game/Shell/Launch/StartPage.h"
#include "Game/Shell/Level/GameController.h"
#include "Game/Shell/Lua/ArcadeEntries.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaTypes.h"
#include "Game/Shell/Lua/LuaVariableInspectorPanel.h"
#include "Game/Shell/Services/OnlineServices.h"
#include "Game/Shell/Services/SimulationManager.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Desktop/Application.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Ui/UiAssetTypes.h"

#include <fmt/core.h>

namespace ZEVO::Tolvane {

using namespace Engine;
using namespace Platform;
namespace EngineUtil = Common::EngineUtil;

namespace {

/// A GET on the project platform for the level's remote images, which leaves `body` empty when it fails.
Routine GetFromPlatform(Scene& scene, std::string target, std::optional<Bytes>& body)
{
    PlatformManager* platform = scene.FindFirst<PlatformManager>(Search::All);
    if (!platform)
        co_return;
    // The platform outlives the level; what it answers after the level has gone lands here, not in this routine.
    const auto reply = std::make_shared<std::optional<std::optional<Bytes>>>();
    platform->GetBinary(platform->PlatformUrl() + target, [reply](int code, std::optional<Bytes> bytes) {
        *reply = code == 0 ? std::move(bytes) : std::nullopt;
    });
    while (!reply->has_value())
        co_await NextFrame();
    body = std::move(**reply);
}

/// A level, as the game code prepared it with `SimulationManager.PlayLevel`: the HUD and a level player.
void BuildLevelScene(Scene& scene)
{
    scene.Instantiate(*scene.Assets().Require<ObjectTemplate>(UI::UiManager::TemplateAddress));
    auto& player = scene.Create("Player").Add<Player::ZEVOPlayer>();
    auto presentation = std::make_shared<Engine::Player::ScenePresentation>();
    player.Presentation = presentation;
    // A match that matchmaking has started is played here; otherwise the level plays alone.
    if (auto* multiplayer = scene.FindFirst<MultiplayerManagerX>(Search::All)) {
        const auto& game = multiplayer->Manager().Client().GameMetadata;
        if (game.Started && !game.Finished)
            player.Match = multiplayer->Manager().Match();
    }
    // The HUD reports to the game's Lua code through it, from the moment the level has a world, and sends its
    // analytics to the game's.
    auto& controller = scene.Create("GameController").Add<GameController>();
    presentation->SetGameController(&controller);
    presentation->SetAnalytics(&controller);
    presentation->SetRemoteImageGet([&scene](std::string target, std::optional<Bytes>& body) {
        return GetFromPlatform(scene, std::move(target), body);
    });
    scene.Create("LuaVariableInspector").Add<LuaVariableInspectorPanel>();
    AddDeveloperTools(scene);
    // It applies the debug overrides of the pending level, and makes the shell when the scene is started alone.
    scene.Create("IngameDebugStarter").Add<IngameDebugStarter>();
}

/// The kernel's services that live in the libraries above the shell.
ServiceFactories MakeServiceFactories(const std::string& dataDirectory)
{
    ServiceFactories factories;
    OnlineServices::Fill(factories, dataDirectory);
    factories.LuaManager = [](Scene& scene, SceneObject& kernel) -> BaseMonoSingleton& {
        return MonoSingleton<LuaHost>::Create<LuaManager>(scene, &kernel);
    };
    factories.UISoundManager = [](Scene& scene, SceneObject& kernel) -> BaseMonoSingleton& {
        return MonoSingleton<UISoundManager>::Create(scene, &kernel);
    };
    factories.NPCManager = [](Scene& scene, SceneObject& kernel) -> BaseMonoSingleton& {
        return MonoSingleton<NPCManager>::Create(scene, &kernel);
    };
    return factories;
}

class ShellRun {
public:
    ShellRun(const CommandLine& line, const std::string& dataDirectory)
        : m_line(line), m_application({.Headless = line.Headless, .DataDirectory = dataDirectory}),
          m_scene(m_application.GetScene())
    {
        m_scene.AddService<EngineUtil::DebugFlagStore>(m_scene.Service<Preferences>(), dataDirectory);
        if (line.Log) {
            EngineUtil::Logging::EnableDebugLog.Override(true);
            EngineUtil::Logging::EnableLuaLog.Override(true);
            Build::OutputDebugLog = true;
        }
        GameController::ForceDebugLog = line.Log;
        EngineUtil::SetTimingSource([&time = m_scene.Time()] {
            return EngineUtil::HostTime{time.FrameCount, static_cast<float>(time.UnscaledNow), time.UnscaledDelta};
        });
        m_scene.AddService<Assets::AssetLoader>(m_application.Assets(), dataDirectory);
        Player::AddPlayerAssetTypes(m_application.Assets());
        AddUiAssetTypes(m_application.Assets());
        AddShellLuaTypes(m_application.Assets());
        AddShellHomeTypes(m_application.Assets());
        m_scene.AddService<ServiceFactories>(MakeServiceFactories(dataDirectory));
        Player::PlayerServices::Of(m_scene).DataDirectory = dataDirectory;
        // The game asks for -1, "as fast as the platform goes", when the 30 fps setting is off. On the desktop that
        // would spin the processor for frames that no one sees, where the display paces nothing: 60 takes its place.
        GameKernel::SetTargetFrameRate = [this](int rate) { m_application.TargetFrameRate = rate < 0 ? 60 : rate; };
        GameController::SetTargetFrameRate = GameKernel::SetTargetFrameRate;
        SimulationManager::LevelFolder = (ContentDirectory() / "Levels").string();

        ShellScenes& scenes = m_scene.AddService<ShellScenes>(m_scene);
        scenes.Register(std::string(GameLaunch::SceneName), GameLaunch::BuildScene);
        scenes.Register("Loading", [](Scene&) {});
        scenes.Register("Level", BuildLevelScene);
        scenes.Register("Home", BuildHomeScene);
        scenes.Register(std::string(MultiplayerTest::SceneName), BuildMultiplayerTestScene);
        RegisterArcadeScenes(scenes);
        scenes.OnBuildFailed = [this](const std::string& scene, const std::string& reason) {
            if (!m_unbuilt)
                m_unbuilt.emplace(scene, reason);
        };
        m_firstScene = TakeLaunchAddresses(line.LaunchAddresses).value_or(std::string(GameLaunch::SceneName));
        if (line.PlayOnline)
            m_onlinePlay.emplace(m_scene);
        if (!line.TestSteps.empty())
            m_steps = TestSteps::Load(line.TestSteps);
    }

    ~ShellRun()
    {
        GameKernel::SetTargetFrameRate = nullptr;
        GameController::SetTargetFrameRate = nullptr;
        EngineUtil::SetTimingSource({});
    }

    ExitStatus Run()
    {
        GameLaunch::Failure.clear();
        m_scene.Load(m_firstScene);
        std::exception_ptr failure;
        m_application.Run([&] {
            try {
                return AfterFrame();
            } catch (const std::exception&) {
                // The program goes down in order, with its services, before it says why. The exception is kept as it
                // is, so that memory gone is still told as such.
                failure = std::current_exception();
                return true;
            }
        });
        if (!GameLaunch::Failure.empty())
            throw std::runtime_error("The game could not start: " + GameLaunch::Failure);
        if (failure)
            std::rethrow_exception(failure);
        if (!m_line.Screenshot.empty())
            m_application.SaveScreenshot(m_line.Screenshot);
        if (m_onlinePlay)
            fmt::print("frames={} result={} player={}\n", m_onlinePlay->Frames(),
                       m_onlinePlay->Result().value_or("none"), m_onlinePlay->Player());
        const std::optional<int> status = GameKernel::ExitStatus;
        return status && *status != 0 ? ExitStatus::Failed : ExitStatus::Done;
    }

private:
    bool AfterFrame()
    {
        if (StopSignals::Received())
            return true;
        if (m_unbuilt)
            LeaveUnbuiltScene();
        if (m_steps &&
            m_steps->AfterFrame(m_scene, [this](const std::string& file) { m_application.SaveScreenshot(file); }))
            return true;
        if (m_scene.Input().WasPressed(Key::F1))
            ToggleDeveloperPanel(m_scene);
        const Player::ZEVOPlayer* player = Player::PlayerServices::Of(m_scene).Instance.Get();
        if (player && player->World()) {
            const int frame = player->World()->Sim().Input->Clock().FrameCount;
            if (player != m_lastPlayer)
                m_counted += m_lastFrames;
            else if (frame == m_lastFrames)
                m_paused.AfterFrame(player->World()->Sim(), m_scene.Time());
            m_lastPlayer = player;
            m_lastFrames = frame;
        }
        if (m_onlinePlay && m_onlinePlay->Step())
            return true;
        return m_line.Frames && m_counted + m_lastFrames + m_paused.Count() >= *m_line.Frames;
    }

    /// A level chosen in the game whose scene cannot be made goes back to the game, which says why, as one that fails
    /// to load does. Nothing else can go on without its scene, nor can a level that no game scene would leave.
    void LeaveUnbuiltScene()
    {
        const auto [scene, reason] = *std::exchange(m_unbuilt, std::nullopt);
        if (scene == "Level" && GameController::ReportFailure(reason))
            return;
        throw std::runtime_error(fmt::format("The scene {} cannot be made: {}", scene, reason));
    }

    const CommandLine& m_line;
    Application m_application;
    Scene& m_scene;
    /// The launch scene, or an arcade entry for a launch address.
    std::string m_firstScene;
    std::optional<TestSteps> m_steps;
    const Player::ZEVOPlayer* m_lastPlayer = nullptr;
    int m_lastFrames = 0;
    int m_counted = 0;
    PausedFrames m_paused;
    std::optional<OnlinePlay> m_onlinePlay;
    /// The scene whose builder failed, and why, until the frame is over.
    std::optional<std::pair<std::string, std::string>> m_unbuilt;
};

} // namespace

ExitStatus RunShell(const CommandLine& line)
{
    // The game would only quit, before any window, for an address that it cannot follow.
    if (!line.LaunchAddresses.empty() && std::ranges::none_of(line.LaunchAddresses, [](const std::string& address) {
            return ParseArcadeLaunch(address).has_value();
        }))
        throw std::runtime_error(
            fmt::format("{} names no project: a launch address holds \"?id=\" and the project's number.",
                        MaskToken(line.LaunchAddresses.front())));
    // Without a window no one can press anything at home, so nothing would ever end the game: a level's frames, which
    // `--frames` counts, begin only once a player has chosen one.
    if (line.Headless && !line.PlayOnline && line.TestSteps.empty()) {
        fmt::print(stderr, "zevo: --headless plays a level or a replay alone: give --level DIR or --replay FILE. The "
                           "home screen needs a window.\n");
        return ExitStatus::BadUsage;
    }
    // A game chosen at home is recorded by no one: asked for here, a recording or a hash list would be silently
    // missing at the end.
    if (!line.Record.empty() || !line.Hashes.empty()) {
        fmt::print(stderr, "zevo: --record and --hashes write a level or a replay played alone: give --level DIR or "
                           "--replay FILE.\n");
        return ExitStatus::BadUsage;
    }
    const std::string dataDirectory = line.DataDirectory.empty() ? DefaultDataDirectory().string() : line.DataDirectory;
    return ShellRun(line, dataDirectory).Run();
}

} // namespace ZEVO::Tolvane
