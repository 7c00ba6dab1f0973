// Decides a frame's place in the tree, its activity, its text and its destruction; its layout is FrameLayout.cpp, its
// scene object FrameObject.cpp.

#include "Engine/UI/GameUi/Frames/Frame.h"

#include "Engine/UI/GameUi/Frames/InGameUi.h"
#include "Engine/UI/GameUi/Frames/ListComponent.h"
#include "Platform/Scene/SceneObject.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace ZEVO::Engine::UI {
namespace {

// Totals over all hosts; each host also keeps its own count of live frames. A frame leaves
// liveFrames in HandleDestroy and not in its destructor, as references may keep its memory for
// longer.
std::atomic<int> liveFrames, initializedFrames;

} // namespace

std::string_view ToString(FrameType type)
{
    // Indexed by the enum's value, so the order must be that of FrameType: HStack is 6 and finds
    // the seventh name. A new type needs its name at the same place.
    static constexpr std::string_view Names[] = {
        "Frame",  "Button", "Joystick",  "Text",   "Input",         "VStack",      "HStack", "VScroll", "HScroll",
        "Scroll", "Mask",   "Highlight", "Camera", "UserInputText", "StencilMask", "Grid",   "List",    "Skeleton"};
    return Names[static_cast<int>(type)];
}

Frame::InGameUILayoutComponent(InGameUi& host, FrameType type, const SceneObject* source)
    : m_host(host), m_type(type), m_template(source)
{
    if (const Platform::UiImage* image = source ? source->Get<Platform::UiImage>() : nullptr)
        m_look.Image = {.Sprite = image->Sprite, .Type = image->Type, .RaycastTarget = image->RaycastTarget};
    if (type == FrameType::HStack)
        m_layout.Direction = Platform::FlexDirection::Row;
    ++liveFrames;
    ++host.m_liveFrames;
}

// Defined here because the header only declares ListComponent, and the unique_ptr to it needs the
// whole type to delete it.
Frame::~InGameUILayoutComponent() = default;

int Frame::UICount()
{
    return liveFrames;
}

int Frame::InitializedUICount()
{
    return initializedFrames;
}

InGameUi& Frame::Host() const
{
    if (!m_host)
        throw std::logic_error("The UI that this frame belonged to is gone.");
    return *m_host;
}

Frame* Frame::ScrollContent() const
{
    // A destroyed frame lingers until the next rendered frame, and scripts must not see how long that takes.
    const FramePtr content = m_content.lock();
    return content && !content->m_destroyed ? content.get() : nullptr;
}

ListComponent& Frame::List() const
{
    if (!m_list)
        throw std::invalid_argument(fmt::format("Expected a List frame, not {}.", ToString(m_type)));
    return *m_list;
}

void Frame::Attach(Frame& parent)
{
    // Expects a frame without a parent. It goes to the end of the list, on top of its siblings;
    // layout and activity are left to the caller.
    m_parent = &parent;
    parent.m_children.push_back(shared_from_this());
    Host().Pending.Adjusted.Add(parent.shared_from_this());
}

void Frame::Detach()
{
    if (Frame* parent = std::exchange(m_parent, nullptr)) {
        parent->MarkDirty();
        Host().Pending.Adjusted.Add(parent->shared_from_this());
        // The parent's list may hold the last lasting reference, so callers that go on using the
        // frame keep one of their own.
        std::erase(parent->m_children, shared_from_this());
    }
}

void Frame::SetParent(Frame& parent)
{
    if (m_destroyed || parent.m_destroyed)
        return;
    const FramePtr self = shared_from_this();
    Detach();
    Attach(parent);
    // Forced, because a frame that is already dirty would stop the marking at itself and its new
    // ancestors would not hear of it.
    MarkDirty(true);
    RefreshActiveInHierarchy();
}

int Frame::GetSiblingIndex() const
{
    if (!m_parent)
        throw std::logic_error("The frame has no parent.");
    const std::vector<FramePtr>& siblings = m_parent->m_children;
    return static_cast<int>(std::ranges::find(siblings, this, &FramePtr::get) - siblings.begin());
}

void Frame::SetSiblingIndex(int index)
{
    const int current = GetSiblingIndex();
    std::vector<FramePtr>& siblings = m_parent->m_children;
    if (index < 0 || index >= std::ssize(siblings))
        throw std::out_of_range(fmt::format("The index is out of range: the parent has {} children.", siblings.size()));
    FramePtr self = siblings[current];
    siblings.erase(siblings.begin() + current);
    // The index counts after the removal: moving A to 2 in A, B, C leaves B, C, and inserting at 2
    // gives B, C, A.
    siblings.insert(siblings.begin() + index, std::move(self));
    Host().Pending.Adjusted.Add(m_parent->shared_from_this());
}

void Frame::SetActive(bool active)
{
    if (m_destroyed || active == m_activeSelf)
        return;
    const FramePtr self = shared_from_this();
    m_activeSelf = active;
    // The parent is marked and not this frame, as it is the parent's layout that gains or loses a
    // child.
    if (m_parent)
        m_parent->MarkDirty();
    Host().Pending.Changed.Add(self);
    RefreshActiveInHierarchy();
}

void Frame::RefreshActiveInHierarchy()
{
    // A frame with no parent counts as active only if it is a root, so a detached frame is
    // inactive whatever its own switch says.
    const bool active = m_activeSelf && (m_parent ? m_parent->m_activeInHierarchy : m_isRoot);
    if (active == m_activeInHierarchy)
        return;
    // Set before the children are visited, because each of them reads it from its parent.
    m_activeInHierarchy = active;
    // Over a copy: a controller that hears of this may change the tree.
    for (const FramePtr& child : std::vector(m_children))
        child->RefreshActiveInHierarchy();
    // If a child's controller switched this frame back meanwhile, the nested call has already
    // reported that state, and reporting the old one now would leave the frame wrongly set up.
    if (m_activeInHierarchy == active)
        HandleActiveChanged();
}

void Frame::HandleActiveChanged()
{
    const bool active = m_activeInHierarchy;
    // A list that comes back is laid out, and listens again from then on.
    if (m_list && !active)
        m_list->StopListening();
    if (m_cameraObject)
        m_cameraObject->SetActive(active);
    Bindings.SetWatching(active);
    if (active) {
        MarkDirty(true);
        Host().Pending.Enabled.Add(shared_from_this());
    }
    // Comes last, so a controller that changes the frame finds its bindings and layout marks
    // already in step with the new state.
    Script.HandleActiveChanged(active);
}

void Frame::Destroy()
{
    const FramePtr self = shared_from_this();
    // Done while the frame is still in the tree, so controllers hear of it as of any other
    // deactivation. One of them may destroy the frame in turn, hence the check that follows.
    SetActive(false);
    if (m_destroyed)
        return;
    // HandleDestroy only clears the parent pointer, so the parent's list has to let go of the
    // frame first.
    Detach();
    HandleDestroy();
}

void Frame::HandleDestroy()
{
    m_destroyed = true;
    m_activeSelf = false;
    m_parent = nullptr;
    // The list is emptied before the walk, so the children need no Detach of their own.
    for (const FramePtr& child : std::exchange(m_children, {}))
        child->HandleDestroy();

    Script.Release();
    if (m_list)
        m_list->SetItemDataCallback(nullptr);
    if (XmlChildren)
        XmlChildren->Clear();
    for (const Platform::Tween& tween : m_animations)
        tween.Kill();
    for (const Handle<SceneObject>& owned : {m_cameraObject, m_highlight}) {
        if (owned)
            owned->Destroy();
    }
    Host().m_framesById.erase(m_id);
    Host().Pending.Destroyed.Add(shared_from_this());
    --liveFrames;
    --Host().m_liveFrames;
    // Each count is set to 0 as it is given back, so the host's total cannot lose it twice.
    for (std::size_t& counted : m_countedText)
        Host().m_textBytes -= std::exchange(counted, 0);
    Host().TakeBoundText(m_boundText, 0);
    // The flag counts as 1 or 0, so only a frame that was added to the total is taken off it.
    initializedFrames -= m_initialized;
}

FrameLook& Frame::EditLook()
{
    if (!m_destroyed)
        Host().Pending.Updated.Add(shared_from_this());
    return m_look;
}

void Frame::SetText(const std::string& content)
{
    if (content == m_look.Text.Content)
        return;
    EditLook().Text.Content = content;
    MarkDirty();
}

void Frame::ShowBoundText(const std::string& content)
{
    if (m_destroyed)
        return;
    // When the host refuses the new size, the frame's share is put to 0 and it shows no text, not
    // a stale or shortened one.
    if (Host().TakeBoundText(m_boundText, content.size()))
        SetText(content);
    else if (Host().TakeBoundText(m_boundText, 0))
        SetText({});
}

void Frame::CountText(CountedText which, std::size_t bytes)
{
    if (m_destroyed)
        return;
    std::size_t& counted = m_countedText[static_cast<int>(which)];
    // Takes off the old share before adding the new: with a total of 100, going from 30 to 50
    // gives 120. The total includes the old share, so the unsigned difference does not wrap.
    Host().m_textBytes = Host().m_textBytes - counted + bytes;
    counted = bytes;
}

LayoutSettings& Frame::EditLayout()
{
    MarkDirty();
    return m_layout;
}

void Frame::MarkDirty(bool force)
{
    // Relies on the ancestors of a dirty frame being dirty too, which is why it may stop at the
    // first marked one. With force, a dirty frame is passed, its clean parent is marked, and a
    // dirty grandparent ends the walk.
    for (Frame* frame = this; frame && (!frame->m_dirty || (force && frame == this)); frame = frame->m_parent)
        frame->m_dirty = true;
}

Platform::Tween Frame::SetAnimation(AnimationType type, Platform::Tween tween)
{
    std::exchange(m_animations[static_cast<int>(type)], tween).Kill();
    // A destroyed frame has already killed its tweens and will not do so again, so a late one is
    // ended at once.
    if (m_destroyed)
        tween.Kill();
    return tween.SetTarget(this);
}

SceneObject& Frame::EnsureGameObjectInitialized()
{
    if (!m_activeInHierarchy)
        throw std::logic_error("This operation is not allowed on inactive frames.");
    if (m_object && m_object->IsActive())
        return *m_object;
    // A scroll frame hands its content an object, so look again afterwards.
    if (m_parent)
        m_parent->EnsureGameObjectInitialized();
    if (!m_object) {
        InitializeGameObjectReferences();
        // Counts the frame the first time only, and m_initialized lets HandleDestroy take back
        // exactly that one.
        initializedFrames += !std::exchange(m_initialized, true);
    }
    m_object->SetActive(true);
    return *m_object;
}

} // namespace ZEVO::Engine::UI
