/*
 * Checks the home scene's camera limits, input, press feedback and developer tools by calling them
 * directly or by running frames in a test scene and reading the result. The fixture
 * HomeWorldUnderThePanel puts a clickable object behind an open panel, so that one pointer
 * position hits both; a press injected there should reach the world only once the panel is closed.
 * The later tests cover the overlays, which take their text from the log, the frames or the
 * terrain. Changes to the switches in DebugToggle show after the next frame.
 */
#include "Engine/Common/DebugToggle.h"
#include "Engine/Player/Developer/DebugTogglePanel.h"
#include "Engine/Terrain/Props/PropPlacementControl.h"
#include "Engine/Terrain/TerrainIo.h"
#include "Game/Shell/Home/DeveloperOverlays.h"
#include "Game/Shell/Home/HomeScene.h"
#include "Game/Shell/Home/HomepageInputController.h"
#include "Game/Shell/Home/WorldObjectButton.h"
#include "Platform/Graphics/Resources/Mesh.h"
#include "Platform/Scene/MeshCollider.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Events/EventSystem.h"
#include "Platform/Ui/UiAssetTypes.h"
#include "Tests/Platform/Core/Support/LogCapture.h"
#include "Tests/Platform/Graphics/Support/TestStage.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace ZEVO::Testing {
namespace {

using Platform::Vec2;
using Platform::Vec3;
using Tolvane::HomepageCameraController;

TEST(HomepageCamera, BoundLinesProjectPointsOutsideOntoTheLine)
{
    const HomepageCameraController::Line& left = HomepageCameraController::Bounds::Left;
    Vec2 clamped;
    EXPECT_TRUE(left.InsideLine({14, 14}, clamped)) << "the middle of the homepage";
    EXPECT_FALSE(left.InsideLine({-5, -5}, clamped));
    // The normal is perpendicular to the line, so a zero dot product means that no distance to the
    // line is left.
    EXPECT_NEAR(glm::dot(clamped - left.A, left.InsideNormal), 0, 1e-4f) << "the clamped point lies on the line";
    // The projection onto the way from A to B, divided by its length twice, is the fraction of
    // that way: 0 at A, 1 at B. The point (-5, -5) should land near the middle.
    EXPECT_NEAR(glm::dot(clamped - left.A, left.B - left.A) / glm::length(left.B - left.A) /
                    glm::length(left.B - left.A),
                0.5f, 0.1f);
}

TEST(HomepageCamera, TheSpringBackEasesOutToItsEnd)
{
    struct Case {
        float Time;
        float Expected;
    };
    // The easing follows 1 - (1 - t)^2. At 0.4 of 0.8 seconds t is 0.5, giving 0.75 and a y of 6;
    // a time past the end, such as 2, stays at the end.
    for (const Case c : {Case{0, 0}, Case{0.4f, 0.75f}, Case{0.8f, 1}, Case{2, 1}})
        EXPECT_NEAR(HomepageCameraController::QuadraticInterpolate({0, 0}, {4, 8}, 0.8f, c.Time).y, 8 * c.Expected,
                    1e-4f)
            << c.Time;
    // A duration this close to zero counts as finished, so time 0 already gives the end rather
    // than the start.
    EXPECT_EQ(HomepageCameraController::QuadraticInterpolate({0, 0}, {4, 8}, 0.0005f, 0), Vec2(4, 8));
}

TEST(HomepageInput, AListenerIsListedOnceAndAnUnknownOneIsReported)
{
    TestScene stage;
    Platform::SceneObject& object = stage.Scene.Create("Input");
    auto& input = object.Add<Tolvane::HomepageInputController>();
    auto& owner = object.Add<Tolvane::SelectableAnimator>();
    LogCapture log;
    input.RegisterInputListener({owner, "camera", [](const auto&) {}});
    input.RegisterInputListener({owner, "camera", [](const auto&) {}});
    EXPECT_TRUE(log.Contains("callback camera has already been added as listener."));
    input.DeregisterInputListener(&owner, "camera");
    input.DeregisterInputListener(&owner, "camera");
    EXPECT_TRUE(log.Contains("callback camera does not exist in listener list."));
}

TEST(PressFeedback, AMirroredElementStaysMirroredAndEndsAtUnitSize)
{
    TestScene stage;
    Platform::SceneObject& element = stage.Scene.Create("Element");
    element.LocalScale = Vec3(-2, 2, 1);
    const Vec3 sign(-1, 1, 1);
    // The target is 1.1 times the sign, not times the current scale: from 2 the element goes to
    // 1.1, not to 2.2. Passing the sign separately keeps the x of a mirrored element negative.
    Tolvane::PlayPressDown(element, Tolvane::SelectableAnimator::AnimationType::Enlarge, sign);
    stage.RunFrames(30);
    EXPECT_NEAR(element.LocalScale.x, -1.1f, 1e-4f);
    EXPECT_NEAR(element.LocalScale.y, 1.1f, 1e-4f);
    Tolvane::PlayPressUp(element, Tolvane::SelectableAnimator::AnimationType::Enlarge, sign);
    stage.RunFrames(30);
    EXPECT_NEAR(element.LocalScale.x, -1, 1e-4f);
    EXPECT_NEAR(element.LocalScale.z, 1, 1e-4f);
}

/// The home world drawn behind the developer's panel, opened as F1 opens it: a clickable object stands where the ray
/// through the middle of the panel meets the ground, and a listener beside the camera's notes every event of the input.
class HomeWorldUnderThePanel : public testing::Test {
protected:
    HomeWorldUnderThePanel()
    {
        Platform::AddUiAssetTypes(m_stage.Assets);
        Tolvane::AddShellHomeTypes(m_stage.Assets);
        m_stage.Scene.Create("EventSystem").Add<Platform::EventSystem>();
        m_stage.AddMainCamera({0, 10, -10}, {0, 0, 0});
        auto& input = m_stage.Scene.Create("HomepageWorld").Add<Tolvane::HomepageInputController>();
        input.RegisterInputListener(
            {input, "notes", [this](const auto& event) { m_phases.push_back(event.InputPhase); }});
        Tolvane::AddDeveloperTools(m_stage.Scene);
        Tolvane::ToggleDeveloperPanel(m_stage.Scene);
        // The window takes its size as it is drawn.
        m_stage.RunFrames(3);
        m_panel = m_stage.Scene.FindFirst<Engine::Player::DebugTogglePanel>();
        EXPECT_GT(m_panel->WindowRect().Height, 100);
        m_onThePanel = m_panel->WindowRect().Center();
        const Platform::Camera& camera = *Platform::Camera::Main(m_stage.Scene);
        const Platform::Ray ray = camera.ScreenRay(m_onThePanel);
        Platform::SceneObject& beacon = m_stage.Scene.Create("Beacon");
        // The ground is the plane y = 0. The camera has to look down for the ray to meet it, so if
        // the camera or the panel is placed elsewhere, this distance must still exist.
        beacon.LocalPosition = ray.At(*ray.DistanceToPlane(Vec3(0), Vec3(0, 1, 0)));
        beacon.LocalScale = Vec3(2);
        beacon.Add<Platform::MeshCollider>().Shape = Platform::MakeCube();
        beacon.Add<Tolvane::WorldObjectButton>().OnClick.Add([this] { ++m_clicks; });
        m_stage.RunFrames();
    }

    /// The pointer goes to `at` and the left button down there, in one frame, and up in another.
    void Press(Vec2 at, Vec2 releasedAt)
    {
        m_stage.Scene.Input().InjectMouseMove(at);
        m_stage.Scene.Input().InjectKey(Platform::Key::MouseLeft, true);
        // Frames run with the button down before the pointer moves on, so the press is handled at
        // its own place and a different releasedAt makes a drag.
        m_stage.RunFrames(2);
        m_stage.Scene.Input().InjectMouseMove(releasedAt);
        m_stage.RunFrames(2);
        m_stage.Scene.Input().InjectKey(Platform::Key::MouseLeft, false);
        m_stage.RunFrames(2);
    }

    TestStage m_stage{Backend::Null, 1280, 720};
    Engine::Player::DebugTogglePanel* m_panel = nullptr;
    /// The middle of the panel where it first opened: a drag on its background moves it.
    Vec2 m_onThePanel{};
    std::vector<Tolvane::HomepageInputController::Phase> m_phases;
    int m_clicks = 0;
};

TEST_F(HomeWorldUnderThePanel, APressOnThePanelReachesNeitherTheWorldsButtonsNorItsCamera)
{
    using Phase = Tolvane::HomepageInputController::Phase;
    // Hands over the phases noted since the last call and empties the record, so each check sees
    // its own press. Phase::None is left out, or idle frames would fill the list.
    const auto events = [this] {
        std::vector<Phase> seen;
        std::ranges::copy_if(m_phases, std::back_inserter(seen), [](Phase phase) { return phase != Phase::None; });
        m_phases.clear();
        return seen;
    };
    // Without this the test could pass for the wrong reason: a beacon that is not under the
    // pointer would not be clicked either.
    ASSERT_TRUE(m_stage.Scene.FindFirst<Tolvane::WorldObjectButton>()->IsPointOnSelf(m_onThePanel));
    events();

    // In the frame that the pointer arrives over the panel, as after it has rested there.
    Press(m_onThePanel, m_onThePanel);
    EXPECT_EQ(m_clicks, 0) << "the click on the panel did not press the object behind it";
    EXPECT_EQ(events(), std::vector<Phase>{}) << "the camera was not told";
    Press(m_onThePanel, {1200, 360});
    EXPECT_EQ(events(), std::vector<Phase>{}) << "a drag that began on the panel does not move the world";

    Tolvane::ToggleDeveloperPanel(m_stage.Scene);
    m_stage.RunFrames();
    // The counterpart to the checks above: the same press at the same point now gets through, so
    // it was the panel that held it back.
    Press(m_onThePanel, m_onThePanel);
    EXPECT_EQ(m_clicks, 1) << "with the panel closed the same click presses the object";
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(events(), (std::vector<Phase>{Phase::Down, Phase::Up}));
}

} // namespace
} // namespace ZEVO::Testing

#include "Platform/Ui/Widgets/Label.h"

namespace ZEVO::Testing {
namespace {

TEST(LogViewer, ShowsEachTextOnceNewestOnTopAndAtMostAHundred)
{
    TestScene stage;
    Platform::SceneObject& view = stage.Scene.Create("LogView");
    Platform::SceneObject& line = view.CreateChild("LogText");
    auto& label = line.Add<Platform::Label>();
    line.SetActive(false);
    auto& viewer = view.Add<Tolvane::LogViewer>();
    viewer.LogView = view;
    viewer.LogText = label;
    stage.RunFrames();

    for (int i = 0; i < 50; ++i)
        Platform::Log::Info("same");
    stage.RunFrames();
    EXPECT_EQ(viewer.Shown(), std::vector<std::string>{"same"});
    EXPECT_EQ(view.Children().front()->Get<Platform::Label>()->Text, "same");

    for (int i = 1; i <= 100; ++i)
        Platform::Log::Info("line {}", i);
    stage.RunFrames();
    const std::vector<std::string> shown = viewer.Shown();
    ASSERT_EQ(shown.size(), 100u);
    EXPECT_EQ(shown.front(), "line 1") << "the oldest went";
    // Shown() runs from oldest to newest, the view's children the other way, so the newest is the
    // first child.
    EXPECT_EQ(view.Children().front()->Get<Platform::Label>()->Text, "line 100");
}

TEST(ScreenStats, ShowsTheResolutionAndCountsTheFramesOfEachWholeSecond)
{
    TestScene stage;
    stage.Scene.Screen().RefreshRate = 75;
    Platform::SceneObject& overlay = stage.Scene.Create("ScreenStats");
    auto& label = overlay.CreateChild("Text").Add<Platform::Label>();
    overlay.Add<Tolvane::ScreenStats>();
    // Three frames of 0.25 seconds make 0.75, so no count is shown yet; the fourth completes the
    // second and gives 4. 0.25 is exact in binary, so the sum reaches 1 without rounding.
    stage.RunFrames(3, 0.25);
    EXPECT_EQ(label.Text, "Resolution: 1280 x 720 @ 75\nScreen FPS: 0\nLevel FPS: 0\n") << "no second has passed";
    stage.RunFrames(1, 0.25);
    EXPECT_EQ(label.Text, "Resolution: 1280 x 720 @ 75\nScreen FPS: 4\nLevel FPS: 0\n") << "no level runs";
}

TEST(PropLayerInfo, ListsTheLoadedLayersWhileItsSwitchIsOn)
{
    TestScene stage;
    auto& toggles = stage.Scene.AddService<Engine::DebugToggle>();
    toggles.IsPanelActive = true;
    auto& terrain = stage.Scene.Create("Terrain").Add<Engine::Terrain::TerrainIo>();
    terrain.PropController = terrain.Object().CreateChild("Props").Add<Engine::Terrain::PropPlacementControl>();
    // Trees is not loaded, so it is neither counted nor listed: 2 of the 3 layers remain.
    for (const auto& [id, name, loaded] : {std::tuple{1, "Rocks", true}, {2, "Trees", false}, {3, "Huts", true}})
        terrain.PropController->PropLayerDict.Set(id, {.LayerName = name, .IsLoaded = loaded});
    Platform::SceneObject& overlay = stage.Scene.Create("PropLayerInfo");
    auto& label = overlay.CreateChild("Text").Add<Platform::Label>();
    overlay.Add<Tolvane::PropLayerInfo>();

    stage.RunFrames();
    EXPECT_EQ(label.Text, "") << "the switch is off";
    // Nothing but this switch changes between the two checks, so the text must depend on it.
    toggles.Stored.ShowPropLayerInfo = true;
    stage.RunFrames();
    EXPECT_EQ(label.Text, "Loaded PropLayers: 2\nLayer Rocks \nLayer Huts \n");
}

TEST(DeveloperOverlays, ShowWhileThePanelIsOpenEachBehindItsSwitch)
{
    TestScene stage;
    auto& toggles = stage.Scene.AddService<Engine::DebugToggle>();
    Platform::SceneObject& overlays = stage.Scene.Create("DeveloperOverlays");
    // The component sits on the parent and switches its children, so hiding them does not
    // deactivate the object it runs on.
    overlays.Add<Tolvane::DeveloperOverlays>();
    Platform::SceneObject& stats = overlays.CreateChild("ScreenStats");
    stats.Add<Tolvane::ScreenStats>();
    auto& viewer = overlays.CreateChild("LogViewer").Add<Tolvane::LogViewer>();
    viewer.LogView = overlays.CreateChild("Log");

    struct Case {
        bool PanelOpen, Fps, StatsShown, LogShown;
    };
    // The first case shows that a closed panel hides both, even with the FPS switch on. In the
    // second the FPS switch hides the statistics while the log is shown, and in the third the
    // statistics come back on the same objects.
    for (const Case& c :
         {Case{false, true, false, false}, Case{true, false, false, true}, Case{true, true, true, true}}) {
        toggles.IsPanelActive = c.PanelOpen;
        toggles.StoredHud.ShowFps = c.Fps;
        stage.RunFrames();
        EXPECT_EQ(stats.IsActiveSelf(), c.StatsShown) << c.PanelOpen << c.Fps;
        EXPECT_EQ(viewer.LogView->IsActiveSelf(), c.LogShown) << c.PanelOpen << c.Fps;
    }
}

} // namespace
} // namespace ZEVO::Testing
