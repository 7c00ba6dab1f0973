// Decides how a level start is prepared for the level scene, and hands the merged data to the Lua code's upgrades
// (`SimulationManager::ApplyUpgradeToHost`); see SimulationManager.h.
#include "Game/Shell/Services/SimulationManager.h"

#include "Engine/Common/Build.h"
#include "Engine/Common/DebugFlag.h"
#include "Engine/Player/ZEVOPlayer.h"
#include "Engine/Terrain/Cameras/ImageEffects.h"
#include "Game/Proto/configuration.pb.h"
#include "Game/Shell/Kernel/App.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/LuaHost.h"
#include "Platform/Core/Files.h"
#include "Platform/Lua/State.h"

namespace ZEVO::Tolvane {

using namespace Platform;
using Engine::Player::LevelSource;
namespace EngineUtil = Engine::Common::EngineUtil;

namespace {

/// The Lua game code's simulation manager, or nil without the Lua host.
Lua::Value ScriptSimulationManager()
{
    LuaHost* host = LuaHost::Instance();
    return host ? host->LuaEnv().Run("return SimulationManager:GetInstance()", "chunk") : Lua::Value();
}

} // namespace

void SimulationManager::ApplyUpgradeToHost(Engine::Native::NativeDataFile& data)
{
    const Lua::Value manager = ScriptSimulationManager();
    if (manager.IsNil())
        return;
    EngineUtil::LogTiming("====> Before apply upgrade (to the loaded data)");
    // The data is lent for the call only: what the game code keeps of it fails when used later.
    const LentDataFile lent = LuaHost::Instance()->LendDataFile(data);
    manager.Get("ApplyUpgradeToHost").Call({manager, lent.Value});
    EngineUtil::LogTiming("====> After apply upgrade (to the loaded data)");
}

Routine SimulationManager::ApplyUpgradeInPreload(Engine::Native::NativeDataFile& data)
{
    // A routine runs at once up to its first wait, so the Lua call is made now; the rest waits until the level player
    // steps the routine. The data is lent until the game code's routine has ended.
    const Lua::Value manager = ScriptSimulationManager();
    if (manager.IsNil())
        co_return;
    EngineUtil::LogTiming("====> Before apply upgrade (in preload)");
    const LentDataFile lent = LuaHost::Instance()->LendDataFile(data);
    Lua::Value routine = manager.Get("ApplyUpgradeInPreload").Call({manager, lent.Value});
    co_await LuaHost::Instance()->WaitForLuaRoutine(std::move(routine));
    EngineUtil::LogTiming("====> After apply upgrade (in preload)");
}

void SimulationManager::PlayLevel(const std::string& level, const std::string& levelName, Json dataContext,
                                  const std::string& baseLevelEntry)
{
    LevelSource source;
    source.LevelName = levelName;
    source.Level = level;
    source.DataContext = std::move(dataContext);
    if (const GameKernel* kernel = GameKernel::Instance())
        source.PatchFiles = kernel->SharedPatchFiles();
    source.BaseLevelEntry = baseLevelEntry;
    if (!LevelFolder.empty()) {
        source.LoadLevelFromDisk = true;
        source.DiskLevelPath = LevelFolder;
    }
    // Whether the app plays the platform's projects follows from the holder alone, as the static data does: an app
    // asset that carries no configuration still keeps this game's data and rules out of its levels.
    const App* app = App::Instance();
    source.NoTolvane = app != nullptr;
    if (app && app->Configuration()) {
        const auto& configuration = *app->Configuration();
        source.PortraitMode =
            configuration.resolution().orientation() == zevo::platform::proto::ResolutionConfiguration::PORTRAIT;
        source.DisableNavmeshObstaclesInRvo = configuration.game().disable_navmesh_obstacles_in_rvo();
        source.TransitionMaps.assign(configuration.transition_maps().begin(), configuration.transition_maps().end());
        if (configuration.has_project_settings())
            source.ProjectSettings =
                std::make_shared<Engine::Player::ProjectSettingsMessage>(configuration.project_settings());
    }
    // A level folder's own settings hold here as when the level is played alone, so that it looks the same either way.
    // The level's name comes from the game code, which may have it from a server: only a folder inside the level
    // folder is read.
    const std::optional<Path> levelFolder = source.LoadLevelFromDisk ? JoinInside(LevelFolder, level) : std::nullopt;
    if (source.LoadLevelFromDisk && !levelFolder)
        Log::Error("The level \"{}\" lies outside the level folder {}; its settings are not read.", level, LevelFolder);
    if (levelFolder) {
        try {
            if (const auto settings = Engine::Player::ReadProjectSettingsFile(*levelFolder))
                Engine::Player::UseProjectSettings(source, *settings);
        } catch (const std::runtime_error& error) {
            Log::Error("{}", error.what());
        }
    }
    Engine::Player::PlayerServices::Of(GetScene()).OverridingLevelSource = std::move(source);
}

void SimulationManager::StopPlayerLoop(SceneObject& player)
{
    if (auto* found = player.Get<Engine::Player::ZEVOPlayer>())
        found->StopPlayerLoop();
}

void SimulationManager::SwitchFogOff()
{
    for (Engine::Terrain::DeferredFogEffect* fog : GetScene().FindAll<Engine::Terrain::DeferredFogEffect>(Search::All))
        fog->SetEnabled(false);
}

} // namespace ZEVO::Tolvane
