#pragma once

// Authored game data to a data image.

#include "Engine/Proto/JsonReader.h"
#include "Platform/Core/Bytes.h"

#include <memory>
#include <string>

namespace ZEVO::Tools {

/// How authored game data is read: an unknown key is a mistake, and enumeration values may go by either name.
constexpr Engine::Proto::JsonOptions SourceJsonOptions{.UnknownKeys = Engine::Proto::UnknownKeyRule::Refuse,
                                                       .PascalCaseEnums = true};

/// A piece of a `DataFile` message in protobuf's JSON form.
struct DataSource {
    /// For error messages.
    std::string Name;
    std::string Json;
};

/// The data.bytes image of a module made of these pieces. Definitions keep the order of the text, and settings that
/// several pieces give are merged field by field. Equal sources give equal bytes.
///
/// Throws, naming the piece and the field or line, for bad syntax, an unknown field, a value of the wrong type, or a
/// definition that two pieces both give.
Platform::Bytes CompileModule(std::span<const DataSource> sources);

/// An empty dynamic message of the game-data schema, such as "zevo.engine.proto.Effect". Throws for an unknown name.
std::unique_ptr<google::protobuf::Message> NewSchemaMessage(std::string_view fullName);

} // namespace ZEVO::Tools
