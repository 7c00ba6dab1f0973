// Decides how a state is made and loaded (the built-in script first), how a callback is called as a coroutine or
// directly, and what counts as a callback; see ScriptingEngine.h. What a run hands back when it waits or ends is
// decided by `step` in Content/Assets/Scripts/TriggerBuiltIn.lua.txt; `Call` only reads it.
#include "Engine/Scripting/Runtime/ScriptingEngine.h"

#include "Engine/Scripting/Runtime/Dispatcher.h"
#include "Platform/Core/Directories.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/ScopeExit.h"

#include <malloc.h>

namespace ZEVO::Engine::Scripting {
namespace {

namespace Log = Platform::Log;

/// The chunk name of the bootstrap script, which the interpreter gives as the source of its frames.
constexpr const char* BuiltInChunkName = "builtin";

/// The variable inspector hides these, and so shows only what the level's code adds.
constexpr std::string_view ListEngineGlobals = R"(
    local keys = {}
    for key in pairs(_G) do keys[tostring(key)] = true end
    LUA_VARIABLE_INSPECTOR_IGNORED_GLOBAL_KEYS = keys)";

// Describes a value for error messages as its text, "@" and its type name. Nil gives a bare "@".
std::string ValueAndType(const Lua::Value& value)
{
    return value.IsNil() ? "@" : value.ToString() + "@" + value.TypeName();
}

void CollectAndReport(Lua::State& state, std::string_view name)
{
    // Collecting first leaves garbage out of the figures, so they show what is still being held.
    state.CollectGarbage();
    Log::Warning("{} memory: {} KB", name, state.MemoryKilobytes());
    Log::Warning("{} holds {} host objects", name, state.HostObjectCount());
    Log::Warning("{} has {} values held by the host", name, state.ReferenceCount());
}

} // namespace

// Accepts functions only. Continuations, which are tables, do not pass through here: `Call` builds
// them itself.
ValidatedCallback ValidateCallback(Lua::Value callback)
{
    if (!callback.IsFunction())
        throw std::invalid_argument("Trigger callback is not a lua function.");
    return {std::move(callback)};
}

// `m_modules` is built from `m_luaEnv` and from the stored options, because the parameter has
// already been moved from. Both members must therefore stay declared before it.
ScriptingEngine::ScriptingEngine(std::string triggerBuiltIn, ScriptingEngineOptions options, ScriptHost& host)
    : m_triggerBuiltIn(std::move(triggerBuiltIn)), m_options(std::move(options)), m_host(host),
      m_modules(m_luaEnv, host, m_options.EnableTriggerProfiling)
{
    // Set before any script is loaded, so the bootstrap script runs under the limits too.
    m_luaEnv.SetLimits(m_options.Limits);
    // Either the custom loader or the module loader's own `require` is installed, not both. A name
    // that the custom loader does not know gives no chunk, and a known one uses its name as the
    // chunk name.
    if (m_options.CustomLuaLoader) {
        m_luaEnv.AddLoader([this](const std::string& name) -> std::optional<Lua::State::Chunk> {
            if (std::optional<std::string> source = m_options.CustomLuaLoader(name))
                return Lua::State::Chunk{std::move(*source), name};
            return std::nullopt;
        });
    } else {
        m_modules.InstallRequire();
    }
    if (m_options.EnableTriggerProfiling)
        m_host.InitializeLuaProfiler(m_luaEnv);
}

void ScriptingEngine::Initialize(const ApiRegistry& api, ScriptContext& context, const LevelScripts& level)
{
    // `m_ui` doubles as the mark of an initialised engine, as `RunBootstrap` fills it in its last
    // step.
    if (m_ui)
        throw std::logic_error("The script engine is already initialised.");
    RunBootstrap(api, context, level.RandomSeed);
    // Needs the bootstrap script to have run, since `GameModules` is read from the globals.
    m_modules.Start(m_luaEnv.Globals().Get("GameModules"), level.RegistryModuleEntryMap);
    // Records the globals as they stand at this moment, so it must run after the bootstrap script
    // and before the first chunk of the level.
    m_luaEnv.Run(ListEngineGlobals);

    if (level.GeneratedUserData && !IsPresentation())
        LoadCustomData(*level.GeneratedUserData);

    {
        // Clears the module name even if a chunk leaves the loop with a `Lua::LimitError`, and
        // before the generated scripts run, which belong to no module.
        const Platform::ScopeExit endLoading([this] { m_modules.SetCurrentModuleName(std::nullopt); });
        const ScriptList none;
        for (const auto& [module, text] : level.Scripts) {
            const auto additional = level.AdditionalScriptData.find(module);
            m_modules.LoadModule(module, text,
                                 additional == level.AdditionalScriptData.end() ? none : additional->second,
                                 IsPresentation());
        }
    }

    // These come last, when the modules have been loaded, so they can use what the modules'
    // scripts have defined.
    if (!IsPresentation()) {
        for (const auto& [name, text] : level.GeneratedScripts)
            m_modules.RunLogged(text, name, /*mayInstrument=*/false);
    }
}

void ScriptingEngine::RunBootstrap(const ApiRegistry& api, ScriptContext& context, std::int32_t randomSeed)
{
    const Lua::Value& globals = m_luaEnv.Globals();
    // One value drives both the global that the scripts see and the binding of the API, so the two
    // cannot disagree.
    const bool recordCalls = m_options.RecordTriggerFunctionCalls && !IsPresentation();
    if (recordCalls)
        globals.Set("record_trigger_function_calls", true);
    if (m_options.EnableTriggerProfiling)
        globals.Set("enable_trigger_profiling", true);
    // Seeding comes before the bootstrap script and the level's code, so the random numbers drawn
    // by either follow from the level's seed.
    globals.Get("math").Get("randomseed").Call({randomSeed});
    globals.Set("scripting_api", BindApi(m_luaEnv, api, context, recordCalls));
    globals.Set("deterministic", m_options.Deterministic);

    // Level states have no debug library, so the script is handed the one thing that it needs of it.
    const Lua::Value failure = Lua::Function([](const Lua::Value& coroutine, const std::string& message) {
        // Takes the stack of the failed coroutine itself, so that the error carries the frames
        // where the script went wrong.
        return Lua::RaisableError(Lua::Error(message, coroutine.CallStack()));
    });
    // The flags and the API above must already be globals when this runs. The script receives
    // `failure` as its chunk argument.
    m_luaEnv.Load(m_triggerBuiltIn, BuiltInChunkName).Call({failure});

    m_runInCoroutine = globals.Get("RunInCoroutine");
    m_resumeCoroutine = globals.Get("ResumeCoroutine");
    m_jsonToLuaTable = globals.Get("JsonToLuaTable");
    m_clearLuaPackageCache = globals.Get("ClearLuaPackageCache");
    // Comes last because the constructor of `ScriptUi` looks up and calls functions that the
    // bootstrap script defines.
    m_ui.emplace(m_luaEnv, m_modules);
}

void ScriptingEngine::LoadCustomData(const ScriptList& chunks)
{
    for (const auto& [name, text] : chunks)
        m_modules.RunLogged(text, name);
    // If the chunks leave no table, `m_customData` stays nil and the lookups by type throw.
    if (Lua::Value data = m_luaEnv.Globals().Get("customData"); data.IsTable())
        m_customData = std::move(data);
    // Takes the name away from the level's scripts; the table lives on through `m_customData`.
    m_luaEnv.Run("customData = nil");
}

std::optional<WaitingTrigger> ScriptingEngine::Call(const ValidatedCallback& callback, Lua::Arguments arguments)
{
    try {
        const Lua::Value& target = callback.Callback;
        // A function starts a new trigger and a table is a continuation to resume. A default-made
        // callback holds nil and is logged as "Don't know how to call @".
        if (!target.IsFunction() && !target.IsTable())
            throw Lua::Error("Don't know how to call " + ValueAndType(target));
        // The target goes in front of the arguments: a call with (a, b) passes (target, a, b) to
        // the bootstrap function.
        std::vector<Lua::Argument> all{Lua::Argument(target)};
        all.insert(all.end(), arguments);
        const std::vector<Lua::Value> results =
            (target.IsTable() ? m_resumeCoroutine : m_runInCoroutine).CallForAll(all);

        const Lua::Value result = results.empty() ? Lua::Value() : results.front();
        if (result.Get("done").AsBool())
            return std::nullopt;
        // The result table itself becomes the continuation, which is how the next `Call`
        // recognises it as a table and resumes it. A result with `wait` 1.5 and no `done` gives
        // `Seconds` 1.5.
        return WaitingTrigger{
            {result}, static_cast<float>(result.Get("wait").AsNumber()), result.Get("use_real_time").AsBool()};
    } catch (const Lua::LimitError&) {
        // Stands before the general handler so that a limit error reaches the caller instead of
        // being logged as an ordinary script error.
        throw;
    } catch (const Lua::Error& error) {
        m_host.LogApplicationException(error.what(), error.Frames());
        return std::nullopt;
    }
}

void ScriptingEngine::CallDirect(const ValidatedCallback& callback, Lua::Arguments arguments)
{
    try {
        // Continuations are refused as well, since resuming one takes a coroutine. Whatever the
        // function returns is dropped.
        if (!callback.Callback.IsFunction())
            throw Lua::Error("Expect a function but got: " + ValueAndType(callback.Callback));
        callback.Callback.Call(arguments);
    } catch (const Lua::LimitError&) {
        throw;
    } catch (const Lua::Error& error) {
        m_host.LogApplicationException(error.what(), error.Frames());
    }
}

std::string ScriptingEngine::WaitingPlace(const WaitingTrigger& waiting) const
{
    // Walks outwards from the innermost frame, passing over host functions, frames without a line
    // and the bootstrap script. With frames builtin:40 and then door:12, the answer is "door:12".
    for (const Lua::StackFrame& frame : waiting.Continuation.Callback.Get("thread").CallStack()) {
        if (frame.Is != Lua::StackFrame::Kind::Host && frame.Line > 0 && frame.Source != BuiltInChunkName)
            return fmt::format("{}:{}", frame.Source, frame.Line);
    }
    return {};
}

Lua::Value
ScriptingEngine::ToStringKeyValueLuaTable(const std::vector<std::pair<std::string, std::string>>& entries) const
{
    Lua::Value table = m_luaEnv.NewTable();
    for (const auto& [key, value] : entries)
        table.Set(key, value);
    return table;
}

std::optional<std::vector<std::string>> ScriptingEngine::LuaTableToStringList(const Lua::Value& value) const
{
    if (!value.IsTable())
        return std::nullopt;
    return m_luaEnv.FromLua<std::vector<std::string>>(value);
}

void ScriptingEngine::LogEvent(std::string_view key, const Lua::Value& table) const
{
    // Nil sends the event with no parameter list at all, whereas an empty table sends an empty
    // list.
    if (table.IsNil())
        return m_host.LogEvent(key, std::nullopt);
    if (!table.IsTable())
        throw std::invalid_argument("Event value must be a lua table.");
    ScriptHost::EventParameters parameters;
    for (const auto& [name, value] : table.Entries()) {
        // Entries with other keys are left out: of {10, level = 3} only `level` is sent.
        if (name.IsString())
            parameters.emplace_back(name.AsString(), value);
    }
    m_host.LogEvent(key, parameters);
}

void ScriptingEngine::SetUserProperty(std::string_view key, const Lua::Value& value) const
{
    // Integers are tested for first, so 5 is stored as a long and 5.5 as a floating-point number.
    if (value.GetType() == Lua::Type::Integer)
        m_host.SetUserPropertyLong(key, value.AsInteger());
    else if (value.IsNumber())
        m_host.SetUserProperty(key, value.AsNumber());
    else if (value.IsString())
        m_host.SetUserPropertyString(key, value.AsString());
    else
        throw std::invalid_argument("Invalid user property value: " + value.ToString());
}

Lua::Value ScriptingEngine::GetCustomDataByType(std::string_view typeName) const
{
    if (m_customData.IsNil())
        throw std::runtime_error("There is no custom data in this level, or on this side of it.");
    const Lua::Value type = m_customData.Get(typeName);
    // An entry that is not a table counts as an unknown type and gives nil.
    return type.IsTable() ? type : Lua::Value();
}

// Turns the nil of an unknown type into an exception, so the callers below can index the result
// directly.
Lua::Value ScriptingEngine::ExistingCustomDataType(std::string_view typeName) const
{
    Lua::Value type = GetCustomDataByType(typeName);
    if (type.IsNil())
        throw std::invalid_argument(fmt::format("There is no custom data type \"{}\".", typeName));
    return type;
}

Lua::Value ScriptingEngine::GetDefaultCustomDataByType(std::string_view typeName) const
{
    return ExistingCustomDataType(typeName).Get("default");
}

Lua::Value ScriptingEngine::GetCustomDataByInstance(std::string_view typeName, std::string_view instanceName) const
{
    // Each type's table keeps its instances by name under "instance", next to the "default" entry.
    return ExistingCustomDataType(typeName).Get("instance").Get(instanceName);
}

void ScriptingEngine::GarbageCollect()
{
    const auto heap = mallinfo2();
    // `arena` leaves out blocks that the allocator mapped separately, so `hblkhd` is added, here
    // and to the bytes in use. Both figures are taken before the Lua collections below and are cut
    // to whole kilobytes.
    Log::Warning("Host heap size: {} KB", (heap.arena + heap.hblkhd) / 1024);
    Log::Warning("Host heap in use: {} KB", (heap.uordblks + heap.hblkhd) / 1024);
    CollectAndReport(m_luaEnv, "Level Lua");
    // The host may have no game state, in which case only the level's is reported.
    if (Lua::State* const game = m_host.GameLuaState())
        CollectAndReport(*game, "Game Lua");
}

ScriptingEngineProvider::ScriptingEngineProvider(ScriptHost& host)
    : ScriptingEngineProvider(
          Platform::ReadTextFile(Platform::ContentDirectory() / "Assets/Scripts/TriggerBuiltIn.lua.txt"), host)
{}

ScriptingEngineProvider::ScriptingEngineProvider(std::string triggerBuiltIn, ScriptHost& host)
    : m_triggerBuiltIn(std::move(triggerBuiltIn)), m_host(host)
{}

ScriptingEngine& ScriptingEngineProvider::New(ScriptingEngineOptions options)
{
    // Engines are held by pointer, so the returned reference stays valid as the list grows, until
    // `Dispose` is called for it. Each engine gets its own copy of the bootstrap text.
    return *m_engines.emplace_back(std::make_unique<ScriptingEngine>(m_triggerBuiltIn, std::move(options), m_host));
}

void ScriptingEngineProvider::Dispose(const ScriptingEngine& engine)
{
    // Finds the engine by address; one that is not in the list changes nothing. The caller's
    // reference is dead afterwards.
    std::erase_if(m_engines, [&](const auto& owned) { return owned.get() == &engine; });
}

} // namespace ZEVO::Engine::Scripting
