// Decides the flexbox layout: the lines, the flexible lengths, alignment and absolute placement (`FlexLayout`).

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

/// The size offered along one axis: the size itself, or the room in which the content fits where it can (text wraps,
/// lines break). `Content` asks for the size that the content wants in unbounded room, before the node's own limits:
/// the size that flexing starts from. A height that its content settled, and that no parent flexed or stretched, is
/// `Unsettled`: percentages of it count as absent, as in CSS, where widths are known before heights.
struct Offer {
    float Size = Unbounded;
    bool Exact = false;
    bool Content = false;
    bool Unsettled = false;

    bool operator==(const Offer&) const = default;
};

using Offers = std::array<Offer, 2>;

/// The size that the style asks for, before its limits, given the parent's content box. A percentage of a box whose
/// size is not settled yet is no size at all: that box is sized as if it were absent, and lays out again once it is.
std::optional<float> Preferred(const FlexStyle& style, int axis, const Offer& parent)
{
    if (Limit(style, axis, 0) == Limit(style, axis, Unbounded))
        return Limit(style, axis, 0);
    const std::optional<float>& percent = axis == 0 ? style.WidthPercent : style.HeightPercent;
    if (percent && parent.Exact && !parent.Unsettled)
        return parent.Size * *percent / 100;
    return std::nullopt;
}

/// The size that the style itself settles, given the parent's content box.
std::optional<float> OwnSize(const FlexStyle& style, int axis, const Offer& parent)
{
    const std::optional<float> preferred = Preferred(style, axis, parent);
    return preferred ? std::optional(Limit(style, axis, *preferred)) : std::nullopt;
}

/// Where the first of `count` things starts and what lies between them, when `free` room is left over, counted from
/// where the axis starts. Things spaced around that do not fit keep to the top or left side instead, even along a
/// reversed axis, so that none is pushed out of reach beyond that side.
struct Spread {
    float Start = 0;
    float Gap = 0;
};

Spread Distribute(FlexAlign align, float free, std::size_t count, bool reversed = false)
{
    if (align == FlexAlign::End)
        return {free};
    if (align == FlexAlign::Center)
        return {free / 2};
    if (align == FlexAlign::SpaceBetween && free > 0 && count > 1)
        return {0, free / static_cast<float>(count - 1)};
    if (align == FlexAlign::SpaceAround)
        return free > 0 ? Spread{free / static_cast<float>(2 * count), free / static_cast<float>(count)}
                        : Spread{reversed ? free : 0};
    return {};
}

/// Only an item whose size across the line is left to the content stretches: one with a percentage sits at the start.
FlexAlign AlignOf(const FlexStyle& child, const FlexStyle& parent)
{
    FlexAlign align = child.AlignSelf == FlexAlign::Auto ? parent.AlignItems : child.AlignSelf;
    const bool isRow = parent.Direction == FlexDirection::Row || parent.Direction == FlexDirection::RowReverse;
    if (align == FlexAlign::Baseline && isRow)
        return align;
    if (align == FlexAlign::Stretch && (isRow ? child.HeightPercent : child.WidthPercent))
        align = FlexAlign::Start;
    const bool placesItems = align == FlexAlign::Center || align == FlexAlign::End || align == FlexAlign::Stretch;
    return placesItems ? align : FlexAlign::Start;
}

/// What sizing a node gave: its size, and along each axis that was not exact, what its content asked for before the
/// node's own limits.
struct Measured {
    glm::vec2 Size{0};
    glm::vec2 Wanted{0};
};

struct Item {
    FlexNode* Node;
    FlexAlign Align;
    /// The size that flexing starts from, before the item's limits but never below its padding: a content box is never
    /// negative, so a percentage smaller than the padding flexes from the padding. `Size` along the main axis starts
    /// as this within the limits, and ends as the flexed size.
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

/// Grows or shrinks the items of one line into `room`. The free room is counted from the bases; items that a limit
/// stops are frozen there and the rest share again. Items shrink in proportion to their content boxes, so padding
/// never shrinks, and factors that add up to less than one hand out only that part of the room.
void ResolveFlexibleLengths(std::span<Item> items, int main, float room)
{
    const bool growing = TotalOuter(items, main) < room;
    const auto factor = [&](const Item& item) { return growing ? item.Style().Grow : item.Style().Shrink; };
    const auto weight = [&](const Item& item) {
        return growing ? factor(item) : factor(item) * std::max(0.0f, item.Basis - Both(item.Style().Padding, main));
    };
    const auto freeRoom = [&] {
        float free = room;
        for (const Item& item : items)
            free -= item.Frozen ? item.Outer(main) : item.Basis + Both(item.Style().Margin, main);
        return free;
    };
    for (Item& item : items)
        item.Frozen = !(factor(item) > 0) || (growing ? item.Basis > item.Size[main] : item.Basis < item.Size[main]);
    const float initialFree = freeRoom();

    // Each round freezes at least one item; all of them once none hits a limit, or once the sizes are no numbers.
    std::vector<float> violations(items.size());
    while (!std::ranges::all_of(items, &Item::Frozen)) {
        float free = freeRoom(), factors = 0, weights = 0;
        for (const Item& item : items) {
            factors += item.Frozen ? 0 : factor(item);
            weights += item.Frozen ? 0 : weight(item);
        }
        if (factors < 1 && std::abs(initialFree * factors) < std::abs(free))
            free = initialFree * factors;
        float violation = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.Frozen)
                continue;
            const float share = weights > 0 ? weight(item) / weights : 0;
            const float wanted = growing ? item.Basis + free * share : item.Basis - std::abs(free) * share;
            item.Size[main] = Limit(item.Style(), main, wanted);
            violations[i] = item.Size[main] - wanted;
            violation += violations[i];
        }
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i].Frozen = items[i].Frozen || !(std::abs(violation) > 0) || violations[i] * violation > 0;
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
    Measured SizeOf(FlexNode& node, const Offers& offers)
    {
        if (offers[0].Exact && offers[1].Exact) {
            const glm::vec2 size{offers[0].Size, offers[1].Size};
            return {size, size};
        }
        for (const auto& [earlier, measured] : m_sizes[&node]) {
            if (earlier == offers)
                return measured;
        }
        const Box box = Arrange(node, offers);
        const Measured measured{box.Size, box.Wanted};
        m_sizes[&node].emplace_back(offers, measured);
        return measured;
    }

    /// Gives the node its final size and places everything below it. `unsettled` is whether its content settled its
    /// height.
    void Place(FlexNode& node, glm::vec2 size, bool unsettled = false)
    {
        node.m_size = size;
        const Box box = Arrange(node, {Offer{size.x, true}, Offer{size.y, true, false, unsettled}});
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
        glm::vec2 Wanted{0};
        std::vector<Item> Items;
        std::vector<Line> Lines;

        bool Reversed(int axis) const
        {
            if (axis == Cross)
                return Style.Wrap == FlexWrap::WrapReverse;
            return Style.Direction == FlexDirection::RowReverse || Style.Direction == FlexDirection::ColumnReverse;
        }

        /// Content that does not fit the room overflows it: only the node's own limits bound its size.
        void Settle(int axis, float content)
        {
            const float padding = Both(Style.Padding, axis);
            Wanted[axis] = Inner[axis].Exact ? Inner[axis].Size + padding : content + padding;
            Size[axis] = Inner[axis].Exact ? Wanted[axis] : Limit(Style, axis, Wanted[axis]);
            Inner[axis] = {Size[axis] - padding, true, false,
                           Inner[axis].Unsettled || (!Inner[axis].Exact && axis == 1)};
        }
    };

    Box Arrange(FlexNode& node, const Offers& offers)
    {
        const FlexStyle& style = node.Style;
        const int main = style.Direction == FlexDirection::Row || style.Direction == FlexDirection::RowReverse ? 0 : 1;
        Box box{style, main, 1 - main};
        for (const int axis : {0, 1}) {
            const Offer& offer = offers[axis];
            const float room = offer.Exact || !offer.Content ? Limit(style, axis, offer.Size) : Unbounded;
            box.Inner[axis] = {room - Both(style.Padding, axis), offer.Exact, false, offer.Unsettled};
        }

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

    /// What an item is offered across its container, or along it once it has flexed.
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

    /// The item at the size that it wants along the main axis, before flexing.
    Item MakeItem(FlexNode& child, const Box& box)
    {
        Item item{&child, AlignOf(child.Style, box.Style)};
        const int main = box.Main;
        const std::optional<float> preferred = Preferred(child.Style, main, box.Inner[main]);
        Offers offers;
        offers[main] = preferred ? Offer{Limit(child.Style, main, *preferred), true} : Offer{Unbounded, false, true};
        offers[box.Cross] = OfferFor(item, box, box.Cross);
        const Measured measured = SizeOf(child, offers);
        item.Basis = std::max(preferred.value_or(measured.Wanted[main]), Both(child.Style.Padding, main));
        item.Size = measured.Size;
        item.Size[main] = Limit(child.Style, main, item.Basis);
        return item;
    }

    /// The narrowest that an item of a row can be within its own limits: the width that its content takes when
    /// offered none.
    float Narrowest(const Item& item, const Box& box)
    {
        if (const std::optional<float> preferred = Preferred(item.Style(), 0, box.Inner[0]))
            return Limit(item.Style(), 0, *preferred);
        Offers offers;
        offers[0] = {0, false};
        offers[1] = OfferFor(item, box, 1);
        return SizeOf(*item.Node, offers).Size[0];
    }

    void SizeMainAxis(Box& box)
    {
        const int main = box.Main;
        const bool settled = box.Inner[main].Exact;
        const bool wraps = box.Style.Wrap != FlexWrap::NoWrap;
        // A width fits its content to the width offered, as in CSS: no wider than the content wants, no narrower than
        // the content can be, which for lines that wrap is their widest item. A height is never offered, as in CSS,
        // where widths are known before heights: there the lines break only at the node's limits.
        float content = TotalOuter(box.Items, main);
        if (main == 0 && !settled && content > box.Inner[main].Size) {
            float least = 0;
            for (const Item& item : box.Items) {
                const float narrowest = Narrowest(item, box) + Both(item.Style().Margin, main);
                least = wraps ? std::max(least, narrowest) : least + narrowest;
            }
            content = std::min(content, std::max(least, box.Inner[main].Size));
        }
        box.Settle(main, content);
        // Percentages that counted as absent while the size depended on the content apply now that it is settled.
        const auto percent = [main](const Item& item) {
            return (main == 0 ? item.Style().WidthPercent : item.Style().HeightPercent).has_value();
        };
        if (!settled && !box.Inner[main].Unsettled && std::ranges::any_of(box.Items, percent)) {
            for (Item& item : box.Items)
                item = MakeItem(*item.Node, box);
        }
        box.Lines = BreakLines(box.Items, main, wraps ? box.Inner[main].Size : Unbounded);
        for (const Line& line : box.Lines)
            ResolveFlexibleLengths(line.Items, main, box.Inner[main].Size);
    }

    void MeasureLine(Line& line, const Box& box)
    {
        float descent = 0;
        for (Item& item : line.Items) {
            Offers offers;
            offers[box.Main] = {item.Size[box.Main], true, false, box.Inner[box.Main].Unsettled};
            offers[box.Cross] = OfferFor(item, box, box.Cross);
            item.Size = SizeOf(*item.Node, offers).Size;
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
        float total = 0, thickest = 0;
        for (Line& line : box.Lines) {
            MeasureLine(line, box);
            total += line.Thickness;
            thickest = std::max(thickest, line.Thickness);
        }
        // Across a column, wrapped lines fit the width offered, unless one line alone is wider, as widths fit their
        // content in CSS. A height is never offered, so rows that wrap keep the height of all their lines.
        const float content = cross == 0 ? std::min(total, std::max(thickest, box.Inner[cross].Size)) : total;
        box.Settle(cross, content);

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

    /// Whether the item's content settled its height. A height is settled by the item's own size, by flexing along a
    /// settled height, or by stretching.
    static bool Unsettled(const Item& item, const Box& box)
    {
        if (OwnSize(item.Style(), 1, box.Inner[1]))
            return false;
        return box.Main == 1 ? box.Inner[1].Unsettled : item.Align != FlexAlign::Stretch;
    }

    void PlaceLines(const Box& box)
    {
        float free = box.Inner[box.Cross].Size;
        for (const Line& line : box.Lines)
            free -= line.Thickness;
        auto [across, lineGap] = Distribute(box.Style.AlignContent, free, box.Lines.size(), box.Reversed(box.Cross));
        for (const Line& line : box.Lines) {
            const float left = box.Inner[box.Main].Size - TotalOuter(line.Items, box.Main);
            auto [along, gap] = Distribute(box.Style.JustifyContent, left, line.Items.size(), box.Reversed(box.Main));
            for (const Item& item : line.Items) {
                const float inLine = item.Align == FlexAlign::Baseline
                                         ? line.Ascent - item.Ascent()
                                         : Distribute(item.Align, line.Thickness - item.Outer(box.Cross), 1).Start;
                glm::vec2& position = item.Node->m_position;
                position[box.Main] = Coordinate(item, box, box.Main, along);
                position[box.Cross] = Coordinate(item, box, box.Cross, across + inLine);
                position += glm::vec2(RelativeShift(item.Style(), 0), RelativeShift(item.Style(), 1));
                Place(*item.Node, item.Size, Unsettled(item, box));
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
        const Item item{&child, AlignOf(style, box.Style), 0, SizeOf(child, offers).Size};
        for (const int axis : {0, 1}) {
            if (const std::optional<float> from = Leading(style.Position, axis)) {
                child.m_position[axis] = *from + Leading(style.Margin, axis);
            } else if (const std::optional<float> to = Trailing(style.Position, axis)) {
                child.m_position[axis] = box.Size[axis] - *to - Trailing(style.Margin, axis) - item.Size[axis];
            } else {
                // Placed as the only item of the box would be, which spacing around centres even where it overflows.
                FlexAlign align = axis == box.Main ? box.Style.JustifyContent : item.Align;
                align = align == FlexAlign::SpaceAround ? FlexAlign::Center : align;
                const float free = box.Inner[axis].Size - item.Outer(axis);
                child.m_position[axis] = Coordinate(item, box, axis, Distribute(align, free, 1).Start);
            }
        }
        Place(child, item.Size);
    }

    std::unordered_map<const FlexNode*, std::vector<std::pair<Offers, Measured>>> m_sizes;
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
    layout.Place(*this, layout.SizeOf(*this, offers).Size, !offers[1].Exact);
}

} // namespace ZEVO::Platform
