#pragma once

#include "Engine/Common/FP.h"
#include "Engine/Data/Catalogue/GameData.h"
#include "Engine/Data/Shared/DataView.h"
#include "Engine/Data/Shared/HostServices.h"
#include "Engine/Data/Shared/LevelFiles.h"
#include "Engine/Data/Shared/TagTable.h"
#include "Engine/Data/Shared/UsedData.h"
#include "Engine/Native/Views/NativeListView.h"

namespace google::protobuf {
class Message;
}

namespace ZEVO::Platform {
class AudioClip;
class Sprite;
class SpriteAtlas;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Data {

class AbilityData;
class ActorData;
class ActorEventMacroData;
class BehaviorData;
class DataUpgradeData;
class EffectData;
class ExpressionData;
class MoverData;
class SpawnData;
class SpawnGroupPatternData;
class UnitSpawnPatternData;
class UnitTypeData;
class UpgradeData;
class ValidatorData;
class WaypointsData;
class WeaponData;

struct FRect {
    FP X, Y, Width, Height;
};

/// All that is loaded for one game, shared by its simulation, scripts and presentation. To use a catalogue or a
/// settings view, include its header. Loading writes ids into the data file's views, so each game needs its own file.
class SharedData final : public LevelFiles, public HostServices, public Native::IReferenceResolver {
    struct Storage;
    std::unique_ptr<Storage> m_storage;

public:
    SharedData();
    ~SharedData();
    SharedData(const SharedData&) = delete;
    SharedData& operator=(const SharedData&) = delete;

    /// The merged data file, empty until it is set. It cannot be replaced once the catalogues are loaded.
    Native::NativeDataFile& ProtoData() const;
    void SetProtoData(std::shared_ptr<Native::NativeDataFile> file);
    /// Takes a `ProjectSettings` message, and `PlayerCount` from it. Until then every setting has its default.
    void SetProjectSettings(const google::protobuf::Message& settings);

    /// Fills the catalogues, once the data file and the level's files are set: the four steps below, in their order.
    /// Faults in the data are logged, and the game runs with what there is.
    void LoadGameData(const std::vector<std::string>& additionalUsedUnits = {});

    void LoadRoutes();
    /// Sets `Used`.
    void CollectUsedResources(const std::vector<std::string>& additionalUsedUnits = {});
    void LoadCatalogues();
    /// Validates the catalogues, numbers the tags and resolves every name. False if the data has errors.
    bool FinishLoading();

    /// The id that a name has in a reference category: 0 if it has no item, -1 for an unknown tag.
    int GetReferenceId(std::string_view category, std::string_view name) const;
    int Resolve(std::string_view tag, Native::NativeStringView name) override;
    /// An unknown name is logged and gives 0.
    int GetDataUpgradeLevel(std::string_view name) const;

    /// Whether the build has the resource but the analysis did not find it used, and so it was not loaded.
    bool NotUsed(const ActorResource& resource) const;
    /// Whether a load keeps the details that its report shows.
    static bool LogTimeData();

    Views::ProjectSettings ProjectSettings() const;
    // These are the project's.
    Views::InputSettings InputSettings() const;
    Views::GraphicsSettings GraphicsSettings() const;
    Views::CanvasSettings CanvasSettings() const;
    // These are the data file's.
    Views::CameraSettings CameraSettings() const;
    Views::MusicSettings MusicSettings() const;
    Views::WeatherSettings WeatherSettings() const;
    Views::InGameSettings InGameSettings() const;

    Data::AbilityData& AbilityData;
    Data::UnitTypeData& UnitTypeData;
    Data::ActorData& ActorData;
    Data::WeaponData& WeaponData;
    Data::EffectData& EffectData;
    Data::UnitSpawnPatternData& UnitSpawnPatternData;
    Data::WaypointsData& WaypointsData;
    Data::SpawnData& SpawnWaveData;
    Data::ValidatorData& ValidatorData;
    Data::BehaviorData& BehaviorData;
    Data::UpgradeData& UpgradeData;
    Data::DataUpgradeData& DataUpgradeData;
    Data::MoverData& MoverData;
    Data::ExpressionData& ExpressionData;
    Data::ActorEventMacroData& ActorEventMacroData;
    Data::SpawnGroupPatternData& SpawnGroupPatternData;
    /// Empty until loading has finished.
    Data::DataView DataView;
    TagTable TagDic;

    int RandomSeed = 0;
    /// The local player.
    int CurrentPlayerId = 0;
    int PlayerCount = 0;
    bool IsEditorMode = false;
    bool IsMultiplayer = false;
    bool SaveSnapshotInReplayFile = false;
    /// Confines simple units, once a script has set it.
    std::optional<FRect> PlaygroundBounds;

    UsedData Used;
    NameSet UsedFonts;
    /// This and the assets are filled by the level player.
    AvailableData Available;
    AssetMap<Platform::AudioClip> UsedSoundClips;
    AssetMap<Platform::SpriteAtlas> UsedAtlases;
    AssetMap<Platform::Sprite> LoadedSprites;
    AssetMap<Platform::Asset> UsedSkeletonAnimations;

private:
    bool ValidateCatalogues();
    void UpdateUsedTagsAndFonts();
    void BuildBlobData();
};

} // namespace ZEVO::Engine::Data
