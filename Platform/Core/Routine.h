#pragma once

// Routines: coroutines that span frames and end with their owner.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ZEVO::Platform {

/// The two places in a frame at which waiting routines are given a step.
enum class RoutinePhase { Update, EndOfFrame };

/// Work that goes on over several frames, written as a coroutine.
///
/// Calling the function runs it at once, up to its first wait. Its owner then calls `Step` each frame. A routine waits
/// with `co_await` for `NextFrame()`, `EndOfFrame()`, `WaitUntil(...)` or another routine, whose exception it receives.
/// Destroying a routine cancels it and those it waits for: their locals are destroyed and nothing more of them runs.
///
/// Arguments outlive the call only if taken by value, and a lambda's captures do not: write routines as functions.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// A routine that is already done.
    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine() { Cancel(); }

    /// False while an exception is still to be thrown by `Step`.
    bool IsDone() const;

    /// Resumes the routine if its wait is over, and tells whether it goes on. Throws what ended the routine.
    bool Step(RoutinePhase phase = RoutinePhase::Update);

    /// A routine that is cancelled from within itself runs on to its next wait.
    void Cancel();

    bool await_ready() const { return !m_handle || m_handle.done(); }
    void await_suspend(Handle waiter);
    void await_resume() { Finish(); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Finish();

    /// Resumes the innermost routine of a chain and, as each one ends, its waiter, unless `root` was cancelled.
    static void Advance(Handle handle, RoutinePhase phase, const promise_type& root);

    Handle m_handle;
};

struct Routine::promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Error = std::current_exception(); }

    RoutinePhase Phase = RoutinePhase::Update;
    Routine* Child = nullptr;
    std::exception_ptr Error;
    bool Running = false;
    bool Cancelled = false;
};

/// Waits for the owner's next step of one phase.
struct PhaseWait : std::suspend_always {
    RoutinePhase Phase;

    void await_suspend(Routine::Handle waiter) const { waiter.promise().Phase = Phase; }
};

inline PhaseWait NextFrame()
{
    return {{}, RoutinePhase::Update};
}

inline PhaseWait EndOfFrame()
{
    return {{}, RoutinePhase::EndOfFrame};
}

/// Goes on at once if the condition holds, else at the first update step at which it does.
///
/// Let the condition capture only references and plain values: g++ 12 mishandles lambdas and aggregates with
/// destructors that are written inside a `co_await` expression.
Routine WaitUntil(std::function<bool()> condition);

/// The routines of one owner, stepped in the order of their start. Nobody waits for them, so their exceptions are
/// logged. A routine may start or stop others of the set, or destroy the set, while it runs.
class RoutineSet {
public:
    /// Names a started routine for `Stop`, without keeping it alive.
    using Ticket = std::weak_ptr<Routine>;

    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet() { StopAll(); }

    Ticket Start(Routine routine);
    static void Stop(const Ticket& ticket);
    void StopAll();
    bool IsEmpty() const;

    /// A routine that is started during a step gets its turn from the next one on.
    void Step(RoutinePhase phase = RoutinePhase::Update);

private:
    std::vector<std::shared_ptr<Routine>> m_routines;
};

} // namespace ZEVO::Platform
