#pragma once

// The Lua module "pb" (`MakeProtobufModule`, ProtobufModule.cpp).

#include "Platform/Lua/Value.h"

namespace ZEVO::Platform::Lua {
class State;
}

namespace ZEVO::Tolvane {

/// The module "pb": `pb.decode(messageType, bytes)` gives a table, `pb.encode(messageType, table)` gives bytes as a
/// string. `messageType` is the full name of any message that the program was built with, such as
/// "zevo.tolvane.proto.SaveFile". Fields go by their names in the schema; enumerations encode from names or numbers
/// and decode to numbers; repeated fields are lists and maps are tables. A decoded table holds only the fields that
/// are set. Unknown types, unknown fields, values of the wrong kind and bytes that do not parse are Lua errors.
Platform::Lua::Value MakeProtobufModule(const Platform::Lua::State& state);

} // namespace ZEVO::Tolvane
