/*
 * Loads small game levels from inline JSON and checks what the wave and route code makes of them.
 * The wave tests go through LoadWaves, then step sub waves by hand with DueCalls or build waves
 * from options as a script would. The route tests skip the level and hand JSON straight to a
 * WaypointsData. A LogCapture has to exist before the calls whose messages it should hold, so the
 * place where a test creates it decides whether loading is checked too.
 */
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Waves/Wave.h"
#include "Tests/Engine/Data/Support/TestLevel.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace ZEVO::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Each node is a left and a right point in x, y, z, so the road is 4 wide, runs from z 0 to z 20
// in two stretches, and has its middle at x 2. The closest-point cases further down depend on
// these numbers.
const std::string Road = R"({"Road": {"Route": [[[0,0,0], [4,0,0]], [[0,0,10], [4,0,10]], [[0,0,20], [4,0,20]]]}})";

// The argument is pasted between the braces of spawnWaves, so it must be a bare list of members,
// and an empty string gives a level without waves. A U has 40 health and a V has 100, which makes
// one Pair worth 140.
std::unique_ptr<SharedData> LoadWaves(const std::string& waves)
{
    return Testing::LoadSharedData({.Definitions = R"({
        "units": {"U": {"components": {"health": {"maxHealth": 40}}}, "V": {"components": {"health": {"maxHealth": 100}}}},
        "spawnPatterns": {"Slow": {"interval": {"min": 2, "max": 2}}},
        "spawnPatternGroups": {"Pair": {"spawnGroupPattern": [{"unit": "U", "delay": 1}, {"unit": "V", "delay": 2.5}]}},
        "spawnWaves": {)" + waves + "}}",
                                    .Waypoints = Road,
                                    .Prune = true});
}

/// The calls, counted from 1, in which a group is due.
std::vector<int> DueCalls(SubWave& subWave, int calls)
{
    // The seed is fixed, and Slow has the same minimum and maximum, so the expected calls do not
    // hang on a random draw.
    FRandom random(1);
    std::vector<int> due;
    // Call numbers restart at 1 each time, but the sub wave keeps its state, so a second DueCalls
    // carries on where the first stopped. The loop ends early once the sub wave is no longer
    // alive.
    for (int call = 1; call <= calls && subWave.Alive(); ++call) {
        if (subWave.UpdateCooldown(FP::Half, random))
            due.push_back(call);
    }
    return due;
}

TEST(Waves, KeepFileOrderAndSpawnByTheirClocks)
{
    Testing::LogCapture log;
    const auto data = LoadWaves(R"("Z": {"totalGold": 100, "spawnLanes": [
            {"routeName": "Road", "subWaves": [{"name": "a", "unitType": "U", "count": 3, "initialDelay": 0.5}]},
            {"routeName": "Road", "subWaves": [
                {"name": "b", "groupPattern": "Pair", "patternName": "Slow", "count": 2, "yieldGroup": ["a"]}]}]},
        "Off": {"disabled": true}, "A": {})");
    EXPECT_THAT(log.Errors, ElementsAre());
    // Z stays ahead of A as in the file, and the disabled wave takes no place. Wave numbers start
    // at 1, so wave 1 is Z.
    EXPECT_THAT(data->SpawnWaveData.GetAllWaveNames(), ElementsAre("Z", "A"));

    Wave& wave = *data->SpawnWaveData.GetWave(1);
    SubWave &first = wave.SubWaves[0], &second = wave.SubWaves[1];
    // Three U give 3 * 40 = 120 and two Pairs give 2 * 140 = 280, so 100 gold over 400 health is a
    // quarter. The tiny FP::EN8 on top is part of the expected result.
    EXPECT_EQ(wave.GoldPerHitPoint, FP::One / 4 + FP::EN8);
    // A sub wave that names a unit instead of a group gets an internal group for that unit. It
    // stays out of the pattern list, which still holds one entry.
    EXPECT_EQ(first.GroupRef.Name(), "[__Internal__] U");
    EXPECT_EQ(data->SpawnGroupPatternData.GetAllPatterns().size(), 1u);
    // Dependents are indexes into the wave's flat SubWaves, not into a lane: b stands in the
    // second lane and has index 1.
    EXPECT_THAT(first.DependentsList, ElementsAre(1));

    // Without a pattern there is no pause.
    EXPECT_THAT(DueCalls(first, 20), ElementsAre(2, 3, 4));
    // While b waits for a, its clock yields nothing however often it is called. Here the test
    // sends the signal itself.
    EXPECT_THAT(DueCalls(second, 20), ElementsAre());
    second.Signal();
    // A delay is used up first and the group is due in the call after, as with a's 0.5 and call 2.
    // After call 1, the pause of 2 plus Pair's delay of 2.5 makes 4.5, which takes nine calls of
    // 0.5, so the next group is due in call 11.
    EXPECT_THAT(DueCalls(second, 20), ElementsAre(1, 11));
}

TEST(Waves, FaultsAreLoggedAndLoadingGoesOn)
{
    Testing::LogCapture log;
    const auto data = LoadWaves(R"("W": {"spawnLanes": [{"name": "L", "routeName": "Road", "subWaves": [
        {"name": "a", "unitType": "U", "yieldGroup": ["a", "x"]}, {"name": "a", "groupPattern": "x"}]}]})");
    // Both sub waves stay in the wave, even the one whose message says it was skipped. The first
    // one yields to "a", which means the first of that name and so itself, hence the circular
    // dependency.
    EXPECT_EQ(data->SpawnWaveData.GetWave("W")->SubWaves.size(), 2u);
    EXPECT_THAT(
        log.Errors,
        ElementsAre("Spawn Data Error: Sub wave name <a> is repeated in wave <W>. Yield groups mean the first.",
                    "Unit Sub Wave Skipped: Yield group with name <x> is not a valid name in sub wave <a> in lane <L> "
                    "in wave <W>.",
                    "Spawn Data Error: Circular dependency has been detected, Sub Waves are <a> and <a>. in lane <L> "
                    "of wave <W>",
                    "Spawn Data Error: Group cannot be found, Group name <x>. sub wave <a>. in lane <L> of wave <W>",
                    "Game data has errors. The game may not run correctly!"));
}

TEST(Waves, ScriptsAddGroupsAndWaves)
{
    Testing::LogCapture log;
    const auto data = LoadWaves("");
    SpawnGroupPatternData& groups = data->SpawnGroupPatternData;
    // W is not a defined unit. The throw leaves no log entry and does not take the name, since the
    // next Add under "Mine" is accepted.
    EXPECT_THROW(groups.Add(*data, "Mine", {{"U"}, {"W"}}), std::runtime_error);
    groups.Add(*data, "Mine", {{"V", 3}});
    // A taken name is logged, not thrown, and the first group stays: the interval of 3 checked
    // below comes from it.
    groups.Add(*data, "Mine", {});

    SpawnWaveOptions options{
        .TotalGold = 70,
        .Groups = {{.Name = "x", .RouteName = "Road", .Unit = "U", .Count = 1},
                   {.RouteName = "Road", .GroupPattern = "Mine", .Count = 1, .YieldGroup = {"x"}}}};
    const auto wave = Wave::NewWave(*data, 7, options);
    EXPECT_EQ(wave->Name, "DynamicWave_7");
    // One U and one V from "Mine" have 40 + 100 = 140 health, and 70 gold over that is a half.
    EXPECT_EQ(wave->GoldPerHitPoint, FP::Half + FP::EN8);
    EXPECT_THAT(wave->SubWaves[0].DependentsList, ElementsAre(1));
    // The second group was given no name, so it gets a generated one. The name of the whole wave
    // is built from the number passed to NewWave.
    EXPECT_EQ(wave->SubWaves[1].Name, "L01.G1");
    EXPECT_EQ(wave->SubWaves[1].GroupInterval, 3);

    options.Groups[1].RouteName = "Gone";
    // An unknown route both logs and throws, unlike the unknown unit above, which only throws.
    EXPECT_THROW(Wave::NewWave(*data, 8, options), std::runtime_error);
    EXPECT_THAT(log.Errors, ElementsAre("SpawnGroup Mine already exists.", "Invalid way point name: Gone"));
}

TEST(Waves, AScriptWaveWithoutHealthHasNoGoldPerHitPoint)
{
    Testing::LogCapture log;
    const auto data = LoadWaves("");
    data->SpawnGroupPatternData.Add(*data, "Nobody", {});
    const auto wave = Wave::NewWave(*data, 1,
                                    {.TotalGold = 50,
                                     .Groups = {{.RouteName = "Road", .GroupPattern = "Nobody", .Count = 2}},
                                     .Behaviors = {{"Gone", 1}}});
    // An empty group has no health, so there is nothing to divide 50 gold by. The result is
    // exactly 0, without the FP::EN8 that the other waves carry.
    EXPECT_EQ(wave->GoldPerHitPoint, 0);
    // An unknown behavior is dropped with a message and the wave is still built, whereas an
    // unknown route stops it.
    EXPECT_TRUE(wave->InitialBehaviors.empty());
    EXPECT_THAT(log.Errors, ElementsAre("Invalid total health of new wave: 0", "Invalid initial behavior name: Gone"));
}

TEST(Waves, ATakenNameAndAWaveWithoutHealthAreLoggedOnlySoOften)
{
    const auto data = LoadWaves("");
    data->SpawnGroupPatternData.Add(*data, "Nobody", {});
    data->UnitSpawnPatternData.Add("Steady", 1, 1, 0, 0);
    // Created after the setup, so that only the repeated calls are counted.
    Testing::LogCapture log;
    const SpawnWaveOptions healthless{.Groups = {{.RouteName = "Road", .GroupPattern = "Nobody", .Count = 1}}};
    for (int call = 0; call < 100; ++call) {
        data->SpawnGroupPatternData.Add(*data, "Nobody", {});
        // The values differ from the first pattern's, so a replacement would show in the last
        // check.
        data->UnitSpawnPatternData.Add("Steady", 2, 2, 0, 0);
        EXPECT_EQ(Wave::NewWave(*data, call, healthless)->GoldPerHitPoint, 0);
    }
    // Each kind is counted on its own: groups, patterns and waves.
    EXPECT_EQ(std::ranges::count(log.Errors, "SpawnGroup Nobody already exists."), ReportedTakenNames);
    // This message also starts with SpawnGroup, so only the name tells patterns from groups in the
    // count.
    EXPECT_EQ(std::ranges::count(log.Errors, "SpawnGroup Steady already exists."), ReportedTakenNames);
    EXPECT_EQ(std::ranges::count(log.Errors, "Invalid total health of new wave: 0"),
              SpawnData::ReportedWavesWithoutHealth);
    // With the limit of 10 that the warnings state, 300 faults leave 30 errors and one warning for
    // each kind.
    EXPECT_EQ(log.Errors.size(), 2 * ReportedTakenNames + SpawnData::ReportedWavesWithoutHealth);
    EXPECT_THAT(
        log.Warnings,
        UnorderedElementsAre("More than 10 spawn groups were added under a taken name; the others are not reported.",
                             "More than 10 spawn patterns were added under a taken name; the others are not reported.",
                             "More than 10 new waves had no health; the others are not reported."));
    EXPECT_EQ(data->UnitSpawnPatternData.GetPattern("Steady")->SpawnInterval.Min, 1) << "the first pattern is kept";
}

TEST(Routes, AStillEdgeTakesTheOtherEdgesDirectionOrFacesForward)
{
    Testing::LogCapture log;
    WaypointsData routes;
    // The left points never move. The right one goes from z 0 to z 5 and then stays, so node 0 can
    // borrow (0, 5) from the right edge while node 1 has nothing to borrow and faces (0, 1). The
    // last node has no edge of its own and adds no message.
    routes.Load(Platform::Json::Parse(R"({"r": {"Route": [[[0, 0, 0], [4, 0, 0]], [[0, 0, 0], [4, 0, 5]],
        [[0, 0, 0], [4, 0, 5]]]}})"));
    // The left edge stands still at node 0, and both do at node 1.
    EXPECT_THAT(routes.GetWaypoints(1).Orientations,
                ElementsAre(FVector2(0, 5).normalized(), FVector2(0, 1), FVector2(0, 1)));
    EXPECT_THAT(log.Errors, ElementsAre("Could not calculate orientation of waypoint <r>. Node index is <1>. "
                                        "Left edge length is <0> and right edge length is <0>. "
                                        "Please re-bake the entire lane to avoid potential bugs."));
}

TEST(Routes, OnlySoundRoutesTakeIds)
{
    Testing::LogCapture log;
    const std::string start = R"({"LeftPoint": {"X": 0, "Z": 0}, "RightPoint": {"X": 4, "Z": 0}})";
    const std::string turn = R"({"LeftPoint": {"X": 0, "Z": 0}, "RightPoint": {"X": 4, "Z": -2}})";
    WaypointsData routes;
    // A single pair is too short whatever it holds, even without its right point.
    routes.Load(
        Platform::Json::Parse(R"({"RoutesData": {"c": {}, "a": {"PointPairs": [{"LeftPoint": {"X": 0, "Z": 0}}]},
        "b": {"DisableRally": true, "PointPairs": [)" +
                              start + "," + turn + "]}}}"));
    // The messages come in name order although c is written first. Refused routes use up no id, so
    // b becomes route 1.
    EXPECT_THAT(log.Errors, ElementsAre("Invalid route \"a\" has less than 2 points.",
                                        "Waypoint Data Error: Waypoint with name <c> must have <Route> defined."));
    const Waypoints& route = routes.GetWaypoints(1);
    EXPECT_EQ(route.Name, "b");
    // The first pair is 4 apart and the second about 4.47, so the width matches the first.
    EXPECT_EQ(route.RoadWidth, 4);
    EXPECT_THAT(route.Orientations, ElementsAre(FVector2(0, -1), FVector2(0, -1)));
    // The only route disables rally, so a search with the last argument true has nothing to
    // return.
    EXPECT_FALSE(routes.FindClosestPointOnRoad({}, 0, {}, true));
}

TEST(Routes, ManyRoutesEachReadTheirOwnPoints)
{
    // Written in reverse, each route's first point at its number.
    std::string text = R"({"RoutesData": {)";
    constexpr int count = 20000;
    // Ids follow name order, not the order of writing. Padding to five digits keeps name order
    // equal to number order, so r00002 comes before r00010 and route i gets id i + 1.
    for (int i = count - 1; i >= 0; --i) {
        text += fmt::format(
            R"("r{:05}": {{"PointPairs": [{{"LeftPoint": {{"X": {}, "Z": 0}}, "RightPoint": {{"X": 4, "Z": 0}}}},
            {{"LeftPoint": {{"X": 0, "Z": 1}}, "RightPoint": {{"X": 4, "Z": 1}}}}]}}, )",
            i, i);
    }
    // Drops the comma and space after the last route, which would not be valid JSON.
    text.resize(text.size() - 2);
    text += "}}";
    Testing::LogCapture log;
    WaypointsData routes;
    routes.Load(Platform::Json::Parse(text));
    EXPECT_THAT(log.Errors, IsEmpty());
    for (const int i : {0, 1, 7777, count - 1}) {
        const Waypoints& route = routes.GetWaypoints(i + 1);
        EXPECT_EQ(route.Name, fmt::format("r{:05}", i));
        EXPECT_EQ(route.RouteLeftEdge.at(0), FVector2(i, 0)) << i;
    }
}

TEST(Routes, ValuesOfTheWrongKindCostOnlyThemselves)
{
    Testing::LogCapture log;
    WaypointsData routes;
    routes.Load(Platform::Json::Parse(R"({"a": {"Route": [[], []]}, "b": {"Route": "x"},
        "c": {"Route": [[[0, 0, null], [4, 0, 0]], [[0, 0, 10], [4, 0, 10]]]}})"));
    // An assertion, because the lines below index into the list.
    ASSERT_EQ(log.Errors.size(), 3u);
    EXPECT_THAT(log.Errors[0], ::testing::StartsWith("Waypoint Data Error: Waypoint with name <a> is malformed: "));
    EXPECT_THAT(log.Errors[1], ::testing::StartsWith("Waypoint Data Error: Waypoint with name <b> is malformed: "));
    // The null costs only its own coordinate, which reads as 0, so route c survives and takes id
    // 1, as a and b are refused.
    EXPECT_EQ(log.Errors[2], "Jcast error: Invalid JsonType <None> to cast to FP.");
    const Waypoints& route = routes.GetWaypoints(1);
    EXPECT_EQ(route.Name, "c");
    EXPECT_THAT(route.RouteLeftEdge, ElementsAre(FVector2(0, 0), FVector2(0, 10)));
}

TEST(Routes, FindTheClosestPointAndTellLanesFromGround)
{
    WaypointsData routes;
    routes.Load(Platform::Json::Parse(Road));
    // The query's height is ignored and the result lies on the middle line, since the fraction is
    // a half. Points before the start or past the end are held to the first or last node. At z 10,
    // where both stretches meet, the earlier one wins with index 0.
    const std::tuple<FVector, FVector, int> cases[] = {{{10, 7, 5}, {2, 0, 5}, 0},
                                                       {{2, 3, -5}, {2, 0, 0}, 0},
                                                       {{2, 0, 30}, {2, 0, 20}, 1},
                                                       {{9, 0, 10}, {2, 0, 10}, 0}};
    for (const auto& [from, closest, index] : cases) {
        const RoadPoint found = routes.FindClosestPointOnRoad(from, FP::Half, {}, false).value();
        EXPECT_TRUE((found.Position - closest).IsNearlyZero()) << from.ToString();
        EXPECT_EQ(found.Index, index) << from.ToString();
    }
    // Only route 1 exists, so allowing just route 2 leaves no candidate.
    EXPECT_FALSE(routes.FindClosestPointOnRoad({}, 0, std::vector{2}, false));
    // The border counts as inside: (0, 15) lies on the left edge.
    EXPECT_TRUE(routes.IsInWaypoint({2, 5}, false) && routes.IsInWaypoint({0, 15}, false));
    EXPECT_FALSE(routes.IsInWaypoint({5, 5}, false) || routes.IsInWaypoint({2, 21}, false));

    // Before the records are built, the route is switched but has no record to switch.
    EXPECT_FALSE(routes.EnableRoute("Road", true));
    routes.BuildBlobData();
    const UnsafeListWrapper<WaypointsBlob> records = routes.NativeData.Value();
    // Record 0 is an empty one in front, so that a route's id is also its index.
    ASSERT_EQ(records.Length(), 2);
    EXPECT_EQ(records[0].NodeCount(), 0);
    EXPECT_EQ(records[1].Id, 1);
    EXPECT_EQ(records[1].RoadWidth, 4);
    EXPECT_EQ(records[1].CalculateWaypointLerpPosition(2, FP::Half), FVector2(2, 20));
    EXPECT_EQ(WaypointsData::FindClosestPointOnRoad({10, 7, 5}, false, records), FVector(2, 0, 5));
    EXPECT_TRUE(WaypointsData::IsInWaypoint({2, 5}, false, records));

    // The records fetched earlier show the switch too, so they are not fetched again. An unknown
    // name returns false.
    EXPECT_TRUE(routes.EnableRoute("Road", false));
    EXPECT_FALSE(routes.EnableRoute("Lane", false));
    for (const bool onRecords : {false, true}) {
        EXPECT_FALSE(onRecords ? WaypointsData::IsInWaypoint({2, 5}, false, records)
                               : routes.IsInWaypoint({2, 5}, false));
        // With no enabled route left, this overload hands back the point it was given, height
        // included.
        EXPECT_EQ(onRecords ? WaypointsData::FindClosestPointOnRoad({10, 7, 5}, false, records)
                            : routes.FindClosestPointOnRoad({10, 7, 5}, false),
                  FVector(10, 7, 5));
    }
}

} // namespace
} // namespace ZEVO::Engine
