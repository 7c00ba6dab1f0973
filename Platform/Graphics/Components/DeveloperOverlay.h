#pragma once

// The developer's windows over the game, made with Dear ImGui.

#include "Platform/Graphics/Components/Renderer.h"

struct ImFont;
struct ImGuiContext;

namespace ZEVO::Platform {

/// An overlay made with Dear ImGui, above all others. It has a context of its own, fed from the scene's input. The
/// library of a subclass links `PkgConfig::ImGui` and includes <imgui.h> in its source file.
class DeveloperOverlay : public Overlay {
public:
    DeveloperOverlay();
    ~DeveloperOverlay() override;

    /// Whether a pointer at `pixel` (y up, as the scene's input counts) in this frame is the overlay's, so that the
    /// game should ignore it: it lies over one of the windows drawn in the last frame, which stay where they are unless
    /// the user drags them, or a press that began on one is still held. The pointer's own frame counts, so that a press
    /// or a wheel turn in the frame the pointer arrives is the overlay's too.
    bool WantsPointerAt(Vec2 pixel) const;
    /// The same for the pointer that the overlay reads: the first finger, else the mouse.
    bool WantsPointer() const;
    /// Whether any overlay of the scene wants the finger `pointerId` where it touches, else the mouse: every input of
    /// the game that a developer's window can lie over asks this first.
    static bool AnyWantsPointer(Scene& scene, int pointerId);
    /// Whether one of its widgets had the keyboard in the last frame, as a text being edited has: its keys, Escape
    /// among them, are not the game's.
    bool WantsKeyboard() const { return IsRunning() && m_wantsKeyboard; }

    void DrawOverlay(Graphics& graphics) final;

    /// The installed family whose bold face `BoldFont` is.
    static constexpr const char* BoldFamily = "DejaVu Sans";
    static constexpr float BoldFontPixels = 16;

protected:
    /// Called once a frame, with the context current. ImGui counts y down from the top.
    virtual void OnDrawWindows() = 0;
    /// For text that must stand out; null where the family has no bold face installed. Push it while drawing.
    ImFont* BoldFont() const { return m_boldFont; }

private:
    void CreateContext();
    void FeedInput();
    void DrawFrame(Graphics& graphics);
    void KeepWindowAreas();
    Vec2 Pointer() const;

    ImGuiContext* m_context = nullptr;
    ImFont* m_boldFont = nullptr;
    std::shared_ptr<Texture> m_font;
    std::shared_ptr<Mesh> m_mesh;
    /// Where its windows that take the mouse lay in the last frame, in its own pixels (y down from the top).
    std::vector<Rect> m_windowAreas;
    /// The last frame's wish for the pointer that hovering alone does not explain: a held press that began on a
    /// window, or a modal window.
    bool m_holdsPointer = false;
    bool m_wantsKeyboard = false;
};

} // namespace ZEVO::Platform
