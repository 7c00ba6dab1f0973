/*
 * Builds small protobuf schemas in memory and checks what `Load` makes of them: the names it gives
 * enum values, and the members it refuses. `LoadSample` wraps the given members in a file
 * descriptor, serializes the whole set and passes the bytes to `Load`, so both tests go through
 * the same entry.
 */
#include "Tests/Engine/Native/Support/Failure.h"
#include "Tools/ViewGenerator/Schema.h"

#include <gmock/gmock.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

namespace ZEVO::Tools::Schema {
namespace {

namespace pb = google::protobuf;

/// A schema of one message `Sample` with these members, in the text form of a descriptor. `option`, if any, is the
/// name of an option that the first field has, with `value`.
std::vector<File> LoadSample(const std::string& members, std::string_view option = "", const std::string& value = "")
{
    pb::FileDescriptorSet set;
    // "sample.proto" imports descriptor.proto and extends its FieldOptions, so the set carries
    // that file as well, ahead of the one that needs it.
    pb::FieldOptions::descriptor()->file()->CopyTo(set.add_file());
    const std::string text = R"(
        name: "sample.proto" package: "zevo.engine.proto" dependency: "google/protobuf/descriptor.proto"
        extension { name: ")" +
                             std::string(option.empty() ? "unused" : option) +
                             R"(" number: 50001 type: TYPE_STRING extendee: ".google.protobuf.FieldOptions" }
        message_type { name: "Sample" )" +
                             members + "}";
    pb::FileDescriptorProto& file = *set.add_file();
    EXPECT_TRUE(pb::TextFormat::ParseFromString(text, &file));
    // The extension exists only in the text above, so there is no generated accessor for it. An
    // unknown field with the same number and the length-delimited form of a string serializes to
    // the same bytes as the set option. The members must then hold at least one field.
    if (!option.empty()) {
        pb::FieldOptions& options = *file.mutable_message_type(0)->mutable_field(0)->mutable_options();
        options.mutable_unknown_fields()->AddLengthDelimited(50001, value);
    }
    return Load(Platform::AsBytes(set.SerializeAsString()));
}

TEST(Schema, StripsAnEnumsOwnNameFromItsValues)
{
    // CAST_MODE_UNKNOWN loses the prefix, but CAST_MODE_2 keeps it, since "2" alone is no
    // identifier. CAST_MODEL only shares its first letters with the prefix, which ends at an
    // underscore, and UpArrow does not have it at all.
    const std::vector<File> files = LoadSample(R"(enum_type { name: "CastMode"
        value { name: "CAST_MODE_UNKNOWN" number: 0 } value { name: "CAST_MODE_2" number: 1 }
        value { name: "CAST_MODEL" number: 2 } value { name: "UpArrow" number: 3 } })");
    std::string names;
    for (const Enum::Value& value : files.at(0).Enums.at(0).Values)
        names += value.Name + " ";
    EXPECT_EQ(names, "Unknown CastMode2 CastModel UpArrow ");
}

TEST(Schema, RefusesWhatRecordsCannotHold)
{
    struct Case {
        std::string Type, Option, Value, Complaint;
    };
    // The last case sets `resolve_always` on a string that has no `reference`, so the type alone
    // is not enough.
    for (const Case& c : {Case{"TYPE_BYTES", "", "", "cannot hold the type bytes"},
                          Case{"TYPE_INT32", "view_default", "1.5", "not a value of the field's type"},
                          Case{"TYPE_BOOL", "view_default", "yes", "not a value of the field's type"},
                          Case{"TYPE_INT32", "reference", "Units", "only a string can be a reference"},
                          Case{"TYPE_STRING", "resolve_always", "Level", "needs a single string with a reference"}}) {
        const std::string failure = Testing::FailureOf(
            [&] { LoadSample("field { name: \"value\" number: 1 type: " + c.Type + "}", c.Option, c.Value); });
        // Each complaint must lead with the file and the full name of the field, so that its place
        // can be found.
        EXPECT_THAT(failure, ::testing::StartsWith("sample.proto: zevo.engine.proto.Sample.value: "));
        EXPECT_THAT(failure, ::testing::HasSubstr(c.Complaint));
    }
}

} // namespace
} // namespace ZEVO::Tools::Schema
