// Decides a frame's bound values, its image and text expressions, and a frame that follows a unit or points at it from
// the screen's edge.

#include "Engine/UI/GameUi/Frames/FrameBindings.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/UiManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace ZEVO::Engine::UI {

using enum BoundAttribute;

// Runs `change` between a copy of the old bindings and a recount, so every setter that alters an
// expression or the unit must go through here for the registry's counts to stay balanced. On a
// destroyed frame the change is dropped without an error.
void FrameBindings::Change(const Action& change)
{
    if (m_frame.Destroyed())
        return;
    // The new watches come first, so that a name that stays in use is never dropped in between.
    const auto before = m_expressions;
    const std::string unitBefore = m_attachment.Name;
    change();
    if (m_watching) {
        UpdateWatchCounts(m_expressions, m_attachment.Name, 1);
        UpdateWatchCounts(before, unitBefore, -1);
    }
    // UpdateBinding turns back at a frame without this mark, so the whole chain of ancestors needs
    // it for the pass to reach this frame.
    for (Frame* frame = &m_frame; frame; frame = frame->Parent())
        frame->Bindings.m_leadsToBindings = true;
}

void FrameBindings::UpdateWatchCounts(const Expressions& expressions, const std::string& unitName, int change) const
{
    BindingRegistry& registry = m_frame.Host().Bindings;
    // An expression that stands in several slots, as Bind may leave it, is counted once for each
    // slot and dropped the same way.
    for (const std::shared_ptr<Expression>& expression : expressions) {
        if (expression)
            expression->UpdateWatchCount(registry, change);
    }
    if (!unitName.empty())
        registry.UpdateUnitWatchCount(unitName, change);
}

void FrameBindings::SetWatching(bool watching)
{
    // The new state is stored even when the method then returns early. A frame that is watched
    // before it has bindings counts nothing here, and Change adds its watches later because
    // `m_watching` is already set. A repeated call with the same value counts nothing twice.
    if (std::exchange(m_watching, watching) == watching || !m_leadsToBindings)
        return;
    if (m_text)
        m_text->UpdateWatchCount(m_frame.Host().Bindings, watching ? 1 : -1);
    UpdateWatchCounts(m_expressions, m_attachment.Name, watching ? 1 : -1);
}

void FrameBindings::Bind(BoundAttribute attribute, std::shared_ptr<Expression> expression)
{
    Change([&] {
        // Relies on Red, Green, Blue and Alpha being neighbours in the enum. If Alpha is bound
        // first, its expression fills all four slots; a later Green then replaces only its own,
        // because Red is taken.
        if (attribute >= Red && attribute <= Alpha && !Bound(Red))
            std::fill_n(&m_expressions[static_cast<int>(Red)], 4, expression);
        m_expressions[static_cast<int>(attribute)] = expression;
    });
}

void FrameBindings::BindText(StringExpression text)
{
    // Change compares only the expressions and the unit, so the text has to count its own watches,
    // again the new before the old.
    Change([&] {
        if (m_watching)
            text.UpdateWatchCount(m_frame.Host().Bindings, 1);
        if (m_watching && m_text)
            m_text->UpdateWatchCount(m_frame.Host().Bindings, -1);
        m_text = std::move(text);
    });
}

void FrameBindings::SetAttachment(Attachment attachment, bool useCurrentUiRoot, Frame* rotatingPointerChild)
{
    if (!m_frame.ParentIsRoot())
        throw std::logic_error("You can only attach children of UI root to world positions.");
    // The move to the other root precedes Change, which marks the ancestors that the frame has by
    // then.
    if (Frame* worldRoot = m_frame.Parent()->WorldRoot(); worldRoot && !useCurrentUiRoot)
        m_frame.SetParent(*worldRoot);
    if (rotatingPointerChild && attachment.IsOffScreenIndicator) {
        m_rotatingPointerChild = rotatingPointerChild->weak_from_this();
        // The child's starting angle is kept, so that art which does not point right when
        // unrotated can still be turned correctly.
        m_offsetDegree = Platform::ToEuler(rotatingPointerChild->Look().LocalRotation).z;
    }
    Change([&] { m_attachment = std::move(attachment); });
}

void FrameBindings::MoveToPosition(Vec3 position)
{
    if (!m_frame.ParentIsRoot())
        throw std::logic_error("You can only attach children of UI root to specific positions.");
    // Nothing resets this flag, so from now on LayOutFrame sizes the frame but no longer places
    // it.
    m_hasAttachPosition = true;
    m_frame.SetPosition(position);
    m_frame.MarkDirty(true);
}

void FrameBindings::SetOffScreenIndicatorOffset(Vec2 offset)
{
    // The offset is accepted only once SetAttachment has made the frame an indicator.
    if (m_attachment.IsOffScreenIndicator)
        m_offScreenIndicatorOffset = offset;
    else
        Platform::Log::Error("Cannot set offscreen offset to a non offscreen indicator UI.");
}

void FrameBindings::UpdateBinding()
{
    // An inactive frame keeps its last values, and so does everything below it.
    if (!m_leadsToBindings || !m_frame.ActiveSelf())
        return;
    // One bad binding must not freeze the frames that come after it.
    Platform::RunGuarded(m_frame.Host(), [this] { UpdateOwnBindings(); });
    for (const FramePtr& child : m_frame.Children())
        child->Bindings.UpdateBinding();
}

void FrameBindings::UpdateOwnBindings()
{
    const BindingRegistry& registry = m_frame.Host().Bindings;
    UpdateImage();
    if (Bound(ButtonEnabled))
        m_frame.EditLook().Button.Interactable = Bound(ButtonEnabled)->GetBooleanValue(registry);
    if (m_text)
        m_frame.ShowBoundText(m_text->Evaluate(registry));
    UpdateAttachment();
    for (const int axis : {0, 1}) {
        const Expression* bound = Bound(axis == 0 ? Width : Height);
        if (!bound)
            continue;
        const auto size = static_cast<float>(bound->GetNumberValue(registry));
        const LayoutSettings& layout = m_frame.Layout();
        // The minimum alone does not tell whether a size was set, as it can equal the bound value
        // by chance. Settings that already hold the size are not edited.
        if (!layout.HasExplicitSize(axis) || (axis == 0 ? layout.MinWidth : layout.MinHeight) != size)
            m_frame.EditLayout().SetExplicitSize(axis, size);
    }
}

void FrameBindings::UpdateImage()
{
    const BindingRegistry& registry = m_frame.Host().Bindings;
    const auto number = [&](BoundAttribute attribute) {
        return static_cast<float>(Bound(attribute)->GetNumberValue(registry));
    };
    if (Bound(Image)) {
        // The image is looked up only when the name changes, not on every pass.
        if (const std::string name = Bound(Image)->GetStringValue(registry); name != m_lastImageName) {
            m_lastImageName = name;
            m_frame.EditLook().Image.Show(m_frame.Host().GetUiManager().Images.FindImage(name), false);
            m_frame.MarkDirty();
        }
    }
    if (Bound(GrayScale)) {
        m_frame.EditLook().Image.GrayScale = Bound(GrayScale)->GetBooleanValue(registry);
        m_frame.EditLook().Image.Enabled = true;
    }
    // Testing Red is enough, since Bind fills all four channels when it binds the first.
    if (Bound(Red))
        m_frame.EditLook().Image.Tint = Color{number(Red), number(Green), number(Blue), number(Alpha)};
    if (Bound(FillAmount))
        m_frame.EditLook().Image.FillAmount = InverseFillAmount ? 1 - number(FillAmount) : number(FillAmount);
}

void FrameBindings::UpdateAttachment()
{
    const UnitSnapshot* unit =
        m_attachment.Name.empty() ? nullptr : m_frame.Host().Bindings.GetBindingFrame(m_attachment.Name);
    // While the registry has no such unit, the frame stays where it was last put.
    if (!unit)
        return;
    const Vec3 point = unit->GetPosition(m_attachment.Point) + glm::normalize(unit->Rotation) * m_attachment.Offset;
    const Vec3 onScreen = m_frame.Host().GetUiManager().WorldPositionToScreenPosition(point);
    if (m_attachment.IsOffScreenIndicator)
        SetOffScreenIndicatorPosition(onScreen);
    else
        m_frame.SetPosition(onScreen);
}

void FrameBindings::SetOffScreenIndicatorPosition(Vec2 unitOnScreen)
{
    const Vec2 half = m_frame.Host().GetScene().Screen().Size() / 2.0f;
    // The rectangle is in canvas units and the rest of the sum in screen pixels, hence the scale.
    const Vec2 size = m_frame.RectSize() * m_frame.Host().CanvasScaleFactor();
    const Vec2 ray = unitOnScreen - half, distance = glm::abs(ray);
    const Vec2 inSight = half + m_offScreenIndicatorOffset;
    // In sight, the frame is parked beyond the far corner instead of being deactivated;
    // UpdateBinding passes over inactive frames and could not bring it back. A zero ray has no
    // direction and would divide zero by zero below.
    if ((distance.x < inSight.x && distance.y < inSight.y) || ray == Vec2(0))
        return m_frame.SetPosition(Vec3(2.0f * half + size, 0));

    // Where the ray from the centre leaves the screen, moved in until all of the frame shows.
    Vec2 border = ray / std::max(distance.x / half.x, distance.y / half.y);
    // On a screen of 1920 by 1080, a unit at (2880, 540) gives the ray (1920, 0), which is halved
    // to the border (960, 0). A frame 100 pixels wide then moves in by 50, to 910 from the centre,
    // and lands at (1870, 540).
    for (const int axis : {0, 1}) {
        // A frame larger than the screen lies against the edge that the ray meets.
        const float halfSize = size[axis] / 2;
        if (halfSize > half[axis] - border[axis])
            border[axis] = half[axis] - halfSize;
        else if (halfSize > half[axis] + border[axis])
            border[axis] = halfSize - half[axis];
    }
    m_frame.SetPosition(Vec3(half + border, 0));
    if (const FramePtr pointer = m_rotatingPointerChild.lock()) {
        // Uses the ray and not the corrected border, so the pointer aims at the unit itself. A
        // unit to the right gives 0 degrees and one straight above 90, to which the starting angle
        // is added.
        const float degrees = std::atan2(ray.y, ray.x) / Platform::RadiansPerDegree + m_offsetDegree;
        pointer->EditLook().LocalRotation = Platform::FromEuler({0, 0, degrees});
    }
}

} // namespace ZEVO::Engine::UI
