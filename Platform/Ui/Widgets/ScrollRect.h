#pragma once

// The scrolling widget.

#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Events/PointerEvent.h"
#include "Platform/Ui/Events/Signal.h"

namespace ZEVO::Platform {

/// Lets the user drag `Content` about within the rectangle of the content's parent, which usually has a mask. Content
/// that is pulled past its end springs back; content smaller than the view rests where its pivot says.
class ScrollRect : public Component, public DragListener, public WheelListener {
public:
    Handle<RectTransform> Content;
    /// False leaves the content to the program: the user cannot move it, and it does not spring back.
    bool Scrollable = true;
    bool Horizontal = true;
    bool Vertical = true;
    bool Inertia = true;
    /// The share of its speed that the content keeps after a second.
    float DecelerationRate = 0.135f;
    /// Canvas units for each notch of the wheel.
    float WheelStep = 60;

    /// Raised with the normalised position, late in any frame in which the content moved or changed size.
    Signal<Vec2> OnValueChanged;

    /// 0 shows the content's left or bottom end, 1 its right or top end.
    Vec2 NormalizedPosition() const;
    void StopMovement() { m_velocity = Vec2(0); }

    void OnDragPossible(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { m_dragging = false; }
    void OnWheel(Vec2 notches) override;
    void Describe(Fields& fields) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;
    /// Before whatever lays out the content in the same frame.
    int UpdateOrder() const override { return -100; }

private:
    RectTransform& Viewport() const;
    Vec2 Axes() const { return Scrollable ? Vec2(Horizontal, Vertical) : Vec2(0); }
    /// The shift that would bring the content, at that anchored position, back over the view.
    Vec2 Correction(Vec2 position) const;
    void Glide(float deltaTime);

    bool m_dragging = false;
    Vec2 m_dragStart{};
    Vec2 m_contentAtDragStart{};
    Vec2 m_velocity{};
    Vec2 m_lastPosition{};
    Vec2 m_lastOverhang{};
};

} // namespace ZEVO::Platform
