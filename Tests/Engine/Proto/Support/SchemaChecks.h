#pragma once

#include "Platform/Core/Bytes.h"

#include <string>
#include <string_view>

namespace google::protobuf {
class FileDescriptor;
class Message;
} // namespace google::protobuf

namespace ZEVO::Testing {

/// "08 ff01" gives the bytes 8, 255, 1.
Platform::Bytes WireBytes(std::string_view hex);

/// The serialised size of a schema as peers know it: without the view generator's options, and with ordered maps as
/// plain maps. Any change to a name or to the number of fields shows in it.
std::size_t PublishedSize(const google::protobuf::FileDescriptor& file);

/// Checks that the JSON text encodes to the bytes, and that the bytes decode to an equal message with the same text.
void ExpectForms(const google::protobuf::Message& prototype, std::string_view json, std::string_view hex);

} // namespace ZEVO::Testing
