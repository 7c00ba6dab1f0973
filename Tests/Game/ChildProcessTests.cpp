#include "Tests/Game/Support/ChildProcess.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <system_error>

namespace ZEVO::Testing {
namespace {

TEST(ChildProcess, GivesTheCommandsStatusOrSaysThatItCannot)
{
    ChildProcess failing("exit 3");
    const int status = failing.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_FALSE(failing.IsRunning());

    // With the child's end ignored, the system keeps no status for anyone: no clean end may be made up.
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGCHLD, &ignore, &before), 0);
    {
        ChildProcess lost("exit 0");
        EXPECT_THROW(lost.Wait(), std::system_error);
        EXPECT_THROW(lost.IsRunning(), std::system_error);
    }
    sigaction(SIGCHLD, &before, nullptr);
}

} // namespace
} // namespace ZEVO::Testing
