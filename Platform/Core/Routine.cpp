// Decides how a routine steps, waits on others, and ends when it is cancelled.

#include "Platform/Core/Routine.h"

#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Platform {
namespace {

// Catching here lets the other routines of the set still get their turn.
void StepAndLog(Routine& routine, RoutinePhase phase)
{
    try {
        routine.Step(phase);
    } catch (const std::exception& error) {
        Log::Write(LogLevel::Error, error.what());
    }
}

// A routine whose exception is not yet thrown does not count as ended, so the set keeps it until a
// step reports it.
bool HasEnded(const std::shared_ptr<Routine>& routine)
{
    return routine->IsDone();
}

} // namespace

// `other` is emptied before `Cancel`, which may destroy the frame that holds it. This order also
// makes self-assignment harmless.
Routine& Routine::operator=(Routine&& other) noexcept
{
    const Handle taken = std::exchange(other.m_handle, {});
    Cancel();
    m_handle = taken;
    return *this;
}

bool Routine::IsDone() const
{
    return !m_handle || (m_handle.done() && !m_handle.promise().Error);
}

void Routine::await_suspend(Handle waiter)
{
    waiter.promise().Child = this;
}

// The handle is cleared first, so that destructors run by `destroy` find this object already
// empty. A frame that `Step` is running is just marked, and `Step` destroys it afterwards.
void Routine::Cancel()
{
    const Handle handle = std::exchange(m_handle, {});
    if (handle && handle.promise().Running)
        handle.promise().Cancelled = true;
    else if (handle)
        handle.destroy();
}

void Routine::Finish()
{
    // The exception is copied out because `Cancel` destroys the promise that holds it.
    const std::exception_ptr error = m_handle ? m_handle.promise().Error : nullptr;
    Cancel();
    if (error)
        std::rethrow_exception(error);
}

void Routine::Advance(Handle handle, RoutinePhase phase, const promise_type& root)
{
    promise_type& state = handle.promise();
    if (state.Child) {
        if (!state.Child->await_ready())
            Advance(state.Child->m_handle, phase, root);
        // The child's code may have cancelled the root, so this is checked before the waiter
        // resumes.
        if (root.Cancelled || !state.Child->await_ready())
            return;
    } else if (state.Phase != phase) {
        return;
    }
    // Cleared before resuming, since the coroutine may set a new child at its next wait.
    state.Child = nullptr;
    handle.resume();
}

bool Routine::Step(RoutinePhase phase)
{
    if (!m_handle || m_handle.promise().Running)
        return !IsDone();

    // What runs may also destroy or move this object, so only the coroutine's own frame is used from here on.
    const Handle handle = m_handle;
    promise_type& state = handle.promise();
    state.Running = true;
    if (!handle.done())
        Advance(handle, phase, state);
    state.Running = false;

    // Taking the exception out means it is thrown once, and `IsDone` then turns true.
    const std::exception_ptr error = std::exchange(state.Error, nullptr);
    const bool goesOn = !handle.done() && !state.Cancelled;
    if (state.Cancelled)
        handle.destroy();
    if (error)
        std::rethrow_exception(error);
    return goesOn;
}

Routine WaitUntil(std::function<bool()> condition)
{
    while (!condition())
        co_await NextFrame();
}

RoutineSet::Ticket RoutineSet::Start(Routine routine)
{
    // A routine that ended during its call is stepped once, only to log its exception, and needs
    // no ticket.
    if (routine.await_ready()) {
        StepAndLog(routine, RoutinePhase::Update);
        return {};
    }
    return m_routines.emplace_back(std::make_shared<Routine>(std::move(routine)));
}

void RoutineSet::Stop(const Ticket& ticket)
{
    if (const std::shared_ptr<Routine> routine = ticket.lock())
        routine->Cancel();
}

void RoutineSet::StopAll()
{
    // The list is emptied first, as destructors run by `Cancel` may reach this set.
    for (const std::shared_ptr<Routine>& routine : std::exchange(m_routines, {}))
        routine->Cancel();
}

bool RoutineSet::IsEmpty() const
{
    return std::ranges::all_of(m_routines, HasEnded);
}

void RoutineSet::Step(RoutinePhase phase)
{
    // Stopped routines stay listed until here.
    std::erase_if(m_routines, HasEnded);
    // A copy, because the set itself may be changed or gone after any step.
    for (const std::shared_ptr<Routine>& routine : std::vector(m_routines))
        StepAndLog(*routine, phase);
}

} // namespace ZEVO::Platform
