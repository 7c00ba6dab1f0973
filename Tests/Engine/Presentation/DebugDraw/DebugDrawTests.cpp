/*
 * Checks the line lists that debug shapes are built from, and how long a drawer keeps them. The
 * first tests build meshes directly and need no scene. The others use a drawer in a stage with the
 * null backend, where running frames ages the shapes and turns their pointers.
 */
#include "Engine/Common/DebugToggle.h"
#include "Engine/Presentation/DebugDraw/DebugDrawer.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

namespace ZEVO::Testing {
namespace {

using namespace Platform;
using Engine::Presentation::DebugDrawer;
using Engine::Presentation::DebugMesh;

constexpr Color Red{1, 0, 0, 1};

TEST(DebugMeshes, CirclesAreWholeOrDashedAndPointTheirWay)
{
    struct Case {
        bool dotLine;
        std::size_t lines;
    };
    // 40 segments and the pointer make 41 lines. Dashing leaves out every other segment: 20 + 1 =
    // 21.
    for (const Case c : {Case{false, 41}, Case{true, 21}}) {
        DebugMesh circle;
        circle.CreateCircleWireFrame({1, 2, 3}, {0, 0, 5}, 2, Red, true, false, 40, c.dotLine);
        EXPECT_EQ(circle.Mesh.size(), c.lines) << "dashed " << c.dotLine;
        // The direction counts without its length: from z = 3 the pointer reaches one radius
        // further, to 3 + 2 = 5, not to 3 + 5.
        EXPECT_EQ(circle.SpinPoint, Vec3(1, 2, 5));
        for (const DebugMesh::Line& line : circle.Mesh)
            EXPECT_FLOAT_EQ(line.Start.y, 2) << "flat";
    }
}

TEST(DebugMeshes, ShapesHaveTheirLines)
{
    DebugMesh sector, sphere, box;
    sector.CreateCircleSectorWireFrame({0, 0, 0}, 1, 2, {1, 0, 0}, 90, Red, 10);
    sphere.CreateSphereWireFrame({0, 0, 0}, {0, 0, 1}, 1, Red, 20, false);
    box.CreateCubeWireFrame({0, 0, 0}, {2, 2, 2}, NoRotation, Red);
    EXPECT_EQ(sector.Mesh.size(), 10u + 10 + 2 + 1) << "two arcs, two sides and the pointer";
    // Three circles of 20 segments make 60 lines, and two more bring the sphere to 62.
    EXPECT_EQ(sphere.Mesh.size(), 3u * 21 - 1);
    EXPECT_EQ(box.Mesh.size(), 12u);
    // The sector faces +x: its first outer point lies 45 degrees to the left of that.
    EXPECT_NEAR(sector.Mesh.front().Start.x, 2 * std::sin(glm::radians(45.0f)), 1e-5);
    EXPECT_NEAR(sector.Mesh.front().Start.z, 2 * std::cos(glm::radians(45.0f)), 1e-5);
}

class Drawing : public testing::Test, public TestStage {
protected:
    Drawing() : TestStage(Backend::Null) { AddMainCamera({0, 10, -10}, {0, 0, 0}); }

    // Built after the TestStage base, whose scene it needs, and before the constructor's body adds
    // the camera.
    DebugDrawer& Drawer = Scene.Create("Drawer").Add<DebugDrawer>();
};

TEST_F(Drawing, ARectangleAimsAPointerFromItsCentre)
{
    Drawer.DrawRectangleWireFrame({0, 0, 0}, {0, 0, 3}, 2, 4, 1);
    const DebugMesh& rectangle = Drawer.Meshes().at(0);
    ASSERT_EQ(rectangle.Mesh.size(), 5u);
    // Half the width of 2 to the left and half the length of 4 ahead. The fifth line is the
    // pointer, from the middle of the front edge back to the centre.
    EXPECT_EQ(rectangle.Mesh[0].Start, Vec3(-1, 0, 2));
    EXPECT_EQ(rectangle.Mesh[4].Start, Vec3(0, 0, 2));
    EXPECT_EQ(rectangle.Mesh[4].End, Vec3(0, 0, 0));
}

TEST_F(Drawing, ShapesLastTheirTimeOrOneDrawing)
{
    EXPECT_EQ(DebugDrawer::Find(Scene), &Drawer);
    Drawer.DrawCircleSectorWireFrame({0, 0, 0}, 0, 1, {0, 0, 1}, 60, 20, 1);
    Drawer.DrawSphereWireFrameOneFrame({0, 0, 0}, 1, Red, 20, false);
    RunFrames(1, 0.1);
    EXPECT_EQ(Drawer.Meshes().size(), 1u) << "the sphere went with its drawing";
    // With the first frame this makes 1.1 s, past the sector's 1 s.
    RunFrames(10, 0.1);
    EXPECT_TRUE(Drawer.Meshes().empty());
}

// The first pass leaves the pointer where it was aimed, at z = 1. In the second, a quarter of a
// second takes it to z = -1.
TEST_F(Drawing, APointerTurnsOnlyWhileAreaSearchesAreDrawn)
{
    auto& toggles = Scene.AddService<Engine::DebugToggle>();
    for (const bool turning : {false, true}) {
        toggles.IsPanelActive = true;
        toggles.Stored.DrawAllAreaSearch = turning;
        Drawer.DrawCircleWireFrame({0, 0, 0}, {0, 0, 1}, 1, false, true, 40, 1);
        RunFrames(1, 0.25);
        const DebugMesh& circle = Drawer.Meshes().back();
        EXPECT_NEAR(circle.SpinPoint.x, 0, 1e-5) << turning;
        EXPECT_NEAR(circle.SpinPoint.z, turning ? -1 : 1, 1e-5) << "three quarters of a turn left";
        // Lets the circle's time of 1 s run out, so the next pass starts with an empty drawer.
        RunFrames(10, 0.1);
    }
}

TEST(DebugDrawers, ASceneWithoutOneDrawsNothing)
{
    TestStage stage(Backend::Null);
    EXPECT_EQ(DebugDrawer::Find(stage.Scene), nullptr);
}

} // namespace
} // namespace ZEVO::Testing
