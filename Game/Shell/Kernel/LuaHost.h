#pragma once

// `LuaHost`, the kernel's Lua host service, and `LentDataFile`, a data file that the game's Lua code may use while the
// loan is held.

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Platform/Core/Bytes.h"
#include "Platform/Core/Routine.h"
#include "Platform/Lua/Value.h"

#include <functional>
#include <memory>

namespace ZEVO::Platform::Lua {
class State;
}

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

namespace ZEVO::Tolvane {

class StartPage;

/// A data file that the game's Lua code may use while the loan is held: once the last copy of `Loan` is gone, every
/// use of `Value` is a Lua error.
struct LentDataFile {
    Platform::Lua::Value Value;
    std::shared_ptr<void> Loan;
};

/// What the rest of the shell needs of the service that hosts the game's Lua code: its one VM, its start, its entry
/// points and the switches it keeps. The service itself is a subclass, named "LuaManager", made by the kernel in its
/// fourth place through `ServiceFactories`.
class LuaHost : public MonoSingleton<LuaHost> {
public:
    static constexpr std::string_view Name = "LuaManager";

    /// The game's Lua state; it exists from the service's `Initialize` on, and is replaced by a soft restart.
    virtual Platform::Lua::State& LuaEnv() = 0;
    /// Loads the game code and runs `GameMain.Init`, reporting its progress from 0 to 1.
    virtual Platform::Routine InitLua(std::function<void(float)> progress) = 0;
    /// Runs `GameMain.Start`: `startLoadingPage` gives the page, and the game code calls `afterLoadingPage` with it
    /// once it has taken the page over.
    virtual void LaunchLuaEntry(std::function<StartPage*()> startLoadingPage,
                                std::function<void(StartPage*)> afterLoadingPage) = 0;

    /// Milliseconds per frame and megabytes: the limits of asynchronous asset uploads.
    virtual void SetAsyncUploadTimeSlice(int milliseconds) = 0;
    virtual void SetAsyncUploadBufferSize(int megabytes) = 0;

    /// A level's merged game data as the game's Lua code reads and changes it. The file stays the caller's, who
    /// keeps the loan for as long as the call or the routine that the value was handed to runs.
    virtual LentDataFile LendDataFile(Engine::Native::NativeDataFile& data) = 0;
    /// Ends when a routine that the game's Lua code gave has ended, starting it if nobody has; throws its error.
    /// Anything but a routine is an error.
    virtual Platform::Routine WaitForLuaRoutine(Platform::Lua::Value routine) = 0;

    /// "2023-05-04T17:03:09": the current UTC time in the sortable form, which the game code, the launcher and the
    /// crash reports stamp their times with.
    static std::string DateTimeUtcNowString();
};

} // namespace ZEVO::Tolvane
