/*
 * Runs an action and returns its std::exception's message; other thrown types pass through
 * uncaught.
 */
#include "Tests/Engine/Native/Support/Failure.h"

#include <exception>

namespace ZEVO::Testing {

std::string FailureOf(const std::function<void()>& action)
{
    try {
        action();
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace ZEVO::Testing
