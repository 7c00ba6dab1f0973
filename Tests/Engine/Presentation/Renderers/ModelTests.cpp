/*
 * Checks what the model loader, the animators and the instanced renderer make of baked animation
 * data. Bake writes the bytes in memory, ModelOf turns them into a GpuModel and FramesOf steps an
 * animator. The attachment's positions encode frame and clip, so an assertion can tell which pose
 * was sampled. The manager tests run on a RendererStage instead: they load units, run frames and
 * inspect the recorded draws.
 */
#include "Engine/Common/Tracing.h"
#include "Engine/Presentation/Renderers/Models/SimpleAnimationManager.h"
#include "Platform/Core/Files.h"
#include "Tests/Engine/Presentation/Renderers/Support/RendererStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Core/Support/TempDirectory.h"

namespace ZEVO::Engine::Presentation {

using namespace Platform;
using namespace Testing;
using ::testing::ElementsAre;

namespace {

struct BakedClip {
    std::string Name;
    int Frames;
    bool Loops = false;
};

/// A baked file whose event "hit" lies at frame 2 of a clip, and whose last attachment, "Hand", is at (frame, clip, 0).
std::string Bake(const std::vector<BakedClip>& clips, int eventClip = 0, int emptyAttachments = 0)
{
    std::string file;
    // Each value goes in with the size of its own type, four bytes for an int and one for a bool,
    // so a changed argument type shifts the rest of the file.
    const auto put = [&](auto... values) { (file.append(reinterpret_cast<const char*>(&values), sizeof values), ...); };
    const auto text = [&](const std::string& value) { file += static_cast<char>(value.size()) + value; };
    const int count = static_cast<int>(clips.size());
    put(count);
    for (const BakedClip& clip : clips) {
        text(clip.Name);
        put(0, 0, clip.Frames, 29.97f, false, clip.Loops ? 2 : 0);
    }
    put(1, eventClip);
    text("hit");
    put(2, 0, emptyAttachments + 1);
    for (int i = 0; i < emptyAttachments; ++i) {
        text("Empty");
        put(0);
    }
    text("Hand");
    put(count);
    for (int clip = 0; clip < count; ++clip) {
        put(clips[clip].Frames);
        for (int frame = 0; frame < clips[clip].Frames; ++frame)
            put(glm::transpose(Compose(Vec3(frame, clip, 0))));
    }
    // This tail is 32 bytes long: six ints and one value of eight bytes. RefusesBadFiles counts
    // back from the end to reach a field in it, so a change here moves that offset.
    put(0, 3, 1, 1, 1, 8, std::uint64_t{});
    return file;
}

// Wraps the bytes in a unit. The names matter: "baked" turns up in the log messages and "Orc" in
// the exception text that the tests compare.
GpuModel ModelOf(const std::string& file)
{
    const auto unit = std::make_shared<Assets::AnimationUnitData>();
    unit->RawAnimationData = std::make_shared<TextAsset>();
    unit->RawAnimationData->Name = "baked";
    unit->RawAnimationData->Data = ToBytes(file);
    return GpuModel("Orc", unit, {});
}

/// The frames shown after each of some steps of one base frame.
std::vector<int> FramesOf(GpuAnimator& animator, int steps)
{
    std::vector<int> frames;
    for (; steps > 0; --steps) {
        animator.UpdateAnimation(1.0f / 30);
        frames.push_back(animator.CurrentFrameIndex);
    }
    return frames;
}

} // namespace

TEST(Animators, ReuseTheOldestFreedId)
{
    AnimatorCollection<BaseAnimator, int> animators;
    const auto add = [&] { return animators.Add(std::make_unique<BaseAnimator>(), 0); };
    EXPECT_THAT((std::array{add(), add(), add()}), ElementsAre(0, 1, 2));
    animators.Remove(1);
    animators.Remove(0);
    EXPECT_THROW(animators.Remove(0), std::out_of_range);
    // Id 1 was freed first and comes back first. The failed second removal of 0 must not queue
    // that id again, or the third add would return 0 instead of 3.
    EXPECT_THAT((std::array{add(), add(), add()}), ElementsAre(1, 0, 3));
    animators.Clear();
    EXPECT_EQ(add(), 0);
}

TEST(Animators, ShowTheTintOfTheWinningLabel)
{
    constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};
    BaseAnimator animator;
    animator.SetTintColorWithLabel(0, 5, Red);
    EXPECT_EQ(animator.SetTintColorWithLabel(0, 3, Green), Red);
    EXPECT_EQ(animator.SetTintColorWithLabel(7, 5, Green), Green);
    animator.RemoveTintColorWithLabel(0);
    // Blue moves into the place that label 0 left, ahead of label 7. Both have 5 and the later
    // place wins the tie, so Green stays until the next call lowers label 7 to 1.
    EXPECT_EQ(animator.SetTintColorWithLabel(8, 5, Blue), Green) << "it took the earlier place";
    EXPECT_EQ(animator.SetTintColorWithLabel(7, 1, Green), Blue);
    EXPECT_EQ(animator.RemoveTintColorWithLabel(-1), Color::White);

    animator.SetTintColorWithDuration(Color::Black, 1, Ease::OutBack, 1);
    // OutBack has covered about 0.41 of the way after 0.1 s, which leaves 1 - 0.41 = 0.59 of
    // white. After 0.6 s it stands at about 1.10, which would put the channels near -0.1 without a
    // limit.
    animator.UpdateTintColor(0.1f);
    EXPECT_NEAR(animator.TintColor.R, 0.59f, 0.01f);
    animator.UpdateTintColor(0.5f);
    EXPECT_EQ(animator.TintColor, Color::Black) << "an overshoot stops at the target";
}

TEST(BakedAnimation, AnUnknownClipShiftsNothing)
{
    LogCapture log;
    // Names are matched by case, so "Attack" is unknown. Its 20 frames still count: "die" starts
    // at 10 + 20 = 30 and keeps clip index 2 in its attachment positions.
    GpuModel model = ModelOf(Bake({{"idle", 10}, {"Attack", 20}, {"die", 5}}));
    EXPECT_THAT(log.Errors, ElementsAre("Asset baked has unknown animation clip name Attack."));
    GpuAnimator animator(model);
    animator.PlayClip(ClipIds::Death);
    EXPECT_EQ(animator.ToInstance(IdentityMatrix).FrameIndex, 30);
    EXPECT_EQ(animator.GetAttachmentRotationAndPosition(0, IdentityMatrix).Position, Vec3(0, 2, 0));
    // The rate of 29.97 is cut to a whole number, not rounded.
    EXPECT_EQ(model.Info.Clips[0].Fps, 29);
}

TEST(BakedAnimation, AttachmentsThatSkipAClipKeepTheirIdsAndTakeNoMemory)
{
    GpuModel model = ModelOf(Bake({{"idle", 3}, {"walk", 3}}, 0, 1000));
    EXPECT_EQ(model.Info.Clips[1].AttachmentMatrixList.size(), 1u);
    GpuAnimator animator(model);
    animator.PlayClip(ClipIds::Walk);
    // The id is the place in the file, counting the attachments without clips, while the clip's
    // list above holds just the one entry that has matrices.
    const int hand = model.Info.AttachmentNameDict.At("Hand");
    EXPECT_EQ(hand, 1000);
    EXPECT_EQ(animator.GetAttachmentRotationAndPosition(hand, IdentityMatrix).Position, Vec3(0, 1, 0));
}

TEST(BakedAnimation, RefusesBadFiles)
{
    const std::string good = Bake({{"idle", 3}});
    // In turn: no clips, an event that points past the single clip, two names for the same clip, a
    // clip without frames, and a clip count of 2147483647 written over the first four bytes.
    std::vector<std::string> files{Bake({}), Bake({{"idle", 3}}, 1), Bake({{"die", 3}, {"death", 3}}),
                                   Bake({{"idle", 0}}), "\xff\xff\xff\x7f" + good.substr(4)};
    files.push_back(std::string(good).replace(good.size() - 20, 4, "\xff\xff\xff\x7f")); // The texture's width.
    for (std::size_t size = 0; size < good.size(); ++size)
        files.push_back(good.substr(0, size));
    for (const std::string& file : files)
        EXPECT_THAT([&] { ModelOf(file); }, ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                                                "Failed to load animation info of baked for unit Orc")));
}

TEST(GpuAnimator, LoopsFadesAndFinishes)
{
    GpuModel model = ModelOf(Bake({{"idle", 4}, {"attack", 4}, {"hit", 1, true}}));
    GpuAnimator animator(model);
    animator.PlayClip("idle");
    // Event 0 lies at frame 2 of idle: passing it makes it available, and starting the clip over
    // sets it back to waiting.
    EXPECT_THAT(FramesOf(animator, 3), ElementsAre(1, 2, 3));
    EXPECT_EQ(animator.EventStatus(0), AnimEventStatus::Available);
    EXPECT_THAT(FramesOf(animator, 1), ElementsAre(0));
    EXPECT_EQ(animator.EventStatus(0), AnimEventStatus::Waiting);

    animator.PlayClip("attack");
    // The old clip runs on for one step before the new one shows: the first 1 belongs to idle, the
    // second to attack. Attack then stops on its last frame, 3.
    EXPECT_THAT(FramesOf(animator, 5), ElementsAre(1, 1, 2, 3, 3));
    EXPECT_FALSE(animator.IsPlaying());

    animator.PlayClip("hit");
    EXPECT_NO_THROW(animator.GetAttachmentRotationAndPosition(0, IdentityMatrix));
    EXPECT_THAT(FramesOf(animator, 4), ElementsAre(3, 0, 0, 0));

    LogCapture log;
    animator.PlayClip(ClipIds::Walk);
    animator.PlayClip(ClipIds::Death);
    EXPECT_THAT(log.Errors, ElementsAre("Trying to play non-exist clip 1 on baked."));
}

TEST(GpuAnimator, AnAttachmentFollowsItsBoneThroughACrossFade)
{
    GpuModel model = ModelOf(Bake({{"idle", 10}, {"attack", 10}}));
    GpuAnimator animator(model);
    animator.PlayClip("idle");
    FramesOf(animator, 4);
    animator.PlayClip("attack");
    FramesOf(animator, 1);
    // The world matrix doubles positions and adds 100 to x. Frame 5 of clip 0 gives 2 * 5 + 100 =
    // 110, and frame 1 of clip 1 gives (102, 2, 0). A step of 1/60 s is half the fade and lands
    // midway, at (106, 1, 0).
    const Mat4 world = Compose({100, 0, 0}, NoRotation, Vec3(2));
    // From frame 5 of the first clip to frame 1 of the second, in 1/30 s.
    for (const Vec3 expected : {Vec3(110, 0, 0), Vec3(106, 1, 0), Vec3(102, 2, 0)}) {
        EXPECT_LT(glm::distance(animator.GetAttachmentRotationAndPosition(0, world).Position, expected), 1e-3f);
        animator.UpdateAnimation(1.0f / 60);
    }
    EXPECT_EQ(animator.CurrentClipIndex(), 1);
    LogCapture log;
    EXPECT_THROW(animator.GetAttachmentRotationAndPosition(1, world), std::out_of_range);
    EXPECT_THAT(log.Warnings, ElementsAre("baked clip:1 attachment: 1 frame:1 not exists"));
}

TEST(GpuAnimationManager, KeepsModelsUntilInit)
{
    LogCapture log;
    RendererStage stage;
    auto& models = stage.AddLoaded<GpuAnimationManager>({"Ogre", "Nobody", "Ogre"});
    models.SpawnAnimator("Ogre");
    // Clear drops the animators but keeps the models: Ogre stays in first place when it is
    // requested again, and the next animator gets id 0.
    models.Clear();
    stage.Finish(models.ASyncLoadUnits({"Arrow", "Ogre"}));
    EXPECT_THAT(log.Errors, ElementsAre("Asset Nobody is missing from GpuAnimation list"));
    EXPECT_THAT(models.TypeNames(), ElementsAre("Ogre", "Arrow"));
    EXPECT_THAT(models.GetAnimationClips("Ogre"), ElementsAre("attack", "death", "idle", "walk"));
    EXPECT_FLOAT_EQ(models.GetAnimationClipDuration(0, ClipIds::Attack), 0.6f);
    EXPECT_EQ(models.SpawnAnimator("Ogre"), 0);
    EXPECT_THROW(models.Stop(1), std::out_of_range);

    auto& simple = models.Object().Add<SimpleAnimationManager>();
    simple.LoadAssets(models);
    const auto data = simple.GetRenderData("Ogre", simple.GetMeshEffectId("ToonLit"));
    EXPECT_EQ(data->ClipInfos->at(1), (ClipInfo{18, 42}));
    EXPECT_EQ(data->ShadowMaterial->GetShader()->Name, "Props/SimpleShadow");
    EXPECT_EQ(simple.GetRenderData("Ogre", 1)->PropertyBlock, data->PropertyBlock);
    EXPECT_FALSE(simple.GetRenderData("Ogre", -1));

    // Init, unlike Clear, forgets the models, so a unit has to be loaded again before it can
    // spawn.
    models.Init();
    EXPECT_THROW(models.SpawnAnimator("Ogre"), std::invalid_argument);
}

TEST(GpuAnimationManager, EachPassDrawsItsOwnInstances)
{
    RendererStage stage;
    auto& models = stage.AddLoaded<GpuAnimationManager>({"Ogre"});
    // The first four are spawned with a flag that keeps them out of the shadow passes. Animator 9
    // is hidden below, so nine bodies remain, and 9 - 4 = 5 shadows.
    for (int i = 0; i < 10; ++i)
        models.SpawnAnimator("Ogre", {}, i < 4);
    models.SetVisible(9, false);
    models.PlayClip(5, "walk");
    models.SetOutlineRender(5, true, 1, Color::Black);
    stage.RunFrames();
    ASSERT_EQ(stage.Drawn.size(), 2u);
    EXPECT_TRUE(stage.Drawn[0].Call.CastShadows);
    EXPECT_EQ(stage.Drawn[0].Transforms.size(), 9u);
    EXPECT_THAT(stage.Drawn[1].Properties.Find("frameIndex").Values.front(), 90);

    models.ApplyGraphicsSettings({.ForceLegacyLighting = true});
    stage.RunFrames();
    EXPECT_THAT(stage.BatchSizes("AnimationInstancing/Shadow"), ElementsAre(5));
    EXPECT_FALSE(stage.Graphics.RealTimeShadows);
    models.ApplyGraphicsSettings({.ForceLegacyLighting = false});
    EXPECT_TRUE(stage.Graphics.RealTimeShadows);
    // Legacy lighting has to be on again for the last part, since the shadow pass is skipped while
    // the sun casts the shadows.
    models.ApplyGraphicsSettings({.ForceLegacyLighting = true});

    GpuAnimationManager::SetDefaultSimpleShadow(stage.Scene, true);
    models.UpdateShadowType();
    models.ApplyMeshEffect(0, 1);
    models.SetMeshEffect(1, 2);
    stage.RunFrames();
    EXPECT_THAT(stage.BatchSizes("Props/SimpleShadow"), ElementsAre(5));
    EXPECT_THAT(stage.BatchSizes("AnimationInstancing/ToonLit"), ElementsAre(8, 1));
}

TEST(GpuAnimationManager, TracesThePreparationOfEveryPassAndOnlyTheDrawsThatAreMade)
{
    RendererStage stage;
    auto& models = stage.AddLoaded<GpuAnimationManager>({"Ogre"});
    // Shadows from the sun, so the shadow pass is skipped; no outline either.
    models.ApplyGraphicsSettings({.ForceLegacyLighting = false});
    models.SpawnAnimator("Ogre");
    const TempDirectory folder;
    Common::Perfetto::StartTracing(256);
    stage.RunFrames();
    ASSERT_TRUE(Common::Perfetto::StopTracing(folder / "models.perfetto"));
    const std::string trace = ReadTextFile(folder / "models.perfetto");
    // Counts how often a name occurs in the written trace. Neither name searched for below is part
    // of the other, so the two counts stay separate.
    const auto count = [&](std::string_view name) {
        int found = 0;
        for (std::size_t at = trace.find(name); at != std::string::npos; at = trace.find(name, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("GpuAnimationManager.Render.PrepareDrawCall"), 3);
    EXPECT_EQ(count("GpuAnimationManager.Render.DrawCall"), 1);
}

} // namespace ZEVO::Engine::Presentation
