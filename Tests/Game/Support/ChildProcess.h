#pragma once

#include <sys/types.h>

#include <csignal>
#include <string>

namespace ZEVO::Testing {

/// A shell command that a test runs beside itself, such as a program that it drives or a display server, and that
/// ends with the test however the test ends: when the test's process dies, even by `SIGKILL`, the system sends the
/// command's shell `endSignal`. A command that should itself get the signal starts with `exec`. The system sends it
/// when the thread that started the command ends, so a test starts its commands from its own thread.
class ChildProcess {
public:
    explicit ChildProcess(const std::string& command, int endSignal = SIGTERM);
    /// Sends `endSignal` to a command that still runs, and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Throws `std::system_error` where the system cannot say, as `Wait` does.
    bool IsRunning();
    void Signal(int signal) const;
    /// Waits for the command to end, and gives its status as `waitpid` does. Throws `std::system_error` where `waitpid`
    /// cannot tell, such as when another part of the test has already collected the command: no status is made up.
    int Wait();

private:
    pid_t m_pid = -1;
    int m_endSignal;
    bool m_ended = false;
    int m_status = 0;
};

} // namespace ZEVO::Testing
