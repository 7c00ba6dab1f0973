// Decides the order in which a level's data is loaded: routes, what is used, the catalogues, their checks, the tags and
// the names inside them (`LoadGameData`).

#include "Engine/Data/Shared/SharedData.h"

#include "Engine/Common/DebugFlag.h"
#include "Engine/Common/Tracing.h"
#include "Engine/Data/Actors/ActorData.h"
#include "Engine/Data/Combat/AbilityData.h"
#include "Engine/Data/Combat/BehaviorData.h"
#include "Engine/Data/Combat/MoverData.h"
#include "Engine/Data/Combat/WeaponData.h"
#include "Engine/Data/Effects/EffectData.h"
#include "Engine/Data/Expressions/ExpressionData.h"
#include "Engine/Data/Routes/WaypointsData.h"
#include "Engine/Data/Shared/UsedResourceAnalyzer.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Data/Upgrades/UpgradeData.h"
#include "Engine/Data/Validators/ValidatorData.h"
#include "Engine/Data/Waves/Wave.h"
#include "Engine/Definitions/FromProto.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Definitions/settings.view.h"
#include "Platform/Core/Log.h"

namespace ZEVO::Engine::Data {

// Owns the data file, the project settings and the catalogues. Members are destroyed in reverse
// order, so the file outlives the catalogues, and the arena outlives the settings view built on
// it. Categories points at catalogues in this same object, so a Storage must stay at its address;
// SharedData keeps it behind a pointer. The file starts out without modules, so that ProtoData
// works before SetProtoData is called.
struct SharedData::Storage {
    /// First, since the catalogues hold its views.
    std::shared_ptr<Native::NativeDataFile> File =
        std::make_shared<Native::NativeDataFile>(std::vector<Native::DataModule>());
    // Set by LoadCatalogues and not cleared again; from then on SetProtoData refuses a new file.
    bool CataloguesLoaded = false;

    Native::NativeArena SettingsArena;
    Views::ProjectSettings ProjectSettings{SettingsArena};

    Data::AbilityData AbilityData;
    Data::UnitTypeData UnitTypeData;
    Data::ActorData ActorData;
    Data::WeaponData WeaponData;
    Data::EffectData EffectData;
    Data::UnitSpawnPatternData UnitSpawnPatternData;
    Data::WaypointsData WaypointsData;
    Data::SpawnData SpawnWaveData;
    Data::ValidatorData ValidatorData;
    Data::BehaviorData BehaviorData;
    Data::UpgradeData UpgradeData;
    Data::DataUpgradeData DataUpgradeData;
    Data::MoverData MoverData;
    Data::ExpressionData ExpressionData;
    Data::ActorEventMacroData ActorEventMacroData;
    Data::SpawnGroupPatternData SpawnGroupPatternData;

    /// The reference categories whose ids are simply a catalogue's.
    const Platform::OrderedMap<std::string_view, const GameDataBase*> Categories{
        {"SupportedAbilityNames", &AbilityData},
        {"SupportedAbilityNamesWithNull", &AbilityData},
        {"SupportedAbilityNamesWithNullWithTemplate", &AbilityData},
        {"SupportedAbilityListNames", &AbilityData},
        {"SupportedAbilityListNamesWithNull", &AbilityData},
        {"SupportedBaseUnitNames", &UnitTypeData},
        {"SupportedBaseUnitNamesWithNull", &UnitTypeData},
        {"SupportedBaseUnitNamesWithNullWithTemplate", &UnitTypeData},
        {"SupportedActorListNamesWithNull", &ActorData},
        {"SupportedWeaponNames", &WeaponData},
        {"SupportedWeaponNamesWithNull", &WeaponData},
        {"SupportedWeaponNamesWithNullWithTemplate", &WeaponData},
        {"SupportedWeaponListNames", &WeaponData},
        {"SupportedEffectListNames", &EffectData},
        {"SupportedEffectListNamesWithNull", &EffectData},
        {"SupportedEffectNamesWithNullWithTemplate", &EffectData},
        {"SupportedAreaSearchEffectNames", &EffectData},
        {"SupportedSimpleAreaSearchEffectNames", &EffectData},
        {"SupportedSpawnPatterListNames", &UnitSpawnPatternData},
        {"SupportedSpawnPatternGroupNames", &SpawnGroupPatternData},
        {"SupportedWaypointNameList", &WaypointsData},
        {"SupportedValidatorNames", &ValidatorData},
        {"SupportedValidatorNamesWithNull", &ValidatorData},
        {"SupportedBehaviorNames", &BehaviorData},
        {"SupportedBehaviorNamesWithNull", &BehaviorData},
        {"SupportedBehaviorNamesWithNullWithTemplate", &BehaviorData},
        {"SupportedUpgrades", &UpgradeData},
        {"SupportedDataUpgrades", &DataUpgradeData},
        {"SupportedMoverNames", &MoverData},
        {"SupportedMoverNamesWithNull", &MoverData},
        {"SupportedExpressionNames", &ExpressionData},
    };
};

// Members are initialized in the order of their declaration, so m_storage has to be declared ahead
// of the catalogues, or these initializers would go through a pointer that is not set yet.
SharedData::SharedData()
    : m_storage(std::make_unique<Storage>()), AbilityData(m_storage->AbilityData),
      UnitTypeData(m_storage->UnitTypeData), ActorData(m_storage->ActorData), WeaponData(m_storage->WeaponData),
      EffectData(m_storage->EffectData), UnitSpawnPatternData(m_storage->UnitSpawnPatternData),
      WaypointsData(m_storage->WaypointsData), SpawnWaveData(m_storage->SpawnWaveData),
      ValidatorData(m_storage->ValidatorData), BehaviorData(m_storage->BehaviorData),
      UpgradeData(m_storage->UpgradeData), DataUpgradeData(m_storage->DataUpgradeData), MoverData(m_storage->MoverData),
      ExpressionData(m_storage->ExpressionData), ActorEventMacroData(m_storage->ActorEventMacroData),
      SpawnGroupPatternData(m_storage->SpawnGroupPatternData)
{}

// Defined here because deleting Storage needs its full definition, which only this source file
// has.
SharedData::~SharedData() = default;

// A const SharedData still hands out a file that can be changed, since constness does not pass
// through the pointer.
Native::NativeDataFile& SharedData::ProtoData() const
{
    return *m_storage->File;
}

// The file must not be null, as ProtoData dereferences it without a test.
void SharedData::SetProtoData(std::shared_ptr<Native::NativeDataFile> file)
{
    // The catalogues hold views of the file, and these would dangle if it were released under
    // them.
    if (m_storage->CataloguesLoaded)
        throw std::logic_error("The data file cannot be replaced once the catalogues are loaded.");
    m_storage->File = std::move(file);
}

void SharedData::SetProjectSettings(const google::protobuf::Message& settings)
{
    // The settings are rebuilt as a view in the arena, so the message is not what ProjectSettings
    // reads from later.
    m_storage->ProjectSettings = Native::ViewFromProto<Views::ProjectSettings>(m_storage->SettingsArena, settings);
    // A copy that is refreshed only here, so it follows the settings just when they are set
    // through this method.
    PlayerCount = ProjectSettings().Player().PlayerCount();
}

// The order matters: the used sets must be filled before the catalogues are loaded by them, and
// the catalogues must be complete before they are checked and built. The result of FinishLoading
// is dropped here, so a caller of this method learns of faulty data from the log only.
void SharedData::LoadGameData(const std::vector<std::string>& additionalUsedUnits)
{
    LoadRoutes();
    CollectUsedResources(additionalUsedUnits);
    LoadCatalogues();
    FinishLoading();
}

void SharedData::LoadRoutes()
{
    WaypointsData.Load(WaypointsJsonData);
}

void SharedData::CollectUsedResources(const std::vector<std::string>& additionalUsedUnits)
{
    const auto slice = Perfetto::PerfettoDynamicMarker("Loading", "CollectUsedResources").Auto();
    // Replaces all that was collected before. Must run before LoadCatalogues, which passes the
    // sets in Used on.
    Used = AnalyzeUsedResources(ProtoData(), *this, additionalUsedUnits, LogTimeData());
}

void SharedData::LoadCatalogues()
{
    // Set before the first catalogue is loaded, so that the file stays fixed even if a load throws
    // halfway.
    m_storage->CataloguesLoaded = true;
    const Native::NativeDataFile& file = ProtoData();
    // Units, actors, weapons, effects, behaviors and abilities are given the set of used names;
    // the other catalogues get the file alone. A definition that the analysis missed is therefore
    // absent from the set its catalogue is loaded with.
    UnitTypeData.Load(file, &Used.UsedUnits);
    ActorData.Load(file, &Used.UsedActors);
    WeaponData.Load(file, &Used.UsedWeapons);
    EffectData.Load(file, &Used.UsedEffects);
    BehaviorData.Load(file, &Used.UsedBehaviors);
    UpgradeData.Load(file);
    AbilityData.Load(file, &Used.UsedAbilities);
    MoverData.Load(file);
    ValidatorData.Load(file);
    ExpressionData.Load(file);
    ActorEventMacroData.Load(file);
    DataUpgradeData.Load(file);
    UnitSpawnPatternData.Load(file);
    SpawnWaveData.Load(file);
    SpawnGroupPatternData.Load(file);
}

// Faulty data does not stop the load: the tags and the native data are built either way, and the
// caller decides what to do with the result.
bool SharedData::FinishLoading()
{
    const bool valid = ValidateCatalogues();
    if (!valid)
        Platform::Log::Error("Game data has errors. The game may not run correctly!");
    // Tags come before the native data, because the builders are given this object, and
    // GetReferenceId answers tag names from TagDic.
    UpdateUsedTagsAndFonts();
    BuildBlobData();
    return valid;
}

// Uses &= and not &&, so each check runs even after an earlier one failed, and a single load
// reports the errors of all these catalogues. One false is enough to make the result false.
bool SharedData::ValidateCatalogues()
{
    bool valid = UnitTypeData.Validate(*this);
    valid &= EffectData.Validate(*this);
    valid &= ActorData.Validate(*this);
    valid &= WeaponData.Validate(*this);
    valid &= AbilityData.Validate(*this);
    valid &= ValidatorData.Validate(*this);
    valid &= BehaviorData.Validate(*this);
    valid &= MoverData.Validate(*this);
    valid &= DataUpgradeData.Validate(*this);
    valid &= UpgradeData.Validate(*this);
    valid &= UnitSpawnPatternData.Validate();
    valid &= SpawnWaveData.Validate(*this);
    valid &= SpawnGroupPatternData.Validate(*this);
    valid &= WaypointsData.Validate();
    return valid;
}

void SharedData::UpdateUsedTagsAndFonts()
{
    // A copy, so that UsedTagsInTrigger keeps only the tags found in scripts while those of the
    // catalogues are added.
    NameSet tags = Used.UsedTagsInTrigger;
    // The sets are listed by address to avoid copying them. They are read after the catalogues are
    // loaded and checked.
    for (const NameSet* source : {&BehaviorData.UsedTags, &EffectData.UsedTags, &UnitTypeData.UsedTags}) {
        for (const std::string& tag : *source)
            tags.Add(tag);
    }
    TagDic.AddUsedTags(tags);
    for (const std::string& font : Used.UsedFontsInTrigger)
        UsedFonts.Add(font);
}

// Turns the loaded catalogues into the native data that DataView gathers. Running it before
// LoadCatalogues would build from empty catalogues.
void SharedData::BuildBlobData()
{
    const auto slice = Perfetto::PerfettoDynamicMarker("Loading", "BuildBlobData").Auto();
    WaypointsData.BuildBlobData();
    ValidatorData.BuildBlobData(*this);
    ExpressionData.BuildBlobData(*this);
    UnitTypeData.BuildBlobData(*this);
    WeaponData.BuildBlobData(*this);
    BehaviorData.BuildBlobData(*this);
    AbilityData.BuildBlobData(*this);
    EffectData.BuildNativeData(*this);
    MoverData.BuildBlobData(*this);
    // Has to come last, since it takes the values that the builds above produced; a catalogue
    // built again later needs DataView to be set again. The values are matched by position, and
    // this is not the order of building: the routes are built first but stand last.
    DataView = {ValidatorData.NativeData.Value(), ExpressionData.NativeData.Value(), UnitTypeData.NativeData.Value(),
                WeaponData.NativeData.Value(),    BehaviorData.NativeData.Value(),   AbilityData.NativeData.Value(),
                EffectData.NativeData.Value(),    MoverData.NativeData.Value(),      WaypointsData.NativeData.Value()};
}

// Turns a name into a number whose meaning depends on the category: an id, a level or a weapon
// family. Several categories may share a catalogue, so "SupportedWeaponNames" and
// "SupportedWeaponListNames" give the same id for the same name.
int SharedData::GetReferenceId(std::string_view category, std::string_view name) const
{
    // Find returns a pointer to the stored value, which is itself a pointer to the catalogue,
    // hence the double dereference.
    if (const auto* catalogue = m_storage->Categories.Find(category))
        return (*catalogue)->IdOf(name);
    // Tags are no catalogue of Storage but live in a dictionary, which UpdateUsedTagsAndFonts
    // fills.
    if (category == "SupportedTagNames")
        return TagDic.IdOf(name);
    // Icons have no ids, so the answer is -1 whatever the name.
    if (category == "SupportedInGameIcons")
        return -1;
    if (category == "DataUpgradeLevel")
        return GetDataUpgradeLevel(name);
    if (category == "AbilityLevel") {
        // An unknown ability gives 0, which cannot be told from an ability whose level is 0.
        const AbilityInfo* ability = AbilityData.TryGet(name);
        return ability ? ability->Proto.Level() : 0;
    }
    if (category == "WeaponFamily") {
        const int* family = WeaponData.WeaponFamilyData.Find(name);
        return family ? *family : 0;
    }
    // A category that is added to the definitions has to be added to Categories or to the tests
    // above, otherwise each lookup ends here with an error and 0.
    Platform::Log::Error("Doesn't support dropdown list: {}", category);
    return 0;
}

// Here tag means the reference category, not a gameplay tag. The temporary string lives until
// GetReferenceId returns, so passing it as a view holds.
int SharedData::Resolve(std::string_view tag, Native::NativeStringView name)
{
    return GetReferenceId(tag, name.ToString());
}

// Gives 0 for an unknown name, like "AbilityLevel" does.
int SharedData::GetDataUpgradeLevel(std::string_view name) const
{
    const DataUpgradeInfo* upgrade = DataUpgradeData.GetDataUpgrade(name);
    return upgrade ? upgrade->Proto.Level() : 0;
}

// True only for a resource that the game has but the level does not use. A sound in
// Available.SoundNames that is missing from the used sounds gives true; a sound in neither list
// gives false, as it is unknown rather than unused. Types without a list of available names, such
// as Sprite, give false too.
bool SharedData::NotUsed(const ActorResource& resource) const
{
    if (Used.ResourcesOf(resource.ResourceType).Contains(resource.Name))
        return false;
    switch (resource.ResourceType) {
    case ActorResourceType::GpuAnimation:
        return Available.GpuAnimationNames.Contains(resource.Name);
    case ActorResourceType::BeamAnimation:
        return Available.BeamAnimationNames.Contains(resource.Name);
    case ActorResourceType::ParticleAnimation:
        return Available.ParticleAnimationNames.Contains(resource.Name);
    case ActorResourceType::Sound:
        return Available.SoundNames.Contains(resource.Name);
    case ActorResourceType::PropModel:
        return Available.PropModelNames.Contains(resource.Name);
    default:
        return false;
    }
}

// Read anew on each call, so a change of the flag counts from the next analysis on.
bool SharedData::LogTimeData()
{
    return Common::EngineUtil::Logging::EnableDebugLog.Value();
}

// The view refers to the arena in Storage and must not be kept longer than this object. Input,
// graphics and canvas settings are parts of it.
Views::ProjectSettings SharedData::ProjectSettings() const
{
    return m_storage->ProjectSettings;
}

Views::InputSettings SharedData::InputSettings() const
{
    return ProjectSettings().Input();
}

Views::GraphicsSettings SharedData::GraphicsSettings() const
{
    return ProjectSettings().Graphics();
}

Views::CanvasSettings SharedData::CanvasSettings() const
{
    return ProjectSettings().Canvas();
}

// This and the three getters below read the level's data file, not the project settings, so their
// answers change with SetProtoData. A view taken before that call belongs to the file that was
// replaced.
Views::CameraSettings SharedData::CameraSettings() const
{
    return ProtoData().CameraSettings();
}

Views::MusicSettings SharedData::MusicSettings() const
{
    return ProtoData().MusicSettings();
}

Views::WeatherSettings SharedData::WeatherSettings() const
{
    return ProtoData().WeatherSettings();
}

Views::InGameSettings SharedData::InGameSettings() const
{
    return ProtoData().IngameSettings();
}

} // namespace ZEVO::Engine::Data
