// Decides what each developer console command ("log", "cheat", "aup" and the rest) switches, and that it is stored; see
// CommandLineInterpreter.h.
#include "Game/Shell/Services/CommandLineInterpreter.h"

#include "Engine/Assets/DeviceProfile.h"
#include "Engine/Common/DebugFlag.h"
#include "Game/Shell/Kernel/LuaHost.h"
#include "Game/Shell/Services/GameControllerSettings.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Scene/Scene.h"

#include <fmt/core.h>

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace CommandLineInterpreter {

namespace {

// Runs one console line: Tokens cuts it at spaces, and Run takes the first token as the command's
// name and the rest as its arguments. The tokens are views into the caller's line, so they are
// valid only as long as that text is. An unknown name or a wrong argument count gives false, while
// a malformed number or a missing Lua host throws.
std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    for (std::size_t start = 0;;) {
        // Each single space separates, so two in a row give an empty token: "aup 5  16" makes four
        // tokens, and Run refuses it.
        const std::size_t space = line.find(' ', start);
        tokens.push_back(line.substr(start, space == std::string_view::npos ? space : space - start));
        if (space == std::string_view::npos)
            return tokens;
        start = space + 1;
    }
}

int ParseInt(std::string_view token)
{
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // from_chars stops at the first character that does not fit, so "12ms" would read as 12
    // without the check on the end. Empty text and numbers too large for an int are refused by the
    // error code.
    if (error != std::errc() || end != token.data() + token.size())
        throw std::invalid_argument(fmt::format("\"{}\" is not a whole number.", token));
    return value;
}

} // namespace

bool Run(Scene& scene, std::string_view command)
{
    namespace Logging = Engine::Common::EngineUtil::Logging;
    if (command.empty())
        return false;
    const std::vector<std::string_view> tokens = Tokens(command);
    const std::string_view name = tokens[0];
    // Only the exact word "off" switches off: "log", "log on" and "log 0" all switch on. Tokens
    // after the second are ignored by the switches.
    const bool on = tokens.size() < 2 || tokens[1] != "off";

    if (name == "log")
        Logging::EnableDebugLog.SetValue(on);
    else if (name == "lua")
        Logging::EnableLuaLog.SetValue(on);
    else if (name == "stack")
        Logging::EnableLuaStackTrace.SetValue(on);
    else if (name == "timing")
        Logging::EnableTimingLog.SetValue(on);
    else if (name == "cheat")
        GameControllerSettings::SetEnableCheat(scene.Service<Preferences>(), on);
    else if (name == "engine")
        GameControllerSettings::SetEnableDebugLog(scene.Service<Preferences>(), on);
    else if (name == "low-memory-mode")
        Engine::Assets::DeviceProfile::Of(scene).SetEnableLowMemoryMode(on);
    else if (name == "aup") {
        if (tokens.size() != 3)
            return false;
        // Both numbers are parsed before the host is touched, so a bad second one leaves the first
        // limit unchanged.
        const int timeSlice = ParseInt(tokens[1]);
        const int bufferSize = ParseInt(tokens[2]);
        LuaHost* host = LuaHost::Instance();
        if (!host)
            throw std::runtime_error("The upload limits are the Lua host's, and it is not running.");
        host->SetAsyncUploadTimeSlice(timeSlice);
        host->SetAsyncUploadBufferSize(bufferSize);
    } else
        return false;
    return true;
}

} // namespace CommandLineInterpreter

} // namespace ZEVO::Tolvane
