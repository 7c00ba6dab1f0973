#pragma once

#include "Platform/Core/Routine.h"

#include <optional>

// A job runs on another thread, and to its end even if its routine is abandoned; the process waits for it before it
// exits. So it must own, or share the ownership of, everything that it touches.
namespace ZEVO::Engine::Assets {

/// Ends when the job has; the job's exception is thrown from the routine.
Platform::Routine AwaitBackgroundJob(std::function<void()> job);

/// Ends when the job has; the job's exception is logged, but `std::bad_alloc` is thrown from the routine.
Platform::Routine RunInBackground(std::function<void()> job);

/// Calls back on the main thread. The job's exception is thrown from the routine, which then does not call back.
template <typename T>
Platform::Routine RunInBackground(std::function<T()> job, std::function<void(T)> resultCallback)
{
    const auto result = std::make_shared<std::optional<T>>();
    std::function<void()> keepResult = [result, job = std::move(job)] { result->emplace(job()); };
    co_await AwaitBackgroundJob(std::move(keepResult));
    resultCallback(std::move(**result));
}

/// Without `background`, the job has run when this returns, and the routine only waits one frame.
Platform::Routine MaybeRunInBackground(bool background, std::function<void()> job);

template <typename T>
Platform::Routine MaybeRunInBackground(bool background, std::function<T()> job, std::function<void(T)> resultCallback)
{
    if (background)
        return RunInBackground<T>(std::move(job), std::move(resultCallback));
    return MaybeRunInBackground(false, [&] { resultCallback(job()); });
}

} // namespace ZEVO::Engine::Assets
