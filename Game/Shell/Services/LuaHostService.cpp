/*
 * Joins the Lua host to the shell around it, in both directions. OnCreate puts a LuaManager on the
 * service's own object and hands it this service as its environment; VM work such as Initialize,
 * InitLua and LaunchLuaEntry is passed to that manager, so it must exist first. Calls coming back
 * from Lua are turned into calls on the kernel, analytics, crash reporting and launch diagnosis,
 * several of which are skipped when their target does not exist. ExposeServices adds wrapper
 * objects whose methods are lambdas kept in a LuaMembers table.
 */
#include "Game/Shell/Services/LuaHostService.h"

#include "Engine/Player/ZEVOPlayer.h"
#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Analytics/GameStateUserPropertyLog.h"
#include "Game/Shell/Kernel/GameKernel.h"
#include "Game/Shell/Launch/GameLaunchDiagnoser.h"
#include "Game/Shell/Launch/RestartManager.h"
#include "Game/Shell/Launch/StartPage.h"
#include "Game/Shell/Lua/LuaManager.h"
#include "Game/Shell/Lua/LuaMembers.h"
#include "Game/Shell/Services/CrashReportingManager.h"
#include "Game/Shell/Services/SimulationManager.h"
#include "Platform/Lua/State.h"

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

/// The loading page as the game's Lua code holds it once the launcher has handed it over.
class StartPageObject final : public Lua::Object {
public:
    // The lambdas capture this, so they hold for this one object only; LaunchLuaEntry builds it in
    // place with make_shared and shares it by pointer instead of copying it.
    explicit StartPageObject(StartPage& page) : m_page(page), m_members(*this)
    {
        m_members.Method("SetLoadingProgress", [this](double progress) { Page().SetLoadingProgress(float(progress)); });
        m_members.Method("FinishOnePhaseLoading", [this] { Page().FinishOnePhaseLoading(); });
        m_members.Method("SetDownloadingProgress",
                         [this](double progress) { Page().SetDownloadingProgress(float(progress)); });
        m_members.Method("InitHotUpdateProgress", [this] { Page().InitHotUpdateProgress(); });
        m_members.Method("ResetLoadingPageEventSystem", [this] { Page().ResetLoadingPageEventSystem(); });
        m_members.Method("SetVersionText", [this](std::string text) { Page().SetVersionText(text); });
        m_members.Method("Hide", [this] { Page().Hide(); });
    }

    std::string TypeName() const override { return "StartPage"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

    // Gives the page back to C++ as a pointer, for the callback that runs after loading.
    StartPage* Target() const { return m_page.Get(); }

private:
    StartPage& Page() const { return *m_page; }

    Handle<StartPage> m_page;
    LuaMembers m_members;
};

/// `Host.SimulationManager`: the level start.
class SimulationManagerObject final : public Lua::Object {
public:
    SimulationManagerObject() : m_members(*this)
    {
        // The two optional arguments may be left out in Lua. A missing or empty context becomes a
        // null Json without being parsed, and a missing base level entry becomes an empty string.
        m_members.Method("PlayLevel", [](std::string level, std::string levelName, std::optional<std::string> context,
                                         std::optional<std::string> baseLevelEntry) {
            // Looked up at each call, not when the wrapper is made, so the wrapper can be exposed
            // before a simulation manager exists. Until then a call ends in a Lua error.
            SimulationManager* manager = SimulationManager::Instance();
            if (!manager)
                throw Lua::Error("There is no simulation manager.");
            // The data context comes as JSON text, so that it keeps its order.
            manager->PlayLevel(level, levelName, context && !context->empty() ? Json::Parse(*context) : Json(),
                               baseLevelEntry.value_or(""));
        });
    }

    std::string TypeName() const override { return "SimulationManager"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    LuaMembers m_members;
};

/// `Host.Console`: the developer console's commands.
class ConsoleObject final : public Lua::Object {
public:
    explicit ConsoleObject(Scene& scene) : m_members(*this)
    {
        // The handler holds a reference to the scene, not a handle, so the scene must outlive each
        // use of this object from Lua.
        m_members.Method("Run", [&scene](std::string line) { return CommandLineInterpreter::Run(scene, line); });
    }

    std::string TypeName() const override { return "Console"; }
    Lua::Value Get(const Lua::Value& key) override { return m_members.Get(key); }

private:
    LuaMembers m_members;
};

// Can return null, which the three launch methods below take as nothing to report to.
GameLaunchDiagnoser* Diagnoser(Scene& scene)
{
    return GameLaunchDiagnoser::Get(scene);
}

} // namespace

void LuaHostService::OnCreate()
{
    MonoSingleton::OnCreate();
    // The manager sits on the same scene object as this service. The cast picks the
    // LuaHostEnvironment base, through which the manager asks for the shell's data.
    m_manager = Object().Add<LuaManager>(static_cast<LuaHostEnvironment&>(*this));
}

void LuaHostService::Initialize()
{
    m_manager->Initialize();
}

Lua::State& LuaHostService::LuaEnv()
{
    // The state is null until the manager has made its VM, so asking too early throws instead of
    // returning a reference to nothing.
    Lua::State* state = m_manager->LuaEnv();
    if (!state)
        throw std::logic_error("The Lua host has not been initialised.");
    return *state;
}

Routine LuaHostService::InitLua(std::function<void(float)> progress)
{
    return m_manager->InitLua(std::move(progress));
}

void LuaHostService::LaunchLuaEntry(std::function<StartPage*()> startLoadingPage,
                                    std::function<void(StartPage*)> afterLoadingPage)
{
    // Wraps the page for Lua. A missing callback or a null page both become nil, so the Lua side
    // has a single case to test for.
    auto start = [startLoadingPage = std::move(startLoadingPage)]() -> Lua::Value {
        StartPage* page = startLoadingPage ? startLoadingPage() : nullptr;
        return page ? Lua::Value(std::make_shared<StartPageObject>(*page)) : Lua::Value();
    };
    // The way back: only a value that really is a StartPageObject yields a page. Nil, a number or
    // another kind of object gives the callback a null pointer, so it has to accept one.
    auto after = [afterLoadingPage = std::move(afterLoadingPage)](const Lua::Value& value) {
        const auto* object = value.GetType() == Lua::Type::Object
                                 ? dynamic_cast<const StartPageObject*>(value.AsObject().get())
                                 : nullptr;
        if (afterLoadingPage)
            afterLoadingPage(object ? object->Target() : nullptr);
    };
    // Both callbacks were moved into the lambdas, so the routine does not depend on this
    // function's parameters after it returns.
    m_manager->StartRoutine(m_manager->LaunchLuaEntry(std::move(start), std::move(after)));
}

void LuaHostService::SetAsyncUploadTimeSlice(int milliseconds)
{
    // Kept for AsyncUploadTimeSlice() to return; it is 2 until the first call here, and the number
    // is taken without a range check.
    m_asyncUploadTimeSlice = milliseconds;
    Log::Info("Asset uploads now take at most {} ms a frame.", milliseconds);
}

void LuaHostService::SetAsyncUploadBufferSize(int megabytes)
{
    m_asyncUploadBufferSize = megabytes;
    Log::Info("Asset uploads now use a buffer of {} MB.", megabytes);
}

LuaHostEnvironment& LuaHostService::Environment()
{
    static LuaHostEnvironment nowhere;
    // A dynamic_cast of a null pointer gives null, so having no host and having a host of another
    // class both lead to the shared fallback object.
    LuaHostService* service = dynamic_cast<LuaHostService*>(LuaHost::Instance());
    return service ? static_cast<LuaHostEnvironment&>(*service) : nowhere;
}

const std::map<std::string, Bytes>& LuaHostService::PatchFiles() const
{
    // The map is rebuilt at each call and returned by reference. A caller that keeps iterators or
    // element references from an earlier call loses them here; without a kernel the map is simply
    // empty.
    m_patchFiles.clear();
    if (const GameKernel* kernel = GameKernel::Instance()) {
        for (const auto& [name, bytes] : kernel->PatchFiles())
            m_patchFiles.emplace(name, bytes);
    }
    return m_patchFiles;
}

std::string LuaHostService::PatchVersion() const
{
    const GameKernel* kernel = GameKernel::Instance();
    return kernel ? kernel->PatchVersion().value_or("") : std::string();
}

std::string LuaHostService::ResourceVersion() const
{
    // Static in the kernel, so unlike the patch version this needs no running kernel instance.
    return GameKernel::ResVersion.value_or("");
}

Path LuaHostService::DataDirectory() const
{
    return Engine::Player::PlayerServices::Of(GetScene()).DataDirectory;
}

std::string LuaHostService::CombineUrl(std::string_view server, std::string_view path) const
{
    return GameKernel::CombineUrl(server, path);
}

void LuaHostService::SetCrashKey(std::string_view key, std::string_view value)
{
    if (CrashReportingManager* crash = CrashReportingManager::Instance())
        crash->SetCustomKey(std::string(key), std::string(value));
}

void LuaHostService::ReportHandledException(std::string_view message)
{
    if (CrashReportingManager* crash = CrashReportingManager::Instance())
        crash->LogApplicationError(std::string(message));
}

void LuaHostService::LogEvent(std::string_view name, const Json& parameters)
{
    // Null parameters are replaced by an empty object, so the logger is given an object in that
    // case too.
    EventLogger::LogEvent(std::string(name), parameters.IsNull() ? Json(Json::Object()) : parameters);
}

void LuaHostService::SetUserProperty(std::string_view key, const Json& value)
{
    const std::string name(key);
    // The order matters: integers are tested before numbers in general, so 5 is logged as a long
    // and 5.5 as a double. Whatever is left, such as null, an array or an object, goes as a
    // one-entry object under the key's name.
    if (value.IsBool())
        EventLogger::SetUserPropertyBoolean(name, value.AsBool());
    else if (value.IsInteger())
        EventLogger::SetUserPropertyLong(name, value.AsInt64());
    else if (value.IsNumber())
        EventLogger::SetUserProperty(name, value.AsDouble());
    else if (value.IsString())
        EventLogger::SetUserPropertyString(name, value.AsString());
    else
        EventLogger::SetUserProperties(Json(Json::Object{{name, value}}));
}

void LuaHostService::SetPaused(bool paused)
{
    GameStateUserPropertyLog::SetPause(paused);
}

void LuaHostService::UpdateGameState()
{
    GameStateUserPropertyLog::UpdateGameState();
}

void LuaHostService::EndGameState()
{
    GameStateUserPropertyLog::SetGameEndState();
}

void LuaHostService::MarkRestarting()
{
    EventLogger::IsRestart = true;
    CrashReportingManager::Metadata()["Restart Time"] = DateTimeUtcNowString();
}

void LuaHostService::UpdateLaunchState(std::string_view state)
{
    if (GameLaunchDiagnoser* diagnoser = Diagnoser(GetScene()))
        diagnoser->UpdateState(std::string(state));
}

void LuaHostService::SetLaunchProperty(std::string_view key, std::string_view value)
{
    if (GameLaunchDiagnoser* diagnoser = Diagnoser(GetScene()))
        diagnoser->SetProperty(std::string(key), std::string(value));
}

void LuaHostService::FinishLaunch()
{
    if (GameLaunchDiagnoser* diagnoser = Diagnoser(GetScene()))
        diagnoser->Finish();
}

void LuaHostService::SetTargetFrameRate(int framesPerSecond)
{
    // The setter is a replaceable hook; while none is assigned the request is dropped.
    if (GameKernel::SetTargetFrameRate)
        GameKernel::SetTargetFrameRate(framesPerSecond);
}

void LuaHostService::SoftRestart()
{
    RestartManager::Restart(GetScene());
}

void LuaHostService::Quit(int status)
{
    // Stored before the quit is requested, so the status is already in place for whatever acts on
    // the request.
    GameKernel::ExitStatus = status;
    GetScene().RequestQuit();
}

void LuaHostService::ReportBrokenAssets()
{
    if (GameKernel* kernel = GameKernel::Instance())
        kernel->OnFailedLoadAssetbundle();
}

void LuaHostService::ExposeServices(const std::function<void(std::string name, Lua::Value object)>& expose)
{
    // Each call makes new wrapper objects; the names given here are the ones Lua finds them by.
    expose("SimulationManager", Lua::Value(std::make_shared<SimulationManagerObject>()));
    expose("Console", Lua::Value(std::make_shared<ConsoleObject>(GetScene())));
}

} // namespace ZEVO::Tolvane
