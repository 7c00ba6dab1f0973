// Decides how chunks load and are named in messages, a state's limits and its memory (`State::Load`,
// `State::SetLimits`).

#include "Platform/Lua/State.h"

#include "Platform/Core/ScopeExit.h"
#include "Platform/Core/Text.h"
#include "Platform/Lua/Internal/Interpreter.h"
#include "Platform/Lua/JsonValues.h"
#include "Platform/Lua/Sandbox.h"

#include <lualib.h>

namespace ZEVO::Platform::Lua {

State::State(Libraries libraries) : m_interpreter(std::make_shared<Interpreter>())
{
    m_interpreter->Open();
    ScopeExit closeOnFailure([this] { m_interpreter->Close(); });
    m_interpreter->Protect([&](lua_State* state) {
        PrepareBoxes(state);
        libraries == Libraries::Standard ? luaL_openlibs(state) : OpenSandboxedLibraries(state);
        lua_pushglobaltable(state);
        m_globals = Stack(state).ToValue(-1);
        lua_getfield(state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
        m_loadedModules = Stack(state).ToValue(-1);
    });
    m_loadedModules.Set("native.json", MakeJsonModule(*this));
    closeOnFailure.Dismiss();
}

State::~State()
{
    m_interpreter->Close();
}

Value State::Load(std::string_view text, std::string_view chunkName) const
{
    const std::string_view source = WithoutByteOrderMark(text);
    // As the name of a file, a long one loses its start in messages rather than its end.
    const std::string name = "@" + std::string(chunkName);
    Value result;
    bool compiled = false;
    struct Chunk {
        std::string_view Source;
        const std::string& Name;
    } const chunk{source, name};
    constexpr lua_CFunction compile = [](lua_State* inner) {
        const auto& [text, chunkName] = *static_cast<const Chunk*>(lua_touserdata(inner, 1));
        return luaL_loadbufferx(inner, text.data(), text.size(), chunkName.c_str(), "t") == LUA_OK ? 1
                                                                                                   : lua_error(inner);
    };
    m_interpreter->Protect([&](lua_State* thread) {
        // Compiled in a call of its own without a message handler: an error that the compiler raises as a runtime
        // error, as a nesting too deep for the C stack is, then comes as its text, as its syntax errors do.
        lua_pushcfunction(thread, compile);
        lua_pushlightuserdata(thread, const_cast<Chunk*>(&chunk));
        compiled = lua_pcall(thread, 1, 1, 0) == LUA_OK;
        result = Stack(thread).ToValue(-1);
        lua_pop(thread, 1);
    });
    if (!compiled) {
        // A syntax error says where; one of the C stack names no place, so it is given the chunk's name.
        const std::string message = result.AsString();
        throw Error(message.starts_with(chunkName) ? message : std::string(chunkName) + ": " + message);
    }
    return result;
}

void State::AddLoader(std::function<std::optional<Chunk>(const std::string&)> loader)
{
    const Value searcher = Function([this, loader = std::move(loader)](const std::string& module) {
        const std::optional<Chunk> chunk = loader(module);
        return chunk ? Load(chunk->Text, chunk->Name) : Value("no source '" + module + "' in the host");
    });
    Load("table.insert(package.searchers, 2, ...)", "chunk").Call({searcher});
}

Value State::NewTable() const
{
    return ToLua(std::vector<Value>());
}

Value State::ToLua(Argument value) const
{
    Value result;
    m_interpreter->Protect([&](lua_State* thread) {
        value.Push(Stack(thread));
        result = Stack(thread).ToValue(1);
    });
    return result;
}

void State::Read(const Value& value, const TypeInfo& type, void* result) const
{
    m_interpreter->Protect([&](lua_State* thread) {
        Stack(thread).PushValue(value);
        type.Read(Stack(thread), 1, result);
    });
}

void State::SetLimits(Limits limits)
{
    m_interpreter->Budget = limits;
}

void State::Charge(std::int64_t instructions) const
{
    Interpreter& interpreter = *m_interpreter;
    if (interpreter.Current && interpreter.Count(interpreter.Current, instructions))
        throw Error(interpreter.Overrun);
}

const Limits& State::GetLimits() const
{
    return m_interpreter->Budget;
}

std::size_t State::BytesInUse() const
{
    return m_interpreter->BytesInUse;
}

void State::SetCollector(int pause, int stepMultiplier)
{
    lua_gc(m_interpreter->Current, LUA_GCINC, pause, stepMultiplier, 0);
}

void State::CollectGarbage()
{
    // The first cycle releases host objects, and the second whatever they kept alive.
    lua_gc(m_interpreter->Current, LUA_GCCOLLECT);
    lua_gc(m_interpreter->Current, LUA_GCCOLLECT);
}

std::int32_t State::MemoryKilobytes() const
{
    return lua_gc(m_interpreter->Current, LUA_GCCOUNT);
}

std::int32_t State::HostObjectCount() const
{
    return m_interpreter->HostObjectCount;
}

std::int32_t State::ReferenceCount() const
{
    return m_interpreter->ReferenceCount;
}

} // namespace ZEVO::Platform::Lua
