/*
 * Drives whole widgets through a stage: each test builds a canvas from JSON, injects mouse, touch
 * or key input, runs frames and reads the state or the events that result. Coordinates are screen
 * pixels with y pointing up. Callbacks write into the shared string `clicks`, so one comparison
 * shows which events came and in what order.
 */
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Events/EventSystem.h"
#include "Platform/Ui/Tween/SceneTweens.h"
#include "Platform/Ui/Widgets/Dropdown.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/ScrollRect.h"
#include "Tests/Platform/Ui/Support/UiStage.h"

namespace ZEVO::Platform {
namespace {

/// The screen is 400 by 300, so a child of the canvas lies around (200, 150).
class Widgets : public testing::Test, public Testing::UiStage {
protected:
    // The callback keeps references to the fixture and the button, so the button must exist for as
    // long as it can be clicked.
    void CountClicks(SceneObject& button)
    {
        button.Get<Button>()->OnClick.Add([this, &button] { clicks += button.Name; });
    }

    std::string clicks;
};

TEST_F(Widgets, RectanglesFollowTheScreenAndItsSafeArea)
{
    SceneObject& canvas = Build(R"({
      "components": [{"type": "Canvas", "Scaler": {"Mode": "Expand", "ReferenceResolution": [200, 100]}}],
      "children": [{"name": "Safe", "components": [{"type": "SafeArea"}], "children": [
        {"name": "Bar", "position": [0, -5, 0], "components": [
          {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [-20, 10]}]}]}]})");
    SceneObject& bar = *canvas.Find("Safe/Bar");
    // Expand takes the smaller of 400 / 200 and 300 / 100, so a unit is 2 pixels and the canvas
    // 200 by 150 units. The bar is 200 - 20 = 180 units wide and 10 high, with its top 5 below the
    // edge: from 135 to 145, or 270 to 290 in pixels.
    EXPECT_EQ(RectOf(bar).ScreenRect(), (Rect{20, 270, 360, 20}));
    EXPECT_EQ(RectOf(Scene.Instantiate(bar, bar.Parent())).ScreenRect(), RectOf(bar).ScreenRect());

    Scene.Screen() = {.Width = 800, .Height = 100, .UnsafeInsets = {100, 0, 0, 0}};
    RunFrames();
    // The scale is now 1, the smaller of 4 and 1. The inset leaves 700 pixels from x = 100, and
    // the bar takes 10 less on each side.
    EXPECT_EQ(RectOf(bar).ScreenRect(), (Rect{110, 85, 680, 10}));

    bar.SetPosition({450, 50, 0});
    // The anchor is the middle of the safe area's top edge, (450, 100).
    EXPECT_EQ(RectOf(bar).AnchoredPosition(), Vec2(0, -50));
}

TEST_F(Widgets, ClicksGoToTheTopmostButtonThatTakesThem)
{
    // B comes later and so lies on top where the two overlap. Its zero depth scale must not keep
    // it from being hit.
    SceneObject& canvas = BuildCanvas(R"(
      {"name": "A", "components": [{"type": "Image"}, {"type": "Button"}], "children": [{"components": [{"type": "Label"}]}]},
      {"name": "B", "position": [60, 0, 0], "rotation": [0, 0, 45], "scale": [1, 1, 0],
       "components": [{"type": "Image"}, {"type": "Button"}, {"type": "CanvasGroup"}]})");
    CountClicks(*canvas.Find("A"));
    CountClicks(*canvas.Find("B"));
    CanvasGroup& group = *canvas.Find("B")->Get<CanvasGroup>();

    Click({200, 150});
    // The turn makes B a diamond, so this point near the corner of its unturned box misses it and
    // reaches A.
    Click({215, 195});
    EXPECT_EQ(clicks, "BA");
    // Pressing on one button and letting go over another clicks neither.
    Drag({160, 150}, {260, 150});
    group.Interactable = false;
    // A disabled B still takes the click, so A below it gets nothing. Only without BlocksRaycasts
    // does the pointer pass through to A.
    Click({200, 150});
    EXPECT_EQ(clicks, "BA");
    EXPECT_EQ(group.Object().Get<Graphic>()->StateTint, Button().DisabledTint);

    group.BlocksRaycasts = false;
    Scene.Input().InjectTouch(3, TouchPhase::Began, {200, 150});
    Scene.Input().InjectTouch(3, TouchPhase::Ended, {200, 150});
    RunFrames(2);
    EXPECT_EQ(clicks, "BAA");
    // The touch still counts as over the UI after the finger has lifted.
    EXPECT_TRUE(EventSystem::Current(Scene)->IsPointerOverUi(3));
    Hover({10, 10});
    EXPECT_FALSE(EventSystem::Current(Scene)->IsPointerOverUi());
}

TEST_F(Widgets, AScrollViewGlidesSpringsBackAndDoesNotClick)
{
    SceneObject& canvas = BuildCanvas(R"(
      {"name": "View", "components": [{"type": "RectTransform"}, {"type": "Mask"},
                                      {"type": "ScrollRect", "Content": "View/Content", "Horizontal": false}],
       "children": [{"name": "Content", "components": [{"type": "Image"}, {"type": "Button"},
         {"type": "RectTransform", "AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1], "Pivot": [0.5, 1], "SizeDelta": [100, 1100]}]}]})");
    ScrollRect& scroll = *canvas.GetInChildren<ScrollRect>();
    CountClicks(scroll.Content->Object());
    Vec2 reported{};
    scroll.OnValueChanged.Add([&](Vec2 position) { reported = position; });

    Drag({200, 110}, {220, 190});
    const Vec2 released = scroll.Content->AnchoredPosition();
    EXPECT_EQ(released.x, 0);
    // The pointer moves 80 pixels up, and the tolerance leaves room for what is lost before the
    // drag is recognised.
    EXPECT_NEAR(released.y, 72, 10);
    RunFrames(300);
    // The drag was let go in motion, so the content glides on by itself.
    EXPECT_GT(scroll.Content->AnchoredPosition().y, released.y + 150);
    // The content is 1,100 high in a view of 100, which leaves 1,000 to scroll. The reported
    // position is 1 at the top and 0 at the bottom.
    EXPECT_NEAR(reported.y, 1 - scroll.Content->AnchoredPosition().y / 1000, 1e-4);

    Scene.Input().InjectScroll({0, 100});
    RunFrames();
    EXPECT_EQ(reported.y, 1);
    Drag({200, 190}, {200, 110});
    // A drag may pull the content beyond its top edge, and once released it springs back to 0.
    EXPECT_LT(scroll.Content->AnchoredPosition().y, -20);
    RunFrames(90);
    EXPECT_NEAR(scroll.Content->AnchoredPosition().y, 0, 1e-3);

    // The content reaches down here, but the mask cuts it off at the view's lower edge, y = 100.
    // The drags before have not clicked it either.
    Click({200, 50});
    EXPECT_EQ(clicks, "");
    Click({200, 150});
    EXPECT_EQ(clicks, "Content");
}

TEST_F(Widgets, AnInputFieldEditsCharactersWhileItHasTheKeyboard)
{
    InputField& field = *BuildCanvas(R"(
      {"name": "F", "components": [{"type": "Image"}, {"type": "InputField", "TextLabel": "F/Text", "Placeholder": "F/Hint"}],
       "children": [{"name": "Text", "components": [{"type": "Label"}]}, {"name": "Hint", "components": [{"type": "Label"}]}]})")
                             .GetInChildren<InputField>();
    int changes = 0;
    field.OnValueChanged.Add([&](const std::string&) { ++changes; });
    // Nothing has the focus yet, so this text goes nowhere.
    Type("lost");
    Click({200, 150});
    Type("é汉c");
    Type(Key::LeftArrow);
    // Backspace removes the whole Chinese character, although it takes several bytes. The text is
    // then "éc" with the caret between the two.
    Type(Key::Backspace);
    Type("<b>");
    // A click at the left edge puts the caret before the "é", which Delete then removes.
    Click({151, 190});
    Type(Key::Delete);
    // In a field of one line Return ends the editing, so the next text is ignored. The four
    // changes are two insertions and two deletions.
    Type(Key::Return);
    Type("lost");
    EXPECT_EQ(field.Text(), "<b>c");
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(field.Placeholder->IsEnabled());

    field.MultiLine = true;
    field.Focus();
    Type(Key::Return);
    Click({5, 5});
    EXPECT_EQ(field.Text(), "<b>c\n");
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(Widgets, ADropdownPicksFromItsList)
{
    Dropdown& dropdown = *BuildCanvas(R"(
      {"name": "D", "components": [{"type": "RectTransform", "SizeDelta": [100, 20]}, {"type": "Image"},
                                   {"type": "Dropdown", "Options": ["a", "b", "c"], "Caption": "D/Text"}],
       "children": [{"name": "Text", "components": [{"type": "Label", "RaycastTarget": false}]}]})")
                              .GetInChildren<Dropdown>();
    dropdown.OnValueChanged.Add([&](int index) { clicks += std::to_string(index); });
    Click({200, 150});
    // Sixty pixels below the centre lies the third row, index 2.
    Click({200, 90});
    EXPECT_EQ(dropdown.Caption->Text, "c");
    Click({200, 150});
    EXPECT_TRUE(dropdown.IsOpen());
    // A click elsewhere closes the list without choosing, so no second index is reported.
    Click({10, 10});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(clicks, "2");
}

TEST_F(Widgets, ALayoutGroupFitsItsWrappedText)
{
    SceneObject& canvas = BuildCanvas(R"(
      {"name": "G", "components": [{"type": "LayoutGroup", "FitWidth": true, "FitHeight": true, "MaxWidth": 100,
                                    "Padding": [5, 5, 1, 3], "Spacing": 10}],
       "children": [{"components": [{"type": "RectTransform", "SizeDelta": [20, 20]}]},
                    {"name": "Text", "components": [{"type": "Label", "Text": "汉字汉字", "FontSize": 20}]}]})");
    RunFrames();
    // Padding, the first child and the spacing leave 100 - 10 - 20 - 10 = 60 for the text. Three
    // characters of 20 fit, the fourth wraps, and two lines of 25 plus 1 + 3 of padding make 54.
    EXPECT_EQ(RectOf(*canvas.Find("G")).Size(), Vec2(100, 54));
    EXPECT_EQ(RectOf(*canvas.Find("G/Text")).ScreenRect(), (Rect{185, 126, 60, 50}));
}

TEST_F(Widgets, TweensRunOnSceneTimeAndEndWithTheirObject)
{
    SceneObject& object = Scene.Create("Object");
    TweenScale(object, Vec3(3), 1).SetEase(Ease::Linear).OnEnd([&] { clicks += "ended"; });
    RunFrames(2, 0.25);
    // After half of the second, the scale is halfway from 1 to 3.
    EXPECT_FLOAT_EQ(object.LocalScale.x, 2);
    object.Destroy();
    RunFrames(4, 0.25);
    // Destroying the object drops its tween without calling OnEnd.
    EXPECT_EQ(clicks, "");
    EXPECT_EQ(Tweens(Scene).ActiveCount(), 0);
}

} // namespace
} // namespace ZEVO::Platform
