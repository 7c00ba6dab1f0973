#include "Platform/Ui/Flex/FlexNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <unordered_map>

namespace ZEVO::Platform {
namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();

/// Axis 0 is horizontal and axis 1 vertical throughout.
template <typename T>
const T& Leading(const Edges<T>& edges, int axis)
{
    return axis == 0 ? edges.Left : edges.Top;
}

template <typename T>
const T& Trailing(const Edges<T>& edges, int axis)
{
    return axis == 0 ? edges.Right : edges.Bottom;
}

float Both(const Edges<float>& edges, int axis)
{
    return Leading(edges, axis) + Trailing(edges, axis);
}

float Limit(const FlexStyle& style, int axis, float size)
{
    const float least = std::max(axis == 0 ? style.MinWidth : style.MinHeight, Both(style.Padding, axis));
    return std::max(least, std::min(size, (axis == 0 ? style.MaxWidth : style.MaxHeight).value_or(Unbounded)));
}

/// The size offered along one axis: either the size itself, or the most that the content may ask for.
struct Offer {
    float Size = Unbounded;
    bool Exact = false;

    bool operator==(const Offer&) const = default;
};

using Offers = std::array<Offer, 2>;

/// The size that the style itself settles, given the parent's content box.
std::optional<float> OwnSize(const FlexStyle& style, int axis, const Offer& parent)
{
    if (Limit(style, axis, 0) == Limit(style, axis, Unbounded))
        return Limit(style, axis, 0);
    const std::optional<float>& percent = axis == 0 ? style.WidthPercent : style.HeightPercent;
    if (percent && std::isfinite(parent.Size))
        return Limit(style, axis, parent.Size * *percent / 100);
    return std::nullopt;
}

/// Where the first of `count` things starts and what lies between them, when `free` room is left over.
struct Spread {
    float Start = 0;
    float Gap = 0;
};

Spread Distribute(FlexAlign align, float free, std::size_t count)
{
    if (align == FlexAlign::End)
        return {free};
    if (align == FlexAlign::SpaceBetween && free > 0 && count > 1)
        return {0, free / static_cast<float>(count - 1)};
    if (align == FlexAlign::SpaceAround && free > 0)
        return {free / static_cast<float>(2 * count), free / static_cast<float>(count)};
    return {align == FlexAlign::Center || align == FlexAlign::SpaceAround ? free / 2 : 0};
}

FlexAlign AlignOf(const FlexStyle& child, const FlexStyle& parent)
{
    const FlexAlign align = child.AlignSelf == FlexAlign::Auto ? parent.AlignItems : child.AlignSelf;
    const bool isRow = parent.Direction == FlexDirection::Row || parent.Direction == FlexDirection::RowReverse;
    if (align == FlexAlign::Baseline && isRow)
        return align;
    const bool placesItems = align == FlexAlign::Center || align == FlexAlign::End || align == FlexAlign::Stretch;
    return placesItems ? align : FlexAlign::Start;
}

struct Item {
    FlexNode* Node;
    FlexAlign Align;
    float Basis = 0;
    glm::vec2 Size{0};
    bool Frozen = false;

    const FlexStyle& Style() const { return Node->Style; }
    float Outer(int axis) const { return Size[axis] + Both(Style().Margin, axis); }
    /// Boxes have no text baseline here, so they sit on their bottom edge.
    float Ascent() const { return Style().Margin.Top + Size.y; }
};

struct Line {
    std::span<Item> Items;
    float Thickness = 0;
    float Ascent = 0;
};

float TotalOuter(std::span<const Item> items, int axis)
{
    float total = 0;
    for (const Item& item : items)
        total += item.Outer(axis);
    return total;
}

std::vector<Line> BreakLines(std::span<Item> items, int main, float room)
{
    std::vector<Line> lines;
    std::size_t first = 0;
    float used = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > first && used + items[i].Outer(main) > room + 0.001f) {
            lines.push_back({items.subspan(first, i - first)});
            first = i;
            used = 0;
        }
        used += items[i].Outer(main);
    }
    lines.push_back({items.subspan(first)});
    return lines;
}

/// Grows or shrinks the items into `room`. Items that hit a limit are frozen there and the rest share again.
void ResolveFlexibleLengths(std::span<Item> items, int main, float room)
{
    const bool growing = TotalOuter(items, main) < room;
    const auto factor = [&](const Item& item) { return growing ? item.Style().Grow : item.Style().Shrink; };
    const auto weight = [&](const Item& item) { return growing ? factor(item) : factor(item) * item.Basis; };
    for (Item& item : items)
        item.Frozen = !(weight(item) > 0) || (growing ? item.Basis > item.Size[main] : item.Basis < item.Size[main]);

    for (std::size_t round = 0; round < items.size(); ++round) {
        float free = room, factors = 0, weights = 0;
        for (const Item& item : items) {
            free -= item.Frozen ? item.Outer(main) : item.Basis + Both(item.Style().Margin, main);
            factors += item.Frozen ? 0 : factor(item);
            weights += item.Frozen ? 0 : weight(item);
        }
        const auto wanted = [&](const Item& item) {
            return item.Basis + free * std::min(factors, 1.0f) * weight(item) / weights;
        };
        float violation = 0;
        for (Item& item : items) {
            if (!item.Frozen) {
                item.Size[main] = Limit(item.Style(), main, wanted(item));
                violation += item.Size[main] - wanted(item);
            }
        }
        if (violation == 0)
            return;
        for (Item& item : items)
            item.Frozen = item.Frozen || (item.Size[main] - wanted(item)) * violation > 0;
    }
}

float RelativeShift(const FlexStyle& style, int axis)
{
    return Leading(style.Position, axis).value_or(-Trailing(style.Position, axis).value_or(0));
}

} // namespace

/// One calculation. Sizing a box can size its children several times, so results are remembered.
class FlexLayout {
public:
    glm::vec2 SizeOf(FlexNode& node, const Offers& offers)
    {
        if (offers[0].Exact && offers[1].Exact)
            return {offers[0].Size, offers[1].Size};
        for (const auto& [earlier, size] : m_sizes[&node]) {
            if (earlier == offers)
                return size;
        }
        const glm::vec2 size = Arrange(node, offers).Size;
        m_sizes[&node].emplace_back(offers, size);
        return size;
    }

    /// Gives the node its final size and places everything below it.
    void Place(FlexNode& node, glm::vec2 size)
    {
        node.m_size = size;
        const Box box = Arrange(node, {Offer{size.x, true}, Offer{size.y, true}});
        PlaceLines(box);
        for (FlexNode* child : node.m_children) {
            if (child->Style.Display && child->Style.Absolute)
                PlaceAbsolute(*child, box);
        }
    }

private:
    /// A container with its items sized and broken into lines.
    struct Box {
        const FlexStyle& Style;
        int Main = 0;
        int Cross = 0;
        /// The content box.
        Offers Inner;
        glm::vec2 Size{0};
        std::vector<Item> Items;
        std::vector<Line> Lines;

        bool Reversed(int axis) const
        {
            if (axis == Cross)
                return Style.Wrap == FlexWrap::WrapReverse;
            return Style.Direction == FlexDirection::RowReverse || Style.Direction == FlexDirection::ColumnReverse;
        }

        void Settle(int axis, float content)
        {
            const float padding = Both(Style.Padding, axis);
            Size[axis] = Inner[axis].Exact ? Inner[axis].Size + padding : Limit(Style, axis, content + padding);
            Inner[axis] = {Size[axis] - padding, true};
        }
    };

    Box Arrange(FlexNode& node, const Offers& offers)
    {
        const FlexStyle& style = node.Style;
        const int main = style.Direction == FlexDirection::Row || style.Direction == FlexDirection::RowReverse ? 0 : 1;
        Box box{style, main, 1 - main};
        for (const int axis : {0, 1})
            box.Inner[axis] = {Limit(style, axis, offers[axis].Size) - Both(style.Padding, axis), offers[axis].Exact};

        for (FlexNode* child : node.m_children) {
            if (child->Style.Display && !child->Style.Absolute)
                box.Items.push_back(MakeItem(*child, box));
        }
        if (box.Items.empty()) {
            const bool measure = node.Measure && !(offers[0].Exact && offers[1].Exact);
            const glm::vec2 content = measure ? node.Measure({box.Inner[0].Size, box.Inner[1].Size}) : glm::vec2(0);
            box.Settle(0, content.x);
            box.Settle(1, content.y);
            return box;
        }
        SizeMainAxis(box);
        SizeCrossAxis(box);
        return box;
    }

    static Offer OfferFor(const Item& item, const Box& box, int axis)
    {
        if (const std::optional<float> own = OwnSize(item.Style(), axis, box.Inner[axis]))
            return {*own, true};
        const float room = std::max(0.0f, box.Inner[axis].Size - Both(item.Style().Margin, axis));
        if (axis == box.Cross && item.Align == FlexAlign::Stretch && box.Inner[axis].Exact &&
            box.Style.Wrap == FlexWrap::NoWrap)
            return {Limit(item.Style(), axis, room), true};
        return {room, false};
    }

    Item MakeItem(FlexNode& child, const Box& box)
    {
        Item item{&child, AlignOf(child.Style, box.Style)};
        const Offers offers = {OfferFor(item, box, 0), OfferFor(item, box, 1)};
        item.Size = SizeOf(child, offers);
        item.Basis = item.Size[box.Main];
        return item;
    }

    void SizeMainAxis(Box& box)
    {
        const float room = box.Inner[box.Main].Size;
        box.Lines = BreakLines(box.Items, box.Main, box.Style.Wrap == FlexWrap::NoWrap ? Unbounded : room);
        box.Settle(box.Main, std::min(TotalOuter(box.Items, box.Main), room));
        for (const Line& line : box.Lines)
            ResolveFlexibleLengths(line.Items, box.Main, box.Inner[box.Main].Size);
    }

    void MeasureLine(Line& line, const Box& box)
    {
        float descent = 0;
        for (Item& item : line.Items) {
            Offers offers;
            offers[box.Main] = {item.Size[box.Main], true};
            offers[box.Cross] = OfferFor(item, box, box.Cross);
            item.Size = SizeOf(*item.Node, offers);
            if (item.Align == FlexAlign::Baseline) {
                line.Ascent = std::max(line.Ascent, item.Ascent());
                descent = std::max(descent, item.Style().Margin.Bottom);
            }
            line.Thickness = std::max({line.Thickness, item.Outer(box.Cross), line.Ascent + descent});
        }
    }

    void SizeCrossAxis(Box& box)
    {
        const int cross = box.Cross;
        const Offer offered = box.Inner[cross];
        float total = 0;
        for (Line& line : box.Lines) {
            MeasureLine(line, box);
            total += line.Thickness;
        }
        box.Settle(cross, std::min(total, offered.Size));

        const float free = box.Inner[cross].Size - total;
        const bool stretchLines = box.Style.AlignContent == FlexAlign::Stretch && free > 0;
        for (Line& line : box.Lines) {
            if (box.Style.Wrap == FlexWrap::NoWrap || stretchLines)
                line.Thickness += free / static_cast<float>(box.Lines.size());
            for (Item& item : line.Items) {
                if (item.Align == FlexAlign::Stretch && !OwnSize(item.Style(), cross, offered))
                    item.Size[cross] = Limit(item.Style(), cross, line.Thickness - Both(item.Style().Margin, cross));
            }
        }
    }

    /// `offset` is where the child's margin box begins, counted from the side on which the axis starts.
    static float Coordinate(const Item& item, const Box& box, int axis, float offset)
    {
        if (box.Reversed(axis))
            offset = box.Inner[axis].Size - offset - item.Outer(axis);
        return Leading(box.Style.Padding, axis) + offset + Leading(item.Style().Margin, axis);
    }

    void PlaceLines(const Box& box)
    {
        float free = box.Inner[box.Cross].Size;
        for (const Line& line : box.Lines)
            free -= line.Thickness;
        auto [across, lineGap] = Distribute(box.Style.AlignContent, free, box.Lines.size());
        for (const Line& line : box.Lines) {
            const float left = box.Inner[box.Main].Size - TotalOuter(line.Items, box.Main);
            auto [along, gap] = Distribute(box.Style.JustifyContent, left, line.Items.size());
            for (const Item& item : line.Items) {
                const float inLine = item.Align == FlexAlign::Baseline
                                         ? line.Ascent - item.Ascent()
                                         : Distribute(item.Align, line.Thickness - item.Outer(box.Cross), 1).Start;
                glm::vec2& position = item.Node->m_position;
                position[box.Main] = Coordinate(item, box, box.Main, along);
                position[box.Cross] = Coordinate(item, box, box.Cross, across + inLine);
                position += glm::vec2(RelativeShift(item.Style(), 0), RelativeShift(item.Style(), 1));
                Place(*item.Node, item.Size);
                along += item.Outer(box.Main) + gap;
            }
            across += line.Thickness + lineGap;
        }
    }

    void PlaceAbsolute(FlexNode& child, const Box& box)
    {
        const FlexStyle& style = child.Style;
        Offers offers;
        for (const int axis : {0, 1}) {
            const std::optional<float> from = Leading(style.Position, axis), to = Trailing(style.Position, axis);
            const float room = box.Size[axis] - from.value_or(0) - to.value_or(0) - Both(style.Margin, axis);
            const std::optional<float> own = OwnSize(style, axis, {box.Size[axis], true});
            offers[axis] = {own.value_or(Limit(style, axis, room)), own || (from && to)};
        }
        const Item item{&child, AlignOf(style, box.Style), 0, SizeOf(child, offers)};
        for (const int axis : {0, 1}) {
            if (const std::optional<float> from = Leading(style.Position, axis)) {
                child.m_position[axis] = *from + Leading(style.Margin, axis);
            } else if (const std::optional<float> to = Trailing(style.Position, axis)) {
                child.m_position[axis] = box.Size[axis] - *to - Trailing(style.Margin, axis) - item.Size[axis];
            } else {
                const FlexAlign align = axis == box.Main ? box.Style.JustifyContent : item.Align;
                const float free = box.Inner[axis].Size - item.Outer(axis);
                child.m_position[axis] = Coordinate(item, box, axis, Distribute(align, free, 1).Start);
            }
        }
        Place(child, item.Size);
    }

    std::unordered_map<const FlexNode*, std::vector<std::pair<Offers, glm::vec2>>> m_sizes;
};

FlexNode::~FlexNode()
{
    Detach();
    for (FlexNode* child : m_children)
        child->m_parent = nullptr;
}

void FlexNode::Insert(FlexNode& child, std::size_t index)
{
    child.Detach();
    child.m_parent = this;
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_children.size())), &child);
}

void FlexNode::Detach()
{
    if (m_parent)
        std::erase(m_parent->m_children, this);
    m_parent = nullptr;
}

void FlexNode::Calculate(glm::vec2 room)
{
    Offers offers;
    for (const int axis : {0, 1}) {
        const std::optional<float> own = OwnSize(Style, axis, {room[axis], true});
        const bool fills = !(axis == 0 ? Style.MaxWidth : Style.MaxHeight) && std::isfinite(room[axis]);
        offers[axis] = {own.value_or(Limit(Style, axis, fills ? room[axis] : Unbounded)), own || fills};
    }
    FlexLayout layout;
    layout.Place(*this, layout.SizeOf(*this, offers));
}

} // namespace ZEVO::Platform
