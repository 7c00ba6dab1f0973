#pragma once

#include "Platform/Lua/Limits.h"
#include "Platform/Lua/Stack.h"

#include <lauxlib.h>
#include <lua.h>

// What the files of this library share. Nothing outside it may include this.
namespace ZEVO::Platform::Lua {

/// The part of a state that its references share, and that tells them once it is closed.
struct Interpreter : std::enable_shared_from_this<Interpreter> {
    static Interpreter& Of(lua_State* thread) { return **static_cast<Interpreter**>(lua_getextraspace(thread)); }

    void Open();
    void Close();

    /// Lua's API may raise an error at almost any step, and aborts unless a protected call is running.
    void Protect(void (*work)(lua_State*, const void* context), const void* context);

    template <typename Work>
    void Protect(const Work& work)
    {
        Protect([](lua_State* thread, const void* context) { (*static_cast<const Work*>(context))(thread); }, &work);
    }

    /// Null once closed.
    lua_State* Main = nullptr;
    /// The coroutine that called the host last. Calls back into Lua go on there, so that Lua sees their true depth.
    lua_State* Current = nullptr;
    std::uint64_t LastSerial = 0;
    std::int32_t HostObjectCount = 0;
    /// The `Box::OwnedBytes` of every box that owns something and whose finaliser has not run.
    std::size_t OwnedBoxBytes = 0;
    std::int32_t ReferenceCount = 0;

    /// Counted by the interpreter itself, never timed, so that a runaway script fails at the same point everywhere.
    /// What it counts is in Limits.h; a level's numbers are in Engine/Scripting/Runtime/ScriptingEngine.h.
    Limits Budget;
    /// Requested sizes, not what the C library hands out, which differs between machines.
    std::size_t BytesInUse = 0;
    /// Since the outermost call from the host began.
    std::int64_t InstructionsRun = 0;
    /// Set once the call has run past its budget: every instruction after that raises it again, so that a script
    /// cannot catch it and go on.
    std::string Overrun;
    /// An allocation failed on the byte budget during this call, and where the script stood.
    bool RefusedMemory = false;
    std::string MemoryPlace;
    /// The collections that Lua runs when memory is refused took the call past its budget.
    bool OverrunByCollection = false;
    /// The machine, not the budget, had no memory for the call: it ends as past a limit, since nothing that the
    /// script or the host do next can be counted on to work.
    bool MachineRefused = false;
    static constexpr std::string_view NoMemoryLeft = "The machine has no memory left for what the scripts asked.";
    int CallDepth = 0;

    /// The coroutine last seen running Lua code: the allocator cannot tell which one asks, and names this one's place
    /// when it refuses. Null once its memory is freed.
    lua_State* Running = nullptr;
    void SeeRunning(lua_State* thread) { Running = thread; }

    /// Charges the work of a library function, done in `thread`, to the call's budget of instructions, and raises the
    /// budget's error once past it.
    void Charge(lua_State* thread, std::int64_t instructions);
    void ChargeBytes(lua_State* thread, std::size_t bytes);
    /// Raises the memory error before anything is made when `bytes` more would not fit the byte budget, so that a
    /// script that asks for too much does not make the collector walk every value first.
    void CheckRoom(lua_State* thread, std::size_t bytes);

    /// Collects twice, finalisers and all, when `bytes` more would take the state past `SweepAt`. Lua's own collection
    /// when memory runs short runs no finaliser, and a box that owns something is freed only once its finaliser has
    /// run: boxes that a script let go would otherwise fill the budget for good. Counted as the collection that Lua
    /// runs when memory is refused.
    void CollectFinalised(lua_State* thread, std::size_t bytes);
    /// The budget itself, unless boxes that own something hold an eighth of it and the last sweep found as much let
    /// go. Then three quarters of it, so that what is made around a box (a table's growth, a reference) still fits,
    /// or an eighth of the budget above the least held since the last sweep, so that sweeps come no oftener than that
    /// much is made; never past the budget.
    std::size_t SweepAt() const;
    /// The least that the state has held since the last sweep.
    std::size_t LeftAfterSweep = 0;
    bool LastSweepFreed = true;

    /// Called by the allocator, which may not raise errors: gives false once the call is past its budget and the
    /// reserve is spent.
    bool ChargeAllocation(std::size_t bytes);
    /// Adds work to the count. Once past the budget, the overrun is set at `thread`'s place, and its next instruction
    /// raises it. Gives whether the call is past its budget.
    bool Count(lua_State* thread, std::int64_t instructions);
    void SetOverrun(std::string_view place);
    /// Ends the call as past a limit of the host's, which a host function has met: `message` says which, and the
    /// place in `thread` goes before it. Unless the call is past a budget already, which is what it then reports.
    void SetHostOverrun(lua_State* thread, std::string_view message);
    /// The whole instructions that `bytes` more make, keeping what is left over for the next.
    std::int64_t InstructionsFor(std::size_t bytes);
    /// Bytes made or scanned and not yet charged, being less than `BytesPerInstruction`.
    std::size_t UnchargedBytes = 0;
    /// What may still be made once past the budget, so that the error and its traceback can be.
    std::size_t OverrunReserve = 0;
    static constexpr std::size_t OverrunReserveBytes = 1 << 20;
};

/// Where the innermost Lua function of `thread` stands, as "chunk:line"; empty if none does. Allocates no Lua memory.
std::string PlaceOf(lua_State* thread);

/// The call stack of `of` from `level` on, named and shortened as the library's traceback does it. Names are looked up
/// on `thread`'s stack, which may be another coroutine's.
std::vector<StackFrame> ReadCallStack(lua_State* thread, lua_State* of, int level);

/// What the message handler makes of every error that reaches the host, and what `RaisableError` makes: the error with
/// its call stack, which no text that a script makes can pass for.
struct Failure : Object {
    explicit Failure(Error raised) : Raised(std::move(raised)) {}
    std::string TypeName() const override { return "error"; }

    Error Raised;
};

/// Null unless the value is one.
const Failure* ToFailure(lua_State* thread, int index);

/// Tells in what order tables, functions and coroutines were made; 0 for values that have no memory of their own.
std::uint64_t SerialOf(lua_State* thread, int index);

/// `mode` is "k" for weak keys, "v" for weak values.
void PushWeakTable(lua_State* thread, const char* mode);

/// Keeps one value of a state alive.
struct Reference {
    Reference(lua_State* thread, int index);
    ~Reference();
    Reference(const Reference&) = delete;

    std::shared_ptr<Interpreter> Owner;
    const void* Identity;
    int LuaType;
    int Slot;
};

// Boxes and host functions, from here to `CallHost`, are made in Boxes.cpp.

/// The memory of every userdata that the host makes.
struct Box {
    Handle Held;
    std::uint64_t Serial;
    /// What the box counts against the byte budget while it owns `Held.Extra`: its own size and what that holds.
    std::size_t OwnedBytes = 0;
};

/// The `Handle::Type` of a box that holds an `Object`.
extern const TypeInfo ObjectType;

/// Makes the metatables and caches that boxes need.
void PrepareBoxes(lua_State* state);
/// Null if the value is not one of the host's.
const Box* ToBox(lua_State* thread, int index);
/// `heldBytes`: what the function's captures hold, which counts as `Object::HeldBytes` does.
void PushHostFunction(lua_State* thread, std::shared_ptr<void> function, std::size_t heldBytes = 0);

/// Runs host code for a script. Lua would swallow an exception's text, so it is raised again as a Lua error.
template <typename Body>
[[gnu::always_inline]] inline int CallHost(lua_State* thread, const Body& body)
{
    Interpreter& interpreter = Interpreter::Of(thread);
    // Finalisers run while the state closes, when what the host's functions work on may be gone.
    if (!interpreter.Main)
        return luaL_error(thread, "The Lua state is closed.");

    struct CurrentThread {
        Interpreter& Owner;
        lua_State* Outer;
        ~CurrentThread() { Owner.Current = Outer; }
    } const scope{interpreter, std::exchange(interpreter.Current, thread)};
    interpreter.SeeRunning(thread);

    try {
        return body(Stack(thread));
    } catch (const LimitError& error) {
        // The host's own limits end the call as the budgets do: the script cannot catch the error and go on.
        lua_settop(thread, 0);
        interpreter.SetHostOverrun(thread, error.what());
        lua_pushlstring(thread, interpreter.Overrun.data(), interpreter.Overrun.size());
    } catch (const std::bad_alloc&) {
        lua_settop(thread, 0);
        interpreter.MachineRefused = true;
        interpreter.SetHostOverrun(thread, Interpreter::NoMemoryLeft);
        lua_pushlstring(thread, interpreter.Overrun.data(), interpreter.Overrun.size());
    } catch (const std::exception& error) {
        lua_settop(thread, 0);
        lua_pushstring(thread, error.what());
    }
    return lua_error(thread);
}

} // namespace ZEVO::Platform::Lua
