#pragma once

#include <cstdint>
#include <string>
#include <variant>

// Values that travel with a player's input to the scripts.
namespace ZEVO::Engine::Components {

/// A script table as JSON text.
struct TableJson {
    std::string Text;

    friend bool operator==(const TableJson&, const TableJson&) = default;
};

/// The answer handed to a script's callback; it may be nothing.
using TriggerCallbackData = std::variant<std::monostate, bool, std::int32_t, TableJson, std::string>;

enum class KeyEventType : std::int32_t { Down, Up };

/// A key going down or up, under the name that the project's key mapping gives it.
struct MappedKeyEvent {
    std::string Name;
    KeyEventType Type{};
};

} // namespace ZEVO::Engine::Components
