// Decides the order of drawing in a canvas and which graphic a pointer hits (`RaycastUi`), with the fades and clips of
// groups and masks on the way.

#include "Platform/Ui/Canvas/CanvasWalker.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Canvas.h"
#include "Platform/Ui/Canvas/Graphic.h"
#include "Platform/Ui/Canvas/RectTransform.h"
#include "Platform/Ui/Drawing/UiPainter.h"

#include <algorithm>
#include <ranges>
#include <typeinfo>

namespace ZEVO::Platform {
namespace {

/// What a walk looks for in a component, by its class. A walk meets every component of every canvas twice a frame (to
/// paint and to find what the pointer is over), and a cast that fails compares type names all the way up the class
/// tree, so each class is asked once. Classes are told apart by their type's address: should one class have two,
/// it is asked twice, to the same answer.
struct ComponentKinds {
    bool Rect = false;
    bool IsCanvas = false;
    bool Group = false;
    bool Look = false;
    bool Clip = false;
    bool Hole = false;
};

ComponentKinds KindsOf(Component& component)
{
    thread_local std::vector<std::pair<const std::type_info*, ComponentKinds>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [seen, kinds] : known) {
        if (seen == type)
            return kinds;
    }
    return known
        .emplace_back(type, ComponentKinds{dynamic_cast<RectTransform*>(&component) != nullptr,
                                           dynamic_cast<Canvas*>(&component) != nullptr,
                                           dynamic_cast<CanvasGroup*>(&component) != nullptr,
                                           dynamic_cast<Graphic*>(&component) != nullptr,
                                           dynamic_cast<Mask*>(&component) != nullptr,
                                           dynamic_cast<ReverseMask*>(&component) != nullptr})
        .second;
}

/// The first component of each kind that an object has, as `SceneObject::Get` would find it.
struct ObjectParts {
    explicit ObjectParts(const SceneObject& object)
    {
        for (Component* component : object.Components()) {
            const ComponentKinds kinds = KindsOf(*component);
            // Every kind derives from `Component` alone, so the downcasts are exact.
            Take(kinds.Rect, Rect, component);
            Take(kinds.Group, Group, component);
            Take(kinds.Look, Look, component);
            Take(kinds.Clip, Clip, component);
            Take(kinds.Hole, Hole, component);
        }
    }

    template <typename T>
    static void Take(bool fits, T*& slot, Component* component)
    {
        if (fits && !slot)
            slot = static_cast<T*>(component);
    }

    RectTransform* Rect = nullptr;
    CanvasGroup* Group = nullptr;
    Graphic* Look = nullptr;
    Mask* Clip = nullptr;
    ReverseMask* Hole = nullptr;
};

bool HasCanvas(const SceneObject& object)
{
    return std::ranges::any_of(object.Components(), [](Component* component) { return KindsOf(*component).IsCanvas; });
}

template <typename T>
T* IfRunning(T* component)
{
    return component && component->IsRunning() ? component : nullptr;
}

} // namespace

/// One active object as a walk down a canvas finds it, with its rectangle brought up to date.
class CanvasWalker {
public:
    explicit CanvasWalker(const Canvas& root) : Object(root.Object()), m_toWorld(Object.LocalToWorld())
    {
        Area = RectOf(Object).LocalRect();
        Inspect(ObjectParts(Object));
    }

    CanvasWalker(SceneObject& object, const CanvasWalker& parent) : Object(object), Alpha(parent.Alpha)
    {
        const ObjectParts parts(object);
        if (parts.Rect)
            Area = parts.Rect->FollowAnchors(parent.Area);
        m_toWorld = parent.m_toWorld * Compose(object.LocalPosition, object.LocalRotation, object.LocalScale);
        Inspect(parts);
    }

    Placement Place() const { return Placement(m_toWorld); }

    /// A canvas within a canvas is walked on its own.
    static bool Enters(const SceneObject& child) { return child.IsActiveSelf() && !HasCanvas(child); }

    SceneObject& Object;
    Rect Area;
    float Alpha = 1;
    bool BlocksRaycasts = true;
    Graphic* Look = nullptr;
    const Mask* Clip = nullptr;
    const ReverseMask* Hole = nullptr;

private:
    void Inspect(const ObjectParts& parts)
    {
        if (const CanvasGroup* group = IfRunning(parts.Group)) {
            Alpha *= glm::clamp(group->Alpha, 0.0f, 1.0f);
            BlocksRaycasts = group->BlocksRaycasts;
        }
        Look = IfRunning(parts.Look);
        Clip = IfRunning(parts.Clip);
        Hole = IfRunning(parts.Hole);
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
