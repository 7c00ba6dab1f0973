/*
 * Checks what the two replay builders do with the same kind of writes. One collects them in a
 * protobuf message that it owns and hands out by pointer, so writes made after Build show up in a
 * message fetched earlier. The other builds no message and only keeps plain values for its
 * getters.
 */
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Player/Replays/ReplayMapData.h"
#include "Engine/Proto/multiplayer.pb.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Engine::Player;
using testing::ElementsAre;

ReplayScriptData Script(const char* name, const char* content)
{
    ReplayScriptData script;
    script.set_name(name);
    script.set_content(content);
    return script;
}

TEST(ReplayMapDataBuilder, RecordsEachPieceInItsFieldAndBuildsItsOwnMessage)
{
    ReplayMapDataBuilder builder;
    Engine::Simulation::ReplayMapData* const data = builder.Build();
    ASSERT_NE(data, nullptr);
    // A message with no field set serializes to zero bytes, so a field written by the constructor
    // would show here.
    EXPECT_EQ(data->ByteSizeLong(), 0U) << "nothing written, nothing recorded";

    builder.RandomSeed(-7);
    builder.MapSaveData(R"({"a":1})");
    builder.TriggerContext(R"({"b":2})");
    // The waypoints are stored as text written anew from the parsed value, so the space after the
    // colon is gone below.
    builder.Waypoints(Platform::Json::Parse(R"({"Z": null})"));
    builder.GameEntityList(Platform::Json::Array{1, 2});
    builder.Terrain("hills");
    builder.AddScript(Script("Trigger", "return 1"));
    builder.AddUiXmls(std::vector<Engine::Data::NamedText>{{"a", "<A/>"}, {"b", "<B/>"}});
    // The second call appends to the first, which gives four entries in the order of the calls.
    builder.AddUiXmls(std::vector<Engine::Data::NamedText>{{"c", "<C/>"}, {"d", "<D/>"}});
    builder.AddRegistryModuleEntryMap("pkg", "first");
    builder.AddRegistryModuleEntryMap("other", "x");
    // Writing "pkg" again replaces its value in place: two entries remain, and the first of them
    // holds "second".
    builder.AddRegistryModuleEntryMap("pkg", "second");
    Platform::Bytes path{1, 2, 3};
    builder.PathFinding(path);
    // Changed after the call, to show that the builder holds its own bytes and not a view of
    // these.
    path[0] = 9;

    EXPECT_EQ(builder.Build(), data) << "later writes still reach what was built";
    EXPECT_EQ(data->random_seed(), -7);
    EXPECT_EQ(data->map_save_data(), R"({"a":1})");
    EXPECT_EQ(data->trigger_context(), R"({"b":2})");
    EXPECT_EQ(data->waypoints(), R"({"Z":null})");
    EXPECT_EQ(data->game_entity_list(), "[1,2]");
    EXPECT_EQ(data->terrain(), "hills");
    ASSERT_EQ(data->scripts_size(), 1);
    EXPECT_EQ(data->scripts(0).content(), "return 1");
    EXPECT_THAT(data->ui_xmls(), ElementsAre("<A/>", "<B/>", "<C/>", "<D/>"));
    ASSERT_EQ(data->registry_module_entry_map_size(), 2);
    EXPECT_EQ(data->registry_module_entry_map(0).value(), "second");
    // The length is given because the bytes are data, not text that ends at a null.
    EXPECT_EQ(data->path_finding(), std::string("\x01\x02\x03", 3)) << "the bytes are copied";
    EXPECT_FALSE(data->has_frame_rate()) << "the input source sets the frame rate";
}

TEST(ReplayMapDataBuilder, TheOneThatRecordsNothingBuildsNoneAndKeepsThePlainValues)
{
    NopReplayMapDataBuilder builder;
    builder.RandomSeed(5);
    builder.Terrain("plain");
    builder.Waypoints(Platform::Json::Array{3});
    Platform::Bytes path{4};
    builder.PathFinding(path);
    path[0] = 0;
    builder.AddScript(Script("Trigger", "return 1"));
    // Even after data is set, this builder has no project settings to return.
    builder.SetData(Engine::Data::SharedData(), {}, {});

    EXPECT_EQ(builder.Build(), nullptr);
    EXPECT_EQ(builder.GetRandomSeed(), 5);
    EXPECT_EQ(builder.GetTerrain(), "plain");
    EXPECT_EQ(builder.GetWaypoints().Dump(), "[3]");
    EXPECT_EQ(builder.GetPathFinding(), Platform::Bytes{4});
    EXPECT_EQ(builder.GetProjectSettings(), nullptr);
}

} // namespace
} // namespace ZEVO::Testing
