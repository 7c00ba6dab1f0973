#include "Tests/Game/Support/ChildProcess.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace ZEVO::Testing {

ChildProcess::ChildProcess(const std::string& command, int endSignal) : m_endSignal(endSignal)
{
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        // A parent that died before the request took effect sends no signal; the command then does not start.
        if (prctl(PR_SET_PDEATHSIG, endSignal) != 0 || getppid() != parent)
            _exit(126);
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    // A destructor has no one to tell; the test that needs the status has called `Wait` itself.
    try {
        if (IsRunning())
            Signal(m_endSignal);
        Wait();
    } catch (const std::system_error&) {
    }
}

bool ChildProcess::IsRunning()
{
    while (!m_ended) {
        const pid_t ended = waitpid(m_pid, &m_status, WNOHANG);
        if (ended == m_pid)
            m_ended = true;
        else if (ended == 0)
            break;
        else if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    return !m_ended;
}

void ChildProcess::Signal(int signal) const
{
    if (!m_ended)
        kill(m_pid, signal);
}

int ChildProcess::Wait()
{
    while (!m_ended) {
        if (waitpid(m_pid, &m_status, 0) == m_pid)
            m_ended = true;
        else if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    return m_status;
}

} // namespace ZEVO::Testing
