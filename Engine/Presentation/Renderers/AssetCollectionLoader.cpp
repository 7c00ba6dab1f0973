// Reads the list of the game's presentation assets.

#include "Engine/Presentation/Renderers/AssetCollectionLoader.h"

#include "Engine/Assets/AssetLoader.h"
#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <fmt/core.h>

namespace ZEVO::Engine::Presentation {

using namespace Platform;

namespace {

using Texts = AnimationModelCollection::Texts;

/// A service of the scene, which outlives levels.
struct AllAssetsInfo {
    // Set in the same statement that adds the service, so whoever finds the service also finds the
    // finished collection.
    std::shared_ptr<Assets::AssetCollection> Collection;
};

// Guards the parallel lists against running out of step. `index` must be valid for `names`, since
// the message reads it there: with three names and two values, index 2 throws and names the third.
// A value list that is too long passes, and its surplus is ignored.
template <typename T>
const T& ValueFor(const Texts& names, const std::vector<T>& values, std::size_t index)
{
    if (index >= values.size())
        throw std::out_of_range(fmt::format("The baked asset list has no value for \"{}\".", names[index]));
    return values[index];
}

// The names set the length. A list that is too short throws only on reaching the gap, so the pairs
// before it are already in the table.
void Fill(Assets::NameMap& table, const Texts& names, const Texts& values)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        table.Set(names[i], ValueFor(names, values, i));
}

void Fill(Assets::AssetCollection& tables, const AnimationModelCollection& list)
{
    Fill(tables.GpuAnimationPathMapping, list.GpuAnimationNameList, list.GpuAnimationAddressList);
    const Texts& particles = list.ParticleNameList;
    // Particles need their own loop because each entry joins two lists: the address, and the
    // effect type by which `ParticleManager` later picks a form.
    for (std::size_t i = 0; i < particles.size(); ++i)
        tables.ParticleAnimationInfoMapping.Set(particles[i], {ValueFor(particles, list.ParticleAddressList, i),
                                                               ValueFor(particles, list.ParticleTypeList, i)});
    Fill(tables.BeamAnimationPathMapping, list.BeamNameList, list.BeamAddressList);
    Fill(tables.SoundPathMapping, list.SoundNameList, list.SoundAddressList);
    Fill(tables.PropPathMapping, list.PropNameList, list.PropAddressList);
    Fill(tables.AnimatedSpritePathMapping, list.AnimatedSpriteNameList, list.AnimatedSpriteAddressList);
    Fill(tables.SpritePathMapping, list.SpriteNameList, list.SpriteAddressList);
    Fill(tables.SpriteAtlasPathMapping, list.UiAtlasNameList, list.UiAtlasAddressList);
    // The values here are atlas names, not addresses; the address comes from a second lookup, in
    // `SpriteAtlasPathMapping`.
    Fill(tables.SpriteToAtlasMapping, list.AtlasSpriteNameList, list.SpriteAtlasList);
}

} // namespace

// Each list goes in under a string equal to its member's name. A new list needs its line here as
// well as its member.
void AnimationModelCollection::Describe(Fields& fields)
{
    fields.Add("GpuAnimationNameList", GpuAnimationNameList);
    fields.Add("GpuAnimationAddressList", GpuAnimationAddressList);
    fields.Add("GpuAnimationTimestampList", GpuAnimationTimestampList);
    fields.Add("ParticleNameList", ParticleNameList);
    fields.Add("ParticleAddressList", ParticleAddressList);
    fields.Add("ParticleTimestampList", ParticleTimestampList);
    fields.Add("ParticleTypeList", ParticleTypeList);
    fields.Add("BeamNameList", BeamNameList);
    fields.Add("BeamAddressList", BeamAddressList);
    fields.Add("BeamTimestampList", BeamTimestampList);
    fields.Add("SoundNameList", SoundNameList);
    fields.Add("SoundAddressList", SoundAddressList);
    fields.Add("SoundTimestampList", SoundTimestampList);
    fields.Add("PropNameList", PropNameList);
    fields.Add("PropAddressList", PropAddressList);
    fields.Add("PropTimestampList", PropTimestampList);
    fields.Add("AnimatedSpriteNameList", AnimatedSpriteNameList);
    fields.Add("AnimatedSpriteAddressList", AnimatedSpriteAddressList);
    fields.Add("SpriteNameList", SpriteNameList);
    fields.Add("SpriteAddressList", SpriteAddressList);
    fields.Add("SpriteTimestampList", SpriteTimestampList);
    fields.Add("UiAtlasNameList", UiAtlasNameList);
    fields.Add("UiAtlasAddressList", UiAtlasAddressList);
    fields.Add("AtlasSpriteNameList", AtlasSpriteNameList);
    fields.Add("SpriteAtlasList", SpriteAtlasList);
    fields.Add("AtlasSpriteTimestampList", AtlasSpriteTimestampList);
    fields.Add("FontNameList", FontNameList);
    fields.Add("FontAddressList", FontAddressList);
}

Routine AssetCollectionLoader::Load(Scene& scene, Callback resultCallback)
{
    // The collection is published only when it is whole, so a load that overlaps the first never sees half of it.
    if (!scene.FindService<AllAssetsInfo>()) {
        Assets::AssetLoader& loader = Assets::AssetLoader::Of(scene);
        // The packs' collection is read below, so the choice between it and a fresh one has to
        // wait until the packs are initialized.
        while (loader.UseAssetPacks && !loader.AssetPacks.Initialized)
            co_await NextFrame();
        std::shared_ptr<AnimationModelCollection> list;
        co_await loader.LoadAsset<AnimationModelCollection>(std::string(AnimationModelCollection::AssetPath),
                                                            [&](auto loaded) { list = loaded; });

        // With packs, the baked list is written into the packs' own collection, not into a copy.
        // Otherwise each overlapping load fills a collection of its own.
        const bool usePacks = loader.UseAssetPacks && loader.AssetPacks.AssetCollection;
        const auto collection =
            usePacks ? loader.AssetPacks.AssetCollection : std::make_shared<Assets::AssetCollection>();
        // Without a list the collection is still published, holding just what the packs supplied,
        // or nothing.
        if (list)
            Fill(*collection, *list);
        // Asked again because another load may have published while this one was suspended. The
        // first one wins, and no `co_await` stands between this check and the adding.
        if (!scene.FindService<AllAssetsInfo>())
            scene.AddService<AllAssetsInfo>().Collection = collection;
    }
    // Taken from the service and not from the local, so that a load which came second hands over
    // the published collection instead of its own.
    resultCallback(scene.Service<AllAssetsInfo>().Collection);
}

} // namespace ZEVO::Engine::Presentation
