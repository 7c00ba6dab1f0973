// Decides which of a level's resources load: those its triggers name, its custom images and sounds, its big heads and
// fonts; see LevelResources.h.
#include "Engine/Player/Loading/LevelResources.h"

#include "Engine/Assets/AssetLoader.h"
#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/level_settings.view.h"
#include "Engine/Player/LevelPresentation.h"
#include "Engine/Player/Modules/CustomAssets.h"
#include "Engine/Presentation/Renderers/AssetCollectionLoader.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Resources/Sprite.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Localization.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Skeleton/SkeletonGraphic.h"

namespace ZEVO::Engine::Player {

using namespace Platform;
using Common::EngineUtil::LogTiming;
using Data::ActorResourceType;
using Data::AvailableData;
using BakedList = Presentation::AnimationModelCollection;

// Turns the names that a level's data uses into loaded assets, leaving out names that the asset
// collection does not list. `LoadUsedResources` fills `m_data.Available` first and then walks a
// table of `Kind` rows, whose member pointers tell `LoadKind` which set of names and which timer
// go with a resource type. Custom assets must be processed before that, because sprites are also
// accepted by their names in `LoadedSprites`. Fonts and music are found through the baked list
// that the constructor loads. The two preload routines throw when an asset is absent, where the
// other steps skip it or log it.
struct LevelResources::Kind {
    ActorResourceType Type;
    std::string_view Slice, Status, Subject, Closing;
    Data::NameSet AvailableData::*Available;
    Duration LoadTimeData::*Time;
};

namespace {

constexpr std::string_view InGameAtlas = "Assets/Bundles/UI/Atlas/TolvaneInGame.spriteatlas";

// Keeps just the keys of the collection's tables, as the later steps ask only whether a name
// exists.
AvailableData ListAvailable(const Assets::AssetCollection& collection)
{
    AvailableData available;
    const auto add = [](Data::NameSet& names, const auto& table) {
        for (const auto& entry : table)
            names.Add(entry.first);
    };
    add(available.GpuAnimationNames, collection.GpuAnimationPathMapping);
    add(available.ParticleAnimationNames, collection.ParticleAnimationInfoMapping);
    add(available.BeamAnimationNames, collection.BeamAnimationPathMapping);
    add(available.PropModelNames, collection.PropPathMapping);
    // Three tables feed one set, so `LoadWorldSpaceSprites` needs a single look-up, whichever way
    // the sprite is stored.
    add(available.WorldSpaceSpriteNames, collection.SpritePathMapping);
    add(available.WorldSpaceSpriteNames, collection.SpriteToAtlasMapping);
    add(available.WorldSpaceSpriteNames, collection.AnimatedSpritePathMapping);
    add(available.SoundNames, collection.SoundPathMapping);
    return available;
}

/// Adds each "bighead_..." that stands alone between double quotes.
void FindBigheads(std::string_view script, OrderedSet<std::string>& names)
{
    constexpr std::string_view NameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    // `at` is found on the opening quote and stepped past it, which keeps the quote out of the
    // name and the search from finding the same place again. With the quote at 10, "bighead_a"
    // starts at 11 and ends at 20, so 9 characters are taken. A text such as "bighead_a b" stops
    // at the space, not at a quote, and is left out.
    for (std::size_t at = 0; (at = script.find("\"bighead_", at)) != script.npos;) {
        const std::size_t end = script.find_first_not_of(NameCharacters, ++at);
        if (end != script.npos && script[end] == '"')
            names.Add(script.substr(at, end - at));
    }
}

// `result` is held by reference until the load is done, so the caller must await the routine while
// the variable lives. It stays as it was if no asset is delivered.
template <typename T>
Routine LoadInto(Assets::AssetLoader& assets, std::string address, std::shared_ptr<T>& result)
{
    return assets.LoadAssetFromCatalogue<T>(std::move(address),
                                            [&result](std::shared_ptr<T> asset) { result = std::move(asset); });
}

} // namespace

// The routine polls through `this`, so the provider must outlive the wait.
Routine DelayedSpriteProvider::Initialize()
{
    return WaitUntil([this] { return IsInitialized(); });
}

// Null means either that no sprites are set yet or that the name is unknown; a caller that must
// tell them apart waits for `Initialize` first.
std::shared_ptr<Sprite> DelayedSpriteProvider::TryGetSprite(std::string_view name) const
{
    const std::shared_ptr<Sprite>* sprite = m_sprites ? m_sprites->Find(name) : nullptr;
    return sprite ? *sprite : nullptr;
}

LevelResources::LevelResources(ZEVOPlayer& player, Data::SharedData& data, LoadTimeData& times)
    : m_player(player), m_data(data), m_times(times), m_assets(Assets::AssetLoader::Of(player.GetScene())),
      m_bakedList(m_assets.LoadAssetSync<BakedList>(BakedList::AssetPath))
{
    // An absent list becomes an empty one, so the look-ups find nothing and need no null test.
    if (!m_bakedList)
        m_bakedList = std::make_shared<BakedList>();
}

const std::string* LevelResources::FindFontAddress(const std::string& name) const
{
    const auto& names = m_bakedList->FontNameList;
    // The names and addresses are two lists matched by position. An unknown name gets the index
    // `names.size()`, which fails the test below, as does a name past the end of the addresses:
    // with 3 names and 2 addresses, the third name gives null. The pointer returned leads into the
    // baked list and must not outlast it.
    const auto index = static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
    return index < std::min(names.size(), m_bakedList->FontAddressList.size()) ? &m_bakedList->FontAddressList[index]
                                                                               : nullptr;
}

Routine LevelResources::LoadResourcesUsedByTriggers()
{
    const TimedStep step("TriggerUsedAssets", m_times.TriggerUsedAssets);
    for (const std::string& font : m_data.UsedFonts) {
        // A font that the baked list does not know is passed over without a message.
        if (const std::string* address = FindFontAddress(font))
            co_await m_player.Presentation->LoadFont(font, *address);
    }
    // The fonts above load in either case; only the atlas is skipped, when the level goes without
    // it or already holds it. It is stored below under the same address that is tested here.
    if (m_player.Source().NoTolvane || m_data.UsedAtlases.Contains(InGameAtlas))
        co_return;
    std::shared_ptr<SpriteAtlas> atlas;
    co_await LoadInto(m_assets, std::string(InGameAtlas), atlas);
    if (atlas)
        m_data.UsedAtlases.Set(InGameAtlas, atlas);
}

void LevelResources::LoadCustomAssets()
{
    const TimedStep step("CustomAssetsProcessing", m_times.CustomAssetsProcessingTime);
    LoadCustomImageSprites();
    LoadSpritesFromAssetCatalogue();
}

void LevelResources::LoadCustomImageSprites()
{
    for (const Data::CustomAssetFile& file : m_data.CustomAssetsRawData) {
        // Assets are stored under the bare file name: "images/hero.png" becomes "hero". The
        // metadata below is looked up by the full `file.Name`.
        const std::string name = Path(file.Name).stem();
        if (file.AssetKind == Data::CustomAssetFile::Kind::AudioClip) {
            if (auto clip = GetAudioClip(file.Name, file.Contents))
                m_data.UsedSoundClips.Set(name, std::move(clip));
            continue;
        }
        const Data::CustomSpriteMetadata* metadata = m_data.CustomAssetsMetadata.Find(file.Name);
        // An image without metadata is converted with default values; one that cannot be converted
        // is logged and the loop goes on.
        if (auto sprite =
                ConvertImageDataBytesToSprite(file.Contents, metadata ? *metadata : Data::CustomSpriteMetadata()))
            m_data.LoadedSprites.Set(name, std::move(sprite));
        else
            Log::Error("Custom image with name \"{}\" cannot be loaded.", file.Name);
    }
}

void LevelResources::LoadSpritesFromAssetCatalogue()
{
    for (const auto& [name, asset] : m_data.CustomAssets) {
        // The asset's type at run time picks the table. A null asset fails all three casts and
        // ends in the error message, which prints "null" for it.
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset))
            m_data.LoadedSprites.Set(name, std::move(sprite));
        else if (auto clip = std::dynamic_pointer_cast<AudioClip>(asset))
            m_data.UsedSoundClips.Set(name, std::move(clip));
        else if (std::dynamic_pointer_cast<SkeletonAsset>(asset))
            m_data.UsedSkeletonAnimations.Set(name, asset);
        else
            Log::Error("Unhandled custom asset type \"{}\" for \"{}\".", asset ? asset->Name : "null", name);
    }
}

Routine LevelResources::LoadUsedResources(float progress)
{
    using enum ActorResourceType;
    // The rows load in this order. The empty status of the beams leaves the previous text on show.
    static constexpr Kind Kinds[] = {
        {GpuAnimation, "GpuAnimation", "Loading animations", "gpu animations", "Finish loading gpu animtions",
         &AvailableData::GpuAnimationNames, &LoadTimeData::GpuAnimation},
        {ParticleAnimation, "ParticleEffect", "Loading particles", "particle animations",
         "Finish loading particle animations", &AvailableData::ParticleAnimationNames, &LoadTimeData::Particle},
        {BeamAnimation, "BeamAnimation", "", "beam animations", "Finish loading  beam animations",
         &AvailableData::BeamAnimationNames, &LoadTimeData::Beam},
        {PropModel, "PropModel", "Loading Prop used as unit models", "prop model", "Finish loading prop model",
         &AvailableData::PropModelNames, &LoadTimeData::PropModel},
        {Sound, "Sound", "Loading sound effects", "sound assets", "Finish loading sound assets",
         &AvailableData::SoundNames, &LoadTimeData::Sound},
    };

    Routine listing = Presentation::AssetCollectionLoader::Load(
        m_player.GetScene(), [this](const auto& collection) { m_data.Available = ListAvailable(*collection); });
    // Must be done before the loop, since `LoadKind` filters by the names that the callback
    // stores.
    co_await listing;
    for (const Kind& kind : Kinds) {
        co_await LoadKind(kind);
        // Each row adds an equal share, even when it had nothing to load: a `progress` of 0.3 over
        // five rows gives 0.06 a row.
        m_player.LoadingProgress += progress / std::size(Kinds);
    }
}

Routine LevelResources::LoadKind(const Kind& kind)
{
    const TimedStep step(kind.Slice, m_times.*kind.Time);
    if (!kind.Status.empty())
        m_player.LoadingStatus = kind.Status;
    const Data::NameSet& available = m_data.Available.*kind.Available;
    std::vector<std::string> names;
    // Keeps the used names that the collection has, in their order of use. The log line then shows
    // how many are loaded out of how many exist.
    std::ranges::copy_if(m_data.Used.ResourcesOf(kind.Type), std::back_inserter(names),
                         [&](const std::string& name) { return available.Contains(name); });
    LogTiming("====> Loading {} {}/{}", kind.Subject, names.size(), available.size());
    co_await m_player.Presentation->LoadResources(kind.Type, std::move(names), m_data);
    LogTiming(kind.Closing);
    // Sprites have no row of their own. They load while the step for prop models is still open, so
    // their time counts as `PropModel`.
    if (kind.Type == ActorResourceType::PropModel)
        co_await LoadWorldSpaceSprites();
}

Routine LevelResources::LoadWorldSpaceSprites()
{
    std::vector<std::string> names;
    for (const std::string& name : m_data.Used.ResourcesOf(ActorResourceType::Sprite)) {
        // The second test lets in the level's custom sprites, which the collection does not list.
        if (m_data.Available.WorldSpaceSpriteNames.Contains(name) || m_data.LoadedSprites.Contains(name))
            names.push_back(name);
    }
    co_await m_player.Presentation->LoadResources(ActorResourceType::Sprite, std::move(names), m_data);
    LogTiming("Finish loading world space sprites");
}

Routine LevelResources::LoadOverrideFontSettings()
{
    const TimedStep step("OverrideFonts", m_times.OverrideFonts);
    LogTiming("====> Load override font settings");
    const Localization* localization = m_player.GetScene().FindService<Localization>();
    for (const auto& entry : m_player.Source().OverrideFontData) {
        const std::string* address = FindFontAddress(entry.second);
        // Loads the fonts of the language that is current now and skips the others; without a
        // localization service none is loaded.
        if (address && localization && entry.first == localization->CurrentLanguage())
            co_await m_player.Presentation->LoadOverrideFont(entry.second, *address);
    }
}

Routine LevelResources::PreloadBigheadTemplatesForBuildPipeline()
{
    OrderedSet<std::string> names;
    // The names of all scripts are gathered in one set first, so a head that several scripts name
    // is loaded once.
    for (const Data::NamedText& script : m_data.ScriptData)
        FindBigheads(script.Text, names);
    for (const std::string& name : names) {
        Log::Info("Preload bighead {}.", name);
        std::shared_ptr<ObjectTemplate> head;
        // The name completes the path: "bighead_a" loads ".../TalkingHeads/bighead_a.prefab". The
        // template is let go at the end of each turn; what counts is that it could be loaded.
        co_await LoadInto(m_assets, "Assets/Bundles/UI/Images/TalkingHeads/" + name + ".prefab", head);
        if (!head)
            throw std::runtime_error(fmt::format("Failed to load the talking-head template \"{}\".", name));
    }
}

Routine LevelResources::PreloadMusicAssetsForBuildPipeline()
{
    const auto& names = m_bakedList->SoundNameList;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Passes over music that is neither the default nor in the level's list, the two sources
        // that `PlayFirstMusic` draws on.
        if (names[i] != ZEVOPlayer::DefaultMusic &&
            !m_data.MusicSettings().MusicNames().Contains(std::string_view(names[i])))
            continue;
        // Names and addresses are matched by position here too, but `at` throws when the address
        // is lacking, where `FindFontAddress` returns null.
        const std::string& address = m_bakedList->SoundAddressList.at(i);
        Log::Info("Preload music {}.", address);
        std::shared_ptr<AudioClip> music;
        co_await LoadInto(m_assets, address, music);
        if (!music)
            throw std::runtime_error(fmt::format("Failed to load music \"{}\".", address));
    }
}

} // namespace ZEVO::Engine::Player
