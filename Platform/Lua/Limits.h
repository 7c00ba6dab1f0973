#pragma once

#include <cstddef>
#include <cstdint>

// A level's numbers are `LevelScriptLimits` in Engine/Scripting/Runtime/ScriptingEngine.h. The counting is done by
// Internal/Interpreter.cpp (the instruction hook, the allocator, `Charge`) and by the library functions declared in
// Internal/LibraryWork.h (LibraryCharges.cpp, Patterns.cpp, TableFunctions.cpp).
namespace ZEVO::Platform::Lua {

/// What one state may take. Both are counted by the interpreter, so a script that runs away fails at the same point on
/// every machine and in every replay. Zero is no limit.
struct Limits {
    /// Lua instructions in one call from the host, with everything that it calls; counted in steps of
    /// `InstructionStep`. The work of library functions and of the collector counts too, at one instruction for each
    /// `BytesPerInstruction` bytes made, scanned or collected, each step of a pattern match and each repetition of
    /// `string.rep`, `ElementCost` for each element that a table function moves, `ErrorCost` for each error that a
    /// script catches, and `SwitchCost` for each resume of a coroutine and each yield. Past it the call fails with an
    /// error that names the script and the line.
    std::int64_t InstructionsPerCall = 0;
    /// Bytes of memory that the state's values may hold, as Lua asks for them. An allocation past it fails as Lua's
    /// memory error, "not enough memory", after a full collection; a string that would not fit fails before.
    std::size_t Bytes = 0;
};
inline constexpr std::int64_t InstructionStep = 1000;
inline constexpr std::size_t BytesPerInstruction = 16;
/// Reading and writing an element through Lua's interface costs about as much as this many instructions.
inline constexpr std::int64_t ElementCost = 4;
/// Raising and catching an error costs about as much as this many instructions.
inline constexpr std::int64_t ErrorCost = 1000;
/// Resuming a coroutine costs about as much as this many instructions, and so does yielding from one: the interpreter
/// leaves a coroutine as it leaves an error, by unwinding.
inline constexpr std::int64_t SwitchCost = 300;

} // namespace ZEVO::Platform::Lua
