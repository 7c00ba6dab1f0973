#pragma once

// `LuaRoutine`: work over several frames that the game's Lua code holds.

#include "Platform/Core/Routine.h"
#include "Platform/Lua/Value.h"

#include <functional>
#include <memory>

namespace ZEVO::Platform::Lua {
class State;
}

namespace ZEVO::Tolvane {

namespace Lua = Platform::Lua;

/// Work over several frames that the game's Lua code holds: a Lua function run as a coroutine, or a host routine. It
/// does nothing until it is started, by `Host.StartRoutine` or by a Lua routine that waits for it.
///
/// A Lua routine waits by yielding: nothing waits a frame, a number waits that many seconds of frame time, a routine
/// waits until it ends. An error inside it ends it; whoever waits for it receives the error.
class LuaRoutine : public Lua::Object {
public:
    using Starter = std::function<void(Platform::Routine)>;

    /// `make` is called once, when the routine starts.
    explicit LuaRoutine(std::function<Platform::Routine()> make) : m_make(std::move(make)) {}

    /// What Lua routines of one VM share. Its owner stops every routine before the VM goes.
    struct Context {
        const Lua::State* State = nullptr;
        Starter Start;
        /// The duration of the frame that has just passed, in seconds.
        std::function<float()> FrameSeconds;
    };

    /// A Lua function run as a coroutine, given `arguments`.
    static std::shared_ptr<LuaRoutine> FromFunction(std::shared_ptr<const Context> context, Lua::Value function,
                                                    std::vector<Lua::Value> arguments = {});
    /// The handle that a Lua value stands for, or null.
    static std::shared_ptr<LuaRoutine> Of(const Lua::Value& value);

    std::string TypeName() const override { return "Routine"; }
    /// Offers `IsDone` and `Error` to Lua.
    Lua::Value Get(const Lua::Value& key) override;

    bool IsStarted() const { return m_started; }
    bool IsDone() const { return m_done; }
    /// Empty unless the routine failed.
    const std::string& Error() const { return m_error; }

    /// Runs it to its first wait, then hands it to `starter`, which steps it. Later calls do nothing.
    static void Start(const std::shared_ptr<LuaRoutine>& routine, const Starter& starter);
    /// Waits until it ends, starting it through `starter` if nobody has; throws its error.
    static Platform::Routine Wait(std::shared_ptr<LuaRoutine> routine, Starter starter);

private:
    static Platform::Routine Track(std::shared_ptr<LuaRoutine> self, Platform::Routine work);

    std::function<Platform::Routine()> m_make;
    bool m_started = false;
    bool m_done = false;
    std::string m_error;
};

} // namespace ZEVO::Tolvane
