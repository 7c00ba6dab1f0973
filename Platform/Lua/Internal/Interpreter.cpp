// Decides how a script's instructions and memory are counted and when it is stopped (`CountInstructions`,
// `Interpreter::Count`, `Allocate`), and gives objects numbers that do not depend on their addresses.

#include "Platform/Lua/Internal/Interpreter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace ZEVO::Platform::Lua {
namespace {

/// Stands before every block. Lua knows an object only by its address, which differs from run to run; this gives it a
/// number that can be sorted by.
struct BlockHeader {
    std::uint64_t Serial;
};

void CountInstructions(lua_State* thread, lua_Debug* event);

void* Allocate(void* owner, void* block, std::size_t oldSize, std::size_t size)
{
    Interpreter& interpreter = *static_cast<Interpreter*>(owner);
    BlockHeader* const old = block ? static_cast<BlockHeader*>(block) - 1 : nullptr;
    // Without a block, Lua passes the kind of the new object in place of its old size.
    const std::size_t held = block ? oldSize : 0;
    if (size == 0) {
        // A coroutine's memory begins with its extra space.
        if (interpreter.Running && block == lua_getextraspace(interpreter.Running))
            interpreter.Running = nullptr;
        std::free(old);
        interpreter.BytesInUse -= held;
        interpreter.LeftAfterSweep = std::min(interpreter.LeftAfterSweep, interpreter.BytesInUse);
        return nullptr;
    }
    // Only growth may fail: Lua counts on shrinking to succeed.
    if (size > held && !interpreter.ChargeAllocation(size - held))
        return nullptr;
    const std::size_t limit = interpreter.Budget.Bytes;
    if (limit != 0 && size > held && interpreter.BytesInUse - held + size > limit) {
        if (!std::exchange(interpreter.RefusedMemory, true) || interpreter.MemoryPlace.empty())
            interpreter.MemoryPlace = interpreter.Running ? PlaceOf(interpreter.Running) : std::string();
        // Lua collects everything before it asks again, and a script that catches the error could have that done for
        // ever. A call that ends this way ran out of memory, and says so.
        const bool within = interpreter.Overrun.empty();
        if (interpreter.Count(interpreter.Running,
                              static_cast<std::int64_t>(interpreter.BytesInUse / BytesPerInstruction)) &&
            within)
            interpreter.OverrunByCollection = true;
        return nullptr;
    }
    auto* const header = static_cast<BlockHeader*>(std::realloc(old, sizeof(BlockHeader) + size));
    if (!header) {
        interpreter.MachineRefused = true;
        return nullptr;
    }
    interpreter.BytesInUse += size - held;
    if (!block)
        header->Serial = ++interpreter.LastSerial;
    return header + 1;
}

void CountInstructions(lua_State* thread, lua_Debug* event)
{
    Interpreter& interpreter = Interpreter::Of(thread);
    interpreter.SeeRunning(thread);
    if (interpreter.Overrun.empty() && interpreter.Count(nullptr, lua_gethookcount(thread))) {
        lua_getinfo(thread, "Sl", event);
        interpreter.SetOverrun(fmt::format("{}:{}", event->short_src, event->currentline));
    }
    const int step = interpreter.Overrun.empty() ? static_cast<int>(InstructionStep) : 1;
    if (lua_gethookcount(thread) != step)
        lua_sethook(thread, CountInstructions, LUA_MASKCOUNT, step);
    if (interpreter.Overrun.empty())
        return;
    lua_pushlstring(thread, interpreter.Overrun.data(), interpreter.Overrun.size());
    lua_error(thread);
}

struct ProtectedWork {
    void (*Work)(lua_State*, const void*);
    const void* Context;
};

int RunProtectedWork(lua_State* thread)
{
    const auto& work = *static_cast<const ProtectedWork*>(lua_touserdata(thread, 1));
    lua_settop(thread, 0);
    return CallHost(thread, [&](Stack) {
        work.Work(thread, work.Context);
        return 0;
    });
}

/// Leaves the error as a `Failure` with the call stack where it was raised, unless it is one already.
int DescribeError(lua_State* thread)
{
    lua_settop(thread, 1);
    if (ToFailure(thread, 1))
        return 1;
    if (!lua_isstring(thread, 1) && !luaL_callmeta(thread, 1, "__tostring"))
        lua_pushfstring(thread, "(error object is a %s value)", luaL_typename(thread, 1));
    std::size_t size = 0;
    const char* const text = lua_tolstring(thread, -1, &size);
    std::string message = text ? std::string(text, size) : "(error without a text)";
    // Level 0 is this handler.
    std::vector<StackFrame> frames = ReadCallStack(thread, thread, 1);
    Stack(thread).PushValue(Value(std::make_shared<Failure>(Error(message, std::move(frames)))));
    return 1;
}

Error PopError(lua_State* thread, int newTop)
{
    // Errors of memory and of the handler itself come without one.
    if (const Failure* const failure = ToFailure(thread, -1)) {
        Error error = failure->Raised;
        lua_settop(thread, newTop);
        return error;
    }
    Error error(lua_type(thread, -1) == LUA_TSTRING ? std::string(Stack(thread).ToText(-1)) : "(error without a text)");
    lua_settop(thread, newTop);
    return error;
}

} // namespace

void Interpreter::Open()
{
    Main = Current = lua_newstate(Allocate, this);
    if (!Main)
        throw std::bad_alloc();
    // Every coroutine starts with a copy of this, and with the hook.
    *static_cast<Interpreter**>(lua_getextraspace(Main)) = this;
    lua_sethook(Main, CountInstructions, LUA_MASKCOUNT, static_cast<int>(InstructionStep));
}

void Interpreter::Close()
{
    Current = nullptr;
    lua_close(std::exchange(Main, nullptr));
}

void Interpreter::Protect(void (*work)(lua_State*, const void*), const void* context)
{
    lua_State* const thread = Current;
    if (!thread)
        throw Error("The Lua state is closed.");
    if (!lua_checkstack(thread, 3))
        throw Error("stack overflow");

    // Each call from the host has its budget; what it calls back into Lua is part of it.
    const bool outermost = CallDepth == 0;
    const auto startCall = [&] {
        InstructionsRun = 0;
        UnchargedBytes = 0;
        Overrun.clear();
        OverrunReserve = 0;
        RefusedMemory = false;
        OverrunByCollection = false;
        MachineRefused = false;
        MemoryPlace.clear();
    };
    if (outermost) {
        startCall();
        Running = thread;
        // Restarts the count, so that what ran before does not shift where this call fails.
        lua_sethook(thread, CountInstructions, LUA_MASKCOUNT, static_cast<int>(InstructionStep));
    }
    ++CallDepth;
    struct Depth {
        Interpreter& Owner;
        ~Depth() { --Owner.CallDepth; }
    } const depth{*this};

    ProtectedWork call{work, context};
    const int top = lua_gettop(thread);
    lua_pushcfunction(thread, DescribeError);
    lua_pushcfunction(thread, RunProtectedWork);
    lua_pushlightuserdata(thread, &call);
    if (lua_pcall(thread, 1, 0, top + 1) == LUA_OK) {
        lua_settop(thread, top);
        if (!outermost)
            return;
        // A script may catch the memory error and finish, but the machine is no better off.
        const bool machineRefused = MachineRefused;
        startCall();
        if (machineRefused)
            throw LimitError(std::string(NoMemoryLeft));
        return;
    }
    const Error error = PopError(thread, top);
    if (!outermost) {
        // The host may catch it and go on.
        Count(thread, ErrorCost);
        throw error;
    }
    const std::string overrun = std::exchange(Overrun, {});
    const bool refused = RefusedMemory;
    const bool collectedAway = refused && OverrunByCollection;
    const bool machineRefused = MachineRefused;
    const std::string place = MemoryPlace;
    startCall();
    // What passed the error on may have put its own place before it, as `coroutine.wrap` does.
    if (!overrun.empty() && !collectedAway)
        throw LimitError(overrun, {error.Frames().begin(), error.Frames().end()});
    if (machineRefused)
        throw LimitError(fmt::format("{}{}{}", place, place.empty() ? "" : ": ", NoMemoryLeft),
                         {error.Frames().begin(), error.Frames().end()});
    constexpr std::string_view memoryError = "not enough memory";
    const std::string_view message = error.what();
    if (collectedAway || (refused && message.starts_with(memoryError))) {
        const std::string_view rest = message.starts_with(memoryError) ? message.substr(memoryError.size()) : "";
        throw LimitError(fmt::format("{}{}{}: the scripts would hold more than their {} bytes{}", place,
                                     place.empty() ? "" : ": ", memoryError, Budget.Bytes, rest),
                         {error.Frames().begin(), error.Frames().end()});
    }
    throw error;
}

bool Interpreter::Count(lua_State* thread, std::int64_t instructions)
{
    const std::int64_t budget = Budget.InstructionsPerCall;
    if (CallDepth == 0 || budget <= 0)
        return false;
    // Work that is worth more than the whole budget would overflow the count.
    InstructionsRun += std::min(instructions, budget + 1);
    if (InstructionsRun <= budget)
        return false;
    if (Overrun.empty() && thread) {
        SetOverrun(PlaceOf(thread));
        lua_sethook(thread, CountInstructions, LUA_MASKCOUNT, 1);
    }
    return true;
}

void Interpreter::SetOverrun(std::string_view place)
{
    Overrun = fmt::format("{}{}The script ran past its budget of {} instructions in one call.", place,
                          place.empty() ? "" : ": ", Budget.InstructionsPerCall);
    OverrunReserve = OverrunReserveBytes;
}

void Interpreter::SetHostOverrun(lua_State* thread, std::string_view message)
{
    if (!Overrun.empty())
        return;
    const std::string place = PlaceOf(thread);
    Overrun = fmt::format("{}{}{}", place, place.empty() ? "" : ": ", message);
    OverrunReserve = OverrunReserveBytes;
    lua_sethook(thread, CountInstructions, LUA_MASKCOUNT, 1);
}

void Interpreter::Charge(lua_State* thread, std::int64_t instructions)
{
    SeeRunning(thread);
    if (!Count(thread, instructions))
        return;
    lua_pushlstring(thread, Overrun.data(), Overrun.size());
    lua_error(thread);
}

std::int64_t Interpreter::InstructionsFor(std::size_t bytes)
{
    UnchargedBytes += bytes % BytesPerInstruction;
    const std::size_t whole = bytes / BytesPerInstruction + UnchargedBytes / BytesPerInstruction;
    UnchargedBytes %= BytesPerInstruction;
    return static_cast<std::int64_t>(std::min<std::size_t>(whole, INT64_MAX));
}

void Interpreter::ChargeBytes(lua_State* thread, std::size_t bytes)
{
    Charge(thread, InstructionsFor(bytes));
}

void Interpreter::CheckRoom(lua_State* thread, std::size_t bytes)
{
    // Only what could not fit even once everything else were collected: what Lua would do after collecting is Lua's.
    if (Budget.Bytes == 0 || bytes <= Budget.Bytes)
        return;
    RefusedMemory = true;
    MemoryPlace = PlaceOf(thread);
    lua_pushliteral(thread, "not enough memory");
    lua_error(thread);
}

std::size_t Interpreter::SweepAt() const
{
    const std::size_t eighth = Budget.Bytes / 8;
    if (OwnedBoxBytes < eighth || !LastSweepFreed)
        return Budget.Bytes;
    return std::min(Budget.Bytes, std::max(Budget.Bytes - 2 * eighth, LeftAfterSweep + eighth));
}

void Interpreter::CollectFinalised(lua_State* thread, std::size_t bytes)
{
    if (Budget.Bytes == 0 || BytesInUse + bytes <= SweepAt())
        return;
    const std::size_t before = BytesInUse;
    // The second collection frees what the first finalised, and walks what it left: charged as one.
    Charge(thread, static_cast<std::int64_t>(before / BytesPerInstruction));
    lua_gc(thread, LUA_GCCOLLECT);
    lua_gc(thread, LUA_GCCOLLECT);
    LeftAfterSweep = BytesInUse;
    LastSweepFreed = before - BytesInUse >= Budget.Bytes / 8;
}

bool Interpreter::ChargeAllocation(std::size_t bytes)
{
    if (CallDepth == 0 || Budget.InstructionsPerCall <= 0)
        return true;
    if (Overrun.empty() && !Count(Running, InstructionsFor(bytes)))
        return true;
    if (bytes > OverrunReserve)
        return false;
    OverrunReserve -= bytes;
    return true;
}

std::string PlaceOf(lua_State* thread)
{
    lua_Debug frame;
    for (int level = 0; lua_getstack(thread, level, &frame); ++level) {
        lua_getinfo(thread, "Sl", &frame);
        if (frame.currentline > 0)
            return fmt::format("{}:{}", frame.short_src, frame.currentline);
    }
    return {};
}

std::uint64_t SerialOf(lua_State* thread, int index)
{
    const void* block = nullptr;
    if (lua_isthread(thread, index)) {
        block = lua_getextraspace(lua_tothread(thread, index));
    } else if (lua_iscfunction(thread, index)) {
        // Without upvalues, a C function is a bare pointer to its code.
        if (lua_getupvalue(thread, index, 1)) {
            lua_pop(thread, 1);
            block = lua_topointer(thread, index);
        }
    } else if (lua_istable(thread, index) || lua_isfunction(thread, index)) {
        block = lua_topointer(thread, index);
    }
    return block ? (static_cast<const BlockHeader*>(block) - 1)->Serial : 0;
}

void PushWeakTable(lua_State* thread, const char* mode)
{
    lua_newtable(thread);
    lua_newtable(thread);
    lua_pushstring(thread, mode);
    lua_setfield(thread, -2, "__mode");
    lua_setmetatable(thread, -2);
}

Reference::Reference(lua_State* thread, int index)
    : Owner(Interpreter::Of(thread).shared_from_this()), Identity(lua_topointer(thread, index)),
      LuaType(lua_type(thread, index))
{
    luaL_checkstack(thread, 3, nullptr);
    lua_pushvalue(thread, index);
    Slot = luaL_ref(thread, LUA_REGISTRYINDEX);
    ++Owner->ReferenceCount;
}

Reference::~Reference()
{
    if (Owner->Current && lua_checkstack(Owner->Current, 2))
        luaL_unref(Owner->Current, LUA_REGISTRYINDEX, Slot);
    --Owner->ReferenceCount;
}

} // namespace ZEVO::Platform::Lua
