// Decides how the shell's VM is made, how `require` resolves and how the entries `GameMain.Init` and `GameMain.Start`
// run; see LuaManager.h.
#include "Game/Shell/Lua/LuaManager.h"

#include "Engine/Common/DebugFlag.h"
#include "Game/Shell/Kernel/PatchCacheCodec.h"
#include "Game/Shell/Kernel/ShellSettings.h"
#include "Game/Shell/Launch/StartPage.h"
#include "Game/Shell/Lua/HostBindings.h"
#include "Game/Shell/Lua/KernelLuaEnvironment.h"
#include "Game/Shell/Lua/LevelScriptHost.h"
#include "Game/Shell/Lua/LuaProfiler.h"
#include "Game/Shell/Lua/LuaSceneObjects.h"
#include "Game/Shell/Lua/NativeDataAccess.h"
#include "Game/Shell/Lua/ProtobufModule.h"
#include "Game/Shell/Outside/OutsideServices.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Text.h"
#include "Platform/Lua/Binding.h"
#include "Platform/Lua/State.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Tolvane {

namespace EngineUtil = Engine::Common::EngineUtil;

// Defined here rather than in the header, where `DebugFlag` is only forward-declared: the
// `unique_ptr` that holds one needs the complete type to destroy it.
LuaManager::LuaManager() = default;

LuaManager::~LuaManager()
{
    // Routines hold values of the VM, which goes before the base class lets go of them.
    StopAllRoutines();
    // `m_luaRoutines` is declared before `m_luaEnv`, so left to member order it would be destroyed
    // after the VM, with routines still holding Lua values.
    m_luaRoutines.StopAll();
}

std::string LuaManager::SourcePath(std::string_view module)
{
    // Every dot turns into a slash, also one in a file ending: "Common.main" gives
    // "Assets/Bundles/Lua/Common/main.lua.txt", but "main.lua" would give
    // "Assets/Bundles/Lua/main/lua.lua.txt".
    std::string path(module);
    std::replace(path.begin(), path.end(), '.', '/');
    return std::string(SourcePrefix) + path + std::string(SourceSuffix);
}

void LuaManager::OnCreate()
{
    m_enableProfiling = std::make_unique<EngineUtil::DebugFlag>("luavm_profiling");
    // An environment set before creation wins, and then no kernel one is made. `m_environment`
    // never owns what it points to, so an environment passed to `SetEnvironment` has to outlive
    // this manager.
    if (!m_environment) {
        m_kernelEnvironment = std::make_unique<KernelLuaEnvironment>(GetScene());
        m_environment = m_kernelEnvironment.get();
    }
    // The levels that the game code starts reach the game through it.
    LevelScriptHost::ProvideFor(GetScene());
}

Lua::State& LuaManager::LuaEnv()
{
    if (!m_luaEnv)
        throw std::logic_error("The Lua VM is not made yet.");
    return *m_luaEnv;
}

void LuaManager::SetAsyncUploadTimeSlice(int milliseconds)
{
    Platform::Log::Info("AsyncUploadTimeSlice: {} -> {}", m_asyncUploadTimeSlice, milliseconds);
    m_asyncUploadTimeSlice = milliseconds;
}

void LuaManager::SetAsyncUploadBufferSize(int megabytes)
{
    Platform::Log::Info("AsyncUploadBufferSize: {} -> {}", m_asyncUploadBufferSize, megabytes);
    m_asyncUploadBufferSize = megabytes;
}

Platform::AesKey LuaManager::EncodeParameters() const
{
    return ShellSettings::PatchCacheKey(GetScene().Service<Platform::Preferences>());
}

Platform::Bytes LuaManager::Encode(const Platform::AesKey& key, Platform::ByteSpan data)
{
    return PatchCacheCodec::Encode(key, data);
}

Platform::Bytes LuaManager::MaybeDecode(const Platform::AesKey& key, Platform::ByteSpan data,
                                        LuaHostEnvironment& environment)
{
    // The codec reports a failure only through this callback. The crash key is set first, so it is
    // already in place when the exception is reported.
    return PatchCacheCodec::MaybeDecode(key, data, [&](std::string_view crashKey, std::string_view reason) {
        environment.SetCrashKey(crashKey, reason);
        environment.ReportHandledException(reason);
    });
}

// Needs `OnCreate` to have run: `m_environment` and `m_enableProfiling` are used from here on
// without a null check.
void LuaManager::Initialize()
{
    // Nothing waits on it: its outcome is only of interest to whoever reads the timings.
    OutsideServices::Current().Games->SignInSilently(
        [](bool, const std::string& status) { EngineUtil::LogTiming("Games service silent sign-in: {}", status); });
    // Sent before any Lua source is gathered or run, so that a failure further down is already
    // tied to the patch version.
    m_environment->SetUserProperty("PatchVersion", m_environment->PatchVersion());
    m_environment->SetCrashKey("Patch Version", m_environment->PatchVersion());
    EngineUtil::LogTiming("Start load lua files");
    // Must come before `InitLuaEnv`, which already requires a module at its end; `CustomLoader`
    // finds sources only in the map filled here.
    PreLoadLuaFiles();
    EngineUtil::LogTiming("Start load lua env");
    InitLuaEnv();
    EngineUtil::LogTiming("Before requiring Common.main");
    LuaRequire("Common.main", "chunk");
    EngineUtil::LogTiming("After requiring Common.main");
}

void LuaManager::InitLuaEnv()
{
    m_luaEnv = std::make_unique<Lua::State>(Lua::Libraries::Standard);
    m_luaEnv->SetCollector(200, 1000);
    EngineUtil::LogTiming("Lua VM created");

    // The native data types need no registration: each carries its own accessors into the VM.
    m_luaEnv->LoadedModules().Set("pb", MakeProtobufModule(*m_luaEnv));
    // `CustomLoader` rewrites `path` from the module name to the asset path, which then becomes
    // the chunk's name. Capturing `this` is fine because the manager owns the VM and so outlives
    // the loader.
    m_luaEnv->AddLoader([this](const std::string& module) -> std::optional<Lua::State::Chunk> {
        std::string path = module;
        std::optional<Platform::Bytes> source = CustomLoader(path);
        if (!source)
            return std::nullopt;
        return Lua::State::Chunk{std::string(Platform::AsText(*source)), path};
    });
    // Comes before the first `require` below, since from then on `CustomLoader` hands out
    // instrumented sources while the flag is on.
    if (*m_enableProfiling)
        InitializeLuaProfiler(*m_luaEnv);
    EngineUtil::LogTiming("Lua loaders added");

    // The context is shared but holds a raw pointer to the VM and captures `this`, so whoever
    // keeps a copy must not use it once the manager is gone. Frame time is the unscaled delta,
    // which a changed time scale does not affect.
    m_routineContext = std::make_shared<LuaRoutine::Context>(LuaRoutine::Context{
        .State = m_luaEnv.get(),
        .Start = [this](Platform::Routine routine) { m_luaRoutines.Start(std::move(routine)); },
        .FrameSeconds = [this] { return GetScene().Time().UnscaledDelta; },
    });
    // After the context, which the bindings can ask this manager for, and before the first game
    // module, whose code may already call the host.
    InstallHostBindings(*this);

    m_luaUiBinder = m_luaEnv->Run("return (require 'Framework.Tressel.tressel').bind", "chunk");
    EngineUtil::LogTiming("Lua view binding ready");
}

std::optional<Platform::Bytes> LuaManager::CustomLoader(std::string& path)
{
    // `path` is both input and output: the caller gets the asset path back even when no source is
    // found.
    path = SourcePath(path);
    const auto found = m_luaFiles.find(path);
    if (found == m_luaFiles.end()) {
        Platform::Log::Warning("{} can not be found", path);
        return std::nullopt;
    }
    // The flag is read for each module. Instrumenting works on a copy, so `m_luaFiles` keeps the
    // plain source.
    if (*m_enableProfiling)
        return Platform::ToBytes(Instrument(path, Platform::AsText(found->second)));
    return found->second;
}

std::vector<Lua::Value> LuaManager::LuaRequire(std::string_view name, std::string_view chunk)
{
    if (!m_luaEnv)
        throw std::logic_error("The Lua VM is not made yet.");
    // The name goes in as a value: no text from outside becomes source code.
    const std::string module(name);
    // `require` runs a module once per VM; a later call for the same name gives the stored result
    // without running it again.
    return m_luaEnv->Load("return require(...)", chunk).CallForAll(std::vector<Lua::Argument>{module});
}

Lua::Value LuaManager::GameMainEntry(std::string_view name)
{
    const Lua::Value gameMain = m_luaEnv->Run("return GameMain", "chunk");
    // A missing `GameMain` becomes an empty value here, so it ends in the same error as a missing
    // entry, such as "GameMain.Init is not a function."
    const Lua::Value entry = gameMain.IsTable() ? gameMain.Get(std::string(name)) : Lua::Value();
    if (!entry.IsFunction())
        throw Lua::Error(fmt::format("GameMain.{} is not a function.", name));
    return entry;
}

namespace {

std::shared_ptr<LuaRoutine> RoutineReturnedBy(std::string_view entry, const Lua::Value& result)
{
    std::shared_ptr<LuaRoutine> routine = LuaRoutine::Of(result);
    if (!routine)
        throw Lua::Error(fmt::format("GameMain.{} must return a routine, not a {}.", entry, result.TypeName()));
    return routine;
}

} // namespace

// Not a coroutine itself: `GameMain.Init` is called at once, and its errors reach the caller
// directly, not the one who later waits on the returned routine.
Platform::Routine LuaManager::InitLua(std::function<void(float)> progress)
{
    const Lua::Value callback = Lua::Function([progress = std::move(progress)](double fraction) {
        if (progress)
            progress(static_cast<float>(fraction));
    });
    std::shared_ptr<LuaRoutine> routine = RoutineReturnedBy("Init", GameMainEntry("Init").Call({callback}));
    return LuaRoutine::Wait(std::move(routine), m_routineContext->Start);
}

void LuaManager::LaunchLuaEntry(std::function<StartPage*()> startLoadingPage,
                                std::function<void(StartPage*)> afterLoadingPage)
{
    // The page that Lua hands back is known by the one that it was given.
    auto page = std::make_shared<StartPage*>(nullptr);
    StartLuaEntry(
        [page, startLoadingPage = std::move(startLoadingPage)] {
            *page = startLoadingPage ? startLoadingPage() : nullptr;
            return ComponentRef::Wrap(*page);
        },
        [page, afterLoadingPage = std::move(afterLoadingPage)](const Lua::Value& value) {
            // Lua may hand back nothing or another component; the callback then gets null.
            // Comparing with the remembered page also avoids casting an unwrapped component to
            // `StartPage`.
            Platform::Component* given = *page;
            if (afterLoadingPage)
                afterLoadingPage(given && ComponentRef::Unwrap(value) == given ? *page : nullptr);
        });
}

std::shared_ptr<LuaRoutine> LuaManager::StartLuaEntry(std::function<Lua::Value()> startLoadingPage,
                                                      std::function<void(const Lua::Value& page)> afterLoadingPage)
{
    const Lua::Value start = Lua::Function([startLoadingPage = std::move(startLoadingPage)]() {
        return startLoadingPage ? startLoadingPage() : Lua::Value();
    });
    const Lua::Value after = Lua::Function([afterLoadingPage = std::move(afterLoadingPage)](Lua::Value page) {
        if (afterLoadingPage)
            afterLoadingPage(page);
    });
    std::shared_ptr<LuaRoutine> routine = RoutineReturnedBy("Start", GameMainEntry("Start").Call({start, after}));
    StartLuaRoutine(routine);
    // Already started when the caller gets it, so it must not be started again.
    return routine;
}

LentDataFile LuaManager::LendDataFile(Engine::Native::NativeDataFile& data)
{
    return LendNativeDataFile(data);
}

Platform::Routine LuaManager::WaitForLuaRoutine(Lua::Value routine)
{
    std::shared_ptr<LuaRoutine> handle = LuaRoutine::Of(routine);
    if (!handle)
        throw Lua::Error(fmt::format("A routine was expected, not a {}.", routine.TypeName()));
    return LuaRoutine::Wait(std::move(handle), m_routineContext->Start);
}

void LuaManager::StartLuaRoutine(const std::shared_ptr<LuaRoutine>& routine)
{
    LuaRoutine::Start(routine, m_routineContext->Start);
}

std::shared_ptr<LuaRoutine> LuaManager::MakeRoutine(std::function<Platform::Routine()> make) const
{
    return std::make_shared<LuaRoutine>(std::move(make));
}

const std::shared_ptr<const LuaRoutine::Context>& LuaManager::RoutineContext() const
{
    // Null until `InitLuaEnv` has made it.
    return m_routineContext;
}

void LuaManager::FullGc()
{
    // Collecting also lets go of the host objects whose Lua values were collected.
    if (m_luaEnv)
        m_luaEnv->CollectGarbage();
}

namespace {

Platform::Routine RefreshGameState(LuaHostEnvironment& environment, Platform::Scene& scene)
{
    // Never ends by itself; `StopAllRoutines` ends it. The first refresh comes after 60 real
    // seconds, not at once. Both references live on in the routine, so they must outlast it.
    for (;;) {
        co_await scene.WaitRealSeconds(60);
        environment.UpdateGameState();
    }
}

} // namespace

void LuaManager::OnStart()
{
    // Binds the environment of this moment: a later `SetEnvironment` does not reach the running
    // routine.
    StartRoutine(RefreshGameState(*m_environment, GetScene()));
}

void LuaManager::OnUpdate()
{
    // Routines step before the key is checked, so a back callback that one of them sets takes
    // effect in the same frame. Setting a value that is not a function turns the callback off.
    m_luaRoutines.Step();
    if (m_backCallback.IsFunction() && GetScene().Input().WasPressed(Platform::Key::Escape))
        m_backCallback.Call();
}

void LuaManager::OnFocusChanged(bool hasFocus)
{
    // The two take opposite values: on losing focus, analytics gets paused = true and Lua gets
    // false.
    m_environment->SetPaused(!hasFocus);
    if (m_focusChangeCallback.IsFunction())
        m_focusChangeCallback.Call({hasFocus});
}

void LuaManager::OnDestroy()
{
    LuaHost::OnDestroy();
    // Routines stop before the callbacks are dropped, and all of it happens while the VM still
    // exists; `m_luaEnv` itself is freed only with the manager.
    StopAllRoutines();
    m_luaRoutines.StopAll();
    m_focusChangeCallback = {};
    m_backCallback = {};
    m_luaUiBinder = {};
}

} // namespace ZEVO::Tolvane
