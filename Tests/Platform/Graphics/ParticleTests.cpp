/*
 * Steps particle effects and a trail through frames of fixed length and checks how many particles
 * live, where they are and how they look. Effects come from template JSON and start without a call
 * to Play. Expected counts follow from the number of frames times their length.
 */
#include "Platform/Graphics/Particles/ParticleSystem.h"
#include "Platform/Graphics/Particles/TrailRenderer.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

namespace ZEVO::Testing {
namespace {

using namespace Platform;

ParticleSystem& AddEffect(TestStage& stage, const std::string& fields)
{
    // The fields are spliced in as raw JSON members after the type. The address is fixed, so each
    // test asks for one effect per stage.
    stage.WriteAsset("effect.prefab", R"({"components": [{"type": "ParticleSystem", )" + fields + "}]}");
    return *stage.Scene.Instantiate(*stage.Assets.Require<ObjectTemplate>("effect.prefab")).Get<ParticleSystem>();
}

TEST(Particles, AOneShotEndsWithItsLastParticleAndCanBePlayedAgain)
{
    TestStage stage(Backend::Null);
    ParticleSystem& effect = AddEffect(stage, R"("Loop": false, "Duration": 0.25, "EmissionRate": 0,
        "Bursts": [{"Count": 12}], "StartLifetime": [0.6, 0.9])");
    for (int round = 0; round < 2; ++round) {
        // Half a second is past the emission's 0.25 but short of the shortest life, 0.6. Five more
        // frames reach 1.125, past the longest, 0.9.
        stage.RunFrames(4, 0.125);
        EXPECT_EQ(effect.ParticleCount(), 12);
        EXPECT_TRUE(effect.IsPlaying() && !effect.IsEmitting());
        stage.RunFrames(5, 0.125);
        EXPECT_FALSE(effect.IsPlaying());
        effect.Play();
    }
}

TEST(Particles, ALoopKeepsItsRateBurstsAndLimitAndObeysPauseAndStop)
{
    TestStage stage(Backend::Null);
    ParticleSystem& effect = AddEffect(stage, R"("EmissionRate": 4, "Bursts": [{"Time": 0.5, "Count": 10}],
        "StartLifetime": 100, "MaxParticles": 30)");
    ParticleSystem& child = effect.Object().CreateChild("sparks").Add<ParticleSystem>();
    stage.RunFrames(16, 0.125);
    // Two seconds at 4 each make 8, and the burst of 10 has come twice. Two seconds more would
    // make 56, which the limit holds at 30.
    EXPECT_EQ(effect.ParticleCount(), 28);
    effect.Pause();
    stage.RunFrames(16, 0.125);
    EXPECT_EQ(effect.ParticleCount(), 28);
    effect.Play();
    stage.RunFrames(16, 0.125);
    EXPECT_EQ(effect.ParticleCount(), 30);
    effect.Stop();
    stage.RunFrames(16, 0.125);
    // Stop ends emission, but particles that live 100 seconds keep the effect playing.
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
}

TEST(Particles, FallAndFadeOverTheirLifeAndStayBehindInWorldSpace)
{
    TestStage stage(Backend::Null);
    stage.AddMainCamera({0, 0, -10}, {});
    ParticleSystem& effect = AddEffect(stage, R"("EmissionRate": 0, "Bursts": [{"Count": 1}], "StartSpeed": 0,
        "Gravity": 1, "WorldSpace": true, "StartColor": [1, 0.5, 0], "SizeOverLife": [1, 3],
        "ColorOverLife": [[0, "#ffffffff"], [1, "#00ffff00"]])");
    stage.RunFrames();
    // The particle is already out at x = 0 and has to stay there when the effect moves.
    effect.Object().LocalPosition.x = 5;
    stage.RunFrames(50, 0.01);
    const DrawCommand& drawn = stage.Drawn.at(0);
    // Half a second of gravity makes 0.5 x 9.81 x 0.25 = 1.23. Half its life is over, so the size
    // is midway from 1 to 3.
    EXPECT_LT(glm::distance(Vec3(drawn.Transforms.at(0)[3]), Vec3(0, -1.23f, 0)), 0.05f);
    EXPECT_NEAR(drawn.Transforms[0][0].x, 2, 0.01f);
    // Midway between the two colours is (0.5, 1, 1) at alpha 0.5, multiplied by the start colour
    // (1, 0.5, 0).
    EXPECT_THAT(drawn.Properties.GetColor("_Color"), ColorNear({0.5f, 0.5f, 0}));
    EXPECT_NEAR(drawn.Properties.GetColor("_Color").A, 0.5f, 0.01f);
}

TEST(Particles, AFountainAndATrailAreDrawnAndTheTrailRunsOut)
{
    TestStage stage(Backend::Gl);
    stage.AddMainCamera({0, 2, -6}, {0, 2, 0});
    SceneObject& fountain = AddEffect(stage, R"("Shape": "Cone", "EmissionRate": 300, "StartSpeed": 8, "Gravity": 1,
        "StartSize": 0.08, "Look": "Stretched", "Stretch": 4, "StartColor": ["#0080ff", "#80ffff"])")
                                .Object();
    fountain.LocalPosition.x = -2.5f;
    fountain.LocalRotation = LookRotation(Axis::Up);
    TrailRenderer& trail = stage.Scene.Create("Trail").Add<TrailRenderer>();
    trail.Time = 2;
    trail.StartWidth = 0.8f;
    trail.Colors.SetStart({1, 0, 0});
    // Draws one sine wave in about a second, less than the trail's Time of 2, so the whole path is
    // in the picture.
    for (int frame = 0; frame <= 30; ++frame) {
        trail.Object().LocalPosition = {frame / 7.5f, 2 + std::sin(frame * Pi / 15), 0};
        stage.RunFrames(1, 1.0 / 30);
    }
    const Image picture = stage.SavePicture("Particles");
    EXPECT_GT(picture.At(95, 138).B, 0.9f);
    EXPECT_THAT(picture.At(261, 93), ColorNear({1, 0, 0}, 0.1f));

    trail.Emitting = false;
    // 2.25 seconds outlast the trail's 2, and with emitting off no new points follow.
    stage.RunFrames(9, 0.25);
    EXPECT_EQ(trail.PointCount(), 0);
}

} // namespace
} // namespace ZEVO::Testing
