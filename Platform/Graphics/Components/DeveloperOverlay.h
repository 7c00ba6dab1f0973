#pragma once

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

    /// Whether the pointer was over one of its windows in the last frame, so that the game should ignore it.
    bool WantsPointer() const { return IsRunning() && m_wantsPointer; }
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

    ImGuiContext* m_context = nullptr;
    ImFont* m_boldFont = nullptr;
    std::shared_ptr<Texture> m_font;
    std::shared_ptr<Mesh> m_mesh;
    bool m_wantsPointer = false;
    bool m_wantsKeyboard = false;
};

} // namespace ZEVO::Platform
