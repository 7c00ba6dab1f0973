#include "Game/Program/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

namespace ZEVO::Tolvane::StopSignals {

namespace {

std::atomic<int> g_signal{0};
std::atomic<bool> g_seen{false};
/// Written by the handler, read by the watching thread: the only thing a handler may safely do to wake another.
int g_wake[2] = {-1, -1};

/// Ends the process by the signal itself, so that whatever started it sees how it ended.
[[noreturn]] void Die(int signal)
{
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
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_wake[1], &byte, 1);
}

void Watch()
{
    char byte = 0;
    ssize_t got = 0;
    do
        got = read(g_wake[0], &byte, 1);
    while (got < 0 && errno == EINTR);
    if (got <= 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(GraceSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (g_seen)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const int signal = g_signal;
    const char message[] = "zevo: The game did not stop in time, and ends where it stands.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    Die(signal);
}

} // namespace

void Install()
{
    if (pipe2(g_wake, O_CLOEXEC) != 0)
        return;
    std::thread(Watch).detach();
    struct sigaction action {};
    action.sa_handler = Handle;
    sigemptyset(&action.sa_mask);
    // A read or a wait that the signal interrupts goes on.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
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
