#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ZEVO::Engine::UI {

/// Where the local player's input tells developers' analytics of what the player did. The game's event logger gives
/// it; this base logs nothing.
class DevEventLog {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    virtual ~DevEventLog() = default;

    /// Whether developers' events are logged now.
    virtual bool LogDevEvents() const { return false; }
    /// The level being played, as the HUD names it.
    virtual std::string StageName() const { return {}; }
    virtual void LogEvent(std::string_view /*name*/, const Fields& /*fields*/) {}
};

} // namespace ZEVO::Engine::UI
