#pragma once

#include "Game/Shell/Kernel/MonoSingleton.h"
#include "Platform/Core/Log.h"

#include <map>
#include <memory>
#include <optional>

namespace ZEVO::Tolvane {

/// Reports handled errors and the log's exceptions to the crash reporter, and keeps the metadata that goes with a
/// crash report. At most `ExceptionLogLimit` of the log's exceptions become analytics events for each manager; a soft
/// restart makes a new kernel, and with it a new manager and a new count.
class CrashReportingManager final : public MonoSingleton<CrashReportingManager> {
public:
    static constexpr std::string_view Name = "CrashReportingManager";
    static constexpr int ExceptionLogLimit = 3;
    static constexpr std::size_t MaxValueLength = 1024;

    void Initialize() override {}

    void SetUserId(const std::string& uuid);
    /// A value is cut to its first 1024 characters.
    void SetCustomKey(const std::string& key, std::string value);
    void LogApplicationError(const std::string& message);
    void LogApplicationException(const std::exception& exception);

    /// What goes with a crash report of this program, by key; kept for the process, across soft restarts.
    static std::map<std::string, std::string>& Metadata();
    int ExceptionCount() const { return m_exceptionCount; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Heard;

    void SaveUserIdForCrashReports(const std::string& uuid);

    bool m_available = false;
    int m_exceptionCount = 0;
    /// Lines come from any thread, under the log's lock; they are counted and reported in the next update.
    std::shared_ptr<Heard> m_heard;
    std::optional<Platform::LogRedirect> m_listener;
};

} // namespace ZEVO::Tolvane
