/*
 * Reduces schemas and messages to plain values that tests can compare: a schema to its serialised
 * size, a message to JSON text, wire bytes and a hash. PublishedSize copies the descriptor into a
 * proto, and Publish edits that copy while it walks the original beside it, so the two must keep
 * the same indices. ExpectForms fills two fresh messages from one prototype, one from text and one
 * from bytes, and holds them against each other.
 */
#include "Tests/Engine/Proto/Support/SchemaChecks.h"

#include "Engine/Proto/Equality.h"
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/JsonWriter.h"
#include "Engine/Proto/Wire.h"

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

namespace ZEVO::Testing {

using namespace Engine::Proto;

namespace {

void Publish(const google::protobuf::Descriptor& type, google::protobuf::DescriptorProto& published)
{
    for (int i = 0; i < type.field_count(); ++i) {
        const Field& field = *type.field(i);
        published.mutable_field(i)->clear_options();
        // index() is the entry type's place among its parent's nested types, so this holds for
        // entries declared directly inside type.
        if (IsMap(field))
            published.mutable_nested_type(field.message_type()->index())->mutable_options()->set_map_entry(true);
    }
    for (int i = 0; i < type.nested_type_count(); ++i)
        Publish(*type.nested_type(i), *published.mutable_nested_type(i));
}

} // namespace

Platform::Bytes WireBytes(std::string_view hex)
{
    std::string digits(hex);
    std::erase(digits, ' ');
    Platform::Bytes bytes;
    // An odd last digit makes a byte of its own; "zz" makes stoi throw.
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::size_t PublishedSize(const google::protobuf::FileDescriptor& file)
{
    google::protobuf::FileDescriptorProto published;
    file.CopyTo(&published);
    // Import names count towards the size, so the list is rebuilt without the options file.
    published.clear_dependency();
    for (int i = 0; i < file.dependency_count(); ++i) {
        if (!file.dependency(i)->name().ends_with("native_options.proto"))
            published.add_dependency(file.dependency(i)->name());
    }
    for (int i = 0; i < file.message_type_count(); ++i)
        Publish(*file.message_type(i), *published.mutable_message_type(i));
    return published.ByteSizeLong();
}

void ExpectForms(const Message& prototype, std::string_view json, std::string_view hex)
{
    SCOPED_TRACE(prototype.GetTypeName() + " " + std::string(json));
    const std::unique_ptr<Message> fromText(prototype.New());
    // A misspelt key has to fail here, not vanish from the message.
    ReadJson(json, *fromText, {.UnknownKeys = UnknownKeyRule::Refuse});
    EXPECT_EQ(Encode(*fromText), WireBytes(hex));

    const std::unique_ptr<Message> fromBytes(prototype.New());
    Decode(WireBytes(hex), *fromBytes);
    EXPECT_EQ(ToJson(*fromBytes), json);
    EXPECT_TRUE(Equals(*fromText, *fromBytes));
    EXPECT_EQ(Hash(*fromText), Hash(*fromBytes));
}

} // namespace ZEVO::Testing
