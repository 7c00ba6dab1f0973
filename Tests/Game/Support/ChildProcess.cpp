#include "Tests/Game/Support/ChildProcess.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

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
    if (IsRunning())
        Signal(m_endSignal);
    Wait();
}

bool ChildProcess::IsRunning()
{
    if (!m_ended && waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        m_ended = true;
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
            break;
    }
    return m_status;
}

} // namespace ZEVO::Testing
