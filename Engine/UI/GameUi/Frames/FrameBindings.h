#pragma once

// A frame's bound values, expressions and unit attachment, decided in FrameBindings.cpp.

#include "Engine/Components/UiCommand.h"
#include "Engine/UI/GameUi/Bindings/Expression.h"
#include "Engine/UI/GameUi/Frames/Forward.h"

#include <array>

namespace ZEVO::Engine::UI {

enum class BoundAttribute {
    Image,
    GrayScale,
    ButtonEnabled,
    Red,
    Green,
    Blue,
    Alpha,
    FillAmount,
    Width,
    Height,
    Count
};

/// Where on a unit a frame sits.
struct Attachment {
    /// The unit's binding name; empty for no unit.
    std::string Name;
    Components::UnitAttachmentPosition Point{};
    /// To the unit's right, up and front, in world units.
    Vec3 Offset{0};
    /// Shows at the edge of the screen while the unit is out of sight, and not otherwise.
    bool IsOffScreenIndicator = false;
};

/// The attributes of a frame that follow expressions, and the unit that it follows on the screen.
class FrameBindings {
public:
    explicit FrameBindings(Frame& frame) : m_frame(frame) {}

    /// The first colour channel to be bound also stands in for the other three.
    void Bind(BoundAttribute attribute, std::shared_ptr<Expression> expression);
    void BindText(StringExpression text);
    /// Fill by one minus the bound value.
    bool InverseFillAmount = false;

    /// The frame must be a child of a root. It moves to the world root unless `useCurrentUiRoot` is set. An indicator
    /// turns `rotatingPointerChild`, which may be null, towards the unit.
    void SetAttachment(Attachment attachment, bool useCurrentUiRoot, Frame* rotatingPointerChild);
    /// Takes a child of a root out of the layout and puts it at a screen position.
    void MoveToPosition(Vec3 position);
    /// The pixels beyond the screen's edges within which a unit still counts as in sight.
    void SetOffScreenIndicatorOffset(Vec2 offset);
    bool IsPlacedOutsideLayout() const { return !m_attachment.Name.empty() || m_hasAttachPosition; }

    /// Applies the bindings of this frame and of those below it, visiting only the branches that have any.
    void UpdateBinding();
    void SetWatching(bool watching);

private:
    using Expressions = std::array<std::shared_ptr<Expression>, static_cast<int>(BoundAttribute::Count)>;

    const Expression* Bound(BoundAttribute attribute) const { return m_expressions[static_cast<int>(attribute)].get(); }
    void Change(const Action& change);
    void UpdateWatchCounts(const Expressions& expressions, const std::string& unitName, int change) const;
    void UpdateOwnBindings();
    void UpdateImage();
    void UpdateAttachment();
    void SetOffScreenIndicatorPosition(Vec2 unitOnScreen);

    Frame& m_frame;
    Expressions m_expressions;
    std::optional<StringExpression> m_text;
    std::string m_lastImageName;
    bool m_watching = false;
    /// This frame or one below it has had a binding.
    bool m_leadsToBindings = false;

    Attachment m_attachment;
    bool m_hasAttachPosition = false;
    Vec2 m_offScreenIndicatorOffset{0};
    std::weak_ptr<Frame> m_rotatingPointerChild;
    float m_offsetDegree = 0;
};

} // namespace ZEVO::Engine::UI
