// Runs a Lua routine as a coroutine or a host routine, and its waits; see LuaRoutines.h.
#include "Game/Shell/Lua/LuaRoutines.h"

#include "Platform/Lua/Binding.h"
#include "Platform/Lua/State.h"

#include <stdexcept>

namespace ZEVO::Tolvane {

namespace {

// The parameters are taken by value because they must live in the routine's frame: it goes on over
// later frames, long after the caller's own variables are gone.
Platform::Routine RunCoroutine(std::shared_ptr<const LuaRoutine::Context> context, Lua::Value function,
                               std::vector<Lua::Value> input)
{
    const Lua::Value library = context->State->Globals().Get("coroutine");
    const Lua::Value coroutine = library.Get("create").Call({function});
    // `resume` is read from the globals when the routine starts, so the profiler's wrapper is used
    // if it is installed, and the coroutine gets its track.
    const Lua::Value resume = library.Get("resume");
    const Lua::Value status = library.Get("status");
    for (;;) {
        std::vector<Lua::Argument> passed{coroutine};
        for (const Lua::Value& value : input)
            passed.emplace_back(value);
        const std::vector<Lua::Value> results = resume.CallForAll(passed);
        // The arguments go in with the first resume only; after that every `yield` in the Lua
        // function returns nothing.
        input.clear();
        // `coroutine.resume` gives true and the yielded values, or false and the error. The call
        // stack is taken from the coroutine, because that is where the failure happened.
        if (results.empty() || !results[0].AsBool()) {
            const std::string message = results.size() > 1 ? results[1].ToString() : "the routine failed";
            throw Lua::Error(message, coroutine.CallStack());
        }
        // A dead coroutine after a successful resume has returned normally; its return values are
        // dropped.
        if (status.Call({coroutine}).AsString() == "dead")
            co_return;

        const Lua::Value wait = results.size() > 1 ? results[1] : Lua::Value();
        if (wait.IsNil()) {
            co_await Platform::NextFrame();
        } else if (wait.IsNumber()) {
            // The frame is awaited before the time is tested, so zero or a negative number still
            // waits one frame. With frames of 0.02 seconds, a wait of 0.05 leaves 0.03, 0.01 and
            // then -0.01, and ends on the third frame.
            double left = wait.AsNumber();
            do {
                co_await Platform::NextFrame();
                left -= context->FrameSeconds();
            } while (left > 0);
        } else if (std::shared_ptr<LuaRoutine> routine = LuaRoutine::Of(wait)) {
            // If the awaited routine fails, its error is thrown here and ends this routine too;
            // the Lua coroutine is not resumed to handle it.
            co_await LuaRoutine::Wait(std::move(routine), context->Start);
        } else {
            throw Lua::Error("A routine waits for nothing, a number of seconds or a routine, not a " + wait.TypeName() +
                             ".");
        }
    }
}

} // namespace

std::shared_ptr<LuaRoutine> LuaRoutine::FromFunction(std::shared_ptr<const Context> context, Lua::Value function,
                                                     std::vector<Lua::Value> arguments)
{
    if (!function.IsFunction())
        throw Lua::Error("A routine needs a function, not a " + function.TypeName() + ".");
    // The lambda moves its captures out, so it works for a single call, which `Start` ensures by
    // taking `m_make` away.
    return std::make_shared<LuaRoutine>(
        [context = std::move(context), function = std::move(function), arguments = std::move(arguments)]() mutable {
            return RunCoroutine(std::move(context), std::move(function), std::move(arguments));
        });
}

std::shared_ptr<LuaRoutine> LuaRoutine::Of(const Lua::Value& value)
{
    return std::dynamic_pointer_cast<LuaRoutine>(value.AsObject());
}

Lua::Value LuaRoutine::Get(const Lua::Value& key)
{
    if (key.AsString() == "IsDone")
        return m_done;
    if (key.AsString() == "Error")
        return m_error.empty() ? Lua::Value() : Lua::Value(m_error);
    // An unknown key reads as nil, unlike in `LuaMembers`, where it throws.
    return {};
}

void LuaRoutine::Start(const std::shared_ptr<LuaRoutine>& routine, const Starter& starter)
{
    if (routine->m_started)
        return;
    // Set before the work is made, since that may already run Lua code that starts or waits for
    // this same routine.
    routine->m_started = true;
    Platform::Routine work = std::exchange(routine->m_make, {})();
    starter(Track(routine, std::move(work)));
}

// `self` keeps the handle alive until the work ends, even if Lua has let go of it. The error is
// stored before `m_done` is set, so whoever sees the routine done also sees its error, and it is
// thrown on so that the starter's side learns of it.
Platform::Routine LuaRoutine::Track(std::shared_ptr<LuaRoutine> self, Platform::Routine work)
{
    try {
        co_await work;
    } catch (const Lua::Error& error) {
        self->m_error = error.WithTraceback();
        self->m_done = true;
        throw;
    } catch (const std::exception& error) {
        self->m_error = error.what();
        self->m_done = true;
        throw;
    }
    self->m_done = true;
}

Platform::Routine LuaRoutine::Wait(std::shared_ptr<LuaRoutine> routine, Starter starter)
{
    Start(routine, starter);
    // The plain pointer stays valid because this routine's frame holds `routine` for the whole
    // wait.
    const LuaRoutine* watched = routine.get();
    co_await Platform::WaitUntil([watched] { return watched->m_done; });
    if (!routine->m_error.empty())
        throw std::runtime_error(routine->m_error);
}

} // namespace ZEVO::Tolvane
