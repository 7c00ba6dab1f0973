#pragma once

// The load of a level's data: the modules merged into one data file, the used resources and the catalogues
// (`SharedDataLoader`).

#include "Engine/Player/Modules/ModuleTree.h"
#include "Engine/Simulation/Input/Messages.h"
#include "Platform/Core/Routine.h"

namespace ZEVO::Engine::Data {
class SharedData;
}

namespace ZEVO::Engine::Native {
class NativeDataFile;
}

namespace ZEVO::Engine::Player {

class IReplayMapDataBuilder;

struct LoaderOptions {
    std::int32_t RandomSeed = 0;
    /// The name for display. It is only recorded.
    std::string LevelName;
    /// Units that count as used although nothing in the level names them.
    std::vector<std::string> AdditionalUsedUnits;
    /// Names modules that are loaded before the level's.
    std::function<std::vector<std::string>()> OnBeforeLoad;
    /// May change the merged definitions before anything has read them.
    std::function<Platform::Routine(Native::NativeDataFile&)> OnDataFileLoaded;
};

/// Fills the shared data of one game, over several frames. It serves one load, and must outlive its routine.
class SharedDataLoader {
public:
    /// Gets the share of the load that is done, from 0 to 1.
    using Progress = std::function<void(float)>;

    explicit SharedDataLoader(LoaderOptions options);

    /// From a level's modules. `files`, `cache` and `replay` must outlive the routine. Throws when a module cannot be
    /// read; faults in the definitions are only logged. `replay` is given all that it takes to load the same again.
    Platform::Routine Load(const ModuleFiles& files, SharedDataCache& cache, Progress progress,
                           IReplayMapDataBuilder& replay);
    /// From a recording, which must outlive the routine.
    Platform::Routine LoadFromReplay(const Simulation::ReplayMapData& mapData, Progress progress);

    const std::shared_ptr<Data::SharedData> SharedData;
    /// What `Load` has read, and how long that took.
    ModuleTree Tree;
    /// Which level `LoadFromReplay` has read, if the recording says so.
    std::optional<LevelNames> RecordedNames;

private:
    void CombineModules(const LevelContent& content);
    void LoadLevelFiles(const ModuleFiles& files);
    void CollectUsedResources();
    void ConstructCatalogues();
    void ValidateCatalogues();

    LoaderOptions m_options;
};

} // namespace ZEVO::Engine::Player
