#include "Engine/Definitions/NativeDataFile.h"
#include "Tests/Engine/Data/Support/MemoryGone.h"
#include "Tests/Engine/Data/Support/TestLevel.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using testing::IsEmpty;

/// Memory gone in the middle of a catalogue's checks is no bad entry: it is not logged as one, and the load does not go
/// on without it. Each level reaches one loader's check that logs a fault of its data and goes on; the weapon and the
/// effect are faulty, as a sound one makes no allocation in its check.
TEST(MemoryGone, EndsTheLoadInEveryLoader)
{
    const std::string Road = R"({"Road": {"Route": [[[0,0,0], [4,0,0]], [[0,0,10], [4,0,10]]]}})";
    struct Case {
        const char* Loader;
        std::string Definitions;
    };
    for (
        const Case& c : {
            Case{"weapons", R"({"effects": {"Hit": {"kill": {}}},
                  "weapons": {"Bow": {"effect": "Hit", "stats": {"range": 1, "minimalRange": 2}}}})"},
            Case{"effects", R"({"effects": {"Hit": {"set": {"effectList": ["Gone"]}}}})"},
            Case{"an effect's field expressions", R"({"effects": {"Hit": {"damage": {"damageAmount": 1},
                  "universalFieldExpressions": [{"expression": {"value": {"health": {}}},
                                                 "fieldPath": ["damage", "damage_amount"]}]}}})"},
            Case{"a behaviour's death response", R"({"units": {"Imp": {}},
                  "effects": {"Summon": {"spawn": {"unit": "Imp", "count": 1}}},
                  "behaviors": {"Last": {"deathResponse": {"effect": "Summon"}}}})"},
            Case{"waves", R"({"units": {"U": {"components": {"health": {"maxHealth": 40}}}},
                  "spawnWaves": {"W": {"totalGold": 100, "spawnLanes": [{"routeName": "Road",
                      "subWaves": [{"name": "a", "unitType": "U", "count": 3}]}]}}})"},
            Case{"upgrades", R"({"effects": {"Hit": {"damage": {"damageAmount": 1}}},
                  "upgrades": {"Up": {"effectModifications": [{"effect": "Hit", "modification":
                      {"path": ["damage", "damage_amount"], "type": "ADD", "value": {"doubleValue": 2}}}]}}})"},
            Case{
                "an upgrade's list",
                R"({"effects": {"Look": {"areaSearch": {"areaSearchType": {"circle": {"radius": 2}}, "requiredTags": [5]}}},
                  "upgrades": {"Up": {"effectModifications": [{"effect": "Look", "modification":
                      {"path": ["areaSearch", "requiredTags"], "type": "ADD", "value": {"jsonValue": "[1, 2]"}}}]}}})"},
        }) {
        const TestLevel level{.Definitions = c.Definitions, .Waypoints = Road};
        const std::shared_ptr<Engine::Native::NativeDataFile> definitions = CompileDefinitions(level);
        EXPECT_THAT(FaultsWhenMemoryGoes([] {}, [&] { LoadSharedData(level, definitions); }), IsEmpty()) << c.Loader;
    }
}

} // namespace
} // namespace ZEVO::Testing
