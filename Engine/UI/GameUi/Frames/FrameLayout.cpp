// Decides a frame's layout (`Frame::UpdateLayoutIfDirty`): stacks, matching the parent, limits, and flexbox for
// `layout="flex"`.

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Frames/ListComponent.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Truncate.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Widgets/Label.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace ZEVO::Engine::UI {

using Platform::RectOf;

/// One layout of one frame. Children are placed by the offset of their centre from the frame's, y upwards.
class FrameLayout {
public:
    // As y points upwards, the start of the vertical axis is the bottom and its end is the top. A
    // missing maximum becomes infinity, so that Clamp needs no special case.
    FrameLayout(Frame& frame, Vec2 offered)
        : m_frame(frame), m_settings(frame.m_layout), m_offered(offered),
          m_startPad(m_settings.Padding.Left, m_settings.Padding.Bottom),
          m_endPad(m_settings.Padding.Right, m_settings.Padding.Top), m_padding(m_startPad + m_endPad),
          m_min(m_settings.MinWidth, m_settings.MinHeight),
          m_max(m_settings.MaxWidth.value_or(INFINITY), m_settings.MaxHeight.value_or(INFINITY)), m_room(Clamp(offered))
    {}

    void Run()
    {
        BeforeLayout(m_frame);
        // The offer is stored, and the dirty flag cleared, before any work that may throw. That is
        // why a frame that failed is skipped in the next pass, until it is marked dirty or gets
        // another offer.
        m_frame.m_lastOffer = m_offered;
        // The flex setting goes before the frame's type. A joystick without it is neither resized
        // nor has its children laid out here.
        if (m_settings.UseFlexLayout)
            LayOutFlex();
        else if (m_frame.Type() != FrameType::Joystick)
            Resize(m_frame, LayOutKind());
        AfterLayout(m_frame);
    }

private:
    /// A subtree as flexbox nodes. `width` is the most that the frame's box may take of the width offered to the
    /// layout; `inRow` tells whether a row above the frame sizes it by its content.
    struct FlexBox {
        // Builds the nodes from the top down, handing each child the width that is left for it.
        // Sizes are only known after Calculate has run on the root, and Apply then writes them to
        // the frames.
        FlexBox(Frame& frame, float width, bool inRow) : Owner(frame)
        {
            // The style is a copy, so the maximum set below for a text does not reach the frame's
            // own settings.
            Node.Style = frame.m_layout;
            width = std::min(width, frame.m_layout.MaxWidth.value_or(INFINITY));
            const float padding = frame.m_layout.Padding.Left + frame.m_layout.Padding.Right;
            // With 200 offered and 20 of padding, a text in a row is measured in 180. A short one
            // that takes 60 gets a maximum of 80; a long one takes all 180 and gets 200. A maximum
            // set by the frame is kept, and an unlimited width gives nothing to wrap to.
            if (frame.Type() == FrameType::Text) {
                Node.Measure = [&frame](Vec2 room) { return MeasureText(frame, room); };
                // A row takes its items at the width of their content, and lets it overflow; a text wraps to the room
                // instead, so it asks for the width that it takes there as its maximum. In a column it is stretched
                // or wrapped to the room anyway.
                if (inRow && !Node.Style.MaxWidth && std::isfinite(width))
                    Node.Style.MaxWidth = MeasureText(frame, {std::max(0.0f, width - padding), INFINITY}).x + padding;
            }
            const float inner = width - padding;
            using enum Platform::FlexDirection;
            const Platform::FlexDirection direction = frame.m_layout.Direction;
            // Once a row has been met, every box further down counts as in a row, even inside a
            // column.
            inRow = inRow || direction == Row || direction == RowReverse;
            for (const FramePtr& child : frame.m_children) {
                if (child->m_activeSelf) {
                    // Has to come before the child's box is built, because building it may measure
                    // a text, which needs the scene object that is created here.
                    BeforeLayout(*child);
                    const float room =
                        std::max(0.0f, inner - child->m_layout.Margin.Left - child->m_layout.Margin.Right);
                    Node.Append(Children.emplace_back(*child, room, inRow).Node);
                }
            }
        }

        // Goes down the tree after the calculation. The root is sized but not placed, as that is
        // its parent's task, and its AfterLayout is left to Run.
        void Apply()
        {
            Resize(Owner, Node.Size());
            for (FlexBox& child : Children) {
                // A scroll frame's content stays where the user has moved it.
                if (&child.Owner != Owner.ScrollContent())
                    Place(child.Owner, child.Node.Position() * Vec2(1, -1), {0, 1});
                child.Apply();
                AfterLayout(child.Owner);
            }
        }

        Frame& Owner;
        Platform::FlexNode Node;
        // A list leaves its elements where they are as it grows, so a node already appended to its
        // parent keeps its address.
        std::list<FlexBox> Children;
    };

    static void BeforeLayout(Frame& frame)
    {
        frame.m_dirty = false;
        if (!frame.m_object)
            frame.EnsureGameObjectInitialized();
        // The items are refreshed after the layout update, and the captured pointer keeps the
        // frame alive until then.
        if (frame.m_list)
            frame.Host().AfterLayoutUpdate([list = frame.shared_from_this()] { list->List().RefreshVisibleItems(); });
    }

    static void AfterLayout(Frame& frame) { frame.Host().Inspector.UpdateFrameHighlight(frame, frame.m_highlight); }

    static void Resize(Frame& frame, Vec2 size)
    {
        // The stored size and the rectangle must change together: parents read the stored one when
        // they add up and align their children.
        frame.m_lastSize = size;
        RectOf(*frame.m_object).SetSizeDelta(size);
    }

    // Anchor and pivot are the same point, so the position is the distance between that point of
    // the parent and that of the child, by default from centre to centre.
    static void Place(Frame& child, Vec2 position, Vec2 anchor = Vec2(0.5f))
    {
        Platform::RectTransform& rect = RectOf(*child.m_object);
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition(position);
    }

    static Vec2 MeasureText(Frame& frame, Vec2 room)
    {
        // The inspector's switches change what a text shows without touching the frame.
        if (frame.Host().ForceLayout)
            frame.SynchronizeGameObjectAttributes();
        frame.Host().Inspector.UpdateTextHighlight(*frame.m_object);
        const Vec2 size = frame.m_object->Get<Platform::Label>()->PreferredSize(room);
        // Only the width is cut to the room; the height may exceed it.
        return {std::min(size.x, room.x), size.y};
    }

    /// Unlike in flexbox, a maximum beats a minimum.
    Vec2 Clamp(Vec2 size) const { return glm::min(glm::max(size, m_min), m_max); }

    Vec2 MatchParent(Vec2 size) const
    {
        // Works from the raw offer and is applied after Clamp, so it can exceed the frame's
        // maximum: one limited to 100 but offered 300 becomes 300. It never shrinks a size.
        for (const int axis : {0, 1})
            size[axis] = m_settings.MatchParent[axis] ? std::max(size[axis], m_offered[axis]) : size[axis];
        return size;
    }

    /// Where a child's centre goes when it is aligned within a box with these paddings.
    Vec2 Align(const Frame& child, Vec2 box, Vec2 startPad, Vec2 endPad) const
    {
        // In a box of 200 with paddings of 10 and 30, a child of 50 has a reach of 75. Its centre
        // goes to -65 at the start, to 45 at the end and to -10 when centred between the paddings.
        const Vec2 reach = (box - child.m_lastSize) / 2.0f;
        Vec2 position = (startPad - endPad) / 2.0f;
        for (const int axis : {0, 1}) {
            const AlignmentType alignment = child.m_layout.AlignmentInParent[axis].value_or(m_settings.Alignment[axis]);
            if (alignment != AlignmentType::Center)
                position[axis] =
                    alignment == AlignmentType::End ? reach[axis] - endPad[axis] : startPad[axis] - reach[axis];
        }
        return position;
    }

    static std::vector<Frame*> LaidOutChildren(const Frame& frame, bool reversed = false)
    {
        std::vector<Frame*> children;
        for (const FramePtr& child : frame.m_children) {
            if (child->m_activeSelf && !child->m_layout.IgnoreLayoutAsChild)
                children.push_back(child.get());
        }
        if (reversed)
            std::ranges::reverse(children);
        return children;
    }

    // Lays out the children as its kind requires and returns the frame's own size, which Run then
    // applies.
    Vec2 LayOutKind()
    {
        switch (m_frame.Type()) {
        case FrameType::Text:
            return MatchParent(Clamp(MeasureText(m_frame, m_room)));
        case FrameType::Input:
        case FrameType::UserInputText:
        case FrameType::Skeleton:
            return MatchParent(m_room);
        case FrameType::HStack:
            return LayOutStack(0);
        case FrameType::VStack:
            return LayOutStack(1);
        case FrameType::Mask:
        case FrameType::StencilMask:
            return LayOutMask();
        case FrameType::Camera:
            return LayOutCamera();
        case FrameType::Grid:
            return LayOutGrid();
        case FrameType::List:
            return m_frame.List().UpdateLayout(m_room);
        default:
            return m_frame.IsScroll() ? LayOutScroll() : LayOutFrame();
        }
    }

    void LayOutFlex()
    {
        // The offer is a limit, unless the frame's own is tighter or its minimum is larger.
        const Vec2 limit = glm::min(m_offered, m_max);
        // If 100 is offered to a frame with a minimum of 150, its content is measured for 150 and
        // the offer sets no maximum. If 300 is offered and the frame's maximum is 200, the limit
        // is 200.
        FlexBox root(m_frame, std::max(limit.x, m_min.x), false);
        if (m_offered.x >= m_min.x)
            root.Node.Style.MaxWidth = limit.x;
        if (m_offered.y >= m_min.y)
            root.Node.Style.MaxHeight = limit.y;
        root.Node.Calculate(m_offered);
        root.Apply();
    }

    Vec2 KeepSpriteShape(Vec2 size) const
    {
        const SpritePtr& sprite = m_frame.m_look.Image.Sprite;
        if (!(m_settings.ImageSizeRatio > 0) || !sprite)
            return size;
        const Vec2 shape = sprite->Area.Size() * m_settings.ImageSizeRatio;
        // Grows the sprite's shape until it covers the size, and never starts below the scaled
        // sprite. A sprite of 100 by 50 at ratio 1 covers 300 by 50 as 300 by 150; a maximum
        // height of 100 then shrinks both sides to 200 by 100.
        size = shape * std::max({size.x / shape.x, size.y / shape.y, 1.0f});
        const float fit = std::min(m_max.x / size.x, m_max.y / size.y);
        return fit > 0 && fit < 1 ? size * fit : size;
    }

    // The frame becomes as large as its largest child with padding. Placing needs a second loop,
    // because alignment depends on the final size.
    Vec2 LayOutFrame()
    {
        const std::vector<Frame*> children = LaidOutChildren(m_frame);
        Vec2 size = m_min;
        for (Frame* child : children) {
            // A child that follows a unit or has a fixed position is laid out but does not affect
            // the size, and its place is left alone.
            if (child->Bindings.IsPlacedOutsideLayout())
                child->UpdateLayoutIfDirty(m_offered);
            else
                size = glm::max(size, child->UpdateLayoutIfDirty(m_room - m_padding) + m_padding);
        }
        size = MatchParent(Clamp(KeepSpriteShape(size)));
        for (Frame* child : children) {
            if (!child->Bindings.IsPlacedOutsideLayout())
                Place(*child, Align(*child, size, m_startPad, m_endPad) + child->m_layout.Offset);
        }
        return size;
    }

    Vec2 LayOutCamera()
    {
        constexpr float LargestTexture = 4096;
        const Vec2 size = LayOutFrame();
        // The texture follows the frame up to the largest side; below one unit on either axis it
        // keeps its former size.
        if (m_frame.m_look.Camera.AutoSize && size.x >= 1 && size.y >= 1)
            m_frame.EditLook().Camera.Size = glm::min(size, LargestTexture);
        return size;
    }

    /// Offers every child an equal share; those that stretch then divide what the others left, or give back what they
    /// took.
    void ShareOut(const std::vector<Frame*>& children, int axis, float gaps) const
    {
        constexpr float MatchParentThreshold = 1;
        Vec2 share = glm::max(m_room - m_padding, 0.0f);
        float spare = std::max(0.0f, m_room[axis] - m_padding[axis] - gaps);
        // The lower bound of one avoids a division by zero in an empty stack.
        share[axis] = spare / static_cast<float>(std::max<std::size_t>(children.size(), 1));
        std::vector<Frame*> stretching;
        for (Frame* child : children) {
            const float length = child->UpdateLayoutIfDirty(share)[axis];
            spare -= length;
            // A child that is longer than its share because of its content does not count as
            // stretching and keeps its length.
            if (child->m_layout.MatchParent[axis] && std::abs(length - share[axis]) <= MatchParentThreshold)
                stretching.push_back(child);
        }
        if (stretching.empty() || spare == 0)
            return;
        // Three children in 300 are offered 100 each. If the first takes 40 and the others
        // stretch, 60 is left and they grow to 130. If the first takes 160, the rest is -60 and
        // they shrink to 70. Both ways the sum is 300.
        share[axis] += spare / static_cast<float>(stretching.size());
        for (Frame* child : stretching)
            child->UpdateLayoutIfDirty(share);
    }

    // ShareOut must come first, since the sums below read the sizes that it leaves in the
    // children.
    Vec2 LayOutStack(int axis)
    {
        const int cross = 1 - axis;
        const std::vector<Frame*> children = LaidOutChildren(m_frame, m_settings.ReverseLayoutOrder);
        const float gaps = m_settings.Spacing * (static_cast<float>(children.size()) - 1);
        ShareOut(children, axis, gaps);

        Vec2 size(0);
        size[axis] = m_padding[axis] + gaps;
        for (const Frame* child : children) {
            size[axis] += child->m_lastSize[axis];
            size[cross] = std::max(size[cross], child->m_lastSize[cross] + m_padding[cross]);
        }
        size = MatchParent(Clamp(size));

        // Rightwards from the left edge, or downwards from the top.
        float along = axis == 0 ? m_startPad.x : m_endPad.y;
        for (Frame* child : children) {
            Vec2 position = Align(*child, size, m_startPad, m_endPad);
            // Replaces the alignment along the stack, which only counts across it. In a row 300
            // wide, a child of 50 that starts at 10 has its centre at 10 + (50 - 300) / 2 = -115.
            // In a column the sign turns, as y points upwards. A child's own offset is not applied
            // in stacks.
            position[axis] = (along + (child->m_lastSize[axis] - size[axis]) / 2) * (axis == 0 ? 1.0f : -1.0f);
            Place(*child, position);
            along += child->m_lastSize[axis] + m_settings.Spacing;
        }
        return size;
    }

    // The mask takes its room whatever its children need, and includes those that ignore the
    // layout.
    Vec2 LayOutMask()
    {
        for (const FramePtr& child : m_frame.m_children) {
            if (child->m_activeSelf) {
                child->UpdateLayoutIfDirty(m_room - m_padding);
                Place(*child, Align(*child, m_room, m_startPad, m_endPad) + child->m_layout.Offset);
            }
        }
        return m_room;
    }

    Vec2 LayOutScroll()
    {
        Frame* content = m_frame.ScrollContent();
        if (!content || !content->m_activeSelf)
            return MatchParent(m_room);
        const std::string_view kind = ToString(m_frame.Type());
        for (const Frame* child : LaidOutChildren(*content)) {
            // Matching the parent is accepted only across the direction of scrolling: the width in
            // a VScroll, the height in an HScroll. Otherwise an error is logged and the layout
            // goes on.
            if (child->m_layout.MatchParent[0] && m_frame.Type() != FrameType::VScroll)
                Platform::Log::Error("{} children cannot use MatchParentWidth but must have explicit width instead.",
                                     kind);
            if (child->m_layout.MatchParent[1] && m_frame.Type() != FrameType::HScroll)
                Platform::Log::Error("{} children cannot use MatchParentHeight but must have explicit height instead.",
                                     kind);
        }
        // The content is sized but not placed, which leaves the scroll position as it is.
        content->UpdateLayoutIfDirty(m_room);
        return MatchParent(m_room);
    }

    Vec2 LayOutGrid()
    {
        const Vec2 cell = m_settings.GridCell, step = cell + m_settings.Spacing;
        if (!(cell.x > 0 && cell.y > 0))
            throw std::runtime_error("Grid frame's cell width and cell height must be set.");
        const std::vector<Frame*> children = LaidOutChildren(m_frame, m_settings.ReverseLayoutOrder);
        const int count = static_cast<int>(children.size());
        // One spacing is added because n columns have only n - 1 gaps. Cells of 100 with a spacing
        // of 10 fit three times into 320, as 330 / 110 = 3. A room that is too narrow still gets
        // one column.
        const int maxColumns =
            std::max(1, Platform::TruncateToInt32((m_room.x - m_padding.x + m_settings.Spacing) / step.x));
        // Rows are rounded up, so 7 children in 3 columns take 3 rows. An empty grid is handled
        // apart, as it would divide by zero columns.
        const int columns = std::min(count, maxColumns), rows = count == 0 ? 0 : (count + columns - 1) / columns;
        const Vec2 preferred = m_padding + (count == 0 ? Vec2(0) : step * Vec2(columns, rows) - m_settings.Spacing);
        const Vec2 size = MatchParent(Clamp(preferred));

        const auto share = [](AlignmentType a) {
            return a == AlignmentType::Start ? 0 : a == AlignmentType::End ? 1 : 0.5f;
        };
        // Measured downwards from the top, so Start means the top here, whereas Align takes it for
        // the bottom.
        const float top = m_endPad.y + (size.y - preferred.y) * share(m_settings.GridAlignment[1]);
        // A block as wide as the most columns that fit is centred; short rows are aligned within it.
        const float left = m_startPad.x + (size.x - m_padding.x - step.x * maxColumns + m_settings.Spacing) / 2;
        for (int i = 0; i < count; ++i) {
            // With 7 children and 3 columns the last row holds one and misses two, so it moves by
            // one step when centred and by two at the end.
            const int row = i / columns, missing = maxColumns - std::min(maxColumns, count - row * columns);
            const Vec2 corner =
                Vec2(left, top) + step * Vec2(i % columns + missing * share(m_settings.GridAlignment[0]), row);
            children[i]->UpdateLayoutIfDirty(cell);
            // The corner counts from the top left of the frame, so it is turned into an offset
            // between centres with y upwards. The child is then aligned within its cell without
            // padding.
            Place(*children[i], (corner + (cell - size) / 2.0f) * Vec2(1, -1) + Align(*children[i], cell, {}, {}));
        }
        return size;
    }

    Frame& m_frame;
    const LayoutSettings& m_settings;
    // Members are initialised in this order: the padding needs both of its sides, and the room,
    // which comes last, needs the minimum and maximum for Clamp.
    const Vec2 m_offered, m_startPad, m_endPad, m_padding, m_min, m_max;
    /// What the frame's limits leave of the offer.
    const Vec2 m_room;
};

Vec2 Frame::UpdateLayoutIfDirty(Vec2 offered)
{
    // Parents may call this freely, even twice in one pass as ShareOut does, since a clean frame
    // with the same offer just returns its size. An inactive frame returns its last size and stays
    // dirty.
    if (!m_activeInHierarchy || (!m_dirty && offered == m_lastOffer && !Host().ForceLayout))
        return m_lastSize;
    try {
        FrameLayout(*this, offered).Run();
    } catch (...) {
        // The ancestors did not finish; the next pass does, and skips the frame that failed.
        if (m_parent)
            m_parent->MarkDirty();
        // The exception passes through the same handler in each calling ancestor, which marks the
        // next parent in turn.
        throw;
    }
    return m_lastSize;
}

} // namespace ZEVO::Engine::UI
