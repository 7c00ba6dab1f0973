#pragma once

// An interpreter's state: sandboxed or not, its loaders, its limits.

#include "Platform/Lua/Binding.h"
#include "Platform/Lua/Limits.h"

namespace ZEVO::Platform::Lua {

struct Interpreter;

/// `Sandboxed` is for scripts that come from others and must run alike everywhere: see Sandbox.h.
enum class Libraries { Standard, Sandboxed };

/// One Lua interpreter. For one thread. Host and scripts may call each other to any depth that Lua allows.
class State {
public:
    explicit State(Libraries libraries);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    const Value& Globals() const { return m_globals; }
    /// The table `package.loaded`: what is put there needs no loader.
    const Value& LoadedModules() const { return m_loadedModules; }

    /// Compiles source text, never byte code, into a function. Errors and tracebacks use `chunkName`.
    Value Load(std::string_view text, std::string_view chunkName) const;
    /// Loads and runs a chunk, and gives its first result.
    Value Run(std::string_view text, std::string_view chunkName = "chunk") const
    {
        return Load(text, chunkName).Call();
    }

    struct Chunk {
        std::string Text;
        std::string Name;
    };

    /// Lets `require` ask `loader` before it looks for files. With no answer the search goes on.
    void AddLoader(std::function<std::optional<Chunk>(const std::string& module)> loader);

    Value NewTable() const;
    /// The Lua form of anything that Binding.h converts: a record or a list becomes a table of this state.
    Value ToLua(Argument value) const;

    /// The reverse. Throws `Error` if the value does not fit.
    template <typename T>
    T FromLua(const Value& value) const
    {
        T result{};
        Read(value, TypeOf<T>(), &result);
        return result;
    }

    /// Takes effect at the next call from the host.
    void SetLimits(Limits limits);
    /// Charges work that the host does for a script, in instructions, to the budget of the call that runs; past it,
    /// throws the budget's error, which the script cannot catch and go on.
    void Charge(std::int64_t instructions) const;
    const Limits& GetLimits() const;
    /// Bytes held now, as the limit counts them.
    std::size_t BytesInUse() const;

    /// Both in percent, as for `collectgarbage("incremental")`.
    void SetCollector(int pause, int stepMultiplier);
    void CollectGarbage();
    std::int32_t MemoryKilobytes() const;
    /// How many host objects and functions scripts hold, and how many of the state's values the host holds.
    std::int32_t HostObjectCount() const;
    std::int32_t ReferenceCount() const;

private:
    void Read(const Value& value, const TypeInfo& type, void* result) const;

    std::shared_ptr<Interpreter> m_interpreter;
    Value m_globals;
    Value m_loadedModules;
};

} // namespace ZEVO::Platform::Lua
