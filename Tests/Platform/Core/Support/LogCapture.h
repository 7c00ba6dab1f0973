#pragma once

#include "Platform/Core/Log.h"

#include <string>
#include <vector>

namespace ZEVO::Testing {

/// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture();

    /// Whether a line of any level holds `text`.
    bool Contains(std::string_view text) const;
    void Clear();

    std::vector<std::string> Infos;
    std::vector<std::string> Warnings;
    std::vector<std::string> Errors;

private:
    Platform::LogRedirect m_redirect;
};

} // namespace ZEVO::Testing
