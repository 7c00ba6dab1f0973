#pragma once

// Strict JSON into messages, refusing or skipping unknown keys.

#include "Engine/Proto/Reflection.h"

#include <stdexcept>
#include <string>

namespace ZEVO::Engine::Proto {

enum class UnknownKeyRule {
    /// For scripts and stored files, which may come from another version.
    Skip,
    /// For authored data, where an unknown key is a typing mistake. So is a key that one object names twice.
    Refuse,
};

struct JsonOptions {
    UnknownKeyRule UnknownKeys = UnknownKeyRule::Skip;
    /// Also accepts an enumeration value as the definition views spell it: "InOutSine" for IN_OUT_SINE.
    bool PascalCaseEnums = false;
};

/// Says what is wrong, in the reader's own words ("Unknown field: volum"), and separately where: line 3, at
/// `playSound.volum`. Callers that show the error to whoever wrote the text add the place with `WithPlace`. Keys,
/// numbers and names that the text spells are quoted in both as `Log::Name` quotes them: escaped, so that a key that
/// holds `\u0000` does not end the message, and cut.
class JsonError : public std::runtime_error {
public:
    /// `line` counts from 1. `path` is empty at the top level of the document.
    JsonError(const std::string& reason, int line, std::string path)
        : std::runtime_error(reason), m_line(line), m_path(std::move(path))
    {}

    int Line() const { return m_line; }
    /// Member names and list indexes from the document's top: `create.aliases[1]`.
    const std::string& Path() const { return m_path; }
    /// "line 3, at playSound.volum", or "line 3" at the top level.
    std::string Place() const;

private:
    int m_line;
    std::string m_path;
};

/// The reason followed by its place: `Unknown field: volum (line 3, at playSound.volum)`.
std::string WithPlace(const JsonError& error);

/// Merges text in protobuf's JSON mapping into a generated or dynamic message. A key is a field's JSON name or its
/// schema name. Map entries are added in document order, and reflection lists them in that order until the message
/// is copied or the map is used through its typed accessor.
///
/// Throws JsonError for anything but strict JSON, a value of the wrong type, an unknown enumeration name, two members
/// of one oneof, or objects nested more than 100 deep. The message then holds what was read before the fault.
void ReadJson(std::string_view text, Message& message, const JsonOptions& options = {});

template <typename T>
T FromJson(std::string_view text, const JsonOptions& options = {})
{
    T message;
    ReadJson(text, message, options);
    return message;
}

} // namespace ZEVO::Engine::Proto
