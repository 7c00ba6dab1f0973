#include "Engine/Simulation/LevelLimits.h"
#include "Engine/Simulation/Rules/RegionSystem.h"
#include "Engine/Simulation/Waves/LevelEntities.h"
#include "Tests/Engine/Data/Support/MemoryGone.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>

namespace ZEVO::Testing {
namespace {

using Platform::Json;
using testing::IsEmpty;

const std::string Ogre = R"({"units": {"Ogre": {}}})";

Json Region(int id)
{
    return Json::Object{{"regionName", fmt::format("Region {}", id)},
                        {"center", Json::Object{{"X", 0}, {"Y", 0}, {"Z", id}}},
                        {"sizeX", 2},
                        {"sizeY", 2}};
}

/// What the level's data lays out, its regions and its units, is read entry by entry, and a bad entry is skipped; but
/// memory gone is no bad entry, and ends the load.
TEST(LevelData, MemoryGoneEndsTheLoad)
{
    struct Case {
        const char* Loader;
        std::string GameEntityList;
        std::function<void(Engine::Simulation::SimContext&)> Load;
    };
    for (const Case& c : {
             Case{"regions", Json(Json::Object{{"RegionList", Json::Array{Region(1), Region(2)}}}).Dump(),
                  [](Engine::Simulation::SimContext& sim) { sim.Regions->Initialize(); }},
             Case{"units", R"({"GameEntityList": [{"UnitName": "Ogre", "Position": [0,0,0], "Rotation": [0,0,0,1]},
                                                  {"UnitName": "Ogre", "Position": [2,0,0], "Rotation": [0,0,0,1]}]})",
                  [](Engine::Simulation::SimContext& sim) { Engine::Simulation::LoadGameEntities(sim); }},
         }) {
        std::optional<TestGame> game;
        // The regions load as the game is made: a game without them is made first, and given them after.
        const auto prepare = [&] {
            game.emplace(TestLevel{.Definitions = Ogre});
            game->Sim.Data.GameEntityJsonData = Json::Parse(c.GameEntityList);
        };
        EXPECT_THAT(FaultsWhenMemoryGoes(prepare, [&] { c.Load(game->Sim); }), IsEmpty()) << c.Loader;
    }
}

/// The regions of the level's data count toward the entities that a level may hold, as those made later do: past it the
/// level fails, with the limit's words, and not as one bad region that the level goes on without.
TEST(LevelData, RegionsPastTheEntityLimitFailTheLevel)
{
    using namespace Engine::Simulation;
    LogCapture log;
    const auto tooMany = [](Data::SharedData& data) {
        Json::Array regions;
        for (int id = 0; id <= MaxEntities; ++id)
            regions.push_back(Region(id));
        data.GameEntityJsonData = Json::Object{{"RegionList", std::move(regions)}};
    };
    EXPECT_THAT(
        [&] { TestGame game({.Definitions = Ogre}, {.Prepare = tooMany}); },
        testing::ThrowsMessage<LevelLimitError>(fmt::format(
            "The level would hold more than {} entities of the game (units, regions, timers, effects), the most "
            "that a level may hold.",
            MaxEntities)));
    EXPECT_THAT(log.Errors, IsEmpty());
}

} // namespace
} // namespace ZEVO::Testing
