// Decides scrolling: drags, the wheel, gliding and the spring back of content past its end (`ScrollRect::Correction`).

#include "Platform/Ui/Widgets/ScrollRect.h"

#include "Platform/Scene/Assets/Fields.h"
#include "Platform/Scene/Scene.h"

#include <cmath>

namespace ZEVO::Platform {
namespace {

/// The rate, per second, at which content that is past its end closes the gap.
constexpr float SpringRate = 14;

/// How far content follows a pull past its end: ever less, and never as far as the view is long.
Vec2 Resist(Vec2 pull, Vec2 viewSize)
{
    const Vec2 eased = 0.55f * pull;
    return eased / (glm::abs(eased) / glm::max(viewSize, Vec2(1)) + 1.0f);
}

} // namespace

RectTransform& ScrollRect::Viewport() const
{
    return RectOf(Content->Object().Parent() ? *Content->Object().Parent() : Object());
}

Vec2 ScrollRect::Correction(Vec2 position) const
{
    const Rect view = Viewport().LocalRect();
    const Vec2 size = glm::max(Content->Size(), view.Size());
    const Vec2 pivot = Vec2(Content->Object().LocalPosition) - Content->AnchoredPosition() + position;
    const Vec2 corner = pivot - size * Content->Pivot();
    return (glm::min(glm::max(corner, view.Max() - size), view.Min()) - corner) * Axes();
}

Vec2 ScrollRect::NormalizedPosition() const
{
    if (!Content)
        return Vec2(0);
    const Rect view = Viewport().LocalRect();
    const Vec2 hidden = view.Min() - Vec2(Content->Object().LocalPosition) - Content->LocalRect().Min();
    const Vec2 overhang = Content->Size() - view.Size();
    return {overhang.x > 0 ? hidden.x / overhang.x : 0, overhang.y > 0 ? hidden.y / overhang.y : 0};
}

void ScrollRect::OnBeginDrag(const PointerEvent& event)
{
    const std::optional<Vec2> point = Content ? Viewport().ScreenToLocal(event.Position) : std::nullopt;
    m_dragging = point.has_value();
    if (m_dragging) {
        m_dragStart = *point;
        m_contentAtDragStart = Content->AnchoredPosition();
    }
}

void ScrollRect::OnDrag(const PointerEvent& event)
{
    const std::optional<Vec2> point = m_dragging && Content ? Viewport().ScreenToLocal(event.Position) : std::nullopt;
    if (!point || !Scrollable)
        return;
    const Vec2 wanted = m_contentAtDragStart + (*point - m_dragStart) * Axes();
    const Vec2 correction = Correction(wanted);
    Content->SetAnchoredPosition(wanted + correction - Resist(correction, Viewport().Size()));
}

void ScrollRect::OnWheel(Vec2 notches)
{
    if (!Content)
        return;
    // Most wheels turn one way only; they move whichever axis there is.
    const Vec2 step = Vertical ? -notches : Vec2(notches.y - notches.x, 0);
    const Vec2 wanted = Content->AnchoredPosition() + step * WheelStep * Axes();
    Content->SetAnchoredPosition(wanted + Correction(wanted));
    StopMovement();
}

void ScrollRect::Glide(float deltaTime)
{
    m_velocity *= Inertia ? std::pow(glm::clamp(DecelerationRate, 0.0f, 1.0f), deltaTime) * Axes() : Vec2(0);
    const Vec2 start = Content->AnchoredPosition();
    Vec2 position = start + m_velocity * deltaTime;
    const Vec2 correction = Correction(position);
    const float slack = std::exp(-SpringRate * deltaTime);
    for (const int axis : {0, 1}) {
        position[axis] += correction[axis] * (std::abs(correction[axis]) < 0.1f ? 1 : 1 - slack);
        m_velocity[axis] *= std::abs(m_velocity[axis]) < 1 ? 0 : correction[axis] != 0 ? slack * slack : 1;
    }
    if (position != start)
        Content->SetAnchoredPosition(position);
}

void ScrollRect::OnLateUpdate()
{
    if (!Content)
        return;
    const float deltaTime = GetScene().Time().UnscaledDelta;
    if (!m_dragging) {
        Glide(deltaTime);
    } else if (deltaTime > 0) {
        const Vec2 speed = (Content->AnchoredPosition() - m_lastPosition) / deltaTime;
        m_velocity = glm::mix(m_velocity, speed, std::min(1.0f, 20 * deltaTime));
    }
    const Vec2 position = Content->AnchoredPosition(), overhang = Content->Size() - Viewport().Size();
    if (position != m_lastPosition || overhang != m_lastOverhang) {
        m_lastPosition = position;
        m_lastOverhang = overhang;
        OnValueChanged(NormalizedPosition());
    }
}

void ScrollRect::OnDisable()
{
    m_dragging = false;
    StopMovement();
}

void ScrollRect::Describe(Fields& fields)
{
    fields.Add("Content", Content);
    fields.Add("Scrollable", Scrollable);
    fields.Add("Horizontal", Horizontal);
    fields.Add("Vertical", Vertical);
    fields.Add("Inertia", Inertia);
    fields.Add("DecelerationRate", DecelerationRate);
    fields.Add("WheelStep", WheelStep);
}

} // namespace ZEVO::Platform
