// Decides the steps of a load and their order: data, worlds, presentation, terrain, the start-up frames and the first
// music, and the switches that a replay takes from its game; see LevelLoad.h.
#include "Engine/Player/Loading/LevelLoad.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Definitions/settings.view.h"
#include "Engine/Player/Loading/HostHooks.h"
#include "Engine/Player/Loading/LevelResources.h"
#include "Engine/Player/MultiplayerMatch.h"
#include "Engine/Player/Replays/ReplayMapDataBuilder.h"
#include "Engine/Player/RunningLevel.h"
#include "Engine/Proto/Entries.h"
#include "Engine/Simulation/CheckPoints/Image.h"
#include "Engine/Simulation/CheckPoints/NamedValues.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Input/LocalInputProxy.h"
#include "Engine/Simulation/Input/MultiplayerInputProxy.h"
#include "Engine/Simulation/Input/ReplayInputProxy.h"
#include "Engine/Terrain/TerrainIo.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

#include <filesystem>
#include <fstream>

namespace ZEVO::Engine::Player {

using namespace Platform;
using Common::EngineUtil::LogTiming;
using Simulation::WorldKind;

namespace {

// Runs a level's load as routines on the player, with a `LevelLoad` on the routine's own frame
// holding what the steps share. `m_data` comes first, from `LoadWorldData` or from the replay's
// loader, and the later steps read it without checking it. In a full load the terrain runs beside
// the presentation in a routine of its own and is joined before the worlds are made.
// `CreateWorlds` must precede `HandOver`, which gives the worlds their input and sets the player
// running; the start-up frames then count the frames of that input's clock.
constexpr float TerrainWarningSeconds = 10;

// Counts ticks of 100 nanoseconds and keeps the low 32 bits, so the seed can be negative and its
// values come round again after about 429 seconds: 2^32 + 5 ticks give the seed 5.
std::int32_t SeedFromClock(const Clock& clock)
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return static_cast<std::int32_t>(std::chrono::duration_cast<Ticks>(clock.UtcNow().time_since_epoch()).count());
}

/// A game is replayed with the level's switches that it was played with, where the replay kept them: a match's replay
/// holds them in the first snapshot of the global variables. A game played in the shell has other switches than one
/// played alone, and would otherwise differ from its replay in them.
void TakeRecordedSwitches(const Simulation::ReplayRecord& record, LevelSource& source)
{
    // Without this entry, or with no snapshot in it, the source keeps the switches that it already
    // has.
    const auto* globals = Proto::FindEntry(record.check_points(), "GlobalVariables");
    if (!globals || globals->frame_snapshots().empty())
        return;
    for (const auto& [name, value] : Simulation::ReadNamedValues(globals->frame_snapshots(0))) {
        // The size is tested before the bytes are read as a value, so an entry of another length
        // is passed over and its switch stays as it was. Names other than these three are ignored.
        if (name == "NoTolvane" && value.size() == sizeof(bool))
            source.NoTolvane = Simulation::FromImage<bool>(value);
        else if (name == "DisableNavmeshObstaclesInRvo" && value.size() == sizeof(bool))
            source.DisableNavmeshObstaclesInRvo = Simulation::FromImage<bool>(value);
        else if (name == "OverrideUpdateFrequency" && value.size() == sizeof(float))
            source.OverrideUpdateFrequency = Simulation::FromImage<float>(value);
    }
}

} // namespace

// Apart from `m_data` and the terrain's state, the members refer to what the player and its scene
// own, so the player must outlive the load. `m_source` is the player's own source: what a load
// writes to `player.m_source` shows here at once.
LevelLoad::LevelLoad(ZEVOPlayer& player)
    : m_player(player), m_scene(player.GetScene()), m_services(PlayerServices::Of(m_scene)), m_source(player.m_source),
      m_times(player.m_loadTimeData)
{}

Routine LevelLoad::LoadDataAndCreateWorld(ZEVOPlayer& player)
{
    // Lives as long as this routine. If the routine ends early, by an exception for instance, the
    // destructor stops the terrain routine, which would otherwise go on writing to members that
    // are gone.
    LevelLoad load(player);
    // Other components of the scene install their hooks as they start.
    co_await NextFrame();
    load.BeginGameData();

    // A match is recorded whether or not there is a `RecordPath`; a game played alone needs one.
    const bool isRecorded = player.RecordPath || !player.IsSinglePlayerGame();
    const std::unique_ptr<IReplayMapDataBuilder> builder =
        isRecorded ? std::unique_ptr<IReplayMapDataBuilder>(std::make_unique<ReplayMapDataBuilder>())
                   : std::make_unique<NopReplayMapDataBuilder>();
    co_await load.LoadWorldData(load.NewLoaderOptions(), *builder);
    // Comes after `LoadWorldData`, which hands the builder the save data and the trigger context
    // last. A null result is replaced by empty map data.
    Simulation::ReplayMapData* const mapData = builder->Build();
    Seat seat = load.NewSeat(mapData ? std::move(*mapData) : Simulation::ReplayMapData());
    co_await load.LoadAndCreateWorld(load.m_source.Level, seat);
    load.ProcessMapTransition();
}

void LevelLoad::ProcessMapTransition() const
{
    // A level source names its transition maps, and the player keeps a callback for the way through them, but no
    // level plays a transition, so the step does nothing.
}

Routine LevelLoad::LoadReplayAndCreateWorld(ZEVOPlayer& player, std::string file)
{
    // No frame is waited for here, unlike in `LoadDataAndCreateWorld`: this load does not go
    // through `NewLoaderOptions`, which reads the player's `OnBeforeLoad` hook.
    LevelLoad load(player);
    load.BeginGameData();
    // The player is told which file in plain words; what the reader met is for whoever looks into it. A file that
    // cannot be opened at all, or a folder, says so in its own words; whatever can be read and is no replay, an empty
    // file or a device such as /dev/null, is damaged.
    std::optional<Simulation::ReplayFile> replay;
    try {
        replay = Simulation::ReplayFile::Load(file);
    } catch (const std::runtime_error& error) {
        // The folder is tested by itself because on some platforms a stream opens on a directory
        // without complaint, and the folder would then be reported as damaged.
        if (std::filesystem::is_directory(file) || !std::ifstream(file, std::ios::binary).is_open())
            throw;
        Log::Info("{}: {}", file, error.what());
    }
    if (!replay)
        throw std::runtime_error(fmt::format("The replay {} is damaged.", file));
    replay->Validate();

    // Refers into `replay`, so neither it nor `replay->Record` may be used once the replay is
    // moved into the input proxy below.
    const Simulation::ReplayMapData& mapData = replay->Record.map_data();
    const Json context = ParseDictionary(mapData.trigger_context(), "trigger context data");
    SharedDataLoader loader({.AdditionalUsedUnits = UsedUnitsOf(context)});
    co_await loader.LoadFromReplay(mapData, load.ProgressOf(WeightOfData));
    load.m_data = loader.SharedData;
    // Scripts may ask for these, and must hear what they heard in the game.
    if (const std::optional<LevelNames>& names = loader.RecordedNames) {
        player.m_source.Level = names->Level;
        player.m_source.LevelName = names->LevelName;
    }
    // Must come before `LoadAndCreateWorld`: `NoTolvane` decides there whether an atlas is loaded,
    // and `HandOver` passes on `OverrideUpdateFrequency`.
    TakeRecordedSwitches(replay->Record, player.m_source);
    // The replay shows the game's texts in the fonts that it was played with, which its project settings name.
    if (mapData.has_project_settings())
        UseOverrideFonts(player.m_source, mapData.project_settings());
    ConnectReplayServices(*load.m_data, mapData.map_save_data(), context);
    load.m_data->SaveSnapshotInReplayFile = true;

    // The count is one player for each recorded input, and is read in a statement before the move
    // that empties the replay. `PlayerId` keeps its default of 1.
    Seat seat{.PlayerCount = replay->Record.inputs_size()};
    seat.Input = std::make_unique<Simulation::ReplayInputProxy>(std::move(*replay));
    // The name "replay" only labels the saved load times; the level's own name is already in the
    // source.
    co_await load.LoadAndCreateWorld("replay", seat);
}

// Takes the same path as a game from `LoadAndCreateWorld` on, start-up frames included, but
// records nothing and leaves out `BeginGameData`, so its share of 0.05 is not added to the
// progress. The seat is player 1 of 1.
Routine LevelLoad::LoadPreviewWorld(ZEVOPlayer& player)
{
    LevelLoad load(player);
    NopReplayMapDataBuilder unrecorded;
    co_await load.LoadWorldData(load.NewLoaderOptions(), unrecorded);
    Seat seat{std::make_unique<Simulation::LocalInputProxy>()};
    co_await load.LoadAndCreateWorld(load.m_source.Level, seat);
}

Routine LevelLoad::LoadSimpleWorld(ZEVOPlayer& player, std::vector<std::string> additionalUsedUnits)
{
    LevelLoad load(player);
    LoaderOptions options = load.NewLoaderOptions();
    // Replaces the units that `NewLoaderOptions` took from the source's data context; the two
    // lists are not joined.
    options.AdditionalUsedUnits = std::move(additionalUsedUnits);
    NopReplayMapDataBuilder unrecorded;
    co_await load.LoadWorldData(std::move(options), unrecorded);

    LevelResources resources(player, *load.m_data, load.m_times);
    // Goes before `LoadUsedResources`, which accepts a world-space sprite also when its name is
    // already in `LoadedSprites`.
    resources.LoadCustomAssets();
    co_await resources.LoadUsedResources(WeightOfArtAssets);

    Seat seat{std::make_unique<Simulation::LocalInputProxy>()};
    // Set before the worlds are made, so that they find the flag from their first step.
    load.m_data->IsEditorMode = true;
    load.CreateWorlds(WorldKind::Simple, seat);
    load.HandOver(seat);
    player.LoadComplete = true;
    // `World()` is tested first on every turn, because `FrameCount` reads through it and the world
    // may be gone after a frame. The wait ends at frame count 2.
    while (player.World() && load.FrameCount() < 2)
        co_await NextFrame();
}

void LevelLoad::BeginGameData()
{
    m_player.LoadingProgress += WeightBeforeGameData;
    m_player.LoadingStatus = "Loading game data...";
    LogTiming("====> Load shared data");
}

LoaderOptions LevelLoad::NewLoaderOptions() const
{
    LoaderOptions options{.LevelName = m_source.LevelName,
                          .AdditionalUsedUnits = UsedUnitsOf(m_source.DataContext),
                          .OnBeforeLoad = m_player.OnBeforeLoad};
    // A match takes its seed from its game id, so the seed depends on nothing local to this
    // machine. Alone, a given `RandomSeed` wins, be it 0; without one the clock decides under an
    // overriding level source, and otherwise the seed is 0, the same on each load.
    if (!m_player.IsSinglePlayerGame())
        options.RandomSeed = SeedOfGame(m_player.Match->GameId());
    else
        options.RandomSeed =
            m_player.RandomSeed.value_or(m_services.OverridingLevelSource ? SeedFromClock(m_scene.RealClock()) : 0);
    // Looks the handler up anew for each file, so one that is set or cleared during the load takes
    // effect, whereas `OnBeforeLoad` is taken once, above.
    options.OnDataFileLoaded = [&player = m_player](Native::NativeDataFile& file) {
        if (player.OnDataFileLoaded)
            player.OnDataFileLoaded(file);
        return Routine();
    };
    return options;
}

Routine LevelLoad::LoadWorldData(LoaderOptions options, IReplayMapDataBuilder& replay)
{
    const ModuleFiles files(m_source, Assets::AssetLoader::Of(m_scene), m_services.DataDirectory);
    SharedDataLoader loader(std::move(options));
    {
        // The block ends the timed step before `m_times.Data` is corrected below.
        const TimedStep step("SharedDataLoader", m_times.Data);
        co_await loader.Load(files, m_services.Cache, ProgressOf(WeightOfData), replay);
    }
    m_times.LevelLoadingTimes = loader.Tree.LevelLoadingTimes;
    m_times.CustomAssetsLoadingTime = loader.Tree.CustomAssetsLoadingTime;
    // Custom assets load within the timed step and have a figure of their own, so their time is
    // taken out here: 5 s in all with 2 s of custom assets leave 3 s for the data.
    m_times.Data -= m_times.CustomAssetsLoadingTime;

    m_data = loader.SharedData;
    // The callback gets the data before the host's services are connected and before the save data
    // is written to the replay, so a change that it makes to the save data is recorded too.
    if (m_source.OnAfterDataLoad)
        m_source.OnAfterDataLoad(m_source.Level, *m_data);
    ConnectHostServices(*m_data, m_player);
    replay.MapSaveData(m_data->MapSaveData.Dump());
    // A null context is left out of the replay rather than written as the text "null".
    if (!m_data->TriggerContext.IsNull())
        replay.TriggerContext(m_data->TriggerContext.Dump());
}

// Needs `m_data`, so it follows `LoadWorldData`. The map data moves into the proxy that records; a
// game alone without a `RecordPath` drops it.
auto LevelLoad::NewSeat(Simulation::ReplayMapData mapData) const -> Seat
{
    using namespace Simulation;
    const ReplayFolder folder{m_services.DataDirectory, &m_scene.RealClock()};
    if (!m_player.IsSinglePlayerGame()) {
        MultiplayerMatch& match = *m_player.Match;
        m_data->IsMultiplayer = m_data->SaveSnapshotInReplayFile = true;
        return {std::make_unique<MultiplayerInputProxy>(match.Client(), m_source.Level, std::move(mapData), folder),
                match.PlayerPosition(), static_cast<int>(match.Players().size())};
    }
    if (!m_player.RecordPath)
        return {std::make_unique<LocalInputProxy>()};
    return {
        std::make_unique<LocalInputProxy>(LocalInputOptions{true, std::move(mapData), folder, m_player.RecordPath})};
}

// `seat` belongs to the caller, whose frame must last until this routine ends; `HandOver` moves
// the input out of it.
Routine LevelLoad::LoadAndCreateWorld(std::string level, Seat& seat)
{
    const Perfetto::PerfettoTrack track("Loading", "ZEVOPlayer");
    const auto slice = track.Auto("LoadAndCreateWorld");
    LogTiming("====> Start terrain loading.");
    const auto sprites = std::make_shared<DelayedSpriteProvider>();
    // Started before the presentation so that the two loads overlap. The provider is shared
    // because the terrain may ask for sprites that `LoadPresentation` supplies only later. The
    // ticket is kept for the destructor.
    m_terrainLoad = m_player.StartRoutine(LoadTerrain(sprites));
    co_await LoadPresentation(*sprites);
    // The worlds ask the terrain which graph to find paths on.
    co_await WaitForTerrain();
    CreateWorlds(WorldKind::Full, seat);

    LogTiming("====> Player loading done.");
    if (Data::SharedData::LogTimeData() && !m_services.DataDirectory.empty()) {
        const auto reportSlice = track.Auto("SaveLoadTimingJson");
        m_times.SaveLoadData(m_services.DataDirectory, level, *m_data);
    }
    m_player.Presentation->OnLevelLoaded();
    HandOver(seat);
    co_await RunStartUpFrames();
}

Routine LevelLoad::LoadPresentation(DelayedSpriteProvider& sprites)
{
    LevelPresentation& presentation = *m_player.Presentation;
    {
        const TimedStep step("Weather", m_times.Weather);
        LogTiming("===> Load weather");
        co_await presentation.LoadWeather(*m_data);
    }
    LevelResources resources(m_player, *m_data, m_times);
    co_await resources.LoadResourcesUsedByTriggers();
    resources.LoadCustomAssets();
    // Follows `LoadCustomAssets`, which fills `LoadedSprites`, and precedes the long load of art,
    // so that the terrain does not have to wait for that as well.
    sprites.SetSprites(m_data->LoadedSprites);
    co_await resources.LoadUsedResources(WeightOfArtAssets);
    LogTiming("ZEVOPlayer progress is {}", m_player.LoadingProgress);
    presentation.LoadCameraSettings(*m_data);
    {
        const TimedStep step("UiXml", m_times.UiXml);
        LogTiming("====> Parse XML UI");
        // The documents are not used here; the call is made for the parsing, which is timed under
        // this step.
        m_data->UiXmlDocuments();
    }
    co_await resources.LoadOverrideFontSettings();
    if (m_services.PreloadBigheadTemplates)
        co_await resources.PreloadBigheadTemplatesForBuildPipeline();
    if (m_services.PreloadMusicAssets)
        co_await resources.PreloadMusicAssetsForBuildPipeline();
}

Routine LevelLoad::LoadTerrain(std::shared_ptr<DelayedSpriteProvider> sprites)
{
    const TimedStep step("LoadTerrain", m_times.Terrain, "ZEVOPlayer.LoadTerrain");
    LogTiming("====> Load terrain");
    const Handle<Terrain::TerrainIo> terrain = m_player.m_terrainIo;
    const std::string& json = m_data->TerrainData;
    // No earlier file counts as an empty one. After terrain A, an empty text clears the scene and
    // A again is skipped; with nothing loaded before, an empty text is skipped too.
    if (!terrain || json == terrain->LastLoadedJsonFile().value_or("")) {
        LogTiming("===> Skipped terrain because there is no terrain or it's the same.");
    } else if (json.empty()) {
        terrain->ClearScene();
    } else {
        terrain->PropSpriteProvider = std::move(sprites);
        try {
            co_await terrain->LoadFileFromJsonAsync(json, true, ProgressOf(WeightOfTerrain));
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            // Nothing awaits this routine directly, so the failure is kept as text and
            // `WaitForTerrain` throws it in the load itself. Running out of memory is passed on as
            // it is.
            m_terrainFailure = error.what();
        }
    }
    // Reached after a skip, a clearing, a load and a kept failure alike, since `WaitForTerrain`
    // polls this flag alone.
    m_terrainLoaded = true;
}

Routine LevelLoad::WaitForTerrain()
{
    // Costs no frame when the terrain is already there. It warns and never gives up: at 0.5 s a
    // frame the warning comes after 20 frames, and again after every 20 more.
    for (float countdown = TerrainWarningSeconds; !m_terrainLoaded;) {
        co_await NextFrame();
        countdown -= m_scene.Time().Delta;
        if (countdown <= 0) {
            Log::Warning("Terrain loading is still not finished.");
            countdown = TerrainWarningSeconds;
        }
    }
    if (m_terrainFailure)
        throw std::runtime_error("Failed to load the terrain: " + *m_terrainFailure);
}

void LevelLoad::CreateWorlds(WorldKind kind, const Seat& seat)
{
    // Set before the worlds and scripts are made, so that they can already read whose seat this
    // is.
    m_data->CurrentPlayerId = seat.PlayerId;
    {
        const TimedStep step("Pathfinding", m_times.PathFinding);
        LogTiming("====> Load pathfinding");
        LogTiming("====> Load ECS world");
        // The new level is built in full before the assignment destroys one that the player still
        // holds, so for a moment both exist.
        m_player.m_level = std::make_unique<RunningLevel>(
            m_player, RunningLevel::Surroundings{m_player.m_terrainIo, m_player.m_uiManager}, m_data, kind);
    }
    LogTiming("====> Load scripting system");
    m_player.m_level->CreateScripts(m_player, kind);
    LogTiming("====> Hood up UIManager");
    m_player.Presentation->SetWorld(*m_player.World(), kind, seat.PlayerId);
}

void LevelLoad::HandOver(Seat& seat)
{
    // The worlds made their table of players from the project's count; from here on the count is the seat's, and a
    // player whom the table lacks joins it when first asked for.
    m_data->PlayerCount = seat.PlayerCount;
    if (const Handle<UI::UiManager>& ui = m_player.m_uiManager) {
        std::vector<std::pair<std::string, std::string>> documents;
        for (const Data::NamedText& xml : m_data->UiXmls)
            documents.emplace_back(xml.Name, xml.Text);
        ui->SetPlayerId(seat.PlayerId);
        ui->SetUiXmls(documents);
    }
    Simulation::InputSystem& input = *m_player.World()->Sim().Input;
    // The setting is stored whatever its value, but the clock is changed only by a frequency above
    // 0; with 0 or less it keeps its own.
    input.Settings().OverrideUpdateFrequency = m_source.OverrideUpdateFrequency;
    if (m_source.OverrideUpdateFrequency > 0)
        input.Time().OverrideUpdateFrequency(m_source.OverrideUpdateFrequency);
    // Leaves `seat.Input` null, so a seat can be handed over once.
    input.SetInputProxy(std::move(seat.Input));
    // Comes last, so that the player is not marked as running before the input that drives its
    // frames is in place.
    m_player.m_running = true;
}

Routine LevelLoad::RunStartUpFrames()
{
    // Keeps the start-up frames silent, and the wait for `BlockLoading` after them.
    m_player.Presentation->SuppressSound(true);
    {
        const TimedStep step("GameScripts", m_times.GameScripts);
        const int target = m_data->ProjectSettings().Game().InitializationFrameCount();
        // The count is published on each turn, the last one included. With a target of 3 the loop
        // waits at 0, 1 and 2 and leaves at 3; with a target of 0 it waits for no frame.
        while ((m_player.FinishedInitializationFrameCount = FrameCount()) < target) {
            co_await NextFrame();
            // The level may be closed during the wait. `FrameCount` would then read through a null
            // world, so the routine ends without setting `LoadComplete`.
            if (!m_player.World())
                co_return;
        }
    }
    // Set before the wait, so that whoever holds `BlockLoading` can see that the load itself is
    // done.
    m_player.LoadComplete = true;
    while (m_player.BlockLoading)
        co_await NextFrame();
    m_player.Presentation->SuppressSound(false);
    PlayFirstMusic();
}

void LevelLoad::PlayFirstMusic()
{
    LevelPresentation& sound = *m_player.Presentation;
    // Music that was asked for during the start-up frames takes precedence over the level's list.
    if (sound.HasMusicRequest())
        return;
    const Native::NativeStringListView names = m_data->MusicSettings().MusicNames();
    // Only the first name is tried. An empty list, or a first name that does not play, leads
    // straight to the default music.
    if (names.Empty() || !sound.PlayMusic(*m_data, names[0].ToString()))
        sound.PlayMusic(*m_data, std::string(ZEVOPlayer::DefaultMusic));
}

// The callback takes the whole part done so far and adds the difference from its last call. With a
// weight of 0.3, reports of 0.5 and then 1 add 0.15 each. The last value lives in the callback, so
// each part of the load needs its own, and a copy counts separately. It refers to the player, not
// to this load.
SharedDataLoader::Progress LevelLoad::ProgressOf(float weight) const
{
    return [&total = m_player.LoadingProgress, weight, previous = 0.0f](float done) mutable {
        total += (done - std::exchange(previous, done)) * weight;
    };
}

// Needs a world; the loops that call it after a wait test `World()` first.
int LevelLoad::FrameCount() const
{
    return m_player.World()->Sim().Input->Clock().FrameCount;
}

} // namespace ZEVO::Engine::Player
