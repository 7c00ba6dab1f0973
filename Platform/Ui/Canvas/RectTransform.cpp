// Decides an object's rectangle from its anchors, pivot and size (`RectTransform::FollowAnchors`), and the safe area's
// fit.

#include "Platform/Ui/Canvas/RectTransform.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Placement.h"

namespace ZEVO::Platform {

Rect RectTransform::ParentRect() const
{
    const RectTransform* parent = Object().Parent() ? Object().Parent()->Get<RectTransform>() : nullptr;
    return parent ? parent->LocalRect() : Rect{};
}

Rect RectTransform::RectWithin(const Rect& parent) const
{
    const Vec2 size = (m_anchorMax - m_anchorMin) * parent.Size() + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::LocalRect() const
{
    return RectWithin(m_anchorMin == m_anchorMax ? Rect{} : ParentRect());
}

Vec2 RectTransform::Size() const
{
    return LocalRect().Size();
}

Vec2 RectTransform::AnchoredPosition() const
{
    return Vec2(Object().LocalPosition) - m_anchorPoint;
}

Rect RectTransform::FollowAnchors(const Rect& parent)
{
    const Vec2 anchorPoint = parent.Min() + parent.Size() * glm::mix(m_anchorMin, m_anchorMax, m_pivot);
    if (anchorPoint != m_anchorPoint) {
        const Vec2 position = AnchoredPosition();
        m_anchorPoint = anchorPoint;
        Object().LocalPosition = Vec3(anchorPoint + position, Object().LocalPosition.z);
    }
    return RectWithin(parent);
}

void RectTransform::Refresh()
{
    const auto follow = [](const auto& self, RectTransform& node, const Rect& parent) -> void {
        const Rect rect = node.FollowAnchors(parent);
        // Only a child that is stretched changes its size with its parent.
        for (SceneObject* child : node.Object().Children()) {
            RectTransform* childRect = child->Get<RectTransform>();
            if (childRect && childRect->m_anchorMin != childRect->m_anchorMax)
                self(self, *childRect, rect);
            else if (childRect)
                childRect->FollowAnchors(rect);
        }
    };
    follow(follow, *this, ParentRect());
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    if (min == m_anchorMin && max == m_anchorMax)
        return;
    m_anchorMin = min;
    m_anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 pivot)
{
    if (std::exchange(m_pivot, pivot) != pivot)
        Refresh();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta)
{
    if (std::exchange(m_sizeDelta, sizeDelta) != sizeDelta)
        Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 position)
{
    FollowAnchors(ParentRect());
    Object().LocalPosition = Vec3(m_anchorPoint + position, Object().LocalPosition.z);
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max)
{
    SetSizeDelta(max - min);
    SetAnchoredPosition(glm::mix(min, max, m_pivot));
}

void RectTransform::Stretch()
{
    SetAnchors(Vec2(0), Vec2(1));
    SetOffsets(Vec2(0), Vec2(0));
}

Rect RectTransform::ScreenRect() const
{
    return Placement(Object().LocalToWorld()).ToScreen(LocalRect());
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const
{
    return Placement(Object().LocalToWorld()).ToLocal(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const
{
    return Placement(Object().LocalToWorld()).Covers(LocalRect(), screenPoint);
}

void RectTransform::Describe(Fields& fields)
{
    fields.Add("AnchorMin", m_anchorMin);
    fields.Add("AnchorMax", m_anchorMax);
    fields.Add("Pivot", m_pivot);
    fields.Add("SizeDelta", m_sizeDelta);
    // For clones, whose position already includes it.
    fields.Add("AnchorPoint", m_anchorPoint);
}

RectTransform& RectOf(SceneObject& object)
{
    return object.GetOrAdd<RectTransform>();
}

RectTransform& RectOf(const Component& component)
{
    return RectOf(component.Object());
}

void SafeArea::OnUpdate()
{
    const Vec2 screen = glm::max(GetScene().Screen().Size(), Vec2(1));
    const Rect safe = GetScene().Screen().SafeArea();
    RectOf(*this).SetAnchors(safe.Min() / screen, safe.Max() / screen);
    RectOf(*this).SetOffsets(Vec2(0), Vec2(0));
}

} // namespace ZEVO::Platform
