#include "Platform/Ui/Flex/FlexNode.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace ZEVO::Platform {
namespace {

using enum FlexAlign;
constexpr FlexDirection Row = FlexDirection::Row;

FlexStyle Sized(float width, float height, FlexStyle style = {})
{
    style.MaxWidth = style.MinWidth = width;
    style.MaxHeight = style.MinHeight = height;
    return style;
}

std::string Describe(const FlexNode& node)
{
    return fmt::format("[{:g},{:g} {:g}x{:g}]", node.Position().x, node.Position().y, node.Size().x, node.Size().y);
}

TEST(Flex, PlacesChildrenAsCssDoes)
{
    struct Case {
        const char* Name;
        FlexStyle Parent;
        std::vector<FlexStyle> Children;
        const char* Expected;
    };
    const FlexStyle box = Sized(40, 20);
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
        parent.Calculate({100, 100});
        std::string result;
        for (const FlexNode& child : children)
            result += Describe(child);
        EXPECT_EQ(result, c.Expected) << c.Name;
    }
}

TEST(Flex, ARootWithMaximaFitsContentThatWrapsAtItsFinalWidth)
{
    FlexNode root, icon, text;
    root.Style = {.Direction = Row, .MaxWidth = 100, .MaxHeight = 500, .Padding = {10, 10, 10, 10}};
    icon.Style = Sized(30, 10);
    text.Style.Shrink = 1;
    text.Measure = [](glm::vec2 room) { return glm::vec2(std::min(room.x, 200.0f), 10 * std::ceil(200 / room.x)); };
    root.Append(text);
    root.Insert(icon, 0);
    root.Calculate({1000, 1000});
    EXPECT_EQ(Describe(root) + Describe(text), "[0,0 100x60][40,10 50x40]");
}

TEST(Flex, DeepNestingMeasuresALeafOnlyAFewTimes)
{
    std::deque<FlexNode> chain(40);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        chain[i].Style = {.Direction = i % 2 ? Row : FlexDirection::Column, .AlignItems = Center};
        chain[i - 1].Append(chain[i]);
    }
    int measures = 0;
    chain.back().Measure = [&](glm::vec2) { return ++measures, glm::vec2(10, 10); };
    chain.front().Calculate({100, 100});
    EXPECT_EQ(chain.back().Size(), glm::vec2(10, 10));
    EXPECT_LT(measures, 20);
}

} // namespace
} // namespace ZEVO::Platform
