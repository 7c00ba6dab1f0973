#pragma once

#include <functional>
#include <string>

namespace ZEVO::Testing {

/// The message of what the action throws; empty when it does not.
std::string FailureOf(const std::function<void()>& action);

} // namespace ZEVO::Testing
