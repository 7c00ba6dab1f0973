/*
 * Steps the routine that builds the asset collection and checks how it waits, merges, is reused
 * and fails. The tests write the collection file into a test scene, then call Step by hand, so
 * they decide what changes between two steps.
 */
#include "Engine/Assets/AssetLoader.h"
#include "Engine/Presentation/Renderers/AssetCollectionLoader.h"
#include "Tests/Platform/Scene/Support/TestScene.h"

#include <gtest/gtest.h>

namespace ZEVO::Engine::Presentation {
namespace {

TEST(AssetCollectionLoader, WaitsForThePacksAndLetsLaterEntriesWin)
{
    Testing::TestScene test;
    test.WriteAsset(AnimationModelCollection::AssetPath, R"({"type": "AnimationModelCollection",
        "SpriteNameList": ["coin", "coin"], "SpriteAddressList": ["old.png", "new.png"],
        "ParticleNameList": ["fire"], "ParticleAddressList": ["fire.prefab"], "ParticleTypeList": [2]})");
    Assets::AssetLoader& loader = Assets::AssetLoader::Of(test.Scene);
    loader.UseAssetPacks = true;
    std::shared_ptr<Assets::AssetCollection> first, second;
    Platform::Routine load = AssetCollectionLoader::Load(test.Scene, [&](auto loaded) { first = loaded; });
    // Step returns true while the routine has more to do. As the packs are not initialized, it is
    // still waiting after three steps.
    EXPECT_TRUE(load.Step() && load.Step() && load.Step());

    loader.AssetPacks.AssetCollection = std::make_shared<Assets::AssetCollection>();
    // The pack's coin gives way to the collection file, where the second of two equal names wins.
    // Its gem has no rival and is kept.
    loader.AssetPacks.AssetCollection->SpritePathMapping = {{"coin", "packed.png"}, {"gem", "gem.png"}};
    loader.AssetPacks.Initialized = true;
    while (load.Step()) {
    }
    EXPECT_EQ(first->SpritePathMapping.At("coin"), "new.png");
    EXPECT_EQ(first->SpritePathMapping.At("gem"), "gem.png");
    EXPECT_EQ(first->ParticleAnimationInfoMapping.At("fire").EffectType, 2);
    // The finished collection is shared: a second load is done without a step and hands out the
    // same object.
    EXPECT_TRUE(AssetCollectionLoader::Load(test.Scene, [&](auto loaded) { second = loaded; }).IsDone());
    EXPECT_EQ(first, second);
}

TEST(AssetCollectionLoader, AShortListEndsTheLoad)
{
    Testing::TestScene test;
    test.WriteAsset(AnimationModelCollection::AssetPath,
                    R"({"type": "AnimationModelCollection", "BeamNameList": ["ray"]})");
    // One name without an address breaks the pairing of the lists. The exception comes out of
    // Step, and the callback must not be reached.
    Platform::Routine load = AssetCollectionLoader::Load(test.Scene, [](auto) { FAIL(); });
    EXPECT_THROW(while (load.Step()){}, std::out_of_range);
}

} // namespace
} // namespace ZEVO::Engine::Presentation
