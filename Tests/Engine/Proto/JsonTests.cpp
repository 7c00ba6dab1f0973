/*
 * Feeds JSON text to the engine's reader and writer and checks the resulting messages, wire bytes
 * and errors. Failing documents mostly go through one helper that turns the thrown error into
 * text, while good ones are parsed and then encoded or written back to show what was kept. Two
 * modes run through the tests: the default options, which skip keys the schema does not know, and
 * a strict set, which refuses them. Syntax, number and nesting faults are expected even inside
 * skipped values.
 */
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/JsonWriter.h"
#include "Engine/Proto/Wire.h"
#include "Engine/Proto/actor_action.pb.h"
#include "Engine/Proto/multiplayer.pb.h"
#include "Tests/Engine/Proto/Support/SchemaChecks.h"

#include <gmock/gmock.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>

namespace ZEVO::Testing {
namespace {

using namespace Engine::Proto;
using namespace zevo::engine::proto;
using testing::HasSubstr;

// The strict mode also makes repeated list fields and map keys errors, and lets enum values be
// spelt without underscores, as "InOutSine" for IN_OUT_SINE.
constexpr JsonOptions Authored{.UnknownKeys = UnknownKeyRule::Refuse, .PascalCaseEnums = true};

// Takes an rvalue so that a case can pass a fresh temporary, which is dropped with whatever was
// read into it. Only JsonError is turned into text; another exception type escapes and fails the
// calling test.
std::string ErrorOf(Message&& message, std::string_view json, const JsonOptions& options = {})
{
    try {
        ReadJson(json, message, options);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "no error";
}

TEST(JsonReader, GivesTheSameBytesHoweverAnActionIsSpelt)
{
    // The bytes are tag f201 (field 30, length-delimited), length 14, then the name in 5 bytes and
    // the volume as a little-endian double in 9. Reordered keys, escapes, snake_case names and a
    // quoted number must not alter them, and the skipped "x" and "pitch" must leave nothing
    // behind.
    for (const char* json : {
             R"({"playSound":{"soundName":"hit","volume":0.5}})",
             R"( { "playSound" : { "volume" : 5e-1 , "soundName" : "h\u0069t" } } )",
             R"({"play_sound":{"sound_name":"hit","volume":"0.5"}})",
             R"({"x":[1,{"y":null},true],"playSound":{"soundName":"hit","pitch":{},"volume":0.5}})",
         })
        EXPECT_EQ(Encode(FromJson<ActorAction>(json)), WireBytes("f2010e 0a03686974 11000000000000e03f")) << json;
}

TEST(JsonReader, RefusesFaultsEvenWhenSkippingUnknownKeys)
{
    // These run under the default options, so "Error" is refused here although the strict mode
    // accepts such spellings. 2147483648 is one above the int32 maximum. The \xff case is an
    // ordinary literal because a raw string would hold the four characters instead of the byte.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"playSound":{},"stopMusic":{}})", "Multiple values specified for oneof oneof_actor_action"},
        {R"({"playSound":{"soundName":"","sound_name":""}})", "for oneof dummy_oneof_for_sound_name"},
        {R"({"log":{"type":"LOUD"}})", "Invalid enum value: LOUD"},
        {R"({"log":{"type":"Error"}})", "Invalid enum value: Error"},
        {R"({"playSound":{"volume":1,}})", "Trailing comma before '}'"},
        {R"({"unknown":[1,]})", "Trailing comma before ']'"},
        {R"({"create":{"aliases":"a"}})", "Expected a list, found a string"},
        {R"({"create":{"aliases":["a",null]}})", "Expected a string, found null"},
        {R"({"create":[]})", "Expected an object, found a list"},
        {R"({"create":{"actor":5}})", "Expected a string, found a number"},
        {R"({"stopMusic":{"pop":"true"}})", "Expected true or false"},
        {R"({"stopAnimation":{"clipId":1.5}})", "Invalid int32 value: 1.5"},
        {R"({"stopAnimation":{"clipId":2147483648}})", "Invalid int32 value"},
        {R"({"stopAnimation":{"clipId":01}})", "Invalid number: 01"},
        {R"({"playSound":{"volume":1e999}})", "Invalid double value"},
        {R"({"playSound":{"volume":"inf"}})", "Invalid double value"},
        {R"({"log":{"message":"\ud800 "}})", "not valid Unicode"},
        {"{\"log\":{\"message\":\"\xff\"}}", "not valid Unicode"},
        {R"({"log":{"message":"\q"}})", "Invalid escape"},
        {R"({"log":{"message":"a)", "Unexpected end"},
        {R"({log:{}})", "Expected a key"},
        {R"({"a":1 "b":2})", "Expected ',' or '}'"},
        {"{} {}", "after the end"},
        {"", "Unexpected end"},
    };
    // Matching a substring lets a case name only the telling part of its reason.
    for (const auto& [json, error] : cases)
        EXPECT_THAT(ErrorOf(ActorAction(), json), HasSubstr(error)) << json;
}

TEST(JsonReader, HoldsAuthoredDataToItsKeys)
{
    // The whole text is compared, which shows that what() carries no line or path even though the
    // fault lies on the third line.
    EXPECT_EQ(ErrorOf(ActorAction(), "{\n\"playSound\": {\n\"volum\": 1}}", Authored), "Unknown field: volum");
    // A list may be absent or empty without a difference, so a second "aliases" can't be noticed
    // from the message; even two empty lists must be reported.
    EXPECT_THAT(ErrorOf(ActorAction(), R"({"create":{"aliases":[],"aliases":[]}})", Authored),
                HasSubstr("Duplicate field: aliases"));
    EXPECT_THAT(ErrorOf(ReplayRecord(), R"({"checkPoints":{"a":{},"a":{}}})", Authored), HasSubstr("Duplicate key: a"));
    EXPECT_EQ(FromJson<ActorAction::SetTintColor>(R"({"ease":"InOutSine"})", Authored).ease(),
              ActorAction::IN_OUT_SINE);
    // "Fps32" has no capital before its digits, yet must still find FPS_32.
    EXPECT_EQ(FromJson<GameSettings>(R"({"simulationFrameRate":"Fps32"})", Authored).simulation_frame_rate(),
              GameSettings::FPS_32);
}

TEST(JsonReader, KeepsTheReasonAsItStandsAndGivesThePlaceBesideIt)
{
    struct Case {
        std::string Json, Reason;
        int Line;
        std::string Path, Described;
    };
    // Reads into a new label each time, so a field set by one case can't cause a duplicate error
    // in the next.
    const auto read = [](std::string_view json) {
        PriorityLabel label;
        ReadJson(json, label, Authored);
    };
    // What the text spells is quoted escaped, so that the whole reason reaches whoever reads it, and cut, as names are.
    const std::string longKey(300, 'k');
    // The cut falls after 200 bytes, and the count in brackets is that of the full text.
    const std::string cutKey = std::string(200, 'k') + "\u2026 (300 bytes)";
    // The number is "1.", 100000 fives and "e", 100003 bytes in all; the 200 kept are "1." and 198
    // fives.
    const std::string cutNumber = "1." + std::string(198, '5') + "\u2026 (100003 bytes)";
    // Cases with a raw NUL give the string's length explicitly, 11 and 12 bytes, because the
    // constructor would otherwise stop at the NUL and the reader would get a shorter document.
    for (const Case& c : {
             Case{R"({"lab\u0000el": 1})", "Unknown field: lab\\x00el", 1, "lab\\x00el",
                  "Unknown field: lab\\x00el (line 1, at lab\\x00el)"},
             Case{"{\"" + longKey + "\": 1}", "Unknown field: " + cutKey, 1, cutKey,
                  "Unknown field: " + cutKey + " (line 1, at " + cutKey + ")"},
             Case{"{\"priority\": 1." + std::string(100000, '5') + "e}", "Invalid number: " + cutNumber, 1, "priority",
                  "Invalid number: " + cutNumber + " (line 1, at priority)"},
             Case{R"({"priority":1,"priority":2})", "Multiple values specified for oneof dummy_oneof_for_priority", 1,
                  "priority", "Multiple values specified for oneof dummy_oneof_for_priority (line 1, at priority)"},
             Case{"{\n\"label\": \"a\",\n\"lable\": 1}", "Unknown field: lable", 3, "lable",
                  "Unknown field: lable (line 3, at lable)"},
             Case{"{}\n\n[]", "Unexpected text after the end of the document", 3, "",
                  "Unexpected text after the end of the document (line 3)"},
             Case{std::string("{}\n\0garbage", 11), "A NUL byte, which JSON text cannot hold", 2, "",
                  "A NUL byte, which JSON text cannot hold (line 2)"},
             Case{std::string("{\"label\": \0}", 12), "A NUL byte, which JSON text cannot hold", 1, "label",
                  "A NUL byte, which JSON text cannot hold (line 1, at label)"},
         }) {
        try {
            read(c.Json);
            ADD_FAILURE() << "no error for " << c.Json;
        } catch (const JsonError& error) {
            // A view made from what() ends at the first NUL, so a key's NUL left unescaped in the
            // reason would show up here as a shortened text.
            EXPECT_EQ(std::string_view(error.what()), c.Reason);
            EXPECT_EQ(std::tuple(error.Line(), error.Path()), std::tuple(c.Line, std::string(c.Path))) << c.Json;
            // The place is added only on request: the line is given each time, the path only when
            // it is not empty.
            EXPECT_EQ(WithPlace(error), c.Described);
        }
    }
}

TEST(JsonReader, AllowsAHundredNestedObjects)
{
    // Each sum is two objects: the expression and its "add".
    const auto sums = [](int count, std::string text) {
        // Wraps from the inside out, so `text` ends up as the innermost expression.
        while (count-- > 0)
            text = R"({"add":{"expressions":[)" + text + "]}}";
        return text;
    };
    // 49 sums make 98 objects and the innermost expression with its "add" makes 100, the most
    // allowed. The lists between them are not counted, or this would already be too deep.
    EXPECT_EQ(ErrorOf(ActorExpressions::Expression(), sums(49, R"({"add":{}})")), "no error");
    // 50 sums are 100 objects, and the "{}" inside is the 101st.
    EXPECT_THAT(ErrorOf(ActorExpressions::Expression(), sums(50, "{}")), HasSubstr("Nested more than 100"));
    // Lists under a skipped key do count. The limit has to stop the reader before it reaches the
    // end of the text, which would give "Unexpected end" instead.
    EXPECT_THAT(ErrorOf(ActorAction(), R"({"x":)" + std::string(100000, '[')), HasSubstr("Nested more than 100"));
}

TEST(Json, ReadsAndWritesEveryKindOfValue)
{
    // 3e2 is accepted for an integer because its value is whole, and null leaves the field unset.
    // The timestamp is 2^53 + 1, which a double can't hold, so a detour through one would print a
    // different number; 64-bit values are written quoted.
    EXPECT_EQ(ToJson(FromJson<InputDataEvent>(R"({"frame":3e2,"deltaTime":null,"timestamp":9007199254740993})")),
              R"({ "frame": 300, "timestamp": "9007199254740993" })");
    // 1e-60 is too small for a float and becomes 0, but the field stays present and is written.
    EXPECT_EQ(ToJson(FromJson<InputDataEvent::Vector3>(R"({"x":0.1,"y":"-Infinity","z":1e-60})")),
              R"({ "x": 0.1, "y": "-Infinity", "z": 0 })");
    // The surrogate pair joins into one character, written as plain UTF-8 like the é, and the
    // escaped slash loses its backslash; the quote, backslash and control characters stay escaped.
    EXPECT_EQ(ToJson(FromJson<PriorityLabel>(R"({"label":"\"\\\/\n\u0000\u00e9\ud83d\ude00"})")),
              R"({ "label": "\"\\/\n\u0000é😀" })");
}

TEST(JsonReader, KeepsTheMapsOfDynamicMessagesInDocumentOrder)
{
    // A schema built at run time has no generated class, so the reader and writer must work
    // through reflection alone. The map_entry option is what makes the repeated field a map.
    google::protobuf::FileDescriptorProto file;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(R"(
        name: "catalogue.proto" syntax: "proto3"
        message_type {
          name: "Catalogue"
          field { name: "costs" number: 1 label: LABEL_REPEATED type_name: "CostsEntry" }
          nested_type {
            name: "CostsEntry" options { map_entry: true }
            field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
            field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_INT32 }
          }
        })",
                                                              &file));
    // The order of these three matters: they are destroyed in reverse, and a dynamic message must
    // go before its factory, and the factory before the pool that holds the descriptors.
    google::protobuf::DescriptorPool pool;
    google::protobuf::DynamicMessageFactory factory;
    const std::unique_ptr<Message> catalogue(factory.GetPrototype(pool.BuildFile(file)->message_type(0))->New());

    ReadJson(R"({"costs":{"q":1,"b":2,"z":3,"a":4}})", *catalogue, Authored);
    // A second read merges into the same message. "b" is no duplicate, since strict mode refuses
    // repeats only within one document; it takes the new value in its old place, and "m" goes to
    // the end.
    ReadJson(R"({"costs":{"m":5,"b":6}})", *catalogue, Authored);
    EXPECT_EQ(ToJson(*catalogue), R"({ "costs": { "q": 1, "b": 6, "z": 3, "a": 4, "m": 5 } })");
}

} // namespace
} // namespace ZEVO::Testing
