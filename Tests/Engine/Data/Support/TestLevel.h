#pragma once

#include "Engine/Data/Shared/SharedData.h"

namespace ZEVO::Testing {

/// A level in a few lines of JSON. Any of the texts may be empty.
struct TestLevel {
    /// A `DataFile`: R"({"units": {"Soldier": {...}}})".
    std::string Definitions;
    /// Further modules, each laid over those before it.
    std::vector<std::string> Overrides;
    /// "Waypoints.json", as in R"({"Road": {"Route": [[[0,0,0], [4,0,0]], [[0,0,10], [4,0,10]]]}})".
    std::string Waypoints;
    /// "GameEntityList.json".
    std::string GameEntityList;
    std::string ProjectSettings;
    /// The trigger script, in Lua. It is only scanned for declarations here.
    std::string Script;
    std::string UiXml;
    int RandomSeed = 0;
    /// Loads only what the level reaches, as a real load does. Otherwise every definition counts as used.
    bool Prune = false;
};

/// Runs the whole load sequence. Throws for JSON that the packer would refuse; faults in the data are only logged.
std::unique_ptr<Engine::Data::SharedData> LoadSharedData(const TestLevel& level);

/// The level's definitions as the packer writes them, for loading the same level more than once.
std::shared_ptr<Engine::Native::NativeDataFile> CompileDefinitions(const TestLevel& level);
/// The load sequence on definitions compiled already; those of `level` are not read.
std::unique_ptr<Engine::Data::SharedData> LoadSharedData(const TestLevel& level,
                                                         std::shared_ptr<Engine::Native::NativeDataFile> definitions);

inline std::unique_ptr<Engine::Data::SharedData> LoadSharedData(std::string_view definitions)
{
    return LoadSharedData(TestLevel{.Definitions = std::string(definitions)});
}

} // namespace ZEVO::Testing
