/*
 * Checks the flex layout engine by building small node trees, calling Calculate with a room and
 * comparing the rectangles that the nodes then hold. Two tables drive the first two tests: one
 * compares a single level of children as exact text, the other compares nested trees number by
 * number with a tolerance. The tables hold plain styles, and nodes are made afresh for each case,
 * so no layout state passes from one case to the next. The last two tests set Measure callbacks
 * instead, to check that a height follows the final width and that deep nesting does not multiply
 * the calls.
 */
#include "Platform/Ui/Flex/FlexNode.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>

namespace ZEVO::Platform {
namespace {

using enum FlexAlign;
constexpr FlexDirection Row = FlexDirection::Row;

// Fixes a size by making minimum and maximum equal, so that growing, shrinking and stretching
// cannot alter it: in the case "grow", the 40 by 20 box keeps its size between neighbours that
// grow and fill the row's height. Limits already in `style` are overwritten; its other fields pass
// through.
FlexStyle Sized(float width, float height, FlexStyle style = {})
{
    style.MaxWidth = style.MinWidth = width;
    style.MaxHeight = style.MinHeight = height;
    return style;
}

// The `g` format drops trailing zeros and keeps six significant digits, so 20.0f prints as "20"
// and small rounding errors mostly stay out of the compared text.
std::string Describe(const FlexNode& node)
{
    return fmt::format("[{:g},{:g} {:g}x{:g}]", node.Position().x, node.Position().y, node.Size().x, node.Size().y);
}

/// A tree of styles, laid out in a room of 100 by 100.
struct Tree {
    // The style comes first and the children may be left out, so a table can write a leaf as
    // `{{.Grow = 1}}`: the outer braces are the Tree, the inner ones its style.
    FlexStyle Style;
    std::vector<Tree> Children;
};

// Children cannot enlarge such a box, which is how the table gets content that overflows, for
// example 30 + 40 inside a height of 50.
Tree Box(float width, float height, FlexStyle style = {}, std::vector<Tree> children = {})
{
    return {Sized(width, height, style), std::move(children)};
}

/// Builds the nodes of `tree` below `node`, parents before their children.
void Build(FlexNode& node, const Tree& tree, std::deque<FlexNode>& nodes)
{
    node.Style = tree.Style;
    for (const Tree& child : tree.Children) {
        // The parent goes on referring to this node, so it must not move while more are added. A
        // deque keeps references valid when it grows at its end; a vector could reallocate and
        // leave the links and this call's own `node` dangling.
        node.Append(nodes.emplace_back());
        // The reference to the new child is taken before the call adds grandchildren. Going deeper
        // at once gives the order in which the expected rectangles are listed: a child, its whole
        // subtree, then its next sibling.
        Build(nodes.back(), child, nodes);
    }
}

// Wrapping 40 + 40 + 40 into 100 gives lines of two and one. Reversed and stretched, each line
// takes 100 / 2 = 50 and the first lies at the bottom, so its items sit at 100 - 20 = 80. An item
// without content aligns its bottom edge as baseline, which puts the 20 high box at 50 - 20 = 30.
// A hidden child reports an empty rectangle. An absolute one takes no room from the others, and
// sides of 10 and 20 leave it 70 wide.
TEST(Flex, PlacesChildrenAsCssDoes)
{
    // C++ wants designated initialisers in the order the fields are declared, so a new case has to
    // name style fields in the order the existing ones use.
    struct Case {
        const char* Name;
        // Padding and Margin list left, right, top, bottom: {5, 5, 10, 0} puts the first child at
        // 5,10 and leaves it 100 - 5 - 5 = 90 wide.
        FlexStyle Parent;
        std::vector<FlexStyle> Children;
        const char* Expected;
    };
    const FlexStyle box = Sized(40, 20);
    // Free space is shared by factor: 100 - 40 = 60 splits 1 : 2 into 20 and 40. An item that
    // meets its limit leaves the rest to the others, so a maximum of 10 gives the second grower
    // 90. Factors that add up to less than one hand out just that part, 0.25 of 100. Shrinking
    // weighs the factor by the base size: 150 + 50 is 100 too much, and the loss splits 3 : 1 into
    // 75 and 25, which leaves 75 and 25.
    const Case cases[] = {
        {"column stretches", {.Padding = {5, 5, 10, 0}}, {{.MinHeight = 10}, box}, "[5,10 90x10][5,20 40x20]"},
        {"grow", {.Direction = Row}, {{.Grow = 1}, box, {.Grow = 2}}, "[0,0 20x100][20,0 40x20][60,0 40x100]"},
        {"grow to a maximum",
         {.Direction = Row},
         {{.Grow = 1, .MaxWidth = 10}, {.Grow = 1}},
         "[0,0 10x100][10,0 90x100]"},
        {"factors below one", {.Direction = Row}, {{.Grow = 0.25f}}, "[0,0 25x100]"},
        {"shrink by basis",
         {.Direction = Row},
         {{.Shrink = 1, .WidthPercent = 150}, {.Shrink = 1, .WidthPercent = 50}},
         "[0,0 75x100][75,0 25x100]"},
        {"space between",
         {.Direction = Row, .JustifyContent = SpaceBetween, .AlignItems = End},
         {box, box},
         "[0,80 40x20][60,80 40x20]"},
        {"space around",
         {.JustifyContent = SpaceAround, .AlignItems = Center},
         {box, box},
         "[30,15 40x20][30,65 40x20]"},
        {"reversed with margins",
         {.Direction = FlexDirection::RowReverse},
         {Sized(40, 20, {.Margin = {5, 10, 3, 0}}), Sized(40, 20, {.AlignSelf = Center})},
         "[50,3 40x20][5,40 40x20]"},
        {"wrap",
         {.Direction = Row, .Wrap = FlexWrap::Wrap, .AlignContent = Center},
         {box, box, box},
         "[0,30 40x20][40,30 40x20][0,50 40x20]"},
        {"wrap reversed, lines stretched",
         {.Direction = Row, .Wrap = FlexWrap::WrapReverse, .AlignContent = Stretch},
         {box, box, box},
         "[0,80 40x20][40,80 40x20][0,30 40x20]"},
        {"baseline", {.Direction = Row, .AlignItems = Baseline}, {box, Sized(10, 50)}, "[0,30 40x20][40,0 10x50]"},
        {"hidden and shifted",
         {},
         {Sized(9, 9, {.Display = false}), Sized(40, 20, {.Position = {.Right = 4, .Top = 6}})},
         "[0,0 0x0][-4,6 40x20]"},
        {"absolute",
         {.JustifyContent = Center},
         {{.Absolute = true, .MinHeight = 10, .Position = {.Left = 10, .Right = 20, .Bottom = 5}},
          Sized(40, 20, {.Absolute = true}),
          box},
         "[10,85 70x10][0,40 40x20][0,40 40x20]"},
    };
    for (const Case& c : cases) {
        FlexNode parent;
        parent.Style = c.Parent;
        std::deque<FlexNode> children(c.Children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            children[i].Style = c.Children[i];
            parent.Append(children[i]);
        }
        // No parent in this table has limits of its own, so it fills the room, and the expected
        // numbers are worked out against 100 by 100.
        parent.Calculate({100, 100});
        std::string result;
        for (const FlexNode& child : children)
            result += Describe(child);
        // Exact text will do here, because these cases come out at numbers that print without
        // rounding. EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(result, c.Expected) << c.Name;
    }
}

/// The rectangles are those of CSS flexbox layout, with this engine's defaults written out: a column, items that do not
/// shrink, minima of 0 and lines packed at the start. Each is "x,y wxh" relative to the parent's corner.
TEST(Flex, AgreesWithCssLayout)
{
    // Three growers in 100 would get 33.3 each; the one with a minimum of 60 is fixed there, and
    // the other two share the remaining 40. Padding does not shrink, so an item weighs by its
    // factor times its content: two bases of 80, one with 20 of padding, are 60 too much, which
    // splits 60 : 80 and leaves 54.3 and 45.7. Factors below one count against the space free at
    // the start: after the first grower stops at 10, the second gets 0.3 of 100, not of 90.
    struct Case {
        const char* Name;
        // Content that overflows a plain reversed column runs off the top, at 50 - 70 = -20.
        // Space-around with too little room packs against the top or left edge even when reversed,
        // so two boxes of 80 in 100 stand at 80 and 0, not at 20 and -60.
        Tree Root;
        // The root has no rectangle here, as it is not among the nodes that Build adds.
        const char* Expected;
    };
    // Percentages in a container sized by its content take two steps. While the container is
    // measured they count by their own content, and then they resolve against the result: an empty
    // child of 50% above a box of 10 gives a column of 10, in which the child takes 5 and the box
    // runs 5 past the end. In the wrapped row, 30 + 40 makes 70; the child then takes 35, and 35 +
    // 30 + 40 no longer fits on one line.
    const Case cases[] = {
        {"row: a minimum on one of three growers",
         {{.Direction = FlexDirection::Row}, {{{.Grow = 1, .MinWidth = 60}}, {{.Grow = 1}}, {{.Grow = 1}}}},
         "0,0 60x100 60,0 20x100 80,0 20x100"},
        {"column reversed: a minimum on one of three growers",
         {{.Direction = FlexDirection::ColumnReverse}, {{{.Grow = 1, .MinHeight = 60}}, {{.Grow = 1}}, {{.Grow = 1}}}},
         "0,40 100x60 0,20 100x20 0,0 100x20"},
        {"row: a maximum on a shrinker",
         {{.Direction = FlexDirection::Row},
          {{{.Shrink = 1, .WidthPercent = 150, .MaxWidth = 120}}, {{.Shrink = 1, .WidthPercent = 50}}}},
         "0,0 75x100 75,0 25x100"},
        {"column: a maximum on a shrinker",
         {{.Direction = FlexDirection::Column},
          {{{.Shrink = 1, .HeightPercent = 150, .MaxHeight = 120}}, {{.Shrink = 1, .HeightPercent = 50}}}},
         "0,0 100x75 0,75 100x25"},
        {"row wrapped: a minimum on growers of two lines",
         {{.Direction = FlexDirection::Row, .Wrap = FlexWrap::Wrap},
          {{{.Grow = 1, .WidthPercent = 30, .MinWidth = 50}},
           {{.Grow = 1, .WidthPercent = 30}},
           {{.Grow = 1, .WidthPercent = 30}},
           Box(60, 20),
           {{.Grow = 1, .WidthPercent = 10, .MinWidth = 30}}}},
         "0,0 50x0 50,0 50x0 0,0 40x20 40,0 60x20 0,20 100x0"},
        {"row: a padded shrinker",
         {{.Direction = FlexDirection::Row},
          {{{.Shrink = 1, .WidthPercent = 80, .Padding = {10, 10, 0, 0}}}, {{.Shrink = 1, .WidthPercent = 80}}}},
         "0,0 54.28x100 54.28,0 45.72x100"},
        {"row reversed: a padded shrinker with a margin",
         {{.Direction = FlexDirection::RowReverse},
          {{{.Shrink = 1, .WidthPercent = 80, .Margin = {5, 0, 0, 0}, .Padding = {10, 10, 0, 0}}},
           {{.Shrink = 1, .WidthPercent = 80}},
           Box(10, 10)}},
         "52.14,0 47.86x100 10,0 37.14x100 0,0 10x10"},
        {"column: a padded shrinker",
         {{.Direction = FlexDirection::Column},
          {{{.Shrink = 1, .HeightPercent = 70, .Padding = {0, 0, 20, 5}}}, {{.Shrink = 2, .HeightPercent = 60}}}},
         "0,0 100x61.81 0,61.81 100x38.19"},
        {"column reversed: padded shrinkers, one with a minimum",
         {{.Direction = FlexDirection::ColumnReverse},
          {{{.Shrink = 1, .HeightPercent = 50, .Padding = {0, 0, 15, 15}}},
           {{.Shrink = 1, .HeightPercent = 50, .MinHeight = 45}},
           {{.Shrink = 1, .HeightPercent = 40, .Margin = {0, 0, 5, 0}}}}},
         "0,63.33 100x36.67 0,18.33 100x45 0,5 100x13.33"},
        {"row: growers below one, one with a maximum",
         {{.Direction = FlexDirection::Row}, {{{.Grow = 0.5f, .MaxWidth = 10}}, {{.Grow = 0.3f}}}},
         "0,0 10x100 10,0 30x100"},
        {"column reversed: growers below one",
         {{.Direction = FlexDirection::ColumnReverse}, {{{.Grow = 0.2f}}, {{.Grow = 0.3f}}, Box(20, 20)}},
         "0,84 100x16 0,60 100x24 0,40 20x20"},
        {"row: shrinkers below one",
         {{.Direction = FlexDirection::Row},
          {{{.Shrink = 0.25f, .WidthPercent = 80}}, {{.Shrink = 0.25f, .WidthPercent = 80}}}},
         "0,0 65x100 65,0 65x100"},
        {"row wrapped: growers below one on each line",
         {{.Direction = FlexDirection::Row, .Wrap = FlexWrap::Wrap},
          {{{.Grow = 0.5f, .WidthPercent = 40}},
           {{.Grow = 0.25f, .WidthPercent = 40}},
           {{.Grow = 0.5f, .WidthPercent = 50, .MaxWidth = 70}}}},
         "0,0 50x0 50,0 45x0 0,0 70x0"},
        {"row: space-around with too little room",
         {{.Direction = FlexDirection::Row, .JustifyContent = SpaceAround},
          {{{.WidthPercent = 80}}, {{.WidthPercent = 80}}}},
         "0,0 80x100 80,0 80x100"},
        {"column reversed: space-around with too little room",
         {{.Direction = FlexDirection::ColumnReverse, .JustifyContent = SpaceAround, .AlignItems = Center},
          {Box(40, 80), Box(40, 80)}},
         "30,80 40x80 30,0 40x80"},
        {"row: space-between with too little room",
         {{.Direction = FlexDirection::Row, .JustifyContent = SpaceBetween}, {Box(60, 20), Box(60, 20)}},
         "0,0 60x20 60,0 60x20"},
        {"row: space-around with room",
         {{.Direction = FlexDirection::Row, .JustifyContent = SpaceAround, .AlignItems = End},
          {Box(20, 20), Box(30, 10)}},
         "12.5,80 20x20 57.5,90 30x10"},
        {"row wrapped: lines spaced around with too little room",
         {{.Direction = FlexDirection::Row, .Wrap = FlexWrap::Wrap, .AlignContent = SpaceAround},
          {Box(60, 40), Box(60, 40), Box(60, 40)}},
         "0,0 60x40 0,40 60x40 0,80 60x40"},
        {"row wrapped in reverse: lines spaced around with too little room",
         {{.Direction = FlexDirection::Row, .Wrap = FlexWrap::WrapReverse, .AlignContent = SpaceAround},
          {Box(60, 40), Box(60, 40), Box(60, 40)}},
         "0,80 60x40 0,40 60x40 0,0 60x40"},
        {"column wrapped: lines spaced around with room",
         {{.Direction = FlexDirection::Column, .Wrap = FlexWrap::Wrap, .AlignContent = SpaceAround},
          {Box(30, 60), Box(20, 60), Box(30, 30)}},
         "10,0 30x60 60,0 20x60 60,60 30x30"},
        {"row wrapped: lines spaced between with too little room",
         {{.Direction = FlexDirection::Row, .Wrap = FlexWrap::Wrap, .AlignContent = SpaceBetween},
          {Box(60, 40), Box(60, 40), Box(60, 40)}},
         "0,0 60x40 0,40 60x40 0,80 60x40"},
        {"column: a column of 30 + 40 inside 50",
         Box(100, 50, {.Direction = FlexDirection::Column}, {{{}, {Box(20, 30), Box(20, 40)}}}),
         "0,0 100x70 0,0 20x30 0,30 20x40"},
        {"row: a row of 30 + 40 inside 50",
         Box(50, 100, {.Direction = FlexDirection::Row},
             {{{.Direction = FlexDirection::Row}, {Box(30, 20), Box(40, 20)}}}),
         "0,0 70x100 0,0 30x20 30,0 40x20"},
        {"column: a row wider than the column",
         Box(50, 100, {.Direction = FlexDirection::Column, .AlignItems = Start},
             {{{.Direction = FlexDirection::Row}, {Box(30, 20), Box(40, 20)}}}),
         "0,0 70x20 0,0 30x20 30,0 40x20"},
        {"row reversed: a padded column taller than the row",
         Box(100, 50, {.Direction = FlexDirection::RowReverse, .AlignItems = Center},
             {{{.Padding = {5, 5, 5, 5}}, {Box(20, 30), Box(20, 40)}}}),
         "70,-15 30x80 5,5 20x30 5,35 20x40"},
        {"column reversed: content beyond the room",
         Box(100, 50, {.Direction = FlexDirection::ColumnReverse},
             {{{.Direction = FlexDirection::ColumnReverse}, {Box(20, 30), Box(20, 40)}}, Box(10, 10)}),
         "0,-20 100x70 0,40 20x30 0,0 20x40 0,-30 10x10"},
        {"row wrapped: a wrapped row inside a column",
         {{.Direction = FlexDirection::Column, .AlignItems = Start},
          {{{.Direction = FlexDirection::Row, .Wrap = FlexWrap::Wrap, .Padding = {5, 5, 0, 0}},
            {Box(40, 20), Box(40, 20), Box(40, 20)}}}},
         "0,0 100x40 5,0 40x20 45,0 40x20 5,20 40x20"},
        {"root: a maximum fits the content",
         {{.Direction = FlexDirection::Row, .MaxWidth = 60, .MaxHeight = 80, .Padding = {5, 5, 5, 5}},
          {Box(30, 20), {{.Shrink = 1}, {Box(40, 30)}}}},
         "5,5 30x20 35,5 20x30 0,0 40x30"},
        {"column: a percentage in an auto column",
         {{.Direction = FlexDirection::Column}, {{{}, {{{.HeightPercent = 50}}, Box(10, 10)}}}},
         "0,0 100x10 0,0 100x5 0,5 10x10"},
        {"row: a percentage in an auto row",
         {{.Direction = FlexDirection::Row},
          {{{.Direction = FlexDirection::Row}, {{{.WidthPercent = 50, .MinHeight = 5}}, Box(10, 10)}}}},
         "0,0 10x100 0,0 5x100 5,0 10x10"},
        {"row: a percentage across an auto row",
         {{.Direction = FlexDirection::Column, .AlignItems = Start},
          {{{.Direction = FlexDirection::Row}, {{{.WidthPercent = 20, .HeightPercent = 50}}, Box(10, 30)}}}},
         "0,0 10x30 0,0 2x15 2,0 10x30"},
        {"column wrapped: percentages in a settled column",
         {{.Direction = FlexDirection::Column, .Wrap = FlexWrap::Wrap},
          {{{.WidthPercent = 30, .HeightPercent = 40}},
           {{.WidthPercent = 50, .HeightPercent = 40}},
           {{.WidthPercent = 20, .HeightPercent = 40}}}},
         "0,0 30x40 0,40 50x40 50,0 20x40"},
        {"row reversed: percentages in a growing row",
         {{.Direction = FlexDirection::Column},
          {{{.Direction = FlexDirection::RowReverse, .Grow = 1}, {{{.WidthPercent = 25}}, Box(10, 10)}}}},
         "0,0 100x100 75,0 25x100 65,0 10x10"},
        {"row reversed: margins and alignment",
         {{.Direction = FlexDirection::RowReverse, .AlignItems = Center},
          {Box(30, 20, {.Margin = {5, 10, 3, 0}}),
           Box(20, 40, {.AlignSelf = End}),
           {{.Grow = 1, .Margin = {2, 2, 2, 2}}}}},
         "60,41.5 30x20 35,60 20x40 2,50 31x0"},
        {"column reversed, wrapped in reverse, lines stretched",
         {{.Direction = FlexDirection::ColumnReverse, .Wrap = FlexWrap::WrapReverse, .AlignContent = Stretch},
          {Box(20, 60), {{.MinHeight = 50}}, Box(30, 30)}},
         "80,40 20x60 0,50 55x50 25,20 30x30"},
        {"row: a minimum stops a shrinker",
         {{.Direction = FlexDirection::Row},
          {{{.Shrink = 1, .WidthPercent = 60, .MinWidth = 55}},
           {{.Shrink = 1, .WidthPercent = 60}},
           {{.Shrink = 3, .WidthPercent = 20}}}},
         "0,0 55x100 55,0 42.5x100 97.5,0 2.5x100"},
        {"column: growers with a maximum and margins",
         {{.Direction = FlexDirection::Column},
          {{{.Grow = 1, .MaxHeight = 20, .Margin = {0, 0, 5, 5}}},
           {{.Grow = 2}},
           Box(30, 10, {.Margin = {4, 0, 0, 0}})}},
         "0,5 100x20 0,30 100x60 4,90 30x10"},
        {"row reversed, wrapped in reverse: centred lines",
         {{.Direction = FlexDirection::RowReverse,
           .Wrap = FlexWrap::WrapReverse,
           .JustifyContent = Center,
           .AlignItems = End,
           .AlignContent = Center},
          {Box(30, 20), Box(50, 10), Box(40, 30), Box(20, 20)}},
         "60,55 30x20 10,55 50x10 40,25 40x30 20,25 20x20"},
        {"row wrapped: percentages in an auto row",
         {{.Direction = FlexDirection::Column, .AlignItems = Start},
          {{{.Direction = FlexDirection::Row, .Wrap = FlexWrap::Wrap},
            {{{.WidthPercent = 50, .MinHeight = 10, .MaxHeight = 10}}, Box(30, 10), Box(40, 10)}}}},
         "0,0 70x20 0,0 35x10 35,0 30x10 0,10 40x10"},
        {"column: an absolute child of an auto column",
         {{.Direction = FlexDirection::Column, .AlignItems = Center},
          {{{.Padding = {0, 0, 10, 0}},
            {{{.Absolute = true, .WidthPercent = 50, .HeightPercent = 50, .Position = {.Right = 0, .Bottom = 0}}},
             Box(40, 20)}}}},
         "30,0 40x30 20,15 20x15 0,10 40x20"},
        {"root: a wrapped column up to its maximum height",
         {{.Direction = FlexDirection::Column, .Wrap = FlexWrap::Wrap, .MaxHeight = 50},
          {Box(20, 30), Box(30, 30), Box(10, 10)}},
         "0,0 20x30 20,0 30x30 20,30 10x10"},
        {"row: space-around along a reversed row with too little room",
         {{.Direction = FlexDirection::RowReverse, .JustifyContent = SpaceAround, .AlignItems = Center},
          {Box(70, 20), Box(50, 40)}},
         "50,40 70x20 0,30 50x40"},
        {"column: a percentage height in a row flexed by a column",
         {{.Direction = FlexDirection::Column, .AlignItems = Start},
          {{{.Direction = FlexDirection::Row, .AlignItems = Start},
            {{{.HeightPercent = 50, .MinWidth = 10, .MaxWidth = 10}}, Box(10, 30)}}}},
         "0,0 20x30 0,0 10x15 10,0 10x30"},
        {"row: an item with an unsettled percentage height is not stretched",
         {{.Direction = FlexDirection::Row, .AlignItems = Start},
          {{{.Direction = FlexDirection::Row, .MinHeight = 60},
            {{{.HeightPercent = 30}, {Box(20, 15)}}, Box(10, 40)}}}},
         "0,0 30x60 0,0 20x15 0,0 20x15 20,0 10x40"},
        {"row wrapped in reverse: a wrapped column keeps to one line",
         {{.Direction = FlexDirection::Row, .Wrap = FlexWrap::WrapReverse, .Padding = {4, 0, 10, 10}},
          {{{.Wrap = FlexWrap::Wrap}, {Box(30, 40), Box(20, 50)}}, Box(20, 10)}},
         "4,0 30x90 0,0 30x40 0,40 20x50 34,80 20x10"},
        {"row reversed: an absolute child spaced around",
         {{.Direction = FlexDirection::RowReverse, .JustifyContent = SpaceAround, .AlignItems = End},
          {Box(0, 30, {}, {{{.Absolute = true, .HeightPercent = 50, .Padding = {10, 4, 0, 0}}}}),
           Box(20, 20, {.Direction = FlexDirection::RowReverse, .JustifyContent = SpaceAround},
               {Box(30, 10, {.Absolute = true})})}},
         "80,70 0x30 0,0 14x15 20,80 20x20 -5,0 30x10"},
        {"row: negative margins pull items back",
         {{.Direction = FlexDirection::Row},
          {Box(30, 20, {.Margin = {-10, 0, -5, 0}}), Box(30, 20, {.Margin = {0, -5, 0, 0}}), Box(20, 20)}},
         "-10,-5 30x20 20,0 30x20 45,0 20x20"},
        {"row: padding wider than a percentage",
         {{.Direction = FlexDirection::Row}, {{{.WidthPercent = 10, .Padding = {15, 15, 0, 0}}}, Box(10, 10)}},
         "0,0 30x100 30,0 10x10"},
        {"row wrapped: a minimum wider than the row takes a line of its own",
         {{.Direction = FlexDirection::Row, .Wrap = FlexWrap::Wrap},
          {{{.MinWidth = 120, .MinHeight = 10}}, Box(20, 10)}},
         "0,0 120x10 0,10 20x10"},
        {"column: an absolute child between its sides, up to its maximum",
         {{},
          {{{.Absolute = true, .MinHeight = 10, .MaxWidth = 50, .Position = {.Left = 10, .Right = 10, .Top = 5}}},
           Box(10, 10)}},
         "10,5 50x10 0,0 10x10"},
        {"row: an absolute child at its right and bottom, with margins",
         {{.Direction = FlexDirection::Row},
          {Box(20, 20, {.Absolute = true, .Position = {.Right = 5, .Bottom = 5}, .Margin = {0, 3, 0, 4}})}},
         "72,71 20x20"},
        {"row: a percentage height inside a stretched column",
         {{.Direction = FlexDirection::Row}, {{{}, {{{.HeightPercent = 50, .MinWidth = 10}}}}}},
         "0,0 10x100 0,0 10x50"},
        {"column: a grower whose percentage height is smaller than its padding",
         {{}, {{{.HeightPercent = 25}, {{{.Grow = 0.5f, .HeightPercent = 25, .Padding = {5, 5, 5, 10}}}}}}},
         "0,0 100x25 0,0 100x20"},
        {"column reversed, wrapped in reverse: a width that fits the room, not all its lines",
         {{.AlignItems = Start},
          {{{.Direction = FlexDirection::ColumnReverse,
             .Wrap = FlexWrap::WrapReverse,
             .JustifyContent = SpaceAround,
             .AlignItems = Center,
             .MinHeight = 40,
             .MaxHeight = 40,
             .Margin = {10, 5, 5, 10}},
            {{{}, {{{.Grow = 3, .MinWidth = 60, .MaxWidth = 60}}}}, Box(30, 60)}}}},
         "10,5 85x40 25,20 60x0 0,0 60x0 -5,0 30x60"},
        {"row: a width that fits the room, with a wrapped row that shrinks into it",
         {{.AlignItems = Start},
          {{{.Direction = FlexDirection::Row},
            {{{.Direction = FlexDirection::Row, .Wrap = FlexWrap::Wrap, .Shrink = 1}, {Box(40, 20), Box(40, 20)}},
             Box(30, 20)}}}},
         "0,0 100x40 0,0 70x40 0,0 40x20 0,20 40x20 70,0 30x20"},
    };
    for (const Case& c : cases) {
        FlexNode root;
        std::deque<FlexNode> nodes;
        Build(root, c.Root, nodes);
        // A root without limits fills the room, but one with a maximum fits its content up to that
        // maximum. With 60 by 80 and a padding of 5, the second child shrinks to 60 - 10 - 30 = 20
        // and is 30 high like its content, not 70.
        root.Calculate({100, 100});
        std::vector<float> expected;
        std::istringstream text(c.Expected);
        // Each `ignore` drops one separator, first the comma and then the `x`. The loop ends when
        // no further number can be read, so a text that breaks off early yields fewer numbers and
        // shows up in the size check.
        for (float x, y, width, height; text >> x && text.ignore() >> y >> width && text.ignore() >> height;)
            expected.insert(expected.end(), {x, y, width, height});
        std::vector<float> found;
        for (const FlexNode& node : nodes)
            found.insert(found.end(), {node.Position().x, node.Position().y, node.Size().x, node.Size().y});
        // The comparison below indexes `expected` by the positions of `found`, so unequal sizes
        // have to end the test here.
        ASSERT_EQ(found.size(), expected.size()) << c.Name;
        std::string described;
        for (std::size_t i = 0; i < found.size(); i += 4)
            described += fmt::format("{:g},{:g} {:g}x{:g} ", found[i], found[i + 1], found[i + 2], found[i + 3]);
        // Expected values are cut to two decimals, such as 54.28 for 54.2857, so they cannot match
        // exactly. Differences up to 0.5 pass, and a new case has to turn on a larger one to prove
        // something.
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(found[i], expected[i], 0.5f) << c.Name << ": " << described;
    }
}

TEST(Flex, ARootWithMaximaFitsContentThatWrapsAtItsFinalWidth)
{
    FlexNode root, icon, text;
    root.Style = {.Direction = Row, .MaxWidth = 100, .MaxHeight = 500, .Padding = {10, 10, 10, 10}};
    icon.Style = Sized(30, 10);
    // Without this the text would keep its natural width of 200, since items do not shrink by
    // default.
    text.Style.Shrink = 1;
    text.Measure = [](glm::vec2 room) { return glm::vec2(std::min(room.x, 200.0f), 10 * std::ceil(200 / room.x)); };
    root.Append(text);
    // The icon is added second but inserted at 0, so it is laid out first and the text starts at
    // 10 + 30 = 40.
    root.Insert(icon, 0);
    root.Calculate({1000, 1000});
    // The maximum of 100 less 20 of padding and the icon's 30 leaves 50 for the text, hence four
    // lines and a root of 40 + 20 = 60. A height kept from measuring at the full 200 would be one
    // line, and the root just 30 high.
    EXPECT_EQ(Describe(root) + Describe(text), "[0,0 100x60][40,10 50x40]");
}

// Sizing a container may need its child's size more than once. With 39 links in the chain,
// measuring twice at each level would reach the leaf 2^39 times, so a limit of 20 calls holds only
// if the work does not multiply with depth.
TEST(Flex, DeepNestingMeasuresALeafOnlyAFewTimes)
{
    std::deque<FlexNode> chain(40);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // Alternating directions make the main axis of one level the cross axis of the next, so
        // neither axis can be settled on its own down the chain.
        chain[i].Style = {.Direction = i % 2 ? Row : FlexDirection::Column, .AlignItems = Center};
        chain[i - 1].Append(chain[i]);
    }
    int measures = 0;
    // The comma operator counts the call and then returns the size.
    chain.back().Measure = [&](glm::vec2) { return ++measures, glm::vec2(10, 10); };
    chain.front().Calculate({100, 100});
    EXPECT_EQ(chain.back().Size(), glm::vec2(10, 10));
    EXPECT_LT(measures, 20);

    // Text too wide for the room wraps into it, and every row on the way is also sized at its narrowest.
    for (FlexNode& node : chain)
        node.Style.Shrink = 1;
    // The same chain is laid out again after its styles and callback changed, so this Calculate
    // must not answer with sizes from the first one. The counter restarts to judge the second
    // layout alone.
    measures = 0;
    chain.back().Measure = [&](glm::vec2 room) {
        // The clamp keeps the division finite for a room of zero and for one without bounds. The
        // area stays 10000, so a width of 100 gives a height of 100 and the leaf exactly fills the
        // room.
        const float width = std::clamp(room.x, 1.0f, 1000.0f);
        return ++measures, glm::vec2(width, 10000 / width);
    };
    chain.front().Calculate({100, 100});
    EXPECT_EQ(chain.back().Size(), glm::vec2(100, 100));
    EXPECT_LT(measures, 20);
}

} // namespace
} // namespace ZEVO::Platform
