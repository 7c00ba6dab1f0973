/*
 * Runs a simulation and draws it at four times its rate, to check that the interpolated positions
 * move smoothly, stop on a pause and jump on a teleport. Film does the pacing: its Draw steps the
 * simulation on every fourth call, updates the interpolation, then moves the clock on. The last
 * test feeds FrameTimeTracker by hand, without a game.
 */
#include "Engine/Presentation/Actors/FrameTimeTracker.h"
#include "Engine/Presentation/Actors/InterpolationSystem.h"
#include "Engine/Simulation/Actions/Enqueue.h"
#include "Engine/Simulation/Input/InputSystem.h"
#include "Engine/Simulation/Movement/MoveSystem.h"
#include "Platform/Scene/Scene.h"
#include "Tests/Engine/Simulation/Support/TestGame.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using namespace Presentation;

/// A walker that covers 1 in each simulation frame, drawn four times as often.
struct Film : TestGame {
    Film() : TestGame(R"({"units": {"Walker": {"components": {"movement": {"moveSpeed": 16}}}}})")
    {
        Time.Delta = 1.0f / 64;
        MoveToLocation(Sim, Walker, {0, 0, 1000}, false);
    }

    /// Gives where the walker is shown.
    double Draw()
    {
        if (Drawn % 4 == 0) {
            Sim.Input->SetHostFrame(Drawn, static_cast<float>(Time.Now));
            Worlds.GetSimulationSystemGroup().Update();
        }
        ++Drawn;
        Interpolation.Update();
        Time.Now += Time.Delta;
        const auto* shown =
            Worlds.PresentationWorld().TryGet<InterpolatedPosition>(Interpolation.InterpolatedOf(Walker));
        // The value -1 stands for a walker that has no shown position, as after its removal.
        return shown ? shown->Value.z.AsDouble() : -1;
    }

    // Gives the position of the last frame drawn. At least one frame is drawn, even for 0.
    double Draw(int frames)
    {
        while (--frames > 0)
            Draw();
        return Draw();
    }

    Platform::SceneTime Time;
    InterpolationSystem Interpolation{Worlds.PresentationWorld(), Sim, Time};
    const Entity Walker = Spawn("Walker");
    int Drawn = 0;
};

TEST(Interpolation, AWalkerIsShownInSmallStepsBehindTheSimulation)
{
    Film film;
    double last = film.Draw(40);
    for (int i = 0; i < 16; ++i) {
        const double shown = film.Draw();
        // A step of 1 spread over four drawn frames is 0.25.
        EXPECT_NEAR(shown - last, 0.25, 0.05);
        EXPECT_LE(shown, film.Position(film.Walker).z.AsDouble());
        last = shown;
    }
}

TEST(Interpolation, APauseEndsOnTheLatestFrameAndStopsTheClock)
{
    Film film;
    film.Draw(40);
    film.Sim.Input->Time().SystemPause();
    const double shown = film.Draw(16);
    EXPECT_EQ(shown, film.Position(film.Walker).z.AsDouble());
    EXPECT_EQ(film.Interpolation.ScaledDeltaTime, 0);
    EXPECT_EQ(film.Interpolation.AnimationTimeScale, 0);
}

TEST(Interpolation, ATeleportIsNotShownAsAWalkAndARemovedUnitLosesItsTwin)
{
    Film film;
    film.Draw(40);
    EnqueueSetUnitPosition(film.Sim, film.Walker, {0, 0, 500}, false);
    // The 40 draws before leave Drawn at a multiple of 4, so this one draw also runs the
    // simulation step that applies the teleport.
    EXPECT_NEAR(film.Draw(), 500, 1);

    EnqueueRemoveUnitAction(film.Sim, film.Walker);
    // Four draws are sure to include a simulation step, which the queued removal needs.
    EXPECT_EQ(film.Draw(4), -1);
    EXPECT_FALSE(film.Worlds.PresentationWorld().Any(Platform::Query().With<InterpolatedEntity>()));
}

TEST(FrameTimeTracker, EachPlaceAfterASimulationFrameIsAveragedApartOverItsLatestSixteen)
{
    // Each call: the simulation frame drawn, how long the rendered frame before took, and the estimate given.
    struct Call {
        int SimulationFrame;
        float Delta, Estimate;
    };
    FrameTimeTracker tracker;
    // A delta belongs to the frame before it, so the 0.5 of the second call is the length of the
    // first place and comes back as the estimate of the fifth call. Places from the third on share
    // one average: the last call gives (0.125 + 0.0625) / 2 = 0.09375. The opening 9 has no frame
    // before it and is ignored.
    for (const Call& c : {Call{1, 9, 0}, Call{1, 0.5f, 0}, Call{1, 0.25f, 0}, Call{1, 0.125f, 0.125f},
                          Call{2, 0.0625f, 0.5f}, Call{2, 1, 0.25f}, Call{2, 4, 0.09375f}})
        EXPECT_EQ(tracker.UpdateAndGetEstimatedDeltaTime(c.SimulationFrame, c.Delta), c.Estimate)
            << c.SimulationFrame << " " << c.Delta;

    // Frames that each follow a simulation frame fill the first ring; a seventeenth sample drops the oldest.
    FrameTimeTracker ring;
    ring.UpdateAndGetEstimatedDeltaTime(1, 0);
    float estimate = 0;
    for (int i = 1; i <= 16; ++i)
        estimate = ring.UpdateAndGetEstimatedDeltaTime(i + 1, static_cast<float>(i));
    // The mean of 1 to 16 is 8.5; once 17 pushes out the 1, the mean of 2 to 17 is 9.5.
    EXPECT_EQ(estimate, 8.5f);
    EXPECT_EQ(ring.UpdateAndGetEstimatedDeltaTime(18, 17), 9.5f);
}

} // namespace
} // namespace ZEVO::Testing
