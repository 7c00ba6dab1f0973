#pragma once

// Flexbox styles and nodes; `LayoutGroup` (Widgets/LayoutGroup.cpp) builds them from objects.

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace ZEVO::Platform {

enum class FlexDirection { Column, ColumnReverse, Row, RowReverse };
enum class FlexAlign { Auto, Start, Center, End, Stretch, Baseline, SpaceBetween, SpaceAround };
enum class FlexWrap { NoWrap, Wrap, WrapReverse };

template <typename T>
struct Edges {
    T Left{};
    T Right{};
    T Top{};
    T Bottom{};
};

/// The CSS properties of the same names, with border-box sizes. The defaults suit interfaces rather than documents:
/// children stack in a column, do not shrink, and wrapped lines pack at the start. A minimum beats a maximum.
struct FlexStyle {
    /// False takes the node out of the layout.
    bool Display = true;
    bool Absolute = false;
    FlexDirection Direction = FlexDirection::Column;
    FlexWrap Wrap = FlexWrap::NoWrap;
    FlexAlign JustifyContent = FlexAlign::Start;
    FlexAlign AlignItems = FlexAlign::Stretch;
    FlexAlign AlignSelf = FlexAlign::Auto;
    FlexAlign AlignContent = FlexAlign::Start;
    float Grow = 0;
    float Shrink = 0;
    /// Of the parent's content box. While the parent's size still depends on its content, the percentage counts as
    /// absent; it applies once that size is settled, unless the content settled a height that the parent neither
    /// flexed nor stretched. An item with a percentage across its line is not stretched. Absent: sized by the content.
    std::optional<float> WidthPercent;
    std::optional<float> HeightPercent;
    float MinWidth = 0;
    float MinHeight = 0;
    std::optional<float> MaxWidth;
    std::optional<float> MaxHeight;
    Edges<std::optional<float>> Position;
    Edges<float> Margin;
    Edges<float> Padding;
};

/// One box of a flexbox tree. Nodes do not own each other: a node that is destroyed leaves the tree.
class FlexNode {
public:
    FlexNode() = default;
    ~FlexNode();
    FlexNode(const FlexNode&) = delete;
    FlexNode& operator=(const FlexNode&) = delete;

    FlexStyle Style;
    /// The size that a leaf's content wants in the given room, which may be infinite: along its parent's main axis a
    /// leaf is first asked in infinite room, for the size that it flexes from. Where a row's content is wider than the
    /// width offered, its leaves are also asked in no width, for the narrowest that they can be.
    std::function<glm::vec2(glm::vec2 room)> Measure;

    /// Takes `child` from its parent, if it has one. An index past the end appends.
    void Insert(FlexNode& child, std::size_t index);
    void Append(FlexNode& child) { Insert(child, m_children.size()); }
    void Detach();

    /// Lays out the subtree. Along an axis with a maximum this node fits its content, up to the maximum; otherwise it
    /// fills `room`. Below it, content that a node's own limits do not stop overflows its parent.
    void Calculate(glm::vec2 room);

    /// The top-left corner relative to the parent's, y downwards.
    glm::vec2 Position() const { return m_position; }
    glm::vec2 Size() const { return m_size; }

private:
    friend class FlexLayout;

    FlexNode* m_parent = nullptr;
    std::vector<FlexNode*> m_children;
    glm::vec2 m_position{0};
    glm::vec2 m_size{0};
};

} // namespace ZEVO::Platform
