#include "Platform/Ui/Canvas/CanvasWalker.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Canvas/Graphic.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Drawing/UiPainter.h"

#include <ranges>

namespace ZEVO::Platform {

/// One active object as a walk down a canvas finds it, with its rectangle brought up to date.
class CanvasWalker {
public:
    explicit CanvasWalker(const Canvas& root) : Object(root.Object()), m_toWorld(Object.LocalToWorld())
    {
        Area = RectOf(Object).LocalRect();
        Inspect();
    }

    CanvasWalker(SceneObject& object, const CanvasWalker& parent) : Object(object), Alpha(parent.Alpha)
    {
        if (RectTransform* rect = object.Get<RectTransform>())
            Area = rect->FollowAnchors(parent.Area);
        m_toWorld = parent.m_toWorld * Compose(object.LocalPosition, object.LocalRotation, object.LocalScale);
        Inspect();
    }

    Placement Place() const { return Placement(m_toWorld); }

    /// A canvas within a canvas is walked on its own.
    static bool Enters(const SceneObject& child) { return child.IsActiveSelf() && !child.Get<Canvas>(); }

    SceneObject& Object;
    Rect Area;
    float Alpha = 1;
    bool BlocksRaycasts = true;
    Graphic* Look = nullptr;
    const Mask* Clip = nullptr;
    const ReverseMask* Hole = nullptr;

private:
    template <typename T>
    T* Running() const
    {
        T* component = Object.Get<T>();
        return component && component->IsRunning() ? component : nullptr;
    }

    void Inspect()
    {
        if (const CanvasGroup* group = Running<CanvasGroup>()) {
            Alpha *= glm::clamp(group->Alpha, 0.0f, 1.0f);
            BlocksRaycasts = group->BlocksRaycasts;
        }
        Look = Running<Graphic>();
        Clip = Running<Mask>();
        Hole = Running<ReverseMask>();
    }

    Mat4 m_toWorld;
};

namespace {

Graphic* Raycast(const CanvasWalker& node, Vec2 point)
{
    const bool inside = node.Place().Covers(node.Area, point);
    if (!node.BlocksRaycasts || (node.Clip && !inside))
        return nullptr;
    for (SceneObject* child : std::views::reverse(node.Object.Children())) {
        if (Graphic* hit = CanvasWalker::Enters(*child) ? Raycast(CanvasWalker(*child, node), point) : nullptr)
            return hit;
    }
    return inside && node.Look && node.Look->RaycastTarget ? node.Look : nullptr;
}

void PaintShape(const CanvasWalker& node, UiPainter& painter)
{
    painter.SetPlacement(node.Place(), 1);
    if (node.Look)
        node.Look->Paint(painter, node.Area);
    else
        painter.Fill(node.Area, Color::White);
}

void Paint(const CanvasWalker& node, UiPainter& painter, bool insideMask)
{
    if (node.Alpha <= 0)
        return;
    if (node.Look && !node.Hole && (!node.Clip || node.Clip->ShowGraphic)) {
        painter.SetPlacement(node.Place(), node.Alpha);
        node.Look->Paint(painter, node.Area);
    }

    const auto shape = [&] { PaintShape(node, painter); };
    const bool cutsOnlyChildren = node.Hole && node.Hole->OnlyForChildren;
    if (node.Hole && !cutsOnlyChildren)
        painter.PushHole(shape);
    const std::size_t outerCuts = painter.CutCount();
    if (node.Clip)
        painter.PushMask(shape, node.Place().ToScreen(node.Area));
    if (cutsOnlyChildren)
        painter.PushHole(shape);

    for (SceneObject* child : node.Object.Children()) {
        if (CanvasWalker::Enters(*child))
            Paint(CanvasWalker(*child, node), painter, insideMask || node.Clip);
    }
    // Inside a mask, the holes that the children cut stay open until the mask ends.
    if (node.Clip || cutsOnlyChildren || !insideMask)
        painter.PopCuts(outerCuts);
}

} // namespace

Graphic* RaycastUi(Scene& scene, Vec2 screenPoint)
{
    const std::vector<Canvas*> canvases = VisibleCanvases(scene);
    for (const Canvas* canvas : std::views::reverse(canvases)) {
        if (Graphic* hit = Raycast(CanvasWalker(*canvas), screenPoint))
            return hit;
    }
    return nullptr;
}

void PaintCanvas(const Canvas& canvas, UiPainter& painter)
{
    Paint(CanvasWalker(canvas), painter, false);
    painter.PopCuts(0);
}

} // namespace ZEVO::Platform
