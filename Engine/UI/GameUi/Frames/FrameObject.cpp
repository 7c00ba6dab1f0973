// Decides how a frame makes its scene object and keeps it up to date: the order of the pending registries
// (`FrameSynchronizer`), a camera frame's camera and texture, and scroll positions and content alignment.

#include "Engine/UI/GameUi/Frames/FrameWidgets.h"
#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Frames/ListComponent.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Widgets/ScrollRect.h"

namespace ZEVO::Engine::UI {
namespace {

using namespace Platform;

/// 1 for each axis that a kind of frame scrolls along.
Vec2 ScrollAxes(FrameType type)
{
    // An `HScroll` gives (1, 0), a `VScroll` (0, 1), a `Scroll` (1, 1) and other kinds (0, 0), so
    // multiplying by it clears the axes that a frame does not scroll along.
    return Vec2(type == FrameType::HScroll || type == FrameType::Scroll,
                type == FrameType::VScroll || type == FrameType::Scroll);
}

} // namespace

// Clones the template under the parent's object, and so needs both a template and a parent. Roots
// get their object in `InGameUi::AddRoots` instead, and a scroll frame's content gets it in
// `SetUpScroll`.
void Frame::InitializeGameObjectReferences()
{
    SceneObject& object = Host().GetScene().Instantiate(*m_template, m_parent->Object());
    m_object = object;
    object.Name = Name;
    RectOf(object);
    if (IsScroll())
        SetUpScroll();
    SetUpWidgets(*this);
    SynchronizeGameObjectAttributes();
    // A position set before the object existed is applied once and forgotten. From here on
    // `Position` reads the object.
    if (m_position)
        object.SetPosition(*std::exchange(m_position, std::nullopt));
    // The parent has to put the new object in its place among the siblings, and this frame has to
    // take in children that already have objects. The synchronizer creates objects before it
    // empties `Adjusted`, so both happen in the same call.
    Host().Pending.Adjusted.Add(m_parent->shared_from_this());
    Host().Pending.Adjusted.Add(shared_from_this());
}

void Frame::SetUpScroll()
{
    // The content frame has no template: it adopts the object that the scroll rect already has as
    // its content.
    if (Frame* content = ScrollContent())
        content->m_object = m_object->Get<ScrollRect>()->Content->Object();
    // Earlier calls of these two setters found no content object and could only store their
    // values, so they run again now that there is one.
    SetScrollPosition(m_scrollPosition);
    SetScrollContentAlignment(m_scrollContentAlignment);
}

void Frame::SynchronizeGameObjectAttributes()
{
    if (m_type == FrameType::Camera)
        SynchronizeCamera();
    SynchronizeWidgets(*this, m_look);
}

// The camera sits on a scene object of its own, made at the first call. Later calls only bring its
// settings up to date.
void Frame::SynchronizeCamera()
{
    const bool created = !m_cameraObject;
    if (created) {
        m_cameraObject = Host().GetScene().Create(Name + " Camera");
        m_cameraObject->Add<Camera>();
    }
    const CameraSettings& settings = m_look.Camera;
    Camera& camera = *m_cameraObject->Get<Camera>();
    camera.BackgroundColor = settings.BackgroundColor;
    camera.Orthographic = settings.Orthographic;
    camera.OrthographicSize = settings.OrthographicSize;
    camera.CullingMask = settings.CullingMask ? static_cast<LayerMask>(*settings.CullingMask) : AllLayers;
    m_cameraObject->LocalPosition = settings.Position;
    m_cameraObject->LocalRotation = settings.Rotation;

    // A texture needs at least one pixel a side: a size of (0, 300) becomes (1, 300).
    const glm::ivec2 size = glm::max(settings.Size, 1);
    const TextureFilter filter = settings.UseBilinear ? TextureFilter::Bilinear : TextureFilter::Point;
    // The texture is kept as long as its size, depth buffer and filter still fit, so a change of
    // colour or position does not allocate a new one.
    if (!camera.Target || camera.Target->Size() != Vec2(size) || !camera.Target->Depth() != settings.DiscardDepth ||
        camera.Target->Filter != filter) {
        camera.Target = std::make_shared<RenderTexture>(
            size.x, size.y, settings.DiscardDepth ? DepthBuffer::None : DepthBuffer::DepthAndStencil);
        camera.Target->Filter = filter;
    }
    RawImage& image = m_object->GetOrAdd<RawImage>();
    // Assigned at every call, because the target may just have been replaced.
    image.Texture = camera.Target;
    if (settings.Effect) {
        image.Tint = settings.Effect->Tint;
        image.Adjustment = settings.Effect->Adjustment;
    }
    // Raised last, so that listeners get a camera that already has its settings and its texture.
    if (created)
        OnCameraInitialized.Raise(camera);
}

void Frame::AdjustGameObjectChildren()
{
    // A scroll frame's content lies within its viewport.
    if (!m_object || IsScroll())
        return;
    // Counts only children that have an object. If the first of three has none, the second goes to
    // index 0 and the third to 1.
    int index = 0;
    for (const FramePtr& child : m_children) {
        SceneObject* object = child->Object();
        if (!object)
            continue;
        if (object->Parent() != m_object.Get())
            object->SetParent(m_object.Get());
        // The child has been moved under this object by now, and the ones before it fill the lower
        // places, so `index` is within the list.
        if (m_object->Children()[index] != object)
            object->SetSiblingIndex(index);
        ++index;
    }
}

Vec2 Frame::RectSize() const
{
    return m_object ? RectOf(*m_object).Size() : Vec2(0);
}

Vec3 Frame::Position() const
{
    return m_object ? m_object->Position() : m_position.value_or(Vec3(0));
}

// Without an object the position waits in `m_position` until `InitializeGameObjectReferences`
// hands it over.
void Frame::SetPosition(Vec3 position)
{
    if (m_object)
        m_object->SetPosition(position);
    else
        m_position = position;
}

// Reads the content object if there is one, so that it tells where the content is now and not what
// was last set.
Vec2 Frame::ScrollPosition() const
{
    const SceneObject* content = ScrollContent() ? ScrollContent()->Object() : nullptr;
    const Vec2 position = content ? content->Get<RectTransform>()->AnchoredPosition() * Vec2(-1, 1) : m_scrollPosition;
    // Adding zero turns a negative zero into a plain one.
    return position * ScrollAxes(m_type) + 0.0f;
}

// The horizontal sign flips, since scrolling right moves the content left: (30, 200) on an
// `HScroll` is stored as (30, 0) and puts the content at x = -30. `ScrollPosition` flips it back.
void Frame::SetScrollPosition(Vec2 position)
{
    m_scrollPosition = position * ScrollAxes(m_type);
    if (SceneObject* content = ScrollContent() ? ScrollContent()->Object() : nullptr)
        RectOf(*content).SetAnchoredPosition(m_scrollPosition * Vec2(-1, 1));
}

void Frame::SetScrollContentAlignment(std::string_view keyword)
{
    struct Pin {
        std::string_view Keyword;
        Vec2 Axes, Point;
    };
    static const Pin Pins[] = {{"left", {1, 0}, {0, 0}},        {"right", {1, 0}, {1, 0}},
                               {"top", {0, 1}, {0, 1}},         {"bottom", {0, 1}, {0, 0}},
                               {"top-left", {1, 1}, {0, 1}},    {"top-right", {1, 1}, {1, 1}},
                               {"bottom-left", {1, 1}, {0, 0}}, {"bottom-right", {1, 1}, {1, 0}}};
    // Stored even if nothing can be aligned yet; `SetUpScroll` passes it in again once the content
    // has its object.
    m_scrollContentAlignment = ToLower(keyword);
    SceneObject* content = ScrollContent() ? ScrollContent()->Object() : nullptr;
    for (const Pin& pin : Pins) {
        // A pin counts only if the frame scrolls along all of its axes: "top-left" works for a
        // `Scroll`, but does nothing for a `VScroll`, which takes "top" or "bottom".
        if (content && pin.Keyword == m_scrollContentAlignment && pin.Axes * ScrollAxes(m_type) == pin.Axes) {
            RectTransform& rect = RectOf(*content);
            // The other axis keeps its pivot and anchors.
            rect.SetPivot(glm::mix(rect.Pivot(), pin.Point, pin.Axes));
            rect.SetAnchors(glm::mix(rect.AnchorMin(), pin.Point, pin.Axes),
                            glm::mix(rect.AnchorMax(), pin.Point, pin.Axes));
        }
    }
}

// Each set is swapped for an empty one before its loop, so frames that join meanwhile do not
// disturb the iteration. `Enabled` goes before `Adjusted` because new objects add themselves and
// their parents there.
void FrameSynchronizer::SynchronizeVirtualHierarchyToGameObjectHierarchy()
{
    for (const FramePtr& frame : std::exchange(Destroyed, {})) {
        if (frame->m_object)
            frame->m_object->DestroyNow();
    }
    for (const FramePtr& frame : std::exchange(Enabled, {})) {
        // A frame that was switched off again before its turn gets no object yet.
        if (frame->ActiveInHierarchy()) {
            frame->EnsureGameObjectInitialized();
            frame->SynchronizeGameObjectAttributes();
        }
    }
    for (const FramePtr& frame : std::exchange(Adjusted, {}))
        frame->AdjustGameObjectChildren();
    for (const FramePtr& frame : std::exchange(Changed, {})) {
        if (frame->m_object)
            frame->m_object->SetActive(frame->ActiveSelf());
    }
    for (const FramePtr& frame : std::exchange(Updated, {})) {
        // Inactive frames are passed over; the `Enabled` pass applies all their looks when they
        // become active.
        if (frame->ActiveInHierarchy() && frame->m_object)
            frame->SynchronizeGameObjectAttributes();
    }
}

} // namespace ZEVO::Engine::UI
