/*
 * Exercises the frame tree of the game UI from outside: tests build frames from XML or script
 * functions, send clicks, drags and key input to a simulated stage, and read back positions, texts
 * and events. Many changes reach the scene objects only when frames run, so tests call RunFrames
 * between a change and its check. Raw references serve while the tree owns a frame; a FramePtr
 * keeps a frame usable after it is destroyed, and weak pointers show whether something was let go.
 * The last test draws every kind of frame and samples pixels of the picture.
 */
#include "Engine/Common/DebugToggle.h"
#include "Engine/UI/GameUi/Functions/AnimationFunctions.h"
#include "Engine/UI/GameUi/Functions/LayoutFunctions.h"
#include "Engine/UI/GameUi/Functions/PlacementFunctions.h"
#include "Engine/UI/GameUi/Functions/TextFunctions.h"
#include "Engine/UI/GameUi/Functions/TreeFunctions.h"
#include "Engine/UI/GameUi/Functions/ViewFunctions.h"
#include "Engine/UI/GameUi/UiAnimations.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Components/Renderer.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Skeleton/SkeletonGraphic.h"
#include "Platform/Ui/Tween/SceneTweens.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Tests/Engine/UI/GameUi/Support/HudStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <fmt/core.h>

namespace ZEVO::Engine::UI {
namespace {

using namespace Testing;

/// The screen is 400 by 300, so a child of the root lies around (200, 150).
class Frames : public testing::Test, public HudStage {
protected:
    // The name is copied into the callback, which runs long after this call has returned. The
    // callback also holds the fixture, so it must not be called once the test is over.
    Action Note(std::string event)
    {
        return [this, event] { events += event; };
    }

    // Callbacks append to it, so the text shows their order as well as which of them ran.
    std::string events;
};

TEST_F(Frames, RefusedChangesLeaveTheTreeAsItWas)
{
    Frame& root = BuildXml(R"(<Frame><Frame id="a"/><Frame id="b"/></Frame>)");
    // Positions count from 1, as the check for 2 after the move to the top shows, so 3 is past the
    // end of two children.
    EXPECT_THROW(SetFrameIndexInParent(ById(root, "a"), 3), std::out_of_range);
    EXPECT_THROW(CreateFrame(root, FrameType::List), std::logic_error);
    EXPECT_EQ(GetChildrenFrameCount(root), 2);

    MoveFrameToTop(ById(root, "a"));
    RunFrames();
    EXPECT_EQ(GetFrameIndexInParent(ById(root, "a")), 2);
    // The scene object's children follow the order of the frames, but only after a frame has run.
    EXPECT_EQ(root.Object()->Children().back(), ById(root, "a").Object());
}

TEST_F(Frames, ADestroyedFrameTakesAllItOwnsAlongAndStaysSafeToUse)
{
    const int framesBefore = Frame::UICount();
    Frame& root = BuildXml(R"(<VScroll><Camera id="camera" width="30.6" height="20" autoSize="true"/></VScroll>)");
    // Held on purpose beyond the destruction of the tree, to call functions on a frame that is
    // gone.
    const FramePtr camera = GetChildFrameById(root, "camera");
    AnimateCameraFrameViewportPosition(camera.get(), 1, 2, 3, 10, "linear");
    RunFrames();
    // A weak pointer, so that the test does not keep the texture alive itself. The width of 30.6
    // is cut to 30 whole pixels.
    const std::weak_ptr texture = Scene.FindFirst<Platform::Camera>()->Target;
    EXPECT_EQ(texture.lock()->Size(), Vec2(30, 20));

    DestroyFrame(&root);
    RunFrames(3);
    EXPECT_FALSE(FrameExists(camera.get()) || camera->Object() || camera->Parent());
    EXPECT_TRUE(texture.expired());
    // The count returns to its start although the test still holds a FramePtr, so it follows
    // destruction and not the release of memory.
    EXPECT_EQ(Frame::UICount(), framesBefore);
    // Neither call may throw. The tween count of zero shows that no new animation began and that
    // the viewport's ten-second one ended with its frame.
    AnimateFrameAlpha(camera.get(), 0, 1, 1, "linear");
    SetTextFrameTextExpression(*camera, "{u.MoveSpeed}");
    EXPECT_EQ(Platform::Tweens(Scene).ActiveCount(), 0);
    EXPECT_THROW(CreateFrame(*camera, FrameType::Text), std::logic_error);

    // With the manager gone too, a function that needs its canvas has to throw instead of reaching
    // for it.
    Manager.Object().DestroyNow();
    EXPECT_THROW(GetFrameCanvasPosition3D(*camera), std::logic_error);
}

TEST_F(Frames, UpdateFrameActivatesAncestorsForTheCallbackOnly)
{
    Frame& root = BuildXml(R"(<Frame active="false"><Frame id="inner" active="false"/></Frame>)");
    // Both the frame and its parent are inactive, so reading "on" needs the two switched on
    // together. A single "on" also proves that the callback ran exactly once.
    ActivateUiFrameAndRunCallback(ById(root, "inner"),
                                  [&] { events += ById(root, "inner").ActiveInHierarchy() ? "on" : "off"; });
    EXPECT_EQ(events, "on");
    EXPECT_FALSE(root.ActiveSelf() || ById(root, "inner").ActiveSelf());
}

TEST_F(Frames, ClicksRespectBlockingAndOtherPlayersRoots)
{
    Frame& button = BuildXml(R"(<Button width="100" height="100"/>)");
    button.Script.PauseMenuActions.push_back(Note("menu "));
    button.Script.XmlOnClick = Note("xml ");
    button.Script.SetCallback(FrameEvent::Click, Note("click "));
    button.Script.SetCallback(FrameEvent::ClickOutside, Note("outside "));
    // This button lies under the same pointer but in another player's root, so it must stay
    // silent.
    CreateFrame(Host.GetRootForPlayer(7), FrameType::Button)->Script.SetCallback(FrameEvent::Click, Note("stranger "));
    RunFrames();

    Click({200, 150});
    Click({10, 10});
    // The order is fixed: pause menu actions, the handler from the XML, then the script's
    // callback. Exchanging empties the record, so the next check sees new events only.
    EXPECT_EQ(std::exchange(events, ""), "menu xml click outside ");
    Manager.BlockUiInput(true);
    Click({200, 150});
    // Blocking stops the XML handler and the script callback, but not the pause menu actions.
    EXPECT_EQ(std::exchange(events, ""), "menu ");
    Manager.WhitelistUi(button);
    // The handler destroys the frame that stores it, so the frame must be kept alive until the
    // handler returns. The script's Click callback, next in turn, must no longer run.
    button.Script.XmlOnClick = [&] { button.Destroy(); };
    Click({200, 150});
    EXPECT_EQ(events, "menu ");
}

TEST_F(Frames, BlockingStopsAllScrollingButTheWhitelisted)
{
    // Without inertia the position stays where the drag ends. The content is 700 wider than the
    // view, so the result is not cut off at either end.
    Frame& scroll =
        BuildXml(R"(<HScroll width="200" height="100" inertia="false"><Frame width="900" height="50"/></HScroll>)");
    Manager.BlockUiInput(true);
    RunFrames(2);
    Drag({280, 150}, {120, 150});
    EXPECT_EQ(GetScrollFrameScrollPosition(scroll), 0);
    Manager.WhitelistUi(scroll);
    RunFrames(2);
    Drag({280, 150}, {120, 150});
    // The drag covers 160 pixels, of which 144 become scrolling.
    EXPECT_NEAR(GetScrollFrameScrollPosition(scroll), 144, 0.01);
}

/// A script may whitelist in a loop: each frame is held once, and a destroyed one is let go.
TEST_F(Frames, WhitelistingWithoutEndHoldsEachFrameOnceAndNoneThatIsGone)
{
    Frame& root = BuildXml("<Frame/>");
    Manager.BlockUiInput(true);
    const FramePtr kept = CreateFrame(root, FrameType::Button);
    // Watches a frame that was whitelisted and then destroyed. If the whitelist owned its frames,
    // this would not expire.
    std::weak_ptr<Frame> first;
    for (int i = 0; i < 1000; ++i) {
        Manager.WhitelistUi(*kept);
        const FramePtr gone = CreateFrame(root, FrameType::Button);
        if (i == 0)
            first = gone;
        Manager.WhitelistUi(*gone);
        EXPECT_FALSE(Host.IsInputBlocked(*gone));
        gone->Destroy();
    }
    RunFrames();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(Host.IsInputBlocked(*kept));
    // A new button is still blocked, so a thousand entries have not opened the input for others.
    EXPECT_TRUE(Host.IsInputBlocked(*CreateFrame(root, FrameType::Button)));
}

TEST_F(Frames, ACameraFrameTellsOfItsCameraAndMakesANewPictureForANewFilter)
{
    // The camera comes with the frame's scene object, which an inactive frame does not make yet.
    Frame& frame = ById(BuildXml(R"(<Frame><Camera id="camera" size="x=64;y=32" active="false"/></Frame>)"), "camera");
    std::vector<Platform::Camera*> told;
    frame.OnCameraInitialized.Add([&](Platform::Camera& camera) { told.push_back(&camera); });
    // Added and removed at once: if removal did not work, this handler would fail the test when
    // the camera appears.
    frame.OnCameraInitialized.Remove(frame.OnCameraInitialized.Add([&](Platform::Camera&) { FAIL(); }));
    // The filter can be asked for before there is a camera, and is Point by default.
    EXPECT_EQ(GetCameraFilterMode(frame), Platform::TextureFilter::Point);
    RunFrames();
    EXPECT_TRUE(told.empty());
    frame.SetActive(true);
    RunFrames(2);
    Platform::Camera* camera = Scene.FindFirst<Platform::Camera>();
    EXPECT_THAT(told, testing::ElementsAre(camera));
    // Holding the old texture also keeps its address in use, so the comparison below cannot take a
    // new texture at the same address for the old one.
    const std::shared_ptr first = camera->Target;
    EXPECT_EQ(first->Filter, Platform::TextureFilter::Point);

    SetCameraFrameType(frame, true, true);
    RunFrames();
    EXPECT_EQ(GetCameraFilterMode(frame), Platform::TextureFilter::Bilinear);
    EXPECT_NE(camera->Target, first);
    EXPECT_EQ(camera->Target->Filter, Platform::TextureFilter::Bilinear);
    EXPECT_EQ(camera->Target->Depth(), nullptr);
    EXPECT_EQ(camera->Target->Size(), Vec2(64, 32));
    // The camera itself stayed and only its texture was replaced, so listeners are not told again.
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(Frames, AContentAlignmentPinsOnlyItsOwnAxes)
{
    Frame& scroll = BuildXml(R"(<Scroll width="200" height="100"><Frame width="900" height="50"/></Scroll>)");
    RunFrames();
    Platform::RectTransform& content = Platform::RectOf(*scroll.ScrollContent()->Object());
    // Values that no keyword sets, so an axis that is left alone can be told from one that is
    // pinned.
    content.SetPivot({0.5f, 0.5f});
    content.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    struct Case {
        const char* keyword;
        Vec2 pivot, anchorMin, anchorMax;
    };
    // The cases build on each other. Top pins y and leaves x at 0.5; left then pins x and keeps
    // the y of 1 from before. The middle keyword changes neither axis, so the values of
    // bottom-right remain. Top with a capital shows that case does not matter.
    for (const Case c : {Case{"Top", {0.5f, 1}, {0.25f, 1}, {0.75f, 1}}, Case{"left", {0, 1}, {0, 1}, {0, 1}},
                         Case{"bottom-right", {1, 0}, {1, 0}, {1, 0}}, Case{"middle", {1, 0}, {1, 0}, {1, 0}}}) {
        SetScrollFrameScrollContentAlignment(scroll, c.keyword);
        EXPECT_EQ(content.Pivot(), c.pivot) << c.keyword;
        EXPECT_EQ(content.AnchorMin(), c.anchorMin) << c.keyword;
        EXPECT_EQ(content.AnchorMax(), c.anchorMax) << c.keyword;
    }
    Frame& vertical = BuildXml(R"(<VScroll width="200" height="100"/>)");
    RunFrames();
    Platform::RectTransform& column = Platform::RectOf(*vertical.ScrollContent()->Object());
    const Vec2 pivot = column.Pivot();
    // A list that scrolls up and down keeps its own pivot when asked for a horizontal alignment.
    SetScrollFrameScrollContentAlignment(vertical, "left");
    EXPECT_EQ(column.Pivot(), pivot);
}

TEST_F(Frames, TooltipsNestAndLeaveWithTheirFrame)
{
    Frame& outer = BuildXml(
        R"(<Button width="380" height="200" tooltipText="outer"><Text id="inner" text="mm" tooltipText="inner"/></Button>)");
    // An inactive tooltip counts as empty, even if its label still holds the last text.
    const auto shown = [&] { return Host.Tooltip.Object().IsActive() ? Host.Tooltip.Text().Text : ""; };
    Hover({200, 150});
    EXPECT_EQ(shown(), "inner");
    EXPECT_EQ(Platform::RectOf(Host.Tooltip.Background()).ScreenRect().X, 200 + 32 + 16);
    // The pointer does not move: hiding the inner frame is enough to bring back the tooltip of the
    // one around it.
    ById(outer, "inner").SetActive(false);
    RunFrames();
    EXPECT_EQ(shown(), "outer");
    Hover({380, 150});
    // On the usual side the tooltip would start at 380 + 48 = 428, past the screen's 400, so it
    // goes to the left of the pointer with its right edge at 364.
    EXPECT_NEAR(Platform::RectOf(Host.Tooltip.Background()).ScreenRect().Max().x, 380 - 16, 0.01);
    // The button spans 50 to 250 in height, so this point is outside and the tooltip must go.
    Hover({200, 10});
    EXPECT_EQ(shown(), "");
}

TEST_F(Frames, AnInputKeepsWhatTheUserTypedThroughOtherChanges)
{
    Frame& input = BuildXml(R"(<Input width="300" height="40" text="a"/>)");
    // The field reaches from 50 to 350, so this hits it far right of its short text and puts the
    // typing position after the "a".
    Click({340, 150});
    Type("b");
    // Changing the font refreshes the look of the field, which must not bring back the "a" from
    // the XML. The size of 10.7 ends up as 21, twice its value cut to a whole number.
    SetInputFrameFontSize(input, 10.7f);
    RunFrames();
    EXPECT_EQ(GetInputFrameText(input), "ab");
    EXPECT_EQ(input.Look().Input.FontSize, 21);
}

TEST_F(Frames, AnAnimationReplacesTheEarlierOneOfItsKind)
{
    LogCapture log;
    Frame& frame = BuildXml("<Frame/>");
    Host.UiSizeMultiplier = 2;
    const Tween first = AnimateFrameHorizontalOffset(&frame, 0, 100, 1, "OUTQUAD");
    const Tween second = AnimateFrameHorizontalOffset(&frame, 10, 20, 1, "wobble");
    // The -1 repeats without end. The unknown loop kind is accepted without an error, since the
    // log holds just the one for the ease.
    SetFrameAnimationLoops(second, -1, "unknown");
    RunFrames(5, 0.25);
    EXPECT_FALSE(first.IsActive());
    // After 1.25 s the offset is 35, or 17.5 times the multiplier of 2. That is three quarters of
    // the way from 10 to 20: what a linear run shows that turned back at 1 s.
    EXPECT_FLOAT_EQ(frame.Position().x, 200 + 35);
    // Stopping with true jumps to the end value, 20 times 2, without waiting for a frame.
    StopFrameAnimationLoops(second, true);
    EXPECT_EQ(frame.Layout().Offset.x, 40);
    EXPECT_THAT(log.Errors, testing::ElementsAre("Invalid ease value: wobble"));
}

/// A script may give a bad ease at every call: only so many are reported, each cut as every name from a script is.
TEST_F(Frames, InvalidEasesAreReportedCutAndOnlySoMany)
{
    LogCapture log;
    Frame& frame = BuildXml("<Frame/>");
    // The number added in the loop makes every name different, so dropping repeated names would
    // not be enough to keep the log short.
    const std::string big(100'000, 'w');
    for (int i = 0; i < 1000; ++i)
        AnimateFrameAlpha(&frame, 0, 1, 1, big + std::to_string(i));
    // An ASSERT, because the next line reads the first entry and needs it to exist.
    ASSERT_EQ(log.Errors.size(), static_cast<std::size_t>(InGameUi::RepeatedReports));
    EXPECT_EQ(log.Errors[0], "Invalid ease value: " + Platform::Log::Name(big + "0"));
    EXPECT_THAT(log.Warnings, testing::ElementsAre(fmt::format(
                                  "The scripts gave more than {} invalid ease values; the others are not reported.",
                                  InGameUi::RepeatedReports)));
}

TEST_F(Frames, AMouseCursorFrameReplacesTheSystems)
{
    Frame& cursor = BuildXml("<Frame/>");
    SetMouseCursorFrame(cursor);
    Hover({30, 40});
    EXPECT_EQ(cursor.Position(), Vec3(30, 40, 0));
    // The system's pointer is hidden, or two cursors would show at once.
    EXPECT_FALSE(Scene.Screen().ShowCursor);
}

TEST_F(Frames, TheInspectorNamesTheFramesUnderThePointer)
{
    BuildXml(R"(<Frame><Text id="title" width="50" height="20"/></Frame>)");
    DebugToggle& toggles = Scene.AddService<DebugToggle>();
    // Both switches are needed here: the debug panel as a whole and the inspector within it.
    toggles.IsPanelActive = toggles.Stored.CustomUiInspector = true;
    Host.Inspector.FrameToHighlight = "Test,0,0";
    Host.ForceLayout = true;
    Hover({200, 150});
    SceneObject& debug = *Manager.Object().Find("DebugUi");
    // The innermost frame comes first, then its parents. The outer frame has no size in the XML
    // and takes that of its text.
    EXPECT_EQ(debug.Find("InGameUIDebugInfo/SimulationInfo")->Get<Platform::Label>()->Text,
              "Text: Text 01\n  Id: title\n  size: (50.00, 20.00)\nFrame: Test\n  size: (50.00, 20.00)\n");
    // The highlight covers the text: 50 by 20 around (200, 150) starts at (175, 140).
    EXPECT_EQ(Platform::RectOf(*debug.Find("InGameUI")).ScreenRect(), (Platform::Rect{175, 140, 50, 20}));
}

TEST_F(Frames, TheInspectorLooksThroughThePlayersRootsByPlayer)
{
    // Made in the order 5, 2 and both under the pointer, so naming player 2 first shows that roots
    // are searched by player number and not by age.
    for (const int player : {5, 2}) {
        const FramePtr text = CreateFrame(Host.GetRootForPlayer(player), FrameType::Text);
        SetFrameSize(*text, 50, 20);
        text->Name = fmt::format("Of {}", player);
    }
    RunFrames();
    DebugToggle& toggles = Scene.AddService<DebugToggle>();
    toggles.IsPanelActive = toggles.Stored.CustomUiInspector = true;
    Hover({200, 150});
    SceneObject& debug = *Manager.Object().Find("DebugUi");
    EXPECT_THAT(debug.Find("InGameUIDebugInfo/SimulationInfo")->Get<Platform::Label>()->Text,
                testing::StartsWith("Text: Of 2\n"));
}

TEST_F(Frames, AMenuShownWhileItIsHidingEndsUpVisible)
{
    SceneObject& menu = Scene.Create("Menu");
    UiAnimations::HideTowerMenu(menu);
    RunFrames();
    // The hiding is one frame old. What it does at its end must be called off, or it would switch
    // the menu off after it has been shown.
    UiAnimations::ShowTowerMenu(menu);
    RunFrames(30);
    EXPECT_TRUE(menu.IsActive());
    EXPECT_EQ(menu.LocalScale, Vec3(1));
}

TEST(FrameDrawing, EveryKind)
{
    HudStage stage(Backend::Gl, 900, 520);
    LogCapture log;
    // The list in the grid below makes its items from Row, so this file has to be known before the
    // grid is built.
    stage.Manager.SetUiXmls(
        {{"m", R"(<UI><Button name="Row" matchParentWidth="true" padding="0" backgroundImageColor="#60a060ff">
                                           <Text text="Item" fontSize="18"/></Button></UI>)"}});
    // Five columns of 170 with gaps of 8 take 882 of the 900 pixels, so the twelve cells fill
    // three rows. The constant is not a child and takes no index: the first mask is cell 8 and the
    // holder cell 11.
    Frame& grid = stage.BuildXml(R"(<Grid cellWidth="170" cellHeight="160" spacing="8">
      <Constant name="blue" value="#3060a0ff"/>
      <Button backgroundImageColor="@blue"><Text text="Button"/></Button>
      <VStack spacing="2"><Text text="Latin"/><Text text="中文" color="r=1,g=0.8"/><Text text="العربية"/><UserInputText text="&lt;b&gt;raw" height="30" width="100"/></VStack>
      <VStack spacing="8"><Input height="40" placeholder="Name"/><Input height="40" text="Typed"/></VStack>
      <HStack spacing="4"><Highlight width="50" height="90"/><Button enable="false" width="50" height="90"/></HStack>
      <Frame width="120" height="120" backgroundImage="UiCircle" backgroundImageFillRadial="true" backgroundImageFillAmount="0.7"/>
      <VScroll backgroundImageColor="#303030ff"><List itemName="Row" itemSize="36" spacing="8" itemCount="100"/></VScroll>
      <HScroll backgroundImageColor="#303030ff"><Text text="Scrolls sideways for ever" wrapping="false" width="320"/></HScroll>
      <Scroll backgroundImageColor="#303030ff"><Frame width="260" height="260" backgroundImage="UiCircle"/></Scroll>
      <Mask width="150" height="150" backgroundImage="UiCircle"><Frame width="200" height="80" backgroundImageColor="#c04040ff"/></Mask>
      <Mask><StencilMask width="80" height="80" backgroundImage="UiCircle"/><Frame width="150" height="150" backgroundImageColor="@blue"/></Mask>
      <Camera width="150" height="150" autoSize="true" position="z=-3" cameraBackgroundColor="#206060ff"/>
      <Frame id="holder"/></Grid>)");

    // Gives the camera frame something to show; its camera stands at z = -3 and looks at the cube.
    auto& cube = stage.Scene.Create("Cube").Add<Platform::MeshRenderer>();
    cube.Mesh = Platform::MakeCube();
    cube.Object().LocalRotation = Platform::FromEuler({30, 40, 0});
    // The asset has to be listed with the level before a frame can ask for it by the name "flag".
    stage.Level->UsedSkeletonAnimations["flag"] = std::make_shared<Platform::SkeletonAsset>(
        "flag", R"({"bones": [{"name": "b", "rotation": 30, "scale": [100, 40]}], "animations": {"idle": []},
                    "slots": [{"name": "s", "bone": "b", "attachments": [{"region": "r"}]}]})",
        "r 0 0 1 1", Platform::MakeSolidTexture({1, 0, 1}));
    const FramePtr skeleton = CreateFrame(ById(grid, "holder"), FrameType::Skeleton);
    // Without an asset there is no list of animations to return, so the call throws.
    EXPECT_THROW(GetSkeletonFrameAnimations(*skeleton), std::logic_error);
    SetSkeletonFrameAsset(*skeleton, "flag");
    EXPECT_THAT(GetSkeletonFrameAnimations(*skeleton), testing::ElementsAre("idle"));
    stage.RunFrames(2);

    const Platform::Image picture = stage.SavePicture("frames");
    // Frame positions count up from the bottom and picture rows down from the top, hence the
    // flipped y. The second argument moves the sample to the right of the cell's centre.
    const auto at = [&](int cell, int right) {
        const Vec3 centre = grid.Children()[cell]->Position();
        return picture.At(static_cast<int>(centre.x) + right, picture.Height - static_cast<int>(centre.y));
    };
    // The mask is a circle with a radius of 75 and its content reaches 100 to each side. At 70 the
    // content shows; at 80 the circle has cut it off.
    EXPECT_THAT(at(8, 70), ColorNear({0.75f, 0.25f, 0.25f}));
    EXPECT_THAT(at(8, 80), ColorNear(Color::Black));
    // A stencil mask works the other way round: the blue frame covers this point, but the circle
    // of the stencil leaves a hole in it.
    EXPECT_THAT(at(9, 0), ColorNear(Color::Black));
    // Far enough from the centre to miss the cube, so this is the camera's background: 0x20 of 255
    // is about 0.125 and 0x60 about 0.375.
    EXPECT_THAT(at(10, 70), ColorNear({0.125f, 0.375f, 0.375f}));
    EXPECT_THAT(at(11, 0), ColorNear({1, 0, 1}));
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

} // namespace
} // namespace ZEVO::Engine::UI
