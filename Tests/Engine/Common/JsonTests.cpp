/*
 * Checks how loosely typed JSON values become numbers, vectors, lists and fields of C++ objects.
 * The Jcast functions log a value of the wrong type and go on with an empty or zero result, so
 * these tests read the captured log as well as the result. JsonUtil and SystemConfigurator work on
 * named pointers to fields: the first fills one object, the second looks up registered classes by
 * name and goes through a list of blocks, carrying on after a bad one.
 */
#include "Engine/Common/JsonFields.h"
#include "Tests/Engine/Common/Support/FixedPointPrinters.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace ZEVO::Engine::Common {
namespace {

using Platform::Json;
using Platform::JsonError;
using Lines = std::vector<std::string>;
constexpr auto Parse = Json::Parse;

TEST(Jcast, NumbersTruncateWrapOrSaturate)
{
    EXPECT_EQ(Jcast::Int32(-2.7), -2);
    // An integer keeps its low 32 bits, so 2^32 + 1 gives 1, while the double in the next line
    // stops at the largest value.
    EXPECT_EQ(Jcast::Int32(4294967297), 1);
    EXPECT_EQ(Jcast::Int32(1e30), INT32_MAX);
    EXPECT_EQ(Jcast::Int32(true), 1);
    EXPECT_EQ(Jcast::Byte(257), 1);
    EXPECT_EQ(Jcast::Uint32(-1), UINT32_MAX);
    // A negative double still wraps as the integer -1 does; it is not held at zero.
    EXPECT_EQ(Jcast::Uint32(-1.0), UINT32_MAX);
    EXPECT_EQ(Jcast::Uint32(3e9), 3'000'000'000u);
    EXPECT_EQ(Jcast::Uint64(1e19), 10'000'000'000'000'000'000u);
    EXPECT_EQ(Jcast::Int64(-1e30), INT64_MIN);
    EXPECT_FALSE(Jcast::Bool(1e-45));
    // The low 32 bits of this number are zero, so the test must look at the whole value before any
    // narrowing.
    EXPECT_TRUE(Jcast::Bool(4294967296));
    EXPECT_EQ(Jcast::FP(0.1), FP::FromDouble(0.1));
    // Integers pass through a float, which cannot hold 2^24 + 1. Doubles do not, or 0.1 above
    // would differ from FromDouble(0.1).
    EXPECT_EQ(Jcast::FP(16777217), 16777216);
    EXPECT_EQ(Jcast::FP(1e300), FP::PositiveInfinity);
}

TEST(Jcast, ArraysAndMembers)
{
    EXPECT_EQ(Jcast::FVector(Parse("[1, 0.5, true]")), FVector(1, FP::Half, 1));
    EXPECT_EQ(Jcast::IntRangeInterval(Parse("[2, 7.9]")), (RangeInterval<int>{2, 7}));
    EXPECT_EQ(Jcast::FpList(Parse("[1, 2, 3, 4, 5]"), 3), (std::vector<FP>{1, 2, 3}));
    // A negative limit means no limit, while the 3 above cuts the list after three elements.
    EXPECT_EQ(Jcast::FpList(Parse("[1, 2, 3, 4, 5]"), -1)->size(), 5u);

    const Json object = Parse(R"({"n": 2.9, "yes": true, "none": null})");
    EXPECT_EQ(Jcast::Int32(object, "n", 7), 2);
    EXPECT_EQ(Jcast::Int32(object, "absent", 7), 7);
    // GetInt converts as Jcast does and cuts 2.9 to 2. The Try functions below demand the right
    // type and report a mismatch or a null as not found.
    EXPECT_EQ(JsonDataExtensions::GetInt(object, "n"), 2);
    EXPECT_FALSE(JsonDataExtensions::TryGetInt(object, "yes"));
    EXPECT_FALSE(JsonDataExtensions::TryGetString(object, "n"));
    EXPECT_FALSE(JsonDataExtensions::TryGetValue(object, "none"));
}

TEST(Jcast, WrongShapesAreLoggedAndReadAsZero)
{
    Testing::LogCapture log;
    EXPECT_EQ(Jcast::FVector(Parse("[1, 2]")), FVector::zero);
    EXPECT_EQ(Jcast::Vector3("up"), glm::vec3(0));
    EXPECT_EQ(Jcast::FQuaternion(Parse("[1, 2, 3]")), FQuaternion());
    EXPECT_EQ(Jcast::String(3), "");
    EXPECT_EQ(Jcast::FP("3"), 0);
    EXPECT_FALSE(Jcast::FpList(1.5));
    // One line for each call above, in the order of the calls. The list is the one result that
    // comes back absent instead of zero.
    EXPECT_EQ(log.Errors, (Lines{"Jcast error: Invalid array size to cast to FVector3. Given 2",
                                 "Jcast error: Invalid JsonType <String> to cast to Vector3.",
                                 "Jcast error: Invalid array size to cast to FVector4. Given 3",
                                 "Jcast error: Invalid JsonType <Int> to cast to string.",
                                 "Jcast error: Invalid JsonType <String> to cast to FP.",
                                 "Jcast error: Invalid JsonType <Double> to cast to FP list."}));
}

TEST(Jcast, NullIsLoggedAndReadAsZero)
{
    Testing::LogCapture log;
    EXPECT_EQ(Jcast::FP(nullptr), 0);
    // A bad element costs just itself: x stays 1, y becomes 0, and one error is logged for it.
    EXPECT_EQ(Jcast::FVector2(Parse("[1, null]")), FVector2(1, 0));
    // The default stands in for an absent member. A member that is present but null is a wrong
    // type, so it is logged and gives an empty string.
    EXPECT_EQ(Jcast::String(Parse(R"({"a": null})"), "a", "default"), "");
    EXPECT_EQ(log.Errors, (Lines{"Jcast error: Invalid JsonType <None> to cast to FP.",
                                 "Jcast error: Invalid JsonType <None> to cast to FP.",
                                 "Jcast error: Invalid JsonType <None> to cast to string."}));
    // Asking an array for a named member throws, since there is no member to read or to miss.
    EXPECT_THROW(Jcast::Int32(Parse("[]"), "a", 0), JsonError);
}

TEST(JsonUtil, MapsMembersOntoFieldsOfTheSameName)
{
    enum class Gait { Walk, Run } gait{};
    FP speed;
    int skipped = 0;
    std::any extra;
    // The fields point at the locals above, so those must outlive the list. The enum names are
    // matched to values by position: "Run" is second and means 1.
    const std::vector<JsonField> fields{
        {"speed", &speed}, {"skipped", &skipped}, {"extra", &extra}, {"gait", EnumField(&gait, {"Walk", "Run"})}};

    Testing::LogCapture log;
    // Names are compared with their case, so "Speed" is unknown and does not overwrite 2.5.
    // "skipped" is on the list of names to pass over, so it is neither set nor reported.
    JsonUtil::MapObject(fields, Parse(R"({"speed": 2.5, "Speed": 9, "skipped": 1, "extra": 0.5, "gait": "Run"})"),
                        {"skipped"});
    EXPECT_EQ(speed, FP(5) / 2);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(std::any_cast<FP>(extra), FP::Half);
    EXPECT_EQ(gait, Gait::Run);
    EXPECT_EQ(log.Errors, Lines{"JsonUtil Error: Invalid field name <Speed>."});
    // An enum text that matches no name exactly is not logged but thrown.
    EXPECT_THROW(JsonUtil::MapObject(fields, Parse(R"({"gait": "run"})")), JsonError);
}

TEST(SystemConfigurator, SetsWhatFitsAndSkipsTheRest)
{
    std::uint8_t level = 0;
    FP speed;
    double scale = 0;
    FVector2 offset;
    SystemConfigurator configurator;
    configurator.AddClass("ZEVO.Engine.Common.Tuning",
                          {{"Level", &level}, {"Speed", &speed}, {"Scale", &scale}, {"Offset", &offset}});

    Testing::LogCapture log;
    // The blocks are applied in turn to the same object. The second sets what it names and is
    // warned about for lacking Level. In the third the null, the empty object and the array of
    // five leave the earlier values alone. The fourth is given up part way, after Level has become
    // 7 but with Speed and Scale unchanged.
    configurator.ConfigAllSystems(Parse(R"({"SystemList": [
        {"ClassName": "Nobody"},
        {"ClassName": "Tuning", "Fields": {"Speed": 1.5, "Scale": 0.1, "Offset": [1, 2]}},
        {"ClassName": "Tuning", "Fields": {"Level": 6, "Speed": null, "Scale": {}, "Offset": [1, 2, 3, 4, 5]}},
        {"ClassName": "Tuning", "Fields": {"Level": 7, "Speed": 2, "Scale": 9}}]})"));

    EXPECT_EQ(level, 7);
    EXPECT_EQ(speed, FP(3) / 2);
    // The value went through a float, so it equals 0.1f and not the double 0.1.
    EXPECT_EQ(scale, 0.1f);
    EXPECT_EQ(offset, FVector2(1, 2));
    EXPECT_EQ(log.Warnings, Lines{"Config File Error. Missing information in data file for field <Level> in "
                                  "<ZEVO.Engine.Common.Tuning>."});
    EXPECT_EQ(log.Errors, (Lines{"Config File Error. Namespace cannot be found. Using native default.",
                                 "Config Error. Class type of <ZEVO.Engine.Common.Nobody> cannot be found.",
                                 "Config File Error. Invalid array type with length <5> for field <Offset> in class "
                                 "<ZEVO.Engine.Common.Tuning>",
                                 "Config File Error. Corrupted block skipped. List index: 3"}));
}

} // namespace
} // namespace ZEVO::Engine::Common
