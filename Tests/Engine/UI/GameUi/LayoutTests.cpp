/*
 * Checks frame layout and the recycling list by building small trees from XML and comparing the
 * resulting rectangles as text. BuildXml already runs one frame, so a tree is laid out when it
 * returns; later changes show up after RunFrames. Each test has its own HudStage, so no frame
 * carries over between tests.
 */
#include "Engine/UI/GameUi/Frames/ListComponent.h"
#include "Engine/UI/GameUi/Functions/LayoutFunctions.h"
#include "Engine/UI/GameUi/Functions/ViewFunctions.h"
#include "Platform/Core/Text.h"
#include "Tests/Engine/UI/GameUi/Support/HudStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

namespace ZEVO::Engine::UI {
namespace {

using namespace Testing;

// In the first case 100 less the fixed 20 and two gaps of 10 leaves 60, so the two matching frames
// get 30 each. In the grid three cells take 3*100 + 2*10 = 320 of 330, so the fourth box wraps to
// y = 10 + 10, and each box is centred in its cell at (100 - 20) / 2 = 40.
TEST(FrameLayout, PlacesChildren)
{
    // BOX is a frame of 20 by 10.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<HStack width="100" spacing="10"><Frame matchParentWidth="true"/><Frame matchParentWidth="true"/><Frame width="20"/></HStack>)",
         "[0,0 30x0][40,0 30x0][80,0 20x0]"},
        {R"(<VStack padding="5" spacing="2" rightAlignment="true" reverse="true">BOX<Frame width="40" height="4"/><Frame active="false" height="9"/></VStack>)",
         "[25,11 20x10][5,5 40x4]"},
        {R"(<Frame width="100" height="50" paddingLeft="10" topAlignment="true">BOX<Frame width="20" height="10" leftAlignmentInParent="true"
              bottomAlignmentInParent="true" horizontalOffsetInParent="3" verticalOffsetInParent="4"/></Frame>)",
         "[45,0 20x10][13,36 20x10]"},
        {R"(<Frame><Frame minWidth="50" maxWidth="30" height="1"/></Frame>)", "[0,0 30x1]"},
        {R"(<Grid maxWidth="330" cellWidth="100" cellHeight="10" spacing="10">BOX BOX BOX BOX</Grid>)",
         "[40,0 20x10][150,0 20x10][260,0 20x10][40,20 20x10]"},
        {R"(<Mask width="10" height="10">BOX</Mask>)", "[-5,0 20x10]"},
        {R"(<Frame><Frame backgroundImage="UiPanel" useImageSizeRatio="0.5" minWidth="30"/></Frame>)", "[0,0 30x30]"},
        {R"(<Frame maxWidth="50"><Text text="汉字汉字汉" fontSize="20"/></Frame>)", "[0,0 40x75]"},
        {R"(<HStack layout="flex" width="100" justifyContent="space-between" alignItems="flex-end">BOX
              <Frame width="20" height="30" marginRight="5"/><Frame position="absolute" left="1" top="2" widthPercent="50" height="3"/></HStack>)",
         "[0,20 20x10][75,0 20x30][1,2 50x3]"},
        {R"(<HStack layout="flex" maxWidth="70" padding="5">BOX<Text text="汉字汉字" fontSize="20" flexShrink="1"/></HStack>)",
         "[5,5 20x10][25,5 40x50]"},
        {R"(<HStack layout="flex" width="100" padding="5"><Text text="汉字汉字汉字汉字" fontSize="20"/></HStack>)",
         "[5,5 80x50]"},
        {R"(<VStack layout="flex" width="100"><Text text="汉字汉" fontSize="20"/></VStack>)", "[0,0 100x25]"},
        {R"(<Frame layout="flex" flexDirection="row"><Frame widthPercent="50" height="5"/>BOX</Frame>)",
         "[0,0 10x5][10,0 20x10]"},
    };
    HudStage stage;
    for (const auto& [xml, expected] : cases)
        EXPECT_EQ(
            DescribeChildren(stage.BuildXml(Platform::ReplaceAll(xml, "BOX", R"(<Frame width="20" height="10"/>)"))),
            expected)
            << xml;
}

TEST(FrameLayout, FollowsChangesAndTheSizeMultiplier)
{
    // The changed frame sits two levels below the stack, so its new width must pass through the
    // frame between them. With the other child inactive, 15 times the multiplier 2 gives 30.
    HudStage stage;
    Frame& stack =
        stage.BuildXml(R"(<HStack><Frame id="a" width="10"/><Frame><Frame id="b" width="10"/></Frame></HStack>)");
    stage.Host.UiSizeMultiplier = 2;
    SetFrameWidth(ById(stack, "b"), 15);
    ById(stack, "a").SetActive(false);
    // The width 1 is valid and only the height is not. The 30 expected below also shows that the
    // refused call stored neither.
    EXPECT_THROW(SetFrameSize(stack, 1, NAN), std::invalid_argument);
    stage.RunFrames();
    EXPECT_EQ(stack.RectSize().x, 30);
    EXPECT_FALSE(stage.Host.GetRoot().IsDirty());
}

TEST(FrameLayout, AFrameThatFailsIsReportedOnceAndTheRestIsLaidOut)
{
    HudStage stage;
    // Capturing starts before the build, because the first layout, and with it the grid's failure,
    // already happens inside BuildXml.
    LogCapture log;
    Frame& stack = stage.BuildXml(R"(<HStack><Grid/><Frame width="10"/></HStack>)");
    stage.RunFrames(3);
    EXPECT_THAT(log.Errors, testing::ElementsAre(testing::HasSubstr("cell width and cell height must be set.")));
    EXPECT_EQ(stack.RectSize().x, 10);
}

TEST(ListFrame, ScrollingReusesTheFramesInView)
{
    HudStage stage;
    stage.Manager.SetUiXmls(
        {{"m", R"(<UI><Frame name="Row" matchParentWidth="true" matchParentHeight="true"/></UI>)"}});
    Frame& scroll = stage.BuildXml(R"(<VScroll width="100" height="100"><Frame height="20"/>
                                        <List id="list" itemName="Row" itemSize="40" spacing="10" paddingLeft="4"/></VScroll>)");
    Frame& list = ById(scroll, "list");
    std::string bound;
    // The callback gets one-based item numbers, and records each time a row is given an item.
    list.List().SetItemDataCallback([&](Frame&, int index) { bound += std::to_string(index) + " "; });
    SetListFrameItemCount(list, 10000);
    stage.RunFrames();
    EXPECT_EQ(DescribeChildren(list), "[4,0 96x40][4,50 96x40]");

    // Row n, counted from 1, starts at 20 + 50 * (n - 1) and is 40 high. Position 45 shows 45 to
    // 145, which adds row 3, and 75 adds row 4. The jump to 5030 shows 101 to 103, and going back
    // to 4980 shows 100 to 102, where only 100 is newly bound.
    for (const float position : {45.0f, 75.0f, 5030.0f, 4980.0f}) {
        SetScrollFrameScrollPosition(scroll, position);
        stage.RunFrames();
    }
    // Only row 102 of the refreshed items is in view, so it alone is bound again.
    RefreshListFrameItems(list, 102, 500);
    EXPECT_EQ(bound, "1 2 3 4 101 102 103 100 102 ");
    EXPECT_EQ(list.Children().size(), 3u);

    SetListFrameItemCount(list, 0);
    stage.RunFrames();
    EXPECT_EQ(DescribeChildren(list), "");
    EXPECT_THROW(SetListFrameItemName(list, "Other"), std::logic_error);
}

} // namespace
} // namespace ZEVO::Engine::UI
