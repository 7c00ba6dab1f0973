// Answers the Lua host from the kernel: the patch, the settings, the scenes and the soft restart; see
// KernelLuaEnvironment.h.
#include "Game/Shell/Lua/KernelLuaEnvironment.h"

#include "Engine/Player/ZEVOPlayer.h"
#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Analytics/GameStateUserPropertyLog.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Kernel/LuaHost.h"
#include "Game/Shell/Launch/GameLaunchDiagnoser.h"
#include "Game/Shell/Launch/RestartManager.h"
#include "Game/Shell/Lua/DataManagerBindings.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Lua/LuaSceneObjects.h"
#include "Game/Shell/Lua/OnlineBindings.h"
#include "Game/Shell/Lua/ServiceBindings.h"
#include "Game/Shell/Services/CommandLineInterpreter.h"
#include "Game/Shell/Services/CrashReportingManager.h"
#include "Game/Shell/Services/SimulationManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Lua/JsonValues.h"
#include "Platform/Scene/Scene.h"

namespace ZEVO::Tolvane {

// Gives a pointer from the kernel's patch files and no copy, so the caller must not use it after
// those files are gone. Without a kernel the answer is null, as for a path with no patch.
const Platform::Bytes* KernelLuaEnvironment::PatchFile(std::string_view path) const
{
    const GameKernel* kernel = GameKernel::Instance();
    return kernel ? kernel->PatchFiles().Find(path) : nullptr;
}

std::string KernelLuaEnvironment::PatchVersion() const
{
    const GameKernel* kernel = GameKernel::Instance();
    // The version is asked for only once the kernel is known to exist. No kernel and no patch
    // version both give an empty string, so the caller can't tell them apart.
    return kernel && kernel->PatchVersion() ? *kernel->PatchVersion() : std::string();
}

std::string KernelLuaEnvironment::ResourceVersion() const
{
    // The version is static, so this answers even before there is a kernel instance; unset, it
    // gives an empty string.
    return GameKernel::ResVersion.value_or("");
}

Platform::Path KernelLuaEnvironment::DataDirectory() const
{
    // Comes from the scene's player services and not from the kernel. An empty path here makes the
    // data file functions of `Host` throw.
    return Engine::Player::PlayerServices::Of(m_scene).DataDirectory;
}

std::string KernelLuaEnvironment::CombineUrl(std::string_view server, std::string_view path) const
{
    return GameKernel::CombineUrl(server, path);
}

void KernelLuaEnvironment::SetCrashKey(std::string_view key, std::string_view value)
{
    if (CrashReportingManager* reports = CrashReportingManager::Instance())
        reports->SetCustomKey(std::string(key), std::string(value));
}

void KernelLuaEnvironment::ReportHandledException(std::string_view message)
{
    // The reporter takes an exception object, so the message is put into one. Nothing is thrown,
    // and the Lua code that reported it goes on.
    if (CrashReportingManager* reports = CrashReportingManager::Instance())
        reports->LogApplicationException(std::runtime_error(std::string(message)));
}

void KernelLuaEnvironment::LogEvent(std::string_view name, const Platform::Json& parameters)
{
    EventLogger::LogEvent(std::string(name), parameters);
}

void KernelLuaEnvironment::SetUserProperty(std::string_view key, const Platform::Json& value)
{
    const std::string name(key);
    // The JSON type picks the kind of property: true goes as a boolean, 3 as the double 3.0, and a
    // string as it is, since `Dump` would add quotes. Everything else goes as its JSON text, so a
    // list of 1 and 2 arrives as "[1,2]" and null as "null".
    if (value.IsBool())
        EventLogger::SetUserPropertyBoolean(name, value.AsBool());
    else if (value.IsNumber())
        EventLogger::SetUserProperty(name, value.AsDouble());
    else
        EventLogger::SetUserPropertyString(name, value.IsString() ? value.AsString() : value.Dump());
}

void KernelLuaEnvironment::SetPaused(bool paused)
{
    // Only the analytics hear of the pause here; this call doesn't stop the scene.
    GameStateUserPropertyLog::SetPause(paused);
}

void KernelLuaEnvironment::UpdateGameState()
{
    GameStateUserPropertyLog::UpdateGameState();
}

void KernelLuaEnvironment::EndGameState()
{
    GameStateUserPropertyLog::SetGameEndState();
}

void KernelLuaEnvironment::MarkRestarting()
{
    // Raises a flag for the event log and restarts nothing; the restart itself is `SoftRestart`.
    EventLogger::IsRestart = true;
}

void KernelLuaEnvironment::UpdateLaunchState(std::string_view state)
{
    // The diagnoser is looked up on each call and not kept, so a report made while the scene has
    // none is simply dropped. The next two methods do the same.
    if (GameLaunchDiagnoser* diagnoser = GameLaunchDiagnoser::Get(m_scene))
        diagnoser->UpdateState(std::string(state));
}

void KernelLuaEnvironment::SetLaunchProperty(std::string_view key, std::string_view value)
{
    if (GameLaunchDiagnoser* diagnoser = GameLaunchDiagnoser::Get(m_scene))
        diagnoser->SetProperty(std::string(key), std::string(value));
}

void KernelLuaEnvironment::FinishLaunch()
{
    if (GameLaunchDiagnoser* diagnoser = GameLaunchDiagnoser::Get(m_scene))
        diagnoser->Finish();
}

void KernelLuaEnvironment::SetTargetFrameRate(int framesPerSecond)
{
    // This is a callable that may not be set, and calling it unset would fail. Without it the
    // frame rate request has no effect.
    if (GameKernel::SetTargetFrameRate)
        GameKernel::SetTargetFrameRate(framesPerSecond);
}

void KernelLuaEnvironment::SoftRestart()
{
    RestartManager::Restart(m_scene);
}

// The status is left unnamed because it goes no further: the scene is only asked to quit.
void KernelLuaEnvironment::Quit(int)
{
    m_scene.RequestQuit();
}

void KernelLuaEnvironment::ReportBrokenAssets()
{
    if (GameKernel* kernel = GameKernel::Instance())
        kernel->OnFailedLoadAssetbundle();
}

void KernelLuaEnvironment::LoadScene(std::string name)
{
    // The shell's scenes are offered as scene assets, so the scene loads them by name like any other.
    m_scene.Load(std::move(name));
}

namespace {

// Turns a missing level starter into a Lua error that the script can catch, in place of a null
// dereference. The lookup happens on each call, so the Lua object may be made before the manager
// exists.
SimulationManager& RequireSimulationManager()
{
    SimulationManager* manager = SimulationManager::Instance();
    if (!manager)
        throw Lua::Error("The game has no level starter.");
    return *manager;
}

// Keeps no pointer to the manager, so it may outlive one and work with the next.
class SimulationManagerObject : public Lua::Object {
public:
    SimulationManagerObject() : m_members(*this)
    {
        // The level's name defaults to the level, and a missing data context to an empty one.
        m_members.Method("PlayLevel", [](std::string level, std::optional<std::string> name, Lua::Value dataContext,
                                         std::optional<std::string> baseLevelEntry) {
            Platform::Json context = dataContext.IsNil() ? Platform::Json::Object() : Lua::ToJson(dataContext);
            // With only the level "forest" given, the name is "forest" too, the context is an
            // empty object and the base entry is "". Only nil brings in the default: an empty name
            // stays empty.
            RequireSimulationManager().PlayLevel(level, name.value_or(level), std::move(context),
                                                 baseLevelEntry.value_or(""));
        });
        // Needs no level starter, since the call is static and works on the player's scene object;
        // it can therefore stop a player when `PlayLevel` would throw.
        m_members.Method("StopPlayerLoop", [](Lua::Value player) {
            Platform::SceneObject* object = SceneObjectRef::Unwrap(player);
            if (!object)
                throw Lua::Error("StopPlayerLoop needs the scene object of a level player.");
            SimulationManager::StopPlayerLoop(*object);
        });
        m_members.Method("EnterPlayMode", [] { RequireSimulationManager().EnterPlayMode(); });
        m_members.Method("ExitPlayMode", [] { RequireSimulationManager().ExitPlayMode(); });
    }

    std::string TypeName() const override { return "SimulationManager"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    LuaMembers m_members;
};

/// The developer console's commands, for the game code's console: `CommandLineInterpreter.Run("log off")`.
class CommandLineInterpreterObject : public Lua::Object {
public:
    explicit CommandLineInterpreterObject(Platform::Scene& scene) : m_members(*this)
    {
        // The scene is captured by reference, so it must outlive this object and the Lua values
        // that hold it.
        m_members.Method("Run", [&scene](std::optional<std::string> command) {
            // A nil command gives false without running anything; otherwise the result is what the
            // interpreter answers.
            return command && CommandLineInterpreter::Run(scene, *command);
        });
    }

    std::string TypeName() const override { return "CommandLineInterpreter"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    LuaMembers m_members;
};

} // namespace

// Called while `Host` is being filled. Each `expose` sets one entry, and a later one replaces an
// earlier one of the same name.
void KernelLuaEnvironment::ExposeServices(const std::function<void(std::string, Platform::Lua::Value)>& expose)
{
    expose("SimulationManager", Lua::Value(std::make_shared<SimulationManagerObject>()));
    expose("CommandLineInterpreter", Lua::Value(std::make_shared<CommandLineInterpreterObject>(m_scene)));
    expose("DataManager", MakeDataManagerObject());
    ExposeKernelServices(expose);
    // The online services need the Lua state, which comes from the registered host. That host must
    // therefore be registered before the bindings are installed, or these entries are left out of
    // `Host`.
    if (LuaHost* host = LuaHost::Instance())
        ExposeOnlineServices(m_scene, host->LuaEnv(), expose);
}

} // namespace ZEVO::Tolvane
