/*
 * Checks how messages behave once decoded: what the wire decoder keeps, merges or refuses, how
 * maps stored as ordered entry lists are filled and searched, and what equality and hashing take
 * into account. Inputs are short hex strings or JSON, and results are compared as bytes, JSON or
 * hash values. Equality and hash are tested together because equal messages must hash alike.
 */
#include "Engine/Proto/Entries.h"
#include "Engine/Proto/Equality.h"
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/JsonWriter.h"
#include "Engine/Proto/Wire.h"
#include "Engine/Proto/actor_action.pb.h"
#include "Engine/Proto/multiplayer.pb.h"
#include "Tests/Engine/Proto/Support/SchemaChecks.h"

#include <gtest/gtest.h>

namespace ZEVO::Testing {
namespace {

using namespace Engine::Proto;
using namespace zevo::engine::proto;

TEST(Wire, KeepsUnknownFieldsInArrivalOrderAfterTheKnownOnes)
{
    // Field 9, field 1 with the wrong wire type, the known field 2, then field 5.
    const auto color = Decode<TintColor>(WireBytes("4801 0a0178 1007 2802"));
    // A field whose wire type does not fit is treated as unknown, so r stays unset instead of
    // failing the decode.
    EXPECT_FALSE(color.has_r());
    // Encoding a copy shows that the unknown fields are copied too.
    EXPECT_EQ(Encode(TintColor(color)), WireBytes("1007 4801 0a0178 2802"));
    EXPECT_EQ(ToJson(color), R"({ "g": 7 })");
}

TEST(Wire, KeepsTheLastOneofMemberAndMergesARepeatedOne)
{
    // An add record then a divide record: the division stays. Two add records merge their lists.
    EXPECT_TRUE(Decode<ActorExpressions::Expression>(WireBytes("2200 3a00")).has_divide());
    // Each record is an add holding one empty expression, so merging gives two.
    EXPECT_EQ(Decode<ActorExpressions::Expression>(WireBytes("22020a00 22020a00")).add().expressions_size(), 2);
    // Reserved field 5 of an action is kept after the selected member and counts in equality.
    const auto action = Decode<ActorAction>(WireBytes("2a00 1200"));
    EXPECT_EQ(Encode(action), WireBytes("1200 2a00"));
    EXPECT_FALSE(Equals(action, Decode<ActorAction>(WireBytes("1200"))));
}

TEST(Wire, RefusesMalformedBytes)
{
    // In turn: a tag with no value, a length of 5 with one byte left, wire type 7, which does not
    // exist, and a varint of 11 bytes where 10 is the limit.
    for (const char* hex : {"08", "0a05 61", "0f", "08 ffffffffffffffffffff01"})
        EXPECT_THROW(Decode<PriorityLabel>(WireBytes(hex)), std::runtime_error) << hex;
}

TEST(OrderedMaps, ALaterEntryReplacesAnEarlierOneInPlace)
{
    // The package entries b=1, a=2, b=3, c=4, a=5 inside a record's map data.
    const auto record = Decode<ReplayRecord>(
        WireBytes("1a28 72060a0162120131 72060a0161120132 72060a0162120133 72060a0163120134 72060a0161120135"));
    // b keeps the first place with its last value, 3, and a the second with 5. Appending replaced
    // entries at the end would give c, b, a.
    EXPECT_EQ(ToJson(record.map_data()), R"({ "registryModuleEntryMap": { "b": "3", "a": "5", "c": "4" } })");
}

TEST(OrderedMaps, AreFilledAndSearchedByKey)
{
    ReplayRecord record;
    // The second "z" must find the first one's entry, which therefore ends up with two hashes.
    for (const char* name : {"z", "a", "z"})
        EntryFor(*record.mutable_check_points(), name).add_frame_hashes(1);
    EXPECT_EQ(ToJson(record),
              R"({ "checkPoints": { "z": { "frameHashes": [ 1, 1 ] }, "a": { "frameHashes": [ 1 ] } } })");
    // The result points into the record itself, so it is comparable by address and lives no longer
    // than the entry.
    EXPECT_EQ(FindEntry(record.check_points(), "a"), &record.check_points(1).value());
    EXPECT_EQ(FindEntry(record.check_points(), "b"), nullptr);
}

template <typename T>
bool SameJson(std::string_view a, std::string_view b)
{
    // Each side is parsed again for the hash. Only equal pairs are held to equal hashes, as
    // different messages may collide.
    const bool equal = Equals(FromJson<T>(a), FromJson<T>(b));
    EXPECT_TRUE(!equal || Hash(FromJson<T>(a)) == Hash(FromJson<T>(b)));
    return equal;
}

TEST(Equality, CountsPresenceBitsAndListOrderButNotMapOrder)
{
    // A field set to 0 differs from one that is not set.
    EXPECT_FALSE(SameJson<TintColor>(R"({"r":0})", "{}"));
    // Values are compared by their bits, so NaN equals itself while 0 and -0.0 differ, the reverse
    // of what == gives.
    EXPECT_TRUE(SameJson<InitialScale>(R"({"x":"NaN"})", R"({"x":"NaN"})"));
    EXPECT_FALSE(SameJson<InitialScale>(R"({"x":0})", R"({"x":-0.0})"));
    EXPECT_FALSE(SameJson<InputDataEvent::Vector2>(R"({"x":0})", R"({"x":-0.0})"));
    EXPECT_FALSE(SameJson<ActorAction>(R"({"create":{"aliases":["a","b"]}})", R"({"create":{"aliases":["b","a"]}})"));
    EXPECT_TRUE(SameJson<ReplayRecord>(R"({"checkPoints":{"a":{},"b":{}}})", R"({"checkPoints":{"b":{},"a":{}}})"));
    EXPECT_FALSE(SameJson<ReplayRecord>(R"({"checkPoints":{"a":{}}})", R"({"checkPoints":{"a":{"frameHashes":[0]}}})"));
    EXPECT_FALSE(Equals(TintColor(), TeamColor()));
}

TEST(Equality, CountsTheContentOfUnknownFields)
{
    const auto color = [](const char* hex) { return Decode<TintColor>(WireBytes(hex)); };
    EXPECT_FALSE(Equals(color("4801"), color("")));
    // Order counts among unknown fields of the same number, here 9, but not between different
    // numbers, as the next check shows with 9 and 5.
    EXPECT_FALSE(Equals(color("4801 4802"), color("4802 4801")));
    EXPECT_TRUE(Equals(color("4801 2802"), color("2802 4801")));
    EXPECT_EQ(Hash(color("4801 2802")), Hash(color("2802 4801")));
}

TEST(Hash, CombinesValuesAndCases)
{
    // A message starts at 1, and each set field XORs in its number and its value's hash.
    EXPECT_EQ(Hash(ActorAction()), 1);
    EXPECT_EQ(Hash(FromJson<TintColor>(R"({"r":0})")), 0);
    // The inner message gives 1 ^ 1 ^ -8 = -8; the action then adds its own 1 and case number 2,
    // giving -5.
    EXPECT_EQ(Hash(FromJson<ActorAction>(R"({"stopAnimation":{"clipId":-8}})")), 1 ^ 2 ^ (1 ^ 1 ^ -8));
    EXPECT_EQ(Hash(FromJson<InputDataEvent::Vector2>(R"({"y":2})")), 1 ^ 2 ^ 0x40000000);
    // 4294967304 is 2^32 + 8, and a 64-bit value hashes as its upper half XOR its lower half, 1 ^
    // 8.
    EXPECT_EQ(Hash(FromJson<InputDataEvent>(R"({"timestamp":"4294967304"})")), 1 ^ 4 ^ (1 ^ 8));
    // A list folds as hash * 31 + item from 0, here 67, and adds no field number. Bytes fold the
    // same way but start from 23.
    EXPECT_EQ(Hash(FromJson<ReplayRecord::CheckPointData>(R"({"frameHashes":[2,5]})")), 1 ^ (2 * 31 + 5));
    EXPECT_EQ(Hash(FromJson<ReplayRecord::MapData>(R"({"data":"/w=="})")), 1 ^ 1 ^ (23 * 31 + 255));
}

} // namespace
} // namespace ZEVO::Testing
