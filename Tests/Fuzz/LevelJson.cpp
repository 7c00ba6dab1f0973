// A level's JSON files beside its data image, each input tried as all three: Waypoints.json, its routes;
// GameEntityList.json, the units placed at the start and the regions; and ProjectSettings.json, read as the game
// reads a level's project settings. A value of the wrong kind costs only that value; the game goes on.

#include "Engine/Player/Modules/LevelContent.h"
#include "Engine/Proto/JsonReader.h"
#include "Engine/Proto/settings.pb.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

#include <stdexcept>

using namespace ZEVO;

namespace {

constexpr const char* Units = R"({"units": {"Grunt": {"components": {"health": {"maxHealth": 10}}}}})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(Platform::AsText(Platform::ByteSpan(data, size)));
    try {
        Engine::Player::ProjectSettingsMessage settings;
        Engine::Proto::ReadJson(text, settings, {.UnknownKeys = Engine::Proto::UnknownKeyRule::Refuse});
    } catch (const std::exception&) {
    }

    std::optional<Testing::TestGame> game;
    try {
        game.emplace(Testing::TestLevel{.Definitions = Units, .Waypoints = text, .GameEntityList = text},
                     Testing::TestGameSetup{.Record = false});
    } catch (const std::exception&) {
        return 0; // The level's load fails with the reason, as it does in the game: not JSON, or no object.
    }
    game->Step(3);
    return 0;
}
