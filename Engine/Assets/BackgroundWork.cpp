// Runs jobs on other threads for routines that wait, and makes the process wait for them at exit.

#include "Engine/Assets/BackgroundWork.h"

#include "Platform/Core/Log.h"

#include <future>

namespace ZEVO::Engine::Assets {

using namespace Platform;

namespace {

bool IsFinished(const std::shared_future<void>& task)
{
    return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_future<void> StartTask(std::function<void()> job)
{
    // Dropping a task's last future waits for it. This list makes that happen at exit, not when a routine is abandoned.
    thread_local std::vector<std::shared_future<void>> running;
    std::erase_if(running, IsFinished);
    // The job's captures are let go as soon as it ends.
    auto runOnce = [job = std::move(job)]() mutable { std::exchange(job, nullptr)(); };
    return running.emplace_back(std::async(std::launch::async, std::move(runOnce)));
}

Routine WaitOneFrame()
{
    co_await NextFrame();
}

} // namespace

Routine AwaitBackgroundJob(std::function<void()> job)
{
    const std::shared_future<void> task = StartTask(std::move(job));
    while (!IsFinished(task))
        co_await NextFrame();
    task.get();
}

Routine RunInBackground(std::function<void()> job)
{
    try {
        co_await AwaitBackgroundJob(std::move(job));
    } catch (const std::bad_alloc&) {
        // Memory gone is no job's fault: it ends the run.
        throw;
    } catch (const std::exception& error) {
        Log::Error("A background job failed: {}", error.what());
    }
}

Routine MaybeRunInBackground(bool background, std::function<void()> job)
{
    if (background)
        return RunInBackground(std::move(job));
    job();
    return WaitOneFrame();
}

} // namespace ZEVO::Engine::Assets
