#pragma once

// `ZEVOPlayer`, the scene component that plays a level: it takes the pending level source, loads it
// (Loading/LevelLoad.cpp) and steps the simulation on each fixed tick and the presentation on each frame; and
// `PlayerHooks`, through which the game reaches it.

#include "Engine/Player/LevelSource.h"
#include "Engine/Player/Loading/LoadTimeData.h"
#include "Engine/Scripting/ScriptHud.h"
#include "Platform/Scene/Component.h"

namespace ZEVO::Platform {
class AssetCatalogue;
}
namespace ZEVO::Engine::Native {
class NativeDataFile;
}
namespace ZEVO::Engine::Scripting {
class ScriptingEngineProvider;
class ScriptingSystem;
} // namespace ZEVO::Engine::Scripting
namespace ZEVO::Engine::Simulation {
class GameWorld;
}
namespace ZEVO::Engine::Terrain {
class TerrainIo;
}
namespace ZEVO::Engine::UI {
class UiManager;
}

namespace ZEVO::Engine::Player {

class LevelLoad;
class LevelPresentation;
class MultiplayerMatch;
class RunningLevel;
class ZEVOPlayer;

/// Teaches a catalogue every asset type and component that a level needs.
void AddPlayerAssetTypes(Platform::AssetCatalogue& assets);

/// What outlives the scenes of single levels: one for each program.
struct PlayerServices {
    static PlayerServices& Of(Platform::Scene& scene);

    /// Store the level to play here, then load a scene with a player. It stays until it is replaced.
    std::optional<LevelSource> OverridingLevelSource;
    /// The player that has started.
    Platform::Handle<ZEVOPlayer> Instance;
    /// The persistent data folder, for replays and reports. While it is empty, no report is written.
    Platform::Path DataDirectory;
    SharedDataCache Cache;

    // For build pipelines: the load fails unless all of the level's talking heads, or its music, can be loaded.
    bool PreloadBigheadTemplates = false;
    bool PreloadMusicAssets = false;

    /// An editor hears the map save data here, indented, whenever it is committed.
    std::function<void(const std::string& key, const std::string& json)> OnSetMapSaveDataEditor;
    std::function<void()> OnRestartEditor;
};

/// What the game around a level answers. Any may be empty. They are first read a frame after the player has started.
struct PlayerHooks {
    /// Names modules that are loaded before the level's.
    std::function<std::vector<std::string>()> OnBeforeLoad;
    /// May upgrade the merged definitions.
    std::function<void(Native::NativeDataFile&)> OnDataFileLoaded;
    /// These two are for whoever preloads a level; the player only keeps them.
    std::function<std::vector<std::string>()> OnBeforePreload;
    std::function<Platform::Routine(Native::NativeDataFile&)> OnDataFilePreloaded;

    std::function<std::string(const std::string& key)> OnGetMapSaveData;
    std::function<void(const std::string& key, const std::string& json)> OnSetMapSaveData;
    std::function<void(const std::string& key, const std::string& entry)> OnSetMapEntry;
    std::function<bool()> OnIsAdsReady;
    /// The level's host commands; `answers` go before the arguments, and are empty for a command without one. Unset,
    /// commands give null.
    std::function<Platform::Json(std::string_view command, const Platform::Json::Array& arguments,
                                 std::vector<Scripting::ScriptHud::Answer> answers)>
        OnCommand;
    std::function<void(std::function<void(bool shown)> onResult, bool fallback)> OnShowAds;
};

/// Plays one level: loads it when it starts, then steps the simulation on every fixed tick and the presentation on
/// every frame. A scene has at most one.
class ZEVOPlayer : public Platform::Component, public PlayerHooks {
public:
    static constexpr std::string_view WorldName = "ZEVO Player";
    static constexpr std::string_view DefaultMusic = "Battle1";

    ZEVOPlayer();
    ~ZEVOPlayer() override;

    /// Otherwise it waits for `CreatePreviewWorld` or `LoadAndCreateSimpleWorld`.
    bool CreateWorldOnStart = true;
    bool CreateTerrain = true;

    // What is played while no level source is pending.
    std::string Level = "Campaign/World02/Level01";
    bool LoadLevelFromDisk = true;
    std::string DiskLevelPath;
    /// Where tools may fetch levels from a level server. The load itself reads neither: it takes levels from disk or
    /// from the catalogue.
    bool LoadLevelFromHttpServer = false;
    std::string HttpServerAddress = "http://127.0.0.1:8080/";
    /// Goes before any level source.
    std::string ReplayFilePath;

    // For single-player games.
    /// Taken from the clock unless set.
    std::optional<std::int32_t> RandomSeed;
    /// If set, the game is recorded, and saved there when its input source is finished.
    std::optional<Platform::Path> RecordPath;
    /// Hashes every frame. Matches, replays and recordings always do.
    bool CheckPoints = false;

    /// Never null; silent unless replaced before the start.
    std::shared_ptr<LevelPresentation> Presentation;
    /// Null outside matches.
    std::shared_ptr<MultiplayerMatch> Match;
    /// Without one, the level's scripts do not run.
    std::shared_ptr<Scripting::ScriptingEngineProvider> ScriptingEngineProvider;
    std::function<std::optional<std::string>(const std::string& module)> CustomLuaLoader;

    /// Runs once, at the start of the next fixed tick.
    std::function<void()> PreSimulationAction;

    // For loading screens.
    float LoadingProgress = 0;
    std::string LoadingStatus;
    int FinishedInitializationFrameCount = 0;
    /// The start-up frames have run.
    bool LoadComplete = false;
    /// Holds back sound and the first music after that.
    bool BlockLoading = false;
    /// Why the load failed, or else the first error that left a fixed tick or the presentation's scripts. Empty while
    /// all is well; once set, neither the simulation nor the presentation steps again. Memory gone is never kept here:
    /// `std::bad_alloc` passes on, and ends the run.
    std::string Failure;

    /// These are null while there is no world.
    Simulation::GameWorld* World() const;
    Scripting::ScriptingSystem* ScriptingSystem() const;
    /// Null in a scene without one.
    const Platform::Handle<UI::UiManager>& UiManager() const { return m_uiManager; }

    /// The pending level source, or else one made of the settings above, as it was when the load began.
    /// In a replay, it names the level that was recorded.
    const LevelSource& Source() const { return m_source; }
    const LoadTimeData& GetLoadTimeData() const { return m_loadTimeData; }
    bool IsSinglePlayerGame() const;

    /// Loads the level again, for one player, with new managers.
    Platform::Routine CreatePreviewWorld();
    /// For editors: a world with the action queue and actors, and no rules. Ends once it has run two frames.
    Platform::Routine LoadAndCreateSimpleWorld(std::vector<std::string> additionalUsedUnits,
                                               bool clearAnimationManagers);

    /// The worlds stay, but are no longer stepped.
    void StopPlayerLoop() { m_running = false; }
    /// Tears the level down, if there is one. Not from within a frame of that level.
    void RemoveWorld();
    Platform::Routine PlayLevelWithDelay(std::string level, int delaySeconds);
    /// Told how far the player has gone through the level source's transition maps. It is kept with them for the
    /// map transition step, which plays no transition.
    void SetTraversingTransitionMaps(std::function<void(float progress)> progress)
    {
        m_traversingTransitionMaps = std::move(progress);
    }

    void Describe(Platform::Fields& fields) override;

protected:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend LevelLoad;

    void InitManagersAndControllers();
    void TakeLevelSource();
    void StepSimulation();
    /// Hands the back key to the HUD's back button, unless something else has the keyboard or the match is over.
    void ForwardBackKey();
    /// Keeps the reason of an exception in `Failure`, and lets it pass on.
    Platform::Routine NotingFailure(Platform::Routine load);
    /// Keeps the reason in `Failure` and goes no further: the level's own load, whose failure those who play the level
    /// report, once.
    Platform::Routine KeepingFailure(Platform::Routine load);
    void NoteFailure(const std::exception& error);

    LevelSource m_source;
    Platform::Handle<Terrain::TerrainIo> m_terrainIo;
    Platform::Handle<UI::UiManager> m_uiManager;
    std::unique_ptr<RunningLevel> m_level;
    bool m_running = false;
    LoadTimeData m_loadTimeData;
    std::function<void(float)> m_traversingTransitionMaps;
    Perfetto::PerfettoSimulationMarker m_simulationMarker{"UpdateSimulationGroup"};
    Perfetto::PerfettoPresentationMarker m_presentationMarker{"UpdatePresentationGroup"};
};

/// The time that loading the current level's data took, in milliseconds; 0 without a player.
double GetLevelLoadingTime(Platform::Scene& scene);

} // namespace ZEVO::Engine::Player
