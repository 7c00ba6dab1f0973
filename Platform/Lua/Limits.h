#pragma once

#include <cstddef>
#include <cstdint>

namespace ZEVO::Platform::Lua {

/// What one state may take. Both are counted by the interpreter, so a script that runs away fails at the same point on
/// every machine and in every replay. Zero is no limit.
struct Limits {
    /// Lua instructions in one call from the host, with everything that it calls; counted in steps of
    /// `InstructionStep`. The work of library functions and of the collector counts too, at one instruction for each
    /// `BytesPerInstruction` bytes made, scanned or collected, and one for each element moved or step of a pattern
    /// match. Past it the call fails with an error that names the script and the line.
    std::int64_t InstructionsPerCall = 0;
    /// Bytes of memory that the state's values may hold, as Lua asks for them. An allocation past it fails as Lua's
    /// memory error, "not enough memory", after a full collection; a string that would not fit fails before.
    std::size_t Bytes = 0;
};
inline constexpr std::int64_t InstructionStep = 1000;
inline constexpr std::size_t BytesPerInstruction = 16;

} // namespace ZEVO::Platform::Lua
