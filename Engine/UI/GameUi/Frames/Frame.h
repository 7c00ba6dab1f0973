#pragma once

// A frame of the interface that levels build, `InGameUILayoutComponent` (`Frame` for short), which is also its own node
// of the frame tree: the tree and its activity in Frame.cpp, layout in FrameLayout.cpp, its scene object in
// FrameObject.cpp and FrameWidgets.cpp.

#include "Engine/UI/GameUi/Frames/FrameBindings.h"
#include "Engine/UI/GameUi/Frames/FrameScript.h"
#include "Engine/UI/GameUi/Frames/FrameSettings.h"
#include "Engine/UI/GameUi/Frames/Listeners.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Ui/Tween/Tweener.h"

namespace ZEVO::Engine::UI {

class ListComponent;

/// A frame runs at most one tween of each kind.
enum class AnimationType {
    Scale,
    Rotation,
    HorizontalOffset,
    VerticalOffset,
    ScrollPosition,
    Fill,
    CameraFramePosition,
    CameraFrameRotation,
    CameraFrameSize,
    TextColor,
    ImageColor,
    Alpha,
    Count,
};

/// One frame of the interface that levels build; `Frame` for short. It is a plain object in a tree of its own. Its
/// scene object is made when it first has to show, and changes reach that object once a frame, through the host.
///
/// A destroyed frame is out of the tree and does nothing, but may still be asked and told anything.
class InGameUILayoutComponent : public std::enable_shared_from_this<InGameUILayoutComponent> {
public:
    /// Use `InGameUi::NewFrame`. `source` is what the scene object will be a copy of.
    InGameUILayoutComponent(InGameUi& host, FrameType type, const SceneObject* source);
    ~InGameUILayoutComponent();

    std::string Name;
    int Player = 0;
    FrameBindings Bindings{*this};
    FrameScript Script{*this};
    /// A camera frame tells these once, when it has made its camera and the camera's picture.
    Listeners<Platform::Camera&> OnCameraInitialized;

    /// The element's id and place in its template, and the place of the include that made or changed it.
    std::string XmlId, XmlPath, IncludeXmlPath;
    /// Only the root of a template's instance has this: the instance's frames by id.
    std::optional<Platform::OrderedMap<std::string, FramePtr>> XmlChildren;

    /// Throws when the level's interface is gone.
    InGameUi& Host() const;
    FrameType Type() const { return m_type; }
    bool IsScroll() const { return m_type >= FrameType::VScroll && m_type <= FrameType::Scroll; }
    bool IsRoot() const { return m_isRoot; }
    /// Of a screen root; else null.
    Frame* WorldRoot() const { return m_worldRoot.lock().get(); }
    /// The frame that holds a scroll frame's children; else null.
    Frame* ScrollContent() const;
    /// Throws unless this is a list frame.
    ListComponent& List() const;

    // The tree. Children are drawn in order, so the last lies on top.

    Frame* Parent() const { return m_parent; }
    bool ParentIsRoot() const { return m_parent && m_parent->m_isRoot; }
    const std::vector<FramePtr>& Children() const { return m_children; }
    void SetParent(Frame& parent);
    /// These throw, with nothing changed, for a frame without a parent or an index out of range.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    bool Destroyed() const { return m_destroyed; }
    void SetActive(bool active);
    void Destroy();

    // Looks

    const FrameLook& Look() const { return m_look; }
    /// The change shows after the host's next pass. It does not lay out again by itself.
    FrameLook& EditLook();
    void SetText(const std::string& content);

    /// The texts of a frame that count toward its host's limit of frames, each as a script or template gave it last. A
    /// text that a binding works out as the frames are drawn counts by its expression, since what it shows depends on
    /// when the frames are drawn.
    enum class CountedText { Content, Expression, Input, Placeholder, Tooltip, Count };
    /// Counts `bytes` for that text in place of what it counted before. A destroyed frame counts nothing.
    void CountText(CountedText which, std::size_t bytes);
    std::size_t CountedTextBytes(CountedText which) const { return m_countedText[static_cast<int>(which)]; }
    /// Shows the text that a binding works out, or none when the host's bound texts would go past their limit
    /// (`InGameUi::TakeBoundText`).
    void ShowBoundText(const std::string& content);

    // Layout

    const LayoutSettings& Layout() const { return m_layout; }
    /// Marks the frame dirty.
    LayoutSettings& EditLayout();
    bool IsDirty() const { return m_dirty; }
    /// Marks the frame and its ancestors for layout, up to the first that is marked. `force` gets past this frame.
    void MarkDirty(bool force = false);
    /// Returns the size that the frame takes of what is offered. A clean frame that gets the same offer is skipped.
    Vec2 UpdateLayoutIfDirty(Vec2 offered);
    Vec2 LastSize() const { return m_lastSize; }

    // The scene object

    /// Null until it has been made, and again soon after the frame is destroyed.
    SceneObject* Object() const { return m_object.Get(); }
    /// Makes the scene object now. Throws for a frame that is not active in the hierarchy.
    SceneObject& EnsureGameObjectInitialized();
    /// Zero without a scene object.
    Vec2 RectSize() const;
    /// In screen pixels. Without a scene object the position is kept for later.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    /// How far a scroll frame's content has moved left and up. Only the axes that the frame scrolls along count.
    Vec2 ScrollPosition() const;
    void SetScrollPosition(Vec2 position);
    /// Pins the content to an edge or a corner, such as "left" or "bottom-right", if the frame scrolls that way.
    void SetScrollContentAlignment(std::string_view keyword);

    /// Stops the tween of that kind, and makes this one end with the frame.
    Platform::Tween SetAnimation(AnimationType type, Platform::Tween tween);

    /// For the debug display: the frames that live, and those of them that have made a scene object.
    static int UICount();
    static int InitializedUICount();

private:
    friend class InGameUi;
    friend class FrameLayout;
    friend class FrameSynchronizer;

    void Attach(Frame& parent);
    void Detach();
    void RefreshActiveInHierarchy();
    void HandleActiveChanged();
    void HandleDestroy();
    void InitializeGameObjectReferences();
    void SetUpScroll();
    void SynchronizeGameObjectAttributes();
    void SynchronizeCamera();
    void AdjustGameObjectChildren();

    Handle<InGameUi> m_host;
    FrameType m_type;
    /// 0 until a script is given the frame.
    std::uint64_t m_id = 0;
    Frame* m_parent = nullptr;
    std::vector<FramePtr> m_children;
    std::weak_ptr<Frame> m_worldRoot, m_content;
    bool m_isRoot = false, m_activeSelf = false, m_activeInHierarchy = false, m_destroyed = false;

    FrameLook m_look;
    Handle<const SceneObject> m_template;
    Handle<SceneObject> m_object, m_cameraObject, m_highlight;
    bool m_initialized = false;
    std::optional<Vec3> m_position;
    Vec2 m_scrollPosition{0};
    std::string m_scrollContentAlignment;
    std::unique_ptr<ListComponent> m_list;
    std::array<Platform::Tween, static_cast<int>(AnimationType::Count)> m_animations;

    std::array<std::size_t, static_cast<int>(CountedText::Count)> m_countedText{};
    std::size_t m_boundText = 0;

    LayoutSettings m_layout;
    bool m_dirty = false;
    Vec2 m_lastOffer{0}, m_lastSize{0};
};

} // namespace ZEVO::Engine::UI
