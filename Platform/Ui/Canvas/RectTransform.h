#pragma once

// Rectangles anchored in the parent's, and `SafeArea`.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Math.h"

namespace ZEVO::Platform {

/// Gives its object a rectangle that is anchored in the parent's. The pivot is the object's position, so anything
/// that moves, turns or scales the object does the same to the rectangle.
///
/// Anchors and the pivot are fractions, from the lower left corner. In a file, the object's "position" is the anchored
/// position.
class RectTransform : public Component {
public:
    /// The rectangle around the pivot, in the object's own space.
    Rect LocalRect() const;
    Vec2 Size() const;

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    /// How much larger the rectangle is than the area between its anchors: with equal anchors, its size.
    Vec2 SizeDelta() const { return m_sizeDelta; }
    /// The pivot relative to the same fraction of the area between the anchors.
    Vec2 AnchoredPosition() const;

    /// These keep the anchored position and the size delta.
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    /// The size outright, whatever the anchors.
    void SetSize(Vec2 size) { SetSizeDelta(m_sizeDelta + size - Size()); }
    void SetAnchoredPosition(Vec2 position);
    /// Places the lower left and the upper right corner relative to their anchors.
    void SetOffsets(Vec2 min, Vec2 max);
    /// Covers the parent.
    void Stretch();

    /// The box around the rectangle, in screen pixels.
    Rect ScreenRect() const;
    /// Nothing when the rectangle is scaled or turned to a line.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// Follows the parent's rectangle. The setters and the canvas do this; call it to read positions at once after
    /// changing an object's parent.
    void Refresh();

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override { Refresh(); }

private:
    friend class CanvasWalker;

    Rect ParentRect() const;
    Rect FollowAnchors(const Rect& parent);
    Rect RectWithin(const Rect& parent) const;

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_sizeDelta{100};
    /// The point of the parent from which the anchored position counts, as last seen.
    Vec2 m_anchorPoint{0};
};

/// The object's rectangle, which is added if it has none.
RectTransform& RectOf(SceneObject& object);
RectTransform& RectOf(const Component& component);

/// Keeps its object's rectangle on the part of the screen that no notch hides. The parent must cover the screen.
class SafeArea : public Component {
protected:
    void OnEnable() override { OnUpdate(); }
    void OnUpdate() override;
    int UpdateOrder() const override { return -1100; }
};

} // namespace ZEVO::Platform
