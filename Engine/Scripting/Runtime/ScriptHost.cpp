// The host of a level played without the game: the content folder's sources and the log; see ScriptHost.h.
#include "Engine/Scripting/Runtime/ScriptHost.h"

#include "Platform/Core/Directories.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace ZEVO::Engine::Scripting {

std::optional<std::string> ScriptHost::FindLuaSource(std::string_view path)
{
    const std::optional<Platform::Path> file = Platform::JoinInside(Platform::ContentDirectory(), path);
    if (!file || !Platform::FileExists(*file))
        return std::nullopt;
    return Platform::ReadTextFile(*file);
}

void ScriptHost::LogApplicationException(std::string_view message, std::span<const Lua::StackFrame> frames)
{
    // The message and the names in the frames are the script's own, and may not forge a line of the log nor reach the
    // terminal as a command.
    Platform::Log::Write(Platform::LogLevel::Error, Lua::EscapedReport(message, frames));
}

void ScriptHost::SetResolutionLevel(std::int32_t level)
{
    level = std::clamp(level, 0, MaximumResolutionLevel());
    if (level != GetResolutionLevel())
        StoreResolutionLevel(level);
}

} // namespace ZEVO::Engine::Scripting
