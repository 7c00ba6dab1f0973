#pragma once

// One Lua state of a level and its budgets (`LevelScriptLimits`): loading, the built-in script, calls of callbacks and
// custom data; and `ScriptingEngineProvider`, which makes and disposes of the states.

#include "Engine/Scripting/Runtime/ScriptUi.h"

#include <atomic>
#include <type_traits>

namespace ZEVO::Engine::Scripting {

struct ApiRegistry;
class ScriptContext;

/// A level's state may take no more. Sample levels' biggest call runs about 500 instructions and their states hold
/// about 0.5 MB; a script that runs past these limits is broken or hostile. What each limit counts, and what each
/// charge costs, is in Platform/Lua/Limits.h; the interpreter counts in Platform/Lua/Internal/Interpreter.cpp.
inline constexpr Lua::Limits LevelScriptLimits{.InstructionsPerCall = 100'000'000, .Bytes = 256 << 20};

struct ScriptingEngineOptions {
    bool EnableTriggerProfiling = false;
    /// Hands calls of script functions to the context. Has no effect on the presentation side.
    bool RecordTriggerFunctionCalls = false;
    /// Loads only the modules' presentation scripts.
    bool PresentationScripting = false;
    /// Tells scripts that the level runs on several machines. The sandbox is the same either way.
    bool Deterministic = false;
    /// If set, it alone answers `require`, with a module's source.
    std::function<std::optional<std::string>(const std::string& name)> CustomLuaLoader;
    Lua::Limits Limits = LevelScriptLimits;
};

/// All the code of a level.
struct LevelScripts {
    /// Each module's trigger script.
    ScriptList Scripts;
    /// Each module's further scripts.
    std::map<std::string, ScriptList> AdditionalScriptData;
    /// The entry module of each package, by the name that `require` takes.
    std::map<std::string, std::string> RegistryModuleEntryMap;
    /// Chunks compiled from the visual triggers.
    ScriptList GeneratedScripts;
    /// Chunks that build the global `customData`; absent if the level has no custom data.
    std::optional<ScriptList> GeneratedUserData;
    std::int32_t RandomSeed = 0;
};

/// A script function or, for a trigger that waits, the continuation that resumes it.
struct ValidatedCallback {
    Lua::Value Callback;

    ValidatedCallback() { Changed(); }
    ValidatedCallback(Lua::Value callback) : Callback(std::move(callback)) { Changed(); }
    ValidatedCallback(const ValidatedCallback& other) : Callback(other.Callback) { Changed(); }
    ValidatedCallback(ValidatedCallback&& other) noexcept(std::is_nothrow_move_constructible_v<Lua::Value>)
        : Callback(std::move(other.Callback))
    {
        Changed();
    }
    ValidatedCallback& operator=(const ValidatedCallback& other)
    {
        Callback = other.Callback;
        Changed();
        return *this;
    }
    ValidatedCallback& operator=(ValidatedCallback&& other) noexcept(std::is_nothrow_move_assignable_v<Lua::Value>)
    {
        Callback = std::move(other.Callback);
        Changed();
        return *this;
    }
    ~ValidatedCallback() { Changed(); }

    bool operator==(const ValidatedCallback& other) const { return Callback == other.Callback; }

    /// Rises with each callback made, copied, replaced or let go, by any level of the process. Where it stays the same,
    /// no side's registrations of triggers have changed, so their count need not be walked again after a script
    /// function's call (`ScriptingSystem::Registrations`). It decides nothing else, and so nothing of the game.
    static std::uint64_t Changes() { return s_changes.load(std::memory_order_relaxed); }

private:
    static void Changed() { s_changes.fetch_add(1, std::memory_order_relaxed); }

    static inline std::atomic<std::uint64_t> s_changes{0};
};

/// Throws unless the value is a function.
ValidatedCallback ValidateCallback(Lua::Value callback);

/// A trigger that has stopped to wait. Calling `Continuation` once goes on with it.
struct WaitingTrigger {
    ValidatedCallback Continuation;
    float Seconds;
    bool UseRealTime;
};

/// The sandboxed Lua state of one side of a level. For the main thread.
class ScriptingEngine {
public:
    /// `triggerBuiltIn` is the text of the bootstrap script. The host must outlive the engine.
    ScriptingEngine(std::string triggerBuiltIn, ScriptingEngineOptions options, ScriptHost& host);

    /// Runs the bootstrap script and then the level's code, once. A failure of the bootstrap script throws; that of any
    /// other chunk is logged, and loading goes on, unless the chunk ran past the state's limits (`Lua::LimitError`),
    /// which throws. The registry and the context must outlive the engine's last call.
    void Initialize(const ApiRegistry& api, ScriptContext& context, const LevelScripts& level);

    /// Starts a function as a coroutine, or resumes a continuation. An error is logged and abandons the trigger. A call
    /// past the state's limits throws `Lua::LimitError` instead, here and in `CallDirect`: the level's code was left
    /// unfinished, so the level fails, at the same frame in every replay.
    std::optional<WaitingTrigger> Call(const ValidatedCallback& callback, Lua::Arguments arguments = {});
    /// The same without a coroutine: cheaper, but the function cannot wait.
    void CallDirect(const ValidatedCallback& callback, Lua::Arguments arguments = {});
    /// Where the level's own code waits in a trigger that has stopped to wait, as "script:line": the innermost line of
    /// its coroutine outside the bootstrap script, which defines the wait. Empty where none is known.
    std::string WaitingPlace(const WaitingTrigger& waiting) const;

    Lua::Value JsonToLuaTable(std::string_view json) const { return m_jsonToLuaTable.Call({json}); }
    Lua::Value ToStringKeyValueLuaTable(const std::vector<std::pair<std::string, std::string>>& entries) const;
    /// Nothing for a value that is no table.
    std::optional<std::vector<std::string>> LuaTableToStringList(const Lua::Value& value) const;

    /// `table` is a table, of which only entries with text keys count, or nil.
    void LogEvent(std::string_view key, const Lua::Value& table) const;
    /// `value` is a number or a text.
    void SetUserProperty(std::string_view key, const Lua::Value& value) const;

    /// Nil on the presentation side and in a level without custom data, where the other three throw.
    const Lua::Value& GetAllCustomData() const { return m_customData; }
    /// Nil for an unknown type, for which the last two throw.
    Lua::Value GetCustomDataByType(std::string_view typeName) const;
    Lua::Value GetDefaultCustomDataByType(std::string_view typeName) const;
    Lua::Value GetCustomDataByInstance(std::string_view typeName, std::string_view instanceName) const;

    void ClearLuaPackageCache() const { m_clearLuaPackageCache.Call(); }
    /// Collects this state and the game's, and logs what is left.
    void GarbageCollect();
    /// In kilobytes.
    std::int32_t GetMemorySize() const { return m_luaEnv.MemoryKilobytes(); }

    bool IsPresentation() const { return m_options.PresentationScripting; }
    Lua::State& GetLuaEnv() { return m_luaEnv; }
    /// Also has the player's settings.
    ScriptHost& Host() const { return m_host; }
    /// Throws before `Initialize`.
    ScriptUi& Ui() { return m_ui.value(); }

private:
    void RunBootstrap(const ApiRegistry& api, ScriptContext& context, std::int32_t randomSeed);
    void LoadCustomData(const ScriptList& chunks);
    Lua::Value ExistingCustomDataType(std::string_view typeName) const;

    std::string m_triggerBuiltIn;
    ScriptingEngineOptions m_options;
    ScriptHost& m_host;
    Lua::State m_luaEnv{Lua::Libraries::Sandboxed};
    ModuleLoader m_modules;
    std::optional<ScriptUi> m_ui;
    Lua::Value m_runInCoroutine, m_resumeCoroutine, m_jsonToLuaTable, m_clearLuaPackageCache;
    Lua::Value m_customData;
};

/// Makes and owns the engines of a level, so that developer tools can find them.
class ScriptingEngineProvider {
public:
    /// With the bootstrap script of the content folder.
    explicit ScriptingEngineProvider(ScriptHost& host);
    ScriptingEngineProvider(std::string triggerBuiltIn, ScriptHost& host);

    ScriptingEngine& New(ScriptingEngineOptions options);
    /// Closes the engine's state; values that are still held of it throw when used.
    void Dispose(const ScriptingEngine& engine);

    /// The live engines, oldest first.
    const std::vector<std::unique_ptr<ScriptingEngine>>& GetScriptingEngineList() const { return m_engines; }

private:
    std::string m_triggerBuiltIn;
    ScriptHost& m_host;
    std::vector<std::unique_ptr<ScriptingEngine>> m_engines;
};

} // namespace ZEVO::Engine::Scripting
