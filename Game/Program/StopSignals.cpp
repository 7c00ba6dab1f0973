// Decides what SIGINT, SIGTERM and SIGHUP do: the first asks the game to stop after its frame, the grace's end or a
// second one ends it; see StopSignals.h.
#include "Game/Program/StopSignals.h"

#include "Platform/Core/Files.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace ZEVO::Tolvane::StopSignals {

namespace {

std::atomic<int> g_signal{0};
std::atomic<bool> g_seen{false};
/// Armed by the first stop signal's handler; when it fires, the grace is over. A timer rather than a watching thread:
/// arming one is safe inside a handler, and the game starts no thread of its own before it needs one.
timer_t g_grace{};
bool g_graceReady = false;

/// The timer's own signal, out of the way of anything a library may use (libraries raise alarms of their own).
int GraceSignal()
{
    return SIGRTMIN + 1;
}

/// Ends the process by the signal itself, so that whatever started it sees how it ended. A file that was still being
/// written goes with it, rather than stay behind half made.
[[noreturn]] void Die(int signal)
{
    Platform::RemoveUnfinishedFiles();
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void Handle(int signal)
{
    int expected = 0;
    if (!g_signal.compare_exchange_strong(expected, signal))
        Die(signal);
    if (!g_graceReady)
        return;
    itimerspec grace{};
    grace.it_value.tv_sec = static_cast<time_t>(GraceSeconds);
    grace.it_value.tv_nsec = static_cast<long>((GraceSeconds - static_cast<double>(grace.it_value.tv_sec)) * 1e9);
    timer_settime(g_grace, 0, &grace, nullptr);
}

void GraceOver(int)
{
    if (g_seen)
        return;
    const char message[] = "zevo: The game did not stop in time, and ends where it stands.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    Die(g_signal);
}

} // namespace

void Install()
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // A read or a wait that a signal interrupts goes on.
    action.sa_flags = SA_RESTART;

    action.sa_handler = GraceOver;
    sigaction(GraceSignal(), &action, nullptr);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = GraceSignal();
    g_graceReady = timer_create(CLOCK_MONOTONIC, &event, &g_grace) == 0;

    action.sa_handler = Handle;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A hang-up that whoever started the game chose to ignore, as `nohup` does, stays ignored.
        struct sigaction before {};
        if (signal == SIGHUP && sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

std::optional<int> Received()
{
    const int signal = g_signal;
    if (signal == 0)
        return std::nullopt;
    g_seen = true;
    return signal;
}

void EndBy(int signal)
{
    std::fflush(stdout);
    std::fflush(stderr);
    Die(signal);
}

} // namespace ZEVO::Tolvane::StopSignals
