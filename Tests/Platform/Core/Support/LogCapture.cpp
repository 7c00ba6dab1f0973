#include "Tests/Platform/Core/Support/LogCapture.h"

namespace ZEVO::Testing {

using Platform::LogLevel;

LogCapture::LogCapture()
    : m_redirect([this](LogLevel level, std::string_view text) {
          (level == LogLevel::Error ? Errors : level == LogLevel::Warning ? Warnings : Infos).emplace_back(text);
      })
{}

bool LogCapture::Contains(std::string_view text) const
{
    for (const auto* lines : {&Infos, &Warnings, &Errors}) {
        for (const std::string& line : *lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
    }
    return false;
}

void LogCapture::Clear()
{
    Infos.clear();
    Warnings.clear();
    Errors.clear();
}

} // namespace ZEVO::Testing
