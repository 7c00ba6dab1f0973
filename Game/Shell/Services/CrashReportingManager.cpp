// Decides what goes to the crash reporter and which exceptions become analytics events; see CrashReportingManager.h.
#include "Game/Shell/Services/CrashReportingManager.h"

#include "Game/Shell/Analytics/EventLogger.h"
#include "Game/Shell/Kernel/LuaHost.h"
#include "Game/Shell/Outside/OutsideServices.h"

#include <mutex>

namespace ZEVO::Tolvane {

using namespace Platform;

// Passes errors and metadata to the crash reporter and turns the first few logged errors into
// analytics events. The log listener may run on any thread, so it only appends to this locked
// list, which OnUpdate empties and reports. The reporter is used for ids, keys and exceptions only
// after the dependency check answers "available"; Metadata is written regardless.
struct CrashReportingManager::Heard {
    std::mutex Mutex;
    std::vector<std::string> Errors;
};

std::map<std::string, std::string>& CrashReportingManager::Metadata()
{
    static std::map<std::string, std::string> metadata;
    return metadata;
}

void CrashReportingManager::OnCreate()
{
    MonoSingleton::OnCreate();
    // The answer may come after this manager is gone, so the callback holds a handle and checks it
    // instead of using a bare pointer.
    Handle<CrashReportingManager> self(this);
    OutsideServices::Current().Crash->CheckDependencies([self](const std::string& status) {
        if (!self)
            return;
        if (status == "unavailable") {
            Log::Info("Crash reporting is unavailable on this platform.");
            return;
        }
        if (status != "available") {
            Log::Error("The crash reporter cannot start: {}", status);
            return;
        }
        // Until this is set, SetUserId and SetCustomKey write to Metadata alone.
        self->m_available = true;
        const std::string now = LuaHost::DateTimeUtcNowString();
        OutsideServices::Current().Crash->SetCustomKey("Crash Reporter Init Time", now);
        Metadata()["Crash Reporter Init Time"] = now;
    });
}

void CrashReportingManager::OnEnable()
{
    m_heard = std::make_shared<Heard>();
    m_listener.emplace(
        [heard = m_heard](LogLevel level, std::string_view text) {
            // The log has no kind of its own for exceptions: they reach it as errors.
            if (level != LogLevel::Error)
                return;
            const std::scoped_lock lock(heard->Mutex);
            heard->Errors.emplace_back(text);
        },
        LogRedirect::Mode::Copy);
}

void CrashReportingManager::OnDisable()
{
    m_listener.reset();
}

void CrashReportingManager::OnUpdate()
{
    std::vector<std::string> errors;
    {
        // The lock is held only for the swap. Sending events under it would block threads that log
        // errors, and an error logged while sending could come back to the listener, which takes
        // this same mutex.
        const std::scoped_lock lock(m_heard->Mutex);
        errors.swap(m_heard->Errors);
    }
    for (const std::string& error : errors) {
        // The count goes on past the limit: after five errors three events have been sent and
        // ExceptionCount gives 5.
        if (++m_exceptionCount <= ExceptionLogLimit)
            EventLogger::LogEvent("Application Exception", Json(Json::Object{{"message", error}, {"stack", ""}}));
    }
}

void CrashReportingManager::SetUserId(const std::string& uuid)
{
    if (m_available) {
        OutsideServices::Current().Crash->SetUserId(uuid);
        SaveUserIdForCrashReports(uuid);
    }
    Metadata()["uuid"] = uuid;
}

void CrashReportingManager::SaveUserIdForCrashReports(const std::string& uuid)
{
    // Crashes below the game's own code are reported by the app's native layer, which needs the id too.
    OutsideServices::Current().Crash->SaveUserIdForNativeReports(uuid);
}

void CrashReportingManager::SetCustomKey(const std::string& key, std::string value)
{
    // Cut before both uses, so Metadata keeps the same text that the reporter gets.
    if (value.size() > MaxValueLength)
        value.resize(MaxValueLength);
    if (m_available)
        OutsideServices::Current().Crash->SetCustomKey(key, value);
    Metadata()[key] = value;
}

void CrashReportingManager::LogApplicationError(const std::string& message)
{
    LogApplicationException(std::runtime_error(message));
}

void CrashReportingManager::LogApplicationException(const std::exception& exception)
{
    if (m_available)
        OutsideServices::Current().Crash->RecordException(exception.what());
    // Logged as a warning because the listener collects errors: an error here would also be
    // counted as one of the log's exceptions.
    Log::Warning("Handled exception: {}", exception.what());
}

} // namespace ZEVO::Tolvane
