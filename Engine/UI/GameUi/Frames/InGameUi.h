#pragma once

// A host of frames and its frame budget (`InGameUi::Admits`); `UiManager` makes the two hosts of a level.

#include "Engine/UI/GameUi/Frames/Frame.h"
#include "Engine/UI/GameUi/Frames/FrameInspector.h"
#include "Engine/UI/GameUi/Frames/FrameSynchronizer.h"
#include "Engine/UI/GameUi/Frames/Tooltip.h"
#include "Engine/UI/GameUi/Xml/XmlUiBuilder.h"
#include "Platform/Core/LogBudget.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace ZEVO::Engine::UI {

/// The most that a host's frames may count, each frame as one and each `TextBytesPerEntry` bytes of their counted texts
/// (`Frame::CountText`) as one more.
struct FrameBudget {
    std::size_t MostEntries = 0;
    std::size_t TextBytesPerEntry = 1;
};

/// A build from a template would take its host past the host's `FrameBudget`. The build is undone before this is
/// thrown, and nothing of it was laid out.
class FrameBudgetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The host of the frames that one side's scripts build. A level has two, which its `UiManager` makes and drives. Its
/// object is a copy of "Assets/Ui/InGameUi.prefab" and covers the safe area of the screen.
class InGameUi : public Platform::Component {
public:
    InGameUi(UiManager& manager, bool isPresentationUI);

    const bool IsPresentationUI;
    BindingRegistry Bindings;
    XmlUiBuilder Xml{*this};
    UI::Tooltip Tooltip;
    FrameInspector Inspector;
    FrameSynchronizer Pending;
    /// Scales the lengths that scripts give.
    float UiSizeMultiplier = 1;
    /// Builds the elements that templates mark as previews.
    bool PreviewMode = false;
    /// Lays out every frame in the next pass.
    bool ForceLayout = false;
    /// What builds from templates may make this host hold; none when unset.
    std::optional<FrameBudget> Budget;

    UiManager& GetUiManager() const { return m_manager; }
    /// The local player. Other players' roots are hidden when they are made.
    void SetPlayer(int player) { m_currentPlayer = player; }
    int CurrentPlayer() const { return m_currentPlayer; }

    /// Pass null before the scripts end: the frames then let go of all their states, controllers and callbacks.
    void SetScriptingEngine(UiScripts* scripts);
    bool HasScripts() const { return m_scripts != nullptr; }
    /// Throws while none are bound.
    UiScripts& Scripts() const;
    /// Through the scripts, or else into the log.
    void ReportError(const std::string& message) const;
    /// Errors of a script's argument that a loop may give at every call, of one kind each.
    enum class RepeatedError { InvalidEase, Count };
    /// How many of each kind `ReportRepeatedError` reports.
    static constexpr int RepeatedReports = 10;
    /// Reports as `ReportError` does, but logs only the first `RepeatedReports` errors of the kind and then, once, that
    /// the others are not, so that a script that repeats one in a loop cannot flood the log. With scripts bound, they
    /// decide it (`UiScripts::ReportRepeatedError`): a level that throws its errors gets every one thrown.
    void ReportRepeatedError(RepeatedError kind, const std::string& message) const;
    static constexpr std::size_t RepeatedErrorCount = static_cast<std::size_t>(RepeatedError::Count);

    Frame& GetRoot() const { return *m_roots.front(); }
    Frame& GetRootForPlayer(int player);
    /// Every screen root, each followed by its world root, which ignores the safe area.
    const std::vector<FramePtr>& Roots() const { return m_roots; }
    /// In canvas units.
    Vec2 GetSize(bool ignoreSafeArea) const;
    float CanvasScaleFactor() const;

    /// Makes an active frame as the parent's last child. Throws for a destroyed parent, and for a list outside a
    /// horizontal or vertical scroll frame.
    Frame& NewFrame(Frame& parent, FrameType type);
    Frame& NewJoystick(Frame& parent, const SceneObject& joystick);

    /// The number by which scripts hold a frame. It is never 0, and tells which of the two hosts has the frame.
    std::uint64_t IdOf(Frame& frame);
    /// For a frame that has been destroyed, a blank one that is destroyed too.
    FramePtr FrameOf(std::uint64_t id);
    /// Frames of this host that have been made and not destroyed.
    int LiveFrames() const { return m_liveFrames; }
    /// Bytes of the texts that those frames count (`Frame::CountText`).
    std::size_t TextBytes() const { return m_textBytes; }
    /// Whether `frames` more frames and `textBytes` more bytes of counted text stay within `Budget`.
    bool Admits(std::size_t frames, std::size_t textBytes) const;
    /// Bindings work out their texts as the frames are drawn, so what they show counts on its own, never toward what a
    /// script call may make: all of this host's bound texts together stay within `Budget`'s bytes of text. Puts
    /// `bytes` in place of `shown`, or returns false, the first time logged, when they would go past it.
    bool TakeBoundText(std::size_t& shown, std::size_t bytes);
    std::size_t BoundTextBytes() const { return m_boundTextBytes; }

    /// Runs once, after the next layout of all roots. What it changes is laid out in the same rendered frame.
    void AfterLayoutUpdate(Action listener) { m_afterLayout.push_back(std::move(listener)); }

    /// While input is blocked only whitelisted frames click and scroll. Blocking starts with an empty list.
    void BlockInput();
    void UnblockInput() { m_inputBlocked = false; }
    /// Each frame is held once; destroyed ones are let go as the list grows, so that a script that whitelists without
    /// end holds no more than twice the frames that live.
    void Whitelist(Frame& frame);
    bool IsInputBlocked(const Frame& frame) const;
    void SetListensForClickOutside(Frame& frame, bool listens);
    /// The frame follows the mouse in place of the system's cursor, except while the game is paused.
    void SetMouseCursor(Frame& frame) { m_mouseCursor = frame.weak_from_this(); }
    bool ReplacesSystemCursor() const;

    /// Refreshes the properties of the states that scripts have changed. Ends each update of this side's scripts.
    void UpdateUiState();
    // Late in every rendered frame, in this order.
    void UpdateBinding();
    void UpdateLayout(bool paused);
    void UpdateBlockScrolling();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend class InGameUILayoutComponent;

    /// One for each kind of `RepeatedError`, with its closing line, for the reports made while no scripts are bound.
    static std::array<Platform::LogBudget, RepeatedErrorCount> RepeatedErrorBudgets();
    Frame& AddRoots(SceneObject& screenRoot, const std::string& worldRootName, int player, bool hidden);
    Frame& NewObject(Frame& parent, FrameType type, const SceneObject* source);
    void NotifyClickOutside();

    UiManager& m_manager;
    UiScripts* m_scripts = nullptr;
    int m_currentPlayer = 0;
    Handle<SceneObject> m_worldUiContainer;
    std::vector<FramePtr> m_roots;
    std::map<int, Frame*> m_playerRoots;
    unsigned m_frameCount = 0;
    int m_liveFrames = 0;
    std::size_t m_textBytes = 0;
    std::size_t m_boundTextBytes = 0;
    bool m_boundTextLogged = false;
    mutable std::array<Platform::LogBudget, RepeatedErrorCount> m_repeatedErrors = RepeatedErrorBudgets();
    std::map<std::uint64_t, Frame*> m_framesById;
    std::uint64_t m_idCount = 0;
    std::vector<Action> m_afterLayout;

    bool m_inputBlocked = false, m_lastInputBlocked = false;
    /// Frames were made or whitelisted since scrolling was last blocked.
    bool m_scrollDirty = false;
    /// Held, so that the address of a frame that is gone cannot come back as another's while it is listed.
    std::unordered_map<const Frame*, FramePtr> m_inputWhitelist;
    /// The list is swept of destroyed frames once it reaches this size, which the sweep then doubles.
    std::size_t m_whitelistSweepAt = 64;
    std::vector<FramePtr> m_onClickOutsideListeners;
    std::weak_ptr<Frame> m_mouseCursor;
};

} // namespace ZEVO::Engine::UI
